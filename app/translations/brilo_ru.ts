<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru">
<context>
    <name>Brilo</name>
    <message>
        <source>取消</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>好的</source>
        <translation>Хорошо</translation>
    </message>
    <message>
        <source>首页</source>
        <translation>Главная</translation>
    </message>
    <message>
        <source>资源</source>
        <translation>Ресурсы</translation>
    </message>
    <message>
        <source>统计</source>
        <translation>Статистика</translation>
    </message>
    <message>
        <source>我的</source>
        <translation>Я</translation>
    </message>
    <message>
        <source>解锁高效学习新境界</source>
        <translation>Новый уровень эффективного обучения</translation>
    </message>
    <message>
        <source>登录</source>
        <translation>Войти</translation>
    </message>
    <message>
        <source>登录功能即将在这里提供</source>
        <translation>Вход будет доступен здесь</translation>
    </message>
    <message>
        <source>无法打开记忆库</source>
        <translation>Не удаётся открыть коллекцию</translation>
    </message>
    <message>
        <source>记忆库文件无法打开，请检查磁盘空间和文件权限后重新启动程序。</source>
        <translation>Не удалось открыть файл коллекции. Проверьте место на диске и права доступа и перезапустите программу.</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>制卡</source>
        <translation>Создать карточки</translation>
    </message>
    <message>
        <source>发现新版本</source>
        <translation>Доступна новая версия</translation>
    </message>
    <message>
        <source>立即更新</source>
        <translation>Обновить сейчас</translation>
    </message>
    <message>
        <source>布局样式</source>
        <translation>Оформление</translation>
    </message>
    <message>
        <source>重置</source>
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>布局</source>
        <translation>Положение</translation>
    </message>
    <message>
        <source>对齐</source>
        <translation>Выравнивание</translation>
    </message>
    <message>
        <source>背景</source>
        <translation>Фон</translation>
    </message>
    <message>
        <source>标记</source>
        <translation>Флаг</translation>
    </message>
    <message>
        <source>无色</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>红色</source>
        <translation>Красный</translation>
    </message>
    <message>
        <source>橙色</source>
        <translation>Оранжевый</translation>
    </message>
    <message>
        <source>绿色</source>
        <translation>Зелёный</translation>
    </message>
    <message>
        <source>蓝色</source>
        <translation>Синий</translation>
    </message>
    <message>
        <source> 忘记 </source>
        <translation>Забыл</translation>
    </message>
    <message>
        <source> 困难 </source>
        <translation>Трудно</translation>
    </message>
    <message>
        <source> 一般 </source>
        <translation>Хорошо</translation>
    </message>
    <message>
        <source> 简单 </source>
        <translation>Легко</translation>
    </message>
    <message>
        <source>1分钟后</source>
        <translation>1 мин</translation>
    </message>
    <message>
        <source>分钟后</source>
        <translation> мин</translation>
    </message>
    <message>
        <source>小时后 </source>
        <translation> ч</translation>
    </message>
    <message>
        <source>天后</source>
        <translation> дн.</translation>
    </message>
    <message>
        <source>没有可执行的操作</source>
        <translation>Нечего отменять</translation>
    </message>
    <message>
        <source>答案保存失败，请重试</source>
        <translation>Не удалось сохранить ответ. Попробуйте ещё раз.</translation>
    </message>
</context>
</TS>

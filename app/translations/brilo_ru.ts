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
        <source>学习设置</source>
        <translation>Настройки занятий</translation>
    </message>
    <message>
        <source>分屏画板</source>
        <translation>Доска для рисования</translation>
    </message>
    <message>
        <source>朗读显示播放控制器</source>
        <translation>Показывать управление чтением</translation>
    </message>
    <message>
        <source>正反面互换</source>
        <translation>Поменять стороны местами</translation>
    </message>
    <message>
        <source>自动播放内置音频</source>
        <translation>Автовоспроизведение аудио</translation>
    </message>
    <message>
        <source>双击切换正反面</source>
        <translation>Двойной щелчок — перевернуть</translation>
    </message>
    <message>
        <source>全屏学习</source>
        <translation>Полноэкранный режим</translation>
    </message>
    <message>
        <source>翻转动画</source>
        <translation>Анимация переворота</translation>
    </message>
    <message>
        <source>背面自动显示挖空</source>
        <translation>Пропуски на обороте</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>Отменить</translation>
    </message>
    <message>
        <source>分享知识卡片</source>
        <translation>Поделиться карточкой</translation>
    </message>
    <message>
        <source>删除卡片</source>
        <translation>Удалить карточку</translation>
    </message>
    <message>
        <source>删除这张卡片</source>
        <translation>Удалить эту карточку</translation>
    </message>
    <message>
        <source>删除这张卡片这张卡片相关的笔记均会被删除</source>
        <translation>Карточка и её запись будут удалены</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>暂停学习</source>
        <translation>Приостановить</translation>
    </message>
    <message>
        <source>恢复学习</source>
        <translation>Возобновить</translation>
    </message>
    <message>
        <source>暂停学习此卡片?</source>
        <translation>Приостановить эту карточку?</translation>
    </message>
    <message>
        <source>暂停学习会导致不再安排本卡片的学习</source>
        <translation>Приостановленная карточка больше не планируется</translation>
    </message>
    <message>
        <source>确认暂停</source>
        <translation>Приостановить</translation>
    </message>
    <message>
        <source>恢复学习此卡？</source>
        <translation>Возобновить эту карточку?</translation>
    </message>
    <message>
        <source>恢复学习卡片将重新安排学习此卡</source>
        <translation>Карточка снова будет планироваться</translation>
    </message>
    <message>
        <source>确认恢复</source>
        <translation>Возобновить</translation>
    </message>
    <message>
        <source>重置为新卡</source>
        <translation>Сбросить в новые</translation>
    </message>
    <message>
        <source>重置为新卡会导致此卡之前的学习记录清空</source>
        <translation>Прогресс карточки будет сброшен</translation>
    </message>
    <message>
        <source>朗读设置</source>
        <translation>Настройки чтения</translation>
    </message>
    <message>
        <source>添加笔记</source>
        <translation>Добавить заметку</translation>
    </message>
    <message>
        <source>请输入笔记</source>
        <translation>Введите заметку</translation>
    </message>
    <message>
        <source>记忆库数据异常，原文件已移入备份，已新建记忆库</source>
        <translation>Коллекция повреждена: старый файл перенесён в резервные копии, создана новая коллекция</translation>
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
    <message>
        <source>撤销失败，请重试</source>
        <translation>Не удалось отменить. Попробуйте ещё раз.</translation>
    </message>
    <message>
        <source>暂不登录</source>
        <translation>Не сейчас</translation>
    </message>
    <message>
        <source>记忆库</source>
        <translation>Колоды</translation>
    </message>
    <message>
        <source>新</source>
        <translation>Новые</translation>
    </message>
    <message>
        <source>学</source>
        <translation>Учить</translation>
    </message>
    <message>
        <source>复</source>
        <translation>Повтор</translation>
    </message>
    <message>
        <source>今日任务已经完成</source>
        <translation>Задание на сегодня выполнено</translation>
    </message>
    <message>
        <source>数据出错</source>
        <translation>Ошибка данных</translation>
    </message>
    <message>
        <source>查看答案</source>
        <translation>Показать ответ</translation>
    </message>
    <message>
        <source>空格切换正反面,P 朗读内容 E 编辑卡片</source>
        <translation>Пробел переворачивает карточку, P читает вслух, E редактирует карточку</translation>
    </message>
    <message>
        <source>笔记</source>
        <translation>Заметка</translation>
    </message>
    <message>
        <source>收藏</source>
        <translation>Избранное</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>Изменить</translation>
    </message>
    <message>
        <source>继续</source>
        <translation>Продолжить</translation>
    </message>
    <message>
        <source>敬请期待</source>
        <translation>Скоро появится</translation>
    </message>
    <message>
        <source>操作失败，请重试</source>
        <translation>Не удалось выполнить действие, попробуйте ещё раз</translation>
    </message>
    <message>
        <source>记忆库文件是只读的，无法保存修改</source>
        <translation>Файл коллекции доступен только для чтения; изменения нельзя сохранить</translation>
    </message>
    <message>
        <source>记忆库文件是只读的，只能查看，修改不会被保存</source>
        <translation>Файл коллекции доступен только для чтения: его можно просматривать, но изменения не сохранятся</translation>
    </message>
    <message>
        <source>记忆库文件是空的，已新建记忆库。原文件保存在：%1</source>
        <translation>Файл коллекции был пуст, поэтому создана новая коллекция. Исходный файл сохранён здесь: %1</translation>
    </message>
    <message>
        <source>记忆库数据异常，已新建记忆库。原文件已移入备份：%1</source>
        <translation>Данные коллекции повреждены, поэтому создана новая коллекция. Исходный файл перемещён в резервные копии: %1</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>记忆库文件已损坏，无法读取。</source>
        <translation>Файл коллекции повреждён и не может быть прочитан.</translation>
    </message>
    <message>
        <source>记忆库文件不是有效的记忆库数据。</source>
        <translation>Файл коллекции не содержит допустимых данных коллекции.</translation>
    </message>
    <message>
        <source>记忆库文件正被其他程序使用，请关闭其他程序后重新启动。</source>
        <translation>Файл коллекции используется другой программой. Закройте её и запустите программу снова.</translation>
    </message>
    <message>
        <source>没有读写记忆库文件的权限，请检查文件和文件夹的权限后重新启动程序。</source>
        <translation>Нет прав на чтение или запись файла коллекции. Проверьте права файла и его папки и запустите программу снова.</translation>
    </message>
    <message>
        <source>磁盘空间不足，请释放磁盘空间后重新启动程序。</source>
        <translation>Диск заполнен. Освободите место и запустите программу снова.</translation>
    </message>
    <message>
        <source>备份文件夹中没有备份。</source>
        <translation>В папке резервных копий нет ни одной копии.</translation>
    </message>
    <message>
        <source>最近的备份：%1（%2）</source>
        <translation>Последняя резервная копия: %1 (%2)</translation>
    </message>
    <message>
        <source>恢复此备份</source>
        <translation>Восстановить эту копию</translation>
    </message>
    <message>
        <source>将用这份备份替换无法打开的记忆库文件，原文件会改名保留在同一文件夹中。</source>
        <translation>Файл коллекции, который не открывается, будет заменён этой копией; исходный файл останется в той же папке под другим именем.</translation>
    </message>
    <message>
        <source>确定恢复备份吗？</source>
        <translation>Восстановить резервную копию?</translation>
    </message>
    <message>
        <source>恢复备份失败：%1</source>
        <translation>Не удалось восстановить резервную копию: %1</translation>
    </message>
    <message>
        <source>已从备份恢复记忆库：%1。无法打开的原文件保留为：%2</source>
        <translation>Коллекция восстановлена из копии %1. Файл, который не открывался, сохранён как: %2</translation>
    </message>
    <message>
        <source>记忆库记录已损坏，只列出了能读出的记忆库。较早的备份在数据文件夹的 backup 文件夹中：%1</source>
        <translation>Записи колод повреждены; показаны только колоды, которые удалось прочитать. Более ранние копии лежат в папке backup папки данных: %1</translation>
    </message>
    <message>
        <source>卡片无法显示</source>
        <translation>Эту карточку нельзя показать</translation>
    </message>
    <message>
        <source>内容过长，暂不支持</source>
        <translation>Текст слишком длинный для чтения вслух</translation>
    </message>
    <message>
        <source>解压中</source>
        <translation>Распаковка</translation>
    </message>
    <message>
        <source>文件不存在~</source>
        <translation>Файл не существует~</translation>
    </message>
    <message>
        <source>请导入apkg文件~</source>
        <translation>Импортируйте файл apkg~</translation>
    </message>
    <message>
        <source>文件内容出错~</source>
        <translation>Содержимое файла повреждено~</translation>
    </message>
    <message>
        <source>文件解压失败~</source>
        <translation>Не удалось распаковать файл~</translation>
    </message>
    <message>
        <source>记忆库合并失败~</source>
        <translation>Не удалось объединить колоды~</translation>
    </message>
    <message>
        <source>笔记导入失败~</source>
        <translation>Не удалось импортировать заметки~</translation>
    </message>
    <message>
        <source>卡片导入失败~</source>
        <translation>Не удалось импортировать карточки~</translation>
    </message>
    <message>
        <source>有媒体导入出错~</source>
        <translation>Не удалось импортировать часть медиафайлов~</translation>
    </message>
    <message>
        <source>上传数据中</source>
        <translation>Загрузка данных на сервер</translation>
    </message>
    <message>
        <source>上传</source>
        <translation>Отправка </translation>
    </message>
    <message>
        <source>下载数据中</source>
        <translation>Загрузка данных с сервера</translation>
    </message>
    <message>
        <source>提交数据中～</source>
        <translation>Сохранение данных~</translation>
    </message>
    <message>
        <source>请输入手机号</source>
        <translation>Введите номер телефона</translation>
    </message>
    <message>
        <source>请输入邮箱</source>
        <translation>Введите адрес электронной почты</translation>
    </message>
    <message>
        <source>请输入验证码</source>
        <translation>Введите код подтверждения</translation>
    </message>
    <message>
        <source>获取验证码</source>
        <translation>Получить код</translation>
    </message>
    <message>
        <source>其他方式登录</source>
        <translation>Другие способы входа</translation>
    </message>
    <message>
        <source>我已阅读并同意</source>
        <translation>Я прочитал(а) и принимаю </translation>
    </message>
    <message>
        <source>《用户协议》</source>
        <translation>Пользовательское соглашение</translation>
    </message>
    <message>
        <source>和</source>
        <translation> и </translation>
    </message>
    <message>
        <source>《隐私协议》</source>
        <translation>Политика конфиденциальности</translation>
    </message>
    <message>
        <source>请同意用户协议和隐私协议</source>
        <translation>Примите пользовательское соглашение и политику конфиденциальности</translation>
    </message>
    <message>
        <source>请输入正确的手机号～</source>
        <translation>Введите правильный номер телефона~</translation>
    </message>
    <message>
        <source>请输入正确的手机号</source>
        <translation>Введите правильный номер телефона</translation>
    </message>
    <message>
        <source>获取登录二维码</source>
        <translation>Получение QR-кода для входа</translation>
    </message>
    <message>
        <source>登录失败，请重试</source>
        <translation>Не удалось войти, попробуйте ещё раз</translation>
    </message>
    <message>
        <source>发布</source>
        <translation>Опубликовать</translation>
    </message>
    <message>
        <source>今日新卡</source>
        <translation>Новые сегодня</translation>
    </message>
    <message>
        <source>待复习</source>
        <translation>К повторению</translation>
    </message>
    <message>
        <source>学习进度</source>
        <translation>Прогресс</translation>
    </message>
    <message>
        <source>开始学习</source>
        <translation>Начать обучение</translation>
    </message>
    <message>
        <source>编辑记忆库</source>
        <translation>Изменить колоду</translation>
    </message>
    <message>
        <source>创建记忆库</source>
        <translation>Создать колоду</translation>
    </message>
    <message>
        <source>请输入名称</source>
        <translation>Введите название</translation>
    </message>
    <message>
        <source>颜色标签</source>
        <translation>Цветная метка</translation>
    </message>
    <message>
        <source>选择/上传封面</source>
        <translation>Выбрать или загрузить обложку</translation>
    </message>
    <message>
        <source>创建</source>
        <translation>Создать</translation>
    </message>
    <message>
        <source>修改</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>请选择图片文件</source>
        <translation>Выберите файл изображения</translation>
    </message>
    <message>
        <source>全部</source>
        <translation>Все</translation>
    </message>
    <message>
        <source>记忆库列表</source>
        <translation>Список колод</translation>
    </message>
    <message>
        <source>今日待学</source>
        <translation>Учить сегодня</translation>
    </message>
    <message>
        <source>新卡</source>
        <translation>Новые</translation>
    </message>
    <message>
        <source>复习卡</source>
        <translation>Повторение</translation>
    </message>
    <message>
        <source>已学天数</source>
        <translation>Дней обучения</translation>
    </message>
    <message>
        <source>学习排行榜</source>
        <translation>Рейтинг обучения</translation>
    </message>
    <message>
        <source>搜索</source>
        <translation>Поиск</translation>
    </message>
    <message>
        <source>导入</source>
        <translation>Импорт</translation>
    </message>
    <message>
        <source>请至少保留一个记忆库</source>
        <translation>Оставьте хотя бы одну колоду</translation>
    </message>
    <message>
        <source>删除后所有的子记忆库和卡片均会被删除</source>
        <translation>Все вложенные колоды и карточки тоже будут удалены</translation>
    </message>
    <message>
        <source>还没有记忆库，点右上角的 + 创建一个</source>
        <translation>Колод пока нет: создайте кнопкой + справа вверху</translation>
    </message>
    <message>
        <source>没有带这个颜色标签的记忆库</source>
        <translation>Нет колод с этой цветной меткой</translation>
    </message>
    <message>
        <source>此功能即将推出</source>
        <translation>Скоро появится</translation>
    </message>
    <message>
        <source>学习记录</source>
        <translation>История обучения</translation>
    </message>
    <message>
        <source>文本导入</source>
        <translation>Импорт текста</translation>
    </message>
    <message>
        <source>PDF导入</source>
        <translation>Импорт PDF</translation>
    </message>
    <message>
        <source>Word导入</source>
        <translation>Импорт Word</translation>
    </message>
    <message>
        <source>表格导入</source>
        <translation>Импорт таблицы</translation>
    </message>
    <message>
        <source>图片视频导入</source>
        <translation>Импорт изображений и видео</translation>
    </message>
    <message>
        <source>AI制卡</source>
        <translation>Карточки с ИИ</translation>
    </message>
    <message>
        <source>Anki卡包导入（.apkg / .colpkg）</source>
        <translation>Импорт пакета Anki (.apkg / .colpkg)</translation>
    </message>
    <message>
        <source>同步</source>
        <translation>Синхронизация</translation>
    </message>
    <message>
        <source>正在同步…</source>
        <translation>Синхронизация…</translation>
    </message>
    <message>
        <source>下载</source>
        <translation>Скачать</translation>
    </message>
    <message>
        <source>合并</source>
        <translation>Объединить</translation>
    </message>
    <message>
        <source>没有可增加的卡片</source>
        <translation>В этой колоде нет карточек</translation>
    </message>
    <message>
        <source>只能导入 .apkg 或 .colpkg 文件</source>
        <translation>Можно импортировать только файлы .apkg или .colpkg</translation>
    </message>
</context>
</TS>

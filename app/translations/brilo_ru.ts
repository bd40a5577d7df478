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
        <source>确认恢复</source>
        <comment>backup</comment>
        <translation>Восстановить</translation>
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
        <source>一直点一般，成为复习卡要经过的步伐</source>
        <translation>Шаги до перехода в повторение при нажатии «Хорошо»</translation>
    </message>
    <message>
        <source>一直点一般，自动成为复习卡后下次出现的时间</source>
        <translation>Дней до следующего показа после перехода в повторение</translation>
    </message>
    <message>
        <source>上级记忆库</source>
        <translation>Родительская колода</translation>
    </message>
    <message>
        <source>不能移动到自身或它的子记忆库下</source>
        <translation>Нельзя переместить колоду в саму себя или в её подколоду</translation>
    </message>
    <message>
        <source>中期记忆模式</source>
        <translation>Среднесрочный режим</translation>
    </message>
    <message>
        <source>会按照卡片的添加顺序进行学习</source>
        <translation>Новые карточки изучаются в порядке добавления</translation>
    </message>
    <message>
        <source>保存失败</source>
        <translation>Не удалось сохранить</translation>
    </message>
    <message>
        <source>先学习完复习卡再学习新卡</source>
        <translation>Сначала повторения, затем новые карточки</translation>
    </message>
    <message>
        <source>先学习完新卡再学习复习卡</source>
        <translation>Сначала новые карточки, затем повторения</translation>
    </message>
    <message>
        <source>创建子记忆库</source>
        <translation>Создать подколоду</translation>
    </message>
    <message>
        <source>初始难度（%）</source>
        <translation>Начальная лёгкость (%)</translation>
    </message>
    <message>
        <source>删除记忆库</source>
        <translation>Удалить колоду</translation>
    </message>
    <message>
        <source>删除记忆库将会导致该记忆库下所有卡片被删除</source>
        <translation>Удаление колоды удалит все её карточки</translation>
    </message>
    <message>
        <source>回答简单下次复习时间间隔增加比例</source>
        <translation>Увеличение интервала при ответе «Легко»</translation>
    </message>
    <message>
        <source>因选择困难暂停卡片的阀值</source>
        <translation>Число забываний до приостановки карточки</translation>
    </message>
    <message>
        <source>困难暂停</source>
        <translation>Приостанавливать трудные</translation>
    </message>
    <message>
        <source>在默认算法基础上再加大或缩小复习出现时间</source>
        <translation>Удлиняет или сокращает каждый интервал</translation>
    </message>
    <message>
        <source>复习卡</source>
        <translation>Повторения</translation>
    </message>
    <message>
        <source>复习卡优先学习</source>
        <translation>Сначала повторения</translation>
    </message>
    <message>
        <source>复习卡最大的出现间隔时间</source>
        <translation>Наибольший интервал между повторениями</translation>
    </message>
    <message>
        <source>复习卡点击忘记后当天再出现时间</source>
        <translation>Когда забытая карточка снова появится сегодня</translation>
    </message>
    <message>
        <source>复习卡点忘记后将原来复习时间按比例减小</source>
        <translation>Доля прежнего интервала после забывания</translation>
    </message>
    <message>
        <source>复习卡点忘记后最短复习时间</source>
        <translation>Наименьший интервал после забывания</translation>
    </message>
    <message>
        <source>多次学习困难的卡片自动暂停学习</source>
        <translation>Приостанавливать часто забываемые карточки</translation>
    </message>
    <message>
        <source>学习的时候会随机抽取新卡学习</source>
        <translation>Новые карточки выбираются случайно</translation>
    </message>
    <message>
        <source>学习的时候新卡和复习卡混合学习</source>
        <translation>Новые и повторения вперемешку</translation>
    </message>
    <message>
        <source>学习计划</source>
        <translation>План обучения</translation>
    </message>
    <message>
        <source>学习队列顺序</source>
        <translation>Порядок очереди</translation>
    </message>
    <message>
        <source>忘记步伐（分钟）</source>
        <translation>Шаг переучивания (минуты)</translation>
    </message>
    <message>
        <source>恢复学习该记忆库</source>
        <translation>Возобновить колоду</translation>
    </message>
    <message>
        <source>恢复成功</source>
        <translation>Возобновлено</translation>
    </message>
    <message>
        <source>找不到该记忆库</source>
        <translation>Колода не найдена</translation>
    </message>
    <message>
        <source>找不到该记忆库的设置</source>
        <translation>Настройки колоды не найдены</translation>
    </message>
    <message>
        <source>按添加顺序学习新卡</source>
        <translation>Новые по порядку добавления</translation>
    </message>
    <message>
        <source>按随机顺序学习新卡</source>
        <translation>Новые в случайном порядке</translation>
    </message>
    <message>
        <source>新卡</source>
        <translation>Новые карточки</translation>
    </message>
    <message>
        <source>新卡优先学习</source>
        <translation>Сначала новые</translation>
    </message>
    <message>
        <source>新卡复习卡混合出现</source>
        <translation>Новые и повторения вместе</translation>
    </message>
    <message>
        <source>新卡毕业后，复习时间的增加系数</source>
        <translation>Скорость роста интервалов после выпуска</translation>
    </message>
    <message>
        <source>新卡点简单后，自动成为复习卡的下次出现时间</source>
        <translation>Когда новая карточка с ответом «Легко» появится снова</translation>
    </message>
    <message>
        <source>新卡牌学习顺序</source>
        <translation>Порядок новых карточек</translation>
    </message>
    <message>
        <source>新间隔（%）</source>
        <translation>Новый интервал (%)</translation>
    </message>
    <message>
        <source>时间间隔因子（%）</source>
        <translation>Множитель интервала (%)</translation>
    </message>
    <message>
        <source>暂停卡片的阀值</source>
        <translation>Забываний до приостановки</translation>
    </message>
    <message>
        <source>暂停学习会导致不再安排学习本记忆库所有卡片</source>
        <translation>Пока колода на паузе, её карточки не назначаются</translation>
    </message>
    <message>
        <source>暂停学习该记忆库</source>
        <translation>Приостановить колоду</translation>
    </message>
    <message>
        <source>暂停成功</source>
        <translation>Приостановлено</translation>
    </message>
    <message>
        <source>暂停阀值</source>
        <translation>Порог приостановки</translation>
    </message>
    <message>
        <source>最大复习间隔（天）</source>
        <translation>Максимальный интервал (дни)</translation>
    </message>
    <message>
        <source>最小间隔时间</source>
        <translation>Минимальный интервал</translation>
    </message>
    <message>
        <source>最小间隔（天）</source>
        <translation>Минимальный интервал (дни)</translation>
    </message>
    <message>
        <source>每日上限不能小于0</source>
        <translation>Дневной лимит не может быть меньше 0</translation>
    </message>
    <message>
        <source>每日复习上限（张）</source>
        <translation>Повторений в день</translation>
    </message>
    <message>
        <source>每日复习卡上限</source>
        <translation>Повторений в день</translation>
    </message>
    <message>
        <source>每日新卡上限</source>
        <translation>Новых в день</translation>
    </message>
    <message>
        <source>每日新卡上限（张）</source>
        <translation>Новых в день</translation>
    </message>
    <message>
        <source>毕业间隔（天）</source>
        <translation>Интервал выпуска (дни)</translation>
    </message>
    <message>
        <source>添加顺序</source>
        <translation>По добавлению</translation>
    </message>
    <message>
        <source>目标记忆库下已有同名记忆库</source>
        <translation>В целевой колоде уже есть колода с таким именем</translation>
    </message>
    <message>
        <source>确认删除</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>确认重置</source>
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>移动记忆库</source>
        <translation>Переместить колоду</translation>
    </message>
    <message>
        <source>突击记忆模式</source>
        <translation>Режим зубрёжки</translation>
    </message>
    <message>
        <source>简单奖励（%）</source>
        <translation>Бонус «Легко» (%)</translation>
    </message>
    <message>
        <source>简单间隔（天）</source>
        <translation>Интервал «Легко» (дни)</translation>
    </message>
    <message>
        <source>记忆库设置</source>
        <translation>Настройки колоды</translation>
    </message>
    <message>
        <source>设置初始难度</source>
        <translation>Задать начальную лёгкость</translation>
    </message>
    <message>
        <source>设置忘记步伐</source>
        <translation>Задать шаг переучивания</translation>
    </message>
    <message>
        <source>设置新间隔（%）</source>
        <translation>Задать новый интервал (%)</translation>
    </message>
    <message>
        <source>设置时间间隔因子(%)</source>
        <translation>Задать множитель интервала (%)</translation>
    </message>
    <message>
        <source>设置暂停阀值</source>
        <translation>Задать порог</translation>
    </message>
    <message>
        <source>设置最大复习间隔</source>
        <translation>Задать максимальный интервал</translation>
    </message>
    <message>
        <source>设置最小间隔</source>
        <translation>Задать минимальный интервал</translation>
    </message>
    <message>
        <source>设置毕业间隔</source>
        <translation>Задать интервал выпуска</translation>
    </message>
    <message>
        <source>设置简单奖励</source>
        <translation>Задать бонус «Легко»</translation>
    </message>
    <message>
        <source>设置简单间隔</source>
        <translation>Задать интервал «Легко»</translation>
    </message>
    <message>
        <source>设置间隔步伐</source>
        <translation>Задать шаги изучения</translation>
    </message>
    <message>
        <source>请至少输入一个步伐</source>
        <translation>Введите хотя бы один шаг</translation>
    </message>
    <message>
        <source>请输入名称</source>
        <translation>Введите название</translation>
    </message>
    <message>
        <source>请输入大于0的数值</source>
        <translation>Введите число больше 0</translation>
    </message>
    <message>
        <source>请输入数字</source>
        <translation>Введите число</translation>
    </message>
    <message>
        <source>请输入简单奖励</source>
        <translation>Введите бонус</translation>
    </message>
    <message>
        <source>近几天有考试</source>
        <translation>Экзамен через несколько дней</translation>
    </message>
    <message>
        <source>3-6个月后有考试</source>
        <translation>Экзамен через 3–6 месяцев</translation>
    </message>
    <message>
        <source>选择记忆库</source>
        <translation>Выберите колоду</translation>
    </message>
    <message>
        <source>重命名记忆库</source>
        <translation>Переименовать колоду</translation>
    </message>
    <message>
        <source>重置学习进度</source>
        <translation>Сбросить прогресс</translation>
    </message>
    <message>
        <source>重置学习进度会导致记忆库所有卡片之前的学习记录被清除</source>
        <translation>Сброс удалит прогресс всех карточек колоды</translation>
    </message>
    <message>
        <source>长期使用Anki算法背书</source>
        <translation>Долгое изучение с интервальными повторениями</translation>
    </message>
    <message>
        <source>长期记忆模式</source>
        <translation>Долгосрочный режим</translation>
    </message>
    <message>
        <source>间隔步伐（分钟）</source>
        <translation>Шаги изучения (минуты)</translation>
    </message>
    <message>
        <source>随机顺序</source>
        <translation>Случайный порядок</translation>
    </message>
    <message>
        <source>高级设置</source>
        <translation>Дополнительные настройки</translation>
    </message>
    <message>
        <source>内容精学</source>
        <translation>Текст карточки</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Копировать</translation>
    </message>
    <message>
        <source>复制成功</source>
        <translation>Скопировано</translation>
    </message>
    <message>
        <source>答对了！</source>
        <translation>Верно!</translation>
    </message>
    <message>
        <source>答错了</source>
        <translation>Неверно</translation>
    </message>
    <message>
        <source>答对</source>
        <translation>Верно</translation>
    </message>
    <message>
        <source>忘记了</source>
        <translation>Забыл</translation>
    </message>
    <message>
        <source>学会了</source>
        <translation>Выучил</translation>
    </message>
    <message>
        <source>当前无可练习卡片</source>
        <translation>Нет карточек для практики</translation>
    </message>
    <message>
        <source>开始录音</source>
        <translation>Начать запись</translation>
    </message>
    <message>
        <source>确定清除已经录制的音频文件吗？</source>
        <translation>Удалить записанный аудиофайл?</translation>
    </message>
    <message>
        <source>删除已经录制的音频文件之后不能再恢复。</source>
        <translation>Удалённую запись нельзя восстановить.</translation>
    </message>
    <message>
        <source>未检测到麦克风，无法录音</source>
        <translation>Микрофон не найден, запись невозможна</translation>
    </message>
    <message>
        <source>加载中</source>
        <translation>Загрузка</translation>
    </message>
    <message>
        <source>自动朗读</source>
        <translation>Автоматическое чтение</translation>
    </message>
    <message>
        <source>朗读背面时正面内容也朗读</source>
        <translation>Читать лицевую сторону вместе с оборотом</translation>
    </message>
    <message>
        <source>朗读完自动切换背面</source>
        <translation>После чтения перейти к обороту</translation>
    </message>
    <message>
        <source>洗脑循环</source>
        <translation>Повтор чтения</translation>
    </message>
    <message>
        <source>洗脑循环播放次数</source>
        <translation>Число повторов</translation>
    </message>
    <message>
        <source>正面朗读</source>
        <translation>Голос лицевой стороны</translation>
    </message>
    <message>
        <source>背面朗读</source>
        <translation>Голос оборота</translation>
    </message>
    <message>
        <source>朗读速度</source>
        <translation>Скорость чтения</translation>
    </message>
    <message>
        <source>设置循环次数</source>
        <translation>Задать число повторов</translation>
    </message>
    <message>
        <source>选择朗读人物</source>
        <translation>Выбор голоса</translation>
    </message>
    <message>
        <source>停学</source>
        <translation>Приостановлена</translation>
    </message>
    <message>
        <source>学习中</source>
        <translation>Изучается</translation>
    </message>
    <message>
        <source>疑难卡</source>
        <translation>Трудная</translation>
    </message>
    <message>
        <source>已掌握</source>
        <translation>Освоена</translation>
    </message>
    <message>
        <source>复习</source>
        <translation>Повторы</translation>
    </message>
    <message>
        <source>忘记</source>
        <translation>Снова</translation>
    </message>
    <message>
        <source>已停学</source>
        <translation>Приостановлена</translation>
    </message>
    <message>
        <source>已逾期</source>
        <translation>Просрочена</translation>
    </message>
    <message>
        <source>小时后</source>
        <translation> ч спустя</translation>
    </message>
    <message>
        <source>已逾期 </source>
        <translation>Просрочена </translation>
    </message>
    <message>
        <source>天</source>
        <translation> дн.</translation>
    </message>
    <message>
        <source>今日复习</source>
        <translation>Повторить сегодня</translation>
    </message>
    <message>
        <source>天后复习</source>
        <translation> дн. до повтора</translation>
    </message>
    <message>
        <source>困难</source>
        <translation>Трудно</translation>
    </message>
    <message>
        <source>一般</source>
        <translation>Хорошо</translation>
    </message>
    <message>
        <source>简单</source>
        <translation>Легко</translation>
    </message>
    <message>
        <source>创建时间</source>
        <translation>Создано</translation>
    </message>
    <message>
        <source>忘记次数</source>
        <translation>Забывания</translation>
    </message>
    <message>
        <source>掌握程度</source>
        <translation>Освоение</translation>
    </message>
    <message>
        <source>学习时间</source>
        <translation>Изучено</translation>
    </message>
    <message>
        <source>回答选择</source>
        <translation>Ответ</translation>
    </message>
    <message>
        <source>近一个月</source>
        <translation>Последний месяц</translation>
    </message>
    <message>
        <source>近半年</source>
        <translation>Последние полгода</translation>
    </message>
    <message>
        <source>近一年</source>
        <translation>Последний год</translation>
    </message>
    <message>
        <source>小于等于3次</source>
        <translation>Не более 3</translation>
    </message>
    <message>
        <source>大于3次</source>
        <translation>Больше 3</translation>
    </message>
    <message>
        <source>未学习</source>
        <translation>Не изучено</translation>
    </message>
    <message>
        <source>未收藏</source>
        <translation>Не в избранном</translation>
    </message>
    <message>
        <source>已收藏</source>
        <translation>В избранном</translation>
    </message>
    <message>
        <source>近一周</source>
        <translation>Последняя неделя</translation>
    </message>
    <message>
        <source>筛选</source>
        <translation>Фильтр</translation>
    </message>
    <message>
        <source>请选择筛选条件</source>
        <translation>Выберите условие фильтра</translation>
    </message>
    <message>
        <source>批量删除</source>
        <translation>Удалить выбранные</translation>
    </message>
    <message>
        <source>批量暂停</source>
        <translation>Приостановить выбранные</translation>
    </message>
    <message>
        <source>取消暂停</source>
        <translation>Возобновить</translation>
    </message>
    <message>
        <source>设为新卡</source>
        <translation>Сделать новыми</translation>
    </message>
    <message>
        <source>更换模板</source>
        <translation>Сменить шаблон</translation>
    </message>
    <message>
        <source>批量复制</source>
        <translation>Копировать выбранные</translation>
    </message>
    <message>
        <source>删除选中的所有卡片?</source>
        <translation>Удалить все выбранные карточки?</translation>
    </message>
    <message>
        <source>删除后所有的子记忆库和卡片均会被删除</source>
        <translation>Выбранные карточки будут удалены навсегда</translation>
    </message>
    <message>
        <source>暂停选中的所有卡片?</source>
        <translation>Приостановить все выбранные карточки?</translation>
    </message>
    <message>
        <source>暂停后，选中的卡片不会再被安排学习</source>
        <translation>Приостановленные карточки больше не планируются</translation>
    </message>
    <message>
        <source>将选中的卡片都替换模版?</source>
        <translation>Сменить шаблон выбранных карточек?</translation>
    </message>
    <message>
        <source>替换模版之后，卡片会按照选择的模板来显示，可能有些字段显示不出来</source>
        <translation>Карточки будут показаны по выбранному шаблону; некоторые поля могут пропасть</translation>
    </message>
    <message>
        <source>批量复制卡片?</source>
        <translation>Копировать выбранные карточки?</translation>
    </message>
    <message>
        <source>批量复制卡片，会新建相同内容的新卡片</source>
        <translation>Будут созданы новые карточки с тем же содержанием</translation>
    </message>
    <message>
        <source>按创建时间排序</source>
        <translation>По созданию</translation>
    </message>
    <message>
        <source>字段编号排序</source>
        <translation>По полю сортировки</translation>
    </message>
    <message>
        <source>按卡片修改时间排序</source>
        <translation>По изменению карточки</translation>
    </message>
    <message>
        <source>按笔记修改时间排序</source>
        <translation>По изменению заметки</translation>
    </message>
    <message>
        <source>按到期时间排序</source>
        <translation>По сроку</translation>
    </message>
    <message>
        <source>按学习次数排序</source>
        <translation>По повторениям</translation>
    </message>
    <message>
        <source>按复习间隔排序</source>
        <translation>По интервалу</translation>
    </message>
    <message>
        <source>卡片信息</source>
        <translation>Сведения о карточке</translation>
    </message>
    <message>
        <source>批量操作</source>
        <translation>Групповые действия</translation>
    </message>
    <message>
        <source>记忆库不存在</source>
        <translation>Колода больше не существует</translation>
    </message>
    <message>
        <source>保存成功～</source>
        <translation>Сохранено~</translation>
    </message>
    <message>
        <source>更换保存位置</source>
        <translation>Сменить колоду</translation>
    </message>
    <message>
        <source>选择模板</source>
        <translation>Выбор шаблона</translation>
    </message>
    <message>
        <source>官方模板</source>
        <translation>Официальные шаблоны</translation>
    </message>
    <message>
        <source>其他模板</source>
        <translation>Другие шаблоны</translation>
    </message>
    <message>
        <source>默认模板不支持删除</source>
        <translation>Встроенные шаблоны нельзя удалить</translation>
    </message>
    <message>
        <source>删除后引用这个模板的卡片可能显示不出来</source>
        <translation>После удаления карточки с этим шаблоном могут не отображаться</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>control + W 挖空 ，control + T 插入图片，control + S 保存</source>
        <translation>control + W пропуск, control + T вставить картинку, control + S сохранить</translation>
    </message>
    <message>
        <source>(左滑可以删除，删除模板需慎重)</source>
        <translation>(смахните влево, чтобы удалить; удаляйте осторожно)</translation>
    </message>
    <message>
        <source>使用这个模板的笔记：</source>
        <translation>Записей с этим шаблоном: </translation>
    </message>
    <message>
        <source>删除失败</source>
        <translation>Не удалось удалить</translation>
    </message>
    <message>
        <source>插入图片</source>
        <translation>Вставить картинку</translation>
    </message>
    <message>
        <source>保存图片失败: </source>
        <translation>Не удалось сохранить картинку: </translation>
    </message>
    <message>
        <source>添加标签</source>
        <translation>Добавить тег</translation>
    </message>
    <message>
        <source>双链</source>
        <translation>Ссылки</translation>
    </message>
    <message>
        <source>已添加相同标签</source>
        <translation>Этот тег уже добавлен</translation>
    </message>
    <message>
        <source>请输入标签</source>
        <translation>Введите тег</translation>
    </message>
    <message>
        <source>链接</source>
        <translation>Ссылки (</translation>
    </message>
    <message>
        <source>被链接</source>
        <translation>Ссылаются (</translation>
    </message>
    <message>
        <source>张</source>
        <translation>)</translation>
    </message>
    <message>
        <source>显示问题</source>
        <translation>Показать вопрос</translation>
    </message>
    <message>
        <source>上一张</source>
        <translation>Предыдущая карточка</translation>
    </message>
    <message>
        <source>下一张</source>
        <translation>Следующая карточка</translation>
    </message>
    <message>
        <source>朗读</source>
        <translation>Читать вслух</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Экспорт</translation>
    </message>
    <message>
        <source>扫描二维码</source>
        <translation>Сканируйте QR-код</translation>
    </message>
    <message>
        <source>保存图片</source>
        <translation>Сохранить изображение</translation>
    </message>
    <message>
        <source>图片已复制</source>
        <translation>Изображение скопировано</translation>
    </message>
    <message>
        <source>保存成功</source>
        <translation>Сохранено</translation>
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
    <message>
        <source>请选择要操作的卡片</source>
        <translation>Выберите карточки для действия</translation>
    </message>
    <message>
        <source>模板不存在</source>
        <translation>Такого типа записей нет</translation>
    </message>
    <message>
        <source>学习</source>
        <translation>Учёба</translation>
    </message>
    <message>
        <source>目录</source>
        <translation>Содержание</translation>
    </message>
    <message>
        <source>今日待复习</source>
        <translation>Повторить сегодня</translation>
    </message>
    <message>
        <source>今日已学分钟</source>
        <translation>Минут сегодня</translation>
    </message>
    <message>
        <source>增加学习量</source>
        <translation>Учить больше</translation>
    </message>
    <message>
        <source>回答情况</source>
        <translation>По ответам</translation>
    </message>
    <message>
        <source>颜色标记</source>
        <translation>По цвету</translation>
    </message>
    <message>
        <source>掌握情况</source>
        <translation>По усвоению</translation>
    </message>
    <message>
        <source>随机练习</source>
        <translation>Случайная практика</translation>
    </message>
    <message>
        <source>近期难点</source>
        <translation>Недавние трудные</translation>
    </message>
    <message>
        <source>当前分类暂没有卡片</source>
        <translation>В этой категории пока нет карточек</translation>
    </message>
    <message>
        <source>今日卡片</source>
        <translation>Карточки на сегодня</translation>
    </message>
    <message>
        <source>增加临时学习量</source>
        <translation>Увеличить учёбу на сегодня</translation>
    </message>
    <message>
        <source>卡片</source>
        <translation>Карточки</translation>
    </message>
    <message>
        <source>目录结构</source>
        <translation>Дерево колод</translation>
    </message>
    <message>
        <source>全部卡片</source>
        <translation>Все карточки</translation>
    </message>
    <message>
        <source>难点</source>
        <translation>Трудные</translation>
    </message>
    <message>
        <source>共 </source>
        <translation>Всего </translation>
    </message>
    <message>
        <source>个目录</source>
        <translation>колод</translation>
    </message>
    <message>
        <source>张卡片</source>
        <translation>карточек</translation>
    </message>
    <message>
        <source>名称编号排序</source>
        <translation>По названию</translation>
    </message>
    <message>
        <source>创建时间排序</source>
        <translation>По созданию</translation>
    </message>
    <message>
        <source>降序</source>
        <translation>По убыванию</translation>
    </message>
    <message>
        <source>升序</source>
        <translation>По возрастанию</translation>
    </message>
    <message>
        <source>筛选练习</source>
        <translation>Практика</translation>
    </message>
    <message>
        <source>已选</source>
        <translation>Выбрано </translation>
    </message>
    <message>
        <source>全选</source>
        <translation>Выбрать все</translation>
    </message>
    <message>
        <source>反选</source>
        <translation>Снять выбор</translation>
    </message>
    <message>
        <source>确定删除此卡片？</source>
        <translation>Удалить карточку?</translation>
    </message>
    <message>
        <source>删除卡片之后将无法找回</source>
        <translation>Удалённую карточку нельзя восстановить</translation>
    </message>
    <message>
        <source>删除成功</source>
        <translation>Удалено</translation>
    </message>
    <message>
        <source>共有</source>
        <translation>Всего </translation>
    </message>
    <message>
        <source>条笔记</source>
        <translation> заметок</translation>
    </message>
    <message>
        <source>共收藏了</source>
        <translation>В избранном: </translation>
    </message>
    <message>
        <source>添加卡片</source>
        <translation>Добавить карточку</translation>
    </message>
    <message>
        <source>操作成功</source>
        <translation>Готово</translation>
    </message>
    <message>
        <source>移动</source>
        <translation>Переместить</translation>
    </message>
    <message>
        <source>搜索/添加</source>
        <translation>Поиск/добавить</translation>
    </message>
    <message>
        <source>管理</source>
        <translation>Управление</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>以#号开头可以搜索标签</source>
        <translation>Начните с #, чтобы искать по меткам</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Готово</translation>
    </message>
    <message>
        <source>批量选中</source>
        <translation>Выбрать карточки</translation>
    </message>
    <message>
        <source>媒体同步完成</source>
        <translation>Синхронизация медиафайлов завершена</translation>
    </message>
    <message>
        <source>媒体同步失败</source>
        <translation>Не удалось синхронизировать медиафайлы</translation>
    </message>
    <message>
        <source>云空间不足～</source>
        <translation>Недостаточно места в облаке</translation>
    </message>
    <message>
        <source>正在同步过程中～</source>
        <translation>Идёт синхронизация</translation>
    </message>
    <message>
        <source>同步失败</source>
        <translation>Ошибка синхронизации</translation>
    </message>
    <message>
        <source>上传本地数据</source>
        <translation>Загрузить локальные данные</translation>
    </message>
    <message>
        <source>以本地数据为基准进行操作</source>
        <translation>За основу берутся данные этого устройства</translation>
    </message>
    <message>
        <source>下载云端数据</source>
        <translation>Скачать данные из облака</translation>
    </message>
    <message>
        <source>以云端数据为基准进行操作</source>
        <translation>За основу берутся данные из облака</translation>
    </message>
    <message>
        <source>合并两端的数据（推荐）</source>
        <translation>Объединить данные (рекомендуется)</translation>
    </message>
    <message>
        <source>合并云端与本地数据</source>
        <translation>Объединяет данные облака и этого устройства</translation>
    </message>
    <message>
        <source>云同步中...</source>
        <translation>Синхронизация...</translation>
    </message>
    <message>
        <source>数据库同步成功！</source>
        <translation>Коллекция синхронизирована!</translation>
    </message>
    <message>
        <source>未选择同步方式</source>
        <translation>Способ синхронизации не выбран</translation>
    </message>
    <message>
        <source>文件上传出错～</source>
        <translation>Не удалось загрузить файл</translation>
    </message>
    <message>
        <source>无法读取该文件</source>
        <translation>Не удаётся прочитать файл</translation>
    </message>
    <message>
        <source>文件内容为空</source>
        <translation>Файл пуст</translation>
    </message>
    <message>
        <source>无法识别文件的编码，请使用UTF-8、GBK、EUC-JP或EUC-KR编码的文本</source>
        <translation>Кодировка файла не распознана; используйте текст в UTF-8, GBK, EUC-JP или EUC-KR</translation>
    </message>
    <message>
        <source>不是有效的Excel文件（.xlsx）</source>
        <translation>Это не файл Excel (.xlsx)</translation>
    </message>
    <message>
        <source>制卡完成，%1 条内容未能写入，已跳过</source>
        <translation>Карточки созданы; %1 записей не удалось сохранить, они пропущены</translation>
    </message>
    <message>
        <source>制卡失败，没有写入任何卡片</source>
        <translation>Не удалось создать карточки; ничего не сохранено</translation>
    </message>
    <message>
        <source>选择一个记忆库</source>
        <translation>Выберите колоду</translation>
    </message>
    <message>
        <source>选择一个模板</source>
        <translation>Выберите шаблон</translation>
    </message>
    <message>
        <source>字段有</source>
        <translation>Поля</translation>
    </message>
    <message>
        <source>开始制卡</source>
        <translation>Создать карточки</translation>
    </message>
    <message>
        <source>文本制卡</source>
        <translation>Карточки из текста</translation>
    </message>
    <message>
        <source>字段分隔符</source>
        <translation>Разделитель полей</translation>
    </message>
    <message>
        <source>卡片之间分隔符</source>
        <translation>Разделитель карточек</translation>
    </message>
    <message>
        <source>请按如下格式加文本内容</source>
        <translation>Добавьте текст в следующем формате</translation>
    </message>
    <message>
        <source>导入.txt文本</source>
        <translation>Импорт .txt</translation>
    </message>
    <message>
        <source>请选择一个记忆库</source>
        <translation>Выберите колоду</translation>
    </message>
    <message>
        <source>Excel制卡</source>
        <translation>Карточки из Excel</translation>
    </message>
    <message>
        <source>上传Excel文件</source>
        <translation>Загрузить файл Excel</translation>
    </message>
    <message>
        <source>请按选择的模版类型，制作Excel表格，表格的列依次作为目标模版的各字段</source>
        <translation>Составьте таблицу Excel для выбранного шаблона: её столбцы по порядку станут полями шаблона</translation>
    </message>
    <message>
        <source>导入文件</source>
        <translation>Импорт файла</translation>
    </message>
    <message>
        <source>文本批量制卡</source>
        <translation>Карточки из текста</translation>
    </message>
    <message>
        <source>(Anki导入)</source>
        <translation>(импорт Anki)</translation>
    </message>
    <message>
        <source>(点点制卡)</source>
        <translation>(касанием)</translation>
    </message>
    <message>
        <source>图片/视频批量制卡</source>
        <translation>Карточки из изображений/видео</translation>
    </message>
    <message>
        <source>全自动制卡</source>
        <translation>Автоматические карточки (ИИ)</translation>
    </message>
    <message>
        <source>离线</source>
        <translation>Нет сети</translation>
    </message>
    <message>
        <source>无法连接服务器</source>
        <translation>Сервер недоступен</translation>
    </message>
    <message>
        <source>音频获取失败</source>
        <translation>Не удалось получить аудио</translation>
    </message>
    <message>
        <source>AI正在生成…</source>
        <translation>ИИ пишет…</translation>
    </message>
    <message>
        <source>AI内容获取失败，请检查网络连接</source>
        <translation>Не удалось получить ответ ИИ. Проверьте подключение к сети.</translation>
    </message>
    <message>
        <source>是否保存修改？</source>
        <translation>Сохранить изменения?</translation>
    </message>
    <message>
        <source>不保存，本次输入的内容将丢失</source>
        <translation>Без сохранения введённое будет потеряно</translation>
    </message>
    <message>
        <source>不保存</source>
        <translation>Не сохранять</translation>
    </message>
    <message>
        <source>文件解压后过大，无法导入~</source>
        <translation>Пакет слишком велик после распаковки и не может быть импортирован~</translation>
    </message>
    <message>
        <source>存储空间不足，无法导入~</source>
        <translation>Недостаточно места для импорта~</translation>
    </message>
    <message>
        <source>新增笔记 %1 条</source>
        <translation>Добавлено заметок: %1</translation>
    </message>
    <message>
        <source>更新笔记 %1 条</source>
        <translation>Обновлено заметок: %1</translation>
    </message>
    <message>
        <source>跳过 %1 条（本机的更新）</source>
        <translation>Пропущено: %1 (на этом устройстве новее)</translation>
    </message>
    <message>
        <source>媒体文件 %1 个</source>
        <translation>Медиафайлов: %1</translation>
    </message>
    <message>
        <source>OCR扫描</source>
        <translation>OCR-сканирование</translation>
    </message>
    <message>
        <source>TTS</source>
        <translation>TTS</translation>
    </message>
    <message>
        <source>上标</source>
        <translation>Надстрочный</translation>
    </message>
    <message>
        <source>下标</source>
        <translation>Подстрочный</translation>
    </message>
    <message>
        <source>下划线</source>
        <translation>Подчёркнутый</translation>
    </message>
    <message>
        <source>两端对齐</source>
        <translation>По ширине</translation>
    </message>
    <message>
        <source>中</source>
        <translation>С</translation>
    </message>
    <message>
        <source>大</source>
        <translation>Б</translation>
    </message>
    <message>
        <source>小</source>
        <translation>М</translation>
    </message>
    <message>
        <source>中文</source>
        <translation>Китайский</translation>
    </message>
    <message>
        <source>俄语</source>
        <translation>Русский</translation>
    </message>
    <message>
        <source>公式</source>
        <translation>Формула</translation>
    </message>
    <message>
        <source>删除此标签，此卡片将不再包含此标签</source>
        <translation>Удалить метку: у карточки её больше не будет</translation>
    </message>
    <message>
        <source>删除线</source>
        <translation>Зачёркнутый</translation>
    </message>
    <message>
        <source>加粗</source>
        <translation>Жирный</translation>
    </message>
    <message>
        <source>右对齐</source>
        <translation>По правому краю</translation>
    </message>
    <message>
        <source>图库</source>
        <translation>Библиотека</translation>
    </message>
    <message>
        <source>图片</source>
        <translation>Картинка</translation>
    </message>
    <message>
        <source>字号 </source>
        <translation>Размер </translation>
    </message>
    <message>
        <source>居中</source>
        <translation>По центру</translation>
    </message>
    <message>
        <source>左对齐</source>
        <translation>По левому краю</translation>
    </message>
    <message>
        <source>录音</source>
        <translation>Запись</translation>
    </message>
    <message>
        <source>德语</source>
        <translation>Немецкий</translation>
    </message>
    <message>
        <source>意大利语</source>
        <translation>Итальянский</translation>
    </message>
    <message>
        <source>挖空</source>
        <translation>Пропуск</translation>
    </message>
    <message>
        <source>插入</source>
        <translation>Вставить</translation>
    </message>
    <message>
        <source>插入失败～</source>
        <translation>Не удалось вставить</translation>
    </message>
    <message>
        <source>插入文件</source>
        <translation>Вставить файл</translation>
    </message>
    <message>
        <source>文
字</source>
        <translation>Текст</translation>
    </message>
    <message>
        <source>背
景</source>
        <translation>Фон</translation>
    </message>
    <message>
        <source>文件插入</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>文字转语音</source>
        <translation>Текст в речь</translation>
    </message>
    <message>
        <source>斜体</source>
        <translation>Курсив</translation>
    </message>
    <message>
        <source>日语</source>
        <translation>Японский</translation>
    </message>
    <message>
        <source>标签已移除～</source>
        <translation>Метка удалена</translation>
    </message>
    <message>
        <source>样式</source>
        <translation>Стиль</translation>
    </message>
    <message>
        <source>没找到对应的笔记</source>
        <translation>Заметка не найдена</translation>
    </message>
    <message>
        <source>法语</source>
        <translation>Французский</translation>
    </message>
    <message>
        <source>泰语</source>
        <translation>Тайский</translation>
    </message>
    <message>
        <source>确定要删除此标签吗？</source>
        <translation>Удалить эту метку?</translation>
    </message>
    <message>
        <source>编号</source>
        <translation>Нумерованный список</translation>
    </message>
    <message>
        <source>项目符号</source>
        <translation>Маркированный список</translation>
    </message>
    <message>
        <source>英语</source>
        <translation>Английский</translation>
    </message>
    <message>
        <source>葡萄牙语</source>
        <translation>Португальский</translation>
    </message>
    <message>
        <source>表格</source>
        <translation>Таблица</translation>
    </message>
    <message>
        <source>西班牙语</source>
        <translation>Испанский</translation>
    </message>
    <message>
        <source>请输入以 http://、https:// 或 mailto: 开头的链接</source>
        <translation>Введите адрес, начинающийся с http://, https:// или mailto:</translation>
    </message>
    <message>
        <source>请输入关键词</source>
        <translation>Введите ключевое слово</translation>
    </message>
    <message>
        <source>请输入文本</source>
        <translation>Введите текст</translation>
    </message>
    <message>
        <source>请输入链接网址</source>
        <translation>Введите адрес ссылки</translation>
    </message>
    <message>
        <source>越南语</source>
        <translation>Вьетнамский</translation>
    </message>
    <message>
        <source>转换</source>
        <translation>Преобразовать</translation>
    </message>
    <message>
        <source>阿拉伯语</source>
        <translation>Арабский</translation>
    </message>
    <message>
        <source>需带有协议，如</source>
        <translation>Укажите протокол, например</translation>
    </message>
    <message>
        <source>韩语</source>
        <translation>Корейский</translation>
    </message>
    <message>
        <source>颜色</source>
        <translation>Цвет</translation>
    </message>
    <message>
        <source>此设备没有可用的相机</source>
        <translation>На этом устройстве нет доступной камеры</translation>
    </message>
    <message>
        <source>图片和视频</source>
        <translation>Изображения и видео</translation>
    </message>
    <message>
        <source>图片读取失败</source>
        <translation>Не удалось прочитать изображение</translation>
    </message>
    <message>
        <source>相册选择</source>
        <translation>Выбрать изображение</translation>
    </message>
    <message>
        <source>视频选择</source>
        <translation>Выбрать видео</translation>
    </message>
    <message>
        <source>拍照获取</source>
        <translation>Сделать фото</translation>
    </message>
    <message>
        <source>文字识别失败</source>
        <translation>Не удалось распознать текст</translation>
    </message>
    <message>
        <source>正在识别文字…</source>
        <translation>Распознавание текста…</translation>
    </message>
    <message>
        <source>文件不存在</source>
        <translation>Файл не существует</translation>
    </message>
    <message>
        <source>文件名无效</source>
        <translation>Недопустимое имя файла</translation>
    </message>
    <message>
        <source>请先选择一个记忆库</source>
        <translation>Сначала выберите колоду</translation>
    </message>
    <message>
        <source>压缩包无法解压</source>
        <translation>Не удалось распаковать архив</translation>
    </message>
    <message>
        <source>压缩包含有不安全的文件名，未导入</source>
        <translation>В архиве небезопасные имена файлов; ничего не импортировано</translation>
    </message>
    <message>
        <source>压缩包中没有图片或视频</source>
        <translation>В архиве нет изображений или видео</translation>
    </message>
    <message>
        <source>请先添加图片或视频</source>
        <translation>Сначала добавьте изображения или видео</translation>
    </message>
    <message>
        <source>上传zip文件</source>
        <translation>Загрузить ZIP-файл</translation>
    </message>
    <message>
        <source>APP会根据解压后的图片编号一张一卡自动制卡</source>
        <translation>По карточке на изображение, в порядке номеров изображений</translation>
    </message>
    <message>
        <source>添加图片/视频</source>
        <translation>Добавить изображения/видео</translation>
    </message>
    <message>
        <source>文件读取失败</source>
        <translation>Не удалось прочитать файл</translation>
    </message>
    <message>
        <source>文件分析中</source>
        <translation>Анализ файла</translation>
    </message>
    <message>
        <source>内容分析中</source>
        <translation>Анализ содержимого</translation>
    </message>
    <message>
        <source>卡片制作中</source>
        <translation>Создание карточек</translation>
    </message>
    <message>
        <source>文件分析失败</source>
        <translation>Не удалось проанализировать файл</translation>
    </message>
    <message>
        <source>文本内容为空</source>
        <translation>Текст пуст</translation>
    </message>
    <message>
        <source>请重新尝试～</source>
        <translation>Попробуйте ещё раз~</translation>
    </message>
    <message>
        <source>清理缓存中～</source>
        <translation>Очистка кэша~</translation>
    </message>
    <message>
        <source>暂无卡片可保存</source>
        <translation>Пока нет карточек для сохранения</translation>
    </message>
    <message>
        <source>上传文件(支持word,pdf,图片等)</source>
        <translation>Загрузить файл (Word, PDF, изображения, ...)</translation>
    </message>
    <message>
        <source>已经创建卡片数量：</source>
        <translation>Создано карточек: </translation>
    </message>
    <message>
        <source>Word文档制卡</source>
        <translation>Карточки из Word</translation>
    </message>
    <message>
        <source>批量生成</source>
        <translation>Создать</translation>
    </message>
    <message>
        <source>打开Word文档</source>
        <translation>Открыть документ Word</translation>
    </message>
    <message>
        <source>标记问题</source>
        <translation>Отметить вопрос</translation>
    </message>
    <message>
        <source>标记答案</source>
        <translation>Отметить ответ</translation>
    </message>
    <message>
        <source>打开Word文档后，选择标记问题或标记答案，再点击文档中的段落、列表或图片</source>
        <translation>Откройте документ Word, выберите «Отметить вопрос» или «Отметить ответ», затем нажимайте на абзацы, списки или рисунки документа</translation>
    </message>
    <message>
        <source>无法读取这个Word文档</source>
        <translation>Не удалось прочитать этот документ Word</translation>
    </message>
    <message>
        <source>请点击内容</source>
        <translation>Нажмите на содержимое, чтобы отметить его</translation>
    </message>
    <message>
        <source>批量制卡成功！请在首页刷新查看～</source>
        <translation>Карточки созданы! Обновите главную страницу, чтобы их увидеть~</translation>
    </message>
    <message>
        <source>没有标记为问题或答案的内容</source>
        <translation>Ничего не отмечено как вопрос или ответ</translation>
    </message>
    <message>
        <source>批量制卡成功</source>
        <translation>Карточки созданы</translation>
    </message>
    <message>
        <source>PDF制卡</source>
        <translation>Карточки из PDF</translation>
    </message>
    <message>
        <source>快速制卡</source>
        <translation>Быстро создать</translation>
    </message>
    <message>
        <source>逐页制作</source>
        <translation>Постранично</translation>
    </message>
    <message>
        <source>选择一个记忆库（不选择会新建）</source>
        <translation>Выберите колоду (иначе будет создана новая)</translation>
    </message>
    <message>
        <source>上传PDF文件</source>
        <translation>Загрузить PDF-файл</translation>
    </message>
    <message>
        <source>确定快速制卡吗？</source>
        <translation>Быстро создать карточки?</translation>
    </message>
    <message>
        <source>快速制卡会将PDF的内容每一页做成一张卡片学习</source>
        <translation>Каждая страница PDF станет карточкой для изучения</translation>
    </message>
    <message>
        <source>确认制作</source>
        <translation>Создать</translation>
    </message>
    <message>
        <source>制作中～</source>
        <translation>Создание…</translation>
    </message>
    <message>
        <source>请先上传PDF文件</source>
        <translation>Сначала загрузите PDF-файл</translation>
    </message>
    <message>
        <source>PDF文件无法打开</source>
        <translation>Не удаётся открыть PDF-файл</translation>
    </message>
    <message>
        <source>PDF没有可以制卡的页面</source>
        <translation>В PDF нет страниц для карточек</translation>
    </message>
    <message>
        <source>记忆库创建失败</source>
        <translation>Не удалось создать колоду</translation>
    </message>
    <message>
        <source>上一页</source>
        <translation>Предыдущая страница</translation>
    </message>
    <message>
        <source>下一页</source>
        <translation>Следующая страница</translation>
    </message>
    <message>
        <source>制作成功</source>
        <translation>Карточка создана</translation>
    </message>
    <message>
        <source>在图片上拖动画出遮挡，选中后可移动、缩放或删除</source>
        <translation>Проведите по картинке, чтобы нарисовать закрытие; выделите его, чтобы сдвинуть, изменить или удалить</translation>
    </message>
    <message>
        <source>请先画出至少一个遮挡</source>
        <translation>Сначала нарисуйте хотя бы одно закрытие</translation>
    </message>
    <message>
        <source>所有记忆库</source>
        <translation>Все колоды</translation>
    </message>
    <message>
        <source>学习情况</source>
        <translation>Обзор</translation>
    </message>
    <message>
        <source>学习行为</source>
        <translation>Ответы</translation>
    </message>
    <message>
        <source>学习数量</source>
        <translation>Изучено карточек</translation>
    </message>
    <message>
        <source>记忆曲线</source>
        <translation>Кривая памяти</translation>
    </message>
    <message>
        <source>以天为周期</source>
        <translation>По дням</translation>
    </message>
    <message>
        <source>以周为周期</source>
        <translation>По неделям</translation>
    </message>
    <message>
        <source>以月为周期</source>
        <translation>По месяцам</translation>
    </message>
    <message>
        <source>以年为周期</source>
        <translation>По годам</translation>
    </message>
    <message>
        <source>当日学习卡片数量</source>
        <translation>Новых карточек изучено</translation>
    </message>
    <message>
        <source>当日学习时间(分钟)</source>
        <translation>Время занятий (минуты)</translation>
    </message>
    <message>
        <source>总学习次数：</source>
        <translation>Всего повторений: </translation>
    </message>
    <message>
        <source>平均每天学习次数：</source>
        <translation>Повторений за период: </translation>
    </message>
    <message>
        <source>总学习卡片数量：</source>
        <translation>Всего изучено карточек: </translation>
    </message>
    <message>
        <source>平均每天学习卡片：</source>
        <translation>Карточек за период: </translation>
    </message>
    <message>
        <source>总学习时长：</source>
        <translation>Всего времени: </translation>
    </message>
    <message>
        <source>平均每天学习时长：</source>
        <translation>Минут за период: </translation>
    </message>
    <message>
        <source>分钟</source>
        <translation> мин</translation>
    </message>
    <message>
        <source>掌握</source>
        <translation>Освоено</translation>
    </message>
    <message>
        <source>总掌握数量：</source>
        <translation>Освоено карточек: </translation>
    </message>
    <message>
        <source>掌握数量占比：</source>
        <translation>Доля освоенных: </translation>
    </message>
    <message>
        <source>今日</source>
        <translation>Занятия</translation>
    </message>
    <message>
        <source>学习时长</source>
        <translation>Время</translation>
    </message>
    <message>
        <source>学习天数</source>
        <translation>Дни занятий</translation>
    </message>
    <message>
        <source>学习次数</source>
        <translation>Повторения</translation>
    </message>
    <message>
        <source>次</source>
        <translation> раз</translation>
    </message>
    <message>
        <source>学习热力图</source>
        <translation>Тепловая карта</translation>
    </message>
    <message>
        <source>总体情况</source>
        <translation>Итоги</translation>
    </message>
    <message>
        <source>学习行为分布</source>
        <translation>Повторения</translation>
    </message>
    <message>
        <source>卡片掌握情况</source>
        <translation>Освоение</translation>
    </message>
    <message>
        <source>每日学习卡片数</source>
        <translation>Карточек в день</translation>
    </message>
    <message>
        <source>每日学习时间</source>
        <translation>Время в день</translation>
    </message>
    <message>
        <source>已掌握卡片数量：</source>
        <translation>Освоено карточек: </translation>
    </message>
    <message>
        <source>掌握卡片数量占比</source>
        <translation>Доля освоенных </translation>
    </message>
    <message>
        <source>总学习时间：</source>
        <translation>Всего времени: </translation>
    </message>
    <message>
        <source>平均每天学习时间：</source>
        <translation>В среднем в день: </translation>
    </message>
    <message>
        <source>平均每张卡片学习时间：</source>
        <translation>В среднем на карточку: </translation>
    </message>
    <message>
        <source>学习了</source>
        <translation>изучено: </translation>
    </message>
    <message>
        <source>你的遗忘曲线</source>
        <translation>Ваша кривая</translation>
    </message>
    <message>
        <source>常规遗忘曲线</source>
        <translation>Обычная кривая забывания</translation>
    </message>
    <message>
        <source>总学习卡片数：</source>
        <translation>Изучено карточек: </translation>
    </message>
    <message>
        <source>总掌握卡片数：</source>
        <translation>Освоено карточек: </translation>
    </message>
    <message>
        <source>为 Brilo 评分</source>
        <translation>Оценить Brilo</translation>
    </message>
    <message>
        <source>此平台不提供应用内评分。</source>
        <translation>Оценка в приложении недоступна на этой платформе.</translation>
    </message>
    <message>
        <source>个人中心</source>
        <translation>Профиль</translation>
    </message>
    <message>
        <source>昵称</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>注销账号</source>
        <translation>Удалить аккаунт</translation>
    </message>
    <message>
        <source>退出登录</source>
        <translation>Выйти</translation>
    </message>
    <message>
        <source>更新头像成功</source>
        <translation>Аватар обновлён</translation>
    </message>
    <message>
        <source>设置昵称</source>
        <translation>Изменить имя</translation>
    </message>
    <message>
        <source>退出成功～</source>
        <translation>Вы вышли</translation>
    </message>
    <message>
        <source>注销成功～</source>
        <translation>Аккаунт удалён</translation>
    </message>
    <message>
        <source>连续学习</source>
        <translation>Серия занятий: </translation>
    </message>
    <message>
        <source>自动云同步</source>
        <translation>Автосинхронизация с облаком</translation>
    </message>
    <message>
        <source>销售数据</source>
        <translation>Продажи</translation>
    </message>
    <message>
        <source>成为认证卡片作者</source>
        <translation>Стать сертифицированным автором карточек</translation>
    </message>
    <message>
        <source>认证卡片作者</source>
        <translation>Сертифицированный автор карточек</translation>
    </message>
    <message>
        <source>我的收藏</source>
        <translation>Избранное</translation>
    </message>
    <message>
        <source>使用帮助</source>
        <translation>Справка</translation>
    </message>
    <message>
        <source>隐私协议</source>
        <translation>Конфиденциальность</translation>
    </message>
    <message>
        <source>联系客服</source>
        <translation>Поддержка</translation>
    </message>
    <message>
        <source>关于我们</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>给予好评</source>
        <translation>Оценить</translation>
    </message>
    <message>
        <source>数据备份</source>
        <translation>Резервные копии</translation>
    </message>
    <message>
        <source>媒体管理</source>
        <translation>Медиафайлы</translation>
    </message>
    <message>
        <source>音频缓存</source>
        <translation>Кэш аудио</translation>
    </message>
    <message>
        <source>您的作者身份正在审核中～</source>
        <translation>Ваша заявка автора на проверке</translation>
    </message>
    <message>
        <source>下载中～</source>
        <translation>Загрузка…</translation>
    </message>
    <message>
        <source>已经保存到系统相册</source>
        <translation>Сохранено в изображения</translation>
    </message>
    <message>
        <source>添加客服微信</source>
        <translation>Добавьте поддержку в WeChat</translation>
    </message>
    <message>
        <source>点击二维码保存到相册</source>
        <translation>Нажмите на QR-код, чтобы сохранить</translation>
    </message>
    <message>
        <source>检查更新</source>
        <translation>Проверить обновления</translation>
    </message>
    <message>
        <source>联系我们</source>
        <translation>Связаться</translation>
    </message>
    <message>
        <source>暂无版本更新</source>
        <translation>У вас последняя версия</translation>
    </message>
    <message>
        <source>解绑成功</source>
        <translation>Привязка снята</translation>
    </message>
    <message>
        <source>绑定成功</source>
        <translation>Привязано</translation>
    </message>
    <message>
        <source>发布卡包</source>
        <translation>Опубликовать колоду</translation>
    </message>
    <message>
        <source>导出失败</source>
        <translation>Не удалось экспортировать</translation>
    </message>
    <message>
        <source>发布成功，请等待审核</source>
        <translation>Опубликовано, ожидает проверки</translation>
    </message>
    <message>
        <source>选择分类</source>
        <translation>Выберите категорию</translation>
    </message>
    <message>
        <source>申请成为创作者</source>
        <translation>Стать автором</translation>
    </message>
    <message>
        <source>欢迎有原创能力的作者入驻平台，提供高质量知识卡片，平台不收取任何抽成！</source>
        <translation>Приглашаем авторов оригинальных материалов публиковать качественные карточки; платформа не берёт комиссию!</translation>
    </message>
    <message>
        <source>平台资源发布网站：</source>
        <translation>Сайт публикации: </translation>
    </message>
    <message>
        <source>姓名</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>请输入姓名</source>
        <translation>Введите имя</translation>
    </message>
    <message>
        <source>手机号</source>
        <translation>Номер телефона</translation>
    </message>
    <message>
        <source>验证码</source>
        <translation>Код</translation>
    </message>
    <message>
        <source> (点击查看当日学习卡片)</source>
        <translation> (нажмите на день, чтобы увидеть его карточки)</translation>
    </message>
    <message>
        <source>当日学习卡片</source>
        <translation>Карточек за день: </translation>
    </message>
    <message>
        <source>连续学习天数</source>
        <translation>дней учёбы подряд</translation>
    </message>
    <message>
        <source>年度连续学习天数前三名将在年尾获得精美礼品一份</source>
        <translation>Тройка лидеров года по дням учёбы подряд получит подарок в конце года</translation>
    </message>
    <message>
        <source>加载更多</source>
        <translation>Загрузить ещё</translation>
    </message>
    <message>
        <source>没有更多了</source>
        <translation>Больше нет</translation>
    </message>
    <message>
        <source>资源详情</source>
        <translation>О ресурсе</translation>
    </message>
    <message>
        <source>卡片数量（张）</source>
        <translation>Карточек</translation>
    </message>
    <message>
        <source>资源大小</source>
        <translation>Размер</translation>
    </message>
    <message>
        <source>介绍</source>
        <translation>Описание</translation>
    </message>
    <message>
        <source>预览</source>
        <translation>Просмотр</translation>
    </message>
    <message>
        <source>导入成功，请到首页刷新查看</source>
        <translation>Импортировано. Обновите главный экран</translation>
    </message>
    <message>
        <source>学习人数</source>
        <translation>Учащихся</translation>
    </message>
    <message>
        <source>免费</source>
        <translation>Бесплатно</translation>
    </message>
    <message>
        <source>创建备份失败</source>
        <translation>Не удалось создать резервную копию</translation>
    </message>
    <message>
        <source>备份文件不存在</source>
        <translation>Файл резервной копии не найден</translation>
    </message>
    <message>
        <source>正在同步，同步结束后再恢复备份</source>
        <translation>Идёт синхронизация; восстановите копию после её окончания</translation>
    </message>
    <message>
        <source>记忆库文件是只读的，不能恢复备份</source>
        <translation>Файл коллекции только для чтения; восстановление невозможно</translation>
    </message>
    <message>
        <source>当前数据备份失败，未恢复</source>
        <translation>Не удалось сохранить текущие данные; восстановление отменено</translation>
    </message>
    <message>
        <source>备份文件已损坏，无法恢复</source>
        <translation>Файл резервной копии повреждён и не может быть восстановлен</translation>
    </message>
    <message>
        <source>恢复备份失败</source>
        <translation>Не удалось восстановить</translation>
    </message>
    <message>
        <source>请先选择文件</source>
        <translation>Сначала выберите файлы</translation>
    </message>
    <message>
        <source>创建备份</source>
        <translation>Создать копию</translation>
    </message>
    <message>
        <source>创建备份成功</source>
        <translation>Копия создана</translation>
    </message>
    <message>
        <source>删除此备份，将不可再找到此备份了</source>
        <translation>После удаления эту копию нельзя будет найти</translation>
    </message>
    <message>
        <source>确定删除此备份吗？</source>
        <translation>Удалить эту копию?</translation>
    </message>
    <message>
        <source>恢复此备份，会以此备份数据为基础展示数据</source>
        <translation>После восстановления будут показаны данные этой копии</translation>
    </message>
    <message>
        <source>恢复备份成功</source>
        <translation>Копия восстановлена</translation>
    </message>
    <message>
        <source>备份日期：</source>
        <translation>Дата копии: </translation>
    </message>
    <message>
        <source>文件大小：</source>
        <translation>Размер: </translation>
    </message>
    <message>
        <source>删除备份</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>恢复备份</source>
        <translation>Восстановить</translation>
    </message>
    <message>
        <source>删除文件</source>
        <translation>Удалить файлы</translation>
    </message>
    <message>
        <source>删除此媒体文件，将不可再找到了</source>
        <translation>Удалённые медиафайлы нельзя будет найти</translation>
    </message>
    <message>
        <source>确定删除此媒体文件吗？</source>
        <translation>Удалить выбранные файлы?</translation>
    </message>
    <message>
        <source>未使用</source>
        <translation>Неиспользуемые</translation>
    </message>
    <message>
        <source>文件名称：</source>
        <translation>Имя: </translation>
    </message>
    <message>
        <source>文件被使用</source>
        <translation>Используется</translation>
    </message>
    <message>
        <source>文件未使用</source>
        <translation>Не используется</translation>
    </message>
    <message>
        <source>播放</source>
        <translation>Воспроизвести</translation>
    </message>
    <message>
        <source>学习记录读取失败</source>
        <translation>Не удалось прочитать историю занятий</translation>
    </message>
    <message>
        <source>当周学习卡片数量</source>
        <translation>Карточек изучено за неделю</translation>
    </message>
    <message>
        <source>当月学习卡片数量</source>
        <translation>Карточек изучено за месяц</translation>
    </message>
    <message>
        <source>当年学习卡片数量</source>
        <translation>Карточек изучено за год</translation>
    </message>
    <message>
        <source>当周学习时间(分钟)</source>
        <translation>Время занятий за неделю (минуты)</translation>
    </message>
    <message>
        <source>当月学习时间(分钟)</source>
        <translation>Время занятий за месяц (минуты)</translation>
    </message>
    <message>
        <source>当年学习时间(分钟)</source>
        <translation>Время занятий за год (минуты)</translation>
    </message>
    <message>
        <source>图片/视频</source>
        <translation>Изображения/видео</translation>
    </message>
    <message>
        <source>文本</source>
        <translation>Текст</translation>
    </message>
    <message>
        <source>文档</source>
        <translation>Документы</translation>
    </message>
    <message>
        <source>媒体同步失败：云端媒体包过大</source>
        <translation>Не удалось синхронизировать медиафайлы: медиапакет из облака слишком велик</translation>
    </message>
    <message>
        <source>网页端编辑请访问</source>
        <translation>Редактировать в браузере:</translation>
    </message>
    <message>
        <source>模板不存在（%1）</source>
        <translation>Тип записи отсутствует (%1)</translation>
    </message>
    <message>
        <source>此笔记的模板（%1）已不存在，请先更换模板再保存</source>
        <translation>Тип этой записи (%1) больше не существует. Выберите другой тип перед сохранением.</translation>
    </message>
    <message>
        <source>字段%1</source>
        <translation>Поле %1</translation>
    </message>
    <message>
        <source>表格太大，无法导入：最多 %1 行、%2 个单元格，请拆分后再导入</source>
        <translation>Таблица слишком велика для импорта: не более %1 строк и %2 ячеек. Разделите её и импортируйте по частям.</translation>
    </message>
    <message>
        <source>文本太大，无法导入：最多 %1 MB，请拆分后再导入</source>
        <translation>Текст слишком велик для импорта: не более %1 МБ. Разделите его и импортируйте по частям.</translation>
    </message>
    <message>
        <source>内容太多，无法导入：一次最多 %1 张卡片，请拆分后再导入</source>
        <translation>Слишком много содержимого для импорта: не более %1 карточек за раз. Разделите его и импортируйте по частям.</translation>
    </message>
    <message>
        <source>读取表格</source>
        <translation>Чтение таблицы</translation>
    </message>
    <message>
        <source>正在制卡</source>
        <translation>Создание карточек</translation>
    </message>
    <message>
        <source>正在取消…</source>
        <translation>Отмена…</translation>
    </message>
    <message>
        <source>已取消，没有制作卡片</source>
        <translation>Отменено, карточки не созданы</translation>
    </message>
    <message>
        <source>第%1页是空白页，没有制卡</source>
        <translation>Страница %1 пустая, карточка не создана</translation>
    </message>
    <message>
        <source>%1 个文件无法读取：%2</source>
        <translation>Не удалось прочитать файлов: %1 — %2</translation>
    </message>
    <message>
        <source>正在恢复备份</source>
        <translation>Восстановление резервной копии</translation>
    </message>
    <message>
        <source>服务器回复超过%1，已停止接收</source>
        <translation>Ответ сервера превысил %1 и был прерван</translation>
    </message>
    <message>
        <source>文件超过%1，已停止下载</source>
        <translation>Файл больше %1; загрузка остановлена</translation>
    </message>
    <message>
        <source>下载失败，请检查网络后重试</source>
        <translation>Загрузка не удалась. Проверьте сеть и повторите попытку</translation>
    </message>
    <message>
        <source>另一个下载正在进行，请稍后再试</source>
        <translation>Выполняется другая загрузка; повторите позже</translation>
    </message>
    <message>
        <source>下载地址无效</source>
        <translation>Недопустимый адрес загрузки</translation>
    </message>
    <message>
        <source>服务器返回的数据格式不正确</source>
        <translation>Сервер вернул данные в неверном формате</translation>
    </message>
    <message>
        <source>个人资料加载失败</source>
        <translation>Не удалось загрузить профиль</translation>
    </message>
    <message>
        <source>个人资料加载失败：%1</source>
        <translation>Не удалось загрузить профиль: %1</translation>
    </message>
    <message>
        <source>个人资料加载失败，请稍后重试</source>
        <translation>Не удалось загрузить профиль. Повторите позже</translation>
    </message>
    <message>
        <source>重试</source>
        <translation>Повторить</translation>
    </message>
    <message>
        <source>无法连接服务器，请检查网络后重试</source>
        <translation>Сервер недоступен. Проверьте сеть и повторите попытку.</translation>
    </message>
    <message>
        <source>加载失败，请重试</source>
        <translation>Не удалось загрузить. Повторите попытку.</translation>
    </message>
    <message>
        <source>服务器返回的数据有误，请稍后重试</source>
        <translation>Сервер прислал данные, которые нельзя прочитать. Повторите попытку позже.</translation>
    </message>
    <message>
        <source>暂无排行数据</source>
        <translation>Рейтинга пока нет</translation>
    </message>
    <message>
        <source>封面上传失败</source>
        <translation>Не удалось загрузить обложку</translation>
    </message>
    <message>
        <source>封面上传失败，请检查网络后重试</source>
        <translation>Не удалось загрузить обложку. Проверьте сеть и повторите попытку.</translation>
    </message>
    <message>
        <source>游客用户</source>
        <translation>Гость</translation>
    </message>
    <message>
        <source>用户名</source>
        <translation>Имя пользователя</translation>
    </message>
    <message>
        <source>图片过大（%1），未显示</source>
        <translation>Изображение слишком большое (%1), не показано</translation>
    </message>
    <message>
        <source>Word文档超过%1 MB，无法打开</source>
        <translation>Документ Word больше %1 МБ и не может быть открыт</translation>
    </message>
    <message>
        <source>名称</source>
        <translation>Название</translation>
    </message>
    <message>
        <source>链接网址</source>
        <translation>Адрес ссылки</translation>
    </message>
    <message>
        <source>请求出错～</source>
        <translation>Запрос не выполнен</translation>
    </message>
    <message>
        <source>网络错误～</source>
        <translation>Ошибка сети</translation>
    </message>
    <message>
        <source>重置成功</source>
        <translation>Сброшено в новую карточку</translation>
    </message>
    <message>
        <source>已经学完</source>
        <translation>Всё изучено</translation>
    </message>
    <message>
        <source>无笔记内容</source>
        <translation>У заметки нет содержимого</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>Обновить</translation>
    </message>
    <message>
        <source>以上内容由AI生成，请注意甄别！</source>
        <translation>Текст выше создан ИИ, проверьте его.</translation>
    </message>
    <message>
        <source>跳过</source>
        <translation>Пропустить</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>Очистить</translation>
    </message>
    <message>
        <source>暂停</source>
        <translation>Пауза</translation>
    </message>
    <message>
        <source>学练模式</source>
        <translation>Учёба и практика</translation>
    </message>
    <message>
        <source>普通模式</source>
        <translation>Обычный режим</translation>
    </message>
    <message>
        <source>切换为学练模式</source>
        <translation>Перейти в режим учёбы и практики</translation>
    </message>
    <message>
        <source>切换为学练模式，会在每张卡片学习之后自动出题进行考验，边学边练</source>
        <translation>В режиме учёбы и практики после каждой изученной карточки задаётся вопрос по ней: вы практикуетесь, пока учитесь.</translation>
    </message>
    <message>
        <source>增加临时新卡学习量</source>
        <translation>Доп. новых карточек сегодня</translation>
    </message>
    <message>
        <source>增加临时复习卡学习量</source>
        <translation>Доп. повторений сегодня</translation>
    </message>
    <message>
        <source>文字</source>
        <translation>Текст</translation>
    </message>
    <message>
        <source>查词</source>
        <translation>Словарь</translation>
    </message>
    <message>
        <source>学习天数还不够，再学几天就能看到你的遗忘曲线</source>
        <translation>Пока недостаточно дней занятий. Позанимайтесь ещё несколько дней, чтобы увидеть свою кривую забывания.</translation>
    </message>
    <message>
        <source>请先登录，再进行云同步</source>
        <translation>Сначала войдите, затем синхронизируйте</translation>
    </message>
    <message>
        <source>无法连接同步服务器，请检查网络后重试</source>
        <translation>Не удалось связаться с сервером синхронизации. Проверьте сеть и повторите попытку</translation>
    </message>
    <message>
        <source>同步失败：云端数据未能写入本地</source>
        <translation>Сбой синхронизации: не удалось записать данные из облака на устройство</translation>
    </message>
    <message>
        <source>同步失败：同步中切换了账号，请重新同步</source>
        <translation>Сбой синхронизации: во время синхронизации сменилась учётная запись. Синхронизируйте снова</translation>
    </message>
    <message>
        <source>同步失败：服务器没有开始同步，请稍后重试</source>
        <translation>Сбой синхронизации: сервер не начал синхронизацию. Повторите позже</translation>
    </message>
    <message>
        <source>同步失败：上传本地数据时出错</source>
        <translation>Сбой синхронизации при отправке данных устройства</translation>
    </message>
    <message>
        <source>同步失败：下载云端数据时出错</source>
        <translation>Сбой синхронизации при загрузке данных из облака</translation>
    </message>
    <message>
        <source>同步失败：提交同步时出错</source>
        <translation>Сбой при завершении синхронизации</translation>
    </message>
    <message>
        <source>同步失败：核对数据时出错</source>
        <translation>Сбой синхронизации при проверке данных</translation>
    </message>
    <message>
        <source>同步失败：打包本地数据时出错</source>
        <translation>Сбой синхронизации при упаковке данных устройства</translation>
    </message>
    <message>
        <source>同步失败：合并前备份本地数据时出错</source>
        <translation>Сбой синхронизации при резервном копировании данных перед объединением</translation>
    </message>
    <message>
        <source>同步失败：读取本地数据时出错</source>
        <translation>Сбой синхронизации при чтении данных устройства</translation>
    </message>
    <message>
        <source>文件读取失败，请检查文件后重新尝试～</source>
        <translation>Не удалось прочитать файл. Проверьте файл и повторите попытку</translation>
    </message>
    <message>
        <source>文件上传失败，请重新尝试～</source>
        <translation>Не удалось загрузить файл. Повторите попытку</translation>
    </message>
    <message>
        <source>文件上传失败</source>
        <translation>Ошибка загрузки файла</translation>
    </message>
    <message>
        <source>读取文件内容失败，请重新尝试～</source>
        <translation>Не удалось прочитать содержимое файла. Повторите попытку</translation>
    </message>
    <message>
        <source>有%1段内容生成卡片失败，请重新尝试～</source>
        <translation>Не удалось создать карточки для %1 фрагм. Повторите попытку</translation>
    </message>
    <message>
        <source>还没有媒体文件，卡片里的图片、音频和视频会出现在这里</source>
        <translation>Медиафайлов пока нет. Здесь появятся изображения, аудио и видео из карточек</translation>
    </message>
    <message>
        <source>还没有缓存的朗读音频，朗读过的内容会缓存在这里</source>
        <translation>Кэшированного озвучивания пока нет. Озвученное сохраняется здесь</translation>
    </message>
    <message>
        <source>还没有笔记，学习时给卡片写的笔记会出现在这里</source>
        <translation>Заметок пока нет. Здесь появятся заметки, написанные к карточкам во время учёбы</translation>
    </message>
    <message>
        <source>还没有收藏的卡片，学习时点收藏的卡片会出现在这里</source>
        <translation>Избранных карточек пока нет. Здесь появятся карточки, отмеченные во время учёбы</translation>
    </message>
    <message>
        <source>移动成功</source>
        <translation>Перемещено</translation>
    </message>
    <message>
        <source>删除后所有的子记忆库和卡片均会被删除</source>
        <comment>deck</comment>
        <translation>Все вложенные колоды и карточки тоже будут удалены</translation>
    </message>
    <message>
        <source>Word文档查看器无法打开，请检查存储空间后重新打开此页面</source>
        <translation>Не удалось открыть просмотр Word. Проверьте свободное место и откройте эту страницу снова.</translation>
    </message>
    <message>
        <source>服务器没有返回资料，请稍后重试</source>
        <translation>Сервер не вернул профиль. Повторите попытку позже.</translation>
    </message>
    <message>
        <source>启动时的数据备份未能写入：%1</source>
        <translation>Не удалось записать резервную копию при запуске: %1</translation>
    </message>
    <message>
        <source>所有文件</source>
        <translation>Все файлы</translation>
    </message>
    <message>
        <source>同步失败：云端数据不完整，本地数据没有改动，请稍后重试</source>
        <translation>Ошибка синхронизации: данные в облаке неполные. Локальные данные не изменены, повторите попытку позже.</translation>
    </message>
    <message>
        <source>正在填入文本</source>
        <translation>Вставка текста</translation>
    </message>
    <message>
        <source>Word文档解压后过大，无法打开，请拆分成较小的文档后再试</source>
        <translation>Этот документ Word слишком велик после распаковки и не может быть открыт. Разделите его на документы поменьше и повторите попытку.</translation>
    </message>
    <message>
        <source>卡片已在别处更改，已重新显示</source>
        <translation>Эта карточка изменена в другом месте и показана снова</translation>
    </message>
    <message>
        <source>卡片已在别处更改，无法撤销</source>
        <translation>Эта карточка изменена в другом месте; ответ нельзя отменить</translation>
    </message>
    <message>
        <source>移动成功，请在首页刷新查看～</source>
        <translation>Перемещено. Обновите главную страницу, чтобы увидеть~</translation>
    </message>
    <message>
        <source>卡片已在别处更改，已跳过</source>
        <translation>Эта карточка изменена в другом месте и пропущена</translation>
    </message>
    <message>
        <source>Brilo 已在运行，但没有响应。请稍等片刻，或关闭它后再打开。</source>
        <translation>Brilo уже запущен, но не отвечает. Подождите немного или закройте его и откройте снова.</translation>
    </message>
    <message>
        <source>表格文件解压后超过 %1 MB，无法导入，请拆分后再导入</source>
        <translation>В распакованном виде книга больше %1 МБ и не может быть импортирована. Разделите её и импортируйте снова</translation>
    </message>
    <message>
        <source>表格中的文字超过 %1 MB，无法导入，请拆分后再导入</source>
        <translation>Текст в книге больше %1 МБ и не может быть импортирован. Разделите её и импортируйте снова</translation>
    </message>
    <message>
        <source>磁盘空间不足</source>
        <translation>диск заполнен</translation>
    </message>
    <message>
        <source>存放位置是只读的</source>
        <translation>место хранения доступно только для чтения</translation>
    </message>
    <message>
        <source>读写磁盘时出错</source>
        <translation>ошибка чтения или записи диска</translation>
    </message>
    <message>
        <source>没有写入权限或无法创建文件</source>
        <translation>нет прав на запись или файл невозможно создать</translation>
    </message>
    <message>
        <source>记忆库一直被占用</source>
        <translation>коллекция оставалась занятой</translation>
    </message>
    <message>
        <source>未知错误</source>
        <translation>неизвестная ошибка</translation>
    </message>
    <message>
        <source>备份文件夹的位置被一个同名文件占用</source>
        <translation>на месте папки резервных копий находится файл с тем же именем</translation>
    </message>
    <message>
        <source>备份文件夹无法创建</source>
        <translation>не удаётся создать папку резервных копий</translation>
    </message>
    <message>
        <source>同步未完成：同步期间云端数据多次变化，请稍后再同步一次</source>
        <translation>Синхронизация не завершена: данные в облаке несколько раз изменились во время синхронизации. Повторите синхронизацию позже.</translation>
    </message>
    <message>
        <source>下载过慢，已停止，请检查网络后重试</source>
        <translation>Загрузка шла слишком медленно и была остановлена. Проверьте сеть и повторите попытку</translation>
    </message>
    <message>
        <source>文档中的图片合计过大，此图片未显示</source>
        <translation>Изображения этого документа вместе слишком велики; это изображение не показано</translation>
    </message>
    <message>
        <source>Word文档的文字解压后超过%1 MB，无法打开，请拆分成较小的文档后再试</source>
        <translation>Текст этого документа Word после распаковки превышает %1 МБ, и его нельзя открыть. Разделите его на документы поменьше и повторите попытку.</translation>
    </message>
    <message>
        <source>Word文档的段落和格式超过%1处，无法打开，请拆分成较小的文档后再试</source>
        <translation>В этом документе Word более %1 абзацев и элементов форматирования, его нельзя открыть. Разделите его на документы поменьше и повторите попытку.</translation>
    </message>
    <message>
        <source>Word文档转换后超过%1个段落、表格和格式，无法打开，请拆分成较小的文档后再试</source>
        <translation>После преобразования в этом документе Word более %1 абзацев, таблиц и элементов форматирования, его нельзя открыть. Разделите его на документы поменьше и повторите попытку.</translation>
    </message>
    <message>
        <source>Word文档转换后超过%1个字符，无法打开，请拆分成较小的文档后再试</source>
        <translation>После преобразования в этом документе Word более %1 символов, его нельзя открыть. Разделите его на документы поменьше и повторите попытку.</translation>
    </message>
    <message>
        <source>录音没有写成文件，请再录一次</source>
        <translation>Запись не сохранилась в файл. Запишите ещё раз.</translation>
    </message>
    <message>
        <source>这段录音无法播放，文件已保留在用户文件夹</source>
        <translation>Эту запись нельзя воспроизвести. Файл сохранён в папке пользователя.</translation>
    </message>
    <message>
        <source>正在处理文本，请稍后再粘贴</source>
        <translation>Текст ещё обрабатывается; вставьте снова через минуту</translation>
    </message>
    <message>
        <source>同步失败：磁盘空间不足，云端数据未能写入本地</source>
        <translation>Ошибка синхронизации: диск заполнен, данные из облака не удалось записать на это устройство</translation>
    </message>
    <message>
        <source>卡片查看器无法打开，请检查存储空间后重新打开此页面</source>
        <translation>Не удалось открыть просмотр карточек. Проверьте свободное место и откройте эту страницу снова.</translation>
    </message>
    <message>
        <source>上传中…</source>
        <translation>Загрузка…</translation>
    </message>
    <message>
        <source>Brilo 无法写入记忆库的锁文件，不能确保只有它在使用这个记忆库，因此没有打开。请腾出磁盘空间或检查文件夹的写入权限后再打开。
锁文件：%1
原因：%2</source>
        <translation>Brilo не может записать файл блокировки коллекции, поэтому не может убедиться, что только он использует эту коллекцию, и не открыл её. Освободите место на диске или проверьте права на запись в папку, затем откройте снова.
Файл блокировки: %1
Причина: %2</translation>
    </message>
    <message>
        <source>正在处理…</source>
        <translation>Выполняется…</translation>
    </message>
    <message>
        <source>无法确认这段录音能否播放，文件已保留在用户文件夹</source>
        <translation>Не удалось проверить, воспроизводится ли эта запись; файл сохранён в папке пользователя</translation>
    </message>
    <message>
        <source>标记的内容未能全部读取，未生成卡片，请重新打开文档后再试</source>
        <translation>Не удалось прочитать всё отмеченное, поэтому карточки не созданы. Откройте документ снова и повторите попытку.</translation>
    </message>
</context>
</TS>

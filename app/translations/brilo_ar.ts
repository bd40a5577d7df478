<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar">
<context>
    <name>Brilo</name>
    <message>
        <source>取消</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>تأكيد</translation>
    </message>
    <message>
        <source>好的</source>
        <translation>حسنًا</translation>
    </message>
    <message>
        <source>首页</source>
        <translation>الرئيسية</translation>
    </message>
    <message>
        <source>资源</source>
        <translation>الموارد</translation>
    </message>
    <message>
        <source>统计</source>
        <translation>الإحصاءات</translation>
    </message>
    <message>
        <source>我的</source>
        <translation>حسابي</translation>
    </message>
    <message>
        <source>解锁高效学习新境界</source>
        <translation>افتح آفاقًا جديدة للتعلم الفعّال</translation>
    </message>
    <message>
        <source>登录</source>
        <translation>تسجيل الدخول</translation>
    </message>
    <message>
        <source>登录功能即将在这里提供</source>
        <translation>سيتوفر تسجيل الدخول هنا</translation>
    </message>
    <message>
        <source>无法打开记忆库</source>
        <translation>تعذّر فتح المجموعة</translation>
    </message>
    <message>
        <source>记忆库文件无法打开，请检查磁盘空间和文件权限后重新启动程序。</source>
        <translation>تعذّر فتح ملف المجموعة. تحقّق من مساحة القرص وأذونات الملف ثم أعد تشغيل البرنامج.</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>رجوع</translation>
    </message>
    <message>
        <source>制卡</source>
        <translation>إنشاء بطاقات</translation>
    </message>
    <message>
        <source>发现新版本</source>
        <translation>يتوفر إصدار جديد</translation>
    </message>
    <message>
        <source>立即更新</source>
        <translation>حدّث الآن</translation>
    </message>
    <message>
        <source>布局样式</source>
        <translation>التخطيط</translation>
    </message>
    <message>
        <source>重置</source>
        <translation>إعادة تعيين</translation>
    </message>
    <message>
        <source>布局</source>
        <translation>الموضع</translation>
    </message>
    <message>
        <source>对齐</source>
        <translation>المحاذاة</translation>
    </message>
    <message>
        <source>背景</source>
        <translation>الخلفية</translation>
    </message>
    <message>
        <source>标记</source>
        <translation>علامة</translation>
    </message>
    <message>
        <source>无色</source>
        <translation>بلا لون</translation>
    </message>
    <message>
        <source>红色</source>
        <translation>أحمر</translation>
    </message>
    <message>
        <source>橙色</source>
        <translation>برتقالي</translation>
    </message>
    <message>
        <source>绿色</source>
        <translation>أخضر</translation>
    </message>
    <message>
        <source>蓝色</source>
        <translation>أزرق</translation>
    </message>
    <message>
        <source>学习设置</source>
        <translation>إعدادات الدراسة</translation>
    </message>
    <message>
        <source>分屏画板</source>
        <translation>لوحة رسم مقسومة</translation>
    </message>
    <message>
        <source>朗读显示播放控制器</source>
        <translation>إظهار أدوات التشغيل عند القراءة</translation>
    </message>
    <message>
        <source>正反面互换</source>
        <translation>تبديل الوجه والظهر</translation>
    </message>
    <message>
        <source>自动播放内置音频</source>
        <translation>تشغيل صوت البطاقة تلقائيًا</translation>
    </message>
    <message>
        <source>双击切换正反面</source>
        <translation>نقر مزدوج للقلب</translation>
    </message>
    <message>
        <source>全屏学习</source>
        <translation>الدراسة بملء الشاشة</translation>
    </message>
    <message>
        <source>翻转动画</source>
        <translation>حركة القلب</translation>
    </message>
    <message>
        <source>背面自动显示挖空</source>
        <translation>إظهار الفراغات على الظهر</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>تراجع</translation>
    </message>
    <message>
        <source>分享知识卡片</source>
        <translation>مشاركة البطاقة</translation>
    </message>
    <message>
        <source>删除卡片</source>
        <translation>حذف البطاقة</translation>
    </message>
    <message>
        <source>删除这张卡片</source>
        <translation>حذف هذه البطاقة</translation>
    </message>
    <message>
        <source>删除这张卡片这张卡片相关的笔记均会被删除</source>
        <translation>ستُحذف هذه البطاقة وملاحظتها</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>حذف</translation>
    </message>
    <message>
        <source>暂停学习</source>
        <translation>إيقاف الدراسة</translation>
    </message>
    <message>
        <source>恢复学习</source>
        <translation>استئناف الدراسة</translation>
    </message>
    <message>
        <source>暂停学习此卡片?</source>
        <translation>إيقاف دراسة هذه البطاقة؟</translation>
    </message>
    <message>
        <source>暂停学习会导致不再安排本卡片的学习</source>
        <translation>لن تُجدول البطاقة الموقوفة بعد الآن</translation>
    </message>
    <message>
        <source>确认暂停</source>
        <translation>إيقاف</translation>
    </message>
    <message>
        <source>恢复学习此卡？</source>
        <translation>استئناف دراسة هذه البطاقة؟</translation>
    </message>
    <message>
        <source>恢复学习卡片将重新安排学习此卡</source>
        <translation>ستُجدول البطاقة من جديد</translation>
    </message>
    <message>
        <source>确认恢复</source>
        <translation>استئناف</translation>
    </message>
    <message>
        <source>重置为新卡</source>
        <translation>إعادة كبطاقة جديدة</translation>
    </message>
    <message>
        <source>重置为新卡会导致此卡之前的学习记录清空</source>
        <translation>سيُمسح تقدّم دراسة البطاقة</translation>
    </message>
    <message>
        <source>朗读设置</source>
        <translation>إعدادات القراءة</translation>
    </message>
    <message>
        <source>添加笔记</source>
        <translation>إضافة ملاحظة</translation>
    </message>
    <message>
        <source>请输入笔记</source>
        <translation>اكتب ملاحظتك</translation>
    </message>
    <message>
        <source>记忆库数据异常，原文件已移入备份，已新建记忆库</source>
        <translation>كانت المجموعة تالفة: نُقل الملف القديم إلى النسخ الاحتياطية وأُنشئت مجموعة جديدة</translation>
    </message>
    <message>
        <source> 忘记 </source>
        <translation>نسيت</translation>
    </message>
    <message>
        <source> 困难 </source>
        <translation>صعب</translation>
    </message>
    <message>
        <source> 一般 </source>
        <translation>جيد</translation>
    </message>
    <message>
        <source> 简单 </source>
        <translation>سهل</translation>
    </message>
    <message>
        <source>1分钟后</source>
        <translation>1 دقيقة</translation>
    </message>
    <message>
        <source>分钟后</source>
        <translation> دقيقة</translation>
    </message>
    <message>
        <source>小时后 </source>
        <translation> ساعة</translation>
    </message>
    <message>
        <source>天后</source>
        <translation> يوم</translation>
    </message>
    <message>
        <source>没有可执行的操作</source>
        <translation>لا يوجد ما يمكن التراجع عنه</translation>
    </message>
    <message>
        <source>答案保存失败，请重试</source>
        <translation>تعذّر حفظ الإجابة. حاول مرة أخرى.</translation>
    </message>
    <message>
        <source>撤销失败，请重试</source>
        <translation>تعذّر التراجع. حاول مرة أخرى.</translation>
    </message>
    <message>
        <source>暂不登录</source>
        <translation>ليس الآن</translation>
    </message>
    <message>
        <source>记忆库</source>
        <translation>المجموعات</translation>
    </message>
    <message>
        <source>新</source>
        <translation>جديد</translation>
    </message>
    <message>
        <source>学</source>
        <translation>تعلّم</translation>
    </message>
    <message>
        <source>复</source>
        <translation>مراجعة</translation>
    </message>
    <message>
        <source>今日任务已经完成</source>
        <translation>اكتملت دراسة اليوم</translation>
    </message>
    <message>
        <source>数据出错</source>
        <translation>خطأ في البيانات</translation>
    </message>
    <message>
        <source>查看答案</source>
        <translation>عرض الإجابة</translation>
    </message>
    <message>
        <source>空格切换正反面,P 朗读内容 E 编辑卡片</source>
        <translation>المسافة لقلب البطاقة، P للقراءة بصوت عالٍ، E لتحرير البطاقة</translation>
    </message>
    <message>
        <source>笔记</source>
        <translation>ملاحظة</translation>
    </message>
    <message>
        <source>收藏</source>
        <translation>المفضلة</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>تحرير</translation>
    </message>
    <message>
        <source>继续</source>
        <translation>متابعة</translation>
    </message>
    <message>
        <source>敬请期待</source>
        <translation>قريبًا</translation>
    </message>
    <message>
        <source>操作失败，请重试</source>
        <translation>فشلت العملية، يرجى المحاولة مرة أخرى</translation>
    </message>
    <message>
        <source>记忆库文件是只读的，无法保存修改</source>
        <translation>ملف المجموعة للقراءة فقط؛ لا يمكن حفظ التغييرات</translation>
    </message>
    <message>
        <source>记忆库文件是只读的，只能查看，修改不会被保存</source>
        <translation>ملف المجموعة للقراءة فقط: يمكنك عرضه، لكن لن تُحفظ التغييرات</translation>
    </message>
    <message>
        <source>记忆库文件是空的，已新建记忆库。原文件保存在：%1</source>
        <translation>كان ملف المجموعة فارغًا، لذا أُنشئت مجموعة جديدة. الملف الأصلي محفوظ في: %1</translation>
    </message>
    <message>
        <source>记忆库数据异常，已新建记忆库。原文件已移入备份：%1</source>
        <translation>بيانات المجموعة تالفة، لذا أُنشئت مجموعة جديدة. نُقل الملف الأصلي إلى النسخ الاحتياطية: %1</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>إغلاق</translation>
    </message>
    <message>
        <source>记忆库文件已损坏，无法读取。</source>
        <translation>ملف المجموعة تالف ولا يمكن قراءته.</translation>
    </message>
    <message>
        <source>记忆库文件不是有效的记忆库数据。</source>
        <translation>ملف المجموعة لا يحتوي على بيانات مجموعة صالحة.</translation>
    </message>
    <message>
        <source>记忆库文件正被其他程序使用，请关闭其他程序后重新启动。</source>
        <translation>ملف المجموعة مستخدم من برنامج آخر. أغلق البرنامج الآخر وأعد التشغيل.</translation>
    </message>
    <message>
        <source>没有读写记忆库文件的权限，请检查文件和文件夹的权限后重新启动程序。</source>
        <translation>لا توجد صلاحية لقراءة ملف المجموعة أو الكتابة فيه. تحقّق من صلاحيات الملف ومجلده ثم أعد تشغيل البرنامج.</translation>
    </message>
    <message>
        <source>磁盘空间不足，请释放磁盘空间后重新启动程序。</source>
        <translation>القرص ممتلئ. حرّر بعض المساحة ثم أعد تشغيل البرنامج.</translation>
    </message>
    <message>
        <source>备份文件夹中没有备份。</source>
        <translation>لا توجد نسخة احتياطية في مجلد النسخ الاحتياطية.</translation>
    </message>
    <message>
        <source>最近的备份：%1（%2）</source>
        <translation>أحدث نسخة احتياطية: %1 (%2)</translation>
    </message>
    <message>
        <source>恢复此备份</source>
        <translation>استعادة هذه النسخة</translation>
    </message>
    <message>
        <source>将用这份备份替换无法打开的记忆库文件，原文件会改名保留在同一文件夹中。</source>
        <translation>سيُستبدل ملف المجموعة الذي تعذّر فتحه بهذه النسخة؛ ويُحتفظ بالملف الأصلي باسم جديد في المجلد نفسه.</translation>
    </message>
    <message>
        <source>确定恢复备份吗？</source>
        <translation>هل تريد استعادة النسخة الاحتياطية؟</translation>
    </message>
    <message>
        <source>恢复备份失败：%1</source>
        <translation>تعذّرت استعادة النسخة الاحتياطية: %1</translation>
    </message>
    <message>
        <source>已从备份恢复记忆库：%1。无法打开的原文件保留为：%2</source>
        <translation>استُعيدت المجموعة من النسخة %1. الملف الذي تعذّر فتحه محفوظ باسم: %2</translation>
    </message>
    <message>
        <source>记忆库记录已损坏，只列出了能读出的记忆库。较早的备份在数据文件夹的 backup 文件夹中：%1</source>
        <translation>سجلات المجموعات تالفة؛ تُعرض فقط المجموعات التي أمكن قراءتها. توجد نسخ سابقة في مجلد backup داخل مجلد البيانات: %1</translation>
    </message>
    <message>
        <source>卡片无法显示</source>
        <translation>لا يمكن عرض هذه البطاقة</translation>
    </message>
    <message>
        <source>内容过长，暂不支持</source>
        <translation>النص طويل جدًا ولا يمكن قراءته</translation>
    </message>
    <message>
        <source>解压中</source>
        <translation>جارٍ فك الضغط</translation>
    </message>
    <message>
        <source>文件不存在~</source>
        <translation>الملف غير موجود~</translation>
    </message>
    <message>
        <source>请导入apkg文件~</source>
        <translation>يرجى استيراد ملف apkg~</translation>
    </message>
    <message>
        <source>文件内容出错~</source>
        <translation>محتوى الملف غير صالح~</translation>
    </message>
    <message>
        <source>文件解压失败~</source>
        <translation>تعذر فك ضغط الملف~</translation>
    </message>
    <message>
        <source>记忆库合并失败~</source>
        <translation>تعذر دمج المجموعات~</translation>
    </message>
    <message>
        <source>笔记导入失败~</source>
        <translation>تعذر استيراد الملاحظات~</translation>
    </message>
    <message>
        <source>卡片导入失败~</source>
        <translation>تعذر استيراد البطاقات~</translation>
    </message>
    <message>
        <source>有媒体导入出错~</source>
        <translation>تعذر استيراد بعض الوسائط~</translation>
    </message>
    <message>
        <source>上传数据中</source>
        <translation>جارٍ رفع البيانات</translation>
    </message>
    <message>
        <source>上传</source>
        <translation>رفع </translation>
    </message>
    <message>
        <source>下载数据中</source>
        <translation>جارٍ تنزيل البيانات</translation>
    </message>
    <message>
        <source>提交数据中～</source>
        <translation>جارٍ تثبيت البيانات~</translation>
    </message>
    <message>
        <source>请输入手机号</source>
        <translation>أدخل رقم هاتفك</translation>
    </message>
    <message>
        <source>请输入邮箱</source>
        <translation>أدخل بريدك الإلكتروني</translation>
    </message>
    <message>
        <source>请输入验证码</source>
        <translation>أدخل رمز التحقق</translation>
    </message>
    <message>
        <source>获取验证码</source>
        <translation>احصل على الرمز</translation>
    </message>
    <message>
        <source>其他方式登录</source>
        <translation>طرق أخرى لتسجيل الدخول</translation>
    </message>
    <message>
        <source>我已阅读并同意</source>
        <translation>قرأت وأوافق على </translation>
    </message>
    <message>
        <source>《用户协议》</source>
        <translation>اتفاقية المستخدم</translation>
    </message>
    <message>
        <source>和</source>
        <translation> و</translation>
    </message>
    <message>
        <source>《隐私协议》</source>
        <translation>سياسة الخصوصية</translation>
    </message>
    <message>
        <source>请同意用户协议和隐私协议</source>
        <translation>يرجى الموافقة على اتفاقية المستخدم وسياسة الخصوصية</translation>
    </message>
    <message>
        <source>请输入正确的手机号～</source>
        <translation>يرجى إدخال رقم هاتف صحيح~</translation>
    </message>
    <message>
        <source>请输入正确的手机号</source>
        <translation>يرجى إدخال رقم هاتف صحيح</translation>
    </message>
    <message>
        <source>获取登录二维码</source>
        <translation>جارٍ جلب رمز QR لتسجيل الدخول</translation>
    </message>
    <message>
        <source>登录失败，请重试</source>
        <translation>فشل تسجيل الدخول، يرجى المحاولة مرة أخرى</translation>
    </message>
    <message>
        <source>发布</source>
        <translation>نشر</translation>
    </message>
    <message>
        <source>今日新卡</source>
        <translation>جديدة اليوم</translation>
    </message>
    <message>
        <source>待复习</source>
        <translation>للمراجعة</translation>
    </message>
    <message>
        <source>学习进度</source>
        <translation>التقدم</translation>
    </message>
    <message>
        <source>开始学习</source>
        <translation>ابدأ الدراسة</translation>
    </message>
    <message>
        <source>编辑记忆库</source>
        <translation>تعديل المجموعة</translation>
    </message>
    <message>
        <source>创建记忆库</source>
        <translation>إنشاء مجموعة</translation>
    </message>
    <message>
        <source>请输入名称</source>
        <translation>أدخل اسمًا</translation>
    </message>
    <message>
        <source>颜色标签</source>
        <translation>وسم لوني</translation>
    </message>
    <message>
        <source>选择/上传封面</source>
        <translation>اختر غلافًا أو ارفعه</translation>
    </message>
    <message>
        <source>创建</source>
        <translation>إنشاء</translation>
    </message>
    <message>
        <source>修改</source>
        <translation>حفظ</translation>
    </message>
    <message>
        <source>请选择图片文件</source>
        <translation>يرجى اختيار ملف صورة</translation>
    </message>
    <message>
        <source>全部</source>
        <translation>الكل</translation>
    </message>
    <message>
        <source>记忆库列表</source>
        <translation>قائمة المجموعات</translation>
    </message>
    <message>
        <source>今日待学</source>
        <translation>للدراسة اليوم</translation>
    </message>
    <message>
        <source>新卡</source>
        <translation>جديدة</translation>
    </message>
    <message>
        <source>复习卡</source>
        <translation>مراجعة</translation>
    </message>
    <message>
        <source>已学天数</source>
        <translation>أيام الدراسة</translation>
    </message>
    <message>
        <source>学习排行榜</source>
        <translation>لوحة صدارة الدراسة</translation>
    </message>
    <message>
        <source>搜索</source>
        <translation>بحث</translation>
    </message>
    <message>
        <source>导入</source>
        <translation>استيراد</translation>
    </message>
    <message>
        <source>请至少保留一个记忆库</source>
        <translation>احتفظ بمجموعة واحدة على الأقل</translation>
    </message>
    <message>
        <source>删除后所有的子记忆库和卡片均会被删除</source>
        <translation>سيتم حذف كل المجموعات الفرعية والبطاقات أيضًا</translation>
    </message>
    <message>
        <source>还没有记忆库，点右上角的 + 创建一个</source>
        <translation>لا توجد مجموعات بعد: أنشئ واحدة بزر + أعلى اليمين</translation>
    </message>
    <message>
        <source>没有带这个颜色标签的记忆库</source>
        <translation>لا توجد مجموعة بهذا الوسم اللوني</translation>
    </message>
    <message>
        <source>此功能即将推出</source>
        <translation>قريبًا</translation>
    </message>
    <message>
        <source>学习记录</source>
        <translation>سجل الدراسة</translation>
    </message>
    <message>
        <source>文本导入</source>
        <translation>استيراد نص</translation>
    </message>
    <message>
        <source>PDF导入</source>
        <translation>استيراد PDF</translation>
    </message>
    <message>
        <source>Word导入</source>
        <translation>استيراد Word</translation>
    </message>
    <message>
        <source>表格导入</source>
        <translation>استيراد جدول بيانات</translation>
    </message>
    <message>
        <source>图片视频导入</source>
        <translation>استيراد صور وفيديو</translation>
    </message>
    <message>
        <source>AI制卡</source>
        <translation>بطاقات بالذكاء الاصطناعي</translation>
    </message>
    <message>
        <source>Anki卡包导入（.apkg / .colpkg）</source>
        <translation>استيراد حزمة Anki ‏(.apkg / .colpkg)</translation>
    </message>
    <message>
        <source>同步</source>
        <translation>مزامنة</translation>
    </message>
    <message>
        <source>正在同步…</source>
        <translation>جارٍ المزامنة…</translation>
    </message>
    <message>
        <source>下载</source>
        <translation>تنزيل</translation>
    </message>
    <message>
        <source>合并</source>
        <translation>دمج</translation>
    </message>
    <message>
        <source>没有可增加的卡片</source>
        <translation>لا توجد بطاقات في هذه المجموعة</translation>
    </message>
    <message>
        <source>只能导入 .apkg 或 .colpkg 文件</source>
        <translation>يمكن استيراد ملفات ‎.apkg أو ‎.colpkg فقط</translation>
    </message>
</context>
</TS>

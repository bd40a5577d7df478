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
        <source>确认恢复</source>
        <comment>backup</comment>
        <translation>استعادة</translation>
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
        <source>一直点一般，成为复习卡要经过的步伐</source>
        <translation>الخطوات التي تمر بها البطاقة عند الضغط على «جيد» حتى تصبح بطاقة مراجعة</translation>
    </message>
    <message>
        <source>一直点一般，自动成为复习卡后下次出现的时间</source>
        <translation>عدد الأيام حتى تظهر البطاقة مجددًا بعد أن تصبح بطاقة مراجعة</translation>
    </message>
    <message>
        <source>上级记忆库</source>
        <translation>المجموعة الأم</translation>
    </message>
    <message>
        <source>不能移动到自身或它的子记忆库下</source>
        <translation>لا يمكن نقل المجموعة إلى نفسها أو إلى إحدى مجموعاتها الفرعية</translation>
    </message>
    <message>
        <source>中期记忆模式</source>
        <translation>وضع الحفظ متوسط المدى</translation>
    </message>
    <message>
        <source>会按照卡片的添加顺序进行学习</source>
        <translation>تُدرس البطاقات الجديدة بترتيب إضافتها</translation>
    </message>
    <message>
        <source>保存失败</source>
        <translation>تعذّر الحفظ</translation>
    </message>
    <message>
        <source>先学习完复习卡再学习新卡</source>
        <translation>أنهِ بطاقات المراجعة قبل البطاقات الجديدة</translation>
    </message>
    <message>
        <source>先学习完新卡再学习复习卡</source>
        <translation>أنهِ البطاقات الجديدة قبل بطاقات المراجعة</translation>
    </message>
    <message>
        <source>创建子记忆库</source>
        <translation>إنشاء مجموعة فرعية</translation>
    </message>
    <message>
        <source>初始难度（%）</source>
        <translation>السهولة الابتدائية (%)</translation>
    </message>
    <message>
        <source>删除记忆库</source>
        <translation>حذف المجموعة</translation>
    </message>
    <message>
        <source>删除记忆库将会导致该记忆库下所有卡片被删除</source>
        <translation>حذف المجموعة يحذف كل بطاقاتها</translation>
    </message>
    <message>
        <source>回答简单下次复习时间间隔增加比例</source>
        <translation>زيادة الفاصل التالي عند الإجابة «سهل»</translation>
    </message>
    <message>
        <source>因选择困难暂停卡片的阀值</source>
        <translation>عدد مرات النسيان قبل إيقاف البطاقة</translation>
    </message>
    <message>
        <source>困难暂停</source>
        <translation>إيقاف البطاقات الصعبة</translation>
    </message>
    <message>
        <source>在默认算法基础上再加大或缩小复习出现时间</source>
        <translation>يطيل أو يقصّر كل فواصل المراجعة</translation>
    </message>
    <message>
        <source>复习卡</source>
        <translation>المراجعات</translation>
    </message>
    <message>
        <source>复习卡优先学习</source>
        <translation>المراجعات أولًا</translation>
    </message>
    <message>
        <source>复习卡最大的出现间隔时间</source>
        <translation>أطول فاصل بين المراجعات</translation>
    </message>
    <message>
        <source>复习卡点击忘记后当天再出现时间</source>
        <translation>متى تظهر بطاقة المراجعة المنسية مجددًا اليوم</translation>
    </message>
    <message>
        <source>复习卡点忘记后将原来复习时间按比例减小</source>
        <translation>نسبة الفاصل القديم التي تحتفظ بها البطاقة المنسية</translation>
    </message>
    <message>
        <source>复习卡点忘记后最短复习时间</source>
        <translation>أقصر فاصل بعد النسيان</translation>
    </message>
    <message>
        <source>多次学习困难的卡片自动暂停学习</source>
        <translation>إيقاف البطاقات التي تنساها مرارًا تلقائيًا</translation>
    </message>
    <message>
        <source>学习的时候会随机抽取新卡学习</source>
        <translation>تُسحب البطاقات الجديدة عشوائيًا</translation>
    </message>
    <message>
        <source>学习的时候新卡和复习卡混合学习</source>
        <translation>تُخلط البطاقات الجديدة مع المراجعات</translation>
    </message>
    <message>
        <source>学习计划</source>
        <translation>خطة التعلّم</translation>
    </message>
    <message>
        <source>学习队列顺序</source>
        <translation>ترتيب قائمة الدراسة</translation>
    </message>
    <message>
        <source>忘记步伐（分钟）</source>
        <translation>خطوة إعادة التعلّم (دقائق)</translation>
    </message>
    <message>
        <source>恢复学习该记忆库</source>
        <translation>استئناف دراسة هذه المجموعة</translation>
    </message>
    <message>
        <source>恢复成功</source>
        <translation>تم الاستئناف</translation>
    </message>
    <message>
        <source>找不到该记忆库</source>
        <translation>لم تعد المجموعة موجودة</translation>
    </message>
    <message>
        <source>找不到该记忆库的设置</source>
        <translation>تعذّر العثور على خيارات هذه المجموعة</translation>
    </message>
    <message>
        <source>按添加顺序学习新卡</source>
        <translation>البطاقات الجديدة بترتيب الإضافة</translation>
    </message>
    <message>
        <source>按随机顺序学习新卡</source>
        <translation>البطاقات الجديدة بترتيب عشوائي</translation>
    </message>
    <message>
        <source>新卡</source>
        <translation>البطاقات الجديدة</translation>
    </message>
    <message>
        <source>新卡优先学习</source>
        <translation>البطاقات الجديدة أولًا</translation>
    </message>
    <message>
        <source>新卡复习卡混合出现</source>
        <translation>الجديدة والمراجعات مختلطة</translation>
    </message>
    <message>
        <source>新卡毕业后，复习时间的增加系数</source>
        <translation>سرعة نمو الفواصل بعد تخرّج البطاقة الجديدة</translation>
    </message>
    <message>
        <source>新卡点简单后，自动成为复习卡的下次出现时间</source>
        <translation>متى تظهر البطاقة الجديدة المجاب عنها «سهل» مجددًا</translation>
    </message>
    <message>
        <source>新卡牌学习顺序</source>
        <translation>ترتيب البطاقات الجديدة</translation>
    </message>
    <message>
        <source>新间隔（%）</source>
        <translation>الفاصل الجديد (%)</translation>
    </message>
    <message>
        <source>时间间隔因子（%）</source>
        <translation>معامل الفاصل (%)</translation>
    </message>
    <message>
        <source>暂停卡片的阀值</source>
        <translation>عدد المرات قبل الإيقاف</translation>
    </message>
    <message>
        <source>暂停学习会导致不再安排学习本记忆库所有卡片</source>
        <translation>أثناء الإيقاف لن تُجدول أي بطاقة من هذه المجموعة</translation>
    </message>
    <message>
        <source>暂停学习该记忆库</source>
        <translation>إيقاف دراسة هذه المجموعة مؤقتًا</translation>
    </message>
    <message>
        <source>暂停成功</source>
        <translation>تم الإيقاف</translation>
    </message>
    <message>
        <source>暂停阀值</source>
        <translation>حد الإيقاف</translation>
    </message>
    <message>
        <source>最大复习间隔（天）</source>
        <translation>أقصى فاصل (أيام)</translation>
    </message>
    <message>
        <source>最小间隔时间</source>
        <translation>أدنى فاصل</translation>
    </message>
    <message>
        <source>最小间隔（天）</source>
        <translation>أدنى فاصل (أيام)</translation>
    </message>
    <message>
        <source>每日上限不能小于0</source>
        <translation>لا يمكن أن يقل الحد اليومي عن 0</translation>
    </message>
    <message>
        <source>每日复习上限（张）</source>
        <translation>المراجعات في اليوم</translation>
    </message>
    <message>
        <source>每日复习卡上限</source>
        <translation>المراجعات في اليوم</translation>
    </message>
    <message>
        <source>每日新卡上限</source>
        <translation>البطاقات الجديدة في اليوم</translation>
    </message>
    <message>
        <source>每日新卡上限（张）</source>
        <translation>البطاقات الجديدة في اليوم</translation>
    </message>
    <message>
        <source>毕业间隔（天）</source>
        <translation>فاصل التخرّج (أيام)</translation>
    </message>
    <message>
        <source>添加顺序</source>
        <translation>ترتيب الإضافة</translation>
    </message>
    <message>
        <source>目标记忆库下已有同名记忆库</source>
        <translation>تحتوي المجموعة الهدف على مجموعة بالاسم نفسه</translation>
    </message>
    <message>
        <source>确认删除</source>
        <translation>حذف</translation>
    </message>
    <message>
        <source>确认重置</source>
        <translation>إعادة تعيين</translation>
    </message>
    <message>
        <source>移动记忆库</source>
        <translation>نقل المجموعة</translation>
    </message>
    <message>
        <source>突击记忆模式</source>
        <translation>وضع المراجعة المكثفة</translation>
    </message>
    <message>
        <source>简单奖励（%）</source>
        <translation>مكافأة السهولة (%)</translation>
    </message>
    <message>
        <source>简单间隔（天）</source>
        <translation>فاصل السهولة (أيام)</translation>
    </message>
    <message>
        <source>记忆库设置</source>
        <translation>خيارات المجموعة</translation>
    </message>
    <message>
        <source>设置初始难度</source>
        <translation>تعيين السهولة الابتدائية</translation>
    </message>
    <message>
        <source>设置忘记步伐</source>
        <translation>تعيين خطوة إعادة التعلّم</translation>
    </message>
    <message>
        <source>设置新间隔（%）</source>
        <translation>تعيين الفاصل الجديد (%)</translation>
    </message>
    <message>
        <source>设置时间间隔因子(%)</source>
        <translation>تعيين معامل الفاصل (%)</translation>
    </message>
    <message>
        <source>设置暂停阀值</source>
        <translation>تعيين حد الإيقاف</translation>
    </message>
    <message>
        <source>设置最大复习间隔</source>
        <translation>تعيين أقصى فاصل</translation>
    </message>
    <message>
        <source>设置最小间隔</source>
        <translation>تعيين أدنى فاصل</translation>
    </message>
    <message>
        <source>设置毕业间隔</source>
        <translation>تعيين فاصل التخرّج</translation>
    </message>
    <message>
        <source>设置简单奖励</source>
        <translation>تعيين مكافأة السهولة</translation>
    </message>
    <message>
        <source>设置简单间隔</source>
        <translation>تعيين فاصل السهولة</translation>
    </message>
    <message>
        <source>设置间隔步伐</source>
        <translation>تعيين خطوات التعلّم</translation>
    </message>
    <message>
        <source>请至少输入一个步伐</source>
        <translation>أدخل خطوة واحدة على الأقل</translation>
    </message>
    <message>
        <source>请输入名称</source>
        <translation>أدخل اسمًا</translation>
    </message>
    <message>
        <source>请输入大于0的数值</source>
        <translation>أدخل عددًا أكبر من 0</translation>
    </message>
    <message>
        <source>请输入数字</source>
        <translation>أدخل رقمًا</translation>
    </message>
    <message>
        <source>请输入简单奖励</source>
        <translation>أدخل مكافأة السهولة</translation>
    </message>
    <message>
        <source>近几天有考试</source>
        <translation>اختبار خلال الأيام القادمة</translation>
    </message>
    <message>
        <source>3-6个月后有考试</source>
        <translation>اختبار بعد 3 إلى 6 أشهر</translation>
    </message>
    <message>
        <source>选择记忆库</source>
        <translation>اختر مجموعة</translation>
    </message>
    <message>
        <source>重命名记忆库</source>
        <translation>إعادة تسمية المجموعة</translation>
    </message>
    <message>
        <source>重置学习进度</source>
        <translation>إعادة تعيين التقدّم</translation>
    </message>
    <message>
        <source>重置学习进度会导致记忆库所有卡片之前的学习记录被清除</source>
        <translation>إعادة التعيين تمسح تقدّم كل بطاقات المجموعة</translation>
    </message>
    <message>
        <source>长期使用Anki算法背书</source>
        <translation>دراسة طويلة المدى بخوارزمية التكرار المتباعد</translation>
    </message>
    <message>
        <source>长期记忆模式</source>
        <translation>وضع الحفظ طويل المدى</translation>
    </message>
    <message>
        <source>间隔步伐（分钟）</source>
        <translation>خطوات التعلّم (دقائق)</translation>
    </message>
    <message>
        <source>随机顺序</source>
        <translation>ترتيب عشوائي</translation>
    </message>
    <message>
        <source>高级设置</source>
        <translation>خيارات متقدمة</translation>
    </message>
    <message>
        <source>内容精学</source>
        <translation>نص البطاقة</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>نسخ</translation>
    </message>
    <message>
        <source>复制成功</source>
        <translation>تم النسخ</translation>
    </message>
    <message>
        <source>答对了！</source>
        <translation>إجابة صحيحة!</translation>
    </message>
    <message>
        <source>答错了</source>
        <translation>إجابة خاطئة</translation>
    </message>
    <message>
        <source>答对</source>
        <translation>صحيح</translation>
    </message>
    <message>
        <source>忘记了</source>
        <translation>نسيت</translation>
    </message>
    <message>
        <source>学会了</source>
        <translation>تعلمت</translation>
    </message>
    <message>
        <source>当前无可练习卡片</source>
        <translation>لا توجد بطاقات للتدريب</translation>
    </message>
    <message>
        <source>开始录音</source>
        <translation>بدء التسجيل</translation>
    </message>
    <message>
        <source>确定清除已经录制的音频文件吗？</source>
        <translation>هل تريد مسح الملف الصوتي المسجل؟</translation>
    </message>
    <message>
        <source>删除已经录制的音频文件之后不能再恢复。</source>
        <translation>لا يمكن استعادة التسجيل بعد حذفه.</translation>
    </message>
    <message>
        <source>未检测到麦克风，无法录音</source>
        <translation>لم يتم العثور على ميكروفون؛ لا يمكن التسجيل</translation>
    </message>
    <message>
        <source>加载中</source>
        <translation>جارٍ التحميل</translation>
    </message>
    <message>
        <source>自动朗读</source>
        <translation>القراءة التلقائية</translation>
    </message>
    <message>
        <source>朗读背面时正面内容也朗读</source>
        <translation>قراءة الوجه الأمامي أيضًا عند قراءة الخلفي</translation>
    </message>
    <message>
        <source>朗读完自动切换背面</source>
        <translation>الانتقال إلى الخلف بعد القراءة</translation>
    </message>
    <message>
        <source>洗脑循环</source>
        <translation>تكرار القراءة</translation>
    </message>
    <message>
        <source>洗脑循环播放次数</source>
        <translation>عدد مرات التكرار</translation>
    </message>
    <message>
        <source>正面朗读</source>
        <translation>صوت الوجه الأمامي</translation>
    </message>
    <message>
        <source>背面朗读</source>
        <translation>صوت الوجه الخلفي</translation>
    </message>
    <message>
        <source>朗读速度</source>
        <translation>سرعة القراءة</translation>
    </message>
    <message>
        <source>设置循环次数</source>
        <translation>تعيين عدد مرات التكرار</translation>
    </message>
    <message>
        <source>选择朗读人物</source>
        <translation>اختر الصوت</translation>
    </message>
    <message>
        <source>停学</source>
        <translation>معلّقة</translation>
    </message>
    <message>
        <source>学习中</source>
        <translation>قيد التعلم</translation>
    </message>
    <message>
        <source>疑难卡</source>
        <translation>صعبة</translation>
    </message>
    <message>
        <source>已掌握</source>
        <translation>متقنة</translation>
    </message>
    <message>
        <source>复习</source>
        <translation>مراجعات</translation>
    </message>
    <message>
        <source>忘记</source>
        <translation>نسيت</translation>
    </message>
    <message>
        <source>已停学</source>
        <translation>معلّقة</translation>
    </message>
    <message>
        <source>已逾期</source>
        <translation>متأخرة</translation>
    </message>
    <message>
        <source>小时后</source>
        <translation> ساعة لاحقًا</translation>
    </message>
    <message>
        <source>已逾期 </source>
        <translation>متأخرة </translation>
    </message>
    <message>
        <source>天</source>
        <translation> يوم</translation>
    </message>
    <message>
        <source>今日复习</source>
        <translation>مراجعة اليوم</translation>
    </message>
    <message>
        <source>天后复习</source>
        <translation> يوم للمراجعة</translation>
    </message>
    <message>
        <source>困难</source>
        <translation>صعب</translation>
    </message>
    <message>
        <source>一般</source>
        <translation>جيد</translation>
    </message>
    <message>
        <source>简单</source>
        <translation>سهل</translation>
    </message>
    <message>
        <source>创建时间</source>
        <translation>تاريخ الإنشاء</translation>
    </message>
    <message>
        <source>忘记次数</source>
        <translation>مرات النسيان</translation>
    </message>
    <message>
        <source>掌握程度</source>
        <translation>مستوى الإتقان</translation>
    </message>
    <message>
        <source>学习时间</source>
        <translation>وقت الدراسة</translation>
    </message>
    <message>
        <source>回答选择</source>
        <translation>الإجابة</translation>
    </message>
    <message>
        <source>近一个月</source>
        <translation>آخر شهر</translation>
    </message>
    <message>
        <source>近半年</source>
        <translation>آخر 6 أشهر</translation>
    </message>
    <message>
        <source>近一年</source>
        <translation>آخر سنة</translation>
    </message>
    <message>
        <source>小于等于3次</source>
        <translation>3 مرات أو أقل</translation>
    </message>
    <message>
        <source>大于3次</source>
        <translation>أكثر من 3</translation>
    </message>
    <message>
        <source>未学习</source>
        <translation>لم تُدرس</translation>
    </message>
    <message>
        <source>未收藏</source>
        <translation>غير مفضلة</translation>
    </message>
    <message>
        <source>已收藏</source>
        <translation>مفضلة</translation>
    </message>
    <message>
        <source>近一周</source>
        <translation>آخر أسبوع</translation>
    </message>
    <message>
        <source>筛选</source>
        <translation>تصفية</translation>
    </message>
    <message>
        <source>请选择筛选条件</source>
        <translation>يرجى اختيار شرط التصفية</translation>
    </message>
    <message>
        <source>批量删除</source>
        <translation>حذف المحدد</translation>
    </message>
    <message>
        <source>批量暂停</source>
        <translation>تعليق المحدد</translation>
    </message>
    <message>
        <source>取消暂停</source>
        <translation>إلغاء التعليق</translation>
    </message>
    <message>
        <source>设为新卡</source>
        <translation>إعادة كجديدة</translation>
    </message>
    <message>
        <source>更换模板</source>
        <translation>تغيير القالب</translation>
    </message>
    <message>
        <source>批量复制</source>
        <translation>نسخ المحدد</translation>
    </message>
    <message>
        <source>删除选中的所有卡片?</source>
        <translation>حذف كل البطاقات المحددة؟</translation>
    </message>
    <message>
        <source>删除后所有的子记忆库和卡片均会被删除</source>
        <translation>سيتم حذف البطاقات المحددة نهائيًا</translation>
    </message>
    <message>
        <source>暂停选中的所有卡片?</source>
        <translation>تعليق كل البطاقات المحددة؟</translation>
    </message>
    <message>
        <source>暂停后，选中的卡片不会再被安排学习</source>
        <translation>لن تُجدول البطاقات المعلقة للدراسة</translation>
    </message>
    <message>
        <source>将选中的卡片都替换模版?</source>
        <translation>تغيير قالب البطاقات المحددة؟</translation>
    </message>
    <message>
        <source>替换模版之后，卡片会按照选择的模板来显示，可能有些字段显示不出来</source>
        <translation>ستُعرض البطاقات بالقالب المختار وقد لا تظهر بعض الحقول</translation>
    </message>
    <message>
        <source>批量复制卡片?</source>
        <translation>نسخ البطاقات المحددة؟</translation>
    </message>
    <message>
        <source>批量复制卡片，会新建相同内容的新卡片</source>
        <translation>سيتم إنشاء بطاقات جديدة بنفس المحتوى</translation>
    </message>
    <message>
        <source>按创建时间排序</source>
        <translation>حسب وقت الإنشاء</translation>
    </message>
    <message>
        <source>字段编号排序</source>
        <translation>حسب حقل الفرز</translation>
    </message>
    <message>
        <source>按卡片修改时间排序</source>
        <translation>حسب تعديل البطاقة</translation>
    </message>
    <message>
        <source>按笔记修改时间排序</source>
        <translation>حسب تعديل الملاحظة</translation>
    </message>
    <message>
        <source>按到期时间排序</source>
        <translation>حسب موعد الاستحقاق</translation>
    </message>
    <message>
        <source>按学习次数排序</source>
        <translation>حسب عدد المراجعات</translation>
    </message>
    <message>
        <source>按复习间隔排序</source>
        <translation>حسب الفاصل</translation>
    </message>
    <message>
        <source>卡片信息</source>
        <translation>معلومات البطاقة</translation>
    </message>
    <message>
        <source>批量操作</source>
        <translation>إجراءات جماعية</translation>
    </message>
    <message>
        <source>记忆库不存在</source>
        <translation>المجموعة لم تعد موجودة</translation>
    </message>
    <message>
        <source>保存成功～</source>
        <translation>تم الحفظ~</translation>
    </message>
    <message>
        <source>更换保存位置</source>
        <translation>تغيير مكان الحفظ</translation>
    </message>
    <message>
        <source>选择模板</source>
        <translation>اختر قالبًا</translation>
    </message>
    <message>
        <source>官方模板</source>
        <translation>القوالب الرسمية</translation>
    </message>
    <message>
        <source>其他模板</source>
        <translation>قوالب أخرى</translation>
    </message>
    <message>
        <source>默认模板不支持删除</source>
        <translation>لا يمكن حذف القوالب المدمجة</translation>
    </message>
    <message>
        <source>删除后引用这个模板的卡片可能显示不出来</source>
        <translation>قد لا تظهر البطاقات التي تستخدم هذا القالب بعد حذفه</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>حفظ</translation>
    </message>
    <message>
        <source>control + W 挖空 ，control + T 插入图片，control + S 保存</source>
        <translation>control + W فراغ، control + T إدراج صورة، control + S حفظ</translation>
    </message>
    <message>
        <source>(左滑可以删除，删除模板需慎重)</source>
        <translation>(اسحب لليسار للحذف، احذف القوالب بحذر)</translation>
    </message>
    <message>
        <source>使用这个模板的笔记：</source>
        <translation>الملاحظات التي تستخدم هذا القالب: </translation>
    </message>
    <message>
        <source>删除失败</source>
        <translation>فشل الحذف</translation>
    </message>
    <message>
        <source>插入图片</source>
        <translation>إدراج صورة</translation>
    </message>
    <message>
        <source>保存图片失败: </source>
        <translation>فشل حفظ الصورة: </translation>
    </message>
    <message>
        <source>添加标签</source>
        <translation>إضافة وسم</translation>
    </message>
    <message>
        <source>双链</source>
        <translation>الروابط</translation>
    </message>
    <message>
        <source>已添加相同标签</source>
        <translation>تمت إضافة هذا الوسم بالفعل</translation>
    </message>
    <message>
        <source>请输入标签</source>
        <translation>يرجى إدخال وسم</translation>
    </message>
    <message>
        <source>链接</source>
        <translation>الروابط (</translation>
    </message>
    <message>
        <source>被链接</source>
        <translation>مرتبط من (</translation>
    </message>
    <message>
        <source>张</source>
        <translation>)</translation>
    </message>
    <message>
        <source>显示问题</source>
        <translation>إظهار السؤال</translation>
    </message>
    <message>
        <source>上一张</source>
        <translation>البطاقة السابقة</translation>
    </message>
    <message>
        <source>下一张</source>
        <translation>البطاقة التالية</translation>
    </message>
    <message>
        <source>朗读</source>
        <translation>قراءة بصوت عالٍ</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>تصدير</translation>
    </message>
    <message>
        <source>扫描二维码</source>
        <translation>امسح رمز QR</translation>
    </message>
    <message>
        <source>保存图片</source>
        <translation>حفظ الصورة</translation>
    </message>
    <message>
        <source>图片已复制</source>
        <translation>تم نسخ الصورة</translation>
    </message>
    <message>
        <source>保存成功</source>
        <translation>تم الحفظ</translation>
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
    <message>
        <source>请选择要操作的卡片</source>
        <translation>يرجى تحديد البطاقات المراد تعديلها</translation>
    </message>
    <message>
        <source>模板不存在</source>
        <translation>نوع الملاحظة هذا غير موجود</translation>
    </message>
    <message>
        <source>学习</source>
        <translation>دراسة</translation>
    </message>
    <message>
        <source>目录</source>
        <translation>المحتويات</translation>
    </message>
    <message>
        <source>今日待复习</source>
        <translation>مراجعات اليوم</translation>
    </message>
    <message>
        <source>今日已学分钟</source>
        <translation>دقائق اليوم</translation>
    </message>
    <message>
        <source>增加学习量</source>
        <translation>زيادة الدراسة</translation>
    </message>
    <message>
        <source>回答情况</source>
        <translation>حسب الإجابة</translation>
    </message>
    <message>
        <source>颜色标记</source>
        <translation>حسب اللون</translation>
    </message>
    <message>
        <source>掌握情况</source>
        <translation>حسب الإتقان</translation>
    </message>
    <message>
        <source>随机练习</source>
        <translation>تدريب عشوائي</translation>
    </message>
    <message>
        <source>近期难点</source>
        <translation>الصعبة مؤخرًا</translation>
    </message>
    <message>
        <source>当前分类暂没有卡片</source>
        <translation>لا توجد بطاقات في هذه الفئة بعد</translation>
    </message>
    <message>
        <source>今日卡片</source>
        <translation>بطاقات اليوم</translation>
    </message>
    <message>
        <source>增加临时学习量</source>
        <translation>زيادة دراسة اليوم مؤقتًا</translation>
    </message>
    <message>
        <source>卡片</source>
        <translation>البطاقات</translation>
    </message>
    <message>
        <source>目录结构</source>
        <translation>شجرة المجموعات</translation>
    </message>
    <message>
        <source>全部卡片</source>
        <translation>كل البطاقات</translation>
    </message>
    <message>
        <source>难点</source>
        <translation>صعبة</translation>
    </message>
    <message>
        <source>共 </source>
        <translation>المجموع </translation>
    </message>
    <message>
        <source>个目录</source>
        <translation>مجموعات</translation>
    </message>
    <message>
        <source>张卡片</source>
        <translation>بطاقات</translation>
    </message>
    <message>
        <source>名称编号排序</source>
        <translation>حسب الاسم</translation>
    </message>
    <message>
        <source>创建时间排序</source>
        <translation>حسب الإنشاء</translation>
    </message>
    <message>
        <source>降序</source>
        <translation>تنازلي</translation>
    </message>
    <message>
        <source>升序</source>
        <translation>تصاعدي</translation>
    </message>
    <message>
        <source>筛选练习</source>
        <translation>تدريب على المحدد</translation>
    </message>
    <message>
        <source>已选</source>
        <translation>المحدد </translation>
    </message>
    <message>
        <source>全选</source>
        <translation>تحديد الكل</translation>
    </message>
    <message>
        <source>反选</source>
        <translation>إلغاء التحديد</translation>
    </message>
    <message>
        <source>确定删除此卡片？</source>
        <translation>حذف هذه البطاقة؟</translation>
    </message>
    <message>
        <source>删除卡片之后将无法找回</source>
        <translation>لا يمكن استعادة البطاقة بعد حذفها</translation>
    </message>
    <message>
        <source>删除成功</source>
        <translation>تم الحذف</translation>
    </message>
    <message>
        <source>共有</source>
        <translation>المجموع: </translation>
    </message>
    <message>
        <source>条笔记</source>
        <translation> ملاحظات</translation>
    </message>
    <message>
        <source>共收藏了</source>
        <translation>المفضلة: </translation>
    </message>
    <message>
        <source>添加卡片</source>
        <translation>إضافة بطاقة</translation>
    </message>
    <message>
        <source>操作成功</source>
        <translation>تمت العملية بنجاح</translation>
    </message>
    <message>
        <source>移动</source>
        <translation>نقل</translation>
    </message>
    <message>
        <source>搜索/添加</source>
        <translation>بحث/إضافة</translation>
    </message>
    <message>
        <source>管理</source>
        <translation>إدارة</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>إضافة</translation>
    </message>
    <message>
        <source>以#号开头可以搜索标签</source>
        <translation>ابدأ بـ # للبحث في الوسوم</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>تم</translation>
    </message>
    <message>
        <source>批量选中</source>
        <translation>تحديد البطاقات</translation>
    </message>
    <message>
        <source>媒体同步完成</source>
        <translation>اكتملت مزامنة الوسائط</translation>
    </message>
    <message>
        <source>媒体同步失败</source>
        <translation>فشلت مزامنة الوسائط</translation>
    </message>
    <message>
        <source>云空间不足～</source>
        <translation>مساحة التخزين السحابي غير كافية</translation>
    </message>
    <message>
        <source>正在同步过程中～</source>
        <translation>المزامنة قيد التنفيذ</translation>
    </message>
    <message>
        <source>同步失败</source>
        <translation>فشلت المزامنة</translation>
    </message>
    <message>
        <source>上传本地数据</source>
        <translation>رفع البيانات المحلية</translation>
    </message>
    <message>
        <source>以本地数据为基准进行操作</source>
        <translation>الاعتماد على بيانات هذا الجهاز</translation>
    </message>
    <message>
        <source>下载云端数据</source>
        <translation>تنزيل بيانات السحابة</translation>
    </message>
    <message>
        <source>以云端数据为基准进行操作</source>
        <translation>الاعتماد على بيانات السحابة</translation>
    </message>
    <message>
        <source>合并两端的数据（推荐）</source>
        <translation>دمج البيانات من الطرفين (موصى به)</translation>
    </message>
    <message>
        <source>合并云端与本地数据</source>
        <translation>دمج بيانات السحابة وهذا الجهاز</translation>
    </message>
    <message>
        <source>云同步中...</source>
        <translation>جارٍ المزامنة...</translation>
    </message>
    <message>
        <source>数据库同步成功！</source>
        <translation>تمت مزامنة المجموعة!</translation>
    </message>
    <message>
        <source>未选择同步方式</source>
        <translation>لم يتم اختيار طريقة المزامنة</translation>
    </message>
    <message>
        <source>文件上传出错～</source>
        <translation>فشل رفع الملف</translation>
    </message>
    <message>
        <source>无法读取该文件</source>
        <translation>تعذرت قراءة الملف</translation>
    </message>
    <message>
        <source>文件内容为空</source>
        <translation>الملف فارغ</translation>
    </message>
    <message>
        <source>无法识别文件的编码，请使用UTF-8、GBK、EUC-JP或EUC-KR编码的文本</source>
        <translation>تعذر التعرف على ترميز الملف؛ استخدم نصًا بترميز UTF-8 أو GBK أو EUC-JP أو EUC-KR</translation>
    </message>
    <message>
        <source>不是有效的Excel文件（.xlsx）</source>
        <translation>ليس ملف Excel صالحًا (.xlsx)</translation>
    </message>
    <message>
        <source>制卡完成，%1 条内容未能写入，已跳过</source>
        <translation>تم إنشاء البطاقات؛ تعذر حفظ %1 من الإدخالات وتم تخطيها</translation>
    </message>
    <message>
        <source>制卡失败，没有写入任何卡片</source>
        <translation>فشل إنشاء البطاقات؛ لم تُحفظ أي بطاقة</translation>
    </message>
    <message>
        <source>选择一个记忆库</source>
        <translation>اختر مجموعة</translation>
    </message>
    <message>
        <source>选择一个模板</source>
        <translation>اختر قالبًا</translation>
    </message>
    <message>
        <source>字段有</source>
        <translation>الحقول</translation>
    </message>
    <message>
        <source>开始制卡</source>
        <translation>إنشاء البطاقات</translation>
    </message>
    <message>
        <source>文本制卡</source>
        <translation>بطاقات من نص</translation>
    </message>
    <message>
        <source>字段分隔符</source>
        <translation>فاصل الحقول</translation>
    </message>
    <message>
        <source>卡片之间分隔符</source>
        <translation>فاصل البطاقات</translation>
    </message>
    <message>
        <source>请按如下格式加文本内容</source>
        <translation>أضف النص بالتنسيق التالي</translation>
    </message>
    <message>
        <source>导入.txt文本</source>
        <translation>استيراد ‎.txt</translation>
    </message>
    <message>
        <source>请选择一个记忆库</source>
        <translation>يرجى اختيار مجموعة</translation>
    </message>
    <message>
        <source>Excel制卡</source>
        <translation>بطاقات من Excel</translation>
    </message>
    <message>
        <source>上传Excel文件</source>
        <translation>تحميل ملف Excel</translation>
    </message>
    <message>
        <source>请按选择的模版类型，制作Excel表格，表格的列依次作为目标模版的各字段</source>
        <translation>أنشئ جدول Excel وفق القالب المختار: تصبح أعمدته حقول القالب بالترتيب</translation>
    </message>
    <message>
        <source>导入文件</source>
        <translation>استيراد ملف</translation>
    </message>
    <message>
        <source>文本批量制卡</source>
        <translation>بطاقات من نص</translation>
    </message>
    <message>
        <source>(Anki导入)</source>
        <translation>(استيراد Anki)</translation>
    </message>
    <message>
        <source>(点点制卡)</source>
        <translation>(إنشاء بالنقر)</translation>
    </message>
    <message>
        <source>图片/视频批量制卡</source>
        <translation>بطاقات من صور/فيديو</translation>
    </message>
    <message>
        <source>全自动制卡</source>
        <translation>بطاقات تلقائية (AI)</translation>
    </message>
    <message>
        <source>离线</source>
        <translation>غير متصل</translation>
    </message>
    <message>
        <source>无法连接服务器</source>
        <translation>تعذر الاتصال بالخادم</translation>
    </message>
    <message>
        <source>音频获取失败</source>
        <translation>تعذر الحصول على الصوت</translation>
    </message>
    <message>
        <source>AI正在生成…</source>
        <translation>الذكاء الاصطناعي يكتب…</translation>
    </message>
    <message>
        <source>AI内容获取失败，请检查网络连接</source>
        <translation>تعذر الحصول على إجابة الذكاء الاصطناعي. تحقق من اتصال الشبكة</translation>
    </message>
    <message>
        <source>是否保存修改？</source>
        <translation>هل تريد حفظ التغييرات؟</translation>
    </message>
    <message>
        <source>不保存，本次输入的内容将丢失</source>
        <translation>بدون الحفظ ستفقد ما كتبته</translation>
    </message>
    <message>
        <source>不保存</source>
        <translation>لا تحفظ</translation>
    </message>
    <message>
        <source>文件解压后过大，无法导入~</source>
        <translation>الحزمة كبيرة جدًا بعد فك الضغط ولا يمكن استيرادها~</translation>
    </message>
    <message>
        <source>存储空间不足，无法导入~</source>
        <translation>لا توجد مساحة تخزين كافية للاستيراد~</translation>
    </message>
    <message>
        <source>新增笔记 %1 条</source>
        <translation>تمت إضافة %1 ملاحظة</translation>
    </message>
    <message>
        <source>更新笔记 %1 条</source>
        <translation>تم تحديث %1 ملاحظة</translation>
    </message>
    <message>
        <source>跳过 %1 条（本机的更新）</source>
        <translation>تم تخطي %1 (الأحدث على هذا الجهاز)</translation>
    </message>
    <message>
        <source>媒体文件 %1 个</source>
        <translation>%1 ملف وسائط</translation>
    </message>
    <message>
        <source>OCR扫描</source>
        <translation>مسح OCR</translation>
    </message>
    <message>
        <source>TTS</source>
        <translation>TTS</translation>
    </message>
    <message>
        <source>上标</source>
        <translation>نص مرتفع</translation>
    </message>
    <message>
        <source>下标</source>
        <translation>نص منخفض</translation>
    </message>
    <message>
        <source>下划线</source>
        <translation>تسطير</translation>
    </message>
    <message>
        <source>两端对齐</source>
        <translation>ضبط</translation>
    </message>
    <message>
        <source>中</source>
        <translation>متوسط</translation>
    </message>
    <message>
        <source>大</source>
        <translation>كبير</translation>
    </message>
    <message>
        <source>小</source>
        <translation>صغير</translation>
    </message>
    <message>
        <source>中文</source>
        <translation>الصينية</translation>
    </message>
    <message>
        <source>俄语</source>
        <translation>الروسية</translation>
    </message>
    <message>
        <source>公式</source>
        <translation>معادلة</translation>
    </message>
    <message>
        <source>删除此标签，此卡片将不再包含此标签</source>
        <translation>حذف هذا الوسم: لن تحمله هذه البطاقة بعد الآن</translation>
    </message>
    <message>
        <source>删除线</source>
        <translation>يتوسطه خط</translation>
    </message>
    <message>
        <source>加粗</source>
        <translation>عريض</translation>
    </message>
    <message>
        <source>右对齐</source>
        <translation>محاذاة لليمين</translation>
    </message>
    <message>
        <source>图库</source>
        <translation>المكتبة</translation>
    </message>
    <message>
        <source>图片</source>
        <translation>صورة</translation>
    </message>
    <message>
        <source>字号 </source>
        <translation>الحجم </translation>
    </message>
    <message>
        <source>居中</source>
        <translation>توسيط</translation>
    </message>
    <message>
        <source>左对齐</source>
        <translation>محاذاة لليسار</translation>
    </message>
    <message>
        <source>录音</source>
        <translation>تسجيل</translation>
    </message>
    <message>
        <source>德语</source>
        <translation>الألمانية</translation>
    </message>
    <message>
        <source>意大利语</source>
        <translation>الإيطالية</translation>
    </message>
    <message>
        <source>挖空</source>
        <translation>فراغ</translation>
    </message>
    <message>
        <source>插入</source>
        <translation>إدراج</translation>
    </message>
    <message>
        <source>插入失败～</source>
        <translation>فشل الإدراج</translation>
    </message>
    <message>
        <source>插入文件</source>
        <translation>إدراج ملف</translation>
    </message>
    <message>
        <source>文
字</source>
        <translation>نص</translation>
    </message>
    <message>
        <source>背
景</source>
        <translation>خلفية</translation>
    </message>
    <message>
        <source>文件插入</source>
        <translation>ملف</translation>
    </message>
    <message>
        <source>文字转语音</source>
        <translation>تحويل النص إلى كلام</translation>
    </message>
    <message>
        <source>斜体</source>
        <translation>مائل</translation>
    </message>
    <message>
        <source>日语</source>
        <translation>اليابانية</translation>
    </message>
    <message>
        <source>标签已移除～</source>
        <translation>تمت إزالة الوسم</translation>
    </message>
    <message>
        <source>样式</source>
        <translation>النمط</translation>
    </message>
    <message>
        <source>没找到对应的笔记</source>
        <translation>لم يتم العثور على الملاحظة</translation>
    </message>
    <message>
        <source>法语</source>
        <translation>الفرنسية</translation>
    </message>
    <message>
        <source>泰语</source>
        <translation>التايلاندية</translation>
    </message>
    <message>
        <source>确定要删除此标签吗？</source>
        <translation>هل تريد حذف هذا الوسم؟</translation>
    </message>
    <message>
        <source>编号</source>
        <translation>قائمة مرقمة</translation>
    </message>
    <message>
        <source>项目符号</source>
        <translation>قائمة نقطية</translation>
    </message>
    <message>
        <source>英语</source>
        <translation>الإنجليزية</translation>
    </message>
    <message>
        <source>葡萄牙语</source>
        <translation>البرتغالية</translation>
    </message>
    <message>
        <source>表格</source>
        <translation>جدول</translation>
    </message>
    <message>
        <source>西班牙语</source>
        <translation>الإسبانية</translation>
    </message>
    <message>
        <source>请输入以 http://、https:// 或 mailto: 开头的链接</source>
        <translation>أدخل عنوانًا يبدأ بـ http:// أو https:// أو mailto:</translation>
    </message>
    <message>
        <source>请输入关键词</source>
        <translation>أدخل كلمة مفتاحية</translation>
    </message>
    <message>
        <source>请输入文本</source>
        <translation>أدخل النص</translation>
    </message>
    <message>
        <source>请输入链接网址</source>
        <translation>أدخل عنوان الرابط</translation>
    </message>
    <message>
        <source>越南语</source>
        <translation>الفيتنامية</translation>
    </message>
    <message>
        <source>转换</source>
        <translation>تحويل</translation>
    </message>
    <message>
        <source>阿拉伯语</source>
        <translation>العربية</translation>
    </message>
    <message>
        <source>需带有协议，如</source>
        <translation>يجب تضمين البروتوكول، مثل</translation>
    </message>
    <message>
        <source>韩语</source>
        <translation>الكورية</translation>
    </message>
    <message>
        <source>颜色</source>
        <translation>اللون</translation>
    </message>
    <message>
        <source>此设备没有可用的相机</source>
        <translation>لا توجد كاميرا متاحة على هذا الجهاز</translation>
    </message>
    <message>
        <source>图片和视频</source>
        <translation>الصور ومقاطع الفيديو</translation>
    </message>
    <message>
        <source>图片读取失败</source>
        <translation>تعذرت قراءة الصورة</translation>
    </message>
    <message>
        <source>相册选择</source>
        <translation>اختيار صورة</translation>
    </message>
    <message>
        <source>视频选择</source>
        <translation>اختيار فيديو</translation>
    </message>
    <message>
        <source>拍照获取</source>
        <translation>التقاط صورة</translation>
    </message>
    <message>
        <source>文字识别失败</source>
        <translation>تعذر التعرف على النص</translation>
    </message>
    <message>
        <source>正在识别文字…</source>
        <translation>جارٍ التعرف على النص…</translation>
    </message>
    <message>
        <source>文件不存在</source>
        <translation>الملف غير موجود</translation>
    </message>
    <message>
        <source>文件名无效</source>
        <translation>اسم الملف غير صالح</translation>
    </message>
    <message>
        <source>请先选择一个记忆库</source>
        <translation>يرجى اختيار مجموعة أولاً</translation>
    </message>
    <message>
        <source>压缩包无法解压</source>
        <translation>تعذر فك ضغط الأرشيف</translation>
    </message>
    <message>
        <source>压缩包含有不安全的文件名，未导入</source>
        <translation>يحتوي الأرشيف على أسماء ملفات غير آمنة؛ لم يُستورد شيء</translation>
    </message>
    <message>
        <source>压缩包中没有图片或视频</source>
        <translation>لا يحتوي الأرشيف على صور أو مقاطع فيديو</translation>
    </message>
    <message>
        <source>请先添加图片或视频</source>
        <translation>يرجى إضافة صور أو مقاطع فيديو أولاً</translation>
    </message>
    <message>
        <source>上传zip文件</source>
        <translation>رفع ملف ZIP</translation>
    </message>
    <message>
        <source>APP会根据解压后的图片编号一张一卡自动制卡</source>
        <translation>بطاقة لكل صورة، بترتيب أرقام الصور بعد فك الضغط</translation>
    </message>
    <message>
        <source>添加图片/视频</source>
        <translation>إضافة صور/مقاطع فيديو</translation>
    </message>
    <message>
        <source>文件读取失败</source>
        <translation>تعذرت قراءة الملف</translation>
    </message>
    <message>
        <source>文件分析中</source>
        <translation>جارٍ تحليل الملف</translation>
    </message>
    <message>
        <source>内容分析中</source>
        <translation>جارٍ تحليل المحتوى</translation>
    </message>
    <message>
        <source>卡片制作中</source>
        <translation>جارٍ إنشاء البطاقات</translation>
    </message>
    <message>
        <source>文件分析失败</source>
        <translation>تعذر تحليل الملف</translation>
    </message>
    <message>
        <source>文本内容为空</source>
        <translation>النص فارغ</translation>
    </message>
    <message>
        <source>请重新尝试～</source>
        <translation>يرجى المحاولة مرة أخرى~</translation>
    </message>
    <message>
        <source>清理缓存中～</source>
        <translation>جارٍ مسح الذاكرة المؤقتة~</translation>
    </message>
    <message>
        <source>暂无卡片可保存</source>
        <translation>لا توجد بطاقات للحفظ بعد</translation>
    </message>
    <message>
        <source>上传文件(支持word,pdf,图片等)</source>
        <translation>رفع ملف (Word وPDF والصور ...)</translation>
    </message>
    <message>
        <source>已经创建卡片数量：</source>
        <translation>عدد البطاقات المنشأة: </translation>
    </message>
    <message>
        <source>Word文档制卡</source>
        <translation>بطاقات من Word</translation>
    </message>
    <message>
        <source>批量生成</source>
        <translation>إنشاء الكل</translation>
    </message>
    <message>
        <source>打开Word文档</source>
        <translation>فتح مستند Word</translation>
    </message>
    <message>
        <source>标记问题</source>
        <translation>تحديد سؤال</translation>
    </message>
    <message>
        <source>标记答案</source>
        <translation>تحديد إجابة</translation>
    </message>
    <message>
        <source>打开Word文档后，选择标记问题或标记答案，再点击文档中的段落、列表或图片</source>
        <translation>افتح مستند Word، واختر تحديد سؤال أو تحديد إجابة، ثم انقر على الفقرات أو القوائم أو الصور في المستند</translation>
    </message>
    <message>
        <source>无法读取这个Word文档</source>
        <translation>تعذرت قراءة مستند Word هذا</translation>
    </message>
    <message>
        <source>请点击内容</source>
        <translation>يرجى النقر على المحتوى لتحديده</translation>
    </message>
    <message>
        <source>批量制卡成功！请在首页刷新查看～</source>
        <translation>تم إنشاء البطاقات! حدّث الصفحة الرئيسية لرؤيتها~</translation>
    </message>
    <message>
        <source>没有标记为问题或答案的内容</source>
        <translation>لا يوجد محتوى محدد كسؤال أو إجابة</translation>
    </message>
    <message>
        <source>批量制卡成功</source>
        <translation>تم إنشاء البطاقات</translation>
    </message>
    <message>
        <source>PDF制卡</source>
        <translation>بطاقات PDF</translation>
    </message>
    <message>
        <source>快速制卡</source>
        <translation>إنشاء سريع</translation>
    </message>
    <message>
        <source>逐页制作</source>
        <translation>صفحة بصفحة</translation>
    </message>
    <message>
        <source>选择一个记忆库（不选择会新建）</source>
        <translation>اختر مجموعة (تُنشأ واحدة جديدة إن لم تختر)</translation>
    </message>
    <message>
        <source>上传PDF文件</source>
        <translation>رفع ملف PDF</translation>
    </message>
    <message>
        <source>确定快速制卡吗？</source>
        <translation>هل تريد الإنشاء السريع؟</translation>
    </message>
    <message>
        <source>快速制卡会将PDF的内容每一页做成一张卡片学习</source>
        <translation>الإنشاء السريع يحوّل كل صفحة من PDF إلى بطاقة للدراسة</translation>
    </message>
    <message>
        <source>确认制作</source>
        <translation>إنشاء</translation>
    </message>
    <message>
        <source>制作中～</source>
        <translation>جارٍ الإنشاء…</translation>
    </message>
    <message>
        <source>请先上传PDF文件</source>
        <translation>ارفع ملف PDF أولاً</translation>
    </message>
    <message>
        <source>PDF文件无法打开</source>
        <translation>تعذر فتح ملف PDF</translation>
    </message>
    <message>
        <source>PDF没有可以制卡的页面</source>
        <translation>لا يحتوي PDF على صفحة يمكن إنشاء بطاقة منها</translation>
    </message>
    <message>
        <source>记忆库创建失败</source>
        <translation>تعذر إنشاء المجموعة</translation>
    </message>
    <message>
        <source>上一页</source>
        <translation>الصفحة السابقة</translation>
    </message>
    <message>
        <source>下一页</source>
        <translation>الصفحة التالية</translation>
    </message>
    <message>
        <source>制作成功</source>
        <translation>تم الإنشاء</translation>
    </message>
    <message>
        <source>在图片上拖动画出遮挡，选中后可移动、缩放或删除</source>
        <translation>اسحب على الصورة لرسم غطاء؛ حدده لنقله أو تغيير حجمه أو حذفه</translation>
    </message>
    <message>
        <source>请先画出至少一个遮挡</source>
        <translation>ارسم غطاءً واحدًا على الأقل أولاً</translation>
    </message>
    <message>
        <source>所有记忆库</source>
        <translation>كل المجموعات</translation>
    </message>
    <message>
        <source>学习情况</source>
        <translation>نظرة عامة</translation>
    </message>
    <message>
        <source>学习行为</source>
        <translation>الإجابات</translation>
    </message>
    <message>
        <source>学习数量</source>
        <translation>البطاقات المدروسة</translation>
    </message>
    <message>
        <source>记忆曲线</source>
        <translation>منحنى الذاكرة</translation>
    </message>
    <message>
        <source>以天为周期</source>
        <translation>حسب اليوم</translation>
    </message>
    <message>
        <source>以周为周期</source>
        <translation>حسب الأسبوع</translation>
    </message>
    <message>
        <source>以月为周期</source>
        <translation>حسب الشهر</translation>
    </message>
    <message>
        <source>以年为周期</source>
        <translation>حسب السنة</translation>
    </message>
    <message>
        <source>当日学习卡片数量</source>
        <translation>البطاقات الجديدة المدروسة</translation>
    </message>
    <message>
        <source>当日学习时间(分钟)</source>
        <translation>وقت الدراسة (دقائق)</translation>
    </message>
    <message>
        <source>总学习次数：</source>
        <translation>إجمالي المراجعات: </translation>
    </message>
    <message>
        <source>平均每天学习次数：</source>
        <translation>متوسط المراجعات لكل فترة: </translation>
    </message>
    <message>
        <source>总学习卡片数量：</source>
        <translation>إجمالي البطاقات المدروسة: </translation>
    </message>
    <message>
        <source>平均每天学习卡片：</source>
        <translation>متوسط البطاقات لكل فترة: </translation>
    </message>
    <message>
        <source>总学习时长：</source>
        <translation>إجمالي وقت الدراسة: </translation>
    </message>
    <message>
        <source>平均每天学习时长：</source>
        <translation>متوسط الدقائق لكل فترة: </translation>
    </message>
    <message>
        <source>分钟</source>
        <translation> دقيقة</translation>
    </message>
    <message>
        <source>掌握</source>
        <translation>متقنة</translation>
    </message>
    <message>
        <source>总掌握数量：</source>
        <translation>البطاقات المتقنة: </translation>
    </message>
    <message>
        <source>掌握数量占比：</source>
        <translation>نسبة الإتقان: </translation>
    </message>
    <message>
        <source>今日</source>
        <translation>الدراسة</translation>
    </message>
    <message>
        <source>学习时长</source>
        <translation>وقت الدراسة</translation>
    </message>
    <message>
        <source>学习天数</source>
        <translation>أيام الدراسة</translation>
    </message>
    <message>
        <source>学习次数</source>
        <translation>المراجعات</translation>
    </message>
    <message>
        <source>次</source>
        <translation> مرة</translation>
    </message>
    <message>
        <source>学习热力图</source>
        <translation>خريطة الدراسة الحرارية</translation>
    </message>
    <message>
        <source>总体情况</source>
        <translation>الإجماليات</translation>
    </message>
    <message>
        <source>学习行为分布</source>
        <translation>المراجعات</translation>
    </message>
    <message>
        <source>卡片掌握情况</source>
        <translation>الإتقان</translation>
    </message>
    <message>
        <source>每日学习卡片数</source>
        <translation>البطاقات يوميًا</translation>
    </message>
    <message>
        <source>每日学习时间</source>
        <translation>الوقت يوميًا</translation>
    </message>
    <message>
        <source>已掌握卡片数量：</source>
        <translation>البطاقات المتقنة: </translation>
    </message>
    <message>
        <source>掌握卡片数量占比</source>
        <translation>نسبة البطاقات المتقنة </translation>
    </message>
    <message>
        <source>总学习时间：</source>
        <translation>إجمالي وقت الدراسة: </translation>
    </message>
    <message>
        <source>平均每天学习时间：</source>
        <translation>المتوسط اليومي: </translation>
    </message>
    <message>
        <source>平均每张卡片学习时间：</source>
        <translation>المتوسط لكل بطاقة: </translation>
    </message>
    <message>
        <source>学习了</source>
        <translation>تمت دراسة </translation>
    </message>
    <message>
        <source>你的遗忘曲线</source>
        <translation>منحناك</translation>
    </message>
    <message>
        <source>常规遗忘曲线</source>
        <translation>منحنى النسيان المعتاد</translation>
    </message>
    <message>
        <source>总学习卡片数：</source>
        <translation>البطاقات المدروسة: </translation>
    </message>
    <message>
        <source>总掌握卡片数：</source>
        <translation>البطاقات المتقنة: </translation>
    </message>
    <message>
        <source>为 Brilo 评分</source>
        <translation>قيّم Brilo</translation>
    </message>
    <message>
        <source>此平台不提供应用内评分。</source>
        <translation>التقييم داخل التطبيق غير متاح على هذه المنصة.</translation>
    </message>
    <message>
        <source>个人中心</source>
        <translation>الملف الشخصي</translation>
    </message>
    <message>
        <source>昵称</source>
        <translation>الاسم المستعار</translation>
    </message>
    <message>
        <source>注销账号</source>
        <translation>حذف الحساب</translation>
    </message>
    <message>
        <source>退出登录</source>
        <translation>تسجيل الخروج</translation>
    </message>
    <message>
        <source>更新头像成功</source>
        <translation>تم تحديث الصورة</translation>
    </message>
    <message>
        <source>设置昵称</source>
        <translation>تعيين الاسم المستعار</translation>
    </message>
    <message>
        <source>退出成功～</source>
        <translation>تم تسجيل الخروج</translation>
    </message>
    <message>
        <source>注销成功～</source>
        <translation>تم حذف الحساب</translation>
    </message>
    <message>
        <source>连续学习</source>
        <translation>أيام الدراسة المتتالية: </translation>
    </message>
    <message>
        <source>自动云同步</source>
        <translation>المزامنة السحابية التلقائية</translation>
    </message>
    <message>
        <source>销售数据</source>
        <translation>بيانات المبيعات</translation>
    </message>
    <message>
        <source>成为认证卡片作者</source>
        <translation>كن مؤلف بطاقات معتمدًا</translation>
    </message>
    <message>
        <source>认证卡片作者</source>
        <translation>مؤلف بطاقات معتمد</translation>
    </message>
    <message>
        <source>我的收藏</source>
        <translation>المفضلة</translation>
    </message>
    <message>
        <source>使用帮助</source>
        <translation>المساعدة</translation>
    </message>
    <message>
        <source>隐私协议</source>
        <translation>سياسة الخصوصية</translation>
    </message>
    <message>
        <source>联系客服</source>
        <translation>اتصل بنا</translation>
    </message>
    <message>
        <source>关于我们</source>
        <translation>حول</translation>
    </message>
    <message>
        <source>给予好评</source>
        <translation>قيّمنا</translation>
    </message>
    <message>
        <source>数据备份</source>
        <translation>النسخ الاحتياطية</translation>
    </message>
    <message>
        <source>媒体管理</source>
        <translation>ملفات الوسائط</translation>
    </message>
    <message>
        <source>音频缓存</source>
        <translation>ذاكرة الصوت</translation>
    </message>
    <message>
        <source>您的作者身份正在审核中～</source>
        <translation>طلبك كمؤلف قيد المراجعة</translation>
    </message>
    <message>
        <source>下载中～</source>
        <translation>جارٍ التنزيل…</translation>
    </message>
    <message>
        <source>已经保存到系统相册</source>
        <translation>تم الحفظ في الصور</translation>
    </message>
    <message>
        <source>添加客服微信</source>
        <translation>أضف الدعم على WeChat</translation>
    </message>
    <message>
        <source>点击二维码保存到相册</source>
        <translation>انقر على رمز QR لحفظه</translation>
    </message>
    <message>
        <source>检查更新</source>
        <translation>التحقق من التحديثات</translation>
    </message>
    <message>
        <source>联系我们</source>
        <translation>تواصل معنا</translation>
    </message>
    <message>
        <source>暂无版本更新</source>
        <translation>لديك أحدث إصدار</translation>
    </message>
    <message>
        <source>解绑成功</source>
        <translation>تم إلغاء الربط</translation>
    </message>
    <message>
        <source>绑定成功</source>
        <translation>تم الربط</translation>
    </message>
    <message>
        <source>发布卡包</source>
        <translation>نشر المجموعة</translation>
    </message>
    <message>
        <source>导出失败</source>
        <translation>فشل التصدير</translation>
    </message>
    <message>
        <source>发布成功，请等待审核</source>
        <translation>تم النشر، بانتظار المراجعة</translation>
    </message>
    <message>
        <source>选择分类</source>
        <translation>اختر الفئة</translation>
    </message>
    <message>
        <source>申请成为创作者</source>
        <translation>التقدم لتصبح منشئًا</translation>
    </message>
    <message>
        <source>欢迎有原创能力的作者入驻平台，提供高质量知识卡片，平台不收取任何抽成！</source>
        <translation>نرحب بالمؤلفين المبدعين لتقديم بطاقات عالية الجودة، والمنصة لا تأخذ أي عمولة!</translation>
    </message>
    <message>
        <source>平台资源发布网站：</source>
        <translation>موقع النشر: </translation>
    </message>
    <message>
        <source>姓名</source>
        <translation>الاسم</translation>
    </message>
    <message>
        <source>请输入姓名</source>
        <translation>أدخل الاسم</translation>
    </message>
    <message>
        <source>手机号</source>
        <translation>رقم الجوال</translation>
    </message>
    <message>
        <source>验证码</source>
        <translation>رمز التحقق</translation>
    </message>
    <message>
        <source> (点击查看当日学习卡片)</source>
        <translation> (اضغط على يوم لعرض بطاقاته)</translation>
    </message>
    <message>
        <source>当日学习卡片</source>
        <translation>بطاقات ذلك اليوم: </translation>
    </message>
    <message>
        <source>连续学习天数</source>
        <translation>أيام الدراسة المتتالية</translation>
    </message>
    <message>
        <source>年度连续学习天数前三名将在年尾获得精美礼品一份</source>
        <translation>يحصل أصحاب المراكز الثلاثة الأولى في أيام الدراسة المتتالية لهذا العام على هدية في نهاية العام</translation>
    </message>
    <message>
        <source>加载更多</source>
        <translation>تحميل المزيد</translation>
    </message>
    <message>
        <source>没有更多了</source>
        <translation>لا يوجد المزيد</translation>
    </message>
    <message>
        <source>资源详情</source>
        <translation>تفاصيل المورد</translation>
    </message>
    <message>
        <source>卡片数量（张）</source>
        <translation>عدد البطاقات</translation>
    </message>
    <message>
        <source>资源大小</source>
        <translation>الحجم</translation>
    </message>
    <message>
        <source>介绍</source>
        <translation>مقدمة</translation>
    </message>
    <message>
        <source>预览</source>
        <translation>معاينة</translation>
    </message>
    <message>
        <source>导入成功，请到首页刷新查看</source>
        <translation>تم الاستيراد. حدّث الشاشة الرئيسية لرؤيته</translation>
    </message>
    <message>
        <source>学习人数</source>
        <translation>المتعلمون</translation>
    </message>
    <message>
        <source>免费</source>
        <translation>مجاني</translation>
    </message>
    <message>
        <source>创建备份失败</source>
        <translation>فشل إنشاء النسخة الاحتياطية</translation>
    </message>
    <message>
        <source>备份文件不存在</source>
        <translation>ملف النسخة الاحتياطية غير موجود</translation>
    </message>
    <message>
        <source>正在同步，同步结束后再恢复备份</source>
        <translation>جارٍ المزامنة؛ استعد النسخة بعد انتهاء المزامنة</translation>
    </message>
    <message>
        <source>记忆库文件是只读的，不能恢复备份</source>
        <translation>ملف المجموعة للقراءة فقط؛ لا يمكن استعادة النسخة</translation>
    </message>
    <message>
        <source>当前数据备份失败，未恢复</source>
        <translation>تعذر نسخ البيانات الحالية؛ لم تتم الاستعادة</translation>
    </message>
    <message>
        <source>备份文件已损坏，无法恢复</source>
        <translation>ملف النسخة الاحتياطية تالف ولا يمكن استعادته</translation>
    </message>
    <message>
        <source>恢复备份失败</source>
        <translation>فشلت الاستعادة</translation>
    </message>
    <message>
        <source>请先选择文件</source>
        <translation>اختر الملفات أولاً</translation>
    </message>
    <message>
        <source>创建备份</source>
        <translation>إنشاء نسخة</translation>
    </message>
    <message>
        <source>创建备份成功</source>
        <translation>تم إنشاء النسخة</translation>
    </message>
    <message>
        <source>删除此备份，将不可再找到此备份了</source>
        <translation>بعد الحذف لن يمكن العثور على هذه النسخة</translation>
    </message>
    <message>
        <source>确定删除此备份吗？</source>
        <translation>حذف هذه النسخة؟</translation>
    </message>
    <message>
        <source>恢复此备份，会以此备份数据为基础展示数据</source>
        <translation>بعد الاستعادة يعرض البرنامج بيانات هذه النسخة</translation>
    </message>
    <message>
        <source>恢复备份成功</source>
        <translation>تمت الاستعادة</translation>
    </message>
    <message>
        <source>备份日期：</source>
        <translation>تاريخ النسخ: </translation>
    </message>
    <message>
        <source>文件大小：</source>
        <translation>الحجم: </translation>
    </message>
    <message>
        <source>删除备份</source>
        <translation>حذف</translation>
    </message>
    <message>
        <source>恢复备份</source>
        <translation>استعادة</translation>
    </message>
    <message>
        <source>删除文件</source>
        <translation>حذف الملفات</translation>
    </message>
    <message>
        <source>删除此媒体文件，将不可再找到了</source>
        <translation>لا يمكن العثور على ملفات الوسائط بعد حذفها</translation>
    </message>
    <message>
        <source>确定删除此媒体文件吗？</source>
        <translation>حذف الملفات المحددة؟</translation>
    </message>
    <message>
        <source>未使用</source>
        <translation>غير مستخدم</translation>
    </message>
    <message>
        <source>文件名称：</source>
        <translation>الاسم: </translation>
    </message>
    <message>
        <source>文件被使用</source>
        <translation>مستخدم</translation>
    </message>
    <message>
        <source>文件未使用</source>
        <translation>غير مستخدم</translation>
    </message>
    <message>
        <source>播放</source>
        <translation>تشغيل</translation>
    </message>
    <message>
        <source>学习记录读取失败</source>
        <translation>تعذرت قراءة سجل الدراسة</translation>
    </message>
    <message>
        <source>当周学习卡片数量</source>
        <translation>البطاقات المدروسة هذا الأسبوع</translation>
    </message>
    <message>
        <source>当月学习卡片数量</source>
        <translation>البطاقات المدروسة هذا الشهر</translation>
    </message>
    <message>
        <source>当年学习卡片数量</source>
        <translation>البطاقات المدروسة هذا العام</translation>
    </message>
    <message>
        <source>当周学习时间(分钟)</source>
        <translation>وقت الدراسة في الأسبوع (دقائق)</translation>
    </message>
    <message>
        <source>当月学习时间(分钟)</source>
        <translation>وقت الدراسة في الشهر (دقائق)</translation>
    </message>
    <message>
        <source>当年学习时间(分钟)</source>
        <translation>وقت الدراسة في السنة (دقائق)</translation>
    </message>
    <message>
        <source>图片/视频</source>
        <translation>صور/فيديو</translation>
    </message>
    <message>
        <source>文本</source>
        <translation>نص</translation>
    </message>
    <message>
        <source>文档</source>
        <translation>مستندات</translation>
    </message>
    <message>
        <source>媒体同步失败：云端媒体包过大</source>
        <translation>فشلت مزامنة الوسائط: حزمة الوسائط من السحابة كبيرة جدًا</translation>
    </message>
    <message>
        <source>网页端编辑请访问</source>
        <translation>للتحرير على الويب، تفضل بزيارة</translation>
    </message>
    <message>
        <source>模板不存在（%1）</source>
        <translation>نوع الملاحظة غير موجود (%1)</translation>
    </message>
    <message>
        <source>此笔记的模板（%1）已不存在，请先更换模板再保存</source>
        <translation>نوع هذه الملاحظة (%1) لم يعد موجودًا. اختر نوعًا آخر قبل الحفظ.</translation>
    </message>
    <message>
        <source>字段%1</source>
        <translation>الحقل %1</translation>
    </message>
    <message>
        <source>表格太大，无法导入：最多 %1 行、%2 个单元格，请拆分后再导入</source>
        <translation>جدول البيانات كبير جدًا للاستيراد: الحد الأقصى %1 صف و%2 خلية. يرجى تقسيمه ثم استيراده</translation>
    </message>
    <message>
        <source>文本太大，无法导入：最多 %1 MB，请拆分后再导入</source>
        <translation>النص كبير جدًا للاستيراد: الحد الأقصى %1 ميغابايت. يرجى تقسيمه ثم استيراده</translation>
    </message>
    <message>
        <source>内容太多，无法导入：一次最多 %1 张卡片，请拆分后再导入</source>
        <translation>المحتوى كثير جدًا للاستيراد: الحد الأقصى %1 بطاقة في المرة الواحدة. يرجى تقسيمه ثم استيراده</translation>
    </message>
    <message>
        <source>读取表格</source>
        <translation>جارٍ قراءة جدول البيانات</translation>
    </message>
    <message>
        <source>正在制卡</source>
        <translation>جارٍ إنشاء البطاقات</translation>
    </message>
    <message>
        <source>正在取消…</source>
        <translation>جارٍ الإلغاء…</translation>
    </message>
    <message>
        <source>已取消，没有制作卡片</source>
        <translation>تم الإلغاء؛ لم تُنشأ أي بطاقات</translation>
    </message>
    <message>
        <source>第%1页是空白页，没有制卡</source>
        <translation>الصفحة %1 فارغة؛ لم تُنشأ لها بطاقة</translation>
    </message>
    <message>
        <source>%1 个文件无法读取：%2</source>
        <translation>تعذّرت قراءة %1 من الملفات: %2</translation>
    </message>
    <message>
        <source>正在恢复备份</source>
        <translation>جارٍ استعادة النسخة الاحتياطية</translation>
    </message>
    <message>
        <source>服务器回复超过%1，已停止接收</source>
        <translation>تجاوز رد الخادم %1 وتم إيقاف الاستلام</translation>
    </message>
    <message>
        <source>文件超过%1，已停止下载</source>
        <translation>الملف أكبر من %1؛ تم إيقاف التنزيل</translation>
    </message>
    <message>
        <source>下载失败，请检查网络后重试</source>
        <translation>فشل التنزيل. تحقق من الشبكة وحاول مرة أخرى</translation>
    </message>
    <message>
        <source>另一个下载正在进行，请稍后再试</source>
        <translation>يجري تنزيل آخر؛ حاول لاحقًا</translation>
    </message>
    <message>
        <source>下载地址无效</source>
        <translation>عنوان التنزيل غير صالح</translation>
    </message>
    <message>
        <source>服务器返回的数据格式不正确</source>
        <translation>أرسل الخادم بيانات بتنسيق غير متوقع</translation>
    </message>
    <message>
        <source>个人资料加载失败</source>
        <translation>تعذر تحميل الملف الشخصي</translation>
    </message>
    <message>
        <source>个人资料加载失败：%1</source>
        <translation>تعذر تحميل الملف الشخصي: %1</translation>
    </message>
    <message>
        <source>个人资料加载失败，请稍后重试</source>
        <translation>تعذر تحميل الملف الشخصي. حاول لاحقًا</translation>
    </message>
    <message>
        <source>重试</source>
        <translation>إعادة المحاولة</translation>
    </message>
    <message>
        <source>无法连接服务器，请检查网络后重试</source>
        <translation>تعذّر الوصول إلى الخادم. تحقّق من الشبكة وأعد المحاولة.</translation>
    </message>
    <message>
        <source>加载失败，请重试</source>
        <translation>فشل التحميل. يُرجى إعادة المحاولة.</translation>
    </message>
    <message>
        <source>服务器返回的数据有误，请稍后重试</source>
        <translation>أرسل الخادم بيانات لا يمكن قراءتها. يُرجى المحاولة لاحقًا.</translation>
    </message>
    <message>
        <source>暂无排行数据</source>
        <translation>لا يوجد ترتيب بعد</translation>
    </message>
    <message>
        <source>封面上传失败</source>
        <translation>تعذّر رفع الغلاف</translation>
    </message>
    <message>
        <source>封面上传失败，请检查网络后重试</source>
        <translation>تعذّر رفع الغلاف. تحقّق من الشبكة وأعد المحاولة.</translation>
    </message>
    <message>
        <source>游客用户</source>
        <translation>ضيف</translation>
    </message>
    <message>
        <source>用户名</source>
        <translation>اسم المستخدم</translation>
    </message>
    <message>
        <source>图片过大（%1），未显示</source>
        <translation>الصورة كبيرة جدًا (%1)، لم تُعرض</translation>
    </message>
    <message>
        <source>Word文档超过%1 MB，无法打开</source>
        <translation>مستند Word أكبر من %1 ميغابايت ولا يمكن فتحه</translation>
    </message>
    <message>
        <source>名称</source>
        <translation>الاسم</translation>
    </message>
    <message>
        <source>链接网址</source>
        <translation>عنوان الرابط</translation>
    </message>
    <message>
        <source>请求出错～</source>
        <translation>فشل الطلب</translation>
    </message>
    <message>
        <source>网络错误～</source>
        <translation>خطأ في الشبكة</translation>
    </message>
    <message>
        <source>重置成功</source>
        <translation>أُعيدت إلى بطاقة جديدة</translation>
    </message>
    <message>
        <source>已经学完</source>
        <translation>انتهت الدراسة</translation>
    </message>
    <message>
        <source>无笔记内容</source>
        <translation>الملاحظة بلا محتوى</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>تحديث</translation>
    </message>
    <message>
        <source>以上内容由AI生成，请注意甄别！</source>
        <translation>المحتوى أعلاه من إنشاء الذكاء الاصطناعي؛ تحقّق منه.</translation>
    </message>
    <message>
        <source>跳过</source>
        <translation>تخطٍّ</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>مسح</translation>
    </message>
    <message>
        <source>暂停</source>
        <translation>إيقاف مؤقت</translation>
    </message>
    <message>
        <source>学练模式</source>
        <translation>وضع الدراسة والتمرين</translation>
    </message>
    <message>
        <source>普通模式</source>
        <translation>الوضع العادي</translation>
    </message>
    <message>
        <source>切换为学练模式</source>
        <translation>التبديل إلى وضع الدراسة والتمرين</translation>
    </message>
    <message>
        <source>切换为学练模式，会在每张卡片学习之后自动出题进行考验，边学边练</source>
        <translation>في وضع الدراسة والتمرين يُطرح سؤال بعد كل بطاقة تدرسها، فتتمرّن وأنت تتعلّم.</translation>
    </message>
    <message>
        <source>增加临时新卡学习量</source>
        <translation>بطاقات جديدة إضافية اليوم</translation>
    </message>
    <message>
        <source>增加临时复习卡学习量</source>
        <translation>مراجعات إضافية اليوم</translation>
    </message>
    <message>
        <source>文字</source>
        <translation>النص</translation>
    </message>
    <message>
        <source>查词</source>
        <translation>بحث</translation>
    </message>
    <message>
        <source>学习天数还不够，再学几天就能看到你的遗忘曲线</source>
        <translation>لا توجد أيام دراسة كافية بعد. ادرس بضعة أيام أخرى لترى منحنى النسيان الخاص بك.</translation>
    </message>
    <message>
        <source>请先登录，再进行云同步</source>
        <translation>يرجى تسجيل الدخول أولاً ثم المزامنة</translation>
    </message>
    <message>
        <source>无法连接同步服务器，请检查网络后重试</source>
        <translation>تعذر الوصول إلى خادم المزامنة. تحقق من الشبكة وحاول مرة أخرى</translation>
    </message>
    <message>
        <source>同步失败：云端数据未能写入本地</source>
        <translation>فشلت المزامنة: تعذرت كتابة بيانات السحابة على هذا الجهاز</translation>
    </message>
    <message>
        <source>同步失败：同步中切换了账号，请重新同步</source>
        <translation>فشلت المزامنة: تغير الحساب أثناء المزامنة. يرجى المزامنة مرة أخرى</translation>
    </message>
    <message>
        <source>同步失败：服务器没有开始同步，请稍后重试</source>
        <translation>فشلت المزامنة: لم يبدأ الخادم المزامنة. حاول لاحقاً</translation>
    </message>
    <message>
        <source>同步失败：上传本地数据时出错</source>
        <translation>فشلت المزامنة أثناء رفع بيانات هذا الجهاز</translation>
    </message>
    <message>
        <source>同步失败：下载云端数据时出错</source>
        <translation>فشلت المزامنة أثناء تنزيل بيانات السحابة</translation>
    </message>
    <message>
        <source>同步失败：提交同步时出错</source>
        <translation>فشلت المزامنة أثناء إتمامها</translation>
    </message>
    <message>
        <source>同步失败：核对数据时出错</source>
        <translation>فشلت المزامنة أثناء التحقق من البيانات</translation>
    </message>
    <message>
        <source>同步失败：打包本地数据时出错</source>
        <translation>فشلت المزامنة أثناء حزم بيانات هذا الجهاز</translation>
    </message>
    <message>
        <source>同步失败：合并前备份本地数据时出错</source>
        <translation>فشلت المزامنة أثناء النسخ الاحتياطي لبيانات الجهاز قبل الدمج</translation>
    </message>
    <message>
        <source>同步失败：读取本地数据时出错</source>
        <translation>فشلت المزامنة أثناء قراءة بيانات هذا الجهاز</translation>
    </message>
    <message>
        <source>文件读取失败，请检查文件后重新尝试～</source>
        <translation>تعذرت قراءة الملف. تحقق من الملف وحاول مرة أخرى</translation>
    </message>
    <message>
        <source>文件上传失败，请重新尝试～</source>
        <translation>فشل رفع الملف. حاول مرة أخرى</translation>
    </message>
    <message>
        <source>文件上传失败</source>
        <translation>فشل رفع الملف</translation>
    </message>
    <message>
        <source>读取文件内容失败，请重新尝试～</source>
        <translation>تعذرت قراءة محتوى الملف. حاول مرة أخرى</translation>
    </message>
    <message>
        <source>有%1段内容生成卡片失败，请重新尝试～</source>
        <translation>تعذر إنشاء البطاقات لـ %1 من المقاطع. حاول مرة أخرى</translation>
    </message>
    <message>
        <source>还没有媒体文件，卡片里的图片、音频和视频会出现在这里</source>
        <translation>لا توجد ملفات وسائط بعد. تظهر هنا صور البطاقات وصوتياتها ومقاطع الفيديو</translation>
    </message>
    <message>
        <source>还没有缓存的朗读音频，朗读过的内容会缓存在这里</source>
        <translation>لا يوجد صوت قراءة مخزن بعد. يُخزن هنا ما تمت قراءته بصوت عالٍ</translation>
    </message>
    <message>
        <source>还没有笔记，学习时给卡片写的笔记会出现在这里</source>
        <translation>لا توجد ملاحظات بعد. تظهر هنا الملاحظات التي تكتبها على البطاقات أثناء الدراسة</translation>
    </message>
    <message>
        <source>还没有收藏的卡片，学习时点收藏的卡片会出现在这里</source>
        <translation>لا توجد بطاقات مفضلة بعد. تظهر هنا البطاقات التي تضيفها إلى المفضلة أثناء الدراسة</translation>
    </message>
    <message>
        <source>移动成功</source>
        <translation>تم النقل</translation>
    </message>
    <message>
        <source>删除后所有的子记忆库和卡片均会被删除</source>
        <comment>deck</comment>
        <translation>سيتم حذف جميع المجموعات الفرعية والبطاقات أيضًا</translation>
    </message>
    <message>
        <source>Word文档查看器无法打开，请检查存储空间后重新打开此页面</source>
        <translation>تعذّر فتح عارض Word. تحقّق من مساحة التخزين المتاحة، ثم افتح هذه الصفحة مرة أخرى.</translation>
    </message>
    <message>
        <source>服务器没有返回资料，请稍后重试</source>
        <translation>لم يُرجع الخادم الملف الشخصي. يرجى المحاولة مرة أخرى لاحقًا.</translation>
    </message>
    <message>
        <source>启动时的数据备份未能写入：%1</source>
        <translation>تعذّرت كتابة النسخة الاحتياطية عند بدء التشغيل: %1</translation>
    </message>
    <message>
        <source>所有文件</source>
        <translation>كل الملفات</translation>
    </message>
    <message>
        <source>同步失败：云端数据不完整，本地数据没有改动，请稍后重试</source>
        <translation>فشلت المزامنة: بيانات السحابة غير مكتملة. لم تتغير بياناتك المحلية، يرجى المحاولة لاحقًا.</translation>
    </message>
    <message>
        <source>正在填入文本</source>
        <translation>جارٍ إدخال النص</translation>
    </message>
    <message>
        <source>Word文档解压后过大，无法打开，请拆分成较小的文档后再试</source>
        <translation>مستند Word هذا كبير جدًا بعد فك ضغطه ولا يمكن فتحه. قسّمه إلى مستندات أصغر وحاول مرة أخرى.</translation>
    </message>
    <message>
        <source>卡片已在别处更改，已重新显示</source>
        <translation>تم تغيير هذه البطاقة في مكان آخر، وتُعرض مرة أخرى</translation>
    </message>
    <message>
        <source>卡片已在别处更改，无法撤销</source>
        <translation>تم تغيير هذه البطاقة في مكان آخر، ولا يمكن التراجع عن الإجابة</translation>
    </message>
    <message>
        <source>移动成功，请在首页刷新查看～</source>
        <translation>تم النقل. حدّث الصفحة الرئيسية لرؤيته~</translation>
    </message>
    <message>
        <source>卡片已在别处更改，已跳过</source>
        <translation>تم تغيير هذه البطاقة في مكان آخر، وتم تخطيها</translation>
    </message>
    <message>
        <source>Brilo 已在运行，但没有响应。请稍等片刻，或关闭它后再打开。</source>
        <translation>Brilo قيد التشغيل بالفعل لكنه لا يستجيب. انتظر قليلاً، أو أغلقه ثم افتحه مرة أخرى.</translation>
    </message>
    <message>
        <source>表格文件解压后超过 %1 MB，无法导入，请拆分后再导入</source>
        <translation>يتجاوز المصنف بعد فك ضغطه %1 ميغابايت ولا يمكن استيراده. قسّمه ثم استورده مرة أخرى</translation>
    </message>
    <message>
        <source>表格中的文字超过 %1 MB，无法导入，请拆分后再导入</source>
        <translation>يتجاوز النص في المصنف %1 ميغابايت ولا يمكن استيراده. قسّمه ثم استورده مرة أخرى</translation>
    </message>
    <message>
        <source>磁盘空间不足</source>
        <translation>القرص ممتلئ</translation>
    </message>
    <message>
        <source>存放位置是只读的</source>
        <translation>الموقع للقراءة فقط</translation>
    </message>
    <message>
        <source>读写磁盘时出错</source>
        <translation>حدث خطأ أثناء القراءة من القرص أو الكتابة عليه</translation>
    </message>
    <message>
        <source>没有写入权限或无法创建文件</source>
        <translation>لا يوجد إذن بالكتابة، أو تعذّر إنشاء الملف</translation>
    </message>
    <message>
        <source>记忆库一直被占用</source>
        <translation>ظلت المجموعة قيد الاستخدام</translation>
    </message>
    <message>
        <source>未知错误</source>
        <translation>خطأ غير معروف</translation>
    </message>
    <message>
        <source>备份文件夹的位置被一个同名文件占用</source>
        <translation>يوجد ملف بالاسم نفسه في موضع مجلد النسخ الاحتياطي</translation>
    </message>
    <message>
        <source>备份文件夹无法创建</source>
        <translation>تعذّر إنشاء مجلد النسخ الاحتياطي</translation>
    </message>
    <message>
        <source>同步未完成：同步期间云端数据多次变化，请稍后再同步一次</source>
        <translation>لم تكتمل المزامنة: تغيّرت بيانات السحابة عدة مرات أثناء المزامنة. يرجى المزامنة مرة أخرى لاحقًا.</translation>
    </message>
    <message>
        <source>下载过慢，已停止，请检查网络后重试</source>
        <translation>كان التنزيل بطيئًا جدًا فتم إيقافه. تحقق من الشبكة وحاول مرة أخرى</translation>
    </message>
    <message>
        <source>文档中的图片合计过大，此图片未显示</source>
        <translation>صور هذا المستند كبيرة جدًا مجتمعة؛ لم تُعرض هذه الصورة</translation>
    </message>
    <message>
        <source>Word文档的文字解压后超过%1 MB，无法打开，请拆分成较小的文档后再试</source>
        <translation>يتجاوز نص مستند Word هذا %1 ميغابايت بعد فك الضغط ولا يمكن فتحه. يرجى تقسيمه إلى مستندات أصغر والمحاولة مرة أخرى</translation>
    </message>
    <message>
        <source>Word文档的段落和格式超过%1处，无法打开，请拆分成较小的文档后再试</source>
        <translation>يحتوي مستند Word هذا على أكثر من %1 فقرة وعلامة تنسيق ولا يمكن فتحه. يرجى تقسيمه إلى مستندات أصغر والمحاولة مرة أخرى</translation>
    </message>
    <message>
        <source>Word文档转换后超过%1个段落、表格和格式，无法打开，请拆分成较小的文档后再试</source>
        <translation>بعد التحويل يحتوي مستند Word هذا على أكثر من %1 فقرة وجدول وعنصر تنسيق ولا يمكن فتحه. يرجى تقسيمه إلى مستندات أصغر والمحاولة مرة أخرى</translation>
    </message>
    <message>
        <source>Word文档转换后超过%1个字符，无法打开，请拆分成较小的文档后再试</source>
        <translation>بعد التحويل يحتوي مستند Word هذا على أكثر من %1 حرف ولا يمكن فتحه. يرجى تقسيمه إلى مستندات أصغر والمحاولة مرة أخرى</translation>
    </message>
    <message>
        <source>录音没有写成文件，请再录一次</source>
        <translation>لم يُحفظ التسجيل في ملف. يرجى التسجيل مرة أخرى.</translation>
    </message>
    <message>
        <source>这段录音无法播放，文件已保留在用户文件夹</source>
        <translation>لا يمكن تشغيل هذا التسجيل. تم الاحتفاظ بالملف في مجلد المستخدم.</translation>
    </message>
    <message>
        <source>正在处理文本，请稍后再粘贴</source>
        <translation>لا يزال النص قيد المعالجة، الصق مرة أخرى بعد قليل</translation>
    </message>
    <message>
        <source>同步失败：磁盘空间不足，云端数据未能写入本地</source>
        <translation>فشلت المزامنة: القرص ممتلئ، لذا تعذّرت كتابة بيانات السحابة على هذا الجهاز</translation>
    </message>
    <message>
        <source>卡片查看器无法打开，请检查存储空间后重新打开此页面</source>
        <translation>تعذّر فتح عارض البطاقات. تحقّق من مساحة التخزين المتاحة، ثم افتح هذه الصفحة مرة أخرى.</translation>
    </message>
    <message>
        <source>上传中…</source>
        <translation>جارٍ الرفع…</translation>
    </message>
    <message>
        <source>Brilo 无法写入记忆库的锁文件，不能确保只有它在使用这个记忆库，因此没有打开。请腾出磁盘空间或检查文件夹的写入权限后再打开。
锁文件：%1
原因：%2</source>
        <translation>لا يستطيع Brilo كتابة ملف القفل الخاص بالمجموعة، لذا لا يمكنه التأكد من أنه البرنامج الوحيد الذي يستخدم هذه المجموعة، ولم يفتحها. أفرغ بعض المساحة على القرص أو تحقق من إمكانية الكتابة في المجلد، ثم افتحه مرة أخرى.
ملف القفل: %1
السبب: %2</translation>
    </message>
    <message>
        <source>正在处理…</source>
        <translation>جارٍ التنفيذ…</translation>
    </message>
    <message>
        <source>无法确认这段录音能否播放，文件已保留在用户文件夹</source>
        <translation>تعذّر التأكد من أن هذا التسجيل يعمل؛ تم الاحتفاظ بالملف في مجلد المستخدم</translation>
    </message>
    <message>
        <source>标记的内容未能全部读取，未生成卡片，请重新打开文档后再试</source>
        <translation>تعذّرت قراءة كل المحتوى المحدَّد، لذا لم تُنشأ بطاقات. افتح المستند مرة أخرى ثم أعد المحاولة.</translation>
    </message>
</context>
</TS>

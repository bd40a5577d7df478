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
</context>
</TS>

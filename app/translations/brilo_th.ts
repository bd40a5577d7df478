<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="th">
<context>
    <name>Brilo</name>
    <message>
        <source>取消</source>
        <translation>ยกเลิก</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>ตกลง</translation>
    </message>
    <message>
        <source>好的</source>
        <translation>ตกลง</translation>
    </message>
    <message>
        <source>首页</source>
        <translation>หน้าแรก</translation>
    </message>
    <message>
        <source>资源</source>
        <translation>แหล่งข้อมูล</translation>
    </message>
    <message>
        <source>统计</source>
        <translation>สถิติ</translation>
    </message>
    <message>
        <source>我的</source>
        <translation>ของฉัน</translation>
    </message>
    <message>
        <source>解锁高效学习新境界</source>
        <translation>ปลดล็อกการเรียนรู้อย่างมีประสิทธิภาพ</translation>
    </message>
    <message>
        <source>登录</source>
        <translation>เข้าสู่ระบบ</translation>
    </message>
    <message>
        <source>登录功能即将在这里提供</source>
        <translation>การเข้าสู่ระบบจะพร้อมใช้งานที่นี่</translation>
    </message>
    <message>
        <source>无法打开记忆库</source>
        <translation>ไม่สามารถเปิดคอลเลกชันได้</translation>
    </message>
    <message>
        <source>记忆库文件无法打开，请检查磁盘空间和文件权限后重新启动程序。</source>
        <translation>ไม่สามารถเปิดไฟล์คอลเลกชันได้ ตรวจสอบพื้นที่ดิสก์และสิทธิ์ของไฟล์ แล้วเริ่มโปรแกรมใหม่</translation>
    </message>
    <message>
        <source> 忘记 </source>
        <translation>ลืม</translation>
    </message>
    <message>
        <source> 困难 </source>
        <translation>ยาก</translation>
    </message>
    <message>
        <source> 一般 </source>
        <translation>ปานกลาง</translation>
    </message>
    <message>
        <source> 简单 </source>
        <translation>ง่าย</translation>
    </message>
    <message>
        <source>1分钟后</source>
        <translation>1 นาที</translation>
    </message>
    <message>
        <source>分钟后</source>
        <translation> นาที</translation>
    </message>
    <message>
        <source>小时后 </source>
        <translation> ชม.</translation>
    </message>
    <message>
        <source>天后</source>
        <translation> วัน</translation>
    </message>
    <message>
        <source>没有可执行的操作</source>
        <translation>ไม่มีอะไรให้ย้อนกลับ</translation>
    </message>
    <message>
        <source>答案保存失败，请重试</source>
        <translation>บันทึกคำตอบไม่สำเร็จ โปรดลองอีกครั้ง</translation>
    </message>
</context>
</TS>

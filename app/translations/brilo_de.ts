<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>Brilo</name>
    <message>
        <source>取消</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>好的</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>首页</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>资源</source>
        <translation>Bibliothek</translation>
    </message>
    <message>
        <source>统计</source>
        <translation>Statistik</translation>
    </message>
    <message>
        <source>我的</source>
        <translation>Ich</translation>
    </message>
    <message>
        <source>解锁高效学习新境界</source>
        <translation>Eine neue Stufe effizienten Lernens</translation>
    </message>
    <message>
        <source>登录</source>
        <translation>Anmelden</translation>
    </message>
    <message>
        <source>登录功能即将在这里提供</source>
        <translation>Die Anmeldung wird hier verfügbar sein</translation>
    </message>
    <message>
        <source>无法打开记忆库</source>
        <translation>Sammlung kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>记忆库文件无法打开，请检查磁盘空间和文件权限后重新启动程序。</source>
        <translation>Die Sammlungsdatei konnte nicht geöffnet werden. Prüfen Sie Speicherplatz und Dateirechte und starten Sie das Programm neu.</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>制卡</source>
        <translation>Karten erstellen</translation>
    </message>
    <message>
        <source>发现新版本</source>
        <translation>Neue Version verfügbar</translation>
    </message>
    <message>
        <source>立即更新</source>
        <translation>Jetzt aktualisieren</translation>
    </message>
    <message>
        <source>布局样式</source>
        <translation>Layout</translation>
    </message>
    <message>
        <source>重置</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>布局</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>对齐</source>
        <translation>Ausrichtung</translation>
    </message>
    <message>
        <source>背景</source>
        <translation>Hintergrund</translation>
    </message>
    <message>
        <source>标记</source>
        <translation>Markierung</translation>
    </message>
    <message>
        <source>无色</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>红色</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>橙色</source>
        <translation>Orange</translation>
    </message>
    <message>
        <source>绿色</source>
        <translation>Grün</translation>
    </message>
    <message>
        <source>蓝色</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source> 忘记 </source>
        <translation>Vergessen</translation>
    </message>
    <message>
        <source> 困难 </source>
        <translation>Schwer</translation>
    </message>
    <message>
        <source> 一般 </source>
        <translation>Gut</translation>
    </message>
    <message>
        <source> 简单 </source>
        <translation>Einfach</translation>
    </message>
    <message>
        <source>1分钟后</source>
        <translation>1 Min.</translation>
    </message>
    <message>
        <source>分钟后</source>
        <translation> Min.</translation>
    </message>
    <message>
        <source>小时后 </source>
        <translation> Std.</translation>
    </message>
    <message>
        <source>天后</source>
        <translation> T.</translation>
    </message>
    <message>
        <source>没有可执行的操作</source>
        <translation>Nichts rückgängig zu machen</translation>
    </message>
    <message>
        <source>答案保存失败，请重试</source>
        <translation>Die Antwort konnte nicht gespeichert werden. Bitte erneut versuchen.</translation>
    </message>
</context>
</TS>

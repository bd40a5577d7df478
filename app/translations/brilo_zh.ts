<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh">
<context>
    <name>Brilo</name>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>好的</source>
        <translation>好的</translation>
    </message>
    <message>
        <source>首页</source>
        <translation>首页</translation>
    </message>
    <message>
        <source>资源</source>
        <translation>资源</translation>
    </message>
    <message>
        <source>统计</source>
        <translation>统计</translation>
    </message>
    <message>
        <source>我的</source>
        <translation>我的</translation>
    </message>
    <message>
        <source>解锁高效学习新境界</source>
        <translation>解锁高效学习新境界</translation>
    </message>
    <message>
        <source>登录</source>
        <translation>登录</translation>
    </message>
    <message>
        <source>登录功能即将在这里提供</source>
        <translation>登录功能即将在这里提供</translation>
    </message>
    <message>
        <source>无法打开记忆库</source>
        <translation>无法打开记忆库</translation>
    </message>
    <message>
        <source>记忆库文件无法打开，请检查磁盘空间和文件权限后重新启动程序。</source>
        <translation>记忆库文件无法打开，请检查磁盘空间和文件权限后重新启动程序。</translation>
    </message>
    <message>
        <source> 忘记 </source>
        <translation> 忘记 </translation>
    </message>
    <message>
        <source> 困难 </source>
        <translation> 困难 </translation>
    </message>
    <message>
        <source> 一般 </source>
        <translation> 一般 </translation>
    </message>
    <message>
        <source> 简单 </source>
        <translation> 简单 </translation>
    </message>
    <message>
        <source>1分钟后</source>
        <translation>1分钟后</translation>
    </message>
    <message>
        <source>分钟后</source>
        <translation>分钟后</translation>
    </message>
    <message>
        <source>小时后 </source>
        <translation>小时后 </translation>
    </message>
    <message>
        <source>天后</source>
        <translation>天后</translation>
    </message>
    <message>
        <source>没有可执行的操作</source>
        <translation>没有可执行的操作</translation>
    </message>
    <message>
        <source>答案保存失败，请重试</source>
        <translation>答案保存失败，请重试</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Brilo</name>
    <message>
        <source>取消</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>好的</source>
        <translation>D'accord</translation>
    </message>
    <message>
        <source>首页</source>
        <translation>Accueil</translation>
    </message>
    <message>
        <source>资源</source>
        <translation>Ressources</translation>
    </message>
    <message>
        <source>统计</source>
        <translation>Statistiques</translation>
    </message>
    <message>
        <source>我的</source>
        <translation>Moi</translation>
    </message>
    <message>
        <source>解锁高效学习新境界</source>
        <translation>Un nouveau niveau d'apprentissage efficace</translation>
    </message>
    <message>
        <source>登录</source>
        <translation>Se connecter</translation>
    </message>
    <message>
        <source>登录功能即将在这里提供</source>
        <translation>La connexion sera disponible ici</translation>
    </message>
    <message>
        <source>无法打开记忆库</source>
        <translation>Impossible d'ouvrir la collection</translation>
    </message>
    <message>
        <source>记忆库文件无法打开，请检查磁盘空间和文件权限后重新启动程序。</source>
        <translation>Le fichier de la collection n'a pas pu être ouvert. Vérifiez l'espace disque et les droits du fichier, puis relancez le programme.</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Retour</translation>
    </message>
    <message>
        <source>制卡</source>
        <translation>Créer des cartes</translation>
    </message>
    <message>
        <source>发现新版本</source>
        <translation>Nouvelle version disponible</translation>
    </message>
    <message>
        <source>立即更新</source>
        <translation>Mettre à jour</translation>
    </message>
    <message>
        <source>布局样式</source>
        <translation>Mise en page</translation>
    </message>
    <message>
        <source>重置</source>
        <translation>Réinitialiser</translation>
    </message>
    <message>
        <source>布局</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>对齐</source>
        <translation>Alignement</translation>
    </message>
    <message>
        <source>背景</source>
        <translation>Arrière-plan</translation>
    </message>
    <message>
        <source>标记</source>
        <translation>Drapeau</translation>
    </message>
    <message>
        <source>无色</source>
        <translation>Aucun</translation>
    </message>
    <message>
        <source>红色</source>
        <translation>Rouge</translation>
    </message>
    <message>
        <source>橙色</source>
        <translation>Orange</translation>
    </message>
    <message>
        <source>绿色</source>
        <translation>Vert</translation>
    </message>
    <message>
        <source>蓝色</source>
        <translation>Bleu</translation>
    </message>
    <message>
        <source> 忘记 </source>
        <translation>Oublié</translation>
    </message>
    <message>
        <source> 困难 </source>
        <translation>Difficile</translation>
    </message>
    <message>
        <source> 一般 </source>
        <translation>Correct</translation>
    </message>
    <message>
        <source> 简单 </source>
        <translation>Facile</translation>
    </message>
    <message>
        <source>1分钟后</source>
        <translation>1 min</translation>
    </message>
    <message>
        <source>分钟后</source>
        <translation> min</translation>
    </message>
    <message>
        <source>小时后 </source>
        <translation> h</translation>
    </message>
    <message>
        <source>天后</source>
        <translation> j</translation>
    </message>
    <message>
        <source>没有可执行的操作</source>
        <translation>Rien à annuler</translation>
    </message>
    <message>
        <source>答案保存失败，请重试</source>
        <translation>Impossible d'enregistrer la réponse. Réessayez.</translation>
    </message>
</context>
</TS>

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
        <source>学习设置</source>
        <translation>Réglages d'étude</translation>
    </message>
    <message>
        <source>分屏画板</source>
        <translation>Ardoise en écran partagé</translation>
    </message>
    <message>
        <source>朗读显示播放控制器</source>
        <translation>Afficher les commandes de lecture</translation>
    </message>
    <message>
        <source>正反面互换</source>
        <translation>Inverser recto et verso</translation>
    </message>
    <message>
        <source>自动播放内置音频</source>
        <translation>Lecture auto de l'audio</translation>
    </message>
    <message>
        <source>双击切换正反面</source>
        <translation>Double-clic pour retourner</translation>
    </message>
    <message>
        <source>全屏学习</source>
        <translation>Étude plein écran</translation>
    </message>
    <message>
        <source>翻转动画</source>
        <translation>Animation de retournement</translation>
    </message>
    <message>
        <source>背面自动显示挖空</source>
        <translation>Afficher les trous au verso</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>Annuler l'action</translation>
    </message>
    <message>
        <source>分享知识卡片</source>
        <translation>Partager la carte</translation>
    </message>
    <message>
        <source>删除卡片</source>
        <translation>Supprimer la carte</translation>
    </message>
    <message>
        <source>删除这张卡片</source>
        <translation>Supprimer cette carte</translation>
    </message>
    <message>
        <source>删除这张卡片这张卡片相关的笔记均会被删除</source>
        <translation>Cette carte et sa note seront supprimées</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>暂停学习</source>
        <translation>Suspendre</translation>
    </message>
    <message>
        <source>恢复学习</source>
        <translation>Reprendre</translation>
    </message>
    <message>
        <source>暂停学习此卡片?</source>
        <translation>Suspendre cette carte ?</translation>
    </message>
    <message>
        <source>暂停学习会导致不再安排本卡片的学习</source>
        <translation>Une carte suspendue n'est plus planifiée</translation>
    </message>
    <message>
        <source>确认暂停</source>
        <translation>Suspendre</translation>
    </message>
    <message>
        <source>恢复学习此卡？</source>
        <translation>Reprendre cette carte ?</translation>
    </message>
    <message>
        <source>恢复学习卡片将重新安排学习此卡</source>
        <translation>La carte sera de nouveau planifiée</translation>
    </message>
    <message>
        <source>确认恢复</source>
        <translation>Reprendre</translation>
    </message>
    <message>
        <source>重置为新卡</source>
        <translation>Remettre à neuf</translation>
    </message>
    <message>
        <source>重置为新卡会导致此卡之前的学习记录清空</source>
        <translation>La progression de la carte sera effacée</translation>
    </message>
    <message>
        <source>朗读设置</source>
        <translation>Réglages de lecture</translation>
    </message>
    <message>
        <source>添加笔记</source>
        <translation>Ajouter une note</translation>
    </message>
    <message>
        <source>请输入笔记</source>
        <translation>Saisissez votre note</translation>
    </message>
    <message>
        <source>记忆库数据异常，原文件已移入备份，已新建记忆库</source>
        <translation>La collection était endommagée : l'ancien fichier a été déplacé dans les sauvegardes et une nouvelle collection a été créée</translation>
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
    <message>
        <source>撤销失败，请重试</source>
        <translation>Impossible d'annuler. Réessayez.</translation>
    </message>
    <message>
        <source>暂不登录</source>
        <translation>Plus tard</translation>
    </message>
    <message>
        <source>记忆库</source>
        <translation>Paquets</translation>
    </message>
    <message>
        <source>新</source>
        <translation>Nouv.</translation>
    </message>
    <message>
        <source>学</source>
        <translation>Appr.</translation>
    </message>
    <message>
        <source>复</source>
        <translation>Rév.</translation>
    </message>
    <message>
        <source>今日任务已经完成</source>
        <translation>L'étude du jour est terminée</translation>
    </message>
    <message>
        <source>数据出错</source>
        <translation>Erreur de données</translation>
    </message>
    <message>
        <source>查看答案</source>
        <translation>Voir la réponse</translation>
    </message>
    <message>
        <source>空格切换正反面,P 朗读内容 E 编辑卡片</source>
        <translation>Espace retourne la carte, P lit à voix haute, E modifie la carte</translation>
    </message>
    <message>
        <source>笔记</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>收藏</source>
        <translation>Favori</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>继续</source>
        <translation>Continuer</translation>
    </message>
    <message>
        <source>敬请期待</source>
        <translation>Bientôt disponible</translation>
    </message>
    <message>
        <source>操作失败，请重试</source>
        <translation>L'opération a échoué, veuillez réessayer</translation>
    </message>
    <message>
        <source>记忆库文件是只读的，无法保存修改</source>
        <translation>Le fichier de la collection est en lecture seule ; les modifications ne peuvent pas être enregistrées</translation>
    </message>
    <message>
        <source>记忆库文件是只读的，只能查看，修改不会被保存</source>
        <translation>Le fichier de la collection est en lecture seule : vous pouvez le consulter, mais les modifications ne seront pas enregistrées</translation>
    </message>
    <message>
        <source>记忆库文件是空的，已新建记忆库。原文件保存在：%1</source>
        <translation>Le fichier de la collection était vide : une nouvelle collection a été créée. Le fichier d'origine est conservé ici : %1</translation>
    </message>
    <message>
        <source>记忆库数据异常，已新建记忆库。原文件已移入备份：%1</source>
        <translation>Les données de la collection étaient endommagées : une nouvelle collection a été créée. Le fichier d'origine a été déplacé dans les sauvegardes : %1</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>记忆库文件已损坏，无法读取。</source>
        <translation>Le fichier de la collection est endommagé et ne peut pas être lu.</translation>
    </message>
    <message>
        <source>记忆库文件不是有效的记忆库数据。</source>
        <translation>Le fichier de la collection ne contient pas de données de collection valides.</translation>
    </message>
    <message>
        <source>记忆库文件正被其他程序使用，请关闭其他程序后重新启动。</source>
        <translation>Le fichier de la collection est utilisé par un autre programme. Fermez l'autre programme et relancez.</translation>
    </message>
    <message>
        <source>没有读写记忆库文件的权限，请检查文件和文件夹的权限后重新启动程序。</source>
        <translation>Pas d'autorisation pour lire ou écrire le fichier de la collection. Vérifiez les droits du fichier et de son dossier, puis relancez le programme.</translation>
    </message>
    <message>
        <source>磁盘空间不足，请释放磁盘空间后重新启动程序。</source>
        <translation>Le disque est plein. Libérez de l'espace, puis relancez le programme.</translation>
    </message>
    <message>
        <source>备份文件夹中没有备份。</source>
        <translation>Le dossier des sauvegardes ne contient aucune sauvegarde.</translation>
    </message>
    <message>
        <source>最近的备份：%1（%2）</source>
        <translation>Sauvegarde la plus récente : %1 (%2)</translation>
    </message>
    <message>
        <source>恢复此备份</source>
        <translation>Restaurer cette sauvegarde</translation>
    </message>
    <message>
        <source>将用这份备份替换无法打开的记忆库文件，原文件会改名保留在同一文件夹中。</source>
        <translation>Le fichier de la collection qui ne s'ouvre pas sera remplacé par cette sauvegarde ; l'original est conservé sous un autre nom dans le même dossier.</translation>
    </message>
    <message>
        <source>确定恢复备份吗？</source>
        <translation>Restaurer la sauvegarde ?</translation>
    </message>
    <message>
        <source>恢复备份失败：%1</source>
        <translation>La sauvegarde n'a pas pu être restaurée : %1</translation>
    </message>
    <message>
        <source>已从备份恢复记忆库：%1。无法打开的原文件保留为：%2</source>
        <translation>La collection a été restaurée depuis la sauvegarde %1. Le fichier qui ne s'ouvrait pas est conservé sous : %2</translation>
    </message>
    <message>
        <source>记忆库记录已损坏，只列出了能读出的记忆库。较早的备份在数据文件夹的 backup 文件夹中：%1</source>
        <translation>Les enregistrements des paquets sont endommagés ; seuls les paquets lisibles sont affichés. Des copies antérieures se trouvent dans le dossier backup du dossier de données : %1</translation>
    </message>
    <message>
        <source>卡片无法显示</source>
        <translation>Cette carte ne peut pas être affichée</translation>
    </message>
    <message>
        <source>内容过长，暂不支持</source>
        <translation>Le texte est trop long pour être lu à voix haute</translation>
    </message>
    <message>
        <source>解压中</source>
        <translation>Décompression</translation>
    </message>
    <message>
        <source>文件不存在~</source>
        <translation>Le fichier n'existe pas~</translation>
    </message>
    <message>
        <source>请导入apkg文件~</source>
        <translation>Veuillez importer un fichier apkg~</translation>
    </message>
    <message>
        <source>文件内容出错~</source>
        <translation>Le contenu du fichier est invalide~</translation>
    </message>
    <message>
        <source>文件解压失败~</source>
        <translation>Impossible de décompresser le fichier~</translation>
    </message>
    <message>
        <source>记忆库合并失败~</source>
        <translation>Impossible de fusionner les paquets~</translation>
    </message>
    <message>
        <source>笔记导入失败~</source>
        <translation>Impossible d'importer les notes~</translation>
    </message>
    <message>
        <source>卡片导入失败~</source>
        <translation>Impossible d'importer les cartes~</translation>
    </message>
    <message>
        <source>有媒体导入出错~</source>
        <translation>Certains médias n'ont pas pu être importés~</translation>
    </message>
    <message>
        <source>上传数据中</source>
        <translation>Envoi des données</translation>
    </message>
    <message>
        <source>上传</source>
        <translation>Envoi </translation>
    </message>
    <message>
        <source>下载数据中</source>
        <translation>Téléchargement des données</translation>
    </message>
    <message>
        <source>提交数据中～</source>
        <translation>Validation des données~</translation>
    </message>
    <message>
        <source>请输入手机号</source>
        <translation>Saisissez votre numéro de téléphone</translation>
    </message>
    <message>
        <source>请输入邮箱</source>
        <translation>Saisissez votre adresse e-mail</translation>
    </message>
    <message>
        <source>请输入验证码</source>
        <translation>Saisissez le code de vérification</translation>
    </message>
    <message>
        <source>获取验证码</source>
        <translation>Obtenir le code</translation>
    </message>
    <message>
        <source>其他方式登录</source>
        <translation>Autres moyens de connexion</translation>
    </message>
    <message>
        <source>我已阅读并同意</source>
        <translation>J'ai lu et j'accepte </translation>
    </message>
    <message>
        <source>《用户协议》</source>
        <translation>Conditions d'utilisation</translation>
    </message>
    <message>
        <source>和</source>
        <translation> et </translation>
    </message>
    <message>
        <source>《隐私协议》</source>
        <translation>Politique de confidentialité</translation>
    </message>
    <message>
        <source>请同意用户协议和隐私协议</source>
        <translation>Veuillez accepter les conditions d'utilisation et la politique de confidentialité</translation>
    </message>
    <message>
        <source>请输入正确的手机号～</source>
        <translation>Veuillez saisir un numéro de téléphone valide~</translation>
    </message>
    <message>
        <source>请输入正确的手机号</source>
        <translation>Veuillez saisir un numéro de téléphone valide</translation>
    </message>
    <message>
        <source>获取登录二维码</source>
        <translation>Récupération du QR code de connexion</translation>
    </message>
    <message>
        <source>登录失败，请重试</source>
        <translation>Échec de la connexion, veuillez réessayer</translation>
    </message>
    <message>
        <source>发布</source>
        <translation>Publier</translation>
    </message>
    <message>
        <source>今日新卡</source>
        <translation>Nouvelles aujourd'hui</translation>
    </message>
    <message>
        <source>待复习</source>
        <translation>À réviser</translation>
    </message>
    <message>
        <source>学习进度</source>
        <translation>Progression</translation>
    </message>
    <message>
        <source>开始学习</source>
        <translation>Commencer l'étude</translation>
    </message>
    <message>
        <source>编辑记忆库</source>
        <translation>Modifier le paquet</translation>
    </message>
    <message>
        <source>创建记忆库</source>
        <translation>Créer un paquet</translation>
    </message>
    <message>
        <source>请输入名称</source>
        <translation>Saisissez un nom</translation>
    </message>
    <message>
        <source>颜色标签</source>
        <translation>Étiquette de couleur</translation>
    </message>
    <message>
        <source>选择/上传封面</source>
        <translation>Choisir ou importer une couverture</translation>
    </message>
    <message>
        <source>创建</source>
        <translation>Créer</translation>
    </message>
    <message>
        <source>修改</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>请选择图片文件</source>
        <translation>Choisissez un fichier image</translation>
    </message>
    <message>
        <source>全部</source>
        <translation>Tout</translation>
    </message>
    <message>
        <source>记忆库列表</source>
        <translation>Liste des paquets</translation>
    </message>
    <message>
        <source>今日待学</source>
        <translation>À étudier aujourd'hui</translation>
    </message>
    <message>
        <source>新卡</source>
        <translation>Nouvelles</translation>
    </message>
    <message>
        <source>复习卡</source>
        <translation>Révision</translation>
    </message>
    <message>
        <source>已学天数</source>
        <translation>Jours d'étude</translation>
    </message>
    <message>
        <source>学习排行榜</source>
        <translation>Classement d'étude</translation>
    </message>
    <message>
        <source>搜索</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>导入</source>
        <translation>Importer</translation>
    </message>
    <message>
        <source>请至少保留一个记忆库</source>
        <translation>Gardez au moins un paquet</translation>
    </message>
    <message>
        <source>删除后所有的子记忆库和卡片均会被删除</source>
        <translation>Tous ses sous-paquets et cartes seront aussi supprimés</translation>
    </message>
    <message>
        <source>还没有记忆库，点右上角的 + 创建一个</source>
        <translation>Aucun paquet : créez-en un avec + en haut à droite</translation>
    </message>
    <message>
        <source>没有带这个颜色标签的记忆库</source>
        <translation>Aucun paquet ne porte cette étiquette</translation>
    </message>
    <message>
        <source>此功能即将推出</source>
        <translation>Bientôt disponible</translation>
    </message>
    <message>
        <source>学习记录</source>
        <translation>Historique d'étude</translation>
    </message>
    <message>
        <source>文本导入</source>
        <translation>Importer du texte</translation>
    </message>
    <message>
        <source>PDF导入</source>
        <translation>Importer un PDF</translation>
    </message>
    <message>
        <source>Word导入</source>
        <translation>Importer un Word</translation>
    </message>
    <message>
        <source>表格导入</source>
        <translation>Importer un tableur</translation>
    </message>
    <message>
        <source>图片视频导入</source>
        <translation>Importer images et vidéos</translation>
    </message>
    <message>
        <source>AI制卡</source>
        <translation>Cartes par IA</translation>
    </message>
    <message>
        <source>Anki卡包导入（.apkg / .colpkg）</source>
        <translation>Importer un paquet Anki (.apkg / .colpkg)</translation>
    </message>
    <message>
        <source>同步</source>
        <translation>Synchroniser</translation>
    </message>
    <message>
        <source>正在同步…</source>
        <translation>Synchronisation…</translation>
    </message>
    <message>
        <source>下载</source>
        <translation>Télécharger</translation>
    </message>
    <message>
        <source>合并</source>
        <translation>Fusionner</translation>
    </message>
    <message>
        <source>没有可增加的卡片</source>
        <translation>Ce paquet n'a aucune carte</translation>
    </message>
    <message>
        <source>只能导入 .apkg 或 .colpkg 文件</source>
        <translation>Seuls les fichiers .apkg ou .colpkg peuvent être importés</translation>
    </message>
</context>
</TS>

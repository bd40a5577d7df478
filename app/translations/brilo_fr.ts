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
        <source>确认恢复</source>
        <comment>backup</comment>
        <translation>Restaurer</translation>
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
        <source>一直点一般，成为复习卡要经过的步伐</source>
        <translation>Étapes avant de devenir une carte de révision en appuyant toujours sur « Correct »</translation>
    </message>
    <message>
        <source>一直点一般，自动成为复习卡后下次出现的时间</source>
        <translation>Jours avant la prochaine apparition après être passée en révision avec « Correct »</translation>
    </message>
    <message>
        <source>上级记忆库</source>
        <translation>Paquet parent</translation>
    </message>
    <message>
        <source>不能移动到自身或它的子记忆库下</source>
        <translation>Un paquet ne peut pas être déplacé dans lui-même ou dans un sous-paquet</translation>
    </message>
    <message>
        <source>中期记忆模式</source>
        <translation>Mode moyen terme</translation>
    </message>
    <message>
        <source>会按照卡片的添加顺序进行学习</source>
        <translation>Les nouvelles cartes sont étudiées dans l'ordre d'ajout</translation>
    </message>
    <message>
        <source>保存失败</source>
        <translation>Échec de l'enregistrement</translation>
    </message>
    <message>
        <source>先学习完复习卡再学习新卡</source>
        <translation>Terminer les révisions avant les nouvelles cartes</translation>
    </message>
    <message>
        <source>先学习完新卡再学习复习卡</source>
        <translation>Terminer les nouvelles cartes avant les révisions</translation>
    </message>
    <message>
        <source>创建子记忆库</source>
        <translation>Créer un sous-paquet</translation>
    </message>
    <message>
        <source>初始难度（%）</source>
        <translation>Facilité initiale (%)</translation>
    </message>
    <message>
        <source>删除记忆库</source>
        <translation>Supprimer le paquet</translation>
    </message>
    <message>
        <source>删除记忆库将会导致该记忆库下所有卡片被删除</source>
        <translation>Supprimer le paquet supprime toutes ses cartes</translation>
    </message>
    <message>
        <source>回答简单下次复习时间间隔增加比例</source>
        <translation>Augmentation de l'intervalle en répondant « Facile »</translation>
    </message>
    <message>
        <source>因选择困难暂停卡片的阀值</source>
        <translation>Oublis après lesquels une carte est suspendue</translation>
    </message>
    <message>
        <source>困难暂停</source>
        <translation>Suspendre les sangsues</translation>
    </message>
    <message>
        <source>在默认算法基础上再加大或缩小复习出现时间</source>
        <translation>Allonge ou raccourcit chaque intervalle de révision</translation>
    </message>
    <message>
        <source>复习卡</source>
        <translation>Révisions</translation>
    </message>
    <message>
        <source>复习卡优先学习</source>
        <translation>Révisions d'abord</translation>
    </message>
    <message>
        <source>复习卡最大的出现间隔时间</source>
        <translation>L'intervalle le plus long entre deux révisions</translation>
    </message>
    <message>
        <source>复习卡点击忘记后当天再出现时间</source>
        <translation>Quand une carte oubliée réapparaît aujourd'hui</translation>
    </message>
    <message>
        <source>复习卡点忘记后将原来复习时间按比例减小</source>
        <translation>Part de l'ancien intervalle conservée après un oubli</translation>
    </message>
    <message>
        <source>复习卡点忘记后最短复习时间</source>
        <translation>L'intervalle le plus court après un oubli</translation>
    </message>
    <message>
        <source>多次学习困难的卡片自动暂停学习</source>
        <translation>Suspendre les cartes souvent oubliées</translation>
    </message>
    <message>
        <source>学习的时候会随机抽取新卡学习</source>
        <translation>Les nouvelles cartes sont tirées au hasard</translation>
    </message>
    <message>
        <source>学习的时候新卡和复习卡混合学习</source>
        <translation>Nouvelles cartes et révisions mélangées</translation>
    </message>
    <message>
        <source>学习计划</source>
        <translation>Plan d'étude</translation>
    </message>
    <message>
        <source>学习队列顺序</source>
        <translation>Ordre de la file</translation>
    </message>
    <message>
        <source>忘记步伐（分钟）</source>
        <translation>Étape de réapprentissage (minutes)</translation>
    </message>
    <message>
        <source>恢复学习该记忆库</source>
        <translation>Reprendre ce paquet</translation>
    </message>
    <message>
        <source>恢复成功</source>
        <translation>Repris</translation>
    </message>
    <message>
        <source>找不到该记忆库</source>
        <translation>Le paquet n'existe plus</translation>
    </message>
    <message>
        <source>找不到该记忆库的设置</source>
        <translation>Les options de ce paquet sont introuvables</translation>
    </message>
    <message>
        <source>按添加顺序学习新卡</source>
        <translation>Nouvelles cartes dans l'ordre d'ajout</translation>
    </message>
    <message>
        <source>按随机顺序学习新卡</source>
        <translation>Nouvelles cartes dans un ordre aléatoire</translation>
    </message>
    <message>
        <source>新卡</source>
        <translation>Nouvelles cartes</translation>
    </message>
    <message>
        <source>新卡优先学习</source>
        <translation>Nouvelles cartes d'abord</translation>
    </message>
    <message>
        <source>新卡复习卡混合出现</source>
        <translation>Nouvelles et révisions mélangées</translation>
    </message>
    <message>
        <source>新卡毕业后，复习时间的增加系数</source>
        <translation>Vitesse de croissance des intervalles après la fin de l'apprentissage</translation>
    </message>
    <message>
        <source>新卡点简单后，自动成为复习卡的下次出现时间</source>
        <translation>Quand une nouvelle carte répondue « Facile » revient</translation>
    </message>
    <message>
        <source>新卡牌学习顺序</source>
        <translation>Ordre des nouvelles cartes</translation>
    </message>
    <message>
        <source>新间隔（%）</source>
        <translation>Nouvel intervalle (%)</translation>
    </message>
    <message>
        <source>时间间隔因子（%）</source>
        <translation>Facteur d'intervalle (%)</translation>
    </message>
    <message>
        <source>暂停卡片的阀值</source>
        <translation>Oublis avant suspension</translation>
    </message>
    <message>
        <source>暂停学习会导致不再安排学习本记忆库所有卡片</source>
        <translation>En pause, aucune carte de ce paquet n'est programmée</translation>
    </message>
    <message>
        <source>暂停学习该记忆库</source>
        <translation>Mettre ce paquet en pause</translation>
    </message>
    <message>
        <source>暂停成功</source>
        <translation>En pause</translation>
    </message>
    <message>
        <source>暂停阀值</source>
        <translation>Seuil de suspension</translation>
    </message>
    <message>
        <source>最大复习间隔（天）</source>
        <translation>Intervalle maximal (jours)</translation>
    </message>
    <message>
        <source>最小间隔时间</source>
        <translation>Intervalle minimal</translation>
    </message>
    <message>
        <source>最小间隔（天）</source>
        <translation>Intervalle minimal (jours)</translation>
    </message>
    <message>
        <source>每日上限不能小于0</source>
        <translation>Une limite quotidienne ne peut pas être inférieure à 0</translation>
    </message>
    <message>
        <source>每日复习上限（张）</source>
        <translation>Révisions par jour</translation>
    </message>
    <message>
        <source>每日复习卡上限</source>
        <translation>Révisions par jour</translation>
    </message>
    <message>
        <source>每日新卡上限</source>
        <translation>Nouvelles cartes par jour</translation>
    </message>
    <message>
        <source>每日新卡上限（张）</source>
        <translation>Nouvelles cartes par jour</translation>
    </message>
    <message>
        <source>毕业间隔（天）</source>
        <translation>Intervalle de fin d'apprentissage (jours)</translation>
    </message>
    <message>
        <source>添加顺序</source>
        <translation>Ordre d'ajout</translation>
    </message>
    <message>
        <source>目标记忆库下已有同名记忆库</source>
        <translation>Le paquet cible contient déjà un paquet de ce nom</translation>
    </message>
    <message>
        <source>确认删除</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>确认重置</source>
        <translation>Réinitialiser</translation>
    </message>
    <message>
        <source>移动记忆库</source>
        <translation>Déplacer le paquet</translation>
    </message>
    <message>
        <source>突击记忆模式</source>
        <translation>Mode bachotage</translation>
    </message>
    <message>
        <source>简单奖励（%）</source>
        <translation>Bonus facile (%)</translation>
    </message>
    <message>
        <source>简单间隔（天）</source>
        <translation>Intervalle facile (jours)</translation>
    </message>
    <message>
        <source>记忆库设置</source>
        <translation>Options du paquet</translation>
    </message>
    <message>
        <source>设置初始难度</source>
        <translation>Définir la facilité initiale</translation>
    </message>
    <message>
        <source>设置忘记步伐</source>
        <translation>Définir l'étape de réapprentissage</translation>
    </message>
    <message>
        <source>设置新间隔（%）</source>
        <translation>Définir le nouvel intervalle (%)</translation>
    </message>
    <message>
        <source>设置时间间隔因子(%)</source>
        <translation>Définir le facteur d'intervalle (%)</translation>
    </message>
    <message>
        <source>设置暂停阀值</source>
        <translation>Définir le seuil</translation>
    </message>
    <message>
        <source>设置最大复习间隔</source>
        <translation>Définir l'intervalle maximal</translation>
    </message>
    <message>
        <source>设置最小间隔</source>
        <translation>Définir l'intervalle minimal</translation>
    </message>
    <message>
        <source>设置毕业间隔</source>
        <translation>Définir l'intervalle de fin</translation>
    </message>
    <message>
        <source>设置简单奖励</source>
        <translation>Définir le bonus facile</translation>
    </message>
    <message>
        <source>设置简单间隔</source>
        <translation>Définir l'intervalle facile</translation>
    </message>
    <message>
        <source>设置间隔步伐</source>
        <translation>Définir les étapes d'apprentissage</translation>
    </message>
    <message>
        <source>请至少输入一个步伐</source>
        <translation>Saisissez au moins une étape</translation>
    </message>
    <message>
        <source>请输入名称</source>
        <translation>Saisissez un nom</translation>
    </message>
    <message>
        <source>请输入大于0的数值</source>
        <translation>Saisissez un nombre supérieur à 0</translation>
    </message>
    <message>
        <source>请输入数字</source>
        <translation>Saisissez un nombre</translation>
    </message>
    <message>
        <source>请输入简单奖励</source>
        <translation>Saisissez le bonus</translation>
    </message>
    <message>
        <source>近几天有考试</source>
        <translation>Examen dans quelques jours</translation>
    </message>
    <message>
        <source>3-6个月后有考试</source>
        <translation>Examen dans 3 à 6 mois</translation>
    </message>
    <message>
        <source>选择记忆库</source>
        <translation>Choisir un paquet</translation>
    </message>
    <message>
        <source>重命名记忆库</source>
        <translation>Renommer le paquet</translation>
    </message>
    <message>
        <source>重置学习进度</source>
        <translation>Réinitialiser la progression</translation>
    </message>
    <message>
        <source>重置学习进度会导致记忆库所有卡片之前的学习记录被清除</source>
        <translation>La réinitialisation efface la progression de toutes les cartes du paquet</translation>
    </message>
    <message>
        <source>长期使用Anki算法背书</source>
        <translation>Étude à long terme par répétition espacée</translation>
    </message>
    <message>
        <source>长期记忆模式</source>
        <translation>Mode long terme</translation>
    </message>
    <message>
        <source>间隔步伐（分钟）</source>
        <translation>Étapes d'apprentissage (minutes)</translation>
    </message>
    <message>
        <source>随机顺序</source>
        <translation>Ordre aléatoire</translation>
    </message>
    <message>
        <source>高级设置</source>
        <translation>Options avancées</translation>
    </message>
    <message>
        <source>内容精学</source>
        <translation>Texte de la carte</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>复制成功</source>
        <translation>Copié</translation>
    </message>
    <message>
        <source>答对了！</source>
        <translation>Bonne réponse !</translation>
    </message>
    <message>
        <source>答错了</source>
        <translation>Mauvaise réponse</translation>
    </message>
    <message>
        <source>答对</source>
        <translation>Correct</translation>
    </message>
    <message>
        <source>忘记了</source>
        <translation>Oublié</translation>
    </message>
    <message>
        <source>学会了</source>
        <translation>Appris</translation>
    </message>
    <message>
        <source>当前无可练习卡片</source>
        <translation>Aucune carte à pratiquer</translation>
    </message>
    <message>
        <source>开始录音</source>
        <translation>Commencer l'enregistrement</translation>
    </message>
    <message>
        <source>确定清除已经录制的音频文件吗？</source>
        <translation>Effacer le fichier audio enregistré ?</translation>
    </message>
    <message>
        <source>删除已经录制的音频文件之后不能再恢复。</source>
        <translation>Un enregistrement supprimé ne peut pas être restauré.</translation>
    </message>
    <message>
        <source>未检测到麦克风，无法录音</source>
        <translation>Aucun micro trouvé ; enregistrement impossible</translation>
    </message>
    <message>
        <source>加载中</source>
        <translation>Chargement</translation>
    </message>
    <message>
        <source>自动朗读</source>
        <translation>Lecture automatique</translation>
    </message>
    <message>
        <source>朗读背面时正面内容也朗读</source>
        <translation>Lire aussi le recto en lisant le verso</translation>
    </message>
    <message>
        <source>朗读完自动切换背面</source>
        <translation>Passer au verso après la lecture</translation>
    </message>
    <message>
        <source>洗脑循环</source>
        <translation>Lecture en boucle</translation>
    </message>
    <message>
        <source>洗脑循环播放次数</source>
        <translation>Nombre de répétitions</translation>
    </message>
    <message>
        <source>正面朗读</source>
        <translation>Voix du recto</translation>
    </message>
    <message>
        <source>背面朗读</source>
        <translation>Voix du verso</translation>
    </message>
    <message>
        <source>朗读速度</source>
        <translation>Vitesse de lecture</translation>
    </message>
    <message>
        <source>设置循环次数</source>
        <translation>Définir le nombre de répétitions</translation>
    </message>
    <message>
        <source>选择朗读人物</source>
        <translation>Choisir une voix</translation>
    </message>
    <message>
        <source>停学</source>
        <translation>Suspendue</translation>
    </message>
    <message>
        <source>学习中</source>
        <translation>En cours</translation>
    </message>
    <message>
        <source>疑难卡</source>
        <translation>Difficile</translation>
    </message>
    <message>
        <source>已掌握</source>
        <translation>Maîtrisée</translation>
    </message>
    <message>
        <source>复习</source>
        <translation>Révisions</translation>
    </message>
    <message>
        <source>忘记</source>
        <translation>À revoir</translation>
    </message>
    <message>
        <source>已停学</source>
        <translation>Suspendue</translation>
    </message>
    <message>
        <source>已逾期</source>
        <translation>En retard</translation>
    </message>
    <message>
        <source>小时后</source>
        <translation> h plus tard</translation>
    </message>
    <message>
        <source>已逾期 </source>
        <translation>En retard </translation>
    </message>
    <message>
        <source>天</source>
        <translation> j</translation>
    </message>
    <message>
        <source>今日复习</source>
        <translation>À revoir aujourd'hui</translation>
    </message>
    <message>
        <source>天后复习</source>
        <translation> j avant révision</translation>
    </message>
    <message>
        <source>困难</source>
        <translation>Difficile</translation>
    </message>
    <message>
        <source>一般</source>
        <translation>Correct</translation>
    </message>
    <message>
        <source>简单</source>
        <translation>Facile</translation>
    </message>
    <message>
        <source>创建时间</source>
        <translation>Création</translation>
    </message>
    <message>
        <source>忘记次数</source>
        <translation>Oublis</translation>
    </message>
    <message>
        <source>掌握程度</source>
        <translation>Maîtrise</translation>
    </message>
    <message>
        <source>学习时间</source>
        <translation>Étudiée</translation>
    </message>
    <message>
        <source>回答选择</source>
        <translation>Réponse</translation>
    </message>
    <message>
        <source>近一个月</source>
        <translation>Dernier mois</translation>
    </message>
    <message>
        <source>近半年</source>
        <translation>6 derniers mois</translation>
    </message>
    <message>
        <source>近一年</source>
        <translation>Dernière année</translation>
    </message>
    <message>
        <source>小于等于3次</source>
        <translation>3 ou moins</translation>
    </message>
    <message>
        <source>大于3次</source>
        <translation>Plus de 3</translation>
    </message>
    <message>
        <source>未学习</source>
        <translation>Non étudiée</translation>
    </message>
    <message>
        <source>未收藏</source>
        <translation>Non favorite</translation>
    </message>
    <message>
        <source>已收藏</source>
        <translation>Favorite</translation>
    </message>
    <message>
        <source>近一周</source>
        <translation>Dernière semaine</translation>
    </message>
    <message>
        <source>筛选</source>
        <translation>Filtrer</translation>
    </message>
    <message>
        <source>请选择筛选条件</source>
        <translation>Choisissez un filtre</translation>
    </message>
    <message>
        <source>批量删除</source>
        <translation>Supprimer la sélection</translation>
    </message>
    <message>
        <source>批量暂停</source>
        <translation>Suspendre la sélection</translation>
    </message>
    <message>
        <source>取消暂停</source>
        <translation>Reprendre</translation>
    </message>
    <message>
        <source>设为新卡</source>
        <translation>Remettre à neuf</translation>
    </message>
    <message>
        <source>更换模板</source>
        <translation>Changer de modèle</translation>
    </message>
    <message>
        <source>批量复制</source>
        <translation>Copier la sélection</translation>
    </message>
    <message>
        <source>删除选中的所有卡片?</source>
        <translation>Supprimer toutes les cartes sélectionnées ?</translation>
    </message>
    <message>
        <source>删除后所有的子记忆库和卡片均会被删除</source>
        <translation>Les cartes sélectionnées seront supprimées définitivement</translation>
    </message>
    <message>
        <source>暂停选中的所有卡片?</source>
        <translation>Suspendre toutes les cartes sélectionnées ?</translation>
    </message>
    <message>
        <source>暂停后，选中的卡片不会再被安排学习</source>
        <translation>Les cartes suspendues ne sont plus planifiées</translation>
    </message>
    <message>
        <source>将选中的卡片都替换模版?</source>
        <translation>Changer le modèle des cartes sélectionnées ?</translation>
    </message>
    <message>
        <source>替换模版之后，卡片会按照选择的模板来显示，可能有些字段显示不出来</source>
        <translation>Les cartes s'afficheront avec le modèle choisi ; certains champs peuvent manquer</translation>
    </message>
    <message>
        <source>批量复制卡片?</source>
        <translation>Copier les cartes sélectionnées ?</translation>
    </message>
    <message>
        <source>批量复制卡片，会新建相同内容的新卡片</source>
        <translation>De nouvelles cartes au même contenu seront créées</translation>
    </message>
    <message>
        <source>按创建时间排序</source>
        <translation>Par création</translation>
    </message>
    <message>
        <source>字段编号排序</source>
        <translation>Par champ de tri</translation>
    </message>
    <message>
        <source>按卡片修改时间排序</source>
        <translation>Par modif. de carte</translation>
    </message>
    <message>
        <source>按笔记修改时间排序</source>
        <translation>Par modif. de note</translation>
    </message>
    <message>
        <source>按到期时间排序</source>
        <translation>Par échéance</translation>
    </message>
    <message>
        <source>按学习次数排序</source>
        <translation>Par révisions</translation>
    </message>
    <message>
        <source>按复习间隔排序</source>
        <translation>Par intervalle</translation>
    </message>
    <message>
        <source>卡片信息</source>
        <translation>Infos de la carte</translation>
    </message>
    <message>
        <source>批量操作</source>
        <translation>Actions groupées</translation>
    </message>
    <message>
        <source>记忆库不存在</source>
        <translation>Le paquet n'existe plus</translation>
    </message>
    <message>
        <source>保存成功～</source>
        <translation>Enregistré~</translation>
    </message>
    <message>
        <source>更换保存位置</source>
        <translation>Changer d'emplacement</translation>
    </message>
    <message>
        <source>选择模板</source>
        <translation>Choisir un modèle</translation>
    </message>
    <message>
        <source>官方模板</source>
        <translation>Modèles officiels</translation>
    </message>
    <message>
        <source>其他模板</source>
        <translation>Autres modèles</translation>
    </message>
    <message>
        <source>默认模板不支持删除</source>
        <translation>Les modèles intégrés ne peuvent pas être supprimés</translation>
    </message>
    <message>
        <source>删除后引用这个模板的卡片可能显示不出来</source>
        <translation>Les cartes utilisant ce modèle risquent de ne plus s'afficher après sa suppression</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>control + W 挖空 ，control + T 插入图片，control + S 保存</source>
        <translation>control + W texte à trous, control + T insérer une image, control + S enregistrer</translation>
    </message>
    <message>
        <source>(左滑可以删除，删除模板需慎重)</source>
        <translation>(glissez à gauche pour supprimer ; supprimez avec prudence)</translation>
    </message>
    <message>
        <source>使用这个模板的笔记：</source>
        <translation>Notes utilisant ce modèle : </translation>
    </message>
    <message>
        <source>删除失败</source>
        <translation>Échec de la suppression</translation>
    </message>
    <message>
        <source>插入图片</source>
        <translation>Insérer une image</translation>
    </message>
    <message>
        <source>保存图片失败: </source>
        <translation>Échec de l'enregistrement de l'image : </translation>
    </message>
    <message>
        <source>添加标签</source>
        <translation>Ajouter une étiquette</translation>
    </message>
    <message>
        <source>双链</source>
        <translation>Liens</translation>
    </message>
    <message>
        <source>已添加相同标签</source>
        <translation>Cette étiquette est déjà ajoutée</translation>
    </message>
    <message>
        <source>请输入标签</source>
        <translation>Saisissez une étiquette</translation>
    </message>
    <message>
        <source>链接</source>
        <translation>Liens (</translation>
    </message>
    <message>
        <source>被链接</source>
        <translation>Liée depuis (</translation>
    </message>
    <message>
        <source>张</source>
        <translation>)</translation>
    </message>
    <message>
        <source>显示问题</source>
        <translation>Afficher la question</translation>
    </message>
    <message>
        <source>上一张</source>
        <translation>Carte précédente</translation>
    </message>
    <message>
        <source>下一张</source>
        <translation>Carte suivante</translation>
    </message>
    <message>
        <source>朗读</source>
        <translation>Lire à voix haute</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Exporter</translation>
    </message>
    <message>
        <source>扫描二维码</source>
        <translation>Scannez le code QR</translation>
    </message>
    <message>
        <source>保存图片</source>
        <translation>Enregistrer l'image</translation>
    </message>
    <message>
        <source>图片已复制</source>
        <translation>Image copiée</translation>
    </message>
    <message>
        <source>保存成功</source>
        <translation>Enregistré</translation>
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
    <message>
        <source>请选择要操作的卡片</source>
        <translation>Veuillez sélectionner les cartes à traiter</translation>
    </message>
    <message>
        <source>模板不存在</source>
        <translation>Ce type de note n'existe pas</translation>
    </message>
    <message>
        <source>学习</source>
        <translation>Étudier</translation>
    </message>
    <message>
        <source>目录</source>
        <translation>Sommaire</translation>
    </message>
    <message>
        <source>今日待复习</source>
        <translation>Révisions du jour</translation>
    </message>
    <message>
        <source>今日已学分钟</source>
        <translation>Minutes aujourd'hui</translation>
    </message>
    <message>
        <source>增加学习量</source>
        <translation>Étudier plus</translation>
    </message>
    <message>
        <source>回答情况</source>
        <translation>Par réponse</translation>
    </message>
    <message>
        <source>颜色标记</source>
        <translation>Par couleur</translation>
    </message>
    <message>
        <source>掌握情况</source>
        <translation>Par maîtrise</translation>
    </message>
    <message>
        <source>随机练习</source>
        <translation>Entraînement aléatoire</translation>
    </message>
    <message>
        <source>近期难点</source>
        <translation>Difficiles récentes</translation>
    </message>
    <message>
        <source>当前分类暂没有卡片</source>
        <translation>Pas encore de cartes dans cette catégorie</translation>
    </message>
    <message>
        <source>今日卡片</source>
        <translation>Cartes du jour</translation>
    </message>
    <message>
        <source>增加临时学习量</source>
        <translation>Étendre l'étude du jour</translation>
    </message>
    <message>
        <source>卡片</source>
        <translation>Cartes</translation>
    </message>
    <message>
        <source>目录结构</source>
        <translation>Arborescence</translation>
    </message>
    <message>
        <source>全部卡片</source>
        <translation>Toutes les cartes</translation>
    </message>
    <message>
        <source>难点</source>
        <translation>Difficiles</translation>
    </message>
    <message>
        <source>共 </source>
        <translation>Total </translation>
    </message>
    <message>
        <source>个目录</source>
        <translation>paquets</translation>
    </message>
    <message>
        <source>张卡片</source>
        <translation>cartes</translation>
    </message>
    <message>
        <source>名称编号排序</source>
        <translation>Par nom</translation>
    </message>
    <message>
        <source>创建时间排序</source>
        <translation>Par création</translation>
    </message>
    <message>
        <source>降序</source>
        <translation>Décroissant</translation>
    </message>
    <message>
        <source>升序</source>
        <translation>Croissant</translation>
    </message>
    <message>
        <source>筛选练习</source>
        <translation>S'entraîner</translation>
    </message>
    <message>
        <source>已选</source>
        <translation>Sélection </translation>
    </message>
    <message>
        <source>全选</source>
        <translation>Tout sélectionner</translation>
    </message>
    <message>
        <source>反选</source>
        <translation>Désélectionner</translation>
    </message>
    <message>
        <source>确定删除此卡片？</source>
        <translation>Supprimer cette carte ?</translation>
    </message>
    <message>
        <source>删除卡片之后将无法找回</source>
        <translation>Une carte supprimée ne peut pas être récupérée</translation>
    </message>
    <message>
        <source>删除成功</source>
        <translation>Supprimé</translation>
    </message>
    <message>
        <source>共有</source>
        <translation>Total : </translation>
    </message>
    <message>
        <source>条笔记</source>
        <translation> notes</translation>
    </message>
    <message>
        <source>共收藏了</source>
        <translation>Favoris : </translation>
    </message>
    <message>
        <source>添加卡片</source>
        <translation>Ajouter une carte</translation>
    </message>
    <message>
        <source>操作成功</source>
        <translation>Opération réussie</translation>
    </message>
    <message>
        <source>移动</source>
        <translation>Déplacer</translation>
    </message>
    <message>
        <source>搜索/添加</source>
        <translation>Rechercher/Ajouter</translation>
    </message>
    <message>
        <source>管理</source>
        <translation>Gérer</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>以#号开头可以搜索标签</source>
        <translation>Commencez par # pour chercher des étiquettes</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Terminé</translation>
    </message>
    <message>
        <source>批量选中</source>
        <translation>Sélectionner des cartes</translation>
    </message>
    <message>
        <source>媒体同步完成</source>
        <translation>Synchronisation des médias terminée</translation>
    </message>
    <message>
        <source>媒体同步失败</source>
        <translation>Échec de la synchronisation des médias</translation>
    </message>
    <message>
        <source>云空间不足～</source>
        <translation>Espace cloud insuffisant</translation>
    </message>
    <message>
        <source>正在同步过程中～</source>
        <translation>Synchronisation en cours</translation>
    </message>
    <message>
        <source>同步失败</source>
        <translation>Échec de la synchronisation</translation>
    </message>
    <message>
        <source>上传本地数据</source>
        <translation>Envoyer les données locales</translation>
    </message>
    <message>
        <source>以本地数据为基准进行操作</source>
        <translation>Les données de cet appareil font foi</translation>
    </message>
    <message>
        <source>下载云端数据</source>
        <translation>Télécharger les données du cloud</translation>
    </message>
    <message>
        <source>以云端数据为基准进行操作</source>
        <translation>Les données du cloud font foi</translation>
    </message>
    <message>
        <source>合并两端的数据（推荐）</source>
        <translation>Fusionner les deux (recommandé)</translation>
    </message>
    <message>
        <source>合并云端与本地数据</source>
        <translation>Combine les données du cloud et de cet appareil</translation>
    </message>
    <message>
        <source>云同步中...</source>
        <translation>Synchronisation...</translation>
    </message>
    <message>
        <source>数据库同步成功！</source>
        <translation>Collection synchronisée !</translation>
    </message>
    <message>
        <source>未选择同步方式</source>
        <translation>Aucun mode de synchronisation choisi</translation>
    </message>
    <message>
        <source>文件上传出错～</source>
        <translation>Échec de l'envoi du fichier</translation>
    </message>
    <message>
        <source>无法读取该文件</source>
        <translation>Impossible de lire le fichier</translation>
    </message>
    <message>
        <source>文件内容为空</source>
        <translation>Le fichier est vide</translation>
    </message>
    <message>
        <source>无法识别文件的编码，请使用UTF-8、GBK、EUC-JP或EUC-KR编码的文本</source>
        <translation>L'encodage du fichier n'est pas reconnu ; utilisez un texte en UTF-8, GBK, EUC-JP ou EUC-KR</translation>
    </message>
    <message>
        <source>不是有效的Excel文件（.xlsx）</source>
        <translation>Ce n'est pas un fichier Excel valide (.xlsx)</translation>
    </message>
    <message>
        <source>制卡完成，%1 条内容未能写入，已跳过</source>
        <translation>Cartes créées ; %1 entrées n'ont pas pu être enregistrées et ont été ignorées</translation>
    </message>
    <message>
        <source>制卡失败，没有写入任何卡片</source>
        <translation>Échec de la création ; aucune carte n'a été enregistrée</translation>
    </message>
    <message>
        <source>选择一个记忆库</source>
        <translation>Choisir un paquet</translation>
    </message>
    <message>
        <source>选择一个模板</source>
        <translation>Choisir un modèle</translation>
    </message>
    <message>
        <source>字段有</source>
        <translation>Champs</translation>
    </message>
    <message>
        <source>开始制卡</source>
        <translation>Créer les cartes</translation>
    </message>
    <message>
        <source>文本制卡</source>
        <translation>Cartes à partir de texte</translation>
    </message>
    <message>
        <source>字段分隔符</source>
        <translation>Séparateur de champs</translation>
    </message>
    <message>
        <source>卡片之间分隔符</source>
        <translation>Séparateur de cartes</translation>
    </message>
    <message>
        <source>请按如下格式加文本内容</source>
        <translation>Ajoutez le texte au format ci-dessous</translation>
    </message>
    <message>
        <source>导入.txt文本</source>
        <translation>Importer un .txt</translation>
    </message>
    <message>
        <source>请选择一个记忆库</source>
        <translation>Veuillez choisir un paquet</translation>
    </message>
    <message>
        <source>Excel制卡</source>
        <translation>Cartes à partir d'Excel</translation>
    </message>
    <message>
        <source>上传Excel文件</source>
        <translation>Charger un fichier Excel</translation>
    </message>
    <message>
        <source>请按选择的模版类型，制作Excel表格，表格的列依次作为目标模版的各字段</source>
        <translation>Préparez la feuille Excel selon le modèle choisi : ses colonnes deviennent dans l'ordre les champs du modèle</translation>
    </message>
    <message>
        <source>导入文件</source>
        <translation>Importer un fichier</translation>
    </message>
    <message>
        <source>文本批量制卡</source>
        <translation>Cartes à partir de texte</translation>
    </message>
    <message>
        <source>(Anki导入)</source>
        <translation>(import Anki)</translation>
    </message>
    <message>
        <source>(点点制卡)</source>
        <translation>(par touches)</translation>
    </message>
    <message>
        <source>图片/视频批量制卡</source>
        <translation>Cartes à partir d'images/vidéos</translation>
    </message>
    <message>
        <source>全自动制卡</source>
        <translation>Cartes automatiques (IA)</translation>
    </message>
    <message>
        <source>离线</source>
        <translation>Hors ligne</translation>
    </message>
    <message>
        <source>无法连接服务器</source>
        <translation>Impossible de joindre le serveur</translation>
    </message>
    <message>
        <source>音频获取失败</source>
        <translation>Impossible d'obtenir l'audio</translation>
    </message>
    <message>
        <source>AI正在生成…</source>
        <translation>L'IA rédige…</translation>
    </message>
    <message>
        <source>AI内容获取失败，请检查网络连接</source>
        <translation>Impossible d'obtenir la réponse de l'IA. Vérifiez votre connexion.</translation>
    </message>
    <message>
        <source>是否保存修改？</source>
        <translation>Enregistrer les modifications ?</translation>
    </message>
    <message>
        <source>不保存，本次输入的内容将丢失</source>
        <translation>Sans enregistrer, votre saisie sera perdue</translation>
    </message>
    <message>
        <source>不保存</source>
        <translation>Ne pas enregistrer</translation>
    </message>
    <message>
        <source>文件解压后过大，无法导入~</source>
        <translation>Le paquet est trop volumineux une fois décompressé et ne peut pas être importé~</translation>
    </message>
    <message>
        <source>存储空间不足，无法导入~</source>
        <translation>Espace de stockage insuffisant pour l'importation~</translation>
    </message>
    <message>
        <source>新增笔记 %1 条</source>
        <translation>%1 notes ajoutées</translation>
    </message>
    <message>
        <source>更新笔记 %1 条</source>
        <translation>%1 notes mises à jour</translation>
    </message>
    <message>
        <source>跳过 %1 条（本机的更新）</source>
        <translation>%1 ignorées (plus récentes sur cet appareil)</translation>
    </message>
    <message>
        <source>媒体文件 %1 个</source>
        <translation>%1 fichiers multimédias</translation>
    </message>
    <message>
        <source>OCR扫描</source>
        <translation>Scan OCR</translation>
    </message>
    <message>
        <source>TTS</source>
        <translation>TTS</translation>
    </message>
    <message>
        <source>上标</source>
        <translation>Exposant</translation>
    </message>
    <message>
        <source>下标</source>
        <translation>Indice</translation>
    </message>
    <message>
        <source>下划线</source>
        <translation>Souligné</translation>
    </message>
    <message>
        <source>两端对齐</source>
        <translation>Justifier</translation>
    </message>
    <message>
        <source>中</source>
        <translation>M</translation>
    </message>
    <message>
        <source>大</source>
        <translation>G</translation>
    </message>
    <message>
        <source>小</source>
        <translation>P</translation>
    </message>
    <message>
        <source>中文</source>
        <translation>Chinois</translation>
    </message>
    <message>
        <source>俄语</source>
        <translation>Russe</translation>
    </message>
    <message>
        <source>公式</source>
        <translation>Formule</translation>
    </message>
    <message>
        <source>删除此标签，此卡片将不再包含此标签</source>
        <translation>Supprimer ce libellé : la carte ne le portera plus</translation>
    </message>
    <message>
        <source>删除线</source>
        <translation>Barré</translation>
    </message>
    <message>
        <source>加粗</source>
        <translation>Gras</translation>
    </message>
    <message>
        <source>右对齐</source>
        <translation>Aligner à droite</translation>
    </message>
    <message>
        <source>图库</source>
        <translation>Banque d'images</translation>
    </message>
    <message>
        <source>图片</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>字号 </source>
        <translation>Taille </translation>
    </message>
    <message>
        <source>居中</source>
        <translation>Centrer</translation>
    </message>
    <message>
        <source>左对齐</source>
        <translation>Aligner à gauche</translation>
    </message>
    <message>
        <source>录音</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>德语</source>
        <translation>Allemand</translation>
    </message>
    <message>
        <source>意大利语</source>
        <translation>Italien</translation>
    </message>
    <message>
        <source>挖空</source>
        <translation>Trou</translation>
    </message>
    <message>
        <source>插入</source>
        <translation>Insérer</translation>
    </message>
    <message>
        <source>插入失败～</source>
        <translation>Échec de l'insertion</translation>
    </message>
    <message>
        <source>插入文件</source>
        <translation>Insérer un fichier</translation>
    </message>
    <message>
        <source>文
字</source>
        <translation>Texte</translation>
    </message>
    <message>
        <source>背
景</source>
        <translation>Fond</translation>
    </message>
    <message>
        <source>文件插入</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>文字转语音</source>
        <translation>Synthèse vocale</translation>
    </message>
    <message>
        <source>斜体</source>
        <translation>Italique</translation>
    </message>
    <message>
        <source>日语</source>
        <translation>Japonais</translation>
    </message>
    <message>
        <source>标签已移除～</source>
        <translation>Libellé retiré</translation>
    </message>
    <message>
        <source>样式</source>
        <translation>Style</translation>
    </message>
    <message>
        <source>没找到对应的笔记</source>
        <translation>Note introuvable</translation>
    </message>
    <message>
        <source>法语</source>
        <translation>Français</translation>
    </message>
    <message>
        <source>泰语</source>
        <translation>Thaï</translation>
    </message>
    <message>
        <source>确定要删除此标签吗？</source>
        <translation>Supprimer ce libellé ?</translation>
    </message>
    <message>
        <source>编号</source>
        <translation>Liste numérotée</translation>
    </message>
    <message>
        <source>项目符号</source>
        <translation>Liste à puces</translation>
    </message>
    <message>
        <source>英语</source>
        <translation>Anglais</translation>
    </message>
    <message>
        <source>葡萄牙语</source>
        <translation>Portugais</translation>
    </message>
    <message>
        <source>表格</source>
        <translation>Tableau</translation>
    </message>
    <message>
        <source>西班牙语</source>
        <translation>Espagnol</translation>
    </message>
    <message>
        <source>请输入以 http://、https:// 或 mailto: 开头的链接</source>
        <translation>Saisissez une adresse commençant par http://, https:// ou mailto:</translation>
    </message>
    <message>
        <source>请输入关键词</source>
        <translation>Saisissez un mot-clé</translation>
    </message>
    <message>
        <source>请输入文本</source>
        <translation>Saisissez le texte</translation>
    </message>
    <message>
        <source>请输入链接网址</source>
        <translation>Saisissez l'adresse du lien</translation>
    </message>
    <message>
        <source>越南语</source>
        <translation>Vietnamien</translation>
    </message>
    <message>
        <source>转换</source>
        <translation>Convertir</translation>
    </message>
    <message>
        <source>阿拉伯语</source>
        <translation>Arabe</translation>
    </message>
    <message>
        <source>需带有协议，如</source>
        <translation>Avec le protocole, p. ex.</translation>
    </message>
    <message>
        <source>韩语</source>
        <translation>Coréen</translation>
    </message>
    <message>
        <source>颜色</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>此设备没有可用的相机</source>
        <translation>Aucune caméra disponible sur cet appareil</translation>
    </message>
    <message>
        <source>图片和视频</source>
        <translation>Images et vidéos</translation>
    </message>
    <message>
        <source>图片读取失败</source>
        <translation>Impossible de lire l'image</translation>
    </message>
    <message>
        <source>相册选择</source>
        <translation>Choisir une image</translation>
    </message>
    <message>
        <source>视频选择</source>
        <translation>Choisir une vidéo</translation>
    </message>
    <message>
        <source>拍照获取</source>
        <translation>Prendre une photo</translation>
    </message>
    <message>
        <source>文字识别失败</source>
        <translation>Aucun texte n'a pu être reconnu</translation>
    </message>
    <message>
        <source>正在识别文字…</source>
        <translation>Reconnaissance du texte…</translation>
    </message>
    <message>
        <source>文件不存在</source>
        <translation>Le fichier n'existe pas</translation>
    </message>
    <message>
        <source>文件名无效</source>
        <translation>Nom de fichier non valide</translation>
    </message>
    <message>
        <source>请先选择一个记忆库</source>
        <translation>Choisissez d'abord un paquet</translation>
    </message>
    <message>
        <source>压缩包无法解压</source>
        <translation>Impossible de décompresser l'archive</translation>
    </message>
    <message>
        <source>压缩包含有不安全的文件名，未导入</source>
        <translation>L'archive contient des noms de fichiers dangereux ; rien n'a été importé</translation>
    </message>
    <message>
        <source>压缩包中没有图片或视频</source>
        <translation>L'archive ne contient ni images ni vidéos</translation>
    </message>
    <message>
        <source>请先添加图片或视频</source>
        <translation>Ajoutez d'abord des images ou des vidéos</translation>
    </message>
    <message>
        <source>上传zip文件</source>
        <translation>Importer un fichier ZIP</translation>
    </message>
    <message>
        <source>APP会根据解压后的图片编号一张一卡自动制卡</source>
        <translation>Une carte par image, dans l'ordre des numéros des images</translation>
    </message>
    <message>
        <source>添加图片/视频</source>
        <translation>Ajouter des images/vidéos</translation>
    </message>
    <message>
        <source>文件读取失败</source>
        <translation>Impossible de lire le fichier</translation>
    </message>
    <message>
        <source>文件分析中</source>
        <translation>Analyse du fichier</translation>
    </message>
    <message>
        <source>内容分析中</source>
        <translation>Analyse du contenu</translation>
    </message>
    <message>
        <source>卡片制作中</source>
        <translation>Création des cartes</translation>
    </message>
    <message>
        <source>文件分析失败</source>
        <translation>Le fichier n'a pas pu être analysé</translation>
    </message>
    <message>
        <source>文本内容为空</source>
        <translation>Le texte est vide</translation>
    </message>
    <message>
        <source>请重新尝试～</source>
        <translation>Veuillez réessayer~</translation>
    </message>
    <message>
        <source>清理缓存中～</source>
        <translation>Nettoyage du cache~</translation>
    </message>
    <message>
        <source>暂无卡片可保存</source>
        <translation>Aucune carte à enregistrer pour l'instant</translation>
    </message>
    <message>
        <source>上传文件(支持word,pdf,图片等)</source>
        <translation>Téléverser un fichier (Word, PDF, images, ...)</translation>
    </message>
    <message>
        <source>已经创建卡片数量：</source>
        <translation>Cartes créées : </translation>
    </message>
    <message>
        <source>Word文档制卡</source>
        <translation>Cartes depuis Word</translation>
    </message>
    <message>
        <source>批量生成</source>
        <translation>Générer</translation>
    </message>
    <message>
        <source>打开Word文档</source>
        <translation>Ouvrir un document Word</translation>
    </message>
    <message>
        <source>标记问题</source>
        <translation>Marquer la question</translation>
    </message>
    <message>
        <source>标记答案</source>
        <translation>Marquer la réponse</translation>
    </message>
    <message>
        <source>打开Word文档后，选择标记问题或标记答案，再点击文档中的段落、列表或图片</source>
        <translation>Ouvrez un document Word, choisissez Marquer la question ou Marquer la réponse, puis cliquez sur les paragraphes, listes ou images du document</translation>
    </message>
    <message>
        <source>无法读取这个Word文档</source>
        <translation>Impossible de lire ce document Word</translation>
    </message>
    <message>
        <source>请点击内容</source>
        <translation>Cliquez sur le contenu pour le marquer</translation>
    </message>
    <message>
        <source>批量制卡成功！请在首页刷新查看～</source>
        <translation>Cartes créées ! Actualisez l'accueil pour les voir~</translation>
    </message>
    <message>
        <source>没有标记为问题或答案的内容</source>
        <translation>Rien n'est marqué comme question ou réponse</translation>
    </message>
    <message>
        <source>批量制卡成功</source>
        <translation>Cartes créées</translation>
    </message>
    <message>
        <source>PDF制卡</source>
        <translation>Cartes depuis un PDF</translation>
    </message>
    <message>
        <source>快速制卡</source>
        <translation>Création rapide</translation>
    </message>
    <message>
        <source>逐页制作</source>
        <translation>Page par page</translation>
    </message>
    <message>
        <source>选择一个记忆库（不选择会新建）</source>
        <translation>Choisir un paquet (sinon un nouveau est créé)</translation>
    </message>
    <message>
        <source>上传PDF文件</source>
        <translation>Importer un fichier PDF</translation>
    </message>
    <message>
        <source>确定快速制卡吗？</source>
        <translation>Créer les cartes rapidement ?</translation>
    </message>
    <message>
        <source>快速制卡会将PDF的内容每一页做成一张卡片学习</source>
        <translation>Chaque page du PDF devient une carte à étudier</translation>
    </message>
    <message>
        <source>确认制作</source>
        <translation>Créer</translation>
    </message>
    <message>
        <source>制作中～</source>
        <translation>Création…</translation>
    </message>
    <message>
        <source>请先上传PDF文件</source>
        <translation>Importez d'abord un fichier PDF</translation>
    </message>
    <message>
        <source>PDF文件无法打开</source>
        <translation>Impossible d'ouvrir le fichier PDF</translation>
    </message>
    <message>
        <source>PDF没有可以制卡的页面</source>
        <translation>Le PDF n'a aucune page utilisable</translation>
    </message>
    <message>
        <source>记忆库创建失败</source>
        <translation>Impossible de créer le paquet</translation>
    </message>
    <message>
        <source>上一页</source>
        <translation>Page précédente</translation>
    </message>
    <message>
        <source>下一页</source>
        <translation>Page suivante</translation>
    </message>
    <message>
        <source>制作成功</source>
        <translation>Carte créée</translation>
    </message>
    <message>
        <source>在图片上拖动画出遮挡，选中后可移动、缩放或删除</source>
        <translation>Glissez sur l'image pour dessiner un cache ; sélectionnez-le pour le déplacer, le redimensionner ou le supprimer</translation>
    </message>
    <message>
        <source>请先画出至少一个遮挡</source>
        <translation>Dessinez d'abord au moins un cache</translation>
    </message>
    <message>
        <source>所有记忆库</source>
        <translation>Tous les paquets</translation>
    </message>
    <message>
        <source>学习情况</source>
        <translation>Aperçu</translation>
    </message>
    <message>
        <source>学习行为</source>
        <translation>Réponses</translation>
    </message>
    <message>
        <source>学习数量</source>
        <translation>Cartes étudiées</translation>
    </message>
    <message>
        <source>记忆曲线</source>
        <translation>Courbe de mémoire</translation>
    </message>
    <message>
        <source>以天为周期</source>
        <translation>Par jour</translation>
    </message>
    <message>
        <source>以周为周期</source>
        <translation>Par semaine</translation>
    </message>
    <message>
        <source>以月为周期</source>
        <translation>Par mois</translation>
    </message>
    <message>
        <source>以年为周期</source>
        <translation>Par année</translation>
    </message>
    <message>
        <source>当日学习卡片数量</source>
        <translation>Nouvelles cartes étudiées</translation>
    </message>
    <message>
        <source>当日学习时间(分钟)</source>
        <translation>Temps d'étude (minutes)</translation>
    </message>
    <message>
        <source>总学习次数：</source>
        <translation>Révisions au total : </translation>
    </message>
    <message>
        <source>平均每天学习次数：</source>
        <translation>Révisions par période : </translation>
    </message>
    <message>
        <source>总学习卡片数量：</source>
        <translation>Cartes étudiées au total : </translation>
    </message>
    <message>
        <source>平均每天学习卡片：</source>
        <translation>Cartes par période : </translation>
    </message>
    <message>
        <source>总学习时长：</source>
        <translation>Temps d'étude total : </translation>
    </message>
    <message>
        <source>平均每天学习时长：</source>
        <translation>Minutes par période : </translation>
    </message>
    <message>
        <source>分钟</source>
        <translation> min</translation>
    </message>
    <message>
        <source>掌握</source>
        <translation>Maîtrisées</translation>
    </message>
    <message>
        <source>总掌握数量：</source>
        <translation>Cartes maîtrisées : </translation>
    </message>
    <message>
        <source>掌握数量占比：</source>
        <translation>Part maîtrisée : </translation>
    </message>
    <message>
        <source>今日</source>
        <translation>Étude</translation>
    </message>
    <message>
        <source>学习时长</source>
        <translation>Temps d'étude</translation>
    </message>
    <message>
        <source>学习天数</source>
        <translation>Jours d'étude</translation>
    </message>
    <message>
        <source>学习次数</source>
        <translation>Révisions</translation>
    </message>
    <message>
        <source>次</source>
        <translation></translation>
    </message>
    <message>
        <source>学习热力图</source>
        <translation>Carte de chaleur</translation>
    </message>
    <message>
        <source>总体情况</source>
        <translation>Totaux</translation>
    </message>
    <message>
        <source>学习行为分布</source>
        <translation>Révisions</translation>
    </message>
    <message>
        <source>卡片掌握情况</source>
        <translation>Maîtrise</translation>
    </message>
    <message>
        <source>每日学习卡片数</source>
        <translation>Cartes par jour</translation>
    </message>
    <message>
        <source>每日学习时间</source>
        <translation>Temps par jour</translation>
    </message>
    <message>
        <source>已掌握卡片数量：</source>
        <translation>Cartes maîtrisées : </translation>
    </message>
    <message>
        <source>掌握卡片数量占比</source>
        <translation>Part des cartes maîtrisées </translation>
    </message>
    <message>
        <source>总学习时间：</source>
        <translation>Temps total : </translation>
    </message>
    <message>
        <source>平均每天学习时间：</source>
        <translation>Moyenne par jour : </translation>
    </message>
    <message>
        <source>平均每张卡片学习时间：</source>
        <translation>Moyenne par carte : </translation>
    </message>
    <message>
        <source>学习了</source>
        <translation>étudiées : </translation>
    </message>
    <message>
        <source>你的遗忘曲线</source>
        <translation>Votre courbe</translation>
    </message>
    <message>
        <source>常规遗忘曲线</source>
        <translation>Courbe d'oubli habituelle</translation>
    </message>
    <message>
        <source>总学习卡片数：</source>
        <translation>Cartes étudiées : </translation>
    </message>
    <message>
        <source>总掌握卡片数：</source>
        <translation>Cartes maîtrisées : </translation>
    </message>
    <message>
        <source>为 Brilo 评分</source>
        <translation>Noter Brilo</translation>
    </message>
    <message>
        <source>此平台不提供应用内评分。</source>
        <translation>La notation dans l’application n’est pas disponible sur cette plateforme.</translation>
    </message>
    <message>
        <source>个人中心</source>
        <translation>Profil</translation>
    </message>
    <message>
        <source>昵称</source>
        <translation>Pseudo</translation>
    </message>
    <message>
        <source>注销账号</source>
        <translation>Supprimer le compte</translation>
    </message>
    <message>
        <source>退出登录</source>
        <translation>Se déconnecter</translation>
    </message>
    <message>
        <source>更新头像成功</source>
        <translation>Avatar mis à jour</translation>
    </message>
    <message>
        <source>设置昵称</source>
        <translation>Choisir un pseudo</translation>
    </message>
    <message>
        <source>退出成功～</source>
        <translation>Déconnecté</translation>
    </message>
    <message>
        <source>注销成功～</source>
        <translation>Compte supprimé</translation>
    </message>
    <message>
        <source>连续学习</source>
        <translation>Série d'étude : </translation>
    </message>
    <message>
        <source>自动云同步</source>
        <translation>Synchronisation automatique</translation>
    </message>
    <message>
        <source>销售数据</source>
        <translation>Données de vente</translation>
    </message>
    <message>
        <source>成为认证卡片作者</source>
        <translation>Devenir auteur de cartes certifié</translation>
    </message>
    <message>
        <source>认证卡片作者</source>
        <translation>Auteur de cartes certifié</translation>
    </message>
    <message>
        <source>我的收藏</source>
        <translation>Favoris</translation>
    </message>
    <message>
        <source>使用帮助</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>隐私协议</source>
        <translation>Confidentialité</translation>
    </message>
    <message>
        <source>联系客服</source>
        <translation>Contact</translation>
    </message>
    <message>
        <source>关于我们</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>给予好评</source>
        <translation>Noter</translation>
    </message>
    <message>
        <source>数据备份</source>
        <translation>Sauvegardes</translation>
    </message>
    <message>
        <source>媒体管理</source>
        <translation>Médias</translation>
    </message>
    <message>
        <source>音频缓存</source>
        <translation>Cache audio</translation>
    </message>
    <message>
        <source>您的作者身份正在审核中～</source>
        <translation>Votre demande d'auteur est en cours d'examen</translation>
    </message>
    <message>
        <source>下载中～</source>
        <translation>Téléchargement…</translation>
    </message>
    <message>
        <source>已经保存到系统相册</source>
        <translation>Enregistré dans les images</translation>
    </message>
    <message>
        <source>添加客服微信</source>
        <translation>Ajouter le support sur WeChat</translation>
    </message>
    <message>
        <source>点击二维码保存到相册</source>
        <translation>Cliquez sur le QR code pour l'enregistrer</translation>
    </message>
    <message>
        <source>检查更新</source>
        <translation>Rechercher des mises à jour</translation>
    </message>
    <message>
        <source>联系我们</source>
        <translation>Contact</translation>
    </message>
    <message>
        <source>暂无版本更新</source>
        <translation>Vous avez la dernière version</translation>
    </message>
    <message>
        <source>解绑成功</source>
        <translation>Dissocié</translation>
    </message>
    <message>
        <source>绑定成功</source>
        <translation>Associé</translation>
    </message>
    <message>
        <source>发布卡包</source>
        <translation>Publier le paquet</translation>
    </message>
    <message>
        <source>导出失败</source>
        <translation>Échec de l'export</translation>
    </message>
    <message>
        <source>发布成功，请等待审核</source>
        <translation>Publié, en attente de validation</translation>
    </message>
    <message>
        <source>选择分类</source>
        <translation>Choisir une catégorie</translation>
    </message>
    <message>
        <source>申请成为创作者</source>
        <translation>Devenir créateur</translation>
    </message>
    <message>
        <source>欢迎有原创能力的作者入驻平台，提供高质量知识卡片，平台不收取任何抽成！</source>
        <translation>Les auteurs d'œuvres originales sont les bienvenus pour proposer des cartes de qualité ; la plateforme ne prend aucune commission !</translation>
    </message>
    <message>
        <source>平台资源发布网站：</source>
        <translation>Site de publication : </translation>
    </message>
    <message>
        <source>姓名</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>请输入姓名</source>
        <translation>Saisissez votre nom</translation>
    </message>
    <message>
        <source>手机号</source>
        <translation>Numéro de mobile</translation>
    </message>
    <message>
        <source>验证码</source>
        <translation>Code</translation>
    </message>
    <message>
        <source> (点击查看当日学习卡片)</source>
        <translation> (touchez un jour pour voir ses cartes)</translation>
    </message>
    <message>
        <source>当日学习卡片</source>
        <translation>Cartes étudiées ce jour : </translation>
    </message>
    <message>
        <source>连续学习天数</source>
        <translation>jours d'étude consécutifs</translation>
    </message>
    <message>
        <source>年度连续学习天数前三名将在年尾获得精美礼品一份</source>
        <translation>Les trois premiers en jours d'étude consécutifs de l'année recevront un cadeau en fin d'année</translation>
    </message>
    <message>
        <source>加载更多</source>
        <translation>Charger plus</translation>
    </message>
    <message>
        <source>没有更多了</source>
        <translation>Rien de plus</translation>
    </message>
    <message>
        <source>资源详情</source>
        <translation>Détails de la ressource</translation>
    </message>
    <message>
        <source>卡片数量（张）</source>
        <translation>Cartes</translation>
    </message>
    <message>
        <source>资源大小</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>介绍</source>
        <translation>Présentation</translation>
    </message>
    <message>
        <source>预览</source>
        <translation>Aperçu</translation>
    </message>
    <message>
        <source>导入成功，请到首页刷新查看</source>
        <translation>Importé. Actualisez l'accueil pour le voir</translation>
    </message>
    <message>
        <source>学习人数</source>
        <translation>Apprenants</translation>
    </message>
    <message>
        <source>免费</source>
        <translation>Gratuit</translation>
    </message>
    <message>
        <source>创建备份失败</source>
        <translation>Échec de la sauvegarde</translation>
    </message>
    <message>
        <source>备份文件不存在</source>
        <translation>Le fichier de sauvegarde n'existe pas</translation>
    </message>
    <message>
        <source>正在同步，同步结束后再恢复备份</source>
        <translation>Synchronisation en cours ; restaurez la sauvegarde une fois terminée</translation>
    </message>
    <message>
        <source>记忆库文件是只读的，不能恢复备份</source>
        <translation>Le fichier de la collection est en lecture seule ; restauration impossible</translation>
    </message>
    <message>
        <source>当前数据备份失败，未恢复</source>
        <translation>Impossible de sauvegarder les données actuelles ; rien n'a été restauré</translation>
    </message>
    <message>
        <source>备份文件已损坏，无法恢复</source>
        <translation>Le fichier de sauvegarde est endommagé et ne peut pas être restauré</translation>
    </message>
    <message>
        <source>恢复备份失败</source>
        <translation>Échec de la restauration</translation>
    </message>
    <message>
        <source>请先选择文件</source>
        <translation>Sélectionnez d'abord des fichiers</translation>
    </message>
    <message>
        <source>创建备份</source>
        <translation>Créer une sauvegarde</translation>
    </message>
    <message>
        <source>创建备份成功</source>
        <translation>Sauvegarde créée</translation>
    </message>
    <message>
        <source>删除此备份，将不可再找到此备份了</source>
        <translation>Une fois supprimée, cette sauvegarde sera introuvable</translation>
    </message>
    <message>
        <source>确定删除此备份吗？</source>
        <translation>Supprimer cette sauvegarde ?</translation>
    </message>
    <message>
        <source>恢复此备份，会以此备份数据为基础展示数据</source>
        <translation>Après la restauration, les données de cette sauvegarde seront affichées</translation>
    </message>
    <message>
        <source>恢复备份成功</source>
        <translation>Sauvegarde restaurée</translation>
    </message>
    <message>
        <source>备份日期：</source>
        <translation>Date : </translation>
    </message>
    <message>
        <source>文件大小：</source>
        <translation>Taille : </translation>
    </message>
    <message>
        <source>删除备份</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>恢复备份</source>
        <translation>Restaurer</translation>
    </message>
    <message>
        <source>删除文件</source>
        <translation>Supprimer les fichiers</translation>
    </message>
    <message>
        <source>删除此媒体文件，将不可再找到了</source>
        <translation>Les fichiers supprimés seront introuvables</translation>
    </message>
    <message>
        <source>确定删除此媒体文件吗？</source>
        <translation>Supprimer les fichiers sélectionnés ?</translation>
    </message>
    <message>
        <source>未使用</source>
        <translation>Inutilisés</translation>
    </message>
    <message>
        <source>文件名称：</source>
        <translation>Nom : </translation>
    </message>
    <message>
        <source>文件被使用</source>
        <translation>Utilisé</translation>
    </message>
    <message>
        <source>文件未使用</source>
        <translation>Inutilisé</translation>
    </message>
    <message>
        <source>播放</source>
        <translation>Lire</translation>
    </message>
    <message>
        <source>学习记录读取失败</source>
        <translation>Impossible de lire l'historique d'étude</translation>
    </message>
    <message>
        <source>当周学习卡片数量</source>
        <translation>Cartes étudiées cette semaine</translation>
    </message>
    <message>
        <source>当月学习卡片数量</source>
        <translation>Cartes étudiées ce mois-ci</translation>
    </message>
    <message>
        <source>当年学习卡片数量</source>
        <translation>Cartes étudiées cette année</translation>
    </message>
    <message>
        <source>当周学习时间(分钟)</source>
        <translation>Temps d'étude par semaine (minutes)</translation>
    </message>
    <message>
        <source>当月学习时间(分钟)</source>
        <translation>Temps d'étude par mois (minutes)</translation>
    </message>
    <message>
        <source>当年学习时间(分钟)</source>
        <translation>Temps d'étude par an (minutes)</translation>
    </message>
    <message>
        <source>图片/视频</source>
        <translation>Images/vidéos</translation>
    </message>
    <message>
        <source>文本</source>
        <translation>Texte</translation>
    </message>
    <message>
        <source>文档</source>
        <translation>Documents</translation>
    </message>
    <message>
        <source>媒体同步失败：云端媒体包过大</source>
        <translation>Échec de la synchronisation des médias : un paquet de médias du cloud est trop volumineux</translation>
    </message>
    <message>
        <source>网页端编辑请访问</source>
        <translation>Pour modifier sur le web, rendez-vous sur</translation>
    </message>
    <message>
        <source>模板不存在（%1）</source>
        <translation>Type de note introuvable (%1)</translation>
    </message>
    <message>
        <source>此笔记的模板（%1）已不存在，请先更换模板再保存</source>
        <translation>Le type de cette note (%1) n'existe plus. Choisissez un autre type de note avant d'enregistrer.</translation>
    </message>
    <message>
        <source>字段%1</source>
        <translation>Champ %1</translation>
    </message>
    <message>
        <source>表格太大，无法导入：最多 %1 行、%2 个单元格，请拆分后再导入</source>
        <translation>Le tableau est trop volumineux pour être importé : au plus %1 lignes et %2 cellules. Divisez-le puis importez les parties.</translation>
    </message>
    <message>
        <source>文本太大，无法导入：最多 %1 MB，请拆分后再导入</source>
        <translation>Le texte est trop volumineux pour être importé : au plus %1 Mo. Divisez-le puis importez les parties.</translation>
    </message>
    <message>
        <source>内容太多，无法导入：一次最多 %1 张卡片，请拆分后再导入</source>
        <translation>Trop de contenu à importer : au plus %1 cartes à la fois. Divisez-le puis importez les parties.</translation>
    </message>
    <message>
        <source>读取表格</source>
        <translation>Lecture du tableau</translation>
    </message>
    <message>
        <source>正在制卡</source>
        <translation>Création des cartes</translation>
    </message>
    <message>
        <source>正在取消…</source>
        <translation>Annulation…</translation>
    </message>
    <message>
        <source>已取消，没有制作卡片</source>
        <translation>Annulé ; aucune carte n’a été créée</translation>
    </message>
    <message>
        <source>第%1页是空白页，没有制卡</source>
        <translation>La page %1 est vide ; aucune carte n’a été créée</translation>
    </message>
    <message>
        <source>%1 个文件无法读取：%2</source>
        <translation>%1 fichiers n’ont pas pu être lus : %2</translation>
    </message>
    <message>
        <source>正在恢复备份</source>
        <translation>Restauration de la sauvegarde</translation>
    </message>
    <message>
        <source>服务器回复超过%1，已停止接收</source>
        <translation>La réponse du serveur a dépassé %1 et a été interrompue</translation>
    </message>
    <message>
        <source>文件超过%1，已停止下载</source>
        <translation>Le fichier dépasse %1 ; le téléchargement a été arrêté</translation>
    </message>
    <message>
        <source>下载失败，请检查网络后重试</source>
        <translation>Échec du téléchargement. Vérifiez le réseau et réessayez</translation>
    </message>
    <message>
        <source>另一个下载正在进行，请稍后再试</source>
        <translation>Un autre téléchargement est en cours ; réessayez plus tard</translation>
    </message>
    <message>
        <source>下载地址无效</source>
        <translation>L'adresse de téléchargement n'est pas valide</translation>
    </message>
    <message>
        <source>服务器返回的数据格式不正确</source>
        <translation>Le serveur a renvoyé des données dans un format inattendu</translation>
    </message>
    <message>
        <source>个人资料加载失败</source>
        <translation>Impossible de charger le profil</translation>
    </message>
    <message>
        <source>个人资料加载失败：%1</source>
        <translation>Impossible de charger le profil : %1</translation>
    </message>
    <message>
        <source>个人资料加载失败，请稍后重试</source>
        <translation>Impossible de charger le profil. Réessayez plus tard</translation>
    </message>
    <message>
        <source>重试</source>
        <translation>Réessayer</translation>
    </message>
    <message>
        <source>无法连接服务器，请检查网络后重试</source>
        <translation>Impossible de joindre le serveur. Vérifiez le réseau et réessayez.</translation>
    </message>
    <message>
        <source>加载失败，请重试</source>
        <translation>Échec du chargement. Veuillez réessayer.</translation>
    </message>
    <message>
        <source>服务器返回的数据有误，请稍后重试</source>
        <translation>Le serveur a envoyé des données illisibles. Réessayez plus tard.</translation>
    </message>
    <message>
        <source>暂无排行数据</source>
        <translation>Pas encore de classement</translation>
    </message>
    <message>
        <source>封面上传失败</source>
        <translation>Impossible de téléverser la couverture</translation>
    </message>
    <message>
        <source>封面上传失败，请检查网络后重试</source>
        <translation>Impossible de téléverser la couverture. Vérifiez le réseau et réessayez.</translation>
    </message>
    <message>
        <source>游客用户</source>
        <translation>Invité</translation>
    </message>
    <message>
        <source>用户名</source>
        <translation>Nom d'utilisateur</translation>
    </message>
    <message>
        <source>图片过大（%1），未显示</source>
        <translation>Image trop grande (%1), non affichée</translation>
    </message>
    <message>
        <source>Word文档超过%1 MB，无法打开</source>
        <translation>Le document Word dépasse %1 Mo et ne peut pas être ouvert</translation>
    </message>
    <message>
        <source>名称</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>链接网址</source>
        <translation>Adresse du lien</translation>
    </message>
    <message>
        <source>请求出错～</source>
        <translation>La requête a échoué</translation>
    </message>
    <message>
        <source>网络错误～</source>
        <translation>Erreur réseau</translation>
    </message>
    <message>
        <source>重置成功</source>
        <translation>Remise en carte nouvelle</translation>
    </message>
    <message>
        <source>已经学完</source>
        <translation>Tout est étudié</translation>
    </message>
    <message>
        <source>无笔记内容</source>
        <translation>La note n'a pas de contenu</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>Actualiser</translation>
    </message>
    <message>
        <source>以上内容由AI生成，请注意甄别！</source>
        <translation>Le contenu ci-dessus a été généré par une IA ; vérifiez-le.</translation>
    </message>
    <message>
        <source>跳过</source>
        <translation>Passer</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>Effacer</translation>
    </message>
    <message>
        <source>暂停</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>学练模式</source>
        <translation>Étude et exercice</translation>
    </message>
    <message>
        <source>普通模式</source>
        <translation>Mode normal</translation>
    </message>
    <message>
        <source>切换为学练模式</source>
        <translation>Passer en mode étude et exercice</translation>
    </message>
    <message>
        <source>切换为学练模式，会在每张卡片学习之后自动出题进行考验，边学边练</source>
        <translation>En mode étude et exercice, chaque carte étudiée est suivie d'une question : vous vous exercez en apprenant.</translation>
    </message>
    <message>
        <source>增加临时新卡学习量</source>
        <translation>Cartes nouvelles en plus aujourd'hui</translation>
    </message>
    <message>
        <source>增加临时复习卡学习量</source>
        <translation>Révisions en plus aujourd'hui</translation>
    </message>
    <message>
        <source>文字</source>
        <translation>Texte</translation>
    </message>
    <message>
        <source>查词</source>
        <translation>Définition</translation>
    </message>
    <message>
        <source>学习天数还不够，再学几天就能看到你的遗忘曲线</source>
        <translation>Pas encore assez de jours d'étude. Étudiez encore quelques jours pour voir votre courbe de l'oubli.</translation>
    </message>
    <message>
        <source>请先登录，再进行云同步</source>
        <translation>Connectez-vous d'abord, puis synchronisez</translation>
    </message>
    <message>
        <source>无法连接同步服务器，请检查网络后重试</source>
        <translation>Impossible de joindre le serveur de synchronisation. Vérifiez le réseau et réessayez</translation>
    </message>
    <message>
        <source>同步失败：云端数据未能写入本地</source>
        <translation>Échec de la synchronisation : les données du cloud n'ont pas pu être écrites sur cet appareil</translation>
    </message>
    <message>
        <source>同步失败：同步中切换了账号，请重新同步</source>
        <translation>Échec de la synchronisation : le compte a changé pendant la synchronisation. Synchronisez à nouveau</translation>
    </message>
    <message>
        <source>同步失败：服务器没有开始同步，请稍后重试</source>
        <translation>Échec de la synchronisation : le serveur n'a pas démarré la synchronisation. Réessayez plus tard</translation>
    </message>
    <message>
        <source>同步失败：上传本地数据时出错</source>
        <translation>Échec de la synchronisation lors de l'envoi des données de cet appareil</translation>
    </message>
    <message>
        <source>同步失败：下载云端数据时出错</source>
        <translation>Échec de la synchronisation lors du téléchargement des données du cloud</translation>
    </message>
    <message>
        <source>同步失败：提交同步时出错</source>
        <translation>Échec lors de la finalisation de la synchronisation</translation>
    </message>
    <message>
        <source>同步失败：核对数据时出错</source>
        <translation>Échec de la synchronisation lors de la vérification des données</translation>
    </message>
    <message>
        <source>同步失败：打包本地数据时出错</source>
        <translation>Échec de la synchronisation lors de l'empaquetage des données de cet appareil</translation>
    </message>
    <message>
        <source>同步失败：合并前备份本地数据时出错</source>
        <translation>Échec de la synchronisation lors de la sauvegarde des données avant la fusion</translation>
    </message>
    <message>
        <source>同步失败：读取本地数据时出错</source>
        <translation>Échec de la synchronisation lors de la lecture des données de cet appareil</translation>
    </message>
    <message>
        <source>文件读取失败，请检查文件后重新尝试～</source>
        <translation>Impossible de lire le fichier. Vérifiez-le et réessayez</translation>
    </message>
    <message>
        <source>文件上传失败，请重新尝试～</source>
        <translation>L'envoi du fichier a échoué. Réessayez</translation>
    </message>
    <message>
        <source>文件上传失败</source>
        <translation>Échec de l'envoi du fichier</translation>
    </message>
    <message>
        <source>读取文件内容失败，请重新尝试～</source>
        <translation>Impossible de lire le contenu du fichier. Réessayez</translation>
    </message>
    <message>
        <source>有%1段内容生成卡片失败，请重新尝试～</source>
        <translation>Impossible de générer des cartes pour %1 section(s). Réessayez</translation>
    </message>
    <message>
        <source>还没有媒体文件，卡片里的图片、音频和视频会出现在这里</source>
        <translation>Aucun fichier multimédia. Les images, sons et vidéos des cartes apparaissent ici</translation>
    </message>
    <message>
        <source>还没有缓存的朗读音频，朗读过的内容会缓存在这里</source>
        <translation>Aucun audio de lecture en cache. Ce qui est lu à voix haute est conservé ici</translation>
    </message>
    <message>
        <source>还没有笔记，学习时给卡片写的笔记会出现在这里</source>
        <translation>Aucune note. Les notes écrites sur les cartes pendant l'étude apparaissent ici</translation>
    </message>
    <message>
        <source>还没有收藏的卡片，学习时点收藏的卡片会出现在这里</source>
        <translation>Aucune carte favorite. Les cartes ajoutées aux favoris pendant l'étude apparaissent ici</translation>
    </message>
    <message>
        <source>移动成功</source>
        <translation>Déplacé</translation>
    </message>
    <message>
        <source>删除后所有的子记忆库和卡片均会被删除</source>
        <comment>deck</comment>
        <translation>Tous ses sous-paquets et cartes seront aussi supprimés</translation>
    </message>
    <message>
        <source>Word文档查看器无法打开，请检查存储空间后重新打开此页面</source>
        <translation>Impossible d'ouvrir la visionneuse Word. Vérifiez l'espace de stockage disponible, puis rouvrez cette page.</translation>
    </message>
    <message>
        <source>服务器没有返回资料，请稍后重试</source>
        <translation>Le serveur n'a pas renvoyé le profil. Veuillez réessayer plus tard.</translation>
    </message>
    <message>
        <source>启动时的数据备份未能写入：%1</source>
        <translation>La sauvegarde au démarrage n'a pas pu être écrite : %1</translation>
    </message>
    <message>
        <source>所有文件</source>
        <translation>Tous les fichiers</translation>
    </message>
    <message>
        <source>同步失败：云端数据不完整，本地数据没有改动，请稍后重试</source>
        <translation>Échec de la synchronisation : les données du cloud sont incomplètes. Vos données locales n’ont pas été modifiées ; veuillez réessayer plus tard.</translation>
    </message>
    <message>
        <source>正在填入文本</source>
        <translation>Insertion du texte</translation>
    </message>
    <message>
        <source>Word文档解压后过大，无法打开，请拆分成较小的文档后再试</source>
        <translation>Ce document Word est trop volumineux une fois décompressé et ne peut pas être ouvert. Divisez-le en documents plus petits et réessayez.</translation>
    </message>
    <message>
        <source>卡片已在别处更改，已重新显示</source>
        <translation>Cette carte a été modifiée ailleurs et est affichée à nouveau</translation>
    </message>
    <message>
        <source>卡片已在别处更改，无法撤销</source>
        <translation>Cette carte a été modifiée ailleurs ; la réponse ne peut pas être annulée</translation>
    </message>
    <message>
        <source>移动成功，请在首页刷新查看～</source>
        <translation>Déplacé. Actualisez l'accueil pour le voir~</translation>
    </message>
    <message>
        <source>卡片已在别处更改，已跳过</source>
        <translation>Cette carte a été modifiée ailleurs et est ignorée</translation>
    </message>
    <message>
        <source>Brilo 已在运行，但没有响应。请稍等片刻，或关闭它后再打开。</source>
        <translation>Brilo est déjà ouvert mais ne répond pas. Patientez un instant, ou fermez-le puis rouvrez-le.</translation>
    </message>
    <message>
        <source>表格文件解压后超过 %1 MB，无法导入，请拆分后再导入</source>
        <translation>Le classeur dépasse %1 Mo une fois décompressé et ne peut pas être importé. Scindez-le puis importez à nouveau</translation>
    </message>
    <message>
        <source>表格中的文字超过 %1 MB，无法导入，请拆分后再导入</source>
        <translation>Le texte du classeur dépasse %1 Mo et ne peut pas être importé. Scindez-le puis importez à nouveau</translation>
    </message>
    <message>
        <source>磁盘空间不足</source>
        <translation>le disque est plein</translation>
    </message>
    <message>
        <source>存放位置是只读的</source>
        <translation>l'emplacement est en lecture seule</translation>
    </message>
    <message>
        <source>读写磁盘时出错</source>
        <translation>une erreur s'est produite lors de la lecture ou de l'écriture du disque</translation>
    </message>
    <message>
        <source>没有写入权限或无法创建文件</source>
        <translation>l'écriture n'est pas autorisée ou le fichier ne peut pas être créé</translation>
    </message>
    <message>
        <source>记忆库一直被占用</source>
        <translation>la collection est restée occupée</translation>
    </message>
    <message>
        <source>未知错误</source>
        <translation>erreur inconnue</translation>
    </message>
    <message>
        <source>备份文件夹的位置被一个同名文件占用</source>
        <translation>un fichier du même nom occupe l'emplacement du dossier de sauvegarde</translation>
    </message>
    <message>
        <source>备份文件夹无法创建</source>
        <translation>le dossier de sauvegarde ne peut pas être créé</translation>
    </message>
    <message>
        <source>同步未完成：同步期间云端数据多次变化，请稍后再同步一次</source>
        <translation>Synchronisation inachevée : les données du cloud ont changé plusieurs fois pendant la synchronisation. Veuillez synchroniser à nouveau plus tard.</translation>
    </message>
    <message>
        <source>下载过慢，已停止，请检查网络后重试</source>
        <translation>Le téléchargement était trop lent et a été arrêté. Vérifiez le réseau et réessayez</translation>
    </message>
    <message>
        <source>文档中的图片合计过大，此图片未显示</source>
        <translation>Les images de ce document sont trop volumineuses au total ; cette image n'est pas affichée</translation>
    </message>
    <message>
        <source>Word文档的文字解压后超过%1 MB，无法打开，请拆分成较小的文档后再试</source>
        <translation>Le texte de ce document Word dépasse %1 Mo une fois décompressé et ne peut pas être ouvert. Divisez-le en documents plus petits et réessayez.</translation>
    </message>
    <message>
        <source>Word文档的段落和格式超过%1处，无法打开，请拆分成较小的文档后再试</source>
        <translation>Ce document Word compte plus de %1 paragraphes et mises en forme et ne peut pas être ouvert. Divisez-le en documents plus petits et réessayez.</translation>
    </message>
    <message>
        <source>Word文档转换后超过%1个段落、表格和格式，无法打开，请拆分成较小的文档后再试</source>
        <translation>Une fois converti, ce document Word compte plus de %1 paragraphes, tableaux et mises en forme et ne peut pas être ouvert. Divisez-le en documents plus petits et réessayez.</translation>
    </message>
    <message>
        <source>Word文档转换后超过%1个字符，无法打开，请拆分成较小的文档后再试</source>
        <translation>Une fois converti, ce document Word compte plus de %1 caractères et ne peut pas être ouvert. Divisez-le en documents plus petits et réessayez.</translation>
    </message>
    <message>
        <source>录音没有写成文件，请再录一次</source>
        <translation>L'enregistrement n'a pas été écrit dans un fichier. Veuillez réenregistrer.</translation>
    </message>
    <message>
        <source>这段录音无法播放，文件已保留在用户文件夹</source>
        <translation>Cet enregistrement ne peut pas être lu. Le fichier a été conservé dans le dossier de l'utilisateur.</translation>
    </message>
    <message>
        <source>正在处理文本，请稍后再粘贴</source>
        <translation>Le texte est encore en cours de traitement ; collez de nouveau dans un instant</translation>
    </message>
    <message>
        <source>同步失败：磁盘空间不足，云端数据未能写入本地</source>
        <translation>Échec de la synchronisation : le disque est plein, les données du cloud n'ont pas pu être enregistrées sur cet appareil</translation>
    </message>
    <message>
        <source>卡片查看器无法打开，请检查存储空间后重新打开此页面</source>
        <translation>Impossible d'ouvrir la visionneuse de cartes. Vérifiez l'espace de stockage libre, puis rouvrez cette page.</translation>
    </message>
    <message>
        <source>上传中…</source>
        <translation>Envoi en cours…</translation>
    </message>
    <message>
        <source>Brilo 无法写入记忆库的锁文件，不能确保只有它在使用这个记忆库，因此没有打开。请腾出磁盘空间或检查文件夹的写入权限后再打开。
锁文件：%1
原因：%2</source>
        <translation>Brilo ne peut pas écrire le fichier de verrou de la collection ; il ne peut donc pas s'assurer d'être le seul programme à l'utiliser, et ne l'a pas ouverte. Libérez de l'espace disque ou vérifiez que le dossier est accessible en écriture, puis rouvrez-le.
Fichier de verrou : %1
Raison : %2</translation>
    </message>
    <message>
        <source>正在处理…</source>
        <translation>Traitement en cours…</translation>
    </message>
    <message>
        <source>无法确认这段录音能否播放，文件已保留在用户文件夹</source>
        <translation>Impossible de vérifier que cet enregistrement se lit ; le fichier a été conservé dans le dossier utilisateur</translation>
    </message>
    <message>
        <source>标记的内容未能全部读取，未生成卡片，请重新打开文档后再试</source>
        <translation>Tout le contenu marqué n'a pas pu être lu, aucune carte n'a donc été créée. Rouvrez le document puis réessayez.</translation>
    </message>
</context>
</TS>

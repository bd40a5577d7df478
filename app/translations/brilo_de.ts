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
        <source>学习设置</source>
        <translation>Lerneinstellungen</translation>
    </message>
    <message>
        <source>分屏画板</source>
        <translation>Geteiltes Zeichenbrett</translation>
    </message>
    <message>
        <source>朗读显示播放控制器</source>
        <translation>Wiedergabesteuerung beim Vorlesen zeigen</translation>
    </message>
    <message>
        <source>正反面互换</source>
        <translation>Vorder- und Rückseite tauschen</translation>
    </message>
    <message>
        <source>自动播放内置音频</source>
        <translation>Kartenaudio automatisch abspielen</translation>
    </message>
    <message>
        <source>双击切换正反面</source>
        <translation>Doppelklick zum Umdrehen</translation>
    </message>
    <message>
        <source>全屏学习</source>
        <translation>Vollbild-Lernen</translation>
    </message>
    <message>
        <source>翻转动画</source>
        <translation>Umdreh-Animation</translation>
    </message>
    <message>
        <source>背面自动显示挖空</source>
        <translation>Lückentext auf der Rückseite zeigen</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>分享知识卡片</source>
        <translation>Karte teilen</translation>
    </message>
    <message>
        <source>删除卡片</source>
        <translation>Karte löschen</translation>
    </message>
    <message>
        <source>删除这张卡片</source>
        <translation>Diese Karte löschen</translation>
    </message>
    <message>
        <source>删除这张卡片这张卡片相关的笔记均会被删除</source>
        <translation>Diese Karte und ihre Notiz werden gelöscht</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>暂停学习</source>
        <translation>Aussetzen</translation>
    </message>
    <message>
        <source>恢复学习</source>
        <translation>Fortsetzen</translation>
    </message>
    <message>
        <source>暂停学习此卡片?</source>
        <translation>Diese Karte aussetzen?</translation>
    </message>
    <message>
        <source>暂停学习会导致不再安排本卡片的学习</source>
        <translation>Eine ausgesetzte Karte wird nicht mehr geplant</translation>
    </message>
    <message>
        <source>确认暂停</source>
        <translation>Aussetzen</translation>
    </message>
    <message>
        <source>恢复学习此卡？</source>
        <translation>Diese Karte fortsetzen?</translation>
    </message>
    <message>
        <source>恢复学习卡片将重新安排学习此卡</source>
        <translation>Die Karte wird wieder geplant</translation>
    </message>
    <message>
        <source>确认恢复</source>
        <translation>Fortsetzen</translation>
    </message>
    <message>
        <source>确认恢复</source>
        <comment>backup</comment>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>重置为新卡</source>
        <translation>Als neu zurücksetzen</translation>
    </message>
    <message>
        <source>重置为新卡会导致此卡之前的学习记录清空</source>
        <translation>Der Lernfortschritt der Karte wird gelöscht</translation>
    </message>
    <message>
        <source>朗读设置</source>
        <translation>Vorlese-Einstellungen</translation>
    </message>
    <message>
        <source>添加笔记</source>
        <translation>Notiz hinzufügen</translation>
    </message>
    <message>
        <source>请输入笔记</source>
        <translation>Notiz eingeben</translation>
    </message>
    <message>
        <source>记忆库数据异常，原文件已移入备份，已新建记忆库</source>
        <translation>Die Sammlung war beschädigt: Die alte Datei liegt in den Sicherungen, eine neue Sammlung wurde angelegt</translation>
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
    <message>
        <source>撤销失败，请重试</source>
        <translation>Rückgängig machen fehlgeschlagen. Bitte erneut versuchen.</translation>
    </message>
    <message>
        <source>暂不登录</source>
        <translation>Später anmelden</translation>
    </message>
    <message>
        <source>记忆库</source>
        <translation>Stapel</translation>
    </message>
    <message>
        <source>新</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>学</source>
        <translation>Lernen</translation>
    </message>
    <message>
        <source>复</source>
        <translation>Wiederh.</translation>
    </message>
    <message>
        <source>今日任务已经完成</source>
        <translation>Das heutige Lernen ist erledigt</translation>
    </message>
    <message>
        <source>数据出错</source>
        <translation>Datenfehler</translation>
    </message>
    <message>
        <source>查看答案</source>
        <translation>Antwort zeigen</translation>
    </message>
    <message>
        <source>空格切换正反面,P 朗读内容 E 编辑卡片</source>
        <translation>Leertaste dreht die Karte, P liest vor, E bearbeitet die Karte</translation>
    </message>
    <message>
        <source>笔记</source>
        <translation>Notiz</translation>
    </message>
    <message>
        <source>收藏</source>
        <translation>Favorit</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>继续</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>敬请期待</source>
        <translation>Demnächst verfügbar</translation>
    </message>
    <message>
        <source>操作失败，请重试</source>
        <translation>Der Vorgang ist fehlgeschlagen, bitte erneut versuchen</translation>
    </message>
    <message>
        <source>记忆库文件是只读的，无法保存修改</source>
        <translation>Die Sammlungsdatei ist schreibgeschützt; Änderungen können nicht gespeichert werden</translation>
    </message>
    <message>
        <source>记忆库文件是只读的，只能查看，修改不会被保存</source>
        <translation>Die Sammlungsdatei ist schreibgeschützt: Sie können sie ansehen, Änderungen werden aber nicht gespeichert</translation>
    </message>
    <message>
        <source>记忆库文件是空的，已新建记忆库。原文件保存在：%1</source>
        <translation>Die Sammlungsdatei war leer, daher wurde eine neue Sammlung angelegt. Die ursprüngliche Datei liegt unter: %1</translation>
    </message>
    <message>
        <source>记忆库数据异常，已新建记忆库。原文件已移入备份：%1</source>
        <translation>Die Sammlungsdaten waren beschädigt, daher wurde eine neue Sammlung angelegt. Die ursprüngliche Datei wurde zu den Sicherungen verschoben: %1</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>记忆库文件已损坏，无法读取。</source>
        <translation>Die Sammlungsdatei ist beschädigt und kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>记忆库文件不是有效的记忆库数据。</source>
        <translation>Die Sammlungsdatei enthält keine gültigen Sammlungsdaten.</translation>
    </message>
    <message>
        <source>记忆库文件正被其他程序使用，请关闭其他程序后重新启动。</source>
        <translation>Die Sammlungsdatei wird von einem anderen Programm verwendet. Schließen Sie das andere Programm und starten Sie neu.</translation>
    </message>
    <message>
        <source>没有读写记忆库文件的权限，请检查文件和文件夹的权限后重新启动程序。</source>
        <translation>Keine Berechtigung zum Lesen oder Schreiben der Sammlungsdatei. Prüfen Sie die Rechte der Datei und ihres Ordners und starten Sie das Programm neu.</translation>
    </message>
    <message>
        <source>磁盘空间不足，请释放磁盘空间后重新启动程序。</source>
        <translation>Der Datenträger ist voll. Geben Sie Speicherplatz frei und starten Sie das Programm neu.</translation>
    </message>
    <message>
        <source>备份文件夹中没有备份。</source>
        <translation>Im Sicherungsordner gibt es keine Sicherung.</translation>
    </message>
    <message>
        <source>最近的备份：%1（%2）</source>
        <translation>Neueste Sicherung: %1 (%2)</translation>
    </message>
    <message>
        <source>恢复此备份</source>
        <translation>Diese Sicherung wiederherstellen</translation>
    </message>
    <message>
        <source>将用这份备份替换无法打开的记忆库文件，原文件会改名保留在同一文件夹中。</source>
        <translation>Die Sammlungsdatei, die sich nicht öffnen lässt, wird durch diese Sicherung ersetzt; die ursprüngliche Datei bleibt unter neuem Namen im selben Ordner.</translation>
    </message>
    <message>
        <source>确定恢复备份吗？</source>
        <translation>Sicherung wiederherstellen?</translation>
    </message>
    <message>
        <source>恢复备份失败：%1</source>
        <translation>Die Sicherung konnte nicht wiederhergestellt werden: %1</translation>
    </message>
    <message>
        <source>已从备份恢复记忆库：%1。无法打开的原文件保留为：%2</source>
        <translation>Die Sammlung wurde aus der Sicherung %1 wiederhergestellt. Die Datei, die sich nicht öffnen ließ, liegt unter: %2</translation>
    </message>
    <message>
        <source>记忆库记录已损坏，只列出了能读出的记忆库。较早的备份在数据文件夹的 backup 文件夹中：%1</source>
        <translation>Die Stapeldaten sind beschädigt; nur lesbare Stapel werden angezeigt. Frühere Kopien liegen im Ordner backup des Datenordners: %1</translation>
    </message>
    <message>
        <source>卡片无法显示</source>
        <translation>Diese Karte kann nicht angezeigt werden</translation>
    </message>
    <message>
        <source>内容过长，暂不支持</source>
        <translation>Der Text ist zu lang zum Vorlesen</translation>
    </message>
    <message>
        <source>解压中</source>
        <translation>Entpacken</translation>
    </message>
    <message>
        <source>文件不存在~</source>
        <translation>Die Datei existiert nicht~</translation>
    </message>
    <message>
        <source>请导入apkg文件~</source>
        <translation>Bitte eine apkg-Datei importieren~</translation>
    </message>
    <message>
        <source>文件内容出错~</source>
        <translation>Der Dateiinhalt ist fehlerhaft~</translation>
    </message>
    <message>
        <source>文件解压失败~</source>
        <translation>Die Datei konnte nicht entpackt werden~</translation>
    </message>
    <message>
        <source>记忆库合并失败~</source>
        <translation>Die Stapel konnten nicht zusammengeführt werden~</translation>
    </message>
    <message>
        <source>笔记导入失败~</source>
        <translation>Die Notizen konnten nicht importiert werden~</translation>
    </message>
    <message>
        <source>卡片导入失败~</source>
        <translation>Die Karten konnten nicht importiert werden~</translation>
    </message>
    <message>
        <source>有媒体导入出错~</source>
        <translation>Einige Medien konnten nicht importiert werden~</translation>
    </message>
    <message>
        <source>上传数据中</source>
        <translation>Daten werden hochgeladen</translation>
    </message>
    <message>
        <source>上传</source>
        <translation>Hochladen </translation>
    </message>
    <message>
        <source>下载数据中</source>
        <translation>Daten werden heruntergeladen</translation>
    </message>
    <message>
        <source>提交数据中～</source>
        <translation>Daten werden übernommen~</translation>
    </message>
    <message>
        <source>请输入手机号</source>
        <translation>Telefonnummer eingeben</translation>
    </message>
    <message>
        <source>请输入邮箱</source>
        <translation>E-Mail-Adresse eingeben</translation>
    </message>
    <message>
        <source>请输入验证码</source>
        <translation>Bestätigungscode eingeben</translation>
    </message>
    <message>
        <source>获取验证码</source>
        <translation>Code anfordern</translation>
    </message>
    <message>
        <source>其他方式登录</source>
        <translation>Andere Anmeldemöglichkeiten</translation>
    </message>
    <message>
        <source>我已阅读并同意</source>
        <translation>Ich habe gelesen und stimme zu: </translation>
    </message>
    <message>
        <source>《用户协议》</source>
        <translation>Nutzungsvereinbarung</translation>
    </message>
    <message>
        <source>和</source>
        <translation> und </translation>
    </message>
    <message>
        <source>《隐私协议》</source>
        <translation>Datenschutzerklärung</translation>
    </message>
    <message>
        <source>请同意用户协议和隐私协议</source>
        <translation>Bitte stimmen Sie der Nutzungsvereinbarung und der Datenschutzerklärung zu</translation>
    </message>
    <message>
        <source>请输入正确的手机号～</source>
        <translation>Bitte eine gültige Telefonnummer eingeben~</translation>
    </message>
    <message>
        <source>请输入正确的手机号</source>
        <translation>Bitte eine gültige Telefonnummer eingeben</translation>
    </message>
    <message>
        <source>获取登录二维码</source>
        <translation>Anmelde-QR-Code wird geladen</translation>
    </message>
    <message>
        <source>登录失败，请重试</source>
        <translation>Anmeldung fehlgeschlagen, bitte erneut versuchen</translation>
    </message>
    <message>
        <source>一直点一般，成为复习卡要经过的步伐</source>
        <translation>Schritte bis zur Wiederholungskarte, wenn Sie immer „Gut“ drücken</translation>
    </message>
    <message>
        <source>一直点一般，自动成为复习卡后下次出现的时间</source>
        <translation>Tage bis zur nächsten Anzeige, nachdem die Karte mit „Gut“ zur Wiederholung wurde</translation>
    </message>
    <message>
        <source>上级记忆库</source>
        <translation>Übergeordneter Stapel</translation>
    </message>
    <message>
        <source>不能移动到自身或它的子记忆库下</source>
        <translation>Ein Stapel kann nicht in sich selbst oder einen Unterstapel verschoben werden</translation>
    </message>
    <message>
        <source>中期记忆模式</source>
        <translation>Mittelfristiger Modus</translation>
    </message>
    <message>
        <source>会按照卡片的添加顺序进行学习</source>
        <translation>Neue Karten werden in der Reihenfolge des Hinzufügens gelernt</translation>
    </message>
    <message>
        <source>保存失败</source>
        <translation>Speichern fehlgeschlagen</translation>
    </message>
    <message>
        <source>先学习完复习卡再学习新卡</source>
        <translation>Erst die Wiederholungen, dann die neuen Karten</translation>
    </message>
    <message>
        <source>先学习完新卡再学习复习卡</source>
        <translation>Erst die neuen Karten, dann die Wiederholungen</translation>
    </message>
    <message>
        <source>创建子记忆库</source>
        <translation>Unterstapel erstellen</translation>
    </message>
    <message>
        <source>初始难度（%）</source>
        <translation>Anfangsleichtigkeit (%)</translation>
    </message>
    <message>
        <source>删除记忆库</source>
        <translation>Stapel löschen</translation>
    </message>
    <message>
        <source>删除记忆库将会导致该记忆库下所有卡片被删除</source>
        <translation>Beim Löschen des Stapels werden alle seine Karten gelöscht</translation>
    </message>
    <message>
        <source>回答简单下次复习时间间隔增加比例</source>
        <translation>Zusätzliche Verlängerung des Intervalls bei „Einfach“</translation>
    </message>
    <message>
        <source>因选择困难暂停卡片的阀值</source>
        <translation>Fehlversuche, nach denen eine Karte ausgesetzt wird</translation>
    </message>
    <message>
        <source>困难暂停</source>
        <translation>Lästige Karten aussetzen</translation>
    </message>
    <message>
        <source>在默认算法基础上再加大或缩小复习出现时间</source>
        <translation>Verlängert oder verkürzt jedes Wiederholungsintervall</translation>
    </message>
    <message>
        <source>复习卡</source>
        <translation>Wiederholungen</translation>
    </message>
    <message>
        <source>复习卡优先学习</source>
        <translation>Wiederholungen zuerst</translation>
    </message>
    <message>
        <source>复习卡最大的出现间隔时间</source>
        <translation>Das längste Intervall zwischen Wiederholungen</translation>
    </message>
    <message>
        <source>复习卡点击忘记后当天再出现时间</source>
        <translation>Wann eine vergessene Karte heute erneut erscheint</translation>
    </message>
    <message>
        <source>复习卡点忘记后将原来复习时间按比例减小</source>
        <translation>Anteil des alten Intervalls nach dem Vergessen</translation>
    </message>
    <message>
        <source>复习卡点忘记后最短复习时间</source>
        <translation>Das kürzeste Intervall nach dem Vergessen</translation>
    </message>
    <message>
        <source>多次学习困难的卡片自动暂停学习</source>
        <translation>Karten, die Sie immer wieder vergessen, aussetzen</translation>
    </message>
    <message>
        <source>学习的时候会随机抽取新卡学习</source>
        <translation>Neue Karten werden zufällig gezogen</translation>
    </message>
    <message>
        <source>学习的时候新卡和复习卡混合学习</source>
        <translation>Neue Karten und Wiederholungen gemischt</translation>
    </message>
    <message>
        <source>学习计划</source>
        <translation>Lernplan</translation>
    </message>
    <message>
        <source>学习队列顺序</source>
        <translation>Reihenfolge der Warteschlange</translation>
    </message>
    <message>
        <source>忘记步伐（分钟）</source>
        <translation>Neulernschritt (Minuten)</translation>
    </message>
    <message>
        <source>恢复学习该记忆库</source>
        <translation>Diesen Stapel fortsetzen</translation>
    </message>
    <message>
        <source>恢复成功</source>
        <translation>Fortgesetzt</translation>
    </message>
    <message>
        <source>找不到该记忆库</source>
        <translation>Der Stapel existiert nicht mehr</translation>
    </message>
    <message>
        <source>找不到该记忆库的设置</source>
        <translation>Die Optionen dieses Stapels fehlen</translation>
    </message>
    <message>
        <source>按添加顺序学习新卡</source>
        <translation>Neue Karten in Reihenfolge des Hinzufügens</translation>
    </message>
    <message>
        <source>按随机顺序学习新卡</source>
        <translation>Neue Karten in zufälliger Reihenfolge</translation>
    </message>
    <message>
        <source>新卡</source>
        <translation>Neue Karten</translation>
    </message>
    <message>
        <source>新卡优先学习</source>
        <translation>Neue Karten zuerst</translation>
    </message>
    <message>
        <source>新卡复习卡混合出现</source>
        <translation>Neue und Wiederholungen gemischt</translation>
    </message>
    <message>
        <source>新卡毕业后，复习时间的增加系数</source>
        <translation>Wie schnell Intervalle nach dem Abschluss wachsen</translation>
    </message>
    <message>
        <source>新卡点简单后，自动成为复习卡的下次出现时间</source>
        <translation>Wann eine mit „Einfach“ beantwortete neue Karte wiederkommt</translation>
    </message>
    <message>
        <source>新卡牌学习顺序</source>
        <translation>Reihenfolge neuer Karten</translation>
    </message>
    <message>
        <source>新间隔（%）</source>
        <translation>Neues Intervall (%)</translation>
    </message>
    <message>
        <source>时间间隔因子（%）</source>
        <translation>Intervallfaktor (%)</translation>
    </message>
    <message>
        <source>暂停卡片的阀值</source>
        <translation>Fehler bis zum Aussetzen</translation>
    </message>
    <message>
        <source>暂停学习会导致不再安排学习本记忆库所有卡片</source>
        <translation>Solange pausiert, wird keine Karte dieses Stapels geplant</translation>
    </message>
    <message>
        <source>暂停学习该记忆库</source>
        <translation>Diesen Stapel pausieren</translation>
    </message>
    <message>
        <source>暂停成功</source>
        <translation>Pausiert</translation>
    </message>
    <message>
        <source>暂停阀值</source>
        <translation>Schwelle zum Aussetzen</translation>
    </message>
    <message>
        <source>最大复习间隔（天）</source>
        <translation>Maximales Intervall (Tage)</translation>
    </message>
    <message>
        <source>最小间隔时间</source>
        <translation>Minimales Intervall</translation>
    </message>
    <message>
        <source>最小间隔（天）</source>
        <translation>Minimales Intervall (Tage)</translation>
    </message>
    <message>
        <source>每日上限不能小于0</source>
        <translation>Ein Tageslimit darf nicht unter 0 liegen</translation>
    </message>
    <message>
        <source>每日复习上限（张）</source>
        <translation>Wiederholungen pro Tag</translation>
    </message>
    <message>
        <source>每日复习卡上限</source>
        <translation>Wiederholungen pro Tag</translation>
    </message>
    <message>
        <source>每日新卡上限</source>
        <translation>Neue Karten pro Tag</translation>
    </message>
    <message>
        <source>每日新卡上限（张）</source>
        <translation>Neue Karten pro Tag</translation>
    </message>
    <message>
        <source>毕业间隔（天）</source>
        <translation>Abschlussintervall (Tage)</translation>
    </message>
    <message>
        <source>添加顺序</source>
        <translation>Reihenfolge des Hinzufügens</translation>
    </message>
    <message>
        <source>目标记忆库下已有同名记忆库</source>
        <translation>Im Zielstapel gibt es bereits einen Stapel mit diesem Namen</translation>
    </message>
    <message>
        <source>确认删除</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>确认重置</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>移动记忆库</source>
        <translation>Stapel verschieben</translation>
    </message>
    <message>
        <source>突击记忆模式</source>
        <translation>Pauk-Modus</translation>
    </message>
    <message>
        <source>简单奖励（%）</source>
        <translation>Einfach-Bonus (%)</translation>
    </message>
    <message>
        <source>简单间隔（天）</source>
        <translation>Einfach-Intervall (Tage)</translation>
    </message>
    <message>
        <source>记忆库设置</source>
        <translation>Stapeloptionen</translation>
    </message>
    <message>
        <source>设置初始难度</source>
        <translation>Anfangsleichtigkeit festlegen</translation>
    </message>
    <message>
        <source>设置忘记步伐</source>
        <translation>Neulernschritt festlegen</translation>
    </message>
    <message>
        <source>设置新间隔（%）</source>
        <translation>Neues Intervall festlegen (%)</translation>
    </message>
    <message>
        <source>设置时间间隔因子(%)</source>
        <translation>Intervallfaktor festlegen (%)</translation>
    </message>
    <message>
        <source>设置暂停阀值</source>
        <translation>Schwelle festlegen</translation>
    </message>
    <message>
        <source>设置最大复习间隔</source>
        <translation>Maximales Intervall festlegen</translation>
    </message>
    <message>
        <source>设置最小间隔</source>
        <translation>Minimales Intervall festlegen</translation>
    </message>
    <message>
        <source>设置毕业间隔</source>
        <translation>Abschlussintervall festlegen</translation>
    </message>
    <message>
        <source>设置简单奖励</source>
        <translation>Einfach-Bonus festlegen</translation>
    </message>
    <message>
        <source>设置简单间隔</source>
        <translation>Einfach-Intervall festlegen</translation>
    </message>
    <message>
        <source>设置间隔步伐</source>
        <translation>Lernschritte festlegen</translation>
    </message>
    <message>
        <source>请至少输入一个步伐</source>
        <translation>Mindestens einen Schritt eingeben</translation>
    </message>
    <message>
        <source>请输入名称</source>
        <translation>Namen eingeben</translation>
    </message>
    <message>
        <source>请输入大于0的数值</source>
        <translation>Eine Zahl über 0 eingeben</translation>
    </message>
    <message>
        <source>请输入数字</source>
        <translation>Eine Zahl eingeben</translation>
    </message>
    <message>
        <source>请输入简单奖励</source>
        <translation>Einfach-Bonus eingeben</translation>
    </message>
    <message>
        <source>近几天有考试</source>
        <translation>Prüfung in wenigen Tagen</translation>
    </message>
    <message>
        <source>3-6个月后有考试</source>
        <translation>Prüfung in 3 bis 6 Monaten</translation>
    </message>
    <message>
        <source>选择记忆库</source>
        <translation>Stapel wählen</translation>
    </message>
    <message>
        <source>重命名记忆库</source>
        <translation>Stapel umbenennen</translation>
    </message>
    <message>
        <source>重置学习进度</source>
        <translation>Lernfortschritt zurücksetzen</translation>
    </message>
    <message>
        <source>重置学习进度会导致记忆库所有卡片之前的学习记录被清除</source>
        <translation>Zurücksetzen löscht den Lernfortschritt aller Karten des Stapels</translation>
    </message>
    <message>
        <source>长期使用Anki算法背书</source>
        <translation>Langfristiges Lernen mit verteilter Wiederholung</translation>
    </message>
    <message>
        <source>长期记忆模式</source>
        <translation>Langfristiger Modus</translation>
    </message>
    <message>
        <source>间隔步伐（分钟）</source>
        <translation>Lernschritte (Minuten)</translation>
    </message>
    <message>
        <source>随机顺序</source>
        <translation>Zufällige Reihenfolge</translation>
    </message>
    <message>
        <source>高级设置</source>
        <translation>Erweiterte Optionen</translation>
    </message>
    <message>
        <source>内容精学</source>
        <translation>Kartentext</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>复制成功</source>
        <translation>Kopiert</translation>
    </message>
    <message>
        <source>答对了！</source>
        <translation>Richtig!</translation>
    </message>
    <message>
        <source>答错了</source>
        <translation>Falsch</translation>
    </message>
    <message>
        <source>答对</source>
        <translation>Richtig</translation>
    </message>
    <message>
        <source>忘记了</source>
        <translation>Vergessen</translation>
    </message>
    <message>
        <source>学会了</source>
        <translation>Gelernt</translation>
    </message>
    <message>
        <source>当前无可练习卡片</source>
        <translation>Keine Karten zum Üben</translation>
    </message>
    <message>
        <source>开始录音</source>
        <translation>Aufnahme starten</translation>
    </message>
    <message>
        <source>确定清除已经录制的音频文件吗？</source>
        <translation>Die aufgenommene Audiodatei löschen?</translation>
    </message>
    <message>
        <source>删除已经录制的音频文件之后不能再恢复。</source>
        <translation>Eine gelöschte Aufnahme kann nicht wiederhergestellt werden.</translation>
    </message>
    <message>
        <source>未检测到麦克风，无法录音</source>
        <translation>Kein Mikrofon gefunden, Aufnahme nicht möglich</translation>
    </message>
    <message>
        <source>加载中</source>
        <translation>Lädt</translation>
    </message>
    <message>
        <source>自动朗读</source>
        <translation>Automatisch vorlesen</translation>
    </message>
    <message>
        <source>朗读背面时正面内容也朗读</source>
        <translation>Beim Vorlesen der Rückseite auch die Vorderseite lesen</translation>
    </message>
    <message>
        <source>朗读完自动切换背面</source>
        <translation>Nach dem Vorlesen zur Rückseite wechseln</translation>
    </message>
    <message>
        <source>洗脑循环</source>
        <translation>Wiederholt vorlesen</translation>
    </message>
    <message>
        <source>洗脑循环播放次数</source>
        <translation>Anzahl der Wiederholungen</translation>
    </message>
    <message>
        <source>正面朗读</source>
        <translation>Stimme Vorderseite</translation>
    </message>
    <message>
        <source>背面朗读</source>
        <translation>Stimme Rückseite</translation>
    </message>
    <message>
        <source>朗读速度</source>
        <translation>Vorlesegeschwindigkeit</translation>
    </message>
    <message>
        <source>设置循环次数</source>
        <translation>Anzahl der Wiederholungen festlegen</translation>
    </message>
    <message>
        <source>选择朗读人物</source>
        <translation>Stimme wählen</translation>
    </message>
    <message>
        <source>停学</source>
        <translation>Pausiert</translation>
    </message>
    <message>
        <source>学习中</source>
        <translation>Lernen</translation>
    </message>
    <message>
        <source>疑难卡</source>
        <translation>Schwierig</translation>
    </message>
    <message>
        <source>已掌握</source>
        <translation>Beherrscht</translation>
    </message>
    <message>
        <source>复习</source>
        <translation>Wdh.</translation>
    </message>
    <message>
        <source>忘记</source>
        <translation>Nochmal</translation>
    </message>
    <message>
        <source>已停学</source>
        <translation>Pausiert</translation>
    </message>
    <message>
        <source>已逾期</source>
        <translation>Überfällig</translation>
    </message>
    <message>
        <source>小时后</source>
        <translation> Std. später</translation>
    </message>
    <message>
        <source>已逾期 </source>
        <translation>Überfällig </translation>
    </message>
    <message>
        <source>天</source>
        <translation> T.</translation>
    </message>
    <message>
        <source>今日复习</source>
        <translation>Heute fällig</translation>
    </message>
    <message>
        <source>天后复习</source>
        <translation> T. bis Wdh.</translation>
    </message>
    <message>
        <source>困难</source>
        <translation>Schwer</translation>
    </message>
    <message>
        <source>一般</source>
        <translation>Gut</translation>
    </message>
    <message>
        <source>简单</source>
        <translation>Einfach</translation>
    </message>
    <message>
        <source>创建时间</source>
        <translation>Erstellt</translation>
    </message>
    <message>
        <source>忘记次数</source>
        <translation>Vergessen</translation>
    </message>
    <message>
        <source>掌握程度</source>
        <translation>Beherrschung</translation>
    </message>
    <message>
        <source>学习时间</source>
        <translation>Gelernt</translation>
    </message>
    <message>
        <source>回答选择</source>
        <translation>Antwort</translation>
    </message>
    <message>
        <source>近一个月</source>
        <translation>Letzter Monat</translation>
    </message>
    <message>
        <source>近半年</source>
        <translation>Letzte 6 Monate</translation>
    </message>
    <message>
        <source>近一年</source>
        <translation>Letztes Jahr</translation>
    </message>
    <message>
        <source>小于等于3次</source>
        <translation>Höchstens 3</translation>
    </message>
    <message>
        <source>大于3次</source>
        <translation>Mehr als 3</translation>
    </message>
    <message>
        <source>未学习</source>
        <translation>Nicht gelernt</translation>
    </message>
    <message>
        <source>未收藏</source>
        <translation>Kein Favorit</translation>
    </message>
    <message>
        <source>已收藏</source>
        <translation>Favorit</translation>
    </message>
    <message>
        <source>近一周</source>
        <translation>Letzte Woche</translation>
    </message>
    <message>
        <source>筛选</source>
        <translation>Filtern</translation>
    </message>
    <message>
        <source>请选择筛选条件</source>
        <translation>Bitte einen Filter wählen</translation>
    </message>
    <message>
        <source>批量删除</source>
        <translation>Auswahl löschen</translation>
    </message>
    <message>
        <source>批量暂停</source>
        <translation>Auswahl pausieren</translation>
    </message>
    <message>
        <source>取消暂停</source>
        <translation>Fortsetzen</translation>
    </message>
    <message>
        <source>设为新卡</source>
        <translation>Als neu setzen</translation>
    </message>
    <message>
        <source>更换模板</source>
        <translation>Notiztyp ändern</translation>
    </message>
    <message>
        <source>批量复制</source>
        <translation>Auswahl kopieren</translation>
    </message>
    <message>
        <source>删除选中的所有卡片?</source>
        <translation>Alle ausgewählten Karten löschen?</translation>
    </message>
    <message>
        <source>删除后所有的子记忆库和卡片均会被删除</source>
        <translation>Die ausgewählten Karten werden endgültig gelöscht</translation>
    </message>
    <message>
        <source>暂停选中的所有卡片?</source>
        <translation>Alle ausgewählten Karten pausieren?</translation>
    </message>
    <message>
        <source>暂停后，选中的卡片不会再被安排学习</source>
        <translation>Pausierte Karten werden nicht mehr eingeplant</translation>
    </message>
    <message>
        <source>将选中的卡片都替换模版?</source>
        <translation>Notiztyp der ausgewählten Karten ändern?</translation>
    </message>
    <message>
        <source>替换模版之后，卡片会按照选择的模板来显示，可能有些字段显示不出来</source>
        <translation>Karten werden mit dem gewählten Notiztyp angezeigt; manche Felder fehlen evtl.</translation>
    </message>
    <message>
        <source>批量复制卡片?</source>
        <translation>Ausgewählte Karten kopieren?</translation>
    </message>
    <message>
        <source>批量复制卡片，会新建相同内容的新卡片</source>
        <translation>Neue Karten mit gleichem Inhalt werden erstellt</translation>
    </message>
    <message>
        <source>按创建时间排序</source>
        <translation>Nach Erstellung</translation>
    </message>
    <message>
        <source>字段编号排序</source>
        <translation>Nach Sortierfeld</translation>
    </message>
    <message>
        <source>按卡片修改时间排序</source>
        <translation>Nach Kartenänderung</translation>
    </message>
    <message>
        <source>按笔记修改时间排序</source>
        <translation>Nach Notizänderung</translation>
    </message>
    <message>
        <source>按到期时间排序</source>
        <translation>Nach Fälligkeit</translation>
    </message>
    <message>
        <source>按学习次数排序</source>
        <translation>Nach Wiederholungen</translation>
    </message>
    <message>
        <source>按复习间隔排序</source>
        <translation>Nach Intervall</translation>
    </message>
    <message>
        <source>卡片信息</source>
        <translation>Karteninfo</translation>
    </message>
    <message>
        <source>批量操作</source>
        <translation>Sammelaktionen</translation>
    </message>
    <message>
        <source>记忆库不存在</source>
        <translation>Der Stapel existiert nicht mehr</translation>
    </message>
    <message>
        <source>保存成功～</source>
        <translation>Gespeichert~</translation>
    </message>
    <message>
        <source>更换保存位置</source>
        <translation>Speicherort ändern</translation>
    </message>
    <message>
        <source>选择模板</source>
        <translation>Vorlage wählen</translation>
    </message>
    <message>
        <source>官方模板</source>
        <translation>Offizielle Vorlagen</translation>
    </message>
    <message>
        <source>其他模板</source>
        <translation>Weitere Vorlagen</translation>
    </message>
    <message>
        <source>默认模板不支持删除</source>
        <translation>Integrierte Vorlagen können nicht gelöscht werden</translation>
    </message>
    <message>
        <source>删除后引用这个模板的卡片可能显示不出来</source>
        <translation>Karten mit dieser Vorlage werden nach dem Löschen eventuell nicht mehr angezeigt</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>control + W 挖空 ，control + T 插入图片，control + S 保存</source>
        <translation>control + W Lückentext, control + T Bild einfügen, control + S speichern</translation>
    </message>
    <message>
        <source>(左滑可以删除，删除模板需慎重)</source>
        <translation>(nach links wischen zum Löschen; Vorlagen mit Bedacht löschen)</translation>
    </message>
    <message>
        <source>使用这个模板的笔记：</source>
        <translation>Notizen mit dieser Vorlage: </translation>
    </message>
    <message>
        <source>删除失败</source>
        <translation>Löschen fehlgeschlagen</translation>
    </message>
    <message>
        <source>插入图片</source>
        <translation>Bild einfügen</translation>
    </message>
    <message>
        <source>保存图片失败: </source>
        <translation>Bild konnte nicht gespeichert werden: </translation>
    </message>
    <message>
        <source>添加标签</source>
        <translation>Tag hinzufügen</translation>
    </message>
    <message>
        <source>双链</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>已添加相同标签</source>
        <translation>Dieses Tag ist bereits vorhanden</translation>
    </message>
    <message>
        <source>请输入标签</source>
        <translation>Bitte ein Tag eingeben</translation>
    </message>
    <message>
        <source>链接</source>
        <translation>Links (</translation>
    </message>
    <message>
        <source>被链接</source>
        <translation>Verlinkt von (</translation>
    </message>
    <message>
        <source>张</source>
        <translation>)</translation>
    </message>
    <message>
        <source>显示问题</source>
        <translation>Frage zeigen</translation>
    </message>
    <message>
        <source>上一张</source>
        <translation>Vorherige Karte</translation>
    </message>
    <message>
        <source>下一张</source>
        <translation>Nächste Karte</translation>
    </message>
    <message>
        <source>朗读</source>
        <translation>Vorlesen</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>扫描二维码</source>
        <translation>QR-Code scannen</translation>
    </message>
    <message>
        <source>保存图片</source>
        <translation>Bild speichern</translation>
    </message>
    <message>
        <source>图片已复制</source>
        <translation>Bild kopiert</translation>
    </message>
    <message>
        <source>保存成功</source>
        <translation>Gespeichert</translation>
    </message>
    <message>
        <source>发布</source>
        <translation>Veröffentlichen</translation>
    </message>
    <message>
        <source>今日新卡</source>
        <translation>Neu heute</translation>
    </message>
    <message>
        <source>待复习</source>
        <translation>Zu wiederholen</translation>
    </message>
    <message>
        <source>学习进度</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>开始学习</source>
        <translation>Lernen beginnen</translation>
    </message>
    <message>
        <source>编辑记忆库</source>
        <translation>Stapel bearbeiten</translation>
    </message>
    <message>
        <source>创建记忆库</source>
        <translation>Stapel erstellen</translation>
    </message>
    <message>
        <source>颜色标签</source>
        <translation>Farbmarkierung</translation>
    </message>
    <message>
        <source>选择/上传封面</source>
        <translation>Cover wählen oder hochladen</translation>
    </message>
    <message>
        <source>创建</source>
        <translation>Erstellen</translation>
    </message>
    <message>
        <source>修改</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>请选择图片文件</source>
        <translation>Bitte eine Bilddatei wählen</translation>
    </message>
    <message>
        <source>全部</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>记忆库列表</source>
        <translation>Stapelliste</translation>
    </message>
    <message>
        <source>今日待学</source>
        <translation>Heute zu lernen</translation>
    </message>
    <message>
        <source>已学天数</source>
        <translation>Lerntage</translation>
    </message>
    <message>
        <source>学习排行榜</source>
        <translation>Lern-Rangliste</translation>
    </message>
    <message>
        <source>搜索</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>导入</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <source>请至少保留一个记忆库</source>
        <translation>Mindestens ein Stapel muss bleiben</translation>
    </message>
    <message>
        <source>还没有记忆库，点右上角的 + 创建一个</source>
        <translation>Noch keine Stapel: oben rechts mit + anlegen</translation>
    </message>
    <message>
        <source>没有带这个颜色标签的记忆库</source>
        <translation>Kein Stapel trägt diese Farbmarkierung</translation>
    </message>
    <message>
        <source>此功能即将推出</source>
        <translation>Demnächst verfügbar</translation>
    </message>
    <message>
        <source>学习记录</source>
        <translation>Lernverlauf</translation>
    </message>
    <message>
        <source>文本导入</source>
        <translation>Textimport</translation>
    </message>
    <message>
        <source>PDF导入</source>
        <translation>PDF-Import</translation>
    </message>
    <message>
        <source>Word导入</source>
        <translation>Word-Import</translation>
    </message>
    <message>
        <source>表格导入</source>
        <translation>Tabellenimport</translation>
    </message>
    <message>
        <source>图片视频导入</source>
        <translation>Bild- und Videoimport</translation>
    </message>
    <message>
        <source>AI制卡</source>
        <translation>KI-Karten</translation>
    </message>
    <message>
        <source>Anki卡包导入（.apkg / .colpkg）</source>
        <translation>Anki-Paket importieren (.apkg / .colpkg)</translation>
    </message>
    <message>
        <source>同步</source>
        <translation>Synchronisieren</translation>
    </message>
    <message>
        <source>正在同步…</source>
        <translation>Synchronisiere…</translation>
    </message>
    <message>
        <source>下载</source>
        <translation>Herunterladen</translation>
    </message>
    <message>
        <source>合并</source>
        <translation>Zusammenführen</translation>
    </message>
    <message>
        <source>没有可增加的卡片</source>
        <translation>Dieser Stapel hat keine Karten</translation>
    </message>
    <message>
        <source>只能导入 .apkg 或 .colpkg 文件</source>
        <translation>Nur .apkg- oder .colpkg-Dateien können importiert werden</translation>
    </message>
    <message>
        <source>请选择要操作的卡片</source>
        <translation>Bitte wählen Sie die zu bearbeitenden Karten aus</translation>
    </message>
    <message>
        <source>模板不存在</source>
        <translation>Dieser Notiztyp existiert nicht</translation>
    </message>
    <message>
        <source>学习</source>
        <translation>Lernen</translation>
    </message>
    <message>
        <source>目录</source>
        <translation>Inhalt</translation>
    </message>
    <message>
        <source>今日待复习</source>
        <translation>Heute zu wiederholen</translation>
    </message>
    <message>
        <source>今日已学分钟</source>
        <translation>Minuten heute</translation>
    </message>
    <message>
        <source>增加学习量</source>
        <translation>Mehr lernen</translation>
    </message>
    <message>
        <source>回答情况</source>
        <translation>Nach Antwort</translation>
    </message>
    <message>
        <source>颜色标记</source>
        <translation>Nach Farbe</translation>
    </message>
    <message>
        <source>掌握情况</source>
        <translation>Nach Stand</translation>
    </message>
    <message>
        <source>随机练习</source>
        <translation>Zufallsübung</translation>
    </message>
    <message>
        <source>近期难点</source>
        <translation>Zuletzt schwer</translation>
    </message>
    <message>
        <source>当前分类暂没有卡片</source>
        <translation>Noch keine Karten in dieser Kategorie</translation>
    </message>
    <message>
        <source>今日卡片</source>
        <translation>Heutige Karten</translation>
    </message>
    <message>
        <source>增加临时学习量</source>
        <translation>Heute mehr lernen</translation>
    </message>
    <message>
        <source>卡片</source>
        <translation>Karten</translation>
    </message>
    <message>
        <source>目录结构</source>
        <translation>Stapelbaum</translation>
    </message>
    <message>
        <source>全部卡片</source>
        <translation>Alle Karten</translation>
    </message>
    <message>
        <source>难点</source>
        <translation>Schwer</translation>
    </message>
    <message>
        <source>共 </source>
        <translation>Insgesamt </translation>
    </message>
    <message>
        <source>个目录</source>
        <translation>Stapel</translation>
    </message>
    <message>
        <source>张卡片</source>
        <translation>Karten</translation>
    </message>
    <message>
        <source>名称编号排序</source>
        <translation>Nach Name</translation>
    </message>
    <message>
        <source>创建时间排序</source>
        <translation>Nach Erstellung</translation>
    </message>
    <message>
        <source>降序</source>
        <translation>Absteigend</translation>
    </message>
    <message>
        <source>升序</source>
        <translation>Aufsteigend</translation>
    </message>
    <message>
        <source>筛选练习</source>
        <translation>Diese üben</translation>
    </message>
    <message>
        <source>已选</source>
        <translation>Ausgewählt </translation>
    </message>
    <message>
        <source>全选</source>
        <translation>Alle wählen</translation>
    </message>
    <message>
        <source>反选</source>
        <translation>Auswahl aufheben</translation>
    </message>
    <message>
        <source>确定删除此卡片？</source>
        <translation>Diese Karte löschen?</translation>
    </message>
    <message>
        <source>删除卡片之后将无法找回</source>
        <translation>Gelöschte Karten lassen sich nicht wiederherstellen</translation>
    </message>
    <message>
        <source>删除成功</source>
        <translation>Gelöscht</translation>
    </message>
    <message>
        <source>共有</source>
        <translation>Insgesamt </translation>
    </message>
    <message>
        <source>条笔记</source>
        <translation> Notizen</translation>
    </message>
    <message>
        <source>共收藏了</source>
        <translation>Favoriten: </translation>
    </message>
    <message>
        <source>添加卡片</source>
        <translation>Karte hinzufügen</translation>
    </message>
    <message>
        <source>操作成功</source>
        <translation>Erledigt</translation>
    </message>
    <message>
        <source>移动</source>
        <translation>Verschieben</translation>
    </message>
    <message>
        <source>搜索/添加</source>
        <translation>Suchen/Hinzufügen</translation>
    </message>
    <message>
        <source>管理</source>
        <translation>Verwalten</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>以#号开头可以搜索标签</source>
        <translation>Mit # beginnen, um nach Schlagwörtern zu suchen</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>批量选中</source>
        <translation>Karten auswählen</translation>
    </message>
    <message>
        <source>媒体同步完成</source>
        <translation>Mediensynchronisierung abgeschlossen</translation>
    </message>
    <message>
        <source>媒体同步失败</source>
        <translation>Mediensynchronisierung fehlgeschlagen</translation>
    </message>
    <message>
        <source>云空间不足～</source>
        <translation>Nicht genug Cloud-Speicher</translation>
    </message>
    <message>
        <source>正在同步过程中～</source>
        <translation>Synchronisierung läuft</translation>
    </message>
    <message>
        <source>同步失败</source>
        <translation>Synchronisierung fehlgeschlagen</translation>
    </message>
    <message>
        <source>上传本地数据</source>
        <translation>Lokale Daten hochladen</translation>
    </message>
    <message>
        <source>以本地数据为基准进行操作</source>
        <translation>Die Daten dieses Geräts gelten</translation>
    </message>
    <message>
        <source>下载云端数据</source>
        <translation>Cloud-Daten herunterladen</translation>
    </message>
    <message>
        <source>以云端数据为基准进行操作</source>
        <translation>Die Cloud-Daten gelten</translation>
    </message>
    <message>
        <source>合并两端的数据（推荐）</source>
        <translation>Beide zusammenführen (empfohlen)</translation>
    </message>
    <message>
        <source>合并云端与本地数据</source>
        <translation>Cloud- und Gerätedaten zusammenführen</translation>
    </message>
    <message>
        <source>云同步中...</source>
        <translation>Wird synchronisiert...</translation>
    </message>
    <message>
        <source>数据库同步成功！</source>
        <translation>Sammlung synchronisiert!</translation>
    </message>
    <message>
        <source>未选择同步方式</source>
        <translation>Keine Synchronisierungsart gewählt</translation>
    </message>
    <message>
        <source>文件上传出错～</source>
        <translation>Datei-Upload fehlgeschlagen</translation>
    </message>
    <message>
        <source>无法读取该文件</source>
        <translation>Die Datei kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>文件内容为空</source>
        <translation>Die Datei ist leer</translation>
    </message>
    <message>
        <source>无法识别文件的编码，请使用UTF-8、GBK、EUC-JP或EUC-KR编码的文本</source>
        <translation>Die Kodierung der Datei wurde nicht erkannt; verwenden Sie Text in UTF-8, GBK, EUC-JP oder EUC-KR</translation>
    </message>
    <message>
        <source>不是有效的Excel文件（.xlsx）</source>
        <translation>Keine gültige Excel-Datei (.xlsx)</translation>
    </message>
    <message>
        <source>制卡完成，%1 条内容未能写入，已跳过</source>
        <translation>Karten erstellt; %1 Einträge konnten nicht gespeichert werden und wurden übersprungen</translation>
    </message>
    <message>
        <source>制卡失败，没有写入任何卡片</source>
        <translation>Erstellen fehlgeschlagen; keine Karte wurde gespeichert</translation>
    </message>
    <message>
        <source>选择一个记忆库</source>
        <translation>Stapel wählen</translation>
    </message>
    <message>
        <source>选择一个模板</source>
        <translation>Notiztyp wählen</translation>
    </message>
    <message>
        <source>字段有</source>
        <translation>Felder</translation>
    </message>
    <message>
        <source>开始制卡</source>
        <translation>Karten erstellen</translation>
    </message>
    <message>
        <source>文本制卡</source>
        <translation>Karten aus Text</translation>
    </message>
    <message>
        <source>字段分隔符</source>
        <translation>Feldtrenner</translation>
    </message>
    <message>
        <source>卡片之间分隔符</source>
        <translation>Kartentrenner</translation>
    </message>
    <message>
        <source>请按如下格式加文本内容</source>
        <translation>Text im folgenden Format eingeben</translation>
    </message>
    <message>
        <source>导入.txt文本</source>
        <translation>.txt importieren</translation>
    </message>
    <message>
        <source>请选择一个记忆库</source>
        <translation>Bitte einen Stapel wählen</translation>
    </message>
    <message>
        <source>Excel制卡</source>
        <translation>Karten aus Excel</translation>
    </message>
    <message>
        <source>上传Excel文件</source>
        <translation>Excel-Datei hochladen</translation>
    </message>
    <message>
        <source>请按选择的模版类型，制作Excel表格，表格的列依次作为目标模版的各字段</source>
        <translation>Erstellen Sie die Excel-Tabelle für den gewählten Notiztyp: ihre Spalten werden der Reihe nach zu seinen Feldern</translation>
    </message>
    <message>
        <source>导入文件</source>
        <translation>Datei importieren</translation>
    </message>
    <message>
        <source>文本批量制卡</source>
        <translation>Karten aus Text</translation>
    </message>
    <message>
        <source>(Anki导入)</source>
        <translation>(Anki-Import)</translation>
    </message>
    <message>
        <source>(点点制卡)</source>
        <translation>(per Tippen)</translation>
    </message>
    <message>
        <source>图片/视频批量制卡</source>
        <translation>Karten aus Bildern/Videos</translation>
    </message>
    <message>
        <source>全自动制卡</source>
        <translation>Automatische Karten (KI)</translation>
    </message>
    <message>
        <source>离线</source>
        <translation>Offline</translation>
    </message>
    <message>
        <source>无法连接服务器</source>
        <translation>Server nicht erreichbar</translation>
    </message>
    <message>
        <source>音频获取失败</source>
        <translation>Audio konnte nicht geladen werden</translation>
    </message>
    <message>
        <source>AI正在生成…</source>
        <translation>KI schreibt…</translation>
    </message>
    <message>
        <source>AI内容获取失败，请检查网络连接</source>
        <translation>KI-Antwort konnte nicht geladen werden. Bitte Netzwerkverbindung prüfen.</translation>
    </message>
    <message>
        <source>是否保存修改？</source>
        <translation>Änderungen speichern?</translation>
    </message>
    <message>
        <source>不保存，本次输入的内容将丢失</source>
        <translation>Ohne Speichern geht die Eingabe verloren</translation>
    </message>
    <message>
        <source>不保存</source>
        <translation>Nicht speichern</translation>
    </message>
    <message>
        <source>文件解压后过大，无法导入~</source>
        <translation>Das Paket ist entpackt zu groß und kann nicht importiert werden~</translation>
    </message>
    <message>
        <source>存储空间不足，无法导入~</source>
        <translation>Nicht genug Speicherplatz für den Import~</translation>
    </message>
    <message>
        <source>新增笔记 %1 条</source>
        <translation>%1 Notizen hinzugefügt</translation>
    </message>
    <message>
        <source>更新笔记 %1 条</source>
        <translation>%1 Notizen aktualisiert</translation>
    </message>
    <message>
        <source>跳过 %1 条（本机的更新）</source>
        <translation>%1 übersprungen (auf diesem Gerät neuer)</translation>
    </message>
    <message>
        <source>媒体文件 %1 个</source>
        <translation>%1 Mediendateien</translation>
    </message>
    <message>
        <source>OCR扫描</source>
        <translation>OCR-Scan</translation>
    </message>
    <message>
        <source>TTS</source>
        <translation>TTS</translation>
    </message>
    <message>
        <source>上标</source>
        <translation>Hochgestellt</translation>
    </message>
    <message>
        <source>下标</source>
        <translation>Tiefgestellt</translation>
    </message>
    <message>
        <source>下划线</source>
        <translation>Unterstrichen</translation>
    </message>
    <message>
        <source>两端对齐</source>
        <translation>Blocksatz</translation>
    </message>
    <message>
        <source>中</source>
        <translation>M</translation>
    </message>
    <message>
        <source>大</source>
        <translation>L</translation>
    </message>
    <message>
        <source>小</source>
        <translation>S</translation>
    </message>
    <message>
        <source>中文</source>
        <translation>Chinesisch</translation>
    </message>
    <message>
        <source>俄语</source>
        <translation>Russisch</translation>
    </message>
    <message>
        <source>公式</source>
        <translation>Formel</translation>
    </message>
    <message>
        <source>删除此标签，此卡片将不再包含此标签</source>
        <translation>Dieses Schlagwort löschen: Die Karte trägt es dann nicht mehr</translation>
    </message>
    <message>
        <source>删除线</source>
        <translation>Durchgestrichen</translation>
    </message>
    <message>
        <source>加粗</source>
        <translation>Fett</translation>
    </message>
    <message>
        <source>右对齐</source>
        <translation>Rechtsbündig</translation>
    </message>
    <message>
        <source>图库</source>
        <translation>Bildarchiv</translation>
    </message>
    <message>
        <source>图片</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>字号 </source>
        <translation>Größe </translation>
    </message>
    <message>
        <source>居中</source>
        <translation>Zentriert</translation>
    </message>
    <message>
        <source>左对齐</source>
        <translation>Linksbündig</translation>
    </message>
    <message>
        <source>录音</source>
        <translation>Aufnahme</translation>
    </message>
    <message>
        <source>德语</source>
        <translation>Deutsch</translation>
    </message>
    <message>
        <source>意大利语</source>
        <translation>Italienisch</translation>
    </message>
    <message>
        <source>挖空</source>
        <translation>Lücke</translation>
    </message>
    <message>
        <source>插入</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>插入失败～</source>
        <translation>Einfügen fehlgeschlagen</translation>
    </message>
    <message>
        <source>插入文件</source>
        <translation>Datei einfügen</translation>
    </message>
    <message>
        <source>文
字</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>背
景</source>
        <translation>Hgr.</translation>
    </message>
    <message>
        <source>文件插入</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>文字转语音</source>
        <translation>Text zu Sprache</translation>
    </message>
    <message>
        <source>斜体</source>
        <translation>Kursiv</translation>
    </message>
    <message>
        <source>日语</source>
        <translation>Japanisch</translation>
    </message>
    <message>
        <source>标签已移除～</source>
        <translation>Schlagwort entfernt</translation>
    </message>
    <message>
        <source>样式</source>
        <translation>Stil</translation>
    </message>
    <message>
        <source>没找到对应的笔记</source>
        <translation>Die Notiz wurde nicht gefunden</translation>
    </message>
    <message>
        <source>法语</source>
        <translation>Französisch</translation>
    </message>
    <message>
        <source>泰语</source>
        <translation>Thailändisch</translation>
    </message>
    <message>
        <source>确定要删除此标签吗？</source>
        <translation>Dieses Schlagwort löschen?</translation>
    </message>
    <message>
        <source>编号</source>
        <translation>Nummerierung</translation>
    </message>
    <message>
        <source>项目符号</source>
        <translation>Aufzählung</translation>
    </message>
    <message>
        <source>英语</source>
        <translation>Englisch</translation>
    </message>
    <message>
        <source>葡萄牙语</source>
        <translation>Portugiesisch</translation>
    </message>
    <message>
        <source>表格</source>
        <translation>Tabelle</translation>
    </message>
    <message>
        <source>西班牙语</source>
        <translation>Spanisch</translation>
    </message>
    <message>
        <source>请输入以 http://、https:// 或 mailto: 开头的链接</source>
        <translation>Eine Adresse mit http://, https:// oder mailto: eingeben</translation>
    </message>
    <message>
        <source>请输入关键词</source>
        <translation>Suchbegriff eingeben</translation>
    </message>
    <message>
        <source>请输入文本</source>
        <translation>Text eingeben</translation>
    </message>
    <message>
        <source>请输入链接网址</source>
        <translation>Linkadresse eingeben</translation>
    </message>
    <message>
        <source>越南语</source>
        <translation>Vietnamesisch</translation>
    </message>
    <message>
        <source>转换</source>
        <translation>Umwandeln</translation>
    </message>
    <message>
        <source>阿拉伯语</source>
        <translation>Arabisch</translation>
    </message>
    <message>
        <source>需带有协议，如</source>
        <translation>Mit Protokoll, z. B.</translation>
    </message>
    <message>
        <source>韩语</source>
        <translation>Koreanisch</translation>
    </message>
    <message>
        <source>颜色</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>此设备没有可用的相机</source>
        <translation>Auf diesem Gerät ist keine Kamera verfügbar</translation>
    </message>
    <message>
        <source>图片和视频</source>
        <translation>Bilder und Videos</translation>
    </message>
    <message>
        <source>图片读取失败</source>
        <translation>Das Bild konnte nicht gelesen werden</translation>
    </message>
    <message>
        <source>相册选择</source>
        <translation>Bild auswählen</translation>
    </message>
    <message>
        <source>视频选择</source>
        <translation>Video auswählen</translation>
    </message>
    <message>
        <source>拍照获取</source>
        <translation>Foto aufnehmen</translation>
    </message>
    <message>
        <source>文字识别失败</source>
        <translation>Es konnte kein Text erkannt werden</translation>
    </message>
    <message>
        <source>正在识别文字…</source>
        <translation>Text wird erkannt …</translation>
    </message>
    <message>
        <source>文件不存在</source>
        <translation>Die Datei existiert nicht</translation>
    </message>
    <message>
        <source>文件名无效</source>
        <translation>Ungültiger Dateiname</translation>
    </message>
    <message>
        <source>请先选择一个记忆库</source>
        <translation>Bitte zuerst einen Stapel wählen</translation>
    </message>
    <message>
        <source>压缩包无法解压</source>
        <translation>Das Archiv konnte nicht entpackt werden</translation>
    </message>
    <message>
        <source>压缩包含有不安全的文件名，未导入</source>
        <translation>Das Archiv enthält unsichere Dateinamen; nichts wurde importiert</translation>
    </message>
    <message>
        <source>压缩包中没有图片或视频</source>
        <translation>Das Archiv enthält keine Bilder oder Videos</translation>
    </message>
    <message>
        <source>请先添加图片或视频</source>
        <translation>Bitte zuerst Bilder oder Videos hinzufügen</translation>
    </message>
    <message>
        <source>上传zip文件</source>
        <translation>ZIP-Datei hochladen</translation>
    </message>
    <message>
        <source>APP会根据解压后的图片编号一张一卡自动制卡</source>
        <translation>Eine Karte pro Bild, in der Reihenfolge der Bildnummern</translation>
    </message>
    <message>
        <source>添加图片/视频</source>
        <translation>Bilder/Videos hinzufügen</translation>
    </message>
    <message>
        <source>文件读取失败</source>
        <translation>Die Datei kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>文件分析中</source>
        <translation>Datei wird analysiert</translation>
    </message>
    <message>
        <source>内容分析中</source>
        <translation>Inhalt wird analysiert</translation>
    </message>
    <message>
        <source>卡片制作中</source>
        <translation>Karten werden erstellt</translation>
    </message>
    <message>
        <source>文件分析失败</source>
        <translation>Die Datei konnte nicht analysiert werden</translation>
    </message>
    <message>
        <source>文本内容为空</source>
        <translation>Der Text ist leer</translation>
    </message>
    <message>
        <source>请重新尝试～</source>
        <translation>Bitte versuche es erneut~</translation>
    </message>
    <message>
        <source>清理缓存中～</source>
        <translation>Cache wird geleert~</translation>
    </message>
    <message>
        <source>暂无卡片可保存</source>
        <translation>Noch keine Karten zum Speichern</translation>
    </message>
    <message>
        <source>上传文件(支持word,pdf,图片等)</source>
        <translation>Datei hochladen (Word, PDF, Bilder, ...)</translation>
    </message>
    <message>
        <source>已经创建卡片数量：</source>
        <translation>Erstellte Karten: </translation>
    </message>
    <message>
        <source>Word文档制卡</source>
        <translation>Karten aus Word</translation>
    </message>
    <message>
        <source>批量生成</source>
        <translation>Erzeugen</translation>
    </message>
    <message>
        <source>打开Word文档</source>
        <translation>Word-Dokument öffnen</translation>
    </message>
    <message>
        <source>标记问题</source>
        <translation>Frage markieren</translation>
    </message>
    <message>
        <source>标记答案</source>
        <translation>Antwort markieren</translation>
    </message>
    <message>
        <source>打开Word文档后，选择标记问题或标记答案，再点击文档中的段落、列表或图片</source>
        <translation>Öffne ein Word-Dokument, wähle Frage markieren oder Antwort markieren und klicke dann auf Absätze, Listen oder Bilder im Dokument</translation>
    </message>
    <message>
        <source>无法读取这个Word文档</source>
        <translation>Dieses Word-Dokument kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>请点击内容</source>
        <translation>Bitte klicke auf Inhalte, um sie zu markieren</translation>
    </message>
    <message>
        <source>批量制卡成功！请在首页刷新查看～</source>
        <translation>Karten erstellt! Aktualisiere die Startseite, um sie zu sehen~</translation>
    </message>
    <message>
        <source>没有标记为问题或答案的内容</source>
        <translation>Nichts ist als Frage oder Antwort markiert</translation>
    </message>
    <message>
        <source>批量制卡成功</source>
        <translation>Karten erstellt</translation>
    </message>
    <message>
        <source>PDF制卡</source>
        <translation>PDF-Karten</translation>
    </message>
    <message>
        <source>快速制卡</source>
        <translation>Schnell erstellen</translation>
    </message>
    <message>
        <source>逐页制作</source>
        <translation>Seite für Seite</translation>
    </message>
    <message>
        <source>选择一个记忆库（不选择会新建）</source>
        <translation>Stapel wählen (ohne Wahl wird ein neuer angelegt)</translation>
    </message>
    <message>
        <source>上传PDF文件</source>
        <translation>PDF-Datei hochladen</translation>
    </message>
    <message>
        <source>确定快速制卡吗？</source>
        <translation>Schnell Karten erstellen?</translation>
    </message>
    <message>
        <source>快速制卡会将PDF的内容每一页做成一张卡片学习</source>
        <translation>Dabei wird jede Seite der PDF zu einer Lernkarte</translation>
    </message>
    <message>
        <source>确认制作</source>
        <translation>Erstellen</translation>
    </message>
    <message>
        <source>制作中～</source>
        <translation>Wird erstellt…</translation>
    </message>
    <message>
        <source>请先上传PDF文件</source>
        <translation>Zuerst eine PDF-Datei hochladen</translation>
    </message>
    <message>
        <source>PDF文件无法打开</source>
        <translation>Die PDF-Datei lässt sich nicht öffnen</translation>
    </message>
    <message>
        <source>PDF没有可以制卡的页面</source>
        <translation>Die PDF hat keine Seite für eine Karte</translation>
    </message>
    <message>
        <source>记忆库创建失败</source>
        <translation>Der Stapel konnte nicht angelegt werden</translation>
    </message>
    <message>
        <source>上一页</source>
        <translation>Vorherige Seite</translation>
    </message>
    <message>
        <source>下一页</source>
        <translation>Nächste Seite</translation>
    </message>
    <message>
        <source>制作成功</source>
        <translation>Karte erstellt</translation>
    </message>
    <message>
        <source>在图片上拖动画出遮挡，选中后可移动、缩放或删除</source>
        <translation>Auf dem Bild ziehen, um eine Abdeckung zu zeichnen; ausgewählt lässt sie sich verschieben, skalieren oder löschen</translation>
    </message>
    <message>
        <source>请先画出至少一个遮挡</source>
        <translation>Zuerst mindestens eine Abdeckung zeichnen</translation>
    </message>
    <message>
        <source>所有记忆库</source>
        <translation>Alle Stapel</translation>
    </message>
    <message>
        <source>学习情况</source>
        <translation>Überblick</translation>
    </message>
    <message>
        <source>学习行为</source>
        <translation>Antworten</translation>
    </message>
    <message>
        <source>学习数量</source>
        <translation>Gelernte Karten</translation>
    </message>
    <message>
        <source>记忆曲线</source>
        <translation>Gedächtniskurve</translation>
    </message>
    <message>
        <source>以天为周期</source>
        <translation>Nach Tag</translation>
    </message>
    <message>
        <source>以周为周期</source>
        <translation>Nach Woche</translation>
    </message>
    <message>
        <source>以月为周期</source>
        <translation>Nach Monat</translation>
    </message>
    <message>
        <source>以年为周期</source>
        <translation>Nach Jahr</translation>
    </message>
    <message>
        <source>当日学习卡片数量</source>
        <translation>Neu gelernte Karten</translation>
    </message>
    <message>
        <source>当日学习时间(分钟)</source>
        <translation>Lernzeit (Minuten)</translation>
    </message>
    <message>
        <source>总学习次数：</source>
        <translation>Wiederholungen gesamt: </translation>
    </message>
    <message>
        <source>平均每天学习次数：</source>
        <translation>Wiederholungen je Zeitraum: </translation>
    </message>
    <message>
        <source>总学习卡片数量：</source>
        <translation>Gelernte Karten gesamt: </translation>
    </message>
    <message>
        <source>平均每天学习卡片：</source>
        <translation>Karten je Zeitraum: </translation>
    </message>
    <message>
        <source>总学习时长：</source>
        <translation>Lernzeit gesamt: </translation>
    </message>
    <message>
        <source>平均每天学习时长：</source>
        <translation>Minuten je Zeitraum: </translation>
    </message>
    <message>
        <source>分钟</source>
        <translation> Min.</translation>
    </message>
    <message>
        <source>掌握</source>
        <translation>Gelernt</translation>
    </message>
    <message>
        <source>总掌握数量：</source>
        <translation>Gelernte Karten: </translation>
    </message>
    <message>
        <source>掌握数量占比：</source>
        <translation>Anteil gelernt: </translation>
    </message>
    <message>
        <source>今日</source>
        <translation>Lernen</translation>
    </message>
    <message>
        <source>学习时长</source>
        <translation>Lernzeit</translation>
    </message>
    <message>
        <source>学习天数</source>
        <translation>Lerntage</translation>
    </message>
    <message>
        <source>学习次数</source>
        <translation>Wiederholungen</translation>
    </message>
    <message>
        <source>次</source>
        <translation></translation>
    </message>
    <message>
        <source>学习热力图</source>
        <translation>Lernkalender</translation>
    </message>
    <message>
        <source>总体情况</source>
        <translation>Gesamt</translation>
    </message>
    <message>
        <source>学习行为分布</source>
        <translation>Wiederholungen</translation>
    </message>
    <message>
        <source>卡片掌握情况</source>
        <translation>Lernstand</translation>
    </message>
    <message>
        <source>每日学习卡片数</source>
        <translation>Karten pro Tag</translation>
    </message>
    <message>
        <source>每日学习时间</source>
        <translation>Zeit pro Tag</translation>
    </message>
    <message>
        <source>已掌握卡片数量：</source>
        <translation>Gelernte Karten: </translation>
    </message>
    <message>
        <source>掌握卡片数量占比</source>
        <translation>Anteil gelernter Karten </translation>
    </message>
    <message>
        <source>总学习时间：</source>
        <translation>Lernzeit gesamt: </translation>
    </message>
    <message>
        <source>平均每天学习时间：</source>
        <translation>Schnitt pro Tag: </translation>
    </message>
    <message>
        <source>平均每张卡片学习时间：</source>
        <translation>Schnitt pro Karte: </translation>
    </message>
    <message>
        <source>学习了</source>
        <translation>gelernt: </translation>
    </message>
    <message>
        <source>你的遗忘曲线</source>
        <translation>Ihre Kurve</translation>
    </message>
    <message>
        <source>常规遗忘曲线</source>
        <translation>Übliche Vergessenskurve</translation>
    </message>
    <message>
        <source>总学习卡片数：</source>
        <translation>Gelernte Karten: </translation>
    </message>
    <message>
        <source>总掌握卡片数：</source>
        <translation>Gelernte Karten: </translation>
    </message>
    <message>
        <source>为 Brilo 评分</source>
        <translation>Brilo bewerten</translation>
    </message>
    <message>
        <source>此平台不提供应用内评分。</source>
        <translation>Die Bewertung in der App ist auf dieser Plattform nicht verfügbar.</translation>
    </message>
    <message>
        <source>个人中心</source>
        <translation>Profil</translation>
    </message>
    <message>
        <source>昵称</source>
        <translation>Spitzname</translation>
    </message>
    <message>
        <source>注销账号</source>
        <translation>Konto löschen</translation>
    </message>
    <message>
        <source>退出登录</source>
        <translation>Abmelden</translation>
    </message>
    <message>
        <source>更新头像成功</source>
        <translation>Profilbild aktualisiert</translation>
    </message>
    <message>
        <source>设置昵称</source>
        <translation>Spitzname festlegen</translation>
    </message>
    <message>
        <source>退出成功～</source>
        <translation>Abgemeldet</translation>
    </message>
    <message>
        <source>注销成功～</source>
        <translation>Konto gelöscht</translation>
    </message>
    <message>
        <source>连续学习</source>
        <translation>Lernserie: </translation>
    </message>
    <message>
        <source>自动云同步</source>
        <translation>Automatische Cloud-Synchronisierung</translation>
    </message>
    <message>
        <source>销售数据</source>
        <translation>Verkaufsdaten</translation>
    </message>
    <message>
        <source>成为认证卡片作者</source>
        <translation>Zertifizierte:r Kartenautor:in werden</translation>
    </message>
    <message>
        <source>认证卡片作者</source>
        <translation>Zertifizierte:r Kartenautor:in</translation>
    </message>
    <message>
        <source>我的收藏</source>
        <translation>Favoriten</translation>
    </message>
    <message>
        <source>使用帮助</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>隐私协议</source>
        <translation>Datenschutz</translation>
    </message>
    <message>
        <source>联系客服</source>
        <translation>Kontakt</translation>
    </message>
    <message>
        <source>关于我们</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>给予好评</source>
        <translation>Bewerten</translation>
    </message>
    <message>
        <source>数据备份</source>
        <translation>Sicherungen</translation>
    </message>
    <message>
        <source>媒体管理</source>
        <translation>Mediendateien</translation>
    </message>
    <message>
        <source>音频缓存</source>
        <translation>Audio-Cache</translation>
    </message>
    <message>
        <source>您的作者身份正在审核中～</source>
        <translation>Ihre Autorenbewerbung wird geprüft</translation>
    </message>
    <message>
        <source>下载中～</source>
        <translation>Wird heruntergeladen …</translation>
    </message>
    <message>
        <source>已经保存到系统相册</source>
        <translation>In Bildern gespeichert</translation>
    </message>
    <message>
        <source>添加客服微信</source>
        <translation>Support auf WeChat hinzufügen</translation>
    </message>
    <message>
        <source>点击二维码保存到相册</source>
        <translation>QR-Code anklicken zum Speichern</translation>
    </message>
    <message>
        <source>检查更新</source>
        <translation>Nach Updates suchen</translation>
    </message>
    <message>
        <source>联系我们</source>
        <translation>Kontakt</translation>
    </message>
    <message>
        <source>暂无版本更新</source>
        <translation>Sie haben die neueste Version</translation>
    </message>
    <message>
        <source>解绑成功</source>
        <translation>Verknüpfung aufgehoben</translation>
    </message>
    <message>
        <source>绑定成功</source>
        <translation>Verknüpft</translation>
    </message>
    <message>
        <source>发布卡包</source>
        <translation>Stapel veröffentlichen</translation>
    </message>
    <message>
        <source>导出失败</source>
        <translation>Export fehlgeschlagen</translation>
    </message>
    <message>
        <source>发布成功，请等待审核</source>
        <translation>Veröffentlicht, wartet auf Prüfung</translation>
    </message>
    <message>
        <source>选择分类</source>
        <translation>Stufe wählen</translation>
    </message>
    <message>
        <source>申请成为创作者</source>
        <translation>Als Ersteller bewerben</translation>
    </message>
    <message>
        <source>欢迎有原创能力的作者入驻平台，提供高质量知识卡片，平台不收取任何抽成！</source>
        <translation>Autoren mit eigenen Inhalten sind willkommen, hochwertige Karten anzubieten; die Plattform nimmt keine Provision!</translation>
    </message>
    <message>
        <source>平台资源发布网站：</source>
        <translation>Veröffentlichungsseite: </translation>
    </message>
    <message>
        <source>姓名</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>请输入姓名</source>
        <translation>Namen eingeben</translation>
    </message>
    <message>
        <source>手机号</source>
        <translation>Handynummer</translation>
    </message>
    <message>
        <source>验证码</source>
        <translation>Code</translation>
    </message>
    <message>
        <source> (点击查看当日学习卡片)</source>
        <translation> (Tag antippen, um seine Karten zu sehen)</translation>
    </message>
    <message>
        <source>当日学习卡片</source>
        <translation>An diesem Tag gelernte Karten: </translation>
    </message>
    <message>
        <source>连续学习天数</source>
        <translation>Lerntage in Folge</translation>
    </message>
    <message>
        <source>年度连续学习天数前三名将在年尾获得精美礼品一份</source>
        <translation>Die drei Besten bei den Lerntagen in Folge erhalten zum Jahresende ein Geschenk</translation>
    </message>
    <message>
        <source>加载更多</source>
        <translation>Mehr laden</translation>
    </message>
    <message>
        <source>没有更多了</source>
        <translation>Keine weiteren</translation>
    </message>
    <message>
        <source>资源详情</source>
        <translation>Ressourcendetails</translation>
    </message>
    <message>
        <source>卡片数量（张）</source>
        <translation>Karten</translation>
    </message>
    <message>
        <source>资源大小</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>介绍</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>预览</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>导入成功，请到首页刷新查看</source>
        <translation>Importiert. Startseite aktualisieren, um es zu sehen</translation>
    </message>
    <message>
        <source>学习人数</source>
        <translation>Lernende</translation>
    </message>
    <message>
        <source>免费</source>
        <translation>Kostenlos</translation>
    </message>
    <message>
        <source>创建备份失败</source>
        <translation>Sicherung fehlgeschlagen</translation>
    </message>
    <message>
        <source>备份文件不存在</source>
        <translation>Die Sicherungsdatei existiert nicht</translation>
    </message>
    <message>
        <source>正在同步，同步结束后再恢复备份</source>
        <translation>Synchronisierung läuft; stellen Sie die Sicherung danach wieder her</translation>
    </message>
    <message>
        <source>记忆库文件是只读的，不能恢复备份</source>
        <translation>Die Sammlungsdatei ist schreibgeschützt; keine Wiederherstellung möglich</translation>
    </message>
    <message>
        <source>当前数据备份失败，未恢复</source>
        <translation>Die aktuellen Daten konnten nicht gesichert werden; nichts wiederhergestellt</translation>
    </message>
    <message>
        <source>备份文件已损坏，无法恢复</source>
        <translation>Die Sicherungsdatei ist beschädigt und kann nicht wiederhergestellt werden</translation>
    </message>
    <message>
        <source>恢复备份失败</source>
        <translation>Wiederherstellung fehlgeschlagen</translation>
    </message>
    <message>
        <source>请先选择文件</source>
        <translation>Wählen Sie zuerst Dateien aus</translation>
    </message>
    <message>
        <source>创建备份</source>
        <translation>Sicherung erstellen</translation>
    </message>
    <message>
        <source>创建备份成功</source>
        <translation>Sicherung erstellt</translation>
    </message>
    <message>
        <source>删除此备份，将不可再找到此备份了</source>
        <translation>Nach dem Löschen ist diese Sicherung nicht mehr auffindbar</translation>
    </message>
    <message>
        <source>确定删除此备份吗？</source>
        <translation>Diese Sicherung löschen?</translation>
    </message>
    <message>
        <source>恢复此备份，会以此备份数据为基础展示数据</source>
        <translation>Nach der Wiederherstellung zeigt das Programm die Daten dieser Sicherung</translation>
    </message>
    <message>
        <source>恢复备份成功</source>
        <translation>Sicherung wiederhergestellt</translation>
    </message>
    <message>
        <source>备份日期：</source>
        <translation>Gesichert am: </translation>
    </message>
    <message>
        <source>文件大小：</source>
        <translation>Größe: </translation>
    </message>
    <message>
        <source>删除备份</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>恢复备份</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>删除文件</source>
        <translation>Dateien löschen</translation>
    </message>
    <message>
        <source>删除此媒体文件，将不可再找到了</source>
        <translation>Gelöschte Mediendateien sind nicht mehr auffindbar</translation>
    </message>
    <message>
        <source>确定删除此媒体文件吗？</source>
        <translation>Ausgewählte Dateien löschen?</translation>
    </message>
    <message>
        <source>未使用</source>
        <translation>Unbenutzt</translation>
    </message>
    <message>
        <source>文件名称：</source>
        <translation>Name: </translation>
    </message>
    <message>
        <source>文件被使用</source>
        <translation>Verwendet</translation>
    </message>
    <message>
        <source>文件未使用</source>
        <translation>Unbenutzt</translation>
    </message>
    <message>
        <source>播放</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <source>学习记录读取失败</source>
        <translation>Der Lernverlauf konnte nicht gelesen werden</translation>
    </message>
    <message>
        <source>当周学习卡片数量</source>
        <translation>Diese Woche gelernte Karten</translation>
    </message>
    <message>
        <source>当月学习卡片数量</source>
        <translation>Diesen Monat gelernte Karten</translation>
    </message>
    <message>
        <source>当年学习卡片数量</source>
        <translation>Dieses Jahr gelernte Karten</translation>
    </message>
    <message>
        <source>当周学习时间(分钟)</source>
        <translation>Lernzeit pro Woche (Minuten)</translation>
    </message>
    <message>
        <source>当月学习时间(分钟)</source>
        <translation>Lernzeit pro Monat (Minuten)</translation>
    </message>
    <message>
        <source>当年学习时间(分钟)</source>
        <translation>Lernzeit pro Jahr (Minuten)</translation>
    </message>
    <message>
        <source>图片/视频</source>
        <translation>Bilder/Videos</translation>
    </message>
    <message>
        <source>文本</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>文档</source>
        <translation>Dokumente</translation>
    </message>
    <message>
        <source>媒体同步失败：云端媒体包过大</source>
        <translation>Mediensynchronisierung fehlgeschlagen: Ein Medienpaket aus der Cloud ist zu groß</translation>
    </message>
    <message>
        <source>网页端编辑请访问</source>
        <translation>Im Web bearbeiten unter</translation>
    </message>
    <message>
        <source>模板不存在（%1）</source>
        <translation>Notiztyp fehlt (%1)</translation>
    </message>
    <message>
        <source>此笔记的模板（%1）已不存在，请先更换模板再保存</source>
        <translation>Der Notiztyp dieser Notiz (%1) existiert nicht mehr. Wähle vor dem Speichern einen anderen Notiztyp.</translation>
    </message>
    <message>
        <source>字段%1</source>
        <translation>Feld %1</translation>
    </message>
    <message>
        <source>表格太大，无法导入：最多 %1 行、%2 个单元格，请拆分后再导入</source>
        <translation>Die Tabelle ist zu groß für den Import: höchstens %1 Zeilen und %2 Zellen. Bitte teilen Sie sie auf und importieren Sie die Teile.</translation>
    </message>
    <message>
        <source>文本太大，无法导入：最多 %1 MB，请拆分后再导入</source>
        <translation>Der Text ist zu groß für den Import: höchstens %1 MB. Bitte teilen Sie ihn auf und importieren Sie die Teile.</translation>
    </message>
    <message>
        <source>内容太多，无法导入：一次最多 %1 张卡片，请拆分后再导入</source>
        <translation>Zu viel Inhalt für den Import: höchstens %1 Karten auf einmal. Bitte teilen Sie ihn auf und importieren Sie die Teile.</translation>
    </message>
    <message>
        <source>读取表格</source>
        <translation>Tabelle wird gelesen</translation>
    </message>
    <message>
        <source>正在制卡</source>
        <translation>Karten werden erstellt</translation>
    </message>
    <message>
        <source>正在取消…</source>
        <translation>Wird abgebrochen…</translation>
    </message>
    <message>
        <source>已取消，没有制作卡片</source>
        <translation>Abgebrochen – es wurden keine Karten erstellt</translation>
    </message>
    <message>
        <source>第%1页是空白页，没有制卡</source>
        <translation>Seite %1 ist leer – dafür wurde keine Karte erstellt</translation>
    </message>
    <message>
        <source>%1 个文件无法读取：%2</source>
        <translation>%1 Dateien konnten nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>正在恢复备份</source>
        <translation>Sicherung wird wiederhergestellt</translation>
    </message>
    <message>
        <source>服务器回复超过%1，已停止接收</source>
        <translation>Die Antwort des Servers war größer als %1 und wurde abgebrochen</translation>
    </message>
    <message>
        <source>文件超过%1，已停止下载</source>
        <translation>Die Datei ist größer als %1; der Download wurde abgebrochen</translation>
    </message>
    <message>
        <source>下载失败，请检查网络后重试</source>
        <translation>Download fehlgeschlagen. Prüfen Sie das Netzwerk und versuchen Sie es erneut</translation>
    </message>
    <message>
        <source>另一个下载正在进行，请稍后再试</source>
        <translation>Ein anderer Download läuft; versuchen Sie es später erneut</translation>
    </message>
    <message>
        <source>下载地址无效</source>
        <translation>Die Download-Adresse ist ungültig</translation>
    </message>
    <message>
        <source>服务器返回的数据格式不正确</source>
        <translation>Der Server hat Daten in einem unerwarteten Format gesendet</translation>
    </message>
    <message>
        <source>个人资料加载失败</source>
        <translation>Profil konnte nicht geladen werden</translation>
    </message>
    <message>
        <source>个人资料加载失败：%1</source>
        <translation>Profil konnte nicht geladen werden: %1</translation>
    </message>
    <message>
        <source>个人资料加载失败，请稍后重试</source>
        <translation>Profil konnte nicht geladen werden. Versuchen Sie es später erneut</translation>
    </message>
    <message>
        <source>重试</source>
        <translation>Erneut versuchen</translation>
    </message>
    <message>
        <source>无法连接服务器，请检查网络后重试</source>
        <translation>Der Server ist nicht erreichbar. Prüfen Sie das Netzwerk und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>加载失败，请重试</source>
        <translation>Laden fehlgeschlagen. Bitte erneut versuchen.</translation>
    </message>
    <message>
        <source>服务器返回的数据有误，请稍后重试</source>
        <translation>Der Server hat unlesbare Daten gesendet. Bitte später erneut versuchen.</translation>
    </message>
    <message>
        <source>暂无排行数据</source>
        <translation>Noch keine Rangliste</translation>
    </message>
    <message>
        <source>封面上传失败</source>
        <translation>Das Titelbild konnte nicht hochgeladen werden</translation>
    </message>
    <message>
        <source>封面上传失败，请检查网络后重试</source>
        <translation>Das Titelbild konnte nicht hochgeladen werden. Prüfen Sie das Netzwerk und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>游客用户</source>
        <translation>Gast</translation>
    </message>
    <message>
        <source>用户名</source>
        <translation>Benutzername</translation>
    </message>
    <message>
        <source>图片过大（%1），未显示</source>
        <translation>Bild zu groß (%1), nicht angezeigt</translation>
    </message>
    <message>
        <source>Word文档超过%1 MB，无法打开</source>
        <translation>Das Word-Dokument ist größer als %1 MB und kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>链接网址</source>
        <translation>Linkadresse</translation>
    </message>
    <message>
        <source>请求出错～</source>
        <translation>Die Anfrage ist fehlgeschlagen</translation>
    </message>
    <message>
        <source>网络错误～</source>
        <translation>Netzwerkfehler</translation>
    </message>
    <message>
        <source>重置成功</source>
        <translation>Als neue Karte zurückgesetzt</translation>
    </message>
    <message>
        <source>已经学完</source>
        <translation>Alles gelernt</translation>
    </message>
    <message>
        <source>无笔记内容</source>
        <translation>Die Notiz hat keinen Inhalt</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>以上内容由AI生成，请注意甄别！</source>
        <translation>Der obige Inhalt wurde von einer KI erstellt – bitte prüfen.</translation>
    </message>
    <message>
        <source>跳过</source>
        <translation>Überspringen</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>暂停</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>学练模式</source>
        <translation>Lernen und Üben</translation>
    </message>
    <message>
        <source>普通模式</source>
        <translation>Normaler Modus</translation>
    </message>
    <message>
        <source>切换为学练模式</source>
        <translation>Zu Lernen und Üben wechseln</translation>
    </message>
    <message>
        <source>切换为学练模式，会在每张卡片学习之后自动出题进行考验，边学边练</source>
        <translation>Im Modus Lernen und Üben folgt auf jede gelernte Karte eine Frage dazu – Sie üben beim Lernen.</translation>
    </message>
    <message>
        <source>增加临时新卡学习量</source>
        <translation>Zusätzliche neue Karten heute</translation>
    </message>
    <message>
        <source>增加临时复习卡学习量</source>
        <translation>Zusätzliche Wiederholungen heute</translation>
    </message>
    <message>
        <source>文字</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>查词</source>
        <translation>Nachschlagen</translation>
    </message>
    <message>
        <source>学习天数还不够，再学几天就能看到你的遗忘曲线</source>
        <translation>Noch nicht genug Lerntage. Lerne noch ein paar Tage, um deine Vergessenskurve zu sehen.</translation>
    </message>
    <message>
        <source>请先登录，再进行云同步</source>
        <translation>Bitte zuerst anmelden, dann synchronisieren</translation>
    </message>
    <message>
        <source>无法连接同步服务器，请检查网络后重试</source>
        <translation>Der Sync-Server ist nicht erreichbar. Netzwerk prüfen und erneut versuchen</translation>
    </message>
    <message>
        <source>同步失败：云端数据未能写入本地</source>
        <translation>Synchronisierung fehlgeschlagen: Die Cloud-Daten konnten nicht lokal gespeichert werden</translation>
    </message>
    <message>
        <source>同步失败：同步中切换了账号，请重新同步</source>
        <translation>Synchronisierung fehlgeschlagen: Das Konto wurde währenddessen gewechselt. Bitte erneut synchronisieren</translation>
    </message>
    <message>
        <source>同步失败：服务器没有开始同步，请稍后重试</source>
        <translation>Synchronisierung fehlgeschlagen: Der Server hat die Synchronisierung nicht gestartet. Später erneut versuchen</translation>
    </message>
    <message>
        <source>同步失败：上传本地数据时出错</source>
        <translation>Synchronisierung beim Hochladen der lokalen Daten fehlgeschlagen</translation>
    </message>
    <message>
        <source>同步失败：下载云端数据时出错</source>
        <translation>Synchronisierung beim Herunterladen der Cloud-Daten fehlgeschlagen</translation>
    </message>
    <message>
        <source>同步失败：提交同步时出错</source>
        <translation>Synchronisierung beim Abschließen fehlgeschlagen</translation>
    </message>
    <message>
        <source>同步失败：核对数据时出错</source>
        <translation>Synchronisierung beim Prüfen der Daten fehlgeschlagen</translation>
    </message>
    <message>
        <source>同步失败：打包本地数据时出错</source>
        <translation>Synchronisierung beim Packen der lokalen Daten fehlgeschlagen</translation>
    </message>
    <message>
        <source>同步失败：合并前备份本地数据时出错</source>
        <translation>Synchronisierung beim Sichern der lokalen Daten vor dem Zusammenführen fehlgeschlagen</translation>
    </message>
    <message>
        <source>同步失败：读取本地数据时出错</source>
        <translation>Synchronisierung beim Lesen der lokalen Daten fehlgeschlagen</translation>
    </message>
    <message>
        <source>文件读取失败，请检查文件后重新尝试～</source>
        <translation>Die Datei konnte nicht gelesen werden. Datei prüfen und erneut versuchen</translation>
    </message>
    <message>
        <source>文件上传失败，请重新尝试～</source>
        <translation>Das Hochladen der Datei ist fehlgeschlagen. Bitte erneut versuchen</translation>
    </message>
    <message>
        <source>文件上传失败</source>
        <translation>Hochladen fehlgeschlagen</translation>
    </message>
    <message>
        <source>读取文件内容失败，请重新尝试～</source>
        <translation>Der Text der Datei konnte nicht gelesen werden. Bitte erneut versuchen</translation>
    </message>
    <message>
        <source>有%1段内容生成卡片失败，请重新尝试～</source>
        <translation>Für %1 Abschnitt(e) konnten keine Karten erstellt werden. Bitte erneut versuchen</translation>
    </message>
    <message>
        <source>还没有媒体文件，卡片里的图片、音频和视频会出现在这里</source>
        <translation>Noch keine Mediendateien. Bilder, Audio und Videos aus Karten erscheinen hier</translation>
    </message>
    <message>
        <source>还没有缓存的朗读音频，朗读过的内容会缓存在这里</source>
        <translation>Noch kein zwischengespeichertes Vorlese-Audio. Vorgelesenes wird hier gespeichert</translation>
    </message>
    <message>
        <source>还没有笔记，学习时给卡片写的笔记会出现在这里</source>
        <translation>Noch keine Notizen. Notizen, die du beim Lernen zu Karten schreibst, erscheinen hier</translation>
    </message>
    <message>
        <source>还没有收藏的卡片，学习时点收藏的卡片会出现在这里</source>
        <translation>Noch keine Favoriten. Karten, die du beim Lernen als Favorit markierst, erscheinen hier</translation>
    </message>
    <message>
        <source>移动成功</source>
        <translation>Verschoben</translation>
    </message>
    <message>
        <source>删除后所有的子记忆库和卡片均会被删除</source>
        <comment>deck</comment>
        <translation>Alle Unterstapel und Karten werden ebenfalls gelöscht</translation>
    </message>
    <message>
        <source>Word文档查看器无法打开，请检查存储空间后重新打开此页面</source>
        <translation>Der Word-Betrachter konnte nicht geöffnet werden. Prüfen Sie den freien Speicherplatz und öffnen Sie diese Seite erneut.</translation>
    </message>
    <message>
        <source>服务器没有返回资料，请稍后重试</source>
        <translation>Der Server hat das Profil nicht geliefert. Bitte versuche es später erneut.</translation>
    </message>
    <message>
        <source>启动时的数据备份未能写入：%1</source>
        <translation>Die Sicherung beim Start konnte nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>所有文件</source>
        <translation>Alle Dateien</translation>
    </message>
    <message>
        <source>同步失败：云端数据不完整，本地数据没有改动，请稍后重试</source>
        <translation>Synchronisierung fehlgeschlagen: Die Cloud-Daten sind unvollständig. Deine lokalen Daten wurden nicht geändert; bitte versuche es später erneut.</translation>
    </message>
    <message>
        <source>正在填入文本</source>
        <translation>Text wird eingefügt</translation>
    </message>
    <message>
        <source>Word文档解压后过大，无法打开，请拆分成较小的文档后再试</source>
        <translation>Dieses Word-Dokument ist entpackt zu groß und kann nicht geöffnet werden. Teilen Sie es in kleinere Dokumente auf und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>卡片已在别处更改，已重新显示</source>
        <translation>Diese Karte wurde anderswo geändert und wird erneut angezeigt</translation>
    </message>
    <message>
        <source>卡片已在别处更改，无法撤销</source>
        <translation>Diese Karte wurde anderswo geändert; die Antwort kann nicht rückgängig gemacht werden</translation>
    </message>
    <message>
        <source>移动成功，请在首页刷新查看～</source>
        <translation>Verschoben. Aktualisiere die Startseite, um es zu sehen~</translation>
    </message>
    <message>
        <source>卡片已在别处更改，已跳过</source>
        <translation>Diese Karte wurde anderswo geändert und wird übersprungen</translation>
    </message>
    <message>
        <source>Brilo 已在运行，但没有响应。请稍等片刻，或关闭它后再打开。</source>
        <translation>Brilo läuft bereits, reagiert aber nicht. Warten Sie einen Moment oder schließen Sie es und öffnen Sie es erneut.</translation>
    </message>
    <message>
        <source>表格文件解压后超过 %1 MB，无法导入，请拆分后再导入</source>
        <translation>Die Arbeitsmappe ist entpackt größer als %1 MB und kann nicht importiert werden. Teilen Sie sie auf und importieren Sie erneut</translation>
    </message>
    <message>
        <source>表格中的文字超过 %1 MB，无法导入，请拆分后再导入</source>
        <translation>Der Text in der Arbeitsmappe ist größer als %1 MB und kann nicht importiert werden. Teilen Sie sie auf und importieren Sie erneut</translation>
    </message>
    <message>
        <source>磁盘空间不足</source>
        <translation>der Datenträger ist voll</translation>
    </message>
    <message>
        <source>存放位置是只读的</source>
        <translation>der Speicherort ist schreibgeschützt</translation>
    </message>
    <message>
        <source>读写磁盘时出错</source>
        <translation>beim Lesen oder Schreiben des Datenträgers ist ein Fehler aufgetreten</translation>
    </message>
    <message>
        <source>没有写入权限或无法创建文件</source>
        <translation>es fehlt die Schreibberechtigung oder die Datei kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>记忆库一直被占用</source>
        <translation>die Sammlung blieb in Gebrauch</translation>
    </message>
    <message>
        <source>未知错误</source>
        <translation>unbekannter Fehler</translation>
    </message>
    <message>
        <source>备份文件夹的位置被一个同名文件占用</source>
        <translation>an der Stelle des Sicherungsordners liegt eine gleichnamige Datei</translation>
    </message>
    <message>
        <source>备份文件夹无法创建</source>
        <translation>der Sicherungsordner kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>同步未完成：同步期间云端数据多次变化，请稍后再同步一次</source>
        <translation>Synchronisierung nicht abgeschlossen: Die Cloud-Daten haben sich währenddessen mehrmals geändert. Bitte später erneut synchronisieren.</translation>
    </message>
    <message>
        <source>下载过慢，已停止，请检查网络后重试</source>
        <translation>Der Download war zu langsam und wurde gestoppt. Bitte Netzwerk prüfen und erneut versuchen</translation>
    </message>
    <message>
        <source>文档中的图片合计过大，此图片未显示</source>
        <translation>Die Bilder dieses Dokuments sind zusammen zu groß; dieses Bild wird nicht angezeigt</translation>
    </message>
    <message>
        <source>Word文档的文字解压后超过%1 MB，无法打开，请拆分成较小的文档后再试</source>
        <translation>Der Text dieses Word-Dokuments ist entpackt größer als %1 MB und kann nicht geöffnet werden. Bitte teilen Sie es in kleinere Dokumente auf und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Word文档的段落和格式超过%1处，无法打开，请拆分成较小的文档后再试</source>
        <translation>Dieses Word-Dokument hat mehr als %1 Absätze und Formatierungen und kann nicht geöffnet werden. Bitte teilen Sie es in kleinere Dokumente auf und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Word文档转换后超过%1个段落、表格和格式，无法打开，请拆分成较小的文档后再试</source>
        <translation>Nach der Umwandlung hat dieses Word-Dokument mehr als %1 Absätze, Tabellen und Formatierungen und kann nicht geöffnet werden. Bitte teilen Sie es in kleinere Dokumente auf und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Word文档转换后超过%1个字符，无法打开，请拆分成较小的文档后再试</source>
        <translation>Nach der Umwandlung hat dieses Word-Dokument mehr als %1 Zeichen und kann nicht geöffnet werden. Bitte teilen Sie es in kleinere Dokumente auf und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>录音没有写成文件，请再录一次</source>
        <translation>Die Aufnahme wurde nicht in eine Datei geschrieben. Bitte erneut aufnehmen.</translation>
    </message>
    <message>
        <source>这段录音无法播放，文件已保留在用户文件夹</source>
        <translation>Diese Aufnahme kann nicht abgespielt werden. Die Datei bleibt im Benutzerordner.</translation>
    </message>
    <message>
        <source>正在处理文本，请稍后再粘贴</source>
        <translation>Der Text wird noch verarbeitet; bitte gleich erneut einfügen</translation>
    </message>
    <message>
        <source>同步失败：磁盘空间不足，云端数据未能写入本地</source>
        <translation>Synchronisierung fehlgeschlagen: Der Datenträger ist voll, die Cloud-Daten konnten nicht lokal gespeichert werden</translation>
    </message>
    <message>
        <source>卡片查看器无法打开，请检查存储空间后重新打开此页面</source>
        <translation>Der Kartenbetrachter konnte nicht geöffnet werden. Prüfen Sie den freien Speicherplatz und öffnen Sie diese Seite erneut.</translation>
    </message>
    <message>
        <source>上传中…</source>
        <translation>Wird hochgeladen…</translation>
    </message>
    <message>
        <source>Brilo 无法写入记忆库的锁文件，不能确保只有它在使用这个记忆库，因此没有打开。请腾出磁盘空间或检查文件夹的写入权限后再打开。
锁文件：%1
原因：%2</source>
        <translation>Brilo kann die Sperrdatei der Sammlung nicht schreiben und daher nicht sicherstellen, dass es als einziges Programm diese Sammlung verwendet; die Sammlung wurde nicht geöffnet. Schaffen Sie Speicherplatz oder prüfen Sie die Schreibrechte des Ordners und öffnen Sie Brilo erneut.
Sperrdatei: %1
Grund: %2</translation>
    </message>
    <message>
        <source>正在处理…</source>
        <translation>Wird ausgeführt…</translation>
    </message>
    <message>
        <source>无法确认这段录音能否播放，文件已保留在用户文件夹</source>
        <translation>Es ließ sich nicht prüfen, ob diese Aufnahme abspielbar ist; die Datei bleibt im Benutzerordner</translation>
    </message>
    <message>
        <source>标记的内容未能全部读取，未生成卡片，请重新打开文档后再试</source>
        <translation>Nicht alle markierten Inhalte konnten gelesen werden, daher wurden keine Karten erstellt. Öffnen Sie das Dokument erneut und versuchen Sie es noch einmal.</translation>
    </message>
</context>
</TS>

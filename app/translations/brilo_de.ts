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
        <source>请输入名称</source>
        <translation>Namen eingeben</translation>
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
        <source>新卡</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>复习卡</source>
        <translation>Wiederholung</translation>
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
        <source>删除后所有的子记忆库和卡片均会被删除</source>
        <translation>Alle Unterstapel und Karten werden mitgelöscht</translation>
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
</context>
</TS>

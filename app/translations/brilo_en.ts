<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Brilo</name>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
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
        <translation>Home</translation>
    </message>
    <message>
        <source>资源</source>
        <translation>Library</translation>
    </message>
    <message>
        <source>统计</source>
        <translation>Stats</translation>
    </message>
    <message>
        <source>我的</source>
        <translation>Me</translation>
    </message>
    <message>
        <source>解锁高效学习新境界</source>
        <translation>Unlock a new level of efficient learning</translation>
    </message>
    <message>
        <source>登录</source>
        <translation>Sign in</translation>
    </message>
    <message>
        <source>登录功能即将在这里提供</source>
        <translation>Sign-in will be available here</translation>
    </message>
    <message>
        <source>无法打开记忆库</source>
        <translation>Cannot open the collection</translation>
    </message>
    <message>
        <source>记忆库文件无法打开，请检查磁盘空间和文件权限后重新启动程序。</source>
        <translation>The collection file could not be opened. Check disk space and file permissions, then restart the program.</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>制卡</source>
        <translation>Make cards</translation>
    </message>
    <message>
        <source>发现新版本</source>
        <translation>New version available</translation>
    </message>
    <message>
        <source>立即更新</source>
        <translation>Update now</translation>
    </message>
    <message>
        <source>布局样式</source>
        <translation>Layout</translation>
    </message>
    <message>
        <source>重置</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>布局</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>对齐</source>
        <translation>Align</translation>
    </message>
    <message>
        <source>背景</source>
        <translation>Background</translation>
    </message>
    <message>
        <source>标记</source>
        <translation>Flag</translation>
    </message>
    <message>
        <source>无色</source>
        <translation>None</translation>
    </message>
    <message>
        <source>红色</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>橙色</source>
        <translation>Orange</translation>
    </message>
    <message>
        <source>绿色</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>蓝色</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>学习设置</source>
        <translation>Study settings</translation>
    </message>
    <message>
        <source>分屏画板</source>
        <translation>Split-screen sketch pad</translation>
    </message>
    <message>
        <source>朗读显示播放控制器</source>
        <translation>Show playback controls when reading aloud</translation>
    </message>
    <message>
        <source>正反面互换</source>
        <translation>Swap front and back</translation>
    </message>
    <message>
        <source>自动播放内置音频</source>
        <translation>Autoplay card audio</translation>
    </message>
    <message>
        <source>双击切换正反面</source>
        <translation>Double-click to flip</translation>
    </message>
    <message>
        <source>全屏学习</source>
        <translation>Full-screen study</translation>
    </message>
    <message>
        <source>翻转动画</source>
        <translation>Flip animation</translation>
    </message>
    <message>
        <source>背面自动显示挖空</source>
        <translation>Show cloze covers on the back</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>分享知识卡片</source>
        <translation>Share card</translation>
    </message>
    <message>
        <source>删除卡片</source>
        <translation>Delete card</translation>
    </message>
    <message>
        <source>删除这张卡片</source>
        <translation>Delete this card</translation>
    </message>
    <message>
        <source>删除这张卡片这张卡片相关的笔记均会被删除</source>
        <translation>This card and its note will be deleted</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>暂停学习</source>
        <translation>Suspend</translation>
    </message>
    <message>
        <source>恢复学习</source>
        <translation>Resume</translation>
    </message>
    <message>
        <source>暂停学习此卡片?</source>
        <translation>Suspend this card?</translation>
    </message>
    <message>
        <source>暂停学习会导致不再安排本卡片的学习</source>
        <translation>A suspended card is no longer scheduled</translation>
    </message>
    <message>
        <source>确认暂停</source>
        <translation>Suspend</translation>
    </message>
    <message>
        <source>恢复学习此卡？</source>
        <translation>Resume this card?</translation>
    </message>
    <message>
        <source>恢复学习卡片将重新安排学习此卡</source>
        <translation>The card will be scheduled again</translation>
    </message>
    <message>
        <source>确认恢复</source>
        <translation>Resume</translation>
    </message>
    <message>
        <source>重置为新卡</source>
        <translation>Reset to new</translation>
    </message>
    <message>
        <source>重置为新卡会导致此卡之前的学习记录清空</source>
        <translation>The card's study progress will be cleared</translation>
    </message>
    <message>
        <source>朗读设置</source>
        <translation>Read-aloud settings</translation>
    </message>
    <message>
        <source>添加笔记</source>
        <translation>Add note</translation>
    </message>
    <message>
        <source>请输入笔记</source>
        <translation>Write your note</translation>
    </message>
    <message>
        <source>记忆库数据异常，原文件已移入备份，已新建记忆库</source>
        <translation>The collection was damaged: the old file was moved to the backups and a new collection was created</translation>
    </message>
    <message>
        <source> 忘记 </source>
        <translation>Forgot</translation>
    </message>
    <message>
        <source> 困难 </source>
        <translation>Hard</translation>
    </message>
    <message>
        <source> 一般 </source>
        <translation>Good</translation>
    </message>
    <message>
        <source> 简单 </source>
        <translation>Easy</translation>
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
        <translation> d</translation>
    </message>
    <message>
        <source>没有可执行的操作</source>
        <translation>Nothing to undo</translation>
    </message>
    <message>
        <source>答案保存失败，请重试</source>
        <translation>Could not save the answer. Please try again.</translation>
    </message>
    <message>
        <source>撤销失败，请重试</source>
        <translation>Could not undo. Please try again.</translation>
    </message>
    <message>
        <source>暂不登录</source>
        <translation>Not now</translation>
    </message>
    <message>
        <source>记忆库</source>
        <translation>Decks</translation>
    </message>
    <message>
        <source>新</source>
        <translation>New</translation>
    </message>
    <message>
        <source>学</source>
        <translation>Learn</translation>
    </message>
    <message>
        <source>复</source>
        <translation>Review</translation>
    </message>
    <message>
        <source>今日任务已经完成</source>
        <translation>Today's study is done</translation>
    </message>
    <message>
        <source>数据出错</source>
        <translation>Data error</translation>
    </message>
    <message>
        <source>查看答案</source>
        <translation>Show answer</translation>
    </message>
    <message>
        <source>空格切换正反面,P 朗读内容 E 编辑卡片</source>
        <translation>Space flips the card, P reads aloud, E edits the card</translation>
    </message>
    <message>
        <source>笔记</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>收藏</source>
        <translation>Favourite</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>继续</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>敬请期待</source>
        <translation>Coming soon</translation>
    </message>
    <message>
        <source>操作失败，请重试</source>
        <translation>The action failed, please try again</translation>
    </message>
    <message>
        <source>记忆库文件是只读的，无法保存修改</source>
        <translation>The collection file is read-only; changes cannot be saved</translation>
    </message>
    <message>
        <source>记忆库文件是只读的，只能查看，修改不会被保存</source>
        <translation>The collection file is read-only: you can view it, but changes will not be saved</translation>
    </message>
    <message>
        <source>记忆库文件是空的，已新建记忆库。原文件保存在：%1</source>
        <translation>The collection file was empty, so a new collection was created. The original file is kept at: %1</translation>
    </message>
    <message>
        <source>记忆库数据异常，已新建记忆库。原文件已移入备份：%1</source>
        <translation>The collection data was damaged, so a new collection was created. The original file was moved to the backups: %1</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>记忆库文件已损坏，无法读取。</source>
        <translation>The collection file is damaged and cannot be read.</translation>
    </message>
    <message>
        <source>记忆库文件不是有效的记忆库数据。</source>
        <translation>The collection file does not hold valid collection data.</translation>
    </message>
    <message>
        <source>记忆库文件正被其他程序使用，请关闭其他程序后重新启动。</source>
        <translation>The collection file is in use by another program. Close the other program and start again.</translation>
    </message>
    <message>
        <source>没有读写记忆库文件的权限，请检查文件和文件夹的权限后重新启动程序。</source>
        <translation>No permission to read or write the collection file. Check the permissions of the file and its folder, then start the program again.</translation>
    </message>
    <message>
        <source>磁盘空间不足，请释放磁盘空间后重新启动程序。</source>
        <translation>The disk is full. Free some disk space, then start the program again.</translation>
    </message>
    <message>
        <source>备份文件夹中没有备份。</source>
        <translation>There is no backup in the backups folder.</translation>
    </message>
    <message>
        <source>最近的备份：%1（%2）</source>
        <translation>Newest backup: %1 (%2)</translation>
    </message>
    <message>
        <source>恢复此备份</source>
        <translation>Restore this backup</translation>
    </message>
    <message>
        <source>将用这份备份替换无法打开的记忆库文件，原文件会改名保留在同一文件夹中。</source>
        <translation>The collection file that cannot be opened will be replaced by this backup; the original file is kept under a new name in the same folder.</translation>
    </message>
    <message>
        <source>确定恢复备份吗？</source>
        <translation>Restore the backup?</translation>
    </message>
    <message>
        <source>恢复备份失败：%1</source>
        <translation>The backup could not be restored: %1</translation>
    </message>
    <message>
        <source>已从备份恢复记忆库：%1。无法打开的原文件保留为：%2</source>
        <translation>The collection was restored from the backup %1. The file that could not be opened is kept as: %2</translation>
    </message>
    <message>
        <source>记忆库记录已损坏，只列出了能读出的记忆库。较早的备份在数据文件夹的 backup 文件夹中：%1</source>
        <translation>The deck records are damaged; only the decks that could be read are listed. Earlier copies are in the backup folder of the data folder: %1</translation>
    </message>
    <message>
        <source>卡片无法显示</source>
        <translation>This card cannot be shown</translation>
    </message>
    <message>
        <source>内容过长，暂不支持</source>
        <translation>The text is too long to be read aloud</translation>
    </message>
    <message>
        <source>解压中</source>
        <translation>Unpacking</translation>
    </message>
    <message>
        <source>文件不存在~</source>
        <translation>The file does not exist~</translation>
    </message>
    <message>
        <source>请导入apkg文件~</source>
        <translation>Please import an apkg file~</translation>
    </message>
    <message>
        <source>文件内容出错~</source>
        <translation>The file content is invalid~</translation>
    </message>
    <message>
        <source>文件解压失败~</source>
        <translation>The file could not be unpacked~</translation>
    </message>
    <message>
        <source>记忆库合并失败~</source>
        <translation>The decks could not be merged~</translation>
    </message>
    <message>
        <source>笔记导入失败~</source>
        <translation>The notes could not be imported~</translation>
    </message>
    <message>
        <source>卡片导入失败~</source>
        <translation>The cards could not be imported~</translation>
    </message>
    <message>
        <source>有媒体导入出错~</source>
        <translation>Some media could not be imported~</translation>
    </message>
    <message>
        <source>上传数据中</source>
        <translation>Uploading data</translation>
    </message>
    <message>
        <source>上传</source>
        <translation>Uploading </translation>
    </message>
    <message>
        <source>下载数据中</source>
        <translation>Downloading data</translation>
    </message>
    <message>
        <source>提交数据中～</source>
        <translation>Committing data~</translation>
    </message>
    <message>
        <source>请输入手机号</source>
        <translation>Enter your phone number</translation>
    </message>
    <message>
        <source>请输入邮箱</source>
        <translation>Enter your e-mail address</translation>
    </message>
    <message>
        <source>请输入验证码</source>
        <translation>Enter the verification code</translation>
    </message>
    <message>
        <source>获取验证码</source>
        <translation>Get code</translation>
    </message>
    <message>
        <source>其他方式登录</source>
        <translation>Other ways to sign in</translation>
    </message>
    <message>
        <source>我已阅读并同意</source>
        <translation>I have read and agree to the </translation>
    </message>
    <message>
        <source>《用户协议》</source>
        <translation>User Agreement</translation>
    </message>
    <message>
        <source>和</source>
        <translation> and </translation>
    </message>
    <message>
        <source>《隐私协议》</source>
        <translation>Privacy Policy</translation>
    </message>
    <message>
        <source>请同意用户协议和隐私协议</source>
        <translation>Please agree to the User Agreement and Privacy Policy</translation>
    </message>
    <message>
        <source>请输入正确的手机号～</source>
        <translation>Please enter a valid phone number~</translation>
    </message>
    <message>
        <source>请输入正确的手机号</source>
        <translation>Please enter a valid phone number</translation>
    </message>
    <message>
        <source>获取登录二维码</source>
        <translation>Getting the sign-in QR code</translation>
    </message>
    <message>
        <source>登录失败，请重试</source>
        <translation>Sign-in failed, please try again</translation>
    </message>
    <message>
        <source>发布</source>
        <translation>Publish</translation>
    </message>
    <message>
        <source>今日新卡</source>
        <translation>New today</translation>
    </message>
    <message>
        <source>待复习</source>
        <translation>To review</translation>
    </message>
    <message>
        <source>学习进度</source>
        <translation>Progress</translation>
    </message>
    <message>
        <source>开始学习</source>
        <translation>Start studying</translation>
    </message>
    <message>
        <source>编辑记忆库</source>
        <translation>Edit deck</translation>
    </message>
    <message>
        <source>创建记忆库</source>
        <translation>Create deck</translation>
    </message>
    <message>
        <source>请输入名称</source>
        <translation>Enter a name</translation>
    </message>
    <message>
        <source>颜色标签</source>
        <translation>Colour label</translation>
    </message>
    <message>
        <source>选择/上传封面</source>
        <translation>Choose or upload a cover</translation>
    </message>
    <message>
        <source>创建</source>
        <translation>Create</translation>
    </message>
    <message>
        <source>修改</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>请选择图片文件</source>
        <translation>Please choose a picture file</translation>
    </message>
    <message>
        <source>全部</source>
        <translation>All</translation>
    </message>
    <message>
        <source>记忆库列表</source>
        <translation>Decks List</translation>
    </message>
    <message>
        <source>今日待学</source>
        <translation>To study today</translation>
    </message>
    <message>
        <source>新卡</source>
        <translation>New</translation>
    </message>
    <message>
        <source>复习卡</source>
        <translation>Review</translation>
    </message>
    <message>
        <source>已学天数</source>
        <translation>Days studied</translation>
    </message>
    <message>
        <source>学习排行榜</source>
        <translation>Study leaderboard</translation>
    </message>
    <message>
        <source>搜索</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>导入</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>请至少保留一个记忆库</source>
        <translation>Keep at least one deck</translation>
    </message>
    <message>
        <source>删除后所有的子记忆库和卡片均会被删除</source>
        <translation>All its sub-decks and cards will be deleted too</translation>
    </message>
    <message>
        <source>还没有记忆库，点右上角的 + 创建一个</source>
        <translation>No decks yet: create one with + at the top right</translation>
    </message>
    <message>
        <source>没有带这个颜色标签的记忆库</source>
        <translation>No deck carries this colour label</translation>
    </message>
    <message>
        <source>此功能即将推出</source>
        <translation>Coming soon</translation>
    </message>
    <message>
        <source>学习记录</source>
        <translation>Study record</translation>
    </message>
    <message>
        <source>文本导入</source>
        <translation>Text import</translation>
    </message>
    <message>
        <source>PDF导入</source>
        <translation>PDF import</translation>
    </message>
    <message>
        <source>Word导入</source>
        <translation>Word import</translation>
    </message>
    <message>
        <source>表格导入</source>
        <translation>Spreadsheet import</translation>
    </message>
    <message>
        <source>图片视频导入</source>
        <translation>Image and video import</translation>
    </message>
    <message>
        <source>AI制卡</source>
        <translation>AI cards</translation>
    </message>
    <message>
        <source>Anki卡包导入（.apkg / .colpkg）</source>
        <translation>Anki package import (.apkg / .colpkg)</translation>
    </message>
    <message>
        <source>同步</source>
        <translation>Sync</translation>
    </message>
    <message>
        <source>正在同步…</source>
        <translation>Syncing…</translation>
    </message>
    <message>
        <source>下载</source>
        <translation>Download</translation>
    </message>
    <message>
        <source>合并</source>
        <translation>Merge</translation>
    </message>
    <message>
        <source>没有可增加的卡片</source>
        <translation>This deck has no cards</translation>
    </message>
    <message>
        <source>只能导入 .apkg 或 .colpkg 文件</source>
        <translation>Only .apkg or .colpkg files can be imported</translation>
    </message>
</context>
</TS>

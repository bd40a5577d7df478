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
        <source>确认恢复</source>
        <comment>backup</comment>
        <translation>Restore</translation>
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
        <source>一直点一般，成为复习卡要经过的步伐</source>
        <translation>Steps a card passes through when you keep pressing Good before it becomes a review card</translation>
    </message>
    <message>
        <source>一直点一般，自动成为复习卡后下次出现的时间</source>
        <translation>When a card becomes a review card by pressing Good, the days until it shows again</translation>
    </message>
    <message>
        <source>上级记忆库</source>
        <translation>Parent deck</translation>
    </message>
    <message>
        <source>不能移动到自身或它的子记忆库下</source>
        <translation>A deck cannot be moved into itself or one of its sub-decks</translation>
    </message>
    <message>
        <source>中期记忆模式</source>
        <translation>Medium-term mode</translation>
    </message>
    <message>
        <source>会按照卡片的添加顺序进行学习</source>
        <translation>New cards are studied in the order they were added</translation>
    </message>
    <message>
        <source>保存失败</source>
        <translation>Could not save</translation>
    </message>
    <message>
        <source>先学习完复习卡再学习新卡</source>
        <translation>Finish the review cards before the new cards</translation>
    </message>
    <message>
        <source>先学习完新卡再学习复习卡</source>
        <translation>Finish the new cards before the review cards</translation>
    </message>
    <message>
        <source>创建子记忆库</source>
        <translation>Create sub-deck</translation>
    </message>
    <message>
        <source>初始难度（%）</source>
        <translation>Starting ease (%)</translation>
    </message>
    <message>
        <source>删除记忆库</source>
        <translation>Delete deck</translation>
    </message>
    <message>
        <source>删除记忆库将会导致该记忆库下所有卡片被删除</source>
        <translation>Deleting the deck deletes all of its cards</translation>
    </message>
    <message>
        <source>回答简单下次复习时间间隔增加比例</source>
        <translation>Extra increase of the next interval when you answer Easy</translation>
    </message>
    <message>
        <source>因选择困难暂停卡片的阀值</source>
        <translation>Lapses after which a card is suspended</translation>
    </message>
    <message>
        <source>困难暂停</source>
        <translation>Suspend leeches</translation>
    </message>
    <message>
        <source>在默认算法基础上再加大或缩小复习出现时间</source>
        <translation>Lengthens or shortens every review interval</translation>
    </message>
    <message>
        <source>复习卡</source>
        <translation>Reviews</translation>
    </message>
    <message>
        <source>复习卡优先学习</source>
        <translation>Reviews first</translation>
    </message>
    <message>
        <source>复习卡最大的出现间隔时间</source>
        <translation>The longest interval between reviews</translation>
    </message>
    <message>
        <source>复习卡点击忘记后当天再出现时间</source>
        <translation>When a review card you forgot shows again today</translation>
    </message>
    <message>
        <source>复习卡点忘记后将原来复习时间按比例减小</source>
        <translation>Share of the old interval a forgotten card keeps</translation>
    </message>
    <message>
        <source>复习卡点忘记后最短复习时间</source>
        <translation>The shortest interval after a forgotten review</translation>
    </message>
    <message>
        <source>多次学习困难的卡片自动暂停学习</source>
        <translation>Suspend cards you keep forgetting</translation>
    </message>
    <message>
        <source>学习的时候会随机抽取新卡学习</source>
        <translation>New cards are drawn at random</translation>
    </message>
    <message>
        <source>学习的时候新卡和复习卡混合学习</source>
        <translation>New and review cards are mixed</translation>
    </message>
    <message>
        <source>学习计划</source>
        <translation>Learning plan</translation>
    </message>
    <message>
        <source>学习队列顺序</source>
        <translation>Queue order</translation>
    </message>
    <message>
        <source>忘记步伐（分钟）</source>
        <translation>Relearning step (minutes)</translation>
    </message>
    <message>
        <source>恢复学习该记忆库</source>
        <translation>Resume this deck</translation>
    </message>
    <message>
        <source>恢复成功</source>
        <translation>Resumed</translation>
    </message>
    <message>
        <source>找不到该记忆库</source>
        <translation>The deck no longer exists</translation>
    </message>
    <message>
        <source>找不到该记忆库的设置</source>
        <translation>This deck's options could not be found</translation>
    </message>
    <message>
        <source>按添加顺序学习新卡</source>
        <translation>New cards in the order added</translation>
    </message>
    <message>
        <source>按随机顺序学习新卡</source>
        <translation>New cards in random order</translation>
    </message>
    <message>
        <source>新卡</source>
        <translation>New cards</translation>
    </message>
    <message>
        <source>新卡优先学习</source>
        <translation>New cards first</translation>
    </message>
    <message>
        <source>新卡复习卡混合出现</source>
        <translation>New and reviews mixed</translation>
    </message>
    <message>
        <source>新卡毕业后，复习时间的增加系数</source>
        <translation>How fast intervals grow once a new card has graduated</translation>
    </message>
    <message>
        <source>新卡点简单后，自动成为复习卡的下次出现时间</source>
        <translation>When a new card answered Easy shows again as a review card</translation>
    </message>
    <message>
        <source>新卡牌学习顺序</source>
        <translation>New card order</translation>
    </message>
    <message>
        <source>新间隔（%）</source>
        <translation>New interval (%)</translation>
    </message>
    <message>
        <source>时间间隔因子（%）</source>
        <translation>Interval factor (%)</translation>
    </message>
    <message>
        <source>暂停卡片的阀值</source>
        <translation>Lapses before suspending</translation>
    </message>
    <message>
        <source>暂停学习会导致不再安排学习本记忆库所有卡片</source>
        <translation>While paused, no card of this deck is scheduled for study</translation>
    </message>
    <message>
        <source>暂停学习该记忆库</source>
        <translation>Pause this deck</translation>
    </message>
    <message>
        <source>暂停成功</source>
        <translation>Paused</translation>
    </message>
    <message>
        <source>暂停阀值</source>
        <translation>Leech threshold</translation>
    </message>
    <message>
        <source>最大复习间隔（天）</source>
        <translation>Maximum interval (days)</translation>
    </message>
    <message>
        <source>最小间隔时间</source>
        <translation>Minimum interval</translation>
    </message>
    <message>
        <source>最小间隔（天）</source>
        <translation>Minimum interval (days)</translation>
    </message>
    <message>
        <source>每日上限不能小于0</source>
        <translation>A daily limit cannot be below 0</translation>
    </message>
    <message>
        <source>每日复习上限（张）</source>
        <translation>Reviews per day</translation>
    </message>
    <message>
        <source>每日复习卡上限</source>
        <translation>Reviews per day</translation>
    </message>
    <message>
        <source>每日新卡上限</source>
        <translation>New cards per day</translation>
    </message>
    <message>
        <source>每日新卡上限（张）</source>
        <translation>New cards per day</translation>
    </message>
    <message>
        <source>毕业间隔（天）</source>
        <translation>Graduating interval (days)</translation>
    </message>
    <message>
        <source>添加顺序</source>
        <translation>Order added</translation>
    </message>
    <message>
        <source>目标记忆库下已有同名记忆库</source>
        <translation>The target deck already holds a deck of that name</translation>
    </message>
    <message>
        <source>确认删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>确认重置</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>移动记忆库</source>
        <translation>Move deck</translation>
    </message>
    <message>
        <source>突击记忆模式</source>
        <translation>Cramming mode</translation>
    </message>
    <message>
        <source>简单奖励（%）</source>
        <translation>Easy bonus (%)</translation>
    </message>
    <message>
        <source>简单间隔（天）</source>
        <translation>Easy interval (days)</translation>
    </message>
    <message>
        <source>记忆库设置</source>
        <translation>Deck options</translation>
    </message>
    <message>
        <source>设置初始难度</source>
        <translation>Set starting ease</translation>
    </message>
    <message>
        <source>设置忘记步伐</source>
        <translation>Set relearning step</translation>
    </message>
    <message>
        <source>设置新间隔（%）</source>
        <translation>Set new interval (%)</translation>
    </message>
    <message>
        <source>设置时间间隔因子(%)</source>
        <translation>Set interval factor (%)</translation>
    </message>
    <message>
        <source>设置暂停阀值</source>
        <translation>Set leech threshold</translation>
    </message>
    <message>
        <source>设置最大复习间隔</source>
        <translation>Set maximum interval</translation>
    </message>
    <message>
        <source>设置最小间隔</source>
        <translation>Set minimum interval</translation>
    </message>
    <message>
        <source>设置毕业间隔</source>
        <translation>Set graduating interval</translation>
    </message>
    <message>
        <source>设置简单奖励</source>
        <translation>Set easy bonus</translation>
    </message>
    <message>
        <source>设置简单间隔</source>
        <translation>Set easy interval</translation>
    </message>
    <message>
        <source>设置间隔步伐</source>
        <translation>Set learning steps</translation>
    </message>
    <message>
        <source>请至少输入一个步伐</source>
        <translation>Enter at least one step</translation>
    </message>
    <message>
        <source>请输入名称</source>
        <translation>Enter a name</translation>
    </message>
    <message>
        <source>请输入大于0的数值</source>
        <translation>Enter a number above 0</translation>
    </message>
    <message>
        <source>请输入数字</source>
        <translation>Enter a number</translation>
    </message>
    <message>
        <source>请输入简单奖励</source>
        <translation>Enter the easy bonus</translation>
    </message>
    <message>
        <source>近几天有考试</source>
        <translation>An exam in the next few days</translation>
    </message>
    <message>
        <source>3-6个月后有考试</source>
        <translation>An exam in 3 to 6 months</translation>
    </message>
    <message>
        <source>选择记忆库</source>
        <translation>Choose a deck</translation>
    </message>
    <message>
        <source>重命名记忆库</source>
        <translation>Rename deck</translation>
    </message>
    <message>
        <source>重置学习进度</source>
        <translation>Reset progress</translation>
    </message>
    <message>
        <source>重置学习进度会导致记忆库所有卡片之前的学习记录被清除</source>
        <translation>Resetting clears the study progress of every card in the deck</translation>
    </message>
    <message>
        <source>长期使用Anki算法背书</source>
        <translation>Long-term study with the spaced-repetition algorithm</translation>
    </message>
    <message>
        <source>长期记忆模式</source>
        <translation>Long-term mode</translation>
    </message>
    <message>
        <source>间隔步伐（分钟）</source>
        <translation>Learning steps (minutes)</translation>
    </message>
    <message>
        <source>随机顺序</source>
        <translation>Random order</translation>
    </message>
    <message>
        <source>高级设置</source>
        <translation>Advanced options</translation>
    </message>
    <message>
        <source>内容精学</source>
        <translation>Card text</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>复制成功</source>
        <translation>Copied</translation>
    </message>
    <message>
        <source>答对了！</source>
        <translation>Correct!</translation>
    </message>
    <message>
        <source>答错了</source>
        <translation>Wrong answer</translation>
    </message>
    <message>
        <source>答对</source>
        <translation>Correct</translation>
    </message>
    <message>
        <source>忘记了</source>
        <translation>Forgot</translation>
    </message>
    <message>
        <source>学会了</source>
        <translation>Learned</translation>
    </message>
    <message>
        <source>当前无可练习卡片</source>
        <translation>No cards to practise</translation>
    </message>
    <message>
        <source>开始录音</source>
        <translation>Start recording</translation>
    </message>
    <message>
        <source>确定清除已经录制的音频文件吗？</source>
        <translation>Clear the recorded audio file?</translation>
    </message>
    <message>
        <source>删除已经录制的音频文件之后不能再恢复。</source>
        <translation>A deleted recording cannot be restored.</translation>
    </message>
    <message>
        <source>未检测到麦克风，无法录音</source>
        <translation>No microphone found; cannot record</translation>
    </message>
    <message>
        <source>加载中</source>
        <translation>Loading</translation>
    </message>
    <message>
        <source>自动朗读</source>
        <translation>Auto read aloud</translation>
    </message>
    <message>
        <source>朗读背面时正面内容也朗读</source>
        <translation>Also read the front when reading the back</translation>
    </message>
    <message>
        <source>朗读完自动切换背面</source>
        <translation>Turn to the back after reading</translation>
    </message>
    <message>
        <source>洗脑循环</source>
        <translation>Repeat reading</translation>
    </message>
    <message>
        <source>洗脑循环播放次数</source>
        <translation>Repeat count</translation>
    </message>
    <message>
        <source>正面朗读</source>
        <translation>Front voice</translation>
    </message>
    <message>
        <source>背面朗读</source>
        <translation>Back voice</translation>
    </message>
    <message>
        <source>朗读速度</source>
        <translation>Reading speed</translation>
    </message>
    <message>
        <source>设置循环次数</source>
        <translation>Set the repeat count</translation>
    </message>
    <message>
        <source>选择朗读人物</source>
        <translation>Choose a voice</translation>
    </message>
    <message>
        <source>停学</source>
        <translation>Suspended</translation>
    </message>
    <message>
        <source>学习中</source>
        <translation>Learning</translation>
    </message>
    <message>
        <source>疑难卡</source>
        <translation>Difficult</translation>
    </message>
    <message>
        <source>已掌握</source>
        <translation>Mastered</translation>
    </message>
    <message>
        <source>复习</source>
        <translation>Reviews</translation>
    </message>
    <message>
        <source>忘记</source>
        <translation>Again</translation>
    </message>
    <message>
        <source>已停学</source>
        <translation>Suspended</translation>
    </message>
    <message>
        <source>已逾期</source>
        <translation>Overdue</translation>
    </message>
    <message>
        <source>小时后</source>
        <translation> h later</translation>
    </message>
    <message>
        <source>已逾期 </source>
        <translation>Overdue </translation>
    </message>
    <message>
        <source>天</source>
        <translation> d</translation>
    </message>
    <message>
        <source>今日复习</source>
        <translation>Due today</translation>
    </message>
    <message>
        <source>天后复习</source>
        <translation> d to review</translation>
    </message>
    <message>
        <source>困难</source>
        <translation>Hard</translation>
    </message>
    <message>
        <source>一般</source>
        <translation>Good</translation>
    </message>
    <message>
        <source>简单</source>
        <translation>Easy</translation>
    </message>
    <message>
        <source>创建时间</source>
        <translation>Created</translation>
    </message>
    <message>
        <source>忘记次数</source>
        <translation>Lapses</translation>
    </message>
    <message>
        <source>掌握程度</source>
        <translation>Mastery</translation>
    </message>
    <message>
        <source>学习时间</source>
        <translation>Studied</translation>
    </message>
    <message>
        <source>回答选择</source>
        <translation>Answer</translation>
    </message>
    <message>
        <source>近一个月</source>
        <translation>Last month</translation>
    </message>
    <message>
        <source>近半年</source>
        <translation>Last 6 months</translation>
    </message>
    <message>
        <source>近一年</source>
        <translation>Last year</translation>
    </message>
    <message>
        <source>小于等于3次</source>
        <translation>3 or fewer</translation>
    </message>
    <message>
        <source>大于3次</source>
        <translation>More than 3</translation>
    </message>
    <message>
        <source>未学习</source>
        <translation>Not studied</translation>
    </message>
    <message>
        <source>未收藏</source>
        <translation>Not favourite</translation>
    </message>
    <message>
        <source>已收藏</source>
        <translation>Favourite</translation>
    </message>
    <message>
        <source>近一周</source>
        <translation>Last week</translation>
    </message>
    <message>
        <source>筛选</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>请选择筛选条件</source>
        <translation>Please choose a filter</translation>
    </message>
    <message>
        <source>批量删除</source>
        <translation>Delete selected</translation>
    </message>
    <message>
        <source>批量暂停</source>
        <translation>Suspend selected</translation>
    </message>
    <message>
        <source>取消暂停</source>
        <translation>Unsuspend</translation>
    </message>
    <message>
        <source>设为新卡</source>
        <translation>Reset to new</translation>
    </message>
    <message>
        <source>更换模板</source>
        <translation>Change note type</translation>
    </message>
    <message>
        <source>批量复制</source>
        <translation>Copy selected</translation>
    </message>
    <message>
        <source>删除选中的所有卡片?</source>
        <translation>Delete all selected cards?</translation>
    </message>
    <message>
        <source>删除后所有的子记忆库和卡片均会被删除</source>
        <translation>The selected cards will be deleted for good</translation>
    </message>
    <message>
        <source>暂停选中的所有卡片?</source>
        <translation>Suspend all selected cards?</translation>
    </message>
    <message>
        <source>暂停后，选中的卡片不会再被安排学习</source>
        <translation>Suspended cards are no longer scheduled</translation>
    </message>
    <message>
        <source>将选中的卡片都替换模版?</source>
        <translation>Change the note type of the selected cards?</translation>
    </message>
    <message>
        <source>替换模版之后，卡片会按照选择的模板来显示，可能有些字段显示不出来</source>
        <translation>Cards will be shown with the chosen note type; some fields may not appear</translation>
    </message>
    <message>
        <source>批量复制卡片?</source>
        <translation>Copy the selected cards?</translation>
    </message>
    <message>
        <source>批量复制卡片，会新建相同内容的新卡片</source>
        <translation>New cards with the same content will be created</translation>
    </message>
    <message>
        <source>按创建时间排序</source>
        <translation>By creation time</translation>
    </message>
    <message>
        <source>字段编号排序</source>
        <translation>By sort field</translation>
    </message>
    <message>
        <source>按卡片修改时间排序</source>
        <translation>By card change</translation>
    </message>
    <message>
        <source>按笔记修改时间排序</source>
        <translation>By note change</translation>
    </message>
    <message>
        <source>按到期时间排序</source>
        <translation>By due time</translation>
    </message>
    <message>
        <source>按学习次数排序</source>
        <translation>By reviews</translation>
    </message>
    <message>
        <source>按复习间隔排序</source>
        <translation>By interval</translation>
    </message>
    <message>
        <source>卡片信息</source>
        <translation>Card info</translation>
    </message>
    <message>
        <source>批量操作</source>
        <translation>Batch actions</translation>
    </message>
    <message>
        <source>记忆库不存在</source>
        <translation>The deck no longer exists</translation>
    </message>
    <message>
        <source>保存成功～</source>
        <translation>Saved~</translation>
    </message>
    <message>
        <source>更换保存位置</source>
        <translation>Change deck</translation>
    </message>
    <message>
        <source>选择模板</source>
        <translation>Choose template</translation>
    </message>
    <message>
        <source>官方模板</source>
        <translation>Official templates</translation>
    </message>
    <message>
        <source>其他模板</source>
        <translation>Other templates</translation>
    </message>
    <message>
        <source>默认模板不支持删除</source>
        <translation>Built-in templates cannot be deleted</translation>
    </message>
    <message>
        <source>删除后引用这个模板的卡片可能显示不出来</source>
        <translation>Cards that use this template may no longer display after it is deleted</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>control + W 挖空 ，control + T 插入图片，control + S 保存</source>
        <translation>control + W cloze, control + T insert image, control + S save</translation>
    </message>
    <message>
        <source>(左滑可以删除，删除模板需慎重)</source>
        <translation>(swipe left to delete; delete templates with care)</translation>
    </message>
    <message>
        <source>使用这个模板的笔记：</source>
        <translation>Notes using this template: </translation>
    </message>
    <message>
        <source>删除失败</source>
        <translation>Delete failed</translation>
    </message>
    <message>
        <source>插入图片</source>
        <translation>Insert image</translation>
    </message>
    <message>
        <source>保存图片失败: </source>
        <translation>Saving the image failed: </translation>
    </message>
    <message>
        <source>添加标签</source>
        <translation>Add tag</translation>
    </message>
    <message>
        <source>双链</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>已添加相同标签</source>
        <translation>This tag is already added</translation>
    </message>
    <message>
        <source>请输入标签</source>
        <translation>Please enter a tag</translation>
    </message>
    <message>
        <source>链接</source>
        <translation>Links (</translation>
    </message>
    <message>
        <source>被链接</source>
        <translation>Linked from (</translation>
    </message>
    <message>
        <source>张</source>
        <translation>)</translation>
    </message>
    <message>
        <source>显示问题</source>
        <translation>Show question</translation>
    </message>
    <message>
        <source>上一张</source>
        <translation>Previous card</translation>
    </message>
    <message>
        <source>下一张</source>
        <translation>Next card</translation>
    </message>
    <message>
        <source>朗读</source>
        <translation>Read aloud</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>扫描二维码</source>
        <translation>Scan the QR code</translation>
    </message>
    <message>
        <source>保存图片</source>
        <translation>Save picture</translation>
    </message>
    <message>
        <source>图片已复制</source>
        <translation>Picture copied</translation>
    </message>
    <message>
        <source>保存成功</source>
        <translation>Saved</translation>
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
    <message>
        <source>请选择要操作的卡片</source>
        <translation>Please select the cards to work on</translation>
    </message>
    <message>
        <source>模板不存在</source>
        <translation>This note type does not exist</translation>
    </message>
    <message>
        <source>学习</source>
        <translation>Study</translation>
    </message>
    <message>
        <source>目录</source>
        <translation>Contents</translation>
    </message>
    <message>
        <source>今日待复习</source>
        <translation>Reviews today</translation>
    </message>
    <message>
        <source>今日已学分钟</source>
        <translation>Minutes today</translation>
    </message>
    <message>
        <source>增加学习量</source>
        <translation>Study more</translation>
    </message>
    <message>
        <source>回答情况</source>
        <translation>By answer</translation>
    </message>
    <message>
        <source>颜色标记</source>
        <translation>By flag</translation>
    </message>
    <message>
        <source>掌握情况</source>
        <translation>By mastery</translation>
    </message>
    <message>
        <source>随机练习</source>
        <translation>Random practice</translation>
    </message>
    <message>
        <source>近期难点</source>
        <translation>Recent hard cards</translation>
    </message>
    <message>
        <source>当前分类暂没有卡片</source>
        <translation>No cards in this category yet</translation>
    </message>
    <message>
        <source>今日卡片</source>
        <translation>Today's cards</translation>
    </message>
    <message>
        <source>增加临时学习量</source>
        <translation>Extend today's study</translation>
    </message>
    <message>
        <source>卡片</source>
        <translation>Cards</translation>
    </message>
    <message>
        <source>目录结构</source>
        <translation>Deck tree</translation>
    </message>
    <message>
        <source>全部卡片</source>
        <translation>All cards</translation>
    </message>
    <message>
        <source>难点</source>
        <translation>Hard</translation>
    </message>
    <message>
        <source>共 </source>
        <translation>Total </translation>
    </message>
    <message>
        <source>个目录</source>
        <translation>decks</translation>
    </message>
    <message>
        <source>张卡片</source>
        <translation>cards</translation>
    </message>
    <message>
        <source>名称编号排序</source>
        <translation>By name</translation>
    </message>
    <message>
        <source>创建时间排序</source>
        <translation>By creation</translation>
    </message>
    <message>
        <source>降序</source>
        <translation>Descending</translation>
    </message>
    <message>
        <source>升序</source>
        <translation>Ascending</translation>
    </message>
    <message>
        <source>筛选练习</source>
        <translation>Practise these</translation>
    </message>
    <message>
        <source>已选</source>
        <translation>Selected </translation>
    </message>
    <message>
        <source>全选</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>反选</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>确定删除此卡片？</source>
        <translation>Delete this card?</translation>
    </message>
    <message>
        <source>删除卡片之后将无法找回</source>
        <translation>A deleted card cannot be restored</translation>
    </message>
    <message>
        <source>删除成功</source>
        <translation>Deleted</translation>
    </message>
    <message>
        <source>共有</source>
        <translation>Total: </translation>
    </message>
    <message>
        <source>条笔记</source>
        <translation> notes</translation>
    </message>
    <message>
        <source>共收藏了</source>
        <translation>Favourites: </translation>
    </message>
    <message>
        <source>添加卡片</source>
        <translation>Add card</translation>
    </message>
    <message>
        <source>操作成功</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>移动</source>
        <translation>Move</translation>
    </message>
    <message>
        <source>搜索/添加</source>
        <translation>Search/Add</translation>
    </message>
    <message>
        <source>管理</source>
        <translation>Manage</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>以#号开头可以搜索标签</source>
        <translation>Start with # to search tags</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>批量选中</source>
        <translation>Select cards</translation>
    </message>
    <message>
        <source>媒体同步完成</source>
        <translation>Media sync complete</translation>
    </message>
    <message>
        <source>媒体同步失败</source>
        <translation>Media sync failed</translation>
    </message>
    <message>
        <source>云空间不足～</source>
        <translation>Not enough cloud storage</translation>
    </message>
    <message>
        <source>正在同步过程中～</source>
        <translation>A sync is in progress</translation>
    </message>
    <message>
        <source>同步失败</source>
        <translation>Sync failed</translation>
    </message>
    <message>
        <source>上传本地数据</source>
        <translation>Upload local data</translation>
    </message>
    <message>
        <source>以本地数据为基准进行操作</source>
        <translation>Keep this device's data</translation>
    </message>
    <message>
        <source>下载云端数据</source>
        <translation>Download cloud data</translation>
    </message>
    <message>
        <source>以云端数据为基准进行操作</source>
        <translation>Keep the cloud's data</translation>
    </message>
    <message>
        <source>合并两端的数据（推荐）</source>
        <translation>Merge both (recommended)</translation>
    </message>
    <message>
        <source>合并云端与本地数据</source>
        <translation>Combine the cloud's and this device's data</translation>
    </message>
    <message>
        <source>云同步中...</source>
        <translation>Syncing...</translation>
    </message>
    <message>
        <source>数据库同步成功！</source>
        <translation>Collection synced!</translation>
    </message>
    <message>
        <source>未选择同步方式</source>
        <translation>No sync mode chosen</translation>
    </message>
    <message>
        <source>文件上传出错～</source>
        <translation>File upload failed</translation>
    </message>
    <message>
        <source>无法读取该文件</source>
        <translation>The file cannot be read</translation>
    </message>
    <message>
        <source>文件内容为空</source>
        <translation>The file is empty</translation>
    </message>
    <message>
        <source>无法识别文件的编码，请使用UTF-8、GBK、EUC-JP或EUC-KR编码的文本</source>
        <translation>The file's encoding is not recognised; use text in UTF-8, GBK, EUC-JP or EUC-KR</translation>
    </message>
    <message>
        <source>不是有效的Excel文件（.xlsx）</source>
        <translation>Not a valid Excel file (.xlsx)</translation>
    </message>
    <message>
        <source>制卡完成，%1 条内容未能写入，已跳过</source>
        <translation>Cards made; %1 entries could not be saved and were skipped</translation>
    </message>
    <message>
        <source>制卡失败，没有写入任何卡片</source>
        <translation>Making cards failed; no card was saved</translation>
    </message>
    <message>
        <source>选择一个记忆库</source>
        <translation>Choose a deck</translation>
    </message>
    <message>
        <source>选择一个模板</source>
        <translation>Choose a note type</translation>
    </message>
    <message>
        <source>字段有</source>
        <translation>Fields</translation>
    </message>
    <message>
        <source>开始制卡</source>
        <translation>Make cards</translation>
    </message>
    <message>
        <source>文本制卡</source>
        <translation>Cards from text</translation>
    </message>
    <message>
        <source>字段分隔符</source>
        <translation>Field separator</translation>
    </message>
    <message>
        <source>卡片之间分隔符</source>
        <translation>Card separator</translation>
    </message>
    <message>
        <source>请按如下格式加文本内容</source>
        <translation>Add text in the format below</translation>
    </message>
    <message>
        <source>导入.txt文本</source>
        <translation>Import .txt</translation>
    </message>
    <message>
        <source>请选择一个记忆库</source>
        <translation>Please choose a deck</translation>
    </message>
    <message>
        <source>Excel制卡</source>
        <translation>Cards from Excel</translation>
    </message>
    <message>
        <source>上传Excel文件</source>
        <translation>Upload an Excel file</translation>
    </message>
    <message>
        <source>请按选择的模版类型，制作Excel表格，表格的列依次作为目标模版的各字段</source>
        <translation>Make the Excel sheet for the chosen note type: its columns become the note type's fields in order</translation>
    </message>
    <message>
        <source>导入文件</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>文本批量制卡</source>
        <translation>Cards from text</translation>
    </message>
    <message>
        <source>(Anki导入)</source>
        <translation>(Anki import)</translation>
    </message>
    <message>
        <source>(点点制卡)</source>
        <translation>(tap to make cards)</translation>
    </message>
    <message>
        <source>图片/视频批量制卡</source>
        <translation>Cards from images/videos</translation>
    </message>
    <message>
        <source>全自动制卡</source>
        <translation>Automatic cards (AI)</translation>
    </message>
    <message>
        <source>离线</source>
        <translation>Offline</translation>
    </message>
    <message>
        <source>无法连接服务器</source>
        <translation>Cannot reach the server</translation>
    </message>
    <message>
        <source>音频获取失败</source>
        <translation>Could not get the audio</translation>
    </message>
    <message>
        <source>AI正在生成…</source>
        <translation>AI is writing…</translation>
    </message>
    <message>
        <source>AI内容获取失败，请检查网络连接</source>
        <translation>Could not get the AI answer. Check your network connection.</translation>
    </message>
    <message>
        <source>是否保存修改？</source>
        <translation>Save your changes?</translation>
    </message>
    <message>
        <source>不保存，本次输入的内容将丢失</source>
        <translation>Without saving, what you typed will be lost</translation>
    </message>
    <message>
        <source>不保存</source>
        <translation>Don't save</translation>
    </message>
    <message>
        <source>文件解压后过大，无法导入~</source>
        <translation>The package is too large when unpacked and cannot be imported~</translation>
    </message>
    <message>
        <source>存储空间不足，无法导入~</source>
        <translation>Not enough storage space to import~</translation>
    </message>
    <message>
        <source>新增笔记 %1 条</source>
        <translation>%1 notes added</translation>
    </message>
    <message>
        <source>更新笔记 %1 条</source>
        <translation>%1 notes updated</translation>
    </message>
    <message>
        <source>跳过 %1 条（本机的更新）</source>
        <translation>%1 skipped (newer on this device)</translation>
    </message>
    <message>
        <source>媒体文件 %1 个</source>
        <translation>%1 media files</translation>
    </message>
    <message>
        <source>OCR扫描</source>
        <translation>OCR scan</translation>
    </message>
    <message>
        <source>TTS</source>
        <translation>TTS</translation>
    </message>
    <message>
        <source>上标</source>
        <translation>Superscript</translation>
    </message>
    <message>
        <source>下标</source>
        <translation>Subscript</translation>
    </message>
    <message>
        <source>下划线</source>
        <translation>Underline</translation>
    </message>
    <message>
        <source>两端对齐</source>
        <translation>Justify</translation>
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
        <translation>Chinese</translation>
    </message>
    <message>
        <source>俄语</source>
        <translation>Russian</translation>
    </message>
    <message>
        <source>公式</source>
        <translation>Formula</translation>
    </message>
    <message>
        <source>删除此标签，此卡片将不再包含此标签</source>
        <translation>Delete this tag: this card will no longer carry it</translation>
    </message>
    <message>
        <source>删除线</source>
        <translation>Strikethrough</translation>
    </message>
    <message>
        <source>加粗</source>
        <translation>Bold</translation>
    </message>
    <message>
        <source>右对齐</source>
        <translation>Align right</translation>
    </message>
    <message>
        <source>图库</source>
        <translation>Library</translation>
    </message>
    <message>
        <source>图片</source>
        <translation>Picture</translation>
    </message>
    <message>
        <source>字号 </source>
        <translation>Size </translation>
    </message>
    <message>
        <source>居中</source>
        <translation>Center</translation>
    </message>
    <message>
        <source>左对齐</source>
        <translation>Align left</translation>
    </message>
    <message>
        <source>录音</source>
        <translation>Record</translation>
    </message>
    <message>
        <source>德语</source>
        <translation>German</translation>
    </message>
    <message>
        <source>意大利语</source>
        <translation>Italian</translation>
    </message>
    <message>
        <source>挖空</source>
        <translation>Cloze</translation>
    </message>
    <message>
        <source>插入</source>
        <translation>Insert</translation>
    </message>
    <message>
        <source>插入失败～</source>
        <translation>Insert failed</translation>
    </message>
    <message>
        <source>插入文件</source>
        <translation>Insert file</translation>
    </message>
    <message>
        <source>文
字</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>背
景</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>文件插入</source>
        <translation>File</translation>
    </message>
    <message>
        <source>文字转语音</source>
        <translation>Text to speech</translation>
    </message>
    <message>
        <source>斜体</source>
        <translation>Italic</translation>
    </message>
    <message>
        <source>日语</source>
        <translation>Japanese</translation>
    </message>
    <message>
        <source>标签已移除～</source>
        <translation>Tag removed</translation>
    </message>
    <message>
        <source>样式</source>
        <translation>Style</translation>
    </message>
    <message>
        <source>没找到对应的笔记</source>
        <translation>The note was not found</translation>
    </message>
    <message>
        <source>法语</source>
        <translation>French</translation>
    </message>
    <message>
        <source>泰语</source>
        <translation>Thai</translation>
    </message>
    <message>
        <source>确定要删除此标签吗？</source>
        <translation>Delete this tag?</translation>
    </message>
    <message>
        <source>编号</source>
        <translation>Numbered list</translation>
    </message>
    <message>
        <source>项目符号</source>
        <translation>Bulleted list</translation>
    </message>
    <message>
        <source>英语</source>
        <translation>English</translation>
    </message>
    <message>
        <source>葡萄牙语</source>
        <translation>Portuguese</translation>
    </message>
    <message>
        <source>表格</source>
        <translation>Table</translation>
    </message>
    <message>
        <source>西班牙语</source>
        <translation>Spanish</translation>
    </message>
    <message>
        <source>请输入以 http://、https:// 或 mailto: 开头的链接</source>
        <translation>Enter an address starting with http://, https:// or mailto:</translation>
    </message>
    <message>
        <source>请输入关键词</source>
        <translation>Enter a keyword</translation>
    </message>
    <message>
        <source>请输入文本</source>
        <translation>Enter text</translation>
    </message>
    <message>
        <source>请输入链接网址</source>
        <translation>Enter the link address</translation>
    </message>
    <message>
        <source>越南语</source>
        <translation>Vietnamese</translation>
    </message>
    <message>
        <source>转换</source>
        <translation>Convert</translation>
    </message>
    <message>
        <source>阿拉伯语</source>
        <translation>Arabic</translation>
    </message>
    <message>
        <source>需带有协议，如</source>
        <translation>Include the protocol, e.g.</translation>
    </message>
    <message>
        <source>韩语</source>
        <translation>Korean</translation>
    </message>
    <message>
        <source>颜色</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>此设备没有可用的相机</source>
        <translation>No camera is available on this device</translation>
    </message>
    <message>
        <source>图片和视频</source>
        <translation>Pictures and videos</translation>
    </message>
    <message>
        <source>图片读取失败</source>
        <translation>The picture could not be read</translation>
    </message>
    <message>
        <source>相册选择</source>
        <translation>Choose a picture</translation>
    </message>
    <message>
        <source>视频选择</source>
        <translation>Choose a video</translation>
    </message>
    <message>
        <source>拍照获取</source>
        <translation>Take a photo</translation>
    </message>
    <message>
        <source>文字识别失败</source>
        <translation>No text could be recognised</translation>
    </message>
    <message>
        <source>正在识别文字…</source>
        <translation>Recognising text…</translation>
    </message>
    <message>
        <source>文件不存在</source>
        <translation>The file does not exist</translation>
    </message>
    <message>
        <source>文件名无效</source>
        <translation>Invalid file name</translation>
    </message>
    <message>
        <source>请先选择一个记忆库</source>
        <translation>Please choose a deck first</translation>
    </message>
    <message>
        <source>压缩包无法解压</source>
        <translation>The archive could not be unpacked</translation>
    </message>
    <message>
        <source>压缩包含有不安全的文件名，未导入</source>
        <translation>The archive holds unsafe file names; nothing was imported</translation>
    </message>
    <message>
        <source>压缩包中没有图片或视频</source>
        <translation>The archive holds no pictures or videos</translation>
    </message>
    <message>
        <source>请先添加图片或视频</source>
        <translation>Please add pictures or videos first</translation>
    </message>
    <message>
        <source>上传zip文件</source>
        <translation>Upload a ZIP file</translation>
    </message>
    <message>
        <source>APP会根据解压后的图片编号一张一卡自动制卡</source>
        <translation>One card per picture, in the order of the unpacked pictures' numbers</translation>
    </message>
    <message>
        <source>添加图片/视频</source>
        <translation>Add pictures/videos</translation>
    </message>
    <message>
        <source>文件读取失败</source>
        <translation>The file cannot be read</translation>
    </message>
    <message>
        <source>文件分析中</source>
        <translation>Analysing the file</translation>
    </message>
    <message>
        <source>内容分析中</source>
        <translation>Analysing the content</translation>
    </message>
    <message>
        <source>卡片制作中</source>
        <translation>Making cards</translation>
    </message>
    <message>
        <source>文件分析失败</source>
        <translation>The file could not be analysed</translation>
    </message>
    <message>
        <source>文本内容为空</source>
        <translation>The text is empty</translation>
    </message>
    <message>
        <source>请重新尝试～</source>
        <translation>Please try again~</translation>
    </message>
    <message>
        <source>清理缓存中～</source>
        <translation>Clearing the cache~</translation>
    </message>
    <message>
        <source>暂无卡片可保存</source>
        <translation>There are no cards to save yet</translation>
    </message>
    <message>
        <source>上传文件(支持word,pdf,图片等)</source>
        <translation>Upload a file (Word, PDF, pictures, ...)</translation>
    </message>
    <message>
        <source>已经创建卡片数量：</source>
        <translation>Cards created: </translation>
    </message>
    <message>
        <source>Word文档制卡</source>
        <translation>Cards from Word</translation>
    </message>
    <message>
        <source>批量生成</source>
        <translation>Generate</translation>
    </message>
    <message>
        <source>打开Word文档</source>
        <translation>Open a Word document</translation>
    </message>
    <message>
        <source>标记问题</source>
        <translation>Mark question</translation>
    </message>
    <message>
        <source>标记答案</source>
        <translation>Mark answer</translation>
    </message>
    <message>
        <source>打开Word文档后，选择标记问题或标记答案，再点击文档中的段落、列表或图片</source>
        <translation>Open a Word document, choose Mark question or Mark answer, then click paragraphs, lists or pictures in the document</translation>
    </message>
    <message>
        <source>无法读取这个Word文档</source>
        <translation>This Word document cannot be read</translation>
    </message>
    <message>
        <source>请点击内容</source>
        <translation>Please click the content to mark it</translation>
    </message>
    <message>
        <source>批量制卡成功！请在首页刷新查看～</source>
        <translation>Cards created! Refresh the home page to see them~</translation>
    </message>
    <message>
        <source>没有标记为问题或答案的内容</source>
        <translation>Nothing is marked as a question or an answer</translation>
    </message>
    <message>
        <source>批量制卡成功</source>
        <translation>Cards created</translation>
    </message>
    <message>
        <source>PDF制卡</source>
        <translation>PDF cards</translation>
    </message>
    <message>
        <source>快速制卡</source>
        <translation>Quick cards</translation>
    </message>
    <message>
        <source>逐页制作</source>
        <translation>Page by page</translation>
    </message>
    <message>
        <source>选择一个记忆库（不选择会新建）</source>
        <translation>Choose a deck (a new one is made if none is chosen)</translation>
    </message>
    <message>
        <source>上传PDF文件</source>
        <translation>Upload a PDF file</translation>
    </message>
    <message>
        <source>确定快速制卡吗？</source>
        <translation>Make quick cards?</translation>
    </message>
    <message>
        <source>快速制卡会将PDF的内容每一页做成一张卡片学习</source>
        <translation>Quick cards turn every page of the PDF into one card to study</translation>
    </message>
    <message>
        <source>确认制作</source>
        <translation>Make them</translation>
    </message>
    <message>
        <source>制作中～</source>
        <translation>Making cards…</translation>
    </message>
    <message>
        <source>请先上传PDF文件</source>
        <translation>Upload a PDF file first</translation>
    </message>
    <message>
        <source>PDF文件无法打开</source>
        <translation>The PDF file cannot be opened</translation>
    </message>
    <message>
        <source>PDF没有可以制卡的页面</source>
        <translation>The PDF has no page to make a card of</translation>
    </message>
    <message>
        <source>记忆库创建失败</source>
        <translation>The deck could not be made</translation>
    </message>
    <message>
        <source>上一页</source>
        <translation>Previous page</translation>
    </message>
    <message>
        <source>下一页</source>
        <translation>Next page</translation>
    </message>
    <message>
        <source>制作成功</source>
        <translation>Card made</translation>
    </message>
    <message>
        <source>在图片上拖动画出遮挡，选中后可移动、缩放或删除</source>
        <translation>Drag on the picture to draw a cover; select one to move, resize or delete it</translation>
    </message>
    <message>
        <source>请先画出至少一个遮挡</source>
        <translation>Draw at least one cover first</translation>
    </message>
    <message>
        <source>所有记忆库</source>
        <translation>All decks</translation>
    </message>
    <message>
        <source>学习情况</source>
        <translation>Overview</translation>
    </message>
    <message>
        <source>学习行为</source>
        <translation>Answers</translation>
    </message>
    <message>
        <source>学习数量</source>
        <translation>Cards studied</translation>
    </message>
    <message>
        <source>记忆曲线</source>
        <translation>Memory curve</translation>
    </message>
    <message>
        <source>以天为周期</source>
        <translation>By day</translation>
    </message>
    <message>
        <source>以周为周期</source>
        <translation>By week</translation>
    </message>
    <message>
        <source>以月为周期</source>
        <translation>By month</translation>
    </message>
    <message>
        <source>以年为周期</source>
        <translation>By year</translation>
    </message>
    <message>
        <source>当日学习卡片数量</source>
        <translation>New cards studied</translation>
    </message>
    <message>
        <source>当日学习时间(分钟)</source>
        <translation>Study time (minutes)</translation>
    </message>
    <message>
        <source>总学习次数：</source>
        <translation>Total reviews: </translation>
    </message>
    <message>
        <source>平均每天学习次数：</source>
        <translation>Average reviews per period: </translation>
    </message>
    <message>
        <source>总学习卡片数量：</source>
        <translation>Total cards studied: </translation>
    </message>
    <message>
        <source>平均每天学习卡片：</source>
        <translation>Average cards per period: </translation>
    </message>
    <message>
        <source>总学习时长：</source>
        <translation>Total study time: </translation>
    </message>
    <message>
        <source>平均每天学习时长：</source>
        <translation>Average minutes per period: </translation>
    </message>
    <message>
        <source>分钟</source>
        <translation> min</translation>
    </message>
    <message>
        <source>掌握</source>
        <translation>Mastered</translation>
    </message>
    <message>
        <source>总掌握数量：</source>
        <translation>Mastered cards: </translation>
    </message>
    <message>
        <source>掌握数量占比：</source>
        <translation>Share mastered: </translation>
    </message>
    <message>
        <source>今日</source>
        <translation>Study</translation>
    </message>
    <message>
        <source>学习时长</source>
        <translation>Study time</translation>
    </message>
    <message>
        <source>学习天数</source>
        <translation>Study days</translation>
    </message>
    <message>
        <source>学习次数</source>
        <translation>Reviews</translation>
    </message>
    <message>
        <source>次</source>
        <translation></translation>
    </message>
    <message>
        <source>学习热力图</source>
        <translation>Study heat map</translation>
    </message>
    <message>
        <source>总体情况</source>
        <translation>Totals</translation>
    </message>
    <message>
        <source>学习行为分布</source>
        <translation>Reviews</translation>
    </message>
    <message>
        <source>卡片掌握情况</source>
        <translation>Mastery</translation>
    </message>
    <message>
        <source>每日学习卡片数</source>
        <translation>Cards per day</translation>
    </message>
    <message>
        <source>每日学习时间</source>
        <translation>Time per day</translation>
    </message>
    <message>
        <source>已掌握卡片数量：</source>
        <translation>Mastered cards: </translation>
    </message>
    <message>
        <source>掌握卡片数量占比</source>
        <translation>Share of all cards mastered </translation>
    </message>
    <message>
        <source>总学习时间：</source>
        <translation>Total study time: </translation>
    </message>
    <message>
        <source>平均每天学习时间：</source>
        <translation>Average per day: </translation>
    </message>
    <message>
        <source>平均每张卡片学习时间：</source>
        <translation>Average per card: </translation>
    </message>
    <message>
        <source>学习了</source>
        <translation>studied </translation>
    </message>
    <message>
        <source>你的遗忘曲线</source>
        <translation>Your curve</translation>
    </message>
    <message>
        <source>常规遗忘曲线</source>
        <translation>Standard forgetting curve</translation>
    </message>
    <message>
        <source>总学习卡片数：</source>
        <translation>Cards studied: </translation>
    </message>
    <message>
        <source>总掌握卡片数：</source>
        <translation>Cards mastered: </translation>
    </message>
    <message>
        <source>为 Brilo 评分</source>
        <translation>Rate Brilo</translation>
    </message>
    <message>
        <source>此平台不提供应用内评分。</source>
        <translation>In-app rating is not available on this platform.</translation>
    </message>
    <message>
        <source>个人中心</source>
        <translation>Profile</translation>
    </message>
    <message>
        <source>昵称</source>
        <translation>Nickname</translation>
    </message>
    <message>
        <source>注销账号</source>
        <translation>Delete account</translation>
    </message>
    <message>
        <source>退出登录</source>
        <translation>Sign out</translation>
    </message>
    <message>
        <source>更新头像成功</source>
        <translation>Avatar updated</translation>
    </message>
    <message>
        <source>设置昵称</source>
        <translation>Set nickname</translation>
    </message>
    <message>
        <source>退出成功～</source>
        <translation>Signed out</translation>
    </message>
    <message>
        <source>注销成功～</source>
        <translation>Account deleted</translation>
    </message>
    <message>
        <source>连续学习</source>
        <translation>Study streak: </translation>
    </message>
    <message>
        <source>自动云同步</source>
        <translation>Automatic cloud sync</translation>
    </message>
    <message>
        <source>销售数据</source>
        <translation>Sales data</translation>
    </message>
    <message>
        <source>成为认证卡片作者</source>
        <translation>Become a certified card author</translation>
    </message>
    <message>
        <source>认证卡片作者</source>
        <translation>Certified card author</translation>
    </message>
    <message>
        <source>我的收藏</source>
        <translation>Favourites</translation>
    </message>
    <message>
        <source>使用帮助</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>隐私协议</source>
        <translation>Privacy policy</translation>
    </message>
    <message>
        <source>联系客服</source>
        <translation>Contact us</translation>
    </message>
    <message>
        <source>关于我们</source>
        <translation>About</translation>
    </message>
    <message>
        <source>给予好评</source>
        <translation>Rate us</translation>
    </message>
    <message>
        <source>数据备份</source>
        <translation>Backups</translation>
    </message>
    <message>
        <source>媒体管理</source>
        <translation>Media files</translation>
    </message>
    <message>
        <source>音频缓存</source>
        <translation>Audio cache</translation>
    </message>
    <message>
        <source>您的作者身份正在审核中～</source>
        <translation>Your author application is under review</translation>
    </message>
    <message>
        <source>下载中～</source>
        <translation>Downloading…</translation>
    </message>
    <message>
        <source>已经保存到系统相册</source>
        <translation>Saved to your pictures</translation>
    </message>
    <message>
        <source>添加客服微信</source>
        <translation>Add our support on WeChat</translation>
    </message>
    <message>
        <source>点击二维码保存到相册</source>
        <translation>Click the QR code to save it</translation>
    </message>
    <message>
        <source>检查更新</source>
        <translation>Check for updates</translation>
    </message>
    <message>
        <source>联系我们</source>
        <translation>Contact</translation>
    </message>
    <message>
        <source>暂无版本更新</source>
        <translation>You have the latest version</translation>
    </message>
    <message>
        <source>解绑成功</source>
        <translation>Unlinked</translation>
    </message>
    <message>
        <source>绑定成功</source>
        <translation>Linked</translation>
    </message>
    <message>
        <source>发布卡包</source>
        <translation>Publish deck</translation>
    </message>
    <message>
        <source>导出失败</source>
        <translation>Export failed</translation>
    </message>
    <message>
        <source>发布成功，请等待审核</source>
        <translation>Published, waiting for review</translation>
    </message>
    <message>
        <source>选择分类</source>
        <translation>Choose a stage</translation>
    </message>
    <message>
        <source>申请成为创作者</source>
        <translation>Apply to be a creator</translation>
    </message>
    <message>
        <source>欢迎有原创能力的作者入驻平台，提供高质量知识卡片，平台不收取任何抽成！</source>
        <translation>Creators of original work are welcome to offer high-quality cards here; the platform takes no commission!</translation>
    </message>
    <message>
        <source>平台资源发布网站：</source>
        <translation>Publishing website: </translation>
    </message>
    <message>
        <source>姓名</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>请输入姓名</source>
        <translation>Enter your name</translation>
    </message>
    <message>
        <source>手机号</source>
        <translation>Mobile number</translation>
    </message>
    <message>
        <source>验证码</source>
        <translation>Code</translation>
    </message>
    <message>
        <source> (点击查看当日学习卡片)</source>
        <translation> (tap a day to see its cards)</translation>
    </message>
    <message>
        <source>当日学习卡片</source>
        <translation>Cards studied that day: </translation>
    </message>
    <message>
        <source>连续学习天数</source>
        <translation>consecutive study days</translation>
    </message>
    <message>
        <source>年度连续学习天数前三名将在年尾获得精美礼品一份</source>
        <translation>The top three of the year's consecutive study days receive a gift at the end of the year</translation>
    </message>
    <message>
        <source>加载更多</source>
        <translation>Load more</translation>
    </message>
    <message>
        <source>没有更多了</source>
        <translation>No more</translation>
    </message>
    <message>
        <source>资源详情</source>
        <translation>Resource details</translation>
    </message>
    <message>
        <source>卡片数量（张）</source>
        <translation>Cards</translation>
    </message>
    <message>
        <source>资源大小</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>介绍</source>
        <translation>About</translation>
    </message>
    <message>
        <source>预览</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>导入成功，请到首页刷新查看</source>
        <translation>Imported. Refresh the home screen to see it</translation>
    </message>
    <message>
        <source>学习人数</source>
        <translation>Learners</translation>
    </message>
    <message>
        <source>免费</source>
        <translation>Free</translation>
    </message>
    <message>
        <source>创建备份失败</source>
        <translation>Backup failed</translation>
    </message>
    <message>
        <source>备份文件不存在</source>
        <translation>The backup file does not exist</translation>
    </message>
    <message>
        <source>正在同步，同步结束后再恢复备份</source>
        <translation>Syncing; restore the backup after the sync has finished</translation>
    </message>
    <message>
        <source>记忆库文件是只读的，不能恢复备份</source>
        <translation>The collection file is read-only; the backup cannot be restored</translation>
    </message>
    <message>
        <source>当前数据备份失败，未恢复</source>
        <translation>The current data could not be backed up; nothing was restored</translation>
    </message>
    <message>
        <source>备份文件已损坏，无法恢复</source>
        <translation>The backup file is damaged and cannot be restored</translation>
    </message>
    <message>
        <source>恢复备份失败</source>
        <translation>Restore failed</translation>
    </message>
    <message>
        <source>请先选择文件</source>
        <translation>Select files first</translation>
    </message>
    <message>
        <source>创建备份</source>
        <translation>Create backup</translation>
    </message>
    <message>
        <source>创建备份成功</source>
        <translation>Backup created</translation>
    </message>
    <message>
        <source>删除此备份，将不可再找到此备份了</source>
        <translation>Once deleted, this backup cannot be found again</translation>
    </message>
    <message>
        <source>确定删除此备份吗？</source>
        <translation>Delete this backup?</translation>
    </message>
    <message>
        <source>恢复此备份，会以此备份数据为基础展示数据</source>
        <translation>After restoring, the program shows the data of this backup</translation>
    </message>
    <message>
        <source>恢复备份成功</source>
        <translation>Backup restored</translation>
    </message>
    <message>
        <source>备份日期：</source>
        <translation>Backed up: </translation>
    </message>
    <message>
        <source>文件大小：</source>
        <translation>Size: </translation>
    </message>
    <message>
        <source>删除备份</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>恢复备份</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>删除文件</source>
        <translation>Delete files</translation>
    </message>
    <message>
        <source>删除此媒体文件，将不可再找到了</source>
        <translation>Deleted media files cannot be found again</translation>
    </message>
    <message>
        <source>确定删除此媒体文件吗？</source>
        <translation>Delete the selected files?</translation>
    </message>
    <message>
        <source>未使用</source>
        <translation>Unused</translation>
    </message>
    <message>
        <source>文件名称：</source>
        <translation>Name: </translation>
    </message>
    <message>
        <source>文件被使用</source>
        <translation>In use</translation>
    </message>
    <message>
        <source>文件未使用</source>
        <translation>Unused</translation>
    </message>
    <message>
        <source>播放</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>学习记录读取失败</source>
        <translation>The study record could not be read</translation>
    </message>
    <message>
        <source>当周学习卡片数量</source>
        <translation>Cards studied this week</translation>
    </message>
    <message>
        <source>当月学习卡片数量</source>
        <translation>Cards studied this month</translation>
    </message>
    <message>
        <source>当年学习卡片数量</source>
        <translation>Cards studied this year</translation>
    </message>
    <message>
        <source>当周学习时间(分钟)</source>
        <translation>Study time per week (minutes)</translation>
    </message>
    <message>
        <source>当月学习时间(分钟)</source>
        <translation>Study time per month (minutes)</translation>
    </message>
    <message>
        <source>当年学习时间(分钟)</source>
        <translation>Study time per year (minutes)</translation>
    </message>
    <message>
        <source>图片/视频</source>
        <translation>Pictures/videos</translation>
    </message>
    <message>
        <source>文本</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>文档</source>
        <translation>Documents</translation>
    </message>
    <message>
        <source>媒体同步失败：云端媒体包过大</source>
        <translation>Media sync failed: a media package from the cloud is too large</translation>
    </message>
    <message>
        <source>网页端编辑请访问</source>
        <translation>To edit on the web, visit</translation>
    </message>
    <message>
        <source>模板不存在（%1）</source>
        <translation>Note type missing (%1)</translation>
    </message>
    <message>
        <source>此笔记的模板（%1）已不存在，请先更换模板再保存</source>
        <translation>This note's type (%1) no longer exists. Choose another note type before saving.</translation>
    </message>
    <message>
        <source>字段%1</source>
        <translation>Field %1</translation>
    </message>
    <message>
        <source>表格太大，无法导入：最多 %1 行、%2 个单元格，请拆分后再导入</source>
        <translation>The spreadsheet is too large to import: at most %1 rows and %2 cells. Please split it and import the parts.</translation>
    </message>
    <message>
        <source>文本太大，无法导入：最多 %1 MB，请拆分后再导入</source>
        <translation>The text is too large to import: at most %1 MB. Please split it and import the parts.</translation>
    </message>
    <message>
        <source>内容太多，无法导入：一次最多 %1 张卡片，请拆分后再导入</source>
        <translation>Too much content to import: at most %1 cards at a time. Please split it and import the parts.</translation>
    </message>
    <message>
        <source>读取表格</source>
        <translation>Reading the spreadsheet</translation>
    </message>
    <message>
        <source>正在制卡</source>
        <translation>Making cards</translation>
    </message>
    <message>
        <source>正在取消…</source>
        <translation>Cancelling…</translation>
    </message>
    <message>
        <source>已取消，没有制作卡片</source>
        <translation>Cancelled; no cards were made</translation>
    </message>
    <message>
        <source>第%1页是空白页，没有制卡</source>
        <translation>Page %1 is blank; no card was made for it</translation>
    </message>
    <message>
        <source>%1 个文件无法读取：%2</source>
        <translation>%1 files could not be read: %2</translation>
    </message>
    <message>
        <source>正在恢复备份</source>
        <translation>Restoring backup</translation>
    </message>
    <message>
        <source>服务器回复超过%1，已停止接收</source>
        <translation>The server's reply passed %1 and was stopped</translation>
    </message>
    <message>
        <source>文件超过%1，已停止下载</source>
        <translation>The file is larger than %1; the download was stopped</translation>
    </message>
    <message>
        <source>下载失败，请检查网络后重试</source>
        <translation>Download failed. Check your network and try again</translation>
    </message>
    <message>
        <source>另一个下载正在进行，请稍后再试</source>
        <translation>Another download is running; try again later</translation>
    </message>
    <message>
        <source>下载地址无效</source>
        <translation>The download address is not valid</translation>
    </message>
    <message>
        <source>服务器返回的数据格式不正确</source>
        <translation>The server sent data in an unexpected format</translation>
    </message>
    <message>
        <source>个人资料加载失败</source>
        <translation>Profile could not be loaded</translation>
    </message>
    <message>
        <source>个人资料加载失败：%1</source>
        <translation>Profile could not be loaded: %1</translation>
    </message>
    <message>
        <source>个人资料加载失败，请稍后重试</source>
        <translation>Profile could not be loaded. Try again later</translation>
    </message>
    <message>
        <source>重试</source>
        <translation>Retry</translation>
    </message>
    <message>
        <source>无法连接服务器，请检查网络后重试</source>
        <translation>Cannot reach the server. Check your network and try again.</translation>
    </message>
    <message>
        <source>加载失败，请重试</source>
        <translation>Loading failed. Please try again.</translation>
    </message>
    <message>
        <source>服务器返回的数据有误，请稍后重试</source>
        <translation>The server sent data that cannot be read. Please try again later.</translation>
    </message>
    <message>
        <source>暂无排行数据</source>
        <translation>No rankings yet</translation>
    </message>
    <message>
        <source>封面上传失败</source>
        <translation>The cover could not be uploaded</translation>
    </message>
    <message>
        <source>封面上传失败，请检查网络后重试</source>
        <translation>The cover could not be uploaded. Check your network and try again.</translation>
    </message>
    <message>
        <source>游客用户</source>
        <translation>Guest</translation>
    </message>
    <message>
        <source>用户名</source>
        <translation>Username</translation>
    </message>
    <message>
        <source>图片过大（%1），未显示</source>
        <translation>Picture too large (%1), not shown</translation>
    </message>
    <message>
        <source>Word文档超过%1 MB，无法打开</source>
        <translation>The Word document is larger than %1 MB and cannot be opened</translation>
    </message>
    <message>
        <source>名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>链接网址</source>
        <translation>Link address</translation>
    </message>
    <message>
        <source>请求出错～</source>
        <translation>The request failed</translation>
    </message>
    <message>
        <source>网络错误～</source>
        <translation>Network error</translation>
    </message>
    <message>
        <source>重置成功</source>
        <translation>Reset to a new card</translation>
    </message>
    <message>
        <source>已经学完</source>
        <translation>All done</translation>
    </message>
    <message>
        <source>无笔记内容</source>
        <translation>The note has no content</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>以上内容由AI生成，请注意甄别！</source>
        <translation>The above was written by AI; check it before you rely on it.</translation>
    </message>
    <message>
        <source>跳过</source>
        <translation>Skip</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>暂停</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>学练模式</source>
        <translation>Study and practise</translation>
    </message>
    <message>
        <source>普通模式</source>
        <translation>Normal mode</translation>
    </message>
    <message>
        <source>切换为学练模式</source>
        <translation>Switch to study and practise</translation>
    </message>
    <message>
        <source>切换为学练模式，会在每张卡片学习之后自动出题进行考验，边学边练</source>
        <translation>In study and practise mode, every card you study is followed by a question on it, so you practise as you learn.</translation>
    </message>
    <message>
        <source>增加临时新卡学习量</source>
        <translation>Extra new cards today</translation>
    </message>
    <message>
        <source>增加临时复习卡学习量</source>
        <translation>Extra reviews today</translation>
    </message>
    <message>
        <source>文字</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>查词</source>
        <translation>Look up</translation>
    </message>
    <message>
        <source>学习天数还不够，再学几天就能看到你的遗忘曲线</source>
        <translation>Not enough study days yet. Study a few more days to see your forgetting curve.</translation>
    </message>
    <message>
        <source>请先登录，再进行云同步</source>
        <translation>Please sign in first, then sync</translation>
    </message>
    <message>
        <source>无法连接同步服务器，请检查网络后重试</source>
        <translation>Could not reach the sync server. Check your network and try again</translation>
    </message>
    <message>
        <source>同步失败：云端数据未能写入本地</source>
        <translation>Sync failed: the cloud data could not be written to this device</translation>
    </message>
    <message>
        <source>同步失败：同步中切换了账号，请重新同步</source>
        <translation>Sync failed: the account changed during the sync. Please sync again</translation>
    </message>
    <message>
        <source>同步失败：服务器没有开始同步，请稍后重试</source>
        <translation>Sync failed: the server did not start the sync. Please try again later</translation>
    </message>
    <message>
        <source>同步失败：上传本地数据时出错</source>
        <translation>Sync failed while uploading this device's data</translation>
    </message>
    <message>
        <source>同步失败：下载云端数据时出错</source>
        <translation>Sync failed while downloading the cloud data</translation>
    </message>
    <message>
        <source>同步失败：提交同步时出错</source>
        <translation>Sync failed while completing the sync</translation>
    </message>
    <message>
        <source>同步失败：核对数据时出错</source>
        <translation>Sync failed while checking the data</translation>
    </message>
    <message>
        <source>同步失败：打包本地数据时出错</source>
        <translation>Sync failed while packing this device's data</translation>
    </message>
    <message>
        <source>同步失败：合并前备份本地数据时出错</source>
        <translation>Sync failed while backing up this device's data before merging</translation>
    </message>
    <message>
        <source>同步失败：读取本地数据时出错</source>
        <translation>Sync failed while reading this device's data</translation>
    </message>
    <message>
        <source>文件读取失败，请检查文件后重新尝试～</source>
        <translation>The file could not be read. Check the file and try again</translation>
    </message>
    <message>
        <source>文件上传失败，请重新尝试～</source>
        <translation>The file upload failed. Please try again</translation>
    </message>
    <message>
        <source>文件上传失败</source>
        <translation>File upload failed</translation>
    </message>
    <message>
        <source>读取文件内容失败，请重新尝试～</source>
        <translation>The file's text could not be read. Please try again</translation>
    </message>
    <message>
        <source>有%1段内容生成卡片失败，请重新尝试～</source>
        <translation>Cards could not be generated for %1 section(s). Please try again</translation>
    </message>
    <message>
        <source>还没有媒体文件，卡片里的图片、音频和视频会出现在这里</source>
        <translation>No media files yet. Pictures, audio and video used in cards appear here</translation>
    </message>
    <message>
        <source>还没有缓存的朗读音频，朗读过的内容会缓存在这里</source>
        <translation>No cached read-aloud audio yet. Text read aloud is cached here</translation>
    </message>
    <message>
        <source>还没有笔记，学习时给卡片写的笔记会出现在这里</source>
        <translation>No notes yet. Notes you write on cards while studying appear here</translation>
    </message>
    <message>
        <source>还没有收藏的卡片，学习时点收藏的卡片会出现在这里</source>
        <translation>No favourite cards yet. Cards you mark as favourite while studying appear here</translation>
    </message>
    <message>
        <source>移动成功</source>
        <translation>Moved</translation>
    </message>
    <message>
        <source>删除后所有的子记忆库和卡片均会被删除</source>
        <comment>deck</comment>
        <translation>All its sub-decks and cards will be deleted too</translation>
    </message>
    <message>
        <source>Word文档查看器无法打开，请检查存储空间后重新打开此页面</source>
        <translation>The Word viewer could not be opened. Check the free storage space, then open this page again.</translation>
    </message>
    <message>
        <source>服务器没有返回资料，请稍后重试</source>
        <translation>The server did not return the profile. Please try again later.</translation>
    </message>
    <message>
        <source>启动时的数据备份未能写入：%1</source>
        <translation>The start-up backup could not be written: %1</translation>
    </message>
    <message>
        <source>所有文件</source>
        <translation>All files</translation>
    </message>
    <message>
        <source>同步失败：云端数据不完整，本地数据没有改动，请稍后重试</source>
        <translation>Sync failed: the cloud data is incomplete. Your local data was not changed; please try again later.</translation>
    </message>
    <message>
        <source>正在填入文本</source>
        <translation>Filling in the text</translation>
    </message>
    <message>
        <source>Word文档解压后过大，无法打开，请拆分成较小的文档后再试</source>
        <translation>This Word document is too large once unpacked and cannot be opened. Split it into smaller documents and try again.</translation>
    </message>
    <message>
        <source>卡片已在别处更改，已重新显示</source>
        <translation>This card was changed elsewhere and is shown again</translation>
    </message>
    <message>
        <source>卡片已在别处更改，无法撤销</source>
        <translation>This card was changed elsewhere; the answer cannot be undone</translation>
    </message>
    <message>
        <source>移动成功，请在首页刷新查看～</source>
        <translation>Moved. Refresh the home page to see it~</translation>
    </message>
    <message>
        <source>卡片已在别处更改，已跳过</source>
        <translation>This card was changed elsewhere and is skipped</translation>
    </message>
    <message>
        <source>Brilo 已在运行，但没有响应。请稍等片刻，或关闭它后再打开。</source>
        <translation>Brilo is already running but not responding. Wait a moment, or close it and open it again.</translation>
    </message>
    <message>
        <source>表格文件解压后超过 %1 MB，无法导入，请拆分后再导入</source>
        <translation>The workbook unpacks to more than %1 MB and cannot be imported. Split it and import again</translation>
    </message>
    <message>
        <source>表格中的文字超过 %1 MB，无法导入，请拆分后再导入</source>
        <translation>The text in the workbook is more than %1 MB and cannot be imported. Split it and import again</translation>
    </message>
    <message>
        <source>磁盘空间不足</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>存放位置是只读的</source>
        <translation>the location is read-only</translation>
    </message>
    <message>
        <source>读写磁盘时出错</source>
        <translation>the disk could not be read or written</translation>
    </message>
    <message>
        <source>没有写入权限或无法创建文件</source>
        <translation>there is no permission to write, or the file cannot be created</translation>
    </message>
    <message>
        <source>记忆库一直被占用</source>
        <translation>the collection stayed in use</translation>
    </message>
    <message>
        <source>未知错误</source>
        <translation>unknown error</translation>
    </message>
    <message>
        <source>备份文件夹的位置被一个同名文件占用</source>
        <translation>a file with the same name stands where the backup folder should be</translation>
    </message>
    <message>
        <source>备份文件夹无法创建</source>
        <translation>the backup folder cannot be created</translation>
    </message>
    <message>
        <source>同步未完成：同步期间云端数据多次变化，请稍后再同步一次</source>
        <translation>Sync not finished: the cloud data changed several times during the sync. Please sync again later.</translation>
    </message>
    <message>
        <source>下载过慢，已停止，请检查网络后重试</source>
        <translation>The download was too slow and was stopped. Check your network and try again.</translation>
    </message>
    <message>
        <source>文档中的图片合计过大，此图片未显示</source>
        <translation>The pictures in this document are too large together; this picture is not shown</translation>
    </message>
    <message>
        <source>Word文档的文字解压后超过%1 MB，无法打开，请拆分成较小的文档后再试</source>
        <translation>The text of this Word document is over %1 MB when unpacked and cannot be opened. Please split it into smaller documents and try again.</translation>
    </message>
    <message>
        <source>Word文档的段落和格式超过%1处，无法打开，请拆分成较小的文档后再试</source>
        <translation>This Word document has more than %1 paragraphs and formatting marks and cannot be opened. Please split it into smaller documents and try again.</translation>
    </message>
    <message>
        <source>Word文档转换后超过%1个段落、表格和格式，无法打开，请拆分成较小的文档后再试</source>
        <translation>Once converted, this Word document has more than %1 paragraphs, tables and formatting elements and cannot be opened. Please split it into smaller documents and try again.</translation>
    </message>
    <message>
        <source>Word文档转换后超过%1个字符，无法打开，请拆分成较小的文档后再试</source>
        <translation>Once converted, this Word document has more than %1 characters and cannot be opened. Please split it into smaller documents and try again.</translation>
    </message>
    <message>
        <source>录音没有写成文件，请再录一次</source>
        <translation>The recording was not written to a file. Please record again.</translation>
    </message>
    <message>
        <source>这段录音无法播放，文件已保留在用户文件夹</source>
        <translation>This recording cannot be played. The file has been kept in the user folder.</translation>
    </message>
    <message>
        <source>正在处理文本，请稍后再粘贴</source>
        <translation>The text is still being processed; paste again in a moment</translation>
    </message>
    <message>
        <source>同步失败：磁盘空间不足，云端数据未能写入本地</source>
        <translation>Sync failed: the disk is full, so the cloud data could not be written to this device</translation>
    </message>
    <message>
        <source>卡片查看器无法打开，请检查存储空间后重新打开此页面</source>
        <translation>The card viewer could not be opened. Check the free storage space, then open this page again.</translation>
    </message>
    <message>
        <source>上传中…</source>
        <translation>Uploading…</translation>
    </message>
    <message>
        <source>Brilo 无法写入记忆库的锁文件，不能确保只有它在使用这个记忆库，因此没有打开。请腾出磁盘空间或检查文件夹的写入权限后再打开。
锁文件：%1
原因：%2</source>
        <translation>Brilo cannot write the collection's lock file, so it cannot make sure it is the only program using this collection, and did not open it. Free some disk space or check that the folder can be written, then open it again.
Lock file: %1
Reason: %2</translation>
    </message>
    <message>
        <source>正在处理…</source>
        <translation>Working…</translation>
    </message>
    <message>
        <source>无法确认这段录音能否播放，文件已保留在用户文件夹</source>
        <translation>Could not confirm that this recording plays; the file was kept in the user folder</translation>
    </message>
    <message>
        <source>标记的内容未能全部读取，未生成卡片，请重新打开文档后再试</source>
        <translation>Not all marked content could be read, so no cards were made. Open the document again and retry.</translation>
    </message>
</context>
</TS>

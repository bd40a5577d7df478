<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko">
<context>
    <name>Brilo</name>
    <message>
        <source>取消</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>好的</source>
        <translation>좋아요</translation>
    </message>
    <message>
        <source>首页</source>
        <translation>홈</translation>
    </message>
    <message>
        <source>资源</source>
        <translation>자료</translation>
    </message>
    <message>
        <source>统计</source>
        <translation>통계</translation>
    </message>
    <message>
        <source>我的</source>
        <translation>내 정보</translation>
    </message>
    <message>
        <source>解锁高效学习新境界</source>
        <translation>효율적인 학습의 새로운 경지</translation>
    </message>
    <message>
        <source>登录</source>
        <translation>로그인</translation>
    </message>
    <message>
        <source>登录功能即将在这里提供</source>
        <translation>로그인은 여기에서 제공될 예정입니다</translation>
    </message>
    <message>
        <source>无法打开记忆库</source>
        <translation>컬렉션을 열 수 없습니다</translation>
    </message>
    <message>
        <source>记忆库文件无法打开，请检查磁盘空间和文件权限后重新启动程序。</source>
        <translation>컬렉션 파일을 열 수 없습니다. 디스크 공간과 파일 권한을 확인한 후 프로그램을 다시 시작하세요.</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>뒤로</translation>
    </message>
    <message>
        <source>制卡</source>
        <translation>카드 만들기</translation>
    </message>
    <message>
        <source>发现新版本</source>
        <translation>새 버전이 있습니다</translation>
    </message>
    <message>
        <source>立即更新</source>
        <translation>지금 업데이트</translation>
    </message>
    <message>
        <source>布局样式</source>
        <translation>레이아웃</translation>
    </message>
    <message>
        <source>重置</source>
        <translation>초기화</translation>
    </message>
    <message>
        <source>布局</source>
        <translation>위치</translation>
    </message>
    <message>
        <source>对齐</source>
        <translation>정렬</translation>
    </message>
    <message>
        <source>背景</source>
        <translation>배경</translation>
    </message>
    <message>
        <source>标记</source>
        <translation>표시</translation>
    </message>
    <message>
        <source>无色</source>
        <translation>없음</translation>
    </message>
    <message>
        <source>红色</source>
        <translation>빨강</translation>
    </message>
    <message>
        <source>橙色</source>
        <translation>주황</translation>
    </message>
    <message>
        <source>绿色</source>
        <translation>초록</translation>
    </message>
    <message>
        <source>蓝色</source>
        <translation>파랑</translation>
    </message>
    <message>
        <source>学习设置</source>
        <translation>학습 설정</translation>
    </message>
    <message>
        <source>分屏画板</source>
        <translation>분할 화면 메모판</translation>
    </message>
    <message>
        <source>朗读显示播放控制器</source>
        <translation>읽어주기 재생 컨트롤 표시</translation>
    </message>
    <message>
        <source>正反面互换</source>
        <translation>앞뒷면 바꾸기</translation>
    </message>
    <message>
        <source>自动播放内置音频</source>
        <translation>카드 오디오 자동 재생</translation>
    </message>
    <message>
        <source>双击切换正反面</source>
        <translation>더블클릭으로 뒤집기</translation>
    </message>
    <message>
        <source>全屏学习</source>
        <translation>전체 화면 학습</translation>
    </message>
    <message>
        <source>翻转动画</source>
        <translation>뒤집기 애니메이션</translation>
    </message>
    <message>
        <source>背面自动显示挖空</source>
        <translation>뒷면에 빈칸 표시</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>실행 취소</translation>
    </message>
    <message>
        <source>分享知识卡片</source>
        <translation>카드 공유</translation>
    </message>
    <message>
        <source>删除卡片</source>
        <translation>카드 삭제</translation>
    </message>
    <message>
        <source>删除这张卡片</source>
        <translation>이 카드 삭제</translation>
    </message>
    <message>
        <source>删除这张卡片这张卡片相关的笔记均会被删除</source>
        <translation>이 카드와 관련 노트가 삭제됩니다</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>삭제</translation>
    </message>
    <message>
        <source>暂停学习</source>
        <translation>학습 일시 중지</translation>
    </message>
    <message>
        <source>恢复学习</source>
        <translation>학습 재개</translation>
    </message>
    <message>
        <source>暂停学习此卡片?</source>
        <translation>이 카드 학습을 중지할까요?</translation>
    </message>
    <message>
        <source>暂停学习会导致不再安排本卡片的学习</source>
        <translation>중지된 카드는 더 이상 예약되지 않습니다</translation>
    </message>
    <message>
        <source>确认暂停</source>
        <translation>중지</translation>
    </message>
    <message>
        <source>恢复学习此卡？</source>
        <translation>이 카드 학습을 재개할까요?</translation>
    </message>
    <message>
        <source>恢复学习卡片将重新安排学习此卡</source>
        <translation>카드가 다시 예약됩니다</translation>
    </message>
    <message>
        <source>确认恢复</source>
        <translation>재개</translation>
    </message>
    <message>
        <source>确认恢复</source>
        <comment>backup</comment>
        <translation>복원</translation>
    </message>
    <message>
        <source>重置为新卡</source>
        <translation>새 카드로 초기화</translation>
    </message>
    <message>
        <source>重置为新卡会导致此卡之前的学习记录清空</source>
        <translation>이 카드의 학습 기록이 지워집니다</translation>
    </message>
    <message>
        <source>朗读设置</source>
        <translation>읽어주기 설정</translation>
    </message>
    <message>
        <source>添加笔记</source>
        <translation>메모 추가</translation>
    </message>
    <message>
        <source>请输入笔记</source>
        <translation>메모를 입력하세요</translation>
    </message>
    <message>
        <source>记忆库数据异常，原文件已移入备份，已新建记忆库</source>
        <translation>컬렉션에 문제가 있어 원본 파일을 백업으로 옮기고 새 컬렉션을 만들었습니다</translation>
    </message>
    <message>
        <source> 忘记 </source>
        <translation>잊음</translation>
    </message>
    <message>
        <source> 困难 </source>
        <translation>어려움</translation>
    </message>
    <message>
        <source> 一般 </source>
        <translation>보통</translation>
    </message>
    <message>
        <source> 简单 </source>
        <translation>쉬움</translation>
    </message>
    <message>
        <source>1分钟后</source>
        <translation>1분 후</translation>
    </message>
    <message>
        <source>分钟后</source>
        <translation>분 후</translation>
    </message>
    <message>
        <source>小时后 </source>
        <translation>시간 후</translation>
    </message>
    <message>
        <source>天后</source>
        <translation>일 후</translation>
    </message>
    <message>
        <source>没有可执行的操作</source>
        <translation>실행 취소할 작업이 없습니다</translation>
    </message>
    <message>
        <source>答案保存失败，请重试</source>
        <translation>답변을 저장하지 못했습니다. 다시 시도하세요.</translation>
    </message>
    <message>
        <source>撤销失败，请重试</source>
        <translation>실행 취소하지 못했습니다. 다시 시도하세요.</translation>
    </message>
    <message>
        <source>暂不登录</source>
        <translation>나중에</translation>
    </message>
    <message>
        <source>记忆库</source>
        <translation>덱</translation>
    </message>
    <message>
        <source>新</source>
        <translation>새</translation>
    </message>
    <message>
        <source>学</source>
        <translation>학습</translation>
    </message>
    <message>
        <source>复</source>
        <translation>복습</translation>
    </message>
    <message>
        <source>今日任务已经完成</source>
        <translation>오늘의 학습을 마쳤습니다</translation>
    </message>
    <message>
        <source>数据出错</source>
        <translation>데이터 오류</translation>
    </message>
    <message>
        <source>查看答案</source>
        <translation>정답 보기</translation>
    </message>
    <message>
        <source>空格切换正反面,P 朗读内容 E 编辑卡片</source>
        <translation>스페이스로 앞뒤 전환, P 읽어 주기, E 카드 편집</translation>
    </message>
    <message>
        <source>笔记</source>
        <translation>노트</translation>
    </message>
    <message>
        <source>收藏</source>
        <translation>즐겨찾기</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>편집</translation>
    </message>
    <message>
        <source>继续</source>
        <translation>계속</translation>
    </message>
    <message>
        <source>敬请期待</source>
        <translation>곧 제공 예정</translation>
    </message>
    <message>
        <source>操作失败，请重试</source>
        <translation>작업에 실패했습니다. 다시 시도하세요</translation>
    </message>
    <message>
        <source>记忆库文件是只读的，无法保存修改</source>
        <translation>컬렉션 파일이 읽기 전용이라 변경 사항을 저장할 수 없습니다</translation>
    </message>
    <message>
        <source>记忆库文件是只读的，只能查看，修改不会被保存</source>
        <translation>컬렉션 파일이 읽기 전용입니다. 볼 수는 있지만 변경 사항은 저장되지 않습니다</translation>
    </message>
    <message>
        <source>记忆库文件是空的，已新建记忆库。原文件保存在：%1</source>
        <translation>컬렉션 파일이 비어 있어 새 컬렉션을 만들었습니다. 원본 파일 위치: %1</translation>
    </message>
    <message>
        <source>记忆库数据异常，已新建记忆库。原文件已移入备份：%1</source>
        <translation>컬렉션 데이터에 이상이 있어 새 컬렉션을 만들었습니다. 원본 파일은 백업으로 옮겼습니다: %1</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>닫기</translation>
    </message>
    <message>
        <source>记忆库文件已损坏，无法读取。</source>
        <translation>컬렉션 파일이 손상되어 읽을 수 없습니다.</translation>
    </message>
    <message>
        <source>记忆库文件不是有效的记忆库数据。</source>
        <translation>컬렉션 파일이 올바른 컬렉션 데이터가 아닙니다.</translation>
    </message>
    <message>
        <source>记忆库文件正被其他程序使用，请关闭其他程序后重新启动。</source>
        <translation>다른 프로그램이 컬렉션 파일을 사용 중입니다. 다른 프로그램을 닫은 뒤 다시 시작하세요.</translation>
    </message>
    <message>
        <source>没有读写记忆库文件的权限，请检查文件和文件夹的权限后重新启动程序。</source>
        <translation>컬렉션 파일을 읽거나 쓸 권한이 없습니다. 파일과 폴더의 권한을 확인한 뒤 프로그램을 다시 시작하세요.</translation>
    </message>
    <message>
        <source>磁盘空间不足，请释放磁盘空间后重新启动程序。</source>
        <translation>디스크 공간이 부족합니다. 공간을 확보한 뒤 프로그램을 다시 시작하세요.</translation>
    </message>
    <message>
        <source>备份文件夹中没有备份。</source>
        <translation>백업 폴더에 백업이 없습니다.</translation>
    </message>
    <message>
        <source>最近的备份：%1（%2）</source>
        <translation>최근 백업: %1 (%2)</translation>
    </message>
    <message>
        <source>恢复此备份</source>
        <translation>이 백업 복원</translation>
    </message>
    <message>
        <source>将用这份备份替换无法打开的记忆库文件，原文件会改名保留在同一文件夹中。</source>
        <translation>열 수 없는 컬렉션 파일을 이 백업으로 바꿉니다. 원본 파일은 이름을 바꿔 같은 폴더에 남겨 둡니다.</translation>
    </message>
    <message>
        <source>确定恢复备份吗？</source>
        <translation>백업을 복원할까요?</translation>
    </message>
    <message>
        <source>恢复备份失败：%1</source>
        <translation>백업을 복원하지 못했습니다: %1</translation>
    </message>
    <message>
        <source>已从备份恢复记忆库：%1。无法打开的原文件保留为：%2</source>
        <translation>백업 %1에서 컬렉션을 복원했습니다. 열 수 없던 원본 파일 위치: %2</translation>
    </message>
    <message>
        <source>记忆库记录已损坏，只列出了能读出的记忆库。较早的备份在数据文件夹的 backup 文件夹中：%1</source>
        <translation>덱 기록이 손상되었습니다. 읽을 수 있는 덱만 표시합니다. 이전 사본은 데이터 폴더의 backup 폴더에 있습니다: %1</translation>
    </message>
    <message>
        <source>卡片无法显示</source>
        <translation>이 카드를 표시할 수 없습니다</translation>
    </message>
    <message>
        <source>内容过长，暂不支持</source>
        <translation>내용이 너무 길어 읽을 수 없습니다</translation>
    </message>
    <message>
        <source>解压中</source>
        <translation>압축 해제 중</translation>
    </message>
    <message>
        <source>文件不存在~</source>
        <translation>파일이 없습니다~</translation>
    </message>
    <message>
        <source>请导入apkg文件~</source>
        <translation>apkg 파일을 가져오세요~</translation>
    </message>
    <message>
        <source>文件内容出错~</source>
        <translation>파일 내용에 오류가 있습니다~</translation>
    </message>
    <message>
        <source>文件解压失败~</source>
        <translation>파일 압축을 풀 수 없습니다~</translation>
    </message>
    <message>
        <source>记忆库合并失败~</source>
        <translation>덱을 병합할 수 없습니다~</translation>
    </message>
    <message>
        <source>笔记导入失败~</source>
        <translation>노트를 가져올 수 없습니다~</translation>
    </message>
    <message>
        <source>卡片导入失败~</source>
        <translation>카드를 가져올 수 없습니다~</translation>
    </message>
    <message>
        <source>有媒体导入出错~</source>
        <translation>일부 미디어를 가져오지 못했습니다~</translation>
    </message>
    <message>
        <source>上传数据中</source>
        <translation>데이터 업로드 중</translation>
    </message>
    <message>
        <source>上传</source>
        <translation>업로드 </translation>
    </message>
    <message>
        <source>下载数据中</source>
        <translation>데이터 다운로드 중</translation>
    </message>
    <message>
        <source>提交数据中～</source>
        <translation>데이터 제출 중~</translation>
    </message>
    <message>
        <source>请输入手机号</source>
        <translation>전화번호를 입력하세요</translation>
    </message>
    <message>
        <source>请输入邮箱</source>
        <translation>이메일 주소를 입력하세요</translation>
    </message>
    <message>
        <source>请输入验证码</source>
        <translation>인증 코드를 입력하세요</translation>
    </message>
    <message>
        <source>获取验证码</source>
        <translation>코드 받기</translation>
    </message>
    <message>
        <source>其他方式登录</source>
        <translation>다른 방법으로 로그인</translation>
    </message>
    <message>
        <source>我已阅读并同意</source>
        <translation>다음을 읽고 동의합니다: </translation>
    </message>
    <message>
        <source>《用户协议》</source>
        <translation>《이용약관》</translation>
    </message>
    <message>
        <source>和</source>
        <translation> 및 </translation>
    </message>
    <message>
        <source>《隐私协议》</source>
        <translation>《개인정보 처리방침》</translation>
    </message>
    <message>
        <source>请同意用户协议和隐私协议</source>
        <translation>이용약관과 개인정보 처리방침에 동의해 주세요</translation>
    </message>
    <message>
        <source>请输入正确的手机号～</source>
        <translation>올바른 전화번호를 입력하세요~</translation>
    </message>
    <message>
        <source>请输入正确的手机号</source>
        <translation>올바른 전화번호를 입력하세요</translation>
    </message>
    <message>
        <source>获取登录二维码</source>
        <translation>로그인 QR 코드를 가져오는 중</translation>
    </message>
    <message>
        <source>登录失败，请重试</source>
        <translation>로그인에 실패했습니다. 다시 시도하세요</translation>
    </message>
    <message>
        <source>一直点一般，成为复习卡要经过的步伐</source>
        <translation>계속 '보통'을 누를 때 복습 카드가 되기까지의 단계</translation>
    </message>
    <message>
        <source>一直点一般，自动成为复习卡后下次出现的时间</source>
        <translation>'보통'으로 복습 카드가 된 뒤 다시 나타나기까지의 일수</translation>
    </message>
    <message>
        <source>上级记忆库</source>
        <translation>상위 덱</translation>
    </message>
    <message>
        <source>不能移动到自身或它的子记忆库下</source>
        <translation>덱을 자기 자신이나 하위 덱 아래로 옮길 수 없습니다</translation>
    </message>
    <message>
        <source>中期记忆模式</source>
        <translation>중기 기억 모드</translation>
    </message>
    <message>
        <source>会按照卡片的添加顺序进行学习</source>
        <translation>카드를 추가한 순서대로 학습합니다</translation>
    </message>
    <message>
        <source>保存失败</source>
        <translation>저장하지 못했습니다</translation>
    </message>
    <message>
        <source>先学习完复习卡再学习新卡</source>
        <translation>복습 카드를 먼저 끝내고 새 카드 학습</translation>
    </message>
    <message>
        <source>先学习完新卡再学习复习卡</source>
        <translation>새 카드를 먼저 끝내고 복습 카드 학습</translation>
    </message>
    <message>
        <source>创建子记忆库</source>
        <translation>하위 덱 만들기</translation>
    </message>
    <message>
        <source>初始难度（%）</source>
        <translation>초기 난이도 (%)</translation>
    </message>
    <message>
        <source>删除记忆库</source>
        <translation>덱 삭제</translation>
    </message>
    <message>
        <source>删除记忆库将会导致该记忆库下所有卡片被删除</source>
        <translation>덱을 삭제하면 덱의 모든 카드가 삭제됩니다</translation>
    </message>
    <message>
        <source>回答简单下次复习时间间隔增加比例</source>
        <translation>'쉬움'으로 답할 때 다음 간격의 추가 증가율</translation>
    </message>
    <message>
        <source>因选择困难暂停卡片的阀值</source>
        <translation>카드를 일시 중지하는 실패 횟수</translation>
    </message>
    <message>
        <source>困难暂停</source>
        <translation>어려운 카드 일시 중지</translation>
    </message>
    <message>
        <source>在默认算法基础上再加大或缩小复习出现时间</source>
        <translation>모든 복습 간격을 늘리거나 줄입니다</translation>
    </message>
    <message>
        <source>复习卡</source>
        <translation>복습 카드</translation>
    </message>
    <message>
        <source>复习卡优先学习</source>
        <translation>복습 카드 먼저</translation>
    </message>
    <message>
        <source>复习卡最大的出现间隔时间</source>
        <translation>복습 사이의 최대 간격</translation>
    </message>
    <message>
        <source>复习卡点击忘记后当天再出现时间</source>
        <translation>잊은 복습 카드가 오늘 다시 나타나는 시간</translation>
    </message>
    <message>
        <source>复习卡点忘记后将原来复习时间按比例减小</source>
        <translation>잊은 카드가 유지하는 이전 간격의 비율</translation>
    </message>
    <message>
        <source>复习卡点忘记后最短复习时间</source>
        <translation>잊은 후 최소 간격</translation>
    </message>
    <message>
        <source>多次学习困难的卡片自动暂停学习</source>
        <translation>자주 잊는 카드를 자동으로 일시 중지</translation>
    </message>
    <message>
        <source>学习的时候会随机抽取新卡学习</source>
        <translation>새 카드를 무작위로 학습합니다</translation>
    </message>
    <message>
        <source>学习的时候新卡和复习卡混合学习</source>
        <translation>새 카드와 복습 카드를 섞어서 학습</translation>
    </message>
    <message>
        <source>学习计划</source>
        <translation>학습 계획</translation>
    </message>
    <message>
        <source>学习队列顺序</source>
        <translation>학습 대기열 순서</translation>
    </message>
    <message>
        <source>忘记步伐（分钟）</source>
        <translation>재학습 단계 (분)</translation>
    </message>
    <message>
        <source>恢复学习该记忆库</source>
        <translation>이 덱 학습 재개</translation>
    </message>
    <message>
        <source>恢复成功</source>
        <translation>재개했습니다</translation>
    </message>
    <message>
        <source>找不到该记忆库</source>
        <translation>덱을 찾을 수 없습니다</translation>
    </message>
    <message>
        <source>找不到该记忆库的设置</source>
        <translation>이 덱의 설정을 찾을 수 없습니다</translation>
    </message>
    <message>
        <source>按添加顺序学习新卡</source>
        <translation>추가 순서로 새 카드 학습</translation>
    </message>
    <message>
        <source>按随机顺序学习新卡</source>
        <translation>무작위 순서로 새 카드 학습</translation>
    </message>
    <message>
        <source>新卡</source>
        <translation>새 카드</translation>
    </message>
    <message>
        <source>新卡优先学习</source>
        <translation>새 카드 먼저</translation>
    </message>
    <message>
        <source>新卡复习卡混合出现</source>
        <translation>새 카드와 복습 혼합</translation>
    </message>
    <message>
        <source>新卡毕业后，复习时间的增加系数</source>
        <translation>새 카드 졸업 후 간격의 증가 계수</translation>
    </message>
    <message>
        <source>新卡点简单后，自动成为复习卡的下次出现时间</source>
        <translation>새 카드에서 '쉬움'을 누른 뒤 다시 나타나는 시간</translation>
    </message>
    <message>
        <source>新卡牌学习顺序</source>
        <translation>새 카드 순서</translation>
    </message>
    <message>
        <source>新间隔（%）</source>
        <translation>새 간격 (%)</translation>
    </message>
    <message>
        <source>时间间隔因子（%）</source>
        <translation>간격 계수 (%)</translation>
    </message>
    <message>
        <source>暂停卡片的阀值</source>
        <translation>일시 중지 전 횟수</translation>
    </message>
    <message>
        <source>暂停学习会导致不再安排学习本记忆库所有卡片</source>
        <translation>일시 중지 중에는 이 덱의 카드가 예약되지 않습니다</translation>
    </message>
    <message>
        <source>暂停学习该记忆库</source>
        <translation>이 덱 학습 일시 중지</translation>
    </message>
    <message>
        <source>暂停成功</source>
        <translation>일시 중지했습니다</translation>
    </message>
    <message>
        <source>暂停阀值</source>
        <translation>일시 중지 기준</translation>
    </message>
    <message>
        <source>最大复习间隔（天）</source>
        <translation>최대 간격 (일)</translation>
    </message>
    <message>
        <source>最小间隔时间</source>
        <translation>최소 간격</translation>
    </message>
    <message>
        <source>最小间隔（天）</source>
        <translation>최소 간격 (일)</translation>
    </message>
    <message>
        <source>每日上限不能小于0</source>
        <translation>일일 한도는 0보다 작을 수 없습니다</translation>
    </message>
    <message>
        <source>每日复习上限（张）</source>
        <translation>일일 복습 한도 (장)</translation>
    </message>
    <message>
        <source>每日复习卡上限</source>
        <translation>일일 복습 한도</translation>
    </message>
    <message>
        <source>每日新卡上限</source>
        <translation>일일 새 카드 한도</translation>
    </message>
    <message>
        <source>每日新卡上限（张）</source>
        <translation>일일 새 카드 한도 (장)</translation>
    </message>
    <message>
        <source>毕业间隔（天）</source>
        <translation>졸업 간격 (일)</translation>
    </message>
    <message>
        <source>添加顺序</source>
        <translation>추가 순서</translation>
    </message>
    <message>
        <source>目标记忆库下已有同名记忆库</source>
        <translation>대상 덱에 같은 이름의 덱이 있습니다</translation>
    </message>
    <message>
        <source>确认删除</source>
        <translation>삭제</translation>
    </message>
    <message>
        <source>确认重置</source>
        <translation>초기화</translation>
    </message>
    <message>
        <source>移动记忆库</source>
        <translation>덱 이동</translation>
    </message>
    <message>
        <source>突击记忆模式</source>
        <translation>벼락치기 모드</translation>
    </message>
    <message>
        <source>简单奖励（%）</source>
        <translation>쉬움 보너스 (%)</translation>
    </message>
    <message>
        <source>简单间隔（天）</source>
        <translation>쉬움 간격 (일)</translation>
    </message>
    <message>
        <source>记忆库设置</source>
        <translation>덱 설정</translation>
    </message>
    <message>
        <source>设置初始难度</source>
        <translation>초기 난이도 설정</translation>
    </message>
    <message>
        <source>设置忘记步伐</source>
        <translation>재학습 단계 설정</translation>
    </message>
    <message>
        <source>设置新间隔（%）</source>
        <translation>새 간격 설정 (%)</translation>
    </message>
    <message>
        <source>设置时间间隔因子(%)</source>
        <translation>간격 계수 설정(%)</translation>
    </message>
    <message>
        <source>设置暂停阀值</source>
        <translation>일시 중지 기준 설정</translation>
    </message>
    <message>
        <source>设置最大复习间隔</source>
        <translation>최대 간격 설정</translation>
    </message>
    <message>
        <source>设置最小间隔</source>
        <translation>최소 간격 설정</translation>
    </message>
    <message>
        <source>设置毕业间隔</source>
        <translation>졸업 간격 설정</translation>
    </message>
    <message>
        <source>设置简单奖励</source>
        <translation>쉬움 보너스 설정</translation>
    </message>
    <message>
        <source>设置简单间隔</source>
        <translation>쉬움 간격 설정</translation>
    </message>
    <message>
        <source>设置间隔步伐</source>
        <translation>학습 단계 설정</translation>
    </message>
    <message>
        <source>请至少输入一个步伐</source>
        <translation>단계를 하나 이상 입력하세요</translation>
    </message>
    <message>
        <source>请输入名称</source>
        <translation>이름을 입력하세요</translation>
    </message>
    <message>
        <source>请输入大于0的数值</source>
        <translation>0보다 큰 숫자를 입력하세요</translation>
    </message>
    <message>
        <source>请输入数字</source>
        <translation>숫자를 입력하세요</translation>
    </message>
    <message>
        <source>请输入简单奖励</source>
        <translation>쉬움 보너스 입력</translation>
    </message>
    <message>
        <source>近几天有考试</source>
        <translation>며칠 안에 시험이 있음</translation>
    </message>
    <message>
        <source>3-6个月后有考试</source>
        <translation>3~6개월 후 시험</translation>
    </message>
    <message>
        <source>选择记忆库</source>
        <translation>덱 선택</translation>
    </message>
    <message>
        <source>重命名记忆库</source>
        <translation>덱 이름 변경</translation>
    </message>
    <message>
        <source>重置学习进度</source>
        <translation>학습 진도 초기화</translation>
    </message>
    <message>
        <source>重置学习进度会导致记忆库所有卡片之前的学习记录被清除</source>
        <translation>초기화하면 덱의 모든 카드 학습 기록이 지워집니다</translation>
    </message>
    <message>
        <source>长期使用Anki算法背书</source>
        <translation>간격 반복 알고리즘으로 장기 학습</translation>
    </message>
    <message>
        <source>长期记忆模式</source>
        <translation>장기 기억 모드</translation>
    </message>
    <message>
        <source>间隔步伐（分钟）</source>
        <translation>학습 단계 (분)</translation>
    </message>
    <message>
        <source>随机顺序</source>
        <translation>무작위 순서</translation>
    </message>
    <message>
        <source>高级设置</source>
        <translation>고급 설정</translation>
    </message>
    <message>
        <source>内容精学</source>
        <translation>카드 내용</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>복사</translation>
    </message>
    <message>
        <source>复制成功</source>
        <translation>복사됨</translation>
    </message>
    <message>
        <source>答对了！</source>
        <translation>정답입니다!</translation>
    </message>
    <message>
        <source>答错了</source>
        <translation>오답입니다</translation>
    </message>
    <message>
        <source>答对</source>
        <translation>정답</translation>
    </message>
    <message>
        <source>忘记了</source>
        <translation>잊었음</translation>
    </message>
    <message>
        <source>学会了</source>
        <translation>외웠음</translation>
    </message>
    <message>
        <source>当前无可练习卡片</source>
        <translation>연습할 카드가 없습니다</translation>
    </message>
    <message>
        <source>开始录音</source>
        <translation>녹음 시작</translation>
    </message>
    <message>
        <source>确定清除已经录制的音频文件吗？</source>
        <translation>녹음한 오디오 파일을 지우시겠습니까?</translation>
    </message>
    <message>
        <source>删除已经录制的音频文件之后不能再恢复。</source>
        <translation>삭제한 녹음은 복구할 수 없습니다.</translation>
    </message>
    <message>
        <source>未检测到麦克风，无法录音</source>
        <translation>마이크를 찾을 수 없어 녹음할 수 없습니다</translation>
    </message>
    <message>
        <source>加载中</source>
        <translation>로딩 중</translation>
    </message>
    <message>
        <source>自动朗读</source>
        <translation>자동 읽기</translation>
    </message>
    <message>
        <source>朗读背面时正面内容也朗读</source>
        <translation>뒷면을 읽을 때 앞면도 읽기</translation>
    </message>
    <message>
        <source>朗读完自动切换背面</source>
        <translation>읽은 후 뒷면으로 전환</translation>
    </message>
    <message>
        <source>洗脑循环</source>
        <translation>반복 읽기</translation>
    </message>
    <message>
        <source>洗脑循环播放次数</source>
        <translation>반복 횟수</translation>
    </message>
    <message>
        <source>正面朗读</source>
        <translation>앞면 음성</translation>
    </message>
    <message>
        <source>背面朗读</source>
        <translation>뒷면 음성</translation>
    </message>
    <message>
        <source>朗读速度</source>
        <translation>읽기 속도</translation>
    </message>
    <message>
        <source>设置循环次数</source>
        <translation>반복 횟수 설정</translation>
    </message>
    <message>
        <source>选择朗读人物</source>
        <translation>음성 선택</translation>
    </message>
    <message>
        <source>停学</source>
        <translation>중지됨</translation>
    </message>
    <message>
        <source>学习中</source>
        <translation>학습 중</translation>
    </message>
    <message>
        <source>疑难卡</source>
        <translation>어려움</translation>
    </message>
    <message>
        <source>已掌握</source>
        <translation>숙달</translation>
    </message>
    <message>
        <source>复习</source>
        <translation>복습</translation>
    </message>
    <message>
        <source>忘记</source>
        <translation>다시</translation>
    </message>
    <message>
        <source>已停学</source>
        <translation>중지됨</translation>
    </message>
    <message>
        <source>已逾期</source>
        <translation>기한 지남</translation>
    </message>
    <message>
        <source>小时后</source>
        <translation>시간 후</translation>
    </message>
    <message>
        <source>已逾期 </source>
        <translation>기한 지남 </translation>
    </message>
    <message>
        <source>天</source>
        <translation>일</translation>
    </message>
    <message>
        <source>今日复习</source>
        <translation>오늘 복습</translation>
    </message>
    <message>
        <source>天后复习</source>
        <translation>일 후 복습</translation>
    </message>
    <message>
        <source>困难</source>
        <translation>어려움</translation>
    </message>
    <message>
        <source>一般</source>
        <translation>보통</translation>
    </message>
    <message>
        <source>简单</source>
        <translation>쉬움</translation>
    </message>
    <message>
        <source>创建时间</source>
        <translation>생성 시간</translation>
    </message>
    <message>
        <source>忘记次数</source>
        <translation>잊은 횟수</translation>
    </message>
    <message>
        <source>掌握程度</source>
        <translation>숙달 정도</translation>
    </message>
    <message>
        <source>学习时间</source>
        <translation>학습 시간</translation>
    </message>
    <message>
        <source>回答选择</source>
        <translation>답변</translation>
    </message>
    <message>
        <source>近一个月</source>
        <translation>최근 한 달</translation>
    </message>
    <message>
        <source>近半年</source>
        <translation>최근 6개월</translation>
    </message>
    <message>
        <source>近一年</source>
        <translation>최근 1년</translation>
    </message>
    <message>
        <source>小于等于3次</source>
        <translation>3회 이하</translation>
    </message>
    <message>
        <source>大于3次</source>
        <translation>3회 초과</translation>
    </message>
    <message>
        <source>未学习</source>
        <translation>미학습</translation>
    </message>
    <message>
        <source>未收藏</source>
        <translation>즐겨찾기 아님</translation>
    </message>
    <message>
        <source>已收藏</source>
        <translation>즐겨찾기</translation>
    </message>
    <message>
        <source>近一周</source>
        <translation>최근 일주일</translation>
    </message>
    <message>
        <source>筛选</source>
        <translation>필터</translation>
    </message>
    <message>
        <source>请选择筛选条件</source>
        <translation>필터 조건을 선택하세요</translation>
    </message>
    <message>
        <source>批量删除</source>
        <translation>일괄 삭제</translation>
    </message>
    <message>
        <source>批量暂停</source>
        <translation>일괄 중지</translation>
    </message>
    <message>
        <source>取消暂停</source>
        <translation>중지 해제</translation>
    </message>
    <message>
        <source>设为新卡</source>
        <translation>새 카드로 설정</translation>
    </message>
    <message>
        <source>更换模板</source>
        <translation>템플릿 변경</translation>
    </message>
    <message>
        <source>批量复制</source>
        <translation>일괄 복사</translation>
    </message>
    <message>
        <source>删除选中的所有卡片?</source>
        <translation>선택한 카드를 모두 삭제할까요?</translation>
    </message>
    <message>
        <source>删除后所有的子记忆库和卡片均会被删除</source>
        <translation>선택한 카드가 영구히 삭제됩니다</translation>
    </message>
    <message>
        <source>暂停选中的所有卡片?</source>
        <translation>선택한 카드를 모두 중지할까요?</translation>
    </message>
    <message>
        <source>暂停后，选中的卡片不会再被安排学习</source>
        <translation>중지한 카드는 더 이상 학습에 나오지 않습니다</translation>
    </message>
    <message>
        <source>将选中的卡片都替换模版?</source>
        <translation>선택한 카드의 템플릿을 바꿀까요?</translation>
    </message>
    <message>
        <source>替换模版之后，卡片会按照选择的模板来显示，可能有些字段显示不出来</source>
        <translation>카드가 선택한 템플릿으로 표시되며 일부 필드가 보이지 않을 수 있습니다</translation>
    </message>
    <message>
        <source>批量复制卡片?</source>
        <translation>선택한 카드를 복사할까요?</translation>
    </message>
    <message>
        <source>批量复制卡片，会新建相同内容的新卡片</source>
        <translation>같은 내용의 새 카드가 만들어집니다</translation>
    </message>
    <message>
        <source>按创建时间排序</source>
        <translation>생성 시간순</translation>
    </message>
    <message>
        <source>字段编号排序</source>
        <translation>정렬 필드순</translation>
    </message>
    <message>
        <source>按卡片修改时间排序</source>
        <translation>카드 수정순</translation>
    </message>
    <message>
        <source>按笔记修改时间排序</source>
        <translation>노트 수정순</translation>
    </message>
    <message>
        <source>按到期时间排序</source>
        <translation>기한순</translation>
    </message>
    <message>
        <source>按学习次数排序</source>
        <translation>학습 횟수순</translation>
    </message>
    <message>
        <source>按复习间隔排序</source>
        <translation>복습 간격순</translation>
    </message>
    <message>
        <source>卡片信息</source>
        <translation>카드 정보</translation>
    </message>
    <message>
        <source>批量操作</source>
        <translation>일괄 작업</translation>
    </message>
    <message>
        <source>记忆库不存在</source>
        <translation>덱이 더 이상 없습니다</translation>
    </message>
    <message>
        <source>保存成功～</source>
        <translation>저장했습니다~</translation>
    </message>
    <message>
        <source>更换保存位置</source>
        <translation>저장 위치 변경</translation>
    </message>
    <message>
        <source>选择模板</source>
        <translation>템플릿 선택</translation>
    </message>
    <message>
        <source>官方模板</source>
        <translation>공식 템플릿</translation>
    </message>
    <message>
        <source>其他模板</source>
        <translation>기타 템플릿</translation>
    </message>
    <message>
        <source>默认模板不支持删除</source>
        <translation>기본 템플릿은 삭제할 수 없습니다</translation>
    </message>
    <message>
        <source>删除后引用这个模板的卡片可能显示不出来</source>
        <translation>삭제하면 이 템플릿을 쓰는 카드가 표시되지 않을 수 있습니다</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>저장</translation>
    </message>
    <message>
        <source>control + W 挖空 ，control + T 插入图片，control + S 保存</source>
        <translation>control + W 빈칸, control + T 이미지 삽입, control + S 저장</translation>
    </message>
    <message>
        <source>(左滑可以删除，删除模板需慎重)</source>
        <translation>(왼쪽으로 밀어 삭제, 신중하게 삭제하세요)</translation>
    </message>
    <message>
        <source>使用这个模板的笔记：</source>
        <translation>이 템플릿을 쓰는 노트: </translation>
    </message>
    <message>
        <source>删除失败</source>
        <translation>삭제 실패</translation>
    </message>
    <message>
        <source>插入图片</source>
        <translation>이미지 삽입</translation>
    </message>
    <message>
        <source>保存图片失败: </source>
        <translation>이미지 저장 실패: </translation>
    </message>
    <message>
        <source>添加标签</source>
        <translation>태그 추가</translation>
    </message>
    <message>
        <source>双链</source>
        <translation>링크</translation>
    </message>
    <message>
        <source>已添加相同标签</source>
        <translation>이미 추가된 태그입니다</translation>
    </message>
    <message>
        <source>请输入标签</source>
        <translation>태그를 입력하세요</translation>
    </message>
    <message>
        <source>链接</source>
        <translation>링크 </translation>
    </message>
    <message>
        <source>被链接</source>
        <translation>역링크 </translation>
    </message>
    <message>
        <source>张</source>
        <translation>장</translation>
    </message>
    <message>
        <source>显示问题</source>
        <translation>문제 보기</translation>
    </message>
    <message>
        <source>上一张</source>
        <translation>이전 카드</translation>
    </message>
    <message>
        <source>下一张</source>
        <translation>다음 카드</translation>
    </message>
    <message>
        <source>朗读</source>
        <translation>소리 내어 읽기</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>내보내기</translation>
    </message>
    <message>
        <source>扫描二维码</source>
        <translation>QR 코드 스캔</translation>
    </message>
    <message>
        <source>保存图片</source>
        <translation>이미지 저장</translation>
    </message>
    <message>
        <source>图片已复制</source>
        <translation>이미지가 복사되었습니다</translation>
    </message>
    <message>
        <source>保存成功</source>
        <translation>저장되었습니다</translation>
    </message>
    <message>
        <source>发布</source>
        <translation>게시</translation>
    </message>
    <message>
        <source>今日新卡</source>
        <translation>오늘 새 카드</translation>
    </message>
    <message>
        <source>待复习</source>
        <translation>복습 대기</translation>
    </message>
    <message>
        <source>学习进度</source>
        <translation>학습 진도</translation>
    </message>
    <message>
        <source>开始学习</source>
        <translation>학습 시작</translation>
    </message>
    <message>
        <source>编辑记忆库</source>
        <translation>덱 편집</translation>
    </message>
    <message>
        <source>创建记忆库</source>
        <translation>덱 만들기</translation>
    </message>
    <message>
        <source>颜色标签</source>
        <translation>색상 라벨</translation>
    </message>
    <message>
        <source>选择/上传封面</source>
        <translation>표지 선택/업로드</translation>
    </message>
    <message>
        <source>创建</source>
        <translation>만들기</translation>
    </message>
    <message>
        <source>修改</source>
        <translation>저장</translation>
    </message>
    <message>
        <source>请选择图片文件</source>
        <translation>이미지 파일을 선택하세요</translation>
    </message>
    <message>
        <source>全部</source>
        <translation>전체</translation>
    </message>
    <message>
        <source>记忆库列表</source>
        <translation>덱 목록</translation>
    </message>
    <message>
        <source>今日待学</source>
        <translation>오늘 학습할 카드</translation>
    </message>
    <message>
        <source>已学天数</source>
        <translation>학습 일수</translation>
    </message>
    <message>
        <source>学习排行榜</source>
        <translation>학습 순위</translation>
    </message>
    <message>
        <source>搜索</source>
        <translation>검색</translation>
    </message>
    <message>
        <source>导入</source>
        <translation>가져오기</translation>
    </message>
    <message>
        <source>请至少保留一个记忆库</source>
        <translation>덱을 최소 하나는 남겨 두세요</translation>
    </message>
    <message>
        <source>还没有记忆库，点右上角的 + 创建一个</source>
        <translation>아직 덱이 없습니다. 오른쪽 위 +로 만드세요</translation>
    </message>
    <message>
        <source>没有带这个颜色标签的记忆库</source>
        <translation>이 색상 라벨의 덱이 없습니다</translation>
    </message>
    <message>
        <source>此功能即将推出</source>
        <translation>곧 제공됩니다</translation>
    </message>
    <message>
        <source>学习记录</source>
        <translation>학습 기록</translation>
    </message>
    <message>
        <source>文本导入</source>
        <translation>텍스트 가져오기</translation>
    </message>
    <message>
        <source>PDF导入</source>
        <translation>PDF 가져오기</translation>
    </message>
    <message>
        <source>Word导入</source>
        <translation>Word 가져오기</translation>
    </message>
    <message>
        <source>表格导入</source>
        <translation>표 가져오기</translation>
    </message>
    <message>
        <source>图片视频导入</source>
        <translation>이미지·동영상 가져오기</translation>
    </message>
    <message>
        <source>AI制卡</source>
        <translation>AI 카드 만들기</translation>
    </message>
    <message>
        <source>Anki卡包导入（.apkg / .colpkg）</source>
        <translation>Anki 패키지 가져오기(.apkg / .colpkg)</translation>
    </message>
    <message>
        <source>同步</source>
        <translation>동기화</translation>
    </message>
    <message>
        <source>正在同步…</source>
        <translation>동기화 중…</translation>
    </message>
    <message>
        <source>下载</source>
        <translation>다운로드</translation>
    </message>
    <message>
        <source>合并</source>
        <translation>병합</translation>
    </message>
    <message>
        <source>没有可增加的卡片</source>
        <translation>이 덱에는 카드가 없습니다</translation>
    </message>
    <message>
        <source>只能导入 .apkg 或 .colpkg 文件</source>
        <translation>.apkg 또는 .colpkg 파일만 가져올 수 있습니다</translation>
    </message>
    <message>
        <source>请选择要操作的卡片</source>
        <translation>작업할 카드를 선택하세요</translation>
    </message>
    <message>
        <source>模板不存在</source>
        <translation>이 노트 유형이 없습니다</translation>
    </message>
    <message>
        <source>学习</source>
        <translation>학습</translation>
    </message>
    <message>
        <source>目录</source>
        <translation>목차</translation>
    </message>
    <message>
        <source>今日待复习</source>
        <translation>오늘 복습</translation>
    </message>
    <message>
        <source>今日已学分钟</source>
        <translation>오늘 학습 분</translation>
    </message>
    <message>
        <source>增加学习量</source>
        <translation>학습량 늘리기</translation>
    </message>
    <message>
        <source>回答情况</source>
        <translation>답변 현황</translation>
    </message>
    <message>
        <source>颜色标记</source>
        <translation>색상 표시</translation>
    </message>
    <message>
        <source>掌握情况</source>
        <translation>숙달 현황</translation>
    </message>
    <message>
        <source>随机练习</source>
        <translation>랜덤 연습</translation>
    </message>
    <message>
        <source>近期难点</source>
        <translation>최근 어려운 카드</translation>
    </message>
    <message>
        <source>当前分类暂没有卡片</source>
        <translation>이 분류에는 아직 카드가 없습니다</translation>
    </message>
    <message>
        <source>今日卡片</source>
        <translation>오늘의 카드</translation>
    </message>
    <message>
        <source>增加临时学习量</source>
        <translation>오늘 학습량 임시 늘리기</translation>
    </message>
    <message>
        <source>卡片</source>
        <translation>카드</translation>
    </message>
    <message>
        <source>目录结构</source>
        <translation>목차 구조</translation>
    </message>
    <message>
        <source>全部卡片</source>
        <translation>전체 카드</translation>
    </message>
    <message>
        <source>难点</source>
        <translation>어려운 카드</translation>
    </message>
    <message>
        <source>共 </source>
        <translation>총 </translation>
    </message>
    <message>
        <source>个目录</source>
        <translation>개 목차</translation>
    </message>
    <message>
        <source>张卡片</source>
        <translation>장의 카드</translation>
    </message>
    <message>
        <source>名称编号排序</source>
        <translation>이름순</translation>
    </message>
    <message>
        <source>创建时间排序</source>
        <translation>생성순</translation>
    </message>
    <message>
        <source>降序</source>
        <translation>내림차순</translation>
    </message>
    <message>
        <source>升序</source>
        <translation>오름차순</translation>
    </message>
    <message>
        <source>筛选练习</source>
        <translation>선별 연습</translation>
    </message>
    <message>
        <source>已选</source>
        <translation>선택 </translation>
    </message>
    <message>
        <source>全选</source>
        <translation>전체 선택</translation>
    </message>
    <message>
        <source>反选</source>
        <translation>선택 해제</translation>
    </message>
    <message>
        <source>确定删除此卡片？</source>
        <translation>이 카드를 삭제할까요?</translation>
    </message>
    <message>
        <source>删除卡片之后将无法找回</source>
        <translation>삭제한 카드는 복구할 수 없습니다</translation>
    </message>
    <message>
        <source>删除成功</source>
        <translation>삭제했습니다</translation>
    </message>
    <message>
        <source>共有</source>
        <translation>총 </translation>
    </message>
    <message>
        <source>条笔记</source>
        <translation>개의 메모</translation>
    </message>
    <message>
        <source>共收藏了</source>
        <translation>즐겨찾기 </translation>
    </message>
    <message>
        <source>添加卡片</source>
        <translation>카드 추가</translation>
    </message>
    <message>
        <source>操作成功</source>
        <translation>완료되었습니다</translation>
    </message>
    <message>
        <source>移动</source>
        <translation>이동</translation>
    </message>
    <message>
        <source>搜索/添加</source>
        <translation>검색/추가</translation>
    </message>
    <message>
        <source>管理</source>
        <translation>관리</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>추가</translation>
    </message>
    <message>
        <source>以#号开头可以搜索标签</source>
        <translation>#으로 시작하면 태그를 검색합니다</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>완료</translation>
    </message>
    <message>
        <source>批量选中</source>
        <translation>카드 선택</translation>
    </message>
    <message>
        <source>媒体同步完成</source>
        <translation>미디어 동기화 완료</translation>
    </message>
    <message>
        <source>媒体同步失败</source>
        <translation>미디어 동기화 실패</translation>
    </message>
    <message>
        <source>云空间不足～</source>
        <translation>클라우드 저장 공간이 부족합니다</translation>
    </message>
    <message>
        <source>正在同步过程中～</source>
        <translation>동기화 중입니다</translation>
    </message>
    <message>
        <source>同步失败</source>
        <translation>동기화 실패</translation>
    </message>
    <message>
        <source>上传本地数据</source>
        <translation>로컬 데이터 업로드</translation>
    </message>
    <message>
        <source>以本地数据为基准进行操作</source>
        <translation>이 기기의 데이터를 기준으로 합니다</translation>
    </message>
    <message>
        <source>下载云端数据</source>
        <translation>클라우드 데이터 다운로드</translation>
    </message>
    <message>
        <source>以云端数据为基准进行操作</source>
        <translation>클라우드 데이터를 기준으로 합니다</translation>
    </message>
    <message>
        <source>合并两端的数据（推荐）</source>
        <translation>양쪽 데이터 병합(권장)</translation>
    </message>
    <message>
        <source>合并云端与本地数据</source>
        <translation>클라우드와 이 기기의 데이터를 합칩니다</translation>
    </message>
    <message>
        <source>云同步中...</source>
        <translation>동기화 중...</translation>
    </message>
    <message>
        <source>数据库同步成功！</source>
        <translation>동기화되었습니다!</translation>
    </message>
    <message>
        <source>未选择同步方式</source>
        <translation>동기화 방식을 선택하지 않았습니다</translation>
    </message>
    <message>
        <source>文件上传出错～</source>
        <translation>파일 업로드 실패</translation>
    </message>
    <message>
        <source>无法读取该文件</source>
        <translation>파일을 읽을 수 없습니다</translation>
    </message>
    <message>
        <source>文件内容为空</source>
        <translation>파일이 비어 있습니다</translation>
    </message>
    <message>
        <source>无法识别文件的编码，请使用UTF-8、GBK、EUC-JP或EUC-KR编码的文本</source>
        <translation>파일 인코딩을 인식할 수 없습니다. UTF-8, GBK, EUC-JP 또는 EUC-KR 텍스트를 사용하세요</translation>
    </message>
    <message>
        <source>不是有效的Excel文件（.xlsx）</source>
        <translation>올바른 Excel 파일(.xlsx)이 아닙니다</translation>
    </message>
    <message>
        <source>制卡完成，%1 条内容未能写入，已跳过</source>
        <translation>카드를 만들었습니다. %1개 항목은 저장하지 못해 건너뛰었습니다</translation>
    </message>
    <message>
        <source>制卡失败，没有写入任何卡片</source>
        <translation>카드 만들기에 실패했습니다. 저장된 카드가 없습니다</translation>
    </message>
    <message>
        <source>选择一个记忆库</source>
        <translation>덱 선택</translation>
    </message>
    <message>
        <source>选择一个模板</source>
        <translation>템플릿 선택</translation>
    </message>
    <message>
        <source>字段有</source>
        <translation>필드</translation>
    </message>
    <message>
        <source>开始制卡</source>
        <translation>카드 만들기</translation>
    </message>
    <message>
        <source>文本制卡</source>
        <translation>텍스트로 카드 만들기</translation>
    </message>
    <message>
        <source>字段分隔符</source>
        <translation>필드 구분자</translation>
    </message>
    <message>
        <source>卡片之间分隔符</source>
        <translation>카드 구분자</translation>
    </message>
    <message>
        <source>请按如下格式加文本内容</source>
        <translation>아래 형식으로 텍스트를 입력하세요</translation>
    </message>
    <message>
        <source>导入.txt文本</source>
        <translation>.txt 가져오기</translation>
    </message>
    <message>
        <source>请选择一个记忆库</source>
        <translation>덱을 선택하세요</translation>
    </message>
    <message>
        <source>Excel制卡</source>
        <translation>Excel로 카드 만들기</translation>
    </message>
    <message>
        <source>上传Excel文件</source>
        <translation>Excel 파일 업로드</translation>
    </message>
    <message>
        <source>请按选择的模版类型，制作Excel表格，表格的列依次作为目标模版的各字段</source>
        <translation>선택한 템플릿에 맞게 Excel 표를 만드세요. 열이 차례로 템플릿의 각 필드가 됩니다</translation>
    </message>
    <message>
        <source>导入文件</source>
        <translation>파일 가져오기</translation>
    </message>
    <message>
        <source>文本批量制卡</source>
        <translation>텍스트로 일괄 만들기</translation>
    </message>
    <message>
        <source>(Anki导入)</source>
        <translation>(Anki 가져오기)</translation>
    </message>
    <message>
        <source>(点点制卡)</source>
        <translation>(탭으로 만들기)</translation>
    </message>
    <message>
        <source>图片/视频批量制卡</source>
        <translation>이미지/동영상으로 일괄 만들기</translation>
    </message>
    <message>
        <source>全自动制卡</source>
        <translation>자동 카드 만들기 (AI)</translation>
    </message>
    <message>
        <source>离线</source>
        <translation>오프라인</translation>
    </message>
    <message>
        <source>无法连接服务器</source>
        <translation>서버에 연결할 수 없습니다</translation>
    </message>
    <message>
        <source>音频获取失败</source>
        <translation>오디오를 가져오지 못했습니다</translation>
    </message>
    <message>
        <source>AI正在生成…</source>
        <translation>AI가 생성 중…</translation>
    </message>
    <message>
        <source>AI内容获取失败，请检查网络连接</source>
        <translation>AI 답변을 가져오지 못했습니다. 네트워크 연결을 확인하세요</translation>
    </message>
    <message>
        <source>是否保存修改？</source>
        <translation>변경 사항을 저장할까요?</translation>
    </message>
    <message>
        <source>不保存，本次输入的内容将丢失</source>
        <translation>저장하지 않으면 입력한 내용이 사라집니다</translation>
    </message>
    <message>
        <source>不保存</source>
        <translation>저장 안 함</translation>
    </message>
    <message>
        <source>文件解压后过大，无法导入~</source>
        <translation>압축을 풀면 너무 커서 가져올 수 없습니다~</translation>
    </message>
    <message>
        <source>存储空间不足，无法导入~</source>
        <translation>저장 공간이 부족하여 가져올 수 없습니다~</translation>
    </message>
    <message>
        <source>新增笔记 %1 条</source>
        <translation>새 노트 %1개</translation>
    </message>
    <message>
        <source>更新笔记 %1 条</source>
        <translation>업데이트된 노트 %1개</translation>
    </message>
    <message>
        <source>跳过 %1 条（本机的更新）</source>
        <translation>%1개 건너뜀(이 기기의 것이 최신)</translation>
    </message>
    <message>
        <source>媒体文件 %1 个</source>
        <translation>미디어 파일 %1개</translation>
    </message>
    <message>
        <source>OCR扫描</source>
        <translation>OCR 스캔</translation>
    </message>
    <message>
        <source>TTS</source>
        <translation>TTS</translation>
    </message>
    <message>
        <source>上标</source>
        <translation>위 첨자</translation>
    </message>
    <message>
        <source>下标</source>
        <translation>아래 첨자</translation>
    </message>
    <message>
        <source>下划线</source>
        <translation>밑줄</translation>
    </message>
    <message>
        <source>两端对齐</source>
        <translation>양쪽 맞춤</translation>
    </message>
    <message>
        <source>中</source>
        <translation>중</translation>
    </message>
    <message>
        <source>大</source>
        <translation>대</translation>
    </message>
    <message>
        <source>小</source>
        <translation>소</translation>
    </message>
    <message>
        <source>中文</source>
        <translation>중국어</translation>
    </message>
    <message>
        <source>俄语</source>
        <translation>러시아어</translation>
    </message>
    <message>
        <source>公式</source>
        <translation>수식</translation>
    </message>
    <message>
        <source>删除此标签，此卡片将不再包含此标签</source>
        <translation>이 태그를 삭제하면 이 카드에 더 이상 포함되지 않습니다</translation>
    </message>
    <message>
        <source>删除线</source>
        <translation>취소선</translation>
    </message>
    <message>
        <source>加粗</source>
        <translation>굵게</translation>
    </message>
    <message>
        <source>右对齐</source>
        <translation>오른쪽 정렬</translation>
    </message>
    <message>
        <source>图库</source>
        <translation>이미지 라이브러리</translation>
    </message>
    <message>
        <source>图片</source>
        <translation>사진</translation>
    </message>
    <message>
        <source>字号 </source>
        <translation>크기 </translation>
    </message>
    <message>
        <source>居中</source>
        <translation>가운데 정렬</translation>
    </message>
    <message>
        <source>左对齐</source>
        <translation>왼쪽 정렬</translation>
    </message>
    <message>
        <source>录音</source>
        <translation>녹음</translation>
    </message>
    <message>
        <source>德语</source>
        <translation>독일어</translation>
    </message>
    <message>
        <source>意大利语</source>
        <translation>이탈리아어</translation>
    </message>
    <message>
        <source>挖空</source>
        <translation>빈칸</translation>
    </message>
    <message>
        <source>插入</source>
        <translation>삽입</translation>
    </message>
    <message>
        <source>插入失败～</source>
        <translation>삽입 실패</translation>
    </message>
    <message>
        <source>插入文件</source>
        <translation>파일 삽입</translation>
    </message>
    <message>
        <source>文
字</source>
        <translation>글
자</translation>
    </message>
    <message>
        <source>背
景</source>
        <translation>배
경</translation>
    </message>
    <message>
        <source>文件插入</source>
        <translation>파일</translation>
    </message>
    <message>
        <source>文字转语音</source>
        <translation>텍스트 음성 변환</translation>
    </message>
    <message>
        <source>斜体</source>
        <translation>기울임꼴</translation>
    </message>
    <message>
        <source>日语</source>
        <translation>일본어</translation>
    </message>
    <message>
        <source>标签已移除～</source>
        <translation>태그가 제거되었습니다</translation>
    </message>
    <message>
        <source>样式</source>
        <translation>스타일</translation>
    </message>
    <message>
        <source>没找到对应的笔记</source>
        <translation>해당 노트를 찾을 수 없습니다</translation>
    </message>
    <message>
        <source>法语</source>
        <translation>프랑스어</translation>
    </message>
    <message>
        <source>泰语</source>
        <translation>태국어</translation>
    </message>
    <message>
        <source>确定要删除此标签吗？</source>
        <translation>이 태그를 삭제하시겠습니까?</translation>
    </message>
    <message>
        <source>编号</source>
        <translation>번호 매기기</translation>
    </message>
    <message>
        <source>项目符号</source>
        <translation>글머리 기호</translation>
    </message>
    <message>
        <source>英语</source>
        <translation>영어</translation>
    </message>
    <message>
        <source>葡萄牙语</source>
        <translation>포르투갈어</translation>
    </message>
    <message>
        <source>表格</source>
        <translation>표</translation>
    </message>
    <message>
        <source>西班牙语</source>
        <translation>스페인어</translation>
    </message>
    <message>
        <source>请输入以 http://、https:// 或 mailto: 开头的链接</source>
        <translation>http://, https:// 또는 mailto: 로 시작하는 주소를 입력하세요</translation>
    </message>
    <message>
        <source>请输入关键词</source>
        <translation>키워드를 입력하세요</translation>
    </message>
    <message>
        <source>请输入文本</source>
        <translation>텍스트를 입력하세요</translation>
    </message>
    <message>
        <source>请输入链接网址</source>
        <translation>링크 주소를 입력하세요</translation>
    </message>
    <message>
        <source>越南语</source>
        <translation>베트남어</translation>
    </message>
    <message>
        <source>转换</source>
        <translation>변환</translation>
    </message>
    <message>
        <source>阿拉伯语</source>
        <translation>아랍어</translation>
    </message>
    <message>
        <source>需带有协议，如</source>
        <translation>프로토콜을 포함하세요. 예:</translation>
    </message>
    <message>
        <source>韩语</source>
        <translation>한국어</translation>
    </message>
    <message>
        <source>颜色</source>
        <translation>색상</translation>
    </message>
    <message>
        <source>此设备没有可用的相机</source>
        <translation>이 기기에서 사용할 수 있는 카메라가 없습니다</translation>
    </message>
    <message>
        <source>图片和视频</source>
        <translation>이미지 및 동영상</translation>
    </message>
    <message>
        <source>图片读取失败</source>
        <translation>이미지를 읽을 수 없습니다</translation>
    </message>
    <message>
        <source>相册选择</source>
        <translation>사진 선택</translation>
    </message>
    <message>
        <source>视频选择</source>
        <translation>동영상 선택</translation>
    </message>
    <message>
        <source>拍照获取</source>
        <translation>사진 촬영</translation>
    </message>
    <message>
        <source>文字识别失败</source>
        <translation>텍스트를 인식할 수 없습니다</translation>
    </message>
    <message>
        <source>正在识别文字…</source>
        <translation>텍스트 인식 중…</translation>
    </message>
    <message>
        <source>文件不存在</source>
        <translation>파일이 없습니다</translation>
    </message>
    <message>
        <source>文件名无效</source>
        <translation>파일 이름이 올바르지 않습니다</translation>
    </message>
    <message>
        <source>请先选择一个记忆库</source>
        <translation>먼저 덱을 선택하세요</translation>
    </message>
    <message>
        <source>压缩包无法解压</source>
        <translation>압축 파일을 풀 수 없습니다</translation>
    </message>
    <message>
        <source>压缩包含有不安全的文件名，未导入</source>
        <translation>압축 파일에 안전하지 않은 파일 이름이 있어 가져오지 않았습니다</translation>
    </message>
    <message>
        <source>压缩包中没有图片或视频</source>
        <translation>압축 파일에 이미지나 동영상이 없습니다</translation>
    </message>
    <message>
        <source>请先添加图片或视频</source>
        <translation>먼저 이미지나 동영상을 추가하세요</translation>
    </message>
    <message>
        <source>上传zip文件</source>
        <translation>ZIP 파일 업로드</translation>
    </message>
    <message>
        <source>APP会根据解压后的图片编号一张一卡自动制卡</source>
        <translation>압축을 푼 이미지 번호 순서대로 한 장에 카드 한 장씩 만듭니다</translation>
    </message>
    <message>
        <source>添加图片/视频</source>
        <translation>이미지/동영상 추가</translation>
    </message>
    <message>
        <source>文件读取失败</source>
        <translation>파일을 읽을 수 없습니다</translation>
    </message>
    <message>
        <source>文件分析中</source>
        <translation>파일 분석 중</translation>
    </message>
    <message>
        <source>内容分析中</source>
        <translation>내용 분석 중</translation>
    </message>
    <message>
        <source>卡片制作中</source>
        <translation>카드 만드는 중</translation>
    </message>
    <message>
        <source>文件分析失败</source>
        <translation>파일을 분석하지 못했습니다</translation>
    </message>
    <message>
        <source>文本内容为空</source>
        <translation>텍스트가 비어 있습니다</translation>
    </message>
    <message>
        <source>请重新尝试～</source>
        <translation>다시 시도해 주세요~</translation>
    </message>
    <message>
        <source>清理缓存中～</source>
        <translation>캐시 정리 중~</translation>
    </message>
    <message>
        <source>暂无卡片可保存</source>
        <translation>저장할 카드가 아직 없습니다</translation>
    </message>
    <message>
        <source>上传文件(支持word,pdf,图片等)</source>
        <translation>파일 업로드 (Word, PDF, 이미지 등)</translation>
    </message>
    <message>
        <source>已经创建卡片数量：</source>
        <translation>생성된 카드 수: </translation>
    </message>
    <message>
        <source>Word文档制卡</source>
        <translation>Word 문서로 카드 만들기</translation>
    </message>
    <message>
        <source>批量生成</source>
        <translation>일괄 생성</translation>
    </message>
    <message>
        <source>打开Word文档</source>
        <translation>Word 문서 열기</translation>
    </message>
    <message>
        <source>标记问题</source>
        <translation>질문 표시</translation>
    </message>
    <message>
        <source>标记答案</source>
        <translation>답 표시</translation>
    </message>
    <message>
        <source>打开Word文档后，选择标记问题或标记答案，再点击文档中的段落、列表或图片</source>
        <translation>Word 문서를 연 다음 질문 표시 또는 답 표시를 선택하고 문서의 단락, 목록 또는 그림을 클릭하세요</translation>
    </message>
    <message>
        <source>无法读取这个Word文档</source>
        <translation>이 Word 문서를 읽을 수 없습니다</translation>
    </message>
    <message>
        <source>请点击内容</source>
        <translation>내용을 클릭해 표시하세요</translation>
    </message>
    <message>
        <source>批量制卡成功！请在首页刷新查看～</source>
        <translation>카드를 만들었습니다! 홈에서 새로 고침해 확인하세요~</translation>
    </message>
    <message>
        <source>没有标记为问题或答案的内容</source>
        <translation>질문이나 답으로 표시된 내용이 없습니다</translation>
    </message>
    <message>
        <source>批量制卡成功</source>
        <translation>카드를 만들었습니다</translation>
    </message>
    <message>
        <source>PDF制卡</source>
        <translation>PDF 카드 만들기</translation>
    </message>
    <message>
        <source>快速制卡</source>
        <translation>빠른 만들기</translation>
    </message>
    <message>
        <source>逐页制作</source>
        <translation>페이지별 만들기</translation>
    </message>
    <message>
        <source>选择一个记忆库（不选择会新建）</source>
        <translation>덱 선택 (선택하지 않으면 새로 만듦)</translation>
    </message>
    <message>
        <source>上传PDF文件</source>
        <translation>PDF 파일 업로드</translation>
    </message>
    <message>
        <source>确定快速制卡吗？</source>
        <translation>빠르게 카드를 만들까요?</translation>
    </message>
    <message>
        <source>快速制卡会将PDF的内容每一页做成一张卡片学习</source>
        <translation>PDF의 각 페이지를 학습 카드 한 장으로 만듭니다</translation>
    </message>
    <message>
        <source>确认制作</source>
        <translation>만들기</translation>
    </message>
    <message>
        <source>制作中～</source>
        <translation>만드는 중…</translation>
    </message>
    <message>
        <source>请先上传PDF文件</source>
        <translation>먼저 PDF 파일을 업로드하세요</translation>
    </message>
    <message>
        <source>PDF文件无法打开</source>
        <translation>PDF 파일을 열 수 없습니다</translation>
    </message>
    <message>
        <source>PDF没有可以制卡的页面</source>
        <translation>카드로 만들 페이지가 없습니다</translation>
    </message>
    <message>
        <source>记忆库创建失败</source>
        <translation>덱을 만들 수 없습니다</translation>
    </message>
    <message>
        <source>上一页</source>
        <translation>이전 페이지</translation>
    </message>
    <message>
        <source>下一页</source>
        <translation>다음 페이지</translation>
    </message>
    <message>
        <source>制作成功</source>
        <translation>만들었습니다</translation>
    </message>
    <message>
        <source>在图片上拖动画出遮挡，选中后可移动、缩放或删除</source>
        <translation>그림 위를 끌어 가림막을 그리고, 선택해 이동·크기 조절·삭제하세요</translation>
    </message>
    <message>
        <source>请先画出至少一个遮挡</source>
        <translation>먼저 가림막을 하나 이상 그리세요</translation>
    </message>
    <message>
        <source>所有记忆库</source>
        <translation>모든 덱</translation>
    </message>
    <message>
        <source>学习情况</source>
        <translation>학습 현황</translation>
    </message>
    <message>
        <source>学习行为</source>
        <translation>응답</translation>
    </message>
    <message>
        <source>学习数量</source>
        <translation>학습 카드 수</translation>
    </message>
    <message>
        <source>记忆曲线</source>
        <translation>기억 곡선</translation>
    </message>
    <message>
        <source>以天为周期</source>
        <translation>일별</translation>
    </message>
    <message>
        <source>以周为周期</source>
        <translation>주별</translation>
    </message>
    <message>
        <source>以月为周期</source>
        <translation>월별</translation>
    </message>
    <message>
        <source>以年为周期</source>
        <translation>연도별</translation>
    </message>
    <message>
        <source>当日学习卡片数量</source>
        <translation>새로 학습한 카드</translation>
    </message>
    <message>
        <source>当日学习时间(分钟)</source>
        <translation>학습 시간(분)</translation>
    </message>
    <message>
        <source>总学习次数：</source>
        <translation>총 학습 횟수: </translation>
    </message>
    <message>
        <source>平均每天学习次数：</source>
        <translation>기간당 평균 학습 횟수: </translation>
    </message>
    <message>
        <source>总学习卡片数量：</source>
        <translation>총 학습 카드 수: </translation>
    </message>
    <message>
        <source>平均每天学习卡片：</source>
        <translation>기간당 평균 카드 수: </translation>
    </message>
    <message>
        <source>总学习时长：</source>
        <translation>총 학습 시간: </translation>
    </message>
    <message>
        <source>平均每天学习时长：</source>
        <translation>기간당 평균 학습 시간: </translation>
    </message>
    <message>
        <source>分钟</source>
        <translation>분</translation>
    </message>
    <message>
        <source>掌握</source>
        <translation>숙달</translation>
    </message>
    <message>
        <source>总掌握数量：</source>
        <translation>숙달 카드 수: </translation>
    </message>
    <message>
        <source>掌握数量占比：</source>
        <translation>숙달 비율: </translation>
    </message>
    <message>
        <source>今日</source>
        <translation>학습</translation>
    </message>
    <message>
        <source>学习时长</source>
        <translation>학습 시간</translation>
    </message>
    <message>
        <source>学习天数</source>
        <translation>학습 일수</translation>
    </message>
    <message>
        <source>学习次数</source>
        <translation>학습 횟수</translation>
    </message>
    <message>
        <source>次</source>
        <translation>회</translation>
    </message>
    <message>
        <source>学习热力图</source>
        <translation>학습 히트맵</translation>
    </message>
    <message>
        <source>总体情况</source>
        <translation>전체 현황</translation>
    </message>
    <message>
        <source>学习行为分布</source>
        <translation>학습 횟수</translation>
    </message>
    <message>
        <source>卡片掌握情况</source>
        <translation>숙달 현황</translation>
    </message>
    <message>
        <source>每日学习卡片数</source>
        <translation>일일 학습 카드</translation>
    </message>
    <message>
        <source>每日学习时间</source>
        <translation>일일 학습 시간</translation>
    </message>
    <message>
        <source>已掌握卡片数量：</source>
        <translation>숙달 카드 수: </translation>
    </message>
    <message>
        <source>掌握卡片数量占比</source>
        <translation>전체 대비 숙달 비율 </translation>
    </message>
    <message>
        <source>总学习时间：</source>
        <translation>총 학습 시간: </translation>
    </message>
    <message>
        <source>平均每天学习时间：</source>
        <translation>일 평균: </translation>
    </message>
    <message>
        <source>平均每张卡片学习时间：</source>
        <translation>카드당 평균: </translation>
    </message>
    <message>
        <source>学习了</source>
        <translation>학습: </translation>
    </message>
    <message>
        <source>你的遗忘曲线</source>
        <translation>나의 망각 곡선</translation>
    </message>
    <message>
        <source>常规遗忘曲线</source>
        <translation>일반 망각 곡선</translation>
    </message>
    <message>
        <source>总学习卡片数：</source>
        <translation>학습한 카드: </translation>
    </message>
    <message>
        <source>总掌握卡片数：</source>
        <translation>숙달한 카드: </translation>
    </message>
    <message>
        <source>为 Brilo 评分</source>
        <translation>Brilo 평가하기</translation>
    </message>
    <message>
        <source>此平台不提供应用内评分。</source>
        <translation>이 플랫폼에서는 앱 내 평가를 사용할 수 없습니다.</translation>
    </message>
    <message>
        <source>个人中心</source>
        <translation>프로필</translation>
    </message>
    <message>
        <source>昵称</source>
        <translation>닉네임</translation>
    </message>
    <message>
        <source>注销账号</source>
        <translation>계정 삭제</translation>
    </message>
    <message>
        <source>退出登录</source>
        <translation>로그아웃</translation>
    </message>
    <message>
        <source>更新头像成功</source>
        <translation>프로필 사진이 변경되었습니다</translation>
    </message>
    <message>
        <source>设置昵称</source>
        <translation>닉네임 설정</translation>
    </message>
    <message>
        <source>退出成功～</source>
        <translation>로그아웃되었습니다</translation>
    </message>
    <message>
        <source>注销成功～</source>
        <translation>계정이 삭제되었습니다</translation>
    </message>
    <message>
        <source>连续学习</source>
        <translation>연속 학습 </translation>
    </message>
    <message>
        <source>自动云同步</source>
        <translation>자동 클라우드 동기화</translation>
    </message>
    <message>
        <source>销售数据</source>
        <translation>판매 데이터</translation>
    </message>
    <message>
        <source>成为认证卡片作者</source>
        <translation>인증 카드 작가 되기</translation>
    </message>
    <message>
        <source>认证卡片作者</source>
        <translation>인증 카드 작가</translation>
    </message>
    <message>
        <source>我的收藏</source>
        <translation>즐겨찾기</translation>
    </message>
    <message>
        <source>使用帮助</source>
        <translation>도움말</translation>
    </message>
    <message>
        <source>隐私协议</source>
        <translation>개인정보 처리방침</translation>
    </message>
    <message>
        <source>联系客服</source>
        <translation>고객센터</translation>
    </message>
    <message>
        <source>关于我们</source>
        <translation>정보</translation>
    </message>
    <message>
        <source>给予好评</source>
        <translation>평가하기</translation>
    </message>
    <message>
        <source>数据备份</source>
        <translation>백업</translation>
    </message>
    <message>
        <source>媒体管理</source>
        <translation>미디어 관리</translation>
    </message>
    <message>
        <source>音频缓存</source>
        <translation>오디오 캐시</translation>
    </message>
    <message>
        <source>您的作者身份正在审核中～</source>
        <translation>작가 신청을 검토 중입니다</translation>
    </message>
    <message>
        <source>下载中～</source>
        <translation>다운로드 중…</translation>
    </message>
    <message>
        <source>已经保存到系统相册</source>
        <translation>사진에 저장했습니다</translation>
    </message>
    <message>
        <source>添加客服微信</source>
        <translation>고객센터 WeChat 추가</translation>
    </message>
    <message>
        <source>点击二维码保存到相册</source>
        <translation>QR 코드를 눌러 저장</translation>
    </message>
    <message>
        <source>检查更新</source>
        <translation>업데이트 확인</translation>
    </message>
    <message>
        <source>联系我们</source>
        <translation>문의</translation>
    </message>
    <message>
        <source>暂无版本更新</source>
        <translation>최신 버전입니다</translation>
    </message>
    <message>
        <source>解绑成功</source>
        <translation>연결이 해제되었습니다</translation>
    </message>
    <message>
        <source>绑定成功</source>
        <translation>연결되었습니다</translation>
    </message>
    <message>
        <source>发布卡包</source>
        <translation>덱 게시</translation>
    </message>
    <message>
        <source>导出失败</source>
        <translation>내보내기 실패</translation>
    </message>
    <message>
        <source>发布成功，请等待审核</source>
        <translation>게시되었습니다. 검토를 기다려 주세요</translation>
    </message>
    <message>
        <source>选择分类</source>
        <translation>분류 선택</translation>
    </message>
    <message>
        <source>申请成为创作者</source>
        <translation>크리에이터 신청</translation>
    </message>
    <message>
        <source>欢迎有原创能力的作者入驻平台，提供高质量知识卡片，平台不收取任何抽成！</source>
        <translation>창작 능력이 있는 작가의 입점을 환영합니다. 고품질 카드를 제공해 주세요. 수수료는 받지 않습니다!</translation>
    </message>
    <message>
        <source>平台资源发布网站：</source>
        <translation>게시 웹사이트: </translation>
    </message>
    <message>
        <source>姓名</source>
        <translation>이름</translation>
    </message>
    <message>
        <source>请输入姓名</source>
        <translation>이름을 입력하세요</translation>
    </message>
    <message>
        <source>手机号</source>
        <translation>휴대폰 번호</translation>
    </message>
    <message>
        <source>验证码</source>
        <translation>인증 코드</translation>
    </message>
    <message>
        <source> (点击查看当日学习卡片)</source>
        <translation> (날짜를 눌러 그날의 카드 보기)</translation>
    </message>
    <message>
        <source>当日学习卡片</source>
        <translation>그날 학습한 카드: </translation>
    </message>
    <message>
        <source>连续学习天数</source>
        <translation>연속 학습 일수</translation>
    </message>
    <message>
        <source>年度连续学习天数前三名将在年尾获得精美礼品一份</source>
        <translation>연간 연속 학습 일수 상위 3명에게 연말에 선물을 드립니다</translation>
    </message>
    <message>
        <source>加载更多</source>
        <translation>더 보기</translation>
    </message>
    <message>
        <source>没有更多了</source>
        <translation>더 이상 없음</translation>
    </message>
    <message>
        <source>资源详情</source>
        <translation>리소스 상세</translation>
    </message>
    <message>
        <source>卡片数量（张）</source>
        <translation>카드 수(장)</translation>
    </message>
    <message>
        <source>资源大小</source>
        <translation>크기</translation>
    </message>
    <message>
        <source>介绍</source>
        <translation>소개</translation>
    </message>
    <message>
        <source>预览</source>
        <translation>미리보기</translation>
    </message>
    <message>
        <source>导入成功，请到首页刷新查看</source>
        <translation>가져오기 완료. 홈을 새로고침해 확인하세요</translation>
    </message>
    <message>
        <source>学习人数</source>
        <translation>학습자 수</translation>
    </message>
    <message>
        <source>免费</source>
        <translation>무료</translation>
    </message>
    <message>
        <source>创建备份失败</source>
        <translation>백업 생성 실패</translation>
    </message>
    <message>
        <source>备份文件不存在</source>
        <translation>백업 파일이 없습니다</translation>
    </message>
    <message>
        <source>正在同步，同步结束后再恢复备份</source>
        <translation>동기화 중입니다. 동기화가 끝난 뒤 복원하세요</translation>
    </message>
    <message>
        <source>记忆库文件是只读的，不能恢复备份</source>
        <translation>컬렉션 파일이 읽기 전용이라 복원할 수 없습니다</translation>
    </message>
    <message>
        <source>当前数据备份失败，未恢复</source>
        <translation>현재 데이터를 백업하지 못해 복원하지 않았습니다</translation>
    </message>
    <message>
        <source>备份文件已损坏，无法恢复</source>
        <translation>백업 파일이 손상되어 복원할 수 없습니다</translation>
    </message>
    <message>
        <source>恢复备份失败</source>
        <translation>복원 실패</translation>
    </message>
    <message>
        <source>请先选择文件</source>
        <translation>먼저 파일을 선택하세요</translation>
    </message>
    <message>
        <source>创建备份</source>
        <translation>백업 만들기</translation>
    </message>
    <message>
        <source>创建备份成功</source>
        <translation>백업을 만들었습니다</translation>
    </message>
    <message>
        <source>删除此备份，将不可再找到此备份了</source>
        <translation>삭제하면 이 백업을 다시 찾을 수 없습니다</translation>
    </message>
    <message>
        <source>确定删除此备份吗？</source>
        <translation>이 백업을 삭제할까요?</translation>
    </message>
    <message>
        <source>恢复此备份，会以此备份数据为基础展示数据</source>
        <translation>복원하면 이 백업의 데이터가 표시됩니다</translation>
    </message>
    <message>
        <source>恢复备份成功</source>
        <translation>복원했습니다</translation>
    </message>
    <message>
        <source>备份日期：</source>
        <translation>백업 날짜: </translation>
    </message>
    <message>
        <source>文件大小：</source>
        <translation>크기: </translation>
    </message>
    <message>
        <source>删除备份</source>
        <translation>삭제</translation>
    </message>
    <message>
        <source>恢复备份</source>
        <translation>복원</translation>
    </message>
    <message>
        <source>删除文件</source>
        <translation>파일 삭제</translation>
    </message>
    <message>
        <source>删除此媒体文件，将不可再找到了</source>
        <translation>삭제한 미디어 파일은 다시 찾을 수 없습니다</translation>
    </message>
    <message>
        <source>确定删除此媒体文件吗？</source>
        <translation>선택한 파일을 삭제할까요?</translation>
    </message>
    <message>
        <source>未使用</source>
        <translation>미사용</translation>
    </message>
    <message>
        <source>文件名称：</source>
        <translation>파일 이름: </translation>
    </message>
    <message>
        <source>文件被使用</source>
        <translation>사용 중</translation>
    </message>
    <message>
        <source>文件未使用</source>
        <translation>미사용</translation>
    </message>
    <message>
        <source>播放</source>
        <translation>재생</translation>
    </message>
    <message>
        <source>学习记录读取失败</source>
        <translation>학습 기록을 읽을 수 없습니다</translation>
    </message>
    <message>
        <source>当周学习卡片数量</source>
        <translation>이번 주 학습한 카드 수</translation>
    </message>
    <message>
        <source>当月学习卡片数量</source>
        <translation>이번 달 학습한 카드 수</translation>
    </message>
    <message>
        <source>当年学习卡片数量</source>
        <translation>올해 학습한 카드 수</translation>
    </message>
    <message>
        <source>当周学习时间(分钟)</source>
        <translation>주간 학습 시간(분)</translation>
    </message>
    <message>
        <source>当月学习时间(分钟)</source>
        <translation>월간 학습 시간(분)</translation>
    </message>
    <message>
        <source>当年学习时间(分钟)</source>
        <translation>연간 학습 시간(분)</translation>
    </message>
    <message>
        <source>图片/视频</source>
        <translation>이미지/동영상</translation>
    </message>
    <message>
        <source>文本</source>
        <translation>텍스트</translation>
    </message>
    <message>
        <source>文档</source>
        <translation>문서</translation>
    </message>
    <message>
        <source>媒体同步失败：云端媒体包过大</source>
        <translation>미디어 동기화 실패: 클라우드의 미디어 패키지가 너무 큽니다</translation>
    </message>
    <message>
        <source>网页端编辑请访问</source>
        <translation>웹에서 편집하려면 방문하세요</translation>
    </message>
    <message>
        <source>模板不存在（%1）</source>
        <translation>템플릿 없음 (%1)</translation>
    </message>
    <message>
        <source>此笔记的模板（%1）已不存在，请先更换模板再保存</source>
        <translation>이 노트의 템플릿(%1)이 더 이상 없습니다. 저장하기 전에 템플릿을 변경하세요.</translation>
    </message>
    <message>
        <source>字段%1</source>
        <translation>필드 %1</translation>
    </message>
    <message>
        <source>表格太大，无法导入：最多 %1 行、%2 个单元格，请拆分后再导入</source>
        <translation>표가 너무 커서 가져올 수 없습니다: 최대 %1행, %2개 셀까지 가능합니다. 나누어서 가져오세요</translation>
    </message>
    <message>
        <source>文本太大，无法导入：最多 %1 MB，请拆分后再导入</source>
        <translation>텍스트가 너무 커서 가져올 수 없습니다: 최대 %1 MB까지 가능합니다. 나누어서 가져오세요</translation>
    </message>
    <message>
        <source>内容太多，无法导入：一次最多 %1 张卡片，请拆分后再导入</source>
        <translation>내용이 너무 많아 가져올 수 없습니다: 한 번에 최대 %1장의 카드까지 가능합니다. 나누어서 가져오세요</translation>
    </message>
    <message>
        <source>读取表格</source>
        <translation>표를 읽는 중</translation>
    </message>
    <message>
        <source>正在制卡</source>
        <translation>카드 만드는 중</translation>
    </message>
    <message>
        <source>正在取消…</source>
        <translation>취소하는 중…</translation>
    </message>
    <message>
        <source>已取消，没有制作卡片</source>
        <translation>취소했습니다. 카드를 만들지 않았습니다</translation>
    </message>
    <message>
        <source>第%1页是空白页，没有制卡</source>
        <translation>%1페이지는 빈 페이지라 카드를 만들지 않았습니다</translation>
    </message>
    <message>
        <source>%1 个文件无法读取：%2</source>
        <translation>파일 %1개를 읽을 수 없습니다: %2</translation>
    </message>
    <message>
        <source>正在恢复备份</source>
        <translation>백업 복원 중</translation>
    </message>
    <message>
        <source>服务器回复超过%1，已停止接收</source>
        <translation>서버 응답이 %1을(를) 넘어 수신을 중단했습니다</translation>
    </message>
    <message>
        <source>文件超过%1，已停止下载</source>
        <translation>파일이 %1을(를) 넘어 다운로드를 중단했습니다</translation>
    </message>
    <message>
        <source>下载失败，请检查网络后重试</source>
        <translation>다운로드에 실패했습니다. 네트워크를 확인한 후 다시 시도하세요</translation>
    </message>
    <message>
        <source>另一个下载正在进行，请稍后再试</source>
        <translation>다른 다운로드가 진행 중입니다. 잠시 후 다시 시도하세요</translation>
    </message>
    <message>
        <source>下载地址无效</source>
        <translation>다운로드 주소가 올바르지 않습니다</translation>
    </message>
    <message>
        <source>服务器返回的数据格式不正确</source>
        <translation>서버가 보낸 데이터 형식이 올바르지 않습니다</translation>
    </message>
    <message>
        <source>个人资料加载失败</source>
        <translation>프로필을 불러오지 못했습니다</translation>
    </message>
    <message>
        <source>个人资料加载失败：%1</source>
        <translation>프로필을 불러오지 못했습니다: %1</translation>
    </message>
    <message>
        <source>个人资料加载失败，请稍后重试</source>
        <translation>프로필을 불러오지 못했습니다. 잠시 후 다시 시도하세요</translation>
    </message>
    <message>
        <source>重试</source>
        <translation>다시 시도</translation>
    </message>
    <message>
        <source>无法连接服务器，请检查网络后重试</source>
        <translation>서버에 연결할 수 없습니다. 네트워크를 확인한 후 다시 시도하세요.</translation>
    </message>
    <message>
        <source>加载失败，请重试</source>
        <translation>불러오지 못했습니다. 다시 시도하세요.</translation>
    </message>
    <message>
        <source>服务器返回的数据有误，请稍后重试</source>
        <translation>서버가 읽을 수 없는 데이터를 보냈습니다. 잠시 후 다시 시도하세요.</translation>
    </message>
    <message>
        <source>暂无排行数据</source>
        <translation>아직 순위가 없습니다</translation>
    </message>
    <message>
        <source>封面上传失败</source>
        <translation>표지를 업로드하지 못했습니다</translation>
    </message>
    <message>
        <source>封面上传失败，请检查网络后重试</source>
        <translation>표지를 업로드하지 못했습니다. 네트워크를 확인한 후 다시 시도하세요.</translation>
    </message>
    <message>
        <source>游客用户</source>
        <translation>게스트</translation>
    </message>
    <message>
        <source>用户名</source>
        <translation>사용자 이름</translation>
    </message>
    <message>
        <source>图片过大（%1），未显示</source>
        <translation>이미지가 너무 커서(%1) 표시하지 않습니다</translation>
    </message>
    <message>
        <source>Word文档超过%1 MB，无法打开</source>
        <translation>Word 문서가 %1MB를 넘어 열 수 없습니다</translation>
    </message>
    <message>
        <source>名称</source>
        <translation>이름</translation>
    </message>
    <message>
        <source>链接网址</source>
        <translation>링크 주소</translation>
    </message>
    <message>
        <source>请求出错～</source>
        <translation>요청에 실패했습니다</translation>
    </message>
    <message>
        <source>网络错误～</source>
        <translation>네트워크 오류</translation>
    </message>
    <message>
        <source>重置成功</source>
        <translation>새 카드로 재설정했습니다</translation>
    </message>
    <message>
        <source>已经学完</source>
        <translation>모두 학습했습니다</translation>
    </message>
    <message>
        <source>无笔记内容</source>
        <translation>노트에 내용이 없습니다</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>새로고침</translation>
    </message>
    <message>
        <source>以上内容由AI生成，请注意甄别！</source>
        <translation>위 내용은 AI가 생성했습니다. 잘 확인하세요.</translation>
    </message>
    <message>
        <source>跳过</source>
        <translation>건너뛰기</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>지우기</translation>
    </message>
    <message>
        <source>暂停</source>
        <translation>일시정지</translation>
    </message>
    <message>
        <source>学练模式</source>
        <translation>학습·연습 모드</translation>
    </message>
    <message>
        <source>普通模式</source>
        <translation>일반 모드</translation>
    </message>
    <message>
        <source>切换为学练模式</source>
        <translation>학습·연습 모드로 전환</translation>
    </message>
    <message>
        <source>切换为学练模式，会在每张卡片学习之后自动出题进行考验，边学边练</source>
        <translation>학습·연습 모드에서는 카드를 학습할 때마다 문제가 나와 배우면서 연습할 수 있습니다.</translation>
    </message>
    <message>
        <source>增加临时新卡学习量</source>
        <translation>오늘 추가 새 카드</translation>
    </message>
    <message>
        <source>增加临时复习卡学习量</source>
        <translation>오늘 추가 복습 카드</translation>
    </message>
    <message>
        <source>文字</source>
        <translation>글자</translation>
    </message>
    <message>
        <source>查词</source>
        <translation>사전</translation>
    </message>
    <message>
        <source>学习天数还不够，再学几天就能看到你的遗忘曲线</source>
        <translation>아직 학습일이 부족합니다. 며칠 더 학습하면 망각 곡선을 볼 수 있습니다.</translation>
    </message>
    <message>
        <source>请先登录，再进行云同步</source>
        <translation>먼저 로그인한 후 동기화하세요</translation>
    </message>
    <message>
        <source>无法连接同步服务器，请检查网络后重试</source>
        <translation>동기화 서버에 연결할 수 없습니다. 네트워크를 확인한 후 다시 시도하세요</translation>
    </message>
    <message>
        <source>同步失败：云端数据未能写入本地</source>
        <translation>동기화 실패: 클라우드 데이터를 이 기기에 쓸 수 없습니다</translation>
    </message>
    <message>
        <source>同步失败：同步中切换了账号，请重新同步</source>
        <translation>동기화 실패: 동기화 중 계정이 바뀌었습니다. 다시 동기화하세요</translation>
    </message>
    <message>
        <source>同步失败：服务器没有开始同步，请稍后重试</source>
        <translation>동기화 실패: 서버가 동기화를 시작하지 않았습니다. 잠시 후 다시 시도하세요</translation>
    </message>
    <message>
        <source>同步失败：上传本地数据时出错</source>
        <translation>동기화 실패: 이 기기의 데이터를 업로드하는 중 오류가 발생했습니다</translation>
    </message>
    <message>
        <source>同步失败：下载云端数据时出错</source>
        <translation>동기화 실패: 클라우드 데이터를 다운로드하는 중 오류가 발생했습니다</translation>
    </message>
    <message>
        <source>同步失败：提交同步时出错</source>
        <translation>동기화 실패: 동기화를 완료하는 중 오류가 발생했습니다</translation>
    </message>
    <message>
        <source>同步失败：核对数据时出错</source>
        <translation>동기화 실패: 데이터를 확인하는 중 오류가 발생했습니다</translation>
    </message>
    <message>
        <source>同步失败：打包本地数据时出错</source>
        <translation>동기화 실패: 이 기기의 데이터를 압축하는 중 오류가 발생했습니다</translation>
    </message>
    <message>
        <source>同步失败：合并前备份本地数据时出错</source>
        <translation>동기화 실패: 병합 전에 이 기기의 데이터를 백업하는 중 오류가 발생했습니다</translation>
    </message>
    <message>
        <source>同步失败：读取本地数据时出错</source>
        <translation>동기화 실패: 이 기기의 데이터를 읽는 중 오류가 발생했습니다</translation>
    </message>
    <message>
        <source>文件读取失败，请检查文件后重新尝试～</source>
        <translation>파일을 읽을 수 없습니다. 파일을 확인한 후 다시 시도하세요</translation>
    </message>
    <message>
        <source>文件上传失败，请重新尝试～</source>
        <translation>파일 업로드에 실패했습니다. 다시 시도하세요</translation>
    </message>
    <message>
        <source>文件上传失败</source>
        <translation>파일 업로드 실패</translation>
    </message>
    <message>
        <source>读取文件内容失败，请重新尝试～</source>
        <translation>파일 내용을 읽을 수 없습니다. 다시 시도하세요</translation>
    </message>
    <message>
        <source>有%1段内容生成卡片失败，请重新尝试～</source>
        <translation>%1개 구간의 카드를 생성하지 못했습니다. 다시 시도하세요</translation>
    </message>
    <message>
        <source>还没有媒体文件，卡片里的图片、音频和视频会出现在这里</source>
        <translation>아직 미디어 파일이 없습니다. 카드의 이미지, 오디오, 동영상이 여기에 표시됩니다</translation>
    </message>
    <message>
        <source>还没有缓存的朗读音频，朗读过的内容会缓存在这里</source>
        <translation>아직 캐시된 읽기 오디오가 없습니다. 읽어 준 내용이 여기에 저장됩니다</translation>
    </message>
    <message>
        <source>还没有笔记，学习时给卡片写的笔记会出现在这里</source>
        <translation>아직 노트가 없습니다. 학습 중 카드에 쓴 노트가 여기에 표시됩니다</translation>
    </message>
    <message>
        <source>还没有收藏的卡片，学习时点收藏的卡片会出现在这里</source>
        <translation>아직 즐겨찾기한 카드가 없습니다. 학습 중 즐겨찾기한 카드가 여기에 표시됩니다</translation>
    </message>
    <message>
        <source>移动成功</source>
        <translation>이동했습니다</translation>
    </message>
    <message>
        <source>删除后所有的子记忆库和卡片均会被删除</source>
        <comment>deck</comment>
        <translation>하위 덱과 카드도 모두 삭제됩니다</translation>
    </message>
    <message>
        <source>Word文档查看器无法打开，请检查存储空间后重新打开此页面</source>
        <translation>Word 뷰어를 열 수 없습니다. 저장 공간을 확인한 후 이 페이지를 다시 여세요.</translation>
    </message>
    <message>
        <source>服务器没有返回资料，请稍后重试</source>
        <translation>서버가 프로필을 보내지 않았습니다. 잠시 후 다시 시도하세요.</translation>
    </message>
    <message>
        <source>启动时的数据备份未能写入：%1</source>
        <translation>시작 시 백업을 저장하지 못했습니다: %1</translation>
    </message>
    <message>
        <source>所有文件</source>
        <translation>모든 파일</translation>
    </message>
    <message>
        <source>同步失败：云端数据不完整，本地数据没有改动，请稍后重试</source>
        <translation>동기화 실패: 클라우드 데이터가 불완전합니다. 로컬 데이터는 변경되지 않았습니다. 잠시 후 다시 시도하세요.</translation>
    </message>
    <message>
        <source>正在填入文本</source>
        <translation>텍스트를 채우는 중</translation>
    </message>
    <message>
        <source>Word文档解压后过大，无法打开，请拆分成较小的文档后再试</source>
        <translation>이 Word 문서는 압축을 풀면 너무 커서 열 수 없습니다. 더 작은 문서로 나눈 후 다시 시도하세요.</translation>
    </message>
    <message>
        <source>卡片已在别处更改，已重新显示</source>
        <translation>이 카드는 다른 곳에서 변경되어 다시 표시합니다</translation>
    </message>
    <message>
        <source>卡片已在别处更改，无法撤销</source>
        <translation>이 카드는 다른 곳에서 변경되어 답변을 취소할 수 없습니다</translation>
    </message>
    <message>
        <source>移动成功，请在首页刷新查看～</source>
        <translation>이동했습니다. 홈을 새로고침하여 확인하세요~</translation>
    </message>
    <message>
        <source>卡片已在别处更改，已跳过</source>
        <translation>이 카드는 다른 곳에서 변경되어 건너뜁니다</translation>
    </message>
    <message>
        <source>Brilo 已在运行，但没有响应。请稍等片刻，或关闭它后再打开。</source>
        <translation>Brilo가 이미 실행 중이지만 응답하지 않습니다. 잠시 기다리거나 닫은 후 다시 여세요.</translation>
    </message>
    <message>
        <source>表格文件解压后超过 %1 MB，无法导入，请拆分后再导入</source>
        <translation>통합 문서의 압축을 풀면 %1MB를 넘어 가져올 수 없습니다. 나눈 후 다시 가져오세요</translation>
    </message>
    <message>
        <source>表格中的文字超过 %1 MB，无法导入，请拆分后再导入</source>
        <translation>통합 문서의 텍스트가 %1MB를 넘어 가져올 수 없습니다. 나눈 후 다시 가져오세요</translation>
    </message>
    <message>
        <source>磁盘空间不足</source>
        <translation>디스크 공간이 부족합니다</translation>
    </message>
    <message>
        <source>存放位置是只读的</source>
        <translation>저장 위치가 읽기 전용입니다</translation>
    </message>
    <message>
        <source>读写磁盘时出错</source>
        <translation>디스크를 읽거나 쓰는 중 오류가 발생했습니다</translation>
    </message>
    <message>
        <source>没有写入权限或无法创建文件</source>
        <translation>쓰기 권한이 없거나 파일을 만들 수 없습니다</translation>
    </message>
    <message>
        <source>记忆库一直被占用</source>
        <translation>기억 라이브러리가 계속 사용 중입니다</translation>
    </message>
    <message>
        <source>未知错误</source>
        <translation>알 수 없는 오류</translation>
    </message>
    <message>
        <source>备份文件夹的位置被一个同名文件占用</source>
        <translation>백업 폴더 자리에 같은 이름의 파일이 있습니다</translation>
    </message>
    <message>
        <source>备份文件夹无法创建</source>
        <translation>백업 폴더를 만들 수 없습니다</translation>
    </message>
    <message>
        <source>同步未完成：同步期间云端数据多次变化，请稍后再同步一次</source>
        <translation>동기화가 완료되지 않았습니다: 동기화 중 클라우드 데이터가 여러 번 변경되었습니다. 잠시 후 다시 동기화해 주세요.</translation>
    </message>
    <message>
        <source>下载过慢，已停止，请检查网络后重试</source>
        <translation>다운로드가 너무 느려 중지되었습니다. 네트워크를 확인한 후 다시 시도하세요</translation>
    </message>
    <message>
        <source>文档中的图片合计过大，此图片未显示</source>
        <translation>문서의 이미지 합계가 너무 커서 이 이미지는 표시되지 않습니다</translation>
    </message>
    <message>
        <source>Word文档的文字解压后超过%1 MB，无法打开，请拆分成较小的文档后再试</source>
        <translation>이 Word 문서의 텍스트는 압축을 풀면 %1 MB를 넘어 열 수 없습니다. 더 작은 문서로 나눈 후 다시 시도하세요</translation>
    </message>
    <message>
        <source>Word文档的段落和格式超过%1处，无法打开，请拆分成较小的文档后再试</source>
        <translation>이 Word 문서는 단락과 서식이 %1곳을 넘어 열 수 없습니다. 더 작은 문서로 나눈 후 다시 시도하세요</translation>
    </message>
    <message>
        <source>Word文档转换后超过%1个段落、表格和格式，无法打开，请拆分成较小的文档后再试</source>
        <translation>이 Word 문서는 변환 후 단락, 표, 서식이 %1개를 넘어 열 수 없습니다. 더 작은 문서로 나눈 후 다시 시도하세요</translation>
    </message>
    <message>
        <source>Word文档转换后超过%1个字符，无法打开，请拆分成较小的文档后再试</source>
        <translation>이 Word 문서는 변환 후 %1자를 넘어 열 수 없습니다. 더 작은 문서로 나눈 후 다시 시도하세요</translation>
    </message>
    <message>
        <source>录音没有写成文件，请再录一次</source>
        <translation>녹음이 파일로 저장되지 않았습니다. 다시 녹음하세요.</translation>
    </message>
    <message>
        <source>这段录音无法播放，文件已保留在用户文件夹</source>
        <translation>이 녹음은 재생할 수 없습니다. 파일은 사용자 폴더에 남겨 두었습니다.</translation>
    </message>
    <message>
        <source>正在处理文本，请稍后再粘贴</source>
        <translation>텍스트를 처리하는 중입니다. 잠시 후 다시 붙여넣으세요</translation>
    </message>
    <message>
        <source>同步失败：磁盘空间不足，云端数据未能写入本地</source>
        <translation>동기화 실패: 디스크 공간이 부족하여 클라우드 데이터를 이 기기에 기록할 수 없습니다</translation>
    </message>
    <message>
        <source>卡片查看器无法打开，请检查存储空间后重新打开此页面</source>
        <translation>카드 뷰어를 열 수 없습니다. 저장 공간을 확인한 후 이 페이지를 다시 여세요.</translation>
    </message>
    <message>
        <source>上传中…</source>
        <translation>업로드 중…</translation>
    </message>
    <message>
        <source>Brilo 无法写入记忆库的锁文件，不能确保只有它在使用这个记忆库，因此没有打开。请腾出磁盘空间或检查文件夹的写入权限后再打开。
锁文件：%1
原因：%2</source>
        <translation>Brilo가 컬렉션의 잠금 파일을 쓸 수 없어 이 컬렉션을 자신만 사용하고 있는지 확인할 수 없으므로 열지 않았습니다. 디스크 공간을 확보하거나 폴더의 쓰기 권한을 확인한 뒤 다시 여세요.
잠금 파일: %1
원인: %2</translation>
    </message>
    <message>
        <source>正在处理…</source>
        <translation>처리 중…</translation>
    </message>
    <message>
        <source>无法确认这段录音能否播放，文件已保留在用户文件夹</source>
        <translation>이 녹음을 재생할 수 있는지 확인하지 못했습니다. 파일은 사용자 폴더에 남아 있습니다</translation>
    </message>
    <message>
        <source>标记的内容未能全部读取，未生成卡片，请重新打开文档后再试</source>
        <translation>표시한 내용을 모두 읽지 못해 카드를 만들지 않았습니다. 문서를 다시 연 후 다시 시도하세요.</translation>
    </message>
</context>
</TS>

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
</context>
</TS>

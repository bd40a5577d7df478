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
</context>
</TS>

#include "common/WxSdk.h"

#include "common/AppCore.h"
#include "common/Global.h"

void WxSdk::initWxSdk()
{
    AppCore::instance().i(QStringLiteral("WeChat SDK is not available on this platform"));
    globals::wechatRegistered = false;
}

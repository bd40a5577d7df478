#include "common/WxSdk.h"

#include "common/Log.h"
#include "common/Global.h"

void WxSdk::initWxSdk()
{
    applog::i(QStringLiteral("WeChat SDK is not available on this platform"));
    globals::wechatRegistered = false;
}

#pragma once

// Registration with the WeChat SDK. This platform has no WeChat SDK: registration reports
// that and leaves globals::wechatRegistered false, which the sign-in page treats as
// "WeChat sign-in unavailable".
class WxSdk
{
public:
    static void initWxSdk();
    static bool isAvailable() { return false; }
};

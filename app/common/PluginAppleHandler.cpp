/*
 * Answers the host's calls on the plugin channel. A URL to open is logged and broadcast on the
 * event bus; other calls are checked or simply answered.
 */
#include "common/PluginAppleHandler.h"

#include "common/Log.h"
#include "common/EventBusUtils.h"

#include <QUrl>

const char* const kWechatAppId = "wx3f81b0c2d94e5a17";

engine::MethodResult handlePluginAppleCall(const engine::MethodCall& call)
{
    const bool isText = call.arguments.typeId() == QMetaType::QString;
    if (call.method == "openUrl") {
        // A null argument is answered without any message on the bus.
        if (call.arguments.isNull())
            return engine::MethodResult::success();
        if (!isText)
            return engine::MethodResult::error("argument", "openUrl expects a text URL");
        const QString url = call.arguments.toString();
        // A URL counts as a WeChat callback when it contains the application id, or the text
        // "wechat_sdk", anywhere in it.
        const bool wechat = url.contains(kWechatAppId) || url.contains("wechat_sdk");
        // A WeChat callback carries an authorisation code: log only where it came from.
        applog::i("openUrl: " + (wechat ? QUrl(url).scheme() + "://…" : url));
        // The URL goes out as the member "urlString", and EventFn adds the message name.
        EventBusUtils::getInstance()->fire(EventFn(wechat ? Events::wxlogin : Events::openUrl, { { "urlString", url } }));
        return engine::MethodResult::success();
    }
    // Only the argument's type is checked; the text itself is not used.
    if (call.method == "apple_recognize_back") {
        if (!isText)
            return engine::MethodResult::error("argument", "apple_recognize_back expects text");
        return engine::MethodResult::success();
    }
    // Unknown methods also get an empty success.
    return engine::MethodResult::success();
}

#include "ApplePlugin.h"

#include <QtDebug>

engine::MethodResult ApplePlugin::handle(const engine::MethodCall& call)
{
    static const QStringList known { "apple_one", "apple_two", "apple_recognize", "stop_recognize",
        "clean_recognize", "getNativeMessage" };
    if (!known.contains(call.method))
        return engine::MethodResult::notImplemented();
    // The rating prompt, the store page and speech recognition come with the host's bridges.
    qInfo().noquote() << "plugin_apple:" << call.method << "is not available on this platform yet";
    return engine::MethodResult::error("unavailable", call.method + " is not available on this platform");
}

#pragma once

#include "engine/StandardCodec.h"

// The application side of the host channel "plugin_apple". "openUrl" becomes the bus message
// "openUrl" (a file to import) or "wxlogin" (a WeChat callback); every call gets an empty reply,
// and an argument that is not text gets an error.
engine::MethodResult handlePluginAppleCall(const engine::MethodCall& call);

// The WeChat application id that marks a WeChat callback URL.
extern const char* const kWechatAppId;

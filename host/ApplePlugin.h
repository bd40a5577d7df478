#pragma once

#include "engine/MethodChannel.h"

// The host's side of "plugin_apple": rating prompt, store review page and the speech
// recognition bridge.
class ApplePlugin
{
public:
    static engine::MethodResult handle(const engine::MethodCall& call);
};

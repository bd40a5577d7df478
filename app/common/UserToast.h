#pragma once

#include <QString>
#include <functional>

// Short messages for the user. Always logged ("errrorText:" and the text); shown on screen by
// the sink the UI installs. Screens toast what a core call returned; the network layer toasts
// the server's own failure texts.
namespace usertoast {
using Sink = std::function<void(const QString& message)>;
void show(const QString& message);
// Replaces the on-screen sink; an empty sink only logs.
void setSink(Sink sink);
}

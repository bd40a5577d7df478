#pragma once

#include "engine/BinaryMessenger.h"
#include "engine/MethodChannel.h"

#include <memory>

class MainWindow;

// Starts the host: the messenger and its "plugin_apple" channel, the window with the
// application inside, the plugins; opens the channel once launching has finished.
class AppDelegate
{
public:
    AppDelegate();
    ~AppDelegate();

    void applicationDidFinishLaunching();
    MainWindow* window() const { return m_window.get(); }

private:
    engine::Messenger m_messenger;
    engine::MethodChannel m_channel;
    std::unique_ptr<MainWindow> m_window;
};

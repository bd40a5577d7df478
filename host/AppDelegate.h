#pragma once

#include "engine/BinaryMessenger.h"
#include "engine/MethodChannel.h"

#include <QStringList>
#include <memory>

class ApplePlugin;
class MainWindow;
class OpenFileForwarder;

// Starts the host: the messenger and its "plugin_apple" channel, the window with the
// application inside, the plugins; opens the channel once launching has finished.
class AppDelegate
{
public:
    AppDelegate();
    ~AppDelegate();

    // Files to import that the program was started with; handed over once launching finished.
    void setStartFiles(const QStringList& files) { m_startFiles = files; }
    void applicationDidFinishLaunching();
    // Another start on the same collection asked for the window, with its files to import.
    void activate(const QStringList& files);
    MainWindow* window() const { return m_window.get(); }

private:
    engine::Messenger m_messenger;
    engine::MethodChannel m_channel;
    std::unique_ptr<MainWindow> m_window;
    std::unique_ptr<OpenFileForwarder> m_files;
    std::unique_ptr<ApplePlugin> m_plugin;
    QStringList m_startFiles;
};

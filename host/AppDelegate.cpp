/*
 * Builds the host around one messenger: its host side carries the registered plugins and the
 * "plugin_apple" channel, and its app side goes with the window's engine view to brilo_app_main.
 * The channel's handler and the start files wait until applicationDidFinishLaunching, and activate
 * brings the window forward and forwards later files.
 */
#include "AppDelegate.h"

#include "ApplePlugin.h"
#include "AppEntry.h"
#include "MainWindow.h"
#include "OpenFileForwarder.h"
#include "PluginRegistry.h"

AppDelegate::AppDelegate()
    : m_channel("plugin_apple", m_messenger.hostSide())
    , m_window(std::make_unique<MainWindow>())
    , m_files(std::make_unique<OpenFileForwarder>(&m_channel))
{
    PluginRegistry registry;
    registerGeneratedPlugins(registry);
    registry.registerAll(m_messenger.hostSide());
    brilo_app_main(m_messenger.appSide(), m_window->engineView());
}

AppDelegate::~AppDelegate() = default;

void AppDelegate::applicationDidFinishLaunching()
{
    m_window->show();
    m_plugin = std::make_unique<ApplePlugin>(&m_channel, ApplePlugin::desktopPlatform(m_window.get()));
    m_channel.setMethodCallHandler([plugin = m_plugin.get()](const engine::MethodCall& call) { return plugin->handle(call); });
    m_files->forward(m_startFiles);
}

void AppDelegate::activate(const QStringList& files)
{
    // Only the minimised bit is cleared and active is added, so a maximised or full-screen state
    // is kept.
    m_window->setWindowState((m_window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
    m_files->forward(files);
}

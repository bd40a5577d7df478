/*
 * Starts the application for the host: it makes the application object, applies the look, starts
 * the media-controls service and opens the plugin channel. It then builds the MyApp root and
 * places it in the host's view. The globals it sets stay for the rest of the run.
 */
#include "AppMain.h"

#include "App.h"
#include "MyApp.h"
#include "common/Global.h"
#include "component/AppLook.h"
#include "component/LxAudioHandler.h"
#include "engine/MethodChannel.h"

#include <QApplication>
#include <QLayout>
#include <QVBoxLayout>

QWidget* appMain(engine::BinaryMessenger* messenger, QWidget* view)
{
    // The application object first: the services started below log through it.
    app();
    // The look is applied only when the running application is a QApplication.
    if (auto* application = qobject_cast<QApplication*>(QCoreApplication::instance()))
        AppLook::apply(*application);
    // Started only once per run; a later call keeps the running handler.
    if (!globals::audioHandler)
        globals::audioHandler = LxAudioHandler::startService(QCoreApplication::instance());
    // Replaced on every call. Without a messenger no channel exists, and the previous one is
    // released.
    globals::channel = messenger
        ? std::make_unique<engine::MethodChannel>(globals::kPluginChannelName, messenger)
        : nullptr;

    auto* root = new MyApp(view);
    if (view) {
        // An existing layout of the view is reused. The root is added with no margins so it fills
        // the view.
        QLayout* layout = view->layout() ? view->layout() : new QVBoxLayout(view);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(root);
    }
    return root;
}

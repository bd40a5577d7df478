#pragma once

#include <QtGlobal>

class QWidget;
namespace engine {
class BinaryMessenger;
}

#if defined(BRILO_APP_LIBRARY)
#define BRILO_APP_EXPORT Q_DECL_EXPORT
#else
#define BRILO_APP_EXPORT Q_DECL_IMPORT
#endif

// Registers the schemes of the application's web pages; the host calls it before it creates
// the QApplication.
extern "C" BRILO_APP_EXPORT void brilo_app_register_url_schemes();

// The application's entry point, called by the host once its window stands: starts the media
// controls, opens the "plugin_apple" channel on the application's side of the messenger and
// builds the root widget inside the host's view.
extern "C" BRILO_APP_EXPORT QWidget* brilo_app_main(engine::BinaryMessenger* messenger, QWidget* view);

#pragma once

class QWidget;
namespace engine {
class BinaryMessenger;
}

// The application's main: keeps the media-controls handler for the whole run, opens the
// "plugin_apple" channel on the application's side of the messenger (its handler is installed
// by the start page once start-up has finished) and builds the root widget in the view.
QWidget* appMain(engine::BinaryMessenger* messenger, QWidget* view);

#include "AppEntry.h"

#include "AppMain.h"

QWidget* brilo_app_main(engine::BinaryMessenger* messenger, QWidget* view) { return appMain(messenger, view); }

/*
 * Exported C entry points that forward to appMain and registerAppUrlSchemes.
 */
#include "AppEntry.h"

#include "AppMain.h"
#include "AppUrlSchemes.h"

QWidget* brilo_app_main(engine::BinaryMessenger* messenger, QWidget* view) { return appMain(messenger, view); }

void brilo_app_register_url_schemes() { registerAppUrlSchemes(); }

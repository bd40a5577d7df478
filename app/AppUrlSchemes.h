#pragma once

// Registers the URL schemes of the program's web pages with the web engine and sets the
// engine's arguments. Must run before the QApplication is created (the host's main and the UI
// test main call it).
void registerAppUrlSchemes();

#pragma once

#include <QString>

class Preferences;

// The process's one preferences store, "preferences.json" in the configuration folder. Opened
// on first use; every layer reads and writes settings through it.
namespace appprefs {
Preferences& store();
bool isOpen();
QString path();
// Drops the open store so that the next use reads the file again (tests).
void resetForTesting();
}

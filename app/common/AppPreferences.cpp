/*
 * Keeps the process's preferences store in a function-local static. store() creates it from path()
 * on first use, and resetForTesting drops it.
 */
#include "common/AppPreferences.h"

#include "common/Preferences.h"

#include <QStandardPaths>
#include <memory>

namespace appprefs {

namespace {
std::unique_ptr<Preferences>& opened()
{
    static std::unique_ptr<Preferences> store;
    return store;
}
}

QString path()
{
    // The same file that AppCore::preferencesPath names.
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + "/preferences.json";
}

Preferences& store()
{
    if (!opened())
        opened() = std::make_unique<Preferences>(path());
    return *opened();
}

bool isOpen() { return opened() != nullptr; }

void resetForTesting() { opened().reset(); }

}

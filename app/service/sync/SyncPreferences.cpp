/*
 * Reads and writes the autoSync flag directly through the referenced Preferences store, which must
 * outlive this object.
 */
#include "service/sync/SyncPreferences.h"

#include "common/Preferences.h"

namespace sync_preference_keys {
const QString kAutoSync = QStringLiteral("autoSync");
}

bool SyncPreferences::autoSync() const
{
    return m_store.getBool(sync_preference_keys::kAutoSync).value_or(false);
}

bool SyncPreferences::setAutoSync(bool on)
{
    return m_store.setBool(sync_preference_keys::kAutoSync, on);
}

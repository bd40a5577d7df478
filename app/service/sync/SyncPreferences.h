#pragma once

class Preferences;

// The sync switch kept in the preferences: "autoSync", off unless stored. Read from the store
// each time, so that the home list follows a change made on the Mine tab at once.
class SyncPreferences {
public:
    explicit SyncPreferences(Preferences& store)
        : m_store(store)
    {
    }

    bool autoSync() const;
    // False when the store could not save the value (it holds it all the same).
    bool setAutoSync(bool on);

private:
    Preferences& m_store;
};

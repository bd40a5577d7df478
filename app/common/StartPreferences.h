#pragma once

class Preferences;

// What the start page learns from the preferences at start.
struct StartPreferences
{
    bool launchShown = false; // "hasShowLuanch"
    bool hasSession = false; // "authToken" present
};

// Reads the session into LoginSession and writes the two defaults of a first start
// ("backCoverShow", "audioReadAutoToBackEnable"). Settings are not copied anywhere: screens read
// them from the store when they need them.
StartPreferences loadStartPreferences(Preferences& sp);

// Re-reads the session pair after the launch screen; returns whether a token exists.
bool reloadSession(Preferences& sp);

// Sign-out: removes the stored session and empties LoginSession and the user name.
void clearSession(Preferences& sp);

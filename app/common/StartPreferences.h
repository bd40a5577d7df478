#pragma once

class Preferences;

// What the start page learns from the preferences at start.
struct StartPreferences
{
    bool launchShown = false; // "hasShowLuanch"
    bool hasSession = false; // "authToken" present
};

// Copies the settings kept in preferences into the globals and writes the two defaults of a
// first start ("backCoverShow", "audioReadAutoToBackEnable").
StartPreferences loadStartPreferences(Preferences& sp);

// Re-reads the session pair after the launch screen; returns whether a token exists.
bool reloadSession(Preferences& sp);

// Sign-out: removes the stored session and empties the session globals and the user name.
void clearSession(Preferences& sp);

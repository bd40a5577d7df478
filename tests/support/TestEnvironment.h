#pragma once

#include <QString>

// Each test process gets its own empty home for settings and data, so tests never touch the
// user's files. resetAppState() empties it again and closes what the application opened.
namespace testenv {

// Points the XDG folders at a fresh temporary folder and fixes the time zone (Asia/Shanghai),
// the locale and the offscreen platform; call before QCoreApplication exists.
void prepareProcess();
// Closes the database and preferences, empties the folders and restores the globals; then
// points every outside service at a closed local port (keepServicesLocal).
void resetAppState();
// Points every service address setting at 127.0.0.1 so that no test can reach a real service.
void keepServicesLocal();
QString rootPath();

} // namespace testenv

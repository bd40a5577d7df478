#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// What killed jobs left behind, cleared once at start (AppCore::init), before the collection is
// opened and before any job can run. The collection's own pieces (an interrupted restore, a
// backup copy still being written) are dealt with there; other jobs register here, in the
// program's set-up before AppCore::init:
//  - addStagingFolder: a folder that only ever holds a job's staging; everything in it is
//    removed (the folder stays).
//  - addClearer: anything else (a job's own rule for which of its files are stale); called
//    with no arguments, on the window's thread, before the collection is open.
// A job that stages elsewhere also clears its own leftovers when it next runs.
namespace leftovers {

void addStagingFolder(const QString& folder);
void addClearer(std::function<void()> clearer);

// Runs every registered clearing; the paths removed. Only AppCore::init and tests call it.
QStringList clearRegistered();

} // namespace leftovers

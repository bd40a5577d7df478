#pragma once

#include <functional>

class QObject;

// Which sync runs are going on, for work that must not overlap one (replacing the collection
// with a backup). Runs are followed on the UI thread for as long as their object lives.
namespace SyncActivity {

// Follows `run` until it is destroyed; `isRunning` tells whether it is running now.
void follow(QObject* run, std::function<bool()> isRunning);
// Whether any followed run is running.
bool anyRunning();

} // namespace SyncActivity

/*
 * Keeps one process-wide map from each followed object to its running test; anyRunning asks the
 * tests in turn until one says yes.
 */
#include "service/sync/SyncActivity.h"

#include <QObject>
#include <map>

namespace {

std::map<const QObject*, std::function<bool()>>& runs()
{
    static std::map<const QObject*, std::function<bool()>> followed;
    return followed;
}

} // namespace

namespace SyncActivity {

void follow(QObject* run, std::function<bool()> isRunning)
{
    runs()[run] = std::move(isRunning);
    // Erasing on destruction means the map never keeps a pointer to a destroyed object.
    QObject::connect(run, &QObject::destroyed, [run] { runs().erase(run); });
}

bool anyRunning()
{
    for (const auto& [run, isRunning] : runs())
        if (isRunning && isRunning())
            return true;
    return false;
}

} // namespace SyncActivity

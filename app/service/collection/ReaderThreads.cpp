/*
 * Holds the program-wide list of pool releasers and the flag that marks a running endAll.
 * Following and stopping threads is handed to background::.
 */
#include "service/collection/ReaderThreads.h"

#include "service/collection/BackgroundWork.h"

#include <QList>
#include <QPointer>
#include <QThread>

namespace {

QList<std::function<void()>>& releasers()
{
    static QList<std::function<void()>> registered;
    return registered;
}

std::atomic_bool& endingFlag()
{
    static std::atomic_bool flag { false };
    return flag;
}

} // namespace

// Each thread gets its own stop flag, which nothing here sets.
void ReaderThreads::add(QThread* thread) { background::follow(thread, std::make_shared<std::atomic_bool>(false)); }

void ReaderThreads::addReleaser(std::function<void()> release) { releasers().append(std::move(release)); }

void ReaderThreads::waitForAll()
{
    background::waitForAll();
    for (const std::function<void()>& release : releasers())
        release();
}

const std::atomic_bool& ReaderThreads::ending() { return endingFlag(); }

void ReaderThreads::endAll()
{
    endingFlag().store(true);
    background::stopAll();
    waitForAll();
    // Cleared afterwards so that readers opened after closing are not stopped at once.
    endingFlag().store(false);
}

#include "service/collection/ReaderThreads.h"

#include <QList>
#include <QPointer>
#include <QThread>

namespace {

QList<QPointer<QThread>>& followed()
{
    static QList<QPointer<QThread>> threads;
    return threads;
}

QList<std::function<void()>>& releasers()
{
    static QList<std::function<void()>> registered;
    return registered;
}

} // namespace

void ReaderThreads::add(QThread* thread)
{
    followed().removeAll(nullptr);
    followed().append(thread);
}

void ReaderThreads::addReleaser(std::function<void()> release) { releasers().append(std::move(release)); }

void ReaderThreads::waitForAll()
{
    const QList<QPointer<QThread>> threads = followed();
    for (const QPointer<QThread>& thread : threads) {
        if (thread)
            thread->wait();
    }
    followed().removeAll(nullptr);
    for (const std::function<void()>& release : releasers())
        release();
}

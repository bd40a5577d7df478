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

} // namespace

void ReaderThreads::add(QThread* thread)
{
    followed().removeAll(nullptr);
    followed().append(thread);
}

void ReaderThreads::waitForAll()
{
    const QList<QPointer<QThread>> threads = followed();
    for (const QPointer<QThread>& thread : threads) {
        if (thread)
            thread->wait();
    }
    followed().removeAll(nullptr);
}

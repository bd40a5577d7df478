/*
 * Starts a card list and answers through a callback. When the path names an existing file, the
 * work runs on its own thread with a reader connection of its own; otherwise it runs at once on
 * the given database. A generation counter lets only the newest, uncancelled load reach its
 * callback, while a pending count emits loadingChanged(true) at the first load and false once
 * every load has answered.
 */
#include "service/CardListLoader.h"

#include "service/CollectionFile.h"
#include "service/DbService.h"

#include <QFileInfo>
#include <QPointer>
#include <QThread>
#include <memory>

CardListLoader::CardListLoader(QObject* parent)
    : QObject(parent)
{
}

CardListLoader::~CardListLoader() = default;

void CardListLoader::load(
    const QString& path, DbService* db, const CardListSpec& spec, qint64 pageSize, qint64 wholeUpTo, Done done)
{
    const quint64 generation = ++m_generation;
    ++m_pending;
    if (m_pending == 1)
        emit loadingChanged(true);
    // The thread may finish after the loader is destroyed; the QPointer turns the answer into a
    // no-op then.
    QPointer<CardListLoader> self(this);
    auto answer = [self, generation, done](const ResultOf<CardListStart>& result) {
        if (!self)
            return;
        if (--self->m_pending == 0)
            emit self->loadingChanged(false);
        if (generation == self->m_generation && done)
            done(result);
    };

    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        auto result = std::make_shared<ResultOf<CardListStart>>(CardListQuery(db).start(spec, pageSize, wholeUpTo));
        // Queued although the result is ready, so done never runs before load returns.
        QMetaObject::invokeMethod(this, [answer, result] { answer(*result); }, Qt::QueuedConnection);
        return;
    }
    auto result = std::make_shared<ResultOf<CardListStart>>();
    QThread* thread = QThread::create([path, spec, pageSize, wholeUpTo, result] {
        QString error;
        std::unique_ptr<DbService> reader = CollectionFile::openReader(path, &error);
        if (!reader) {
            *result = ResultOf<CardListStart>::error(QStringLiteral("数据出错"), ErrorKind::Storage);
            return;
        }
        *result = CardListQuery(reader.get()).start(spec, pageSize, wholeUpTo);
    });
    thread->setObjectName("card list");
    connect(thread, &QThread::finished, this, [answer, result] { answer(*result); });
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
}

void CardListLoader::cancel() { ++m_generation; }

#pragma once

#include "common/Log.h"
#include "service/collection/CollectionFile.h"
#include "service/collection/DbService.h"
#include "service/collection/ReaderThreads.h"

#include <QObject>
#include <QThread>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

// Runs `work` on a worker thread with a read-only connection of its own to the collection file.
// `done` runs on the context's thread with the result, or with nothing when the file could not
// be opened or the work threw (the reason is logged); it does not run at all when the context is
// gone by then.
template <typename T>
void runReaderJob(const QString& databasePath, QObject* context, std::function<T(DbService&)> work,
    std::function<void(std::optional<T>)> done)
{
    auto result = std::make_shared<std::optional<T>>();
    QThread* thread = QThread::create([databasePath, result, work = std::move(work)] {
        QString error;
        std::unique_ptr<DbService> db = CollectionFile::openReader(databasePath, &error);
        if (!db) {
            applog::e(QStringLiteral("a reader could not open the collection: %1").arg(error));
            return;
        }
        try {
            *result = work(*db);
        } catch (const std::exception& failure) {
            applog::e(QStringLiteral("a reader failed: %1").arg(QString::fromUtf8(failure.what())));
        }
    });
    thread->setObjectName(QStringLiteral("collection reader"));
    ReaderThreads::add(thread);
    QObject::connect(thread, &QThread::finished, context, [result, done = std::move(done)] {
        if (done)
            done(std::move(*result));
    });
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
}

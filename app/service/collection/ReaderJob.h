#pragma once

#include "service/collection/BackgroundWork.h"

#include <QObject>
#include <functional>
#include <optional>

// Runs `work` on a worker thread with a read-only connection of its own to the collection file.
// `done` runs on the context's thread with the result, or with nothing when the file could not
// be opened or the work threw (the reason is logged); it does not run at all when the context is
// gone by then.
template <typename T>
void runReaderJob(const QString& databasePath, QObject* context, std::function<T(DbService&)> work,
    std::function<void(std::optional<T>)> done)
{
    background::read<T>(
        databasePath, context, { QStringLiteral("collection reader") },
        [work = std::move(work)](DbService& reader, const std::atomic_bool&) { return work(reader); },
        std::move(done));
}

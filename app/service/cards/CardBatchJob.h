#pragma once

#include "common/Result.h"
#include "service/cards/CardBatchOps.h"
#include "service/collection/BackgroundWork.h"

#include <QObject>
#include <functional>
#include <memory>

class DbService;

// Runs one change of CardBatchOps off the window's thread, whatever the number of cards: on a
// worker with a write connection of its own to the collection's file, in the change's one
// transaction. Closing the collection (or the program's end) stops the job: its statement is
// ended and the transaction rolls back, so nothing is left half-written. The collection's own
// connection cannot hear the worker's commit: the caller announces it on the window's thread
// (CollectionChanges::announceAll) when the outcome is a success.
namespace CardBatchJob {

template <typename T> using Change = std::function<ResultOf<T>(CardBatchOps& ops)>;

namespace detail {
    // `work` with the writer's connection (on a worker), then `finished` on the context's thread.
    background::Job run(QObject* context, DbService& db, std::function<void(DbService& writer)> work,
        std::function<void()> finished);
    QString failedText();
}

// Starts `change` for the collection `db` is connected to; `done` gets its outcome on the
// context's thread, after this call has returned (dropped when the context is gone). A
// collection without a file (in memory) is changed through `db` itself, from the event loop.
template <typename T>
background::Job start(QObject* context, DbService& db, Change<T> change, std::function<void(const ResultOf<T>&)> done)
{
    auto outcome = std::make_shared<ResultOf<T>>(ResultOf<T>::error(detail::failedText(), ErrorKind::Storage));
    return detail::run(
        context, db,
        [outcome, change = std::move(change)](DbService& writer) {
            CardBatchOps ops(writer);
            *outcome = change(ops);
        },
        [outcome, done = std::move(done)] {
            if (done)
                done(*outcome);
        });
}

// Runs on the worker before each change, with the writer's connection open and nothing
// written yet: a test holds the change there. Empty: none.
void setWorkHookForTesting(std::function<void()> hook);

} // namespace CardBatchJob

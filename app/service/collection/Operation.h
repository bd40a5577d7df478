#pragma once

#include "common/Log.h"
#include "common/Result.h"
#include "common/Translations.h"
#include "service/collection/DbService.h"

#include <exception>
#include <type_traits>
#include <utility>

// One change of the collection as a screen asks for it. `run` opens the transaction, runs the
// action in it, catches a failure once, logs it once under the operation's name and gives back
// the outcome with what the commit changed. Services call it; screens only show its result.
//
//   return Operation::run<qint64>(db, { "createDeck", "数据出错" }, [&](DbService& tx) {
//       ...
//       return ResultOf<qint64>::success(id);
//   });
//
// An action may return the data itself (a success) or a ResultOf<T>; an outcome that is not ok
// rolls the transaction back, so a refusal never leaves half a change behind.
namespace Operation {

struct Kind {
    const char* name;       // for the log
    const char* failedText; // shown (translated) when the database refused the change
};

namespace detail {
    // Carries a refusal out of the transaction so that it rolls back.
    struct Refused {};
    template <typename R> struct IsResultOf : std::false_type {};
    template <typename U> struct IsResultOf<ResultOf<U>> : std::true_type {};
}

template <typename T, typename F> ResultOf<T> run(DbService& db, Kind kind, F&& action)
{
    using R = std::invoke_result_t<F, DbService&>;
    const quint64 commitsBefore = db.commitCount();
    ResultOf<T> outcome;
    try {
        db.transaction([&](DbService& tx) {
            if constexpr (detail::IsResultOf<R>::value) {
                outcome = action(tx);
                if (!outcome.ok())
                    throw detail::Refused {};
            } else if constexpr (std::is_void_v<R>) {
                action(tx);
                outcome = ResultOf<T>::success();
            } else {
                outcome = ResultOf<T>::success(action(tx));
            }
        });
    } catch (const detail::Refused&) {
        return outcome;
    } catch (const std::exception& e) {
        applog::e(QStringLiteral("%1 failed: %2").arg(QLatin1String(kind.name), QString::fromUtf8(e.what())));
        return ResultOf<T>::error(
            DbError::shownText(e, changeLangeString(QString::fromUtf8(kind.failedText))), ErrorKind::Storage);
    }
    if (db.commitCount() != commitsBefore)
        outcome.changes = db.lastCommitted();
    return outcome;
}

// The same for an action that only reads: no transaction, the failure caught and logged once.
template <typename T, typename F> ResultOf<T> read(Kind kind, F&& action)
{
    using R = std::invoke_result_t<F>;
    try {
        if constexpr (detail::IsResultOf<R>::value)
            return action();
        else
            return ResultOf<T>::success(action());
    } catch (const std::exception& e) {
        applog::e(QStringLiteral("%1 failed: %2").arg(QLatin1String(kind.name), QString::fromUtf8(e.what())));
        return ResultOf<T>::error(
            DbError::shownText(e, changeLangeString(QString::fromUtf8(kind.failedText))), ErrorKind::Storage);
    }
}

}

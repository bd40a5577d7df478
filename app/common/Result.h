#pragma once

#include <QString>
#include <QVariant>
#include <type_traits>

#include "common/ChangeSet.h"

// Why an operation failed. Busy: another change is still running, nothing to show.
enum class ErrorKind { None, Busy, NotFound, Storage, Invalid };

// Outcome of a core operation: code 0 with its data, or code 1 with the kind of failure and
// the message to show (already translated; empty when busy). Core code returns it; the screen
// that called decides to toast `message`.
template <typename T> struct ResultOf
{
    int code = 0;
    QString message;
    T data {};
    ErrorKind kind = ErrorKind::None;
    // What the operation's commit changed in the collection (empty when it failed, wrote
    // nothing, or ran inside a transaction that has not committed yet).
    ChangeSet changes {};

    static ResultOf success(T data = T()) { return { 0, QString(""), std::move(data), ErrorKind::None }; }
    static ResultOf error(const QString& message, ErrorKind kind = ErrorKind::Invalid)
    {
        return { 1, message, T(), kind };
    }
    static ResultOf busy() { return { 1, QString(), T(), ErrorKind::Busy }; }

    bool ok() const { return code == 0; }
    bool isBusy() const { return kind == ErrorKind::Busy; }
    // What a screen toasts for this outcome: nothing when it succeeded or was busy.
    QString shownMessage() const { return ok() || isBusy() ? QString() : message; }

    // The same outcome for a caller that wants another data type: the failure as it is, or a
    // success carrying `other`.
    template <typename U> ResultOf<U> with(U other) const
    {
        return { code, message, ok() ? std::move(other) : U(), kind, changes };
    }

    // "Result{code: 0, message: , data: 5}", for the log.
    QString toString() const;
};

// Only the untyped outcome is written to the log whole.
template <> QString ResultOf<QVariant>::toString() const;

// The untyped outcome: data of any type.
using Result = ResultOf<QVariant>;

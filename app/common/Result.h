#pragma once

#include <QString>
#include <QVariant>
#include <type_traits>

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
};

// The untyped form the first screens were written against.
struct Result : ResultOf<QVariant>
{
    Result() = default;
    Result(const ResultOf<QVariant>& other)
        : ResultOf<QVariant>(other)
    {
    }
    Result(int code, const QString& message, const QVariant& data, ErrorKind kind = ErrorKind::None)
        : ResultOf<QVariant> { code, message, data, kind }
    {
    }
    static Result success(const QVariant& data = {}) { return ResultOf<QVariant>::success(data); }
    static Result error(const QString& message, ErrorKind kind = ErrorKind::Invalid)
    {
        return ResultOf<QVariant>::error(message, kind);
    }
    static Result busy() { return ResultOf<QVariant>::busy(); }
    QString toString() const;
};

#pragma once

#include <QString>
#include <QVariant>

// Outcome of a deck-service or template-engine operation: code 0 with optional data, or
// code 1 with the Chinese message to show.
struct Result
{
    int code = 0;
    QString message;
    QVariant data;

    static Result success(const QVariant& data = {}) { return { 0, QString(""), data }; }
    static Result error(const QString& message) { return { 1, message, {} }; }

    bool ok() const { return code == 0; }
    QString toString() const;
};

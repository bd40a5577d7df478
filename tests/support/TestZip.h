#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace testzip {

// A ZIP archive in memory with the given entries in order (names ending in "/" are folders).
// Names are written as given, unsafe ones included, to test readers.
QByteArray make(const QList<QPair<QString, QByteArray>>& entries);
// The same with names given as bytes and stored as they are, without the UTF-8 flag (as the
// archivers of Chinese Windows write GBK names). Each name needs at least as many bytes as
// "~<index>~".
QByteArray makeWithRawNames(const QList<QPair<QByteArray, QByteArray>>& entries);

// A member made while it is written, never held: head, then body `times` times, then tail.
struct Repeated {
    QString name;
    QByteArray head;
    QByteArray body;
    qint64 times = 0;
    QByteArray tail;
};

// A ZIP file at path with the entries and then the repeated member (deflated fast).
void writeFile(const QString& path, const QList<QPair<QString, QByteArray>>& entries, const Repeated& repeated);
// A ZIP file at path with the entries.
void writeFile(const QString& path, const QList<QPair<QString, QByteArray>>& entries);

} // namespace testzip

#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace testzip {

// A ZIP archive in memory with the given entries in order (names ending in "/" are folders).
// Names are written as given, unsafe ones included, to test readers.
QByteArray make(const QList<QPair<QString, QByteArray>>& entries);

} // namespace testzip

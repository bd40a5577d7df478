#pragma once

#include "common/OrderedJson.h"
#include "common/Result.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

// The synced row tables (cards, notes, remarks, revlog) travel as JSON arrays of their column
// values in table order; the collection row travels as an object of its columns.
namespace SyncTables {

// The columns of a row table in the order the arrays carry them; empty for any other table.
const QStringList& columnsOf(const QString& table);
// Position of the modification stamp in a row array (revlog: the id itself).
int stampColumnOf(const QString& table);

// A row map as its array of column values.
OJson encodeRow(const QString& table, const QVariantMap& row);

// A received row array as a row map, checked column by column: the array must have the
// table's length, integer columns integers and text columns texts. A null text becomes "".
// A failure (kind Invalid, the reason as its message) for anything else.
ResultOf<QVariantMap> decodeRow(const QString& table, const OJson& array);

// Columns of `col` a server may set (never the id). The JSON members are texts.
const QStringList& colColumns();
// A received `col` object: only the known columns, each of its type; unknown members are
// ignored. The JSON members (conf, models, decks, dconf) may come as text or as objects.
ResultOf<QVariantMap> decodeCol(const OJson& object);

} // namespace SyncTables

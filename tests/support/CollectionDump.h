#pragma once

#include <QString>

class DbService;

namespace testdb {

// Every row of the tables a sync or an import may change (col, cards, notes, revlog, remarks),
// in id order, as text: two collections with the same text hold the same data.
QString dumpCollection(DbService& db);

} // namespace testdb

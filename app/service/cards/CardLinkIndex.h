#pragma once

#include <QList>
#include <optional>

class DbService;

// Which notes link to which card, for the back-links of the card view. Searching the fields of
// every note for each card shown would scan the whole notes table every time, so the links
// are gathered in one pass and gathered again only after notes have changed: temporary
// triggers on the connection count its note writes, and SQLite's data_version reports
// commits made through other connections.
class CardLinkIndex {
public:
    // Ids of the notes whose fields hold a link to the card, ascending. Throws DbError when
    // the notes cannot be read.
    // `rowsJustRead`: the caller has just read rows on this connection outside a transaction,
    // so the connection has seen every commit up to now and needs no extra look at the file.
    static QList<qint64> notesLinkingTo(DbService& db, qint64 cardId, bool rowsJustRead = false);
};

#pragma once

#include "common/OrderedJson.h"
#include "common/Result.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <memory>
#include <optional>

class DbService;

// The collection row `col`, decoded once per change of the database. The deck list reads the
// row several times per load (the note types, the deck records, each top-level deck's options
// group); the large `models` text and the JSON members are decoded here only when the
// database changed since the last look.
struct ColSnapshot
{
    struct DeckRecord
    {
        qint64 id;
        QString name;
    };

    QVariantMap row;
    // The deck records: nothing when the text is not a JSON object and no entry could be
    // recovered from it.
    std::optional<OJson> decks;
    // The text was damaged: `decks` holds only the entries that could be read whole.
    bool decksDamaged = false;
    std::optional<OJson> dconf;
    std::optional<OJson> conf;
    // Deck records with an integer id and a text name, in member order.
    QList<DeckRecord> records;
    // The note types: readable, and whether every built-in type is among them.
    bool modelsReadable = false;
    bool builtInModelsPresent = false;

    // The row as it is now; nothing when the collection has no row. Throws DbError when the
    // row cannot be read. `rowsJustRead`: the caller read rows of this connection just now,
    // outside a transaction, so the connection has seen every commit and the look needs no
    // statement of its own while nothing changed.
    static std::shared_ptr<const ColSnapshot> current(DbService& db, bool rowsJustRead = false);
    // The same for a screen: a row that cannot be read is logged and fails with "数据出错".
    static ResultOf<std::shared_ptr<const ColSnapshot>> read(DbService& db);
    // The entries of a damaged deck-records text that are whole JSON objects with an id and a
    // name, in their order; nothing when the text does not start like an object.
    static std::optional<OJson> recoverDecks(const QString& text);
};

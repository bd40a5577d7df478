#pragma once

#include "service/cards/CardListQuery.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class CardListLoader;
class CardRows;
class DbService;

// A card list in card id order over one fixed filter, for the lists that are not one of
// CardListQuery's kinds: the favourites of a deck and its sub-decks, and the cards a note can
// link to. Counted in one SQL count; a page is read after the id of the row before it, so a page
// at the end of a long list costs what the first one does.
class IdOrderedCards {
public:
    enum Kind { Favourites, LinkSearch };

    // The cards of the decks whose note's tags contain "marked".
    static IdOrderedCards favouritesOf(const QList<qint64>& deckIds);
    // Every card for an empty keyword, else the cards of the notes whose fields contain it (as
    // written: "%" and "_" are plain characters; ASCII letters in any case).
    static IdOrderedCards linkSearch(const QString& keyword);

    Kind kind() const { return m_kind; }

    // The count and the first `pageSize` rows with their keys; `complete` when that is all.
    ResultOf<CardListStart> start(DbService& db, qint64 pageSize) const;
    // `limit` rows from `offset`, counted on from the row whose key is `after` when that is given.
    ResultOf<CardPageRows> page(DbService& db, qint64 offset, qint64 limit, const QVariantList& after) const;
    ResultOf<qint64> count(DbService& db) const;
    ResultOf<QList<qint64>> ids(DbService& db) const;

    // Reads the start on `loader`'s workers (or on `db` without a collection file) and hands
    // `done` the list, whose later pages are read on the same workers as they are asked for.
    // Dropped when the loader is gone.
    using ListDone = std::function<void(const ResultOf<std::shared_ptr<CardRows>>&)>;
    void load(CardListLoader* loader, const QString& path, DbService* db, ListDone done) const;
    // `start` as a list read a page at a time: at once on `db` when a row is needed now, on
    // `loader`'s workers when rows are requested.
    std::shared_ptr<CardRows> rows(
        DbService& db, CardListStart start, QPointer<CardListLoader> loader, const QString& path) const;

private:
    // The filter's FROM and WHERE text (fixed fragments) and its bound values.
    QString fromWhere() const;
    QVariantList binds() const;

    Kind m_kind = Favourites;
    QList<qint64> m_deckIds;
    QString m_keyword;
};

#pragma once

#include "service/cards/CardListQuery.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class CardListLoader;
class CardRows;
class DbService;
class SqlStatement;
class SqlText;

// The deck page's lists of the last 24 hours, read a page at a time in review order: the study
// record (a card once per review) and the recent hard cards (a card once per 忘记 answer, then
// once per 困难 answer of a card in review). Each of these parts keeps its first 10,000 reviews.
// A row carries the columns of `cards` only; its place is the review's id, so a page at the end
// of a long list costs what the first one does.
class ReviewLogCards {
public:
    enum Kind { StudyRecord, HardCards };
    static constexpr qint64 kPartLimit = 10000;

    // The reviews after `sinceMs` (epoch milliseconds) of cards in the decks.
    ReviewLogCards(Kind kind, const QList<qint64>& deckIds, qint64 sinceMs);

    Kind kind() const { return m_kind; }

    // The count and the first `pageSize` rows with their keys; fixes where each part ends, so
    // the pages read later keep to the same rows.
    ResultOf<CardListStart> start(DbService& db, qint64 pageSize);
    // `limit` rows from `offset`, counted on from the row whose key is `after` when that is given.
    ResultOf<CardPageRows> page(DbService& db, qint64 offset, qint64 limit, const QVariantList& after) const;
    // The card ids of the whole list, in its order (a card listed twice, twice).
    ResultOf<QList<qint64>> ids(DbService& db) const;

    // Reads the start on `loader`'s workers (or on `db` without a collection file) and hands
    // `done` the list, whose later pages are read on the same workers as they are asked for.
    // Dropped when the loader is gone.
    using ListDone = std::function<void(const ResultOf<std::shared_ptr<CardRows>>&)>;
    void load(CardListLoader* loader, const QString& path, DbService* db, ListDone done) const;
    // A started list read a page at a time: at once on `db` when a row is needed now, on
    // `loader`'s workers when rows are requested.
    std::shared_ptr<CardRows> rows(
        DbService& db, CardListStart start, QPointer<CardListLoader> loader, const QString& path) const;

private:
    int partCount() const { return m_kind == HardCards ? 2 : 1; }
    // The part's rows from the review after `afterId`, up to its last review when that is known.
    SqlStatement part(int index, const SqlText& columns, std::optional<qint64> afterId) const;

    Kind m_kind;
    QString m_deckIds;
    qint64 m_since = 0;
    // The id of each part's last listed review, once the start found the part longer than its limit.
    std::array<std::optional<qint64>, 2> m_lastReview;
};

#pragma once

#include "service/cards/CardListQuery.h"

#include <QList>
#include <QMetaType>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>

class CardListLoader;
class CardRows;
class DbService;

// The cards whose notes link to a card (its back-links), in note then card order, at most
// kLimit of them. Either rows at hand (the view card's own list), or the back-links of a set of
// notes read from the collection a page at a time, each page after the (note id, card id) of the
// row before it; or the failure of finding those notes.
class BackLinkCards {
public:
    static constexpr qint64 kLimit = 10000;

    BackLinkCards() = default;
    // Rows at hand, listed as they are.
    BackLinkCards(const QVariantList& rows);
    // The cards of the notes (from the link index).
    static BackLinkCards ofNotes(const QList<qint64>& noteIds);
    // The back-links of the card, through `db`'s link index; failed when the notes cannot be read.
    static BackLinkCards of(DbService& db, qint64 cardId);
    static BackLinkCards failed(const QString& message);

    bool isHeld() const { return m_held.has_value(); }
    // The rows at hand (empty for a list read from the collection).
    QVariantList heldRows() const { return m_held.value_or(QVariantList()); }

    // The count and the first `pageSize` rows with their keys; fixes where the list ends, so the
    // pages read later keep to the same rows. A held list is complete at once.
    ResultOf<CardListStart> start(DbService& db, qint64 pageSize);
    // `limit` rows from `offset`, counted on from the row whose key is `after` when that is given.
    ResultOf<CardPageRows> page(DbService& db, qint64 offset, qint64 limit, const QVariantList& after) const;
    ResultOf<QList<qint64>> ids(DbService& db) const;

    // A started list read a page at a time: at once on `db` when a row is needed now, on
    // `loader`'s workers when rows are requested.
    std::shared_ptr<CardRows> rows(
        DbService& db, CardListStart start, QPointer<CardListLoader> loader, const QString& path) const;

private:
    std::optional<QVariantList> m_held;
    QString m_failure;
    // The notes as a JSON array, bound as one value.
    QString m_notes = QStringLiteral("[]");
    // The key of the last listed row, once the start found more rows than the limit.
    std::optional<QVariantList> m_last;
};

Q_DECLARE_METATYPE(BackLinkCards)

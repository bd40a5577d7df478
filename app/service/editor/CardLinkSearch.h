#pragma once

#include "common/Result.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

class DbService;

// Finds the cards a note can link to, a page at a time (the card search sheet fetches the next
// page as the user scrolls), and makes the link for a chosen card.
class CardLinkSearch
{
public:
    static constexpr int kPageSize = 60;

    // Card rows, by card id: every card for an empty keyword, otherwise the cards of the notes
    // whose fields contain the keyword (as written, "%" and "_" included; ASCII letters in any
    // case). Throws DbError.
    static QList<QVariantMap> page(DbService& db, const QString& keyword, int offset, int limit = kPageSize);
    // The same, a database failure logged and returned.
    static ResultOf<QList<QVariantMap>> readPage(DbService& db, const QString& keyword, int offset);

    // The text of a card link: the sort field up to its first "@", at most 10 characters.
    static QString linkLabel(const QString& sortField);

    // The page call that inserts the link to the card: its id and "@" with the label of its note.
    // A card whose note is gone fails with "没找到对应的笔记"; a database failure is logged and
    // returned.
    static ResultOf<QString> linkCall(DbService& db, const QVariantMap& card);
};

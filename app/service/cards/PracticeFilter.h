#pragma once

#include "common/Result.h"
#include "service/cards/CardListQuery.h"
#include "service/collection/SqlText.h"

#include <QList>
#include <QString>
#include <QVariantMap>

class DbService;

// The card classes of the filtered practice list: four classes of one filter type (by the eases
// of the review log, by flag, or by learning state), over a deck and its sub-decks or the whole
// collection, optionally narrowed to the cards whose note fields contain a keyword. A card may be
// in several classes. Rows carry every column of `cards`; each card appears once.
class PracticeFilter {
public:
    enum Type { ByAnswer = 0, ByFlag = 1, ByState = 2 };
    static constexpr int kTypeCount = 3;
    static constexpr int kClassCount = 4;

    // The label of class `classIndex` (0..3) of the type, shown as it stands.
    static QString classLabel(int type, int classIndex);

    // The cards of one class. With a keyword only the cards whose note fields contain it
    // (literally: "%", "_" and quotes are plain characters; ASCII letters in either case); an
    // empty keyword leaves the class as it is. Fails (Invalid) for a type or class out of range.
    static ResultOf<QList<QVariantMap>> classCards(DbService& db, int type, int classIndex,
        const CardListScope& scope, const QString& keyword = {});
    // The class as a card list (in creation order) for CardListQuery: counted and read a page at
    // a time.
    static CardListSpec spec(int type, int classIndex, const CardListScope& scope, const QString& keyword = {});
    // The SQL condition of the class over `cards`, with one "?" for the ease or flag (the class
    // index + 1) unless the type is ByState; null for a type or class out of range.
    static SqlText classCondition(int type, int classIndex);
};

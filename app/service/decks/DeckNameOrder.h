#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// The order of deck names: level by level in natural order (digit runs by value, Chinese
// numerals as numbers), a parent before its sub-decks. Pure: no database, no globals.
class DeckNameOrder
{
public:
    static inline const QString kSeparator = QStringLiteral("::");

    // Negative, zero or positive.
    static int compareDecks(const QString& a, const QString& b);
    static int compareNatural(const QString& a, const QString& b);
    // compareDecks in two steps, for sorting many names: the levels with numerals rewritten.
    static QStringList deckSortKey(const QString& name);
    static int compareDeckSortKeys(const QStringList& a, const QStringList& b);
    static QString chineseNumberToArabic(const QString& text);
    static qint64 parseChineseNumber(const QString& text);

    // The deck itself or one of its sub-decks.
    static bool inSubtree(const QString& name, const QString& root);
    // Stable sort of (id, name) pairs by name, each name's levels rewritten only once.
    static void sort(QList<QPair<qint64, QString>>& decks);
};

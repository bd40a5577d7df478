#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// The rows of the deck picker: the top-level decks, and the children of every expanded deck
// right after it, in natural order. Pure: works on the deck records it is given.
class DeckPickerTree
{
public:
    explicit DeckPickerTree(QVariantList decks = {});

    // Full names of the rows on screen, in display order.
    const QStringList& shownNames() const { return m_shown; }
    bool isExpanded(const QString& name) const { return m_expanded.contains(name); }
    const QVariantList& decks() const { return m_decks; }
    // The records whose name is the given one (one per record, duplicates included).
    QVariantList recordsNamed(const QString& name) const;

    // Opens a closed deck (its children follow it) or closes an open one (all its descendants go).
    void toggle(const QString& name);
    // Back to the top level with other records (after a deck was created).
    void reset(QVariantList decks);

    // Levels are the parts of the name split at "::"; a top-level deck has level 1.
    static int level(const QString& name);
    // Level by level with a natural-order comparison (digit runs by value), parents first.
    static bool lessThan(const QString& a, const QString& b);

private:
    void sortShown();
    void showChildren(const QString& name);

    QVariantList m_decks;
    QStringList m_shown;
    QStringList m_expanded;
};

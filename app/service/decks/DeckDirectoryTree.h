#pragma once

#include "common/Result.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

class DbService;

// The sub-deck tree of a deck page's directory: the decks below the page's deck in one of two
// orders, how many cards lie directly in each deck, which rows and card lists are visible and
// which decks are expanded. The cards themselves are not held: a card section names its deck and
// the number of its cards, and its rows are read a page at a time where it is shown. Writes nothing.
class DeckDirectoryTree {
public:
    enum Order { ByName = 0, ByCreation = 1 };

    // One section of the tree in order: a deck (a row) or the cards lying directly in the deck
    // of the section before it (or in the page's deck), in creation order.
    struct Section {
        bool isDeck = false;
        QVariantMap deck; // members "id" and "name"
        // A card section: the deck the cards lie in and how many there are (never 0).
        qint64 cardDeckId = 0;
        qint64 cardCount = 0;
    };
    // A section as it is shown: a row with its depth below the page's deck, or a card list.
    struct Visible {
        int section = 0;
        bool isDeck = false;
        int level = 0;
        bool expanded = false;
    };

    // Natural order of two deck names level by level: digit runs by value (Chinese numerals are
    // ordinary characters), a parent before its descendants in both directions; descending
    // reverses only the order among siblings.
    static int compareDecks(const QString& a, const QString& b, bool descending);
    // The decks in creation (id) order within each parent, depth-first; decks whose parent is not
    // in the list are roots.
    static QList<QVariantMap> sortDecksById(const QList<QVariantMap>& decks, bool descending);
    // The name without its last "::" part; nothing for a name of one part.
    static std::optional<QString> getParent(const QString& name);

    // Reads the tree of the page's deck: its records in `decks` (the collection's deck records),
    // the subtree's ids and the card rows. Keeps the expanded names. Throws DbError.
    void load(DbService& db, const QString& pageDeckName, const QList<QVariantMap>& decks,
        const QList<qint64>& treeIds, int order, bool descending);
    // Reads the tree of the deck from the collection as it is now (an empty tree when the deck
    // is gone). A database failure is logged and returned; the tree is then left as it was.
    ResultOf<bool> loadDeck(DbService& db, qint64 deckId, const QString& pageDeckName, int order, bool descending);

    void toggleExpanded(const QString& name);
    bool isExpanded(const QString& name) const { return m_expanded.contains(name); }
    QList<Visible> visible() const;
    // Cards of the deck and all its sub-decks.
    qint64 totalCount(const QString& deckName) const;

    int deckLevel() const { return m_deckLevel; }
    const QStringList& originDeckNames() const { return m_originNames; }
    const QList<Section>& sections() const { return m_sections; }
    const QStringList& expandedDeckNames() const { return m_expanded; }
    // The decks of every card section, shown or not, in section order.
    QList<qint64> cardDeckIds() const;
    // The cards of every card section, shown or not.
    qint64 listedCardCount() const;
    // Takes what `loaded` read (a load made elsewhere, on a worker), keeping this tree's
    // expanded names: those changed while it was read stay changed.
    void takeLoaded(DeckDirectoryTree&& loaded);

private:
    int m_deckLevel = 0;
    QList<QVariantMap> m_subDecks;
    QStringList m_originNames;
    QList<Section> m_sections;
    QStringList m_expanded;
    QHash<QString, qint64> m_directCounts;
};

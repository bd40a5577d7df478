/*
 * Builds the directory of a deck page. load keeps the collection's deck records whose ids are in
 * the subtree and orders them by name or by id. It counts each deck's own cards with one grouped
 * query and lays everything out as a flat list of deck sections, each followed by a card section
 * when that deck holds cards directly. visible walks that list against the expanded names to pick
 * the rows and card lists shown, and totalCount sums the per-name counts over a subtree. loadDeck
 * runs load as a read operation, and takeLoaded swaps in a tree read elsewhere while keeping the
 * current expanded names.
 */
#include "service/decks/DeckDirectoryTree.h"

#include "service/collection/DbService.h"
#include "service/decks/DeckNameOrder.h"
#include "service/study/TodayQueues.h"
#include "service/collection/Operation.h"
#include "service/decks/DecksService.h"

#include <QSet>
#include <algorithm>

namespace {

const QString kSeparator = QStringLiteral("::");

QString nameOf(const QVariantMap& deck) { return deck.value("name").toString(); }
qint64 idOf(const QVariantMap& deck) { return deck.value("id").toLongLong(); }

// Depth-first: the deck, then each child with its own children. Two records of one name are both
// appended, but the children under that name follow only the first.
void addWithChildren(const QVariantMap& deck, const QHash<QString, QList<QVariantMap>>& children,
    QList<QVariantMap>& result, QSet<QString>& seen)
{
    result.append(deck);
    const QString name = nameOf(deck);
    if (seen.contains(name))
        return; // two records of one name list their children once
    seen.insert(name);
    for (const QVariantMap& child : children.value(name))
        addWithChildren(child, children, result, seen);
}

} // namespace

// The first level that differs decides. When one name is a prefix of the other, the shorter one
// (the parent) comes first even when descending, because descending only swaps the arguments
// within a level. Example: "A::2" against "A::10" compares 2 with 10 at the second level and gives
// -1, or 1 when descending.
int DeckDirectoryTree::compareDecks(const QString& a, const QString& b, bool descending)
{
    // Digit runs by value; Chinese numerals are characters like any other here.
    const QStringList pa = a.split(kSeparator);
    const QStringList pb = b.split(kSeparator);
    for (int i = 0; i < pa.size() && i < pb.size(); ++i) {
        const int c = descending ? DeckNameOrder::compareNatural(pb[i], pa[i]) : DeckNameOrder::compareNatural(pa[i], pb[i]);
        if (c != 0)
            return c;
    }
    return pa.size() == pb.size() ? 0 : (pa.size() < pb.size() ? -1 : 1);
}

// "A::B::C" gives "A::B"; "A" gives nothing.
std::optional<QString> DeckDirectoryTree::getParent(const QString& name)
{
    QStringList parts = name.split(kSeparator);
    if (parts.size() <= 1)
        return std::nullopt;
    parts.removeLast();
    return parts.join(kSeparator);
}

QList<QVariantMap> DeckDirectoryTree::sortDecksById(const QList<QVariantMap>& decks, bool descending)
{
    QSet<QString> names;
    for (const QVariantMap& deck : decks)
        names.insert(nameOf(deck));
    QHash<QString, QList<QVariantMap>> children;
    QList<QVariantMap> roots;
    // A deck is still filed under its parent's name even when it becomes a root. Since that parent
    // is never visited, the deck is listed only once.
    for (const QVariantMap& deck : decks) {
        const auto parent = getParent(nameOf(deck));
        if (parent)
            children[*parent].append(deck);
        if (!parent || !names.contains(*parent))
            roots.append(deck);
    }
    auto byId = [descending](const QVariantMap& a, const QVariantMap& b) {
        return descending ? idOf(a) > idOf(b) : idOf(a) < idOf(b);
    };
    std::stable_sort(roots.begin(), roots.end(), byId);
    for (auto it = children.begin(); it != children.end(); ++it)
        std::stable_sort(it->begin(), it->end(), byId);
    QList<QVariantMap> result;
    QSet<QString> seen;
    for (const QVariantMap& root : roots)
        addWithChildren(root, children, result, seen);
    return result;
}

void DeckDirectoryTree::load(DbService& db, const QString& pageDeckName, const QList<QVariantMap>& decks,
    const QList<qint64>& treeIds, int order, bool descending)
{
    m_subDecks.clear();
    m_originNames.clear();
    m_sections.clear();
    m_directCounts.clear();
    // The page deck's depth in parts: "A::B" gives 2, so its direct sub-decks have 3 parts and
    // become origin names.
    m_deckLevel = int(pageDeckName.split(kSeparator).size());

    QList<QVariantMap> sorted = decks;
    // Sorting by id first puts m_subDecks in creation order. Only the ids in treeIds count, and
    // they can include the page's own deck.
    std::stable_sort(sorted.begin(), sorted.end(), [](const QVariantMap& a, const QVariantMap& b) { return idOf(a) < idOf(b); });
    const QSet<qint64> inTree(treeIds.begin(), treeIds.end());
    for (const QVariantMap& deck : std::as_const(sorted)) {
        if (!inTree.contains(idOf(deck)))
            continue;
        m_subDecks.append(QVariantMap { { "id", idOf(deck) }, { "name", nameOf(deck) } });
        if (nameOf(deck).split(kSeparator).size() == m_deckLevel + 1)
            m_originNames.append(nameOf(deck));
    }

    QList<QVariantMap> ordered = m_subDecks;
    if (order == ByName)
        std::stable_sort(ordered.begin(), ordered.end(), [descending](const QVariantMap& a, const QVariantMap& b) {
            return compareDecks(nameOf(a), nameOf(b), descending) < 0;
        });
    else
        ordered = sortDecksById(ordered, descending);

    // One count of the subtree's cards by deck; the rows are read where a section is shown.
    QHash<qint64, qint64> byDeck;
    // json_each expands the id array bound to the one placeholder, so the whole subtree is counted
    // in one query. A deck without cards has no row and reads as 0.
    for (const QVariantMap& row : db.rawQuery(
             "SELECT did, count() AS n FROM cards WHERE did IN (SELECT value FROM json_each(?)) GROUP BY did",
             { TodayQueues::idsJson(treeIds) }))
        byDeck[row.value("did").toLongLong()] = row.value("n").toLongLong();
    // The page deck's own cards form a section at its place in the order, normally the first.
    for (const QVariantMap& deck : std::as_const(ordered)) {
        // A deck section is added only for decks deeper than the page deck, so the page deck
        // contributes just its card section. Example: page "A" with 5 cards and "A::B" with none
        // gives [cards of A (5), deck A::B].
        const qint64 cards = byDeck.value(idOf(deck));
        // += merges the counts of records that share a name.
        m_directCounts[nameOf(deck)] += cards;
        if (nameOf(deck).split(kSeparator).size() > m_deckLevel)
            m_sections.append({ true, deck, 0, 0 });
        if (cards > 0)
            m_sections.append({ false, {}, idOf(deck), cards });
    }
}

void DeckDirectoryTree::toggleExpanded(const QString& name)
{
    // Collapsing also drops every expanded descendant among the sub-decks, so reopening the deck
    // shows only its next level.
    if (m_expanded.contains(name)) {
        m_expanded.removeAll(name);
        for (const QVariantMap& deck : std::as_const(m_subDecks)) {
            const QString other = nameOf(deck);
            if (other == name || other.startsWith(name + kSeparator))
                m_expanded.removeOne(other);
        }
    } else {
        m_expanded.append(name);
    }
}

// A deck row shows when it is a direct child of the page deck or of an expanded name. A card
// section shows when the deck section before it is expanded. showCards starts true so that the
// page deck's own cards, which come before any deck section, are shown.
QList<DeckDirectoryTree::Visible> DeckDirectoryTree::visible() const
{
    QList<Visible> shown;
    bool showCards = true;
    for (int i = 0; i < m_sections.size(); ++i) {
        const Section& section = m_sections[i];
        if (!section.isDeck) {
            if (showCards)
                shown.append({ i, false, 0, false });
            continue;
        }
        const QString name = nameOf(section.deck);
        // The level counts parts below the page deck, so a direct child has level 1.
        const int parts = int(name.split(kSeparator).size());
        const bool expanded = m_expanded.contains(name);
        bool rowShown = m_originNames.contains(name);
        for (const QString& open : m_expanded)
            if (!rowShown && name.startsWith(open + kSeparator) && parts == open.split(kSeparator).size() + 1)
                rowShown = true;
        if (rowShown)
            shown.append({ i, true, parts - m_deckLevel, expanded });
        showCards = expanded;
    }
    return shown;
}

qint64 DeckDirectoryTree::totalCount(const QString& deckName) const
{
    qint64 total = 0;
    // Adds the direct counts of every name that DeckNameOrder::inSubtree places under deckName,
    // the deck's own included when it is in the map.
    for (auto it = m_directCounts.begin(); it != m_directCounts.end(); ++it)
        if (DeckNameOrder::inSubtree(it.key(), deckName))
            total += it.value();
    return total;
}

QList<qint64> DeckDirectoryTree::cardDeckIds() const
{
    QList<qint64> ids;
    for (const Section& section : m_sections)
        if (!section.isDeck)
            ids.append(section.cardDeckId);
    return ids;
}

qint64 DeckDirectoryTree::listedCardCount() const
{
    qint64 total = 0;
    for (const Section& section : m_sections)
        total += section.cardCount;
    return total;
}

void DeckDirectoryTree::takeLoaded(DeckDirectoryTree&& loaded)
{
    // The expanded names are saved before the move assignment overwrites them and restored after
    // it.
    QStringList expanded = std::move(m_expanded);
    *this = std::move(loaded);
    m_expanded = std::move(expanded);
}

ResultOf<bool> DeckDirectoryTree::loadDeck(
    DbService& db, qint64 deckId, const QString& pageDeckName, int order, bool descending)
{
    return Operation::read<bool>({ "directory load", "数据出错" }, [&] {
        DecksService service(db);
        QList<QVariantMap> decks;
        for (const QVariant& deck : service.getAllDecks())
            decks.append(deck.toMap());
        QList<qint64> ids;
        try {
            // getChildrenId throwing invalid_argument leaves ids empty, so load clears the tree
            // and builds no sections.
            ids = service.getChildrenId(deckId);
        } catch (const std::invalid_argument&) {
            // The deck is gone: an empty tree.
        }
        load(db, pageDeckName, decks, ids, order, descending);
        return true;
    });
}

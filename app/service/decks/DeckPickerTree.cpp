/*
 * Keeps the deck picker's visible rows as a list of full deck names beside the list of expanded
 * names, both starting over when reset is given records. toggle adds or removes the rows under one
 * name and then sorts the list again with lessThan, so a parent always precedes its children.
 * Several records with the same name make one row, and recordsNamed returns all of them.
 */
#include "service/decks/DeckPickerTree.h"

#include "service/decks/DeckNameOrder.h"

#include <algorithm>

namespace {

// A record that is not a map, or has no name, gives an empty name.
QString nameOf(const QVariant& deck) { return deck.toMap().value("name").toString(); }

}

DeckPickerTree::DeckPickerTree(QVariantList decks) { reset(std::move(decks)); }

void DeckPickerTree::reset(QVariantList decks)
{
    m_decks = std::move(decks);
    m_shown.clear();
    // Expanded state is dropped, so every deck starts closed.
    m_expanded.clear();
    for (const QVariant& deck : m_decks) {
        const QString name = nameOf(deck);
        // Records that share a name are drawn together under it, once.
        if (!name.contains(DeckNameOrder::kSeparator) && !m_shown.contains(name))
            m_shown.append(name);
    }
    sortShown();
}

int DeckPickerTree::level(const QString& name) { return int(name.split(DeckNameOrder::kSeparator).size()); }

bool DeckPickerTree::lessThan(const QString& a, const QString& b)
{
    const QStringList left = a.split(DeckNameOrder::kSeparator);
    const QStringList right = b.split(DeckNameOrder::kSeparator);
    const qsizetype common = std::min(left.size(), right.size());
    for (qsizetype i = 0; i < common; ++i) {
        const int result = DeckNameOrder::compareNatural(left[i], right[i]);
        if (result != 0)
            return result < 0;
    }
    // When all shared parts are equal, the shorter name (the parent) comes first: "A" before
    // "A::B".
    return left.size() < right.size();
}

void DeckPickerTree::sortShown() { std::stable_sort(m_shown.begin(), m_shown.end(), lessThan); }

QVariantList DeckPickerTree::recordsNamed(const QString& name) const
{
    QVariantList records;
    for (const QVariant& deck : m_decks)
        if (nameOf(deck) == name)
            records.append(deck);
    return records;
}

void DeckPickerTree::toggle(const QString& name)
{
    const int depth = level(name);
    const QString prefix = name + DeckNameOrder::kSeparator;
    // removeOne's result tells whether the deck was open. Closing removes every shown descendant
    // at any depth but leaves their own names in m_expanded.
    if (m_expanded.removeOne(name)) {
        for (const QVariant& deck : m_decks) {
            const QString child = nameOf(deck);
            if (level(child) > depth && child.startsWith(prefix))
                m_shown.removeOne(child);
        }
    } else {
        m_expanded.append(name);
        showChildren(name);
    }
    sortShown();
}

void DeckPickerTree::showChildren(const QString& name)
{
    const int depth = level(name);
    const QString prefix = name + DeckNameOrder::kSeparator;
    for (const QVariant& deck : m_decks) {
        const QString child = nameOf(deck);
        // Only direct children are added here; deeper rows come through the recursion for children
        // still marked expanded.
        if (level(child) != depth + 1 || !child.startsWith(prefix) || m_shown.contains(child))
            continue;
        m_shown.append(child);
        // A sub-deck left open when its parent was closed opens again with it.
        if (m_expanded.contains(child))
            showChildren(child);
    }
}

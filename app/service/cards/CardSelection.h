#pragma once

#include <QHash>
#include <QList>
#include <QVariantMap>

// The selection of a card list page: selection mode, the selected ids in the order picked
// (an id may stand twice after "全选" followed an own pick, and is counted twice) and whether
// "全选" was used last. The batch operations read `ids()`; after each one the page calls
// `operationDone()`.
class CardSelection
{
public:
    bool selectionMode() const { return m_selectionMode; }
    void setSelectionMode(bool on) { m_selectionMode = on; }
    const QList<qint64>& ids() const { return m_ids; }
    bool allSelected() const { return m_allSelected; }
    // Asked for every cell drawn: answered from a count per id, whatever the length of the selection.
    bool contains(qint64 cardId) const { return m_counts.contains(cardId); }

    // A tap on a card while selecting: its first occurrence leaves, or it is appended.
    void toggle(qint64 cardId);
    // "全选" appends every row's id of the list shown, in its order, to what is selected;
    // "反选" (after "全选") empties the selection.
    void selectAll(const QList<QVariantMap>& rows);
    // "全选" with the list's ids read elsewhere.
    void selectAll(const QList<qint64>& ids);
    // After a batch operation: nothing selected and selection mode off; allSelected stays.
    void operationDone();

private:
    void append(qint64 cardId);

    bool m_selectionMode = false;
    bool m_allSelected = false;
    QList<qint64> m_ids;
    QHash<qint64, int> m_counts;
};

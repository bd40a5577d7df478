#pragma once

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
    bool contains(qint64 cardId) const { return m_ids.contains(cardId); }

    // A tap on a card while selecting: its first occurrence leaves, or it is appended.
    void toggle(qint64 cardId);
    // "全选" appends every row's id of the list shown, in its order, to what is selected;
    // "反选" (after "全选") empties the selection.
    void selectAll(const QList<QVariantMap>& rows);
    // After a batch operation: nothing selected and selection mode off; allSelected stays.
    void operationDone();

private:
    bool m_selectionMode = false;
    bool m_allSelected = false;
    QList<qint64> m_ids;
};

/*
 * Keeps the picked ids in order beside a per-id count in m_counts, so contains() is a hash lookup
 * and an id appended twice by selectAll counts twice.
 */
#include "service/cards/CardSelection.h"

void CardSelection::append(qint64 cardId)
{
    m_ids.append(cardId);
    ++m_counts[cardId];
}

void CardSelection::toggle(qint64 cardId)
{
    const auto count = m_counts.find(cardId);
    if (count == m_counts.end()) {
        append(cardId);
        return;
    }
    // Removes the first occurrence; a duplicate stays selected until its count reaches 0.
    m_ids.removeAt(m_ids.indexOf(cardId));
    if (--count.value() == 0)
        m_counts.erase(count);
}

void CardSelection::selectAll(const QList<QVariantMap>& rows)
{
    QList<qint64> ids;
    ids.reserve(rows.size());
    for (const QVariantMap& row : rows)
        ids.append(row.value("id").toLongLong());
    selectAll(ids);
}

void CardSelection::selectAll(const QList<qint64>& ids)
{
    // A second 全选 clears the selection instead of appending.
    if (m_allSelected) {
        m_allSelected = false;
        m_ids.clear();
        m_counts.clear();
        return;
    }
    m_allSelected = true;
    m_ids.reserve(m_ids.size() + ids.size());
    for (const qint64 id : ids)
        append(id);
}

void CardSelection::operationDone()
{
    m_ids.clear();
    m_counts.clear();
    m_selectionMode = false;
}

#include "service/cards/CardSelection.h"

void CardSelection::toggle(qint64 cardId)
{
    const qsizetype at = m_ids.indexOf(cardId);
    if (at >= 0)
        m_ids.removeAt(at);
    else
        m_ids.append(cardId);
}

void CardSelection::selectAll(const QList<QVariantMap>& rows)
{
    if (m_allSelected) {
        m_allSelected = false;
        m_ids.clear();
        return;
    }
    m_allSelected = true;
    for (const QVariantMap& row : rows)
        m_ids.append(row.value("id").toLongLong());
}

void CardSelection::operationDone()
{
    m_ids.clear();
    m_selectionMode = false;
}

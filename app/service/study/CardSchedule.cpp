/*
 * Copies a card row's scheduling columns into a CardSchedule and back, and compares two schedules
 * while ignoring id and mod.
 */
#include "service/study/CardSchedule.h"

CardSchedule CardSchedule::fromRow(const QVariantMap& row)
{
    CardSchedule card;
    // A column missing from the row reads as 0.
    card.id = row.value("id").toLongLong();
    card.queue = row.value("queue").toInt();
    card.type = row.value("type").toInt();
    card.due = row.value("due").toLongLong();
    card.ivl = row.value("ivl").toInt();
    card.factor = row.value("factor").toInt();
    card.left = row.value("left").toInt();
    card.reps = row.value("reps").toInt();
    card.lapses = row.value("lapses").toInt();
    card.odue = row.value("odue").toLongLong();
    card.mod = row.value("mod").toLongLong();
    return card;
}

void CardSchedule::writeTo(QVariantMap& row) const
{
    // Only the scheduling columns are written; id is never written, so the row keeps its own id
    // and its other columns.
    row.insert("queue", qint64(queue));
    row.insert("type", qint64(type));
    row.insert("due", qint64(due));
    row.insert("ivl", qint64(ivl));
    row.insert("factor", qint64(factor));
    row.insert("left", qint64(left));
    row.insert("reps", qint64(reps));
    row.insert("lapses", qint64(lapses));
    row.insert("odue", qint64(odue));
    row.insert("mod", qint64(mod));
}

bool CardSchedule::sameStateAs(const CardSchedule& other) const
{
    // Every field but the row's id and stamp, so that a field added later is compared too.
    CardSchedule stampedAlike = other;
    // Giving the copy this card's id and mod makes the defaulted == ignore exactly those two
    // fields.
    stampedAlike.id = id;
    stampedAlike.mod = mod;
    return *this == stampedAlike;
}

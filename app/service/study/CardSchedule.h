#pragma once

#include <QVariantMap>

// The scheduling columns of one cards row, as whole numbers. The scheduler computes on this
// and writes it back into the row, leaving the row's other columns as they were.
struct CardSchedule {
    qint64 id = 0;
    int queue = 0; // 0 new, 1 learning, 2 review, -1 suspended
    int type = 0; // 0 new, 1 learning, 2 review
    qint64 due = 0; // epoch seconds in queue 1, day index in queue 2
    int ivl = 0; // days
    int factor = 0; // permille
    int left = 0; // steps to go times 1001
    int reps = 0;
    int lapses = 0;
    qint64 odue = 0;
    qint64 mod = 0;

    static CardSchedule fromRow(const QVariantMap& row);
    void writeTo(QVariantMap& row) const;

    bool isNew() const { return queue == 0; }
    // The same scheduling state, whenever and by whom it was stamped (mod and id aside): an
    // answer computed from one is the answer for the other.
    bool sameStateAs(const CardSchedule& other) const;

    bool operator==(const CardSchedule&) const = default;
};

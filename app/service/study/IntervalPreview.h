#pragma once

#include "service/study/CardSchedule.h"
#include "service/decks/DeckOptions.h"

#include <QString>

// What each answer button would do to a card: the button count for the card and the seconds
// until it comes back. Computed from the card and its options group alone; no fuzz.
class IntervalPreview {
public:
    IntervalPreview(const CardSchedule& card, const DeckOptions& options, int today);

    // 2 for a lapsed card still at its first relearning step, 4 for a review card, else 3.
    int loadBtnCount() const;
    // Seconds until the card would be due again after the given button (1 to 4).
    qint64 ivlTimeForBtn(int button) const;
    // Whole days a review card is overdue, counted from odue while it has one.
    int daysLate() const;

    static QString ivlToTimeString(qint64 seconds);

private:
    qint64 learningSeconds(int button) const;
    qint64 reviewSeconds(int button) const;

    CardSchedule m_card;
    DeckOptions m_options;
    int m_today;
};

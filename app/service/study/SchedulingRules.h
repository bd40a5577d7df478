#pragma once

#include "service/study/AnswerOutcome.h"
#include "service/decks/DeckOptions.h"

#include <QString>

// The scheduling of one answer as a pure function of the card, the pressed button's label
// and previewed seconds, the studied deck's options group and the moment of the answer.
class SchedulingRules {
public:
    static AnswerOutcome answer(const CardSchedule& card, const QString& label, qint64 seconds,
        const DeckOptions& options, qint64 now, int today);
};

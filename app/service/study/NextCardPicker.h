#pragma once

#include "service/study/AnswerOutcome.h"
#include "service/decks/DecksModel.h"

#include <functional>
#include <optional>

// The study screen's choice of the next card from today's lists as the last answer left them:
// the last learning card that is due, otherwise a new or a review card as the queue-order
// setting (newSpread) says, otherwise the first learning card even when it is not yet due.
class NextCardPicker {
public:
    struct Pick {
        AnswerOutcome::List list;
        int index;
    };

    // `draw` returns a uniform integer in [0, bound); it decides newSpread 0.
    static std::optional<Pick> pick(
        const DecksModel& model, int newSpread, qint64 nowSeconds, const std::function<int(int bound)>& draw);
    // The card a study session opens with: a new or a review card as newSpread says (for 0 a
    // draw from [0, 2): 1 tries the review list first), else the first learning card, due or not.
    static std::optional<Pick> pickFirst(
        const DecksModel& model, int newSpread, const std::function<int(int bound)>& draw);
};

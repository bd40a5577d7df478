#pragma once

#include "service/study/CardSchedule.h"

// Everything one answer changes, computed before anything is written: the card's new
// scheduling columns, its move between today's lists, the day counter it raises and what
// the review log records.
struct AnswerOutcome {
    enum class List { None, New, Review, Learning };
    enum class Counter { None, New, Review };

    CardSchedule card;
    List removeFrom = List::None;
    bool appendToLearning = false;
    Counter counter = Counter::None;
    int ease = 1;
    int revlogType = 0; // 0 learning, 1 in review after the answer, 2 suspended as a leech
};

#pragma once

#include <QString>

// The study day a collection is on. The deck-list load works the index out from the
// collection's creation time and the clock; due dates and today's counters are counted in it
// until the next load, so a session that runs past the day's start keeps its day.
struct StudyDay {
    // Days since the collection was made; a day starts at 4 a.m.
    int index = 0;
    // "yyyy-MM-dd" of the day the shell started on; empty without a shell (tests, tools).
    QString dateKey;
};

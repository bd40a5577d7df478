#pragma once

#include "service/stats/CardIdSet.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <algorithm>
#include <array>
#include <utility>
#include <vector>

// What one local calendar day of the review log holds, as the statistics use it.
struct ReviewDay {
    QDate date;
    int reviews = 0;                 // every row of the day, whatever its ease
    std::array<qint64, 4> byEase {}; // rows answered with ease 1 to 4
    int newCards = 0;                // cards whose first row in the scope is on this day
    qint64 studyMs = 0;              // estimated study time, see ReviewDays::studyMsOf
    // Position of the day's first row, of its first row with ease 1 to 4 and of its first new
    // card among the rows read; -1 when it has none. The tabs order their days by these.
    qint64 firstRow = -1;
    qint64 firstEaseRow = -1;
    qint64 firstNewCardRow = -1;
};

// The review log of a scope, summed per local day in one pass over its rows.
struct ReviewLogFigures {
    QList<ReviewDay> days; // in order of their first row
    qint64 rows = 0;
    qint64 distinctCards = 0;
};

// Sums review-log rows, given in the order of the scope, into days. The calendar day of a row is
// its local date, so a 23- or 25-hour day of a daylight-saving change is still one day.
//
// A day's study time is summed as its rows arrive, which holds while they arrive in time order
// (rows in id order do, unless a day mixes ids in seconds and in milliseconds). Keeping every
// time instead costs more than the rest of the work on a large log; a caller whose rows were not
// in time order (inTimeOrder() false) adds them again to a ReviewDays made with Times::Kept.
class ReviewDays {
public:
    enum class Times { Running, Kept };
    explicit ReviewDays(Times times = Times::Running)
        : m_keepTimes(times == Times::Kept)
    {
    }

    // A row id is an epoch time; one below 10^11 is in seconds, a larger one in milliseconds.
    static constexpr qint64 kFirstMillisecondId = 100000000000LL;
    static qint64 millisecondsOf(qint64 id) { return id < kFirstMillisecondId ? id * 1000 : id; }
    static QDate dayOf(qint64 id);
    // Where the local day begins and where the next one begins, in epoch milliseconds: a row's
    // id is of that day when its milliseconds lie in between.
    static std::pair<qint64, qint64> millisecondsOfDay(const QDate& day);
    // The estimated time of one day's reviews: with more than two, the sum of the gaps between
    // neighbouring times, leaving out gaps above 30 minutes (a pause); with one or two, a minute.
    // Sorts the times.
    static qint64 studyMsOf(std::vector<qint64>& times);

    void add(qint64 id, qint64 cardId, int ease);
    // False when a day's rows came out of time order: its running study time is then not its
    // time, and the rows must be added again with Times::Kept.
    bool inTimeOrder() const { return m_inTimeOrder; }
    ReviewLogFigures finish();
    // Room for the cards expected, and the cache warmed for a card about to be added (see
    // CardIdSet::prefetch).
    void reserveCards(qint64 cards) { m_seenCards.reserve(size_t(std::max<qint64>(cards, 0))); }
    void prefetchCard(qint64 cardId) const { m_seenCards.prefetch(cardId); }

private:
    int dayIndexOf(qint64 milliseconds);

    // The running study time of a day: its last time and the gaps up to a pause summed so far.
    struct RunningTime {
        qint64 last = 0;
        qint64 gaps = 0;
    };

    bool m_keepTimes = false;
    bool m_inTimeOrder = true;
    ReviewLogFigures m_figures;
    std::vector<RunningTime> m_running;
    std::vector<std::vector<qint64>> m_times; // with Times::Kept only
    QHash<qint64, int> m_dayByJulian;
    CardIdSet m_seenCards;
    // The local day found last and where it begins and ends, so that rows in time order work
    // out a date only when they cross into another day.
    qint64 m_dayFrom = 0, m_dayEnd = 0;
    int m_lastDay = -1;
};

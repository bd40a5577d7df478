/*
 * Sums review rows into per-day figures. add maps each row's time to a day through dayIndexOf,
 * which keeps days, running times and kept times at the same index. finish turns the study times
 * into each day's studyMs and then resets the object for reuse.
 */
#include "service/stats/ReviewDays.h"

#include <QDateTime>
#include <algorithm>
#include <tuple>

QDate ReviewDays::dayOf(qint64 id) { return QDateTime::fromMSecsSinceEpoch(millisecondsOf(id)).date(); }

std::pair<qint64, qint64> ReviewDays::millisecondsOfDay(const QDate& day)
{
    // A half-open range: a row at the next day's start belongs to that next day.
    return { day.startOfDay().toMSecsSinceEpoch(), day.addDays(1).startOfDay().toMSecsSinceEpoch() };
}

namespace {
constexpr qint64 kPause = 30 * 60 * 1000;
} // namespace

qint64 ReviewDays::studyMsOf(std::vector<qint64>& times)
{
    if (times.size() <= 2)
        return times.empty() ? 0 : 60 * 1000;
    // Sorting makes every gap non-negative; times at 0, 10, 50 and 55 minutes give 10 + 5 = 15
    // minutes, with the 40-minute pause left out.
    std::sort(times.begin(), times.end());
    qint64 total = 0;
    for (size_t i = 1; i < times.size(); ++i) {
        const qint64 gap = times[i] - times[i - 1];
        if (gap <= kPause)
            total += gap;
    }
    return total;
}

int ReviewDays::dayIndexOf(qint64 milliseconds)
{
    // Rows of the day found last skip the date conversion.
    if (m_lastDay >= 0 && milliseconds >= m_dayFrom && milliseconds < m_dayEnd)
        return m_lastDay;
    const QDate date = QDateTime::fromMSecsSinceEpoch(milliseconds).date();
    auto found = m_dayByJulian.constFind(date.toJulianDay());
    int index;
    if (found == m_dayByJulian.constEnd()) {
        // A new day's index is the current length of the days, so days keep the order in which
        // they first appear.
        index = int(m_figures.days.size());
        ReviewDay day;
        day.date = date;
        m_figures.days.append(day);
        m_running.emplace_back();
        if (m_keepTimes)
            m_times.emplace_back();
        m_dayByJulian.insert(date.toJulianDay(), index);
    } else {
        index = *found;
    }
    m_lastDay = index;
    std::tie(m_dayFrom, m_dayEnd) = millisecondsOfDay(date);
    return index;
}

void ReviewDays::add(qint64 id, qint64 cardId, int ease)
{
    const qint64 row = m_figures.rows++;
    const qint64 milliseconds = millisecondsOf(id);
    const int index = dayIndexOf(milliseconds);
    ReviewDay& day = m_figures.days[index];
    if (day.firstRow < 0)
        day.firstRow = row;
    ++day.reviews;
    if (ease >= 1 && ease <= 4) {
        ++day.byEase[size_t(ease - 1)];
        if (day.firstEaseRow < 0)
            day.firstEaseRow = row;
    }
    // A card counts as new only on the first day it appears in the rows read.
    if (m_seenCards.insert(cardId)) {
        ++day.newCards;
        if (day.firstNewCardRow < 0)
            day.firstNewCardRow = row;
    }
    RunningTime& time = m_running[size_t(index)];
    // The day's first row only sets last; a time earlier than the last one marks the read out of
    // order and adds no gap.
    if (day.reviews > 1) {
        if (milliseconds < time.last)
            m_inTimeOrder = false;
        else if (milliseconds - time.last <= kPause)
            time.gaps += milliseconds - time.last;
    }
    time.last = std::max(time.last, milliseconds);
    if (m_keepTimes)
        m_times[size_t(index)].push_back(milliseconds);
}

ReviewLogFigures ReviewDays::finish()
{
    for (qsizetype i = 0; i < m_figures.days.size(); ++i) {
        ReviewDay& day = m_figures.days[i];
        if (m_keepTimes)
            day.studyMs = studyMsOf(m_times[size_t(i)]);
        else
            day.studyMs = day.reviews <= 2 ? 60 * 1000 : m_running[size_t(i)].gaps;
    }
    m_figures.distinctCards = qint64(m_seenCards.size());
    ReviewLogFigures figures = std::move(m_figures);
    *this = ReviewDays(m_keepTimes ? Times::Kept : Times::Running);
    return figures;
}

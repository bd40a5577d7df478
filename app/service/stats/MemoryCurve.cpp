/*
 * Reads, updates and charts the stored daily mastery log, and rebuilds such entries from the
 * review log. Text that is not a JSON object yields nothing, so updateStoredLog writes nothing
 * then. ReviewHistory takes rows through add in id order and ends with finish, which closes the
 * open day.
 */
#include "service/stats/MemoryCurve.h"

#include "common/Preferences.h"
#include "service/stats/ReviewDays.h"
#include "service/study/MasteryLog.h"

#include <QMap>
#include <algorithm>

#include <cmath>
#include <nlohmann/json.hpp>

std::optional<QList<MemoryCurve::Entry>> MemoryCurve::parse(const QString& logText)
{
    QList<Entry> entries;
    if (logText.isEmpty())
        return entries;
    // With exceptions off, bad JSON yields a discarded value instead of a throw, which then fails
    // the object check; ordered_json keeps the days in written order.
    const auto log = nlohmann::ordered_json::parse(logText.toStdString(), nullptr, false);
    if (!log.is_object())
        return std::nullopt;
    for (const auto& [date, value] : log.items()) {
        Entry entry;
        entry.date = QString::fromStdString(date);
        if (value.is_object()) {
            const auto number = [&value](const char* name) -> qint64 {
                const auto found = value.find(name);
                // A missing or non-numeric field reads as 0; a day whose value is not an object
                // keeps both counts at 0.
                return found != value.end() && found->is_number() ? found->get<qint64>() : 0;
            };
            entry.totalCount = number("totalCount");
            entry.graspCount = number("graspCount");
        }
        entries.append(entry);
    }
    return entries;
}

std::optional<QString> MemoryCurve::withToday(
    const QString& logText, const QString& dateKey, qint64 totalCount, qint64 graspCount)
{
    // Parsing first keeps text that is not a log from ever being handed to MasteryLog.
    if (!parse(logText))
        return std::nullopt;
    return MasteryLog::withEntry(logText, dateKey, totalCount, graspCount);
}

std::optional<QList<MemoryCurve::Entry>> MemoryCurve::updateStoredLog(
    Preferences& preferences, const QString& dateKey, qint64 totalCount, qint64 graspCount)
{
    const QString stored = preferences.getString(MasteryLog::kPreferenceKey).value_or(QString());
    const std::optional<QString> next = withToday(stored, dateKey, totalCount, graspCount);
    if (!next)
        return std::nullopt;
    // Writes only on a change, so unchanged counts cost no write.
    if (*next != stored)
        preferences.setString(MasteryLog::kPreferenceKey, *next);
    return parse(*next);
}

QList<int> MemoryCurve::sampleIndices(int count)
{
    QList<int> indices;
    if (count < 15) {
        for (int i = 0; i < count; ++i)
            indices.append(i);
        return indices;
    }
    // Both ends are always drawn and, as the step is at least 1, no index repeats; for count 20,
    // i=1 gives 19/14≈1.36→1 and i=7 gives 9.5→10.
    for (int i = 0; i < 15; ++i)
        indices.append(int(std::round(i * (count - 1) / 14.0)));
    return indices;
}

QList<QPointF> MemoryCurve::userPoints(const QList<Entry>& log)
{
    QList<QPointF> points;
    const QList<int> indices = sampleIndices(int(log.size()));
    for (int i = 0; i < indices.size(); ++i) {
        const Entry& entry = log[indices[i]];
        // A zero total is drawn at 0 instead of dividing by zero.
        const double share = entry.totalCount == 0 ? 0.0 : double(entry.graspCount) / double(entry.totalCount);
        points.append(QPointF(i, share * 10.0));
    }
    return points;
}

QList<QPointF> MemoryCurve::standardCurve()
{
    return { { 1, 10 }, { 2, 5.8 }, { 3, 4.4 }, { 4, 3.6 }, { 5, 3.2 }, { 6, 2.8 }, { 7, 2.5 }, { 8, 2.2 },
        { 9, 2.0 }, { 10, 1.8 }, { 12, 1.7 }, { 13, 1.7 } };
}

MemoryCurve::ReviewHistory::ReviewHistory(QList<qint64> cardIds)
    : m_cardIds(std::move(cardIds))
{
    // Sorted ids let add test membership by binary search and closeDay count created cards by
    // lower_bound.
    std::sort(m_cardIds.begin(), m_cardIds.end());
    m_mastered.reserve(m_cardIds.size());
}

void MemoryCurve::ReviewHistory::add(qint64 reviewId, qint64 cardId, qint64 interval)
{
    if (!std::binary_search(m_cardIds.cbegin(), m_cardIds.cend(), cardId))
        return; // a deleted card's review
    const qint64 ms = ReviewDays::millisecondsOf(reviewId);
    // The cached bounds spare rows of the same day the date conversion.
    if (!m_day.isValid() || ms < m_dayFrom || ms >= m_dayEnd) {
        const QDate day = ReviewDays::dayOf(reviewId);
        if (day != m_day) {
            // Closing before switching keeps this review out of the finished day's counts.
            closeDay();
            m_day = day;
        }
        std::tie(m_dayFrom, m_dayEnd) = ReviewDays::millisecondsOfDay(day);
    }
    const bool mastered = interval >= 10;
    auto found = m_mastered.find(cardId);
    // m_masteredCount stays equal to the number of true values in m_mastered, because a later
    // review changes it only when it flips the card's state.
    if (found == m_mastered.end()) {
        m_mastered.insert(cardId, mastered);
        m_masteredCount += mastered ? 1 : 0;
    } else if (*found != mastered) {
        *found = mastered;
        m_masteredCount += mastered ? 1 : -1;
    }
}

void MemoryCurve::ReviewHistory::closeDay()
{
    if (!m_day.isValid())
        return;
    const qint64 dayEnd = ReviewDays::millisecondsOfDay(m_day).second;
    // Card ids are creation milliseconds: for ids 100, 200, 300 and a day end of 250, made is 2.
    const qint64 made = std::lower_bound(m_cardIds.cbegin(), m_cardIds.cend(), dayEnd) - m_cardIds.cbegin();
    const QString key = m_day.toString(QStringLiteral("yyyy-MM-dd"));
    // Rows out of time order may come back to a day already closed: its entry is updated.
    if (!m_entries.isEmpty() && m_entries.last().date == key)
        m_entries.removeLast();
    // The larger of the two keeps the total at least the mastered count, as every mastered card
    // was reviewed.
    m_entries.append({ key, std::max<qint64>(made, m_mastered.size()), m_masteredCount });
}

QList<MemoryCurve::Entry> MemoryCurve::ReviewHistory::finish()
{
    closeDay();
    // Without a day, a second finish adds nothing.
    m_day = QDate();
    // Ids out of time order can leave a date twice; the later entry, made with more rows, wins.
    QMap<QString, Entry> byDate;
    // "yyyy-MM-dd" keys sort by date, and insert keeps the last entry of each date.
    for (const Entry& entry : std::as_const(m_entries))
        byDate.insert(entry.date, entry);
    return byDate.values();
}

QList<MemoryCurve::Entry> MemoryCurve::withReviewDays(const QList<Entry>& stored, const QList<Entry>& reviewDays)
{
    QMap<QString, Entry> byDate;
    // Stored days overwrite review-log days, so a date in both keeps the stored counts.
    for (const Entry& entry : reviewDays)
        byDate.insert(entry.date, entry);
    for (const Entry& entry : stored)
        byDate.insert(entry.date, entry);
    return byDate.values();
}

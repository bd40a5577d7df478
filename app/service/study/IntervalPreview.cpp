/*
 * Previews, without writing anything, how far each answer button would push a card. Learning and
 * new cards go through the options' step delays and graduation intervals. Review cards go through
 * ease-scaled intervals capped at maxIvl.
 */
#include "service/study/IntervalPreview.h"

#include "common/Translations.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr qint64 kDay = 86400;

qint64 whole(double value)
{
    return qint64(std::trunc(value));
}
}

IntervalPreview::IntervalPreview(const CardSchedule& card, const DeckOptions& options, int today)
    : m_card(card)
    , m_options(options)
    , m_today(today)
{
}

int IntervalPreview::loadBtnCount() const
{
    // left / 1001, truncated, is the number of steps still to go: with stepCount 2, left 2002
    // gives 2, the first step, so only two buttons.
    if (m_card.queue == 1)
        return m_card.type == 2 && whole(m_card.left / 1001.0) == m_options.stepCount() ? 2 : 3;
    return m_card.type == 2 ? 4 : 3;
}

qint64 IntervalPreview::ivlTimeForBtn(int button) const
{
    if (m_card.queue == 1 || m_card.type == 0)
        return learningSeconds(button);
    return reviewSeconds(button);
}

qint64 IntervalPreview::learningSeconds(int button) const
{
    const std::vector<double>& delays = m_options.newDelays;
    const int n = m_options.stepCount();
    if (button == 1)
        return delays.empty() ? 60 : whole(delays[0] * 60);
    if (button == 3)
        return whole(m_options.newInterval(1) * kDay);

    const qint64 graduate = whole(m_options.newInterval(0) * kDay);
    if (m_card.type == 2)
        return graduate;
    // A new card counts as all n steps to go, so v / 1000 reads n: with n 2, button 2 gives step
    // 1, the second delay. A step outside (0, n) graduates.
    const qint64 v = m_card.type == 0 && m_card.queue == 0 ? qint64(n) * 1001 : m_card.left;
    const qint64 step = n - v / 1000 + (button - 1);
    if (step > 0 && step < n)
        return whole(delays[size_t(step)] * 60);
    return graduate;
}

qint64 IntervalPreview::reviewSeconds(int button) const
{
    if (button == 1)
        return m_options.lapseDelays.empty() ? 600 : whole(m_options.lapseDelays[0]) * 60;

    const double late = daysLate();
    const double fct = (m_card.factor != 0 ? m_card.factor : m_options.initialFactor) / 1000.0;
    const double f = m_options.ivlFct;
    const qint64 ivl = m_card.ivl;

    // Each longer button is kept at least a day beyond the shorter one: ivl 10, no lateness,
    // factor 2500 and ivlFct 1 give hard 12 and good 25.
    qint64 hard = whole((ivl + late / 4) * 1.2 * f);
    if (hard <= ivl + 1)
        hard = ivl + 1;
    qint64 good = whole((ivl + late / 2) * fct * f);
    if (good <= hard + 1)
        good = hard + 1;
    qint64 easy = whole((ivl + late) * fct * m_options.ease4 * f);
    if (easy <= good + 1)
        easy = good + 1;

    const qint64 days = button == 2 ? hard : button == 3 ? good : button == 4 ? easy : 0;
    return std::min<qint64>(days, m_options.maxIvl) * kDay;
}

int IntervalPreview::daysLate() const
{
    const qint64 base = m_card.odue != 0 ? m_card.odue : m_card.due;
    return int(std::max<qint64>(m_today - base, 0));
}

QString IntervalPreview::ivlToTimeString(qint64 seconds)
{
    // Each range truncates: 5400 seconds shows 1 hour.
    if (seconds < 60)
        return changeLangeString("1分钟后");
    if (seconds < 3600)
        return QString::number(seconds / 60) + changeLangeString("分钟后");
    if (seconds < kDay)
        return QString::number(seconds / 3600) + changeLangeString("小时后 ");
    return QString::number(seconds / kDay) + changeLangeString("天后");
}

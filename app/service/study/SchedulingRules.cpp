/*
 * Computes the outcome of one answer without touching storage. answer copies the card and hands it
 * to forget, hard, good or easy according to the button label. Each of these edits the copy and
 * records which of today's lists the card leaves, whether it rejoins the learning list and which
 * daily counter the answer uses. Learning steps are packed into left as the step count times 1001,
 * so left / 1000 and left % 1000 both start at the step count. After the handler, answer clears
 * odue when relearning ends, stamps mod and picks the review-log type.
 */
#include "service/study/SchedulingRules.h"

#include "service/study/AnswerButton.h"

#include <cmath>

namespace {

// Seconds per day; days in Context is seconds / kDay rounded down, so 129600 seconds give 1 day.
constexpr qint64 kDay = 86400;

struct Context {
    const DeckOptions& options;
    qint64 seconds;
    qint64 days; // the seconds as whole days
    qint64 now;
    int today;
};

using List = AnswerOutcome::List;
using Counter = AnswerOutcome::Counter;

void resetSteps(CardSchedule& c, const Context& x)
{
    // With 3 steps left becomes 3003: 3 in the thousands and 3 below them.
    c.left = x.options.stepCount() * 1001;
}

// Review interval after 困难, 一般 or 简单: at least one day longer than before, capped.
int nextReviewIvl(int ivl, bool grew, qint64 days, int maxIvl)
{
    // With ivl 10 the result is days when the preview grew past 11 (days 15 gives 15), else 11;
    // either way it is no more than maxIvl.
    qint64 next = grew ? days : ivl + 1;
    if (next > maxIvl)
        next = maxIvl;
    return int(next);
}

void graduate(CardSchedule& c, const Context& x)
{
    c.queue = 2;
    c.type = 2;
    c.ivl = int(x.days);
    c.due = x.today + x.days;
    c.factor = x.options.initialFactor;
    resetSteps(c, x);
}

void forget(AnswerOutcome& out, const Context& x)
{
    CardSchedule& c = out.card;
    // New and learning cards go back to the start of their steps and are shown again after the
    // previewed seconds; only a new card uses the new counter.
    if (c.queue == 0 || c.queue == 1) {
        const bool wasNew = c.queue == 0;
        c.due = x.now + x.seconds;
        if (wasNew) {
            c.queue = 1;
            if (c.type == 0)
                c.type = 1;
        }
        c.reps += 1;
        resetSteps(c, x);
        out.removeFrom = wasNew ? List::New : List::Learning;
        out.appendToLearning = true;
        out.counter = wasNew ? Counter::New : Counter::None;
        return;
    }

    c.lapses += 1;
    // Any other queue is a lapse: the interval becomes the larger of lapseMinInt and ivl times
    // lapseMult, each option truncated to a whole number first, and the factor drops 200 but not
    // below 1300 (2500 becomes 2300, 1400 becomes 1300).
    const qint64 minInt = qint64(std::trunc(x.options.lapseMinInt));
    const qint64 kept = c.ivl * qint64(std::trunc(x.options.lapseMult));
    c.ivl = int(minInt > kept ? minInt : kept);
    c.factor = c.factor - 200 > 1300 ? c.factor - 200 : 1300;
    c.odue = c.due;
    resetSteps(c, x);
    c.queue = 1;
    out.removeFrom = List::Review;
    out.counter = Counter::Review;
    // With leech action 1 and more lapses than leechFails, the card gets queue -1, keeps its old
    // due and is not put back into the learning list.
    const bool leech = x.options.leechAction == 1 && x.options.leechFails && *x.options.leechFails < c.lapses;
    if (leech) {
        c.queue = -1;
    } else {
        c.due = x.now + x.seconds;
        out.appendToLearning = true;
    }
}

void hard(AnswerOutcome& out, const Context& x)
{
    CardSchedule& c = out.card;
    // The growth test here uses the fractional days of the preview, while the interval itself is
    // set to whole days.
    c.ivl = nextReviewIvl(c.ivl, double(x.seconds) / kDay > c.ivl + 1, x.days, x.options.maxIvl);
    c.factor -= 150;
    c.due = x.today + x.days;
    resetSteps(c, x);
    out.removeFrom = List::Review;
    out.counter = Counter::Review;
}

void good(AnswerOutcome& out, const Context& x)
{
    CardSchedule& c = out.card;
    const int n = x.options.stepCount();
    if (c.queue == 0) {
        c.queue = 1;
        if (c.type == 0)
            c.type = 1;
        out.removeFrom = List::New;
        out.counter = Counter::New;
        c.reps += 1;
        // With one step a new card graduates at once with left 1001; with no steps left keeps its
        // stored value and the card still joins the learning list.
        if (n == 1) {
            graduate(c, x);
            c.left = 1001;
            return;
        }
        if (n > 1)
            c.left = (n - 1) * 1001;
        c.due = x.now + x.seconds;
        out.appendToLearning = true;
        return;
    }

    if (c.queue == 1) {
        out.removeFrom = List::Learning;
        // left 3003 gives 3 steps left; that is not the last one, so left becomes (3 - 1) * 1001 =
        // 2002 and the card rejoins the learning list.
        const int stepsLeft = c.left / 1000;
        if (stepsLeft - 1 <= 0) {
            if (c.type == 2) {
                // Relearning ends: the card returns to review with the factor it lapsed with.
                c.due = x.today + x.days;
                c.odue = 0;
                c.queue = 2;
                c.ivl = int(x.days);
            } else {
                graduate(c, x);
            }
        } else if (c.type == 2) {
            // A relearning card with steps still left graduates, and so takes the initial factor.
            graduate(c, x);
        } else {
            c.left = ((c.left % 1000) - 1) * 1001;
            // A step of a day or more leaves due alone, so the card is shown again at once.
            if (x.seconds < kDay)
                c.due = x.now + x.seconds;
            out.appendToLearning = true;
        }
        return;
    }

    out.removeFrom = List::Review;
    out.counter = Counter::Review;
    c.ivl = nextReviewIvl(c.ivl, x.days > c.ivl + 1, x.days, x.options.maxIvl);
    c.due = x.today + x.days;
    resetSteps(c, x);
}

void easy(AnswerOutcome& out, const Context& x)
{
    CardSchedule& c = out.card;
    if (c.queue == 0 || c.queue == 1) {
        out.removeFrom = c.queue == 0 ? List::New : List::Learning;
        out.counter = c.queue == 0 ? Counter::New : Counter::None;
        graduate(c, x);
        return;
    }
    // A card in any other queue leaves no list and uses no counter, but still gets the review
    // interval below.
    if (c.queue == 2) {
        out.removeFrom = List::Review;
        out.counter = Counter::Review;
    }
    c.ivl = nextReviewIvl(c.ivl, x.days > c.ivl + 1, x.days, x.options.maxIvl);
    c.due = x.today + x.days;
    resetSteps(c, x);
}

}

AnswerOutcome SchedulingRules::answer(const CardSchedule& card, const QString& label, qint64 seconds,
    const DeckOptions& options, qint64 now, int today)
{
    const Context x { options, seconds, seconds / kDay, now, today };
    AnswerOutcome out;
    out.card = card;
    out.ease = AnswerButton::easeForLabel(label);
    // A label other than the four buttons leaves the card as it was, apart from mod and the log
    // type set below.
    if (label == AnswerButton::kForget)
        forget(out, x);
    else if (label == AnswerButton::kHard)
        hard(out, x);
    else if (label == AnswerButton::kGood)
        good(out, x);
    else if (label == AnswerButton::kEasy)
        easy(out, x);

    // odue only means something while a lapsed card relearns; leaving relearning by any path
    // clears it, or the next preview would count days late from the old lapse.
    if (card.queue == 1 && card.type == 2 && out.card.queue == 2)
        out.card.odue = 0;
    out.card.mod = now;
    // A card put in a queue below 0 gives 2; otherwise a type 2 card gives 1 and every other card
    // 0.
    out.revlogType = out.card.queue < 0 ? 2 : out.card.type == 2 ? 1 : 0;
    return out;
}

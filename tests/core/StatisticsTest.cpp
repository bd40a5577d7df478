// The statistics engine over a small review log with known answers. The test process runs in
// Shanghai time (UTC+8, no daylight saving) unless a test changes the zone itself.
#include "CollectionFixture.h"
#include "service/stats/ReviewDays.h"
#include "service/stats/ReviewScopeReader.h"
#include "service/stats/StatsOverview.h"
#include "service/stats/StatsPeriods.h"
#include "support/QtWait.h"
#include "support/ZoneScope.h"

#include <QDateTime>
#include <algorithm>
#include <QObject>
#include <ctime>
#include <cmath>
#include <gtest/gtest.h>

namespace statistics_test {

namespace {

qint64 at(int year, int month, int day, int hour, int minute = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute)).toMSecsSinceEpoch();
}

using Values = std::array<qint64, 4>;

struct BucketRow {
    QString label;
    Values values;
    bool operator==(const BucketRow&) const = default;
};

std::vector<BucketRow> rowsOf(const QList<StatsPeriods::Bucket>& buckets)
{
    std::vector<BucketRow> rows;
    for (const auto& bucket : buckets)
        rows.push_back({ bucket.label, bucket.values });
    return rows;
}

void PrintTo(const BucketRow& row, std::ostream* out)
{
    *out << row.label.toStdString() << " [" << row.values[0] << "," << row.values[1] << "," << row.values[2] << ","
         << row.values[3] << "]";
}

// The review log of the fixture: four cards, six rows over three days of one week of 2024 and a
// day in the same week number of 2025.
//   c1 deck 1, mastered (review, 12 days)     c2 deck 1, review of 5 days
//   c3 deck 1, new                             c4 deck 2, mastered (review, 30 days)
class StatisticsTest : public CollectionTest {
protected:
    void SetUp() override
    {
        CollectionTest::SetUp();
        openCollection();
        db().deleteRows("cards"); // the new collection's sample cards
        m_deck2 = 1700000000001;
        c1 = addCard(1, 2, 2, 0, 12);
        c2 = addCard(1, 2, 2, 0, 5);
        c3 = addCard(1, 0, 0);
        c4 = addCard(m_deck2, 2, 2, 0, 30);
        review(at(2024, 3, 4, 10, 0), c1, 3);
        review(at(2024, 3, 4, 10, 10), c2, 1);
        review(at(2024, 3, 4, 11, 0), c1, 4); // 50 minutes after the last: a pause
        review(at(2024, 3, 5, 9, 0), c1, 2);
        review(at(2024, 3, 5, 9, 50), c3, 0); // no answer button
        review(at(2024, 3, 10, 20, 0), c4, 3);
        review(at(2025, 3, 3, 8, 0), c2, 3);
    }

    void review(qint64 id, qint64 cid, int ease)
    {
        db().insert("revlog",
            { { "id", id }, { "cid", cid }, { "usn", 0 }, { "ease", ease }, { "ivl", 1 }, { "lastIvl", 0 },
                { "factor", 2500 }, { "time", 5000 }, { "type", 1 } });
    }

    ReviewScope scope(const std::optional<QList<qint64>>& decks = std::nullopt)
    {
        const auto read = ReviewScopeReader::read(db().handle(), decks);
        EXPECT_TRUE(read.has_value());
        return read.value_or(ReviewScope());
    }

    qint64 m_deck2 = 0;
    qint64 c1 = 0, c2 = 0, c3 = 0, c4 = 0;
};

TEST_F(StatisticsTest, TabsBucketTheLogPerPeriod)
{
    const ReviewLogFigures log = scope().log;
    using Tab = StatsPeriods::Tab;
    struct Case {
        const char* name;
        Tab tab;
        int period;
        std::vector<BucketRow> buckets;
    };
    const Case cases[] = {
        { "answers per day", Tab::Behaviour, 0,
            { { "2024-03-04", { 1, 0, 1, 1 } }, { "2024-03-05", { 0, 1, 0, 0 } }, { "2024-03-10", { 0, 0, 1, 0 } },
                { "2025-03-03", { 0, 0, 1, 0 } } } },
        { "answers per week", Tab::Behaviour, 1, { { "2024年第10周", { 1, 1, 2, 1 } }, { "2025年第10周", { 0, 0, 1, 0 } } } },
        { "answers per month", Tab::Behaviour, 2, { { "2024年3月", { 1, 1, 2, 1 } }, { "2025年3月", { 0, 0, 1, 0 } } } },
        { "answers per year", Tab::Behaviour, 3, { { "2024年", { 1, 1, 2, 1 } }, { "2025年", { 0, 0, 1, 0 } } } },
        // Each card counts once, on the day of its first review; 2025 brings no new card.
        { "new cards per day", Tab::Count, 0,
            { { "2024-03-04", { 2, 0, 0, 0 } }, { "2024-03-05", { 1, 0, 0, 0 } }, { "2024-03-10", { 1, 0, 0, 0 } } } },
        { "new cards per week", Tab::Count, 1, { { "2024年第10周", { 4, 0, 0, 0 } } } },
        // 10:00, 10:10, 11:00 give 10 minutes (the pause is left out); one or two reviews a minute.
        { "minutes per day", Tab::Time, 0,
            { { "2024-03-04", { 10, 0, 0, 0 } }, { "2024-03-05", { 1, 0, 0, 0 } }, { "2024-03-10", { 1, 0, 0, 0 } },
                { "2025-03-03", { 1, 0, 0, 0 } } } },
        { "minutes per year", Tab::Time, 3, { { "2024年", { 12, 0, 0, 0 } }, { "2025年", { 1, 0, 0, 0 } } } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(rowsOf(StatsPeriods::buckets(log, c.tab, c.period)), c.buckets) << c.name;
}

TEST_F(StatisticsTest, TabSummariesDivideByTheBucketsOfThePeriod)
{
    const ReviewLogFigures log = scope().log;
    using Tab = StatsPeriods::Tab;
    struct Case {
        Tab tab;
        int period;
        const char* total;
        const char* average;
    };
    const Case cases[] = {
        { Tab::Behaviour, 0, "7", "1.8" }, // the ease-0 row counts in the total, not in a bar
        { Tab::Behaviour, 1, "7", "3.5" },
        { Tab::Count, 0, "4", "1.3" },
        { Tab::Count, 1, "4", "4.0" },
        { Tab::Time, 0, "13.0", "3.25" }, // 780 seconds over four days
        { Tab::Time, 2, "13.0", "6.50" },
    };
    for (const Case& c : cases) {
        const int buckets = int(StatsPeriods::buckets(log, c.tab, c.period).size());
        const auto summary = StatsPeriods::summary(log, c.tab, buckets);
        EXPECT_EQ(summary.total, c.total) << int(c.tab) << "/" << c.period;
        EXPECT_EQ(summary.average, c.average) << int(c.tab) << "/" << c.period;
    }
    const auto empty = StatsPeriods::summary(ReviewLogFigures(), Tab::Time, 0);
    EXPECT_EQ(empty.total, "0.0");
    EXPECT_EQ(empty.average, "0");
}

TEST_F(StatisticsTest, OverviewOfAllDecksAndOfOneDeck)
{
    const ReviewScope all = scope();
    const StatsOverview overview = StatsOverview::from(all.log, all.mastered, all.collectionCards);
    EXPECT_EQ(overview.scopeRows, 7);
    EXPECT_EQ(overview.studyDays, 4);
    EXPECT_EQ(overview.distinctCards, 4);
    EXPECT_EQ(overview.estimatedMinutes, 2); // 4 × 0.6, cut
    EXPECT_EQ(overview.studyMinutes, 13);
    EXPECT_EQ(overview.mastered, 2);
    EXPECT_EQ(overview.collectionCards, 4);
    EXPECT_EQ(overview.reviewsPerDayText(), "1.8");
    EXPECT_EQ(overview.masteredShareText(), "50");
    EXPECT_EQ(overview.cardsPerDayText(), "1");
    EXPECT_EQ(overview.minutesPerDayText(), "3.25");
    EXPECT_EQ(overview.minutesPerCardText(), "3.25");

    // Deck 1 alone: its mastered cards over every card of the collection.
    const ReviewScope deck = scope(QList<qint64> { 1 });
    const StatsOverview one = StatsOverview::from(deck.log, deck.mastered, deck.collectionCards);
    EXPECT_EQ(one.scopeRows, 6);
    EXPECT_EQ(one.studyDays, 3);
    EXPECT_EQ(one.distinctCards, 3);
    EXPECT_EQ(one.mastered, 1);
    EXPECT_EQ(one.masteredShareText(), "25");
    EXPECT_EQ(one.heatValue(QDate(2024, 3, 10)), 0);

    const StatsOverview none = StatsOverview::from(ReviewLogFigures(), 0, 0);
    for (const QString& text : { none.reviewsPerDayText(), none.masteredShareText(), none.cardsPerDayText(),
             none.minutesPerDayText(), none.minutesPerCardText() })
        EXPECT_EQ(text, "0");
}

TEST_F(StatisticsTest, HeatValuesAndTheirColours)
{
    const ReviewScope all = scope();
    const StatsOverview overview = StatsOverview::from(all.log, all.mastered, all.collectionCards);
    EXPECT_EQ(overview.heatValue(QDate(2024, 3, 4)), 22);
    EXPECT_EQ(overview.heatValue(QDate(2024, 3, 5)), 21);
    EXPECT_EQ(overview.heatValue(QDate(2024, 3, 6)), 0);
    EXPECT_EQ(overview.reviewsPerDay.value(QDate(2024, 3, 4)), 3);

    const std::pair<qint64, const char*> colours[] = { { 0, "" }, { 19, "" }, { 20, "#D9D9D9" }, { 39, "#D9D9D9" },
        { 40, "#6FFF85" }, { 59, "#6FFF85" }, { 60, "#3CEC57" }, { 79, "#3CEC57" }, { 80, "#16D332" },
        { 500, "#16D332" } };
    for (const auto& [value, colour] : colours)
        EXPECT_EQ(StatsOverview::heatColour(value), colour) << value;
}

TEST_F(StatisticsTest, MasterySplitOfTheCollection)
{
    const auto split = ReviewScopeReader::readMastery(db().handle());
    ASSERT_TRUE(split);
    EXPECT_EQ(split->total, 4);
    EXPECT_EQ(split->fresh, 1);
    EXPECT_EQ(split->learning, 1); // c2: reviewed, interval under 10 days
    EXPECT_EQ(split->mastered, 2);
    EXPECT_EQ(split->shareText(), "50.0%");
    EXPECT_EQ(ReviewScopeReader::reviewedCards(db().handle()), 4);
}

TEST_F(StatisticsTest, MemoryCurveFiguresOfTheCollectionAndItsReviewDays)
{
    // The fixture's reviews all set an interval of one day: nothing mastered by the review log.
    const auto figures = ReviewScopeReader::readMemoryCurve(db().handle());
    ASSERT_TRUE(figures);
    EXPECT_EQ(figures->totalCards, 4);
    EXPECT_EQ(figures->masteredCards, 2);
    EXPECT_EQ(figures->reviewedCards, 4);
    QStringList dates;
    for (const MemoryCurve::Entry& day : figures->reviewDays) {
        dates.append(day.date);
        EXPECT_EQ(day.graspCount, 0) << day.date.toStdString();
    }
    EXPECT_EQ(dates, (QStringList { "2024-03-04", "2024-03-05", "2024-03-10", "2025-03-03" }));

    // A review that set a long interval masters its card from that day on.
    db().insert("revlog",
        { { "id", at(2024, 3, 10, 21, 0) }, { "cid", c1 }, { "usn", 0 }, { "ease", 4 }, { "ivl", 21 },
            { "lastIvl", 1 }, { "factor", 2500 }, { "time", 5000 }, { "type", 1 } });
    const auto after = ReviewScopeReader::readMemoryCurve(db().handle());
    ASSERT_TRUE(after);
    ASSERT_EQ(after->reviewDays.size(), 4);
    EXPECT_EQ(after->reviewDays[1].graspCount, 0);
    EXPECT_EQ(after->reviewDays[2].graspCount, 1);
    EXPECT_EQ(after->reviewDays[3].graspCount, 1);
}

TEST(MasterySplitTest, ShareIsRoundedToWholePercentsWithOneDecimal)
{
    const std::tuple<qint64, qint64, const char*> cases[] = {
        { 29, 100, "29.0%" }, { 123, 1000, "12.0%" }, { 2, 3, "67.0%" }, { 1, 3, "33.0%" }, { 0, 5, "0.0%" },
        { 0, 0, "0" } };
    for (const auto& [mastered, total, text] : cases) {
        MasterySplit split;
        split.mastered = mastered;
        split.total = total;
        EXPECT_EQ(split.shareText(), text) << mastered << "/" << total;
    }
}

TEST_F(StatisticsTest, DeckScopeKeepsEveryReviewPastTenThousand)
{
    const qint64 first = at(2024, 1, 1, 8);
    db().transaction([&](DbService&) {
        for (int i = 0; i < 10050; ++i)
            review(first + qint64(i) * 60000, c3, 3);
    });
    const ReviewScope deck = scope(QList<qint64> { 1 });
    EXPECT_EQ(deck.log.rows, 10050 + 6);
    // The newest review (2025) is in, not cut away with the rows past the first ten thousand.
    EXPECT_EQ(deck.log.days.last().date, QDate(2025, 3, 3));
}

// An id in seconds sorts before every id in milliseconds, so a day that mixes both is not read
// in time order; its study time still comes from its times in order.
TEST_F(StatisticsTest, StudyTimeOfADayWhoseIdsMixSecondsAndMilliseconds)
{
    review(at(2024, 3, 6, 10, 0), c1, 3);
    review(at(2024, 3, 6, 10, 5) / 1000, c2, 3);
    review(at(2024, 3, 6, 10, 10), c1, 3);
    review(at(2024, 3, 6, 11, 0), c2, 3); // after a pause
    const ReviewLogFigures log = scope().log;
    const auto day = std::find_if(
        log.days.begin(), log.days.end(), [](const ReviewDay& d) { return d.date == QDate(2024, 3, 6); });
    ASSERT_NE(day, log.days.end());
    EXPECT_EQ(day->reviews, 4);
    EXPECT_EQ(day->studyMs, 10 * 60000);
    // The other days keep their times: 10, 1, 1 and 1 minutes.
    EXPECT_EQ(StatsPeriods::summary(log, StatsPeriods::Tab::Time, 5).total, "23.0");
}

TEST_F(StatisticsTest, ScopeIsReadOnAWorkerThroughItsOwnConnection)
{
    QObject context;
    std::optional<ReviewScope> read;
    bool called = false;
    ReviewScopeReader::inBackground<ReviewScope>(
        db().path(), &context,
        [](sqlite3* handle) { return ReviewScopeReader::read(handle, std::nullopt); },
        [&](std::optional<ReviewScope> scope) {
            read = std::move(scope);
            called = true;
        });
    ASSERT_TRUE(testsupport::waitUntil([&] { return called; }));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->log.rows, 7);
    EXPECT_EQ(read->mastered, 2);
}

TEST(StatsPeriodsTest, LabelsCarryTheirYear)
{
    struct Case {
        QDate day;
        int period;
        const char* label;
    };
    const Case cases[] = {
        { QDate(2024, 3, 5), 0, "2024-03-05" },
        { QDate(2024, 3, 5), 1, "2024年第10周" },
        { QDate(2023, 1, 1), 1, "2022年第52周" }, // a Sunday 1 January is in the last week of the old year
        { QDate(2018, 12, 31), 1, "2019年第1周" }, // a Monday 31 December starts week 1 of the new year
        { QDate(2020, 12, 31), 1, "2020年第53周" },
        { QDate(2024, 3, 5), 2, "2024年3月" },
        { QDate(2024, 12, 31), 2, "2024年12月" },
        { QDate(2024, 3, 5), 3, "2024年" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(StatsPeriods::label(c.day, c.period), c.label) << c.day.toString().toStdString();

    EXPECT_EQ(StatsPeriods::axisLabel("2024-03-05"), "03-05");
    EXPECT_EQ(StatsPeriods::axisLabel("2024年第10周"), "2024年第10周");
}

TEST(ReviewDaysTest, StudyTimeOfADay)
{
    constexpr qint64 minute = 60000;
    const std::pair<std::vector<qint64>, qint64> cases[] = {
        { {}, 0 },
        { { 0 }, minute },
        { { 0, 300 * minute }, minute },                // two reviews: a minute whatever their distance
        { { 0, 10 * minute, 60 * minute }, 10 * minute }, // the 50-minute pause is left out
        { { 0, 31 * minute, 62 * minute }, 0 },
        { { 60 * minute, 0, 30 * minute }, 60 * minute }, // out of order, and exactly 30 minutes counts
    };
    for (auto [times, expected] : cases)
        EXPECT_EQ(ReviewDays::studyMsOf(times), expected);
}

TEST(ReviewDaysTest, SecondsAndMillisecondIdsFallOnTheSameDay)
{
    EXPECT_EQ(ReviewDays::dayOf(1700000000), ReviewDays::dayOf(1700000000000));
    EXPECT_EQ(ReviewDays::dayOf(1700000000000), QDate(2023, 11, 15)); // 06:13 in Shanghai
    EXPECT_EQ(ReviewDays::dayOf(99999999999), QDateTime::fromMSecsSinceEpoch(99999999999000).date());
}

// Days are calendar dates in the local zone, including the 23- and 25-hour days of a
// daylight-saving change.
TEST(ReviewDaysTest, DaysFollowTheLocalCalendarAcrossDaylightSaving)
{
    ZoneScope berlin("Europe/Berlin");
    ReviewDays days;
    const QList<std::pair<QDateTime, QDate>> rows = {
        { QDateTime(QDate(2024, 3, 30), QTime(23, 30)), QDate(2024, 3, 30) },
        { QDateTime(QDate(2024, 3, 31), QTime(0, 30)), QDate(2024, 3, 31) },
        { QDateTime(QDate(2024, 3, 31), QTime(23, 30)), QDate(2024, 3, 31) },
        { QDateTime(QDate(2024, 4, 1), QTime(0, 10)), QDate(2024, 4, 1) }, // 23 hours after 31 March began
        { QDateTime(QDate(2024, 10, 27), QTime(0, 10)), QDate(2024, 10, 27) },
        { QDateTime(QDate(2024, 10, 27), QTime(23, 50)), QDate(2024, 10, 27) }, // 24.7 hours into the day
        { QDateTime(QDate(2024, 10, 28), QTime(0, 5)), QDate(2024, 10, 28) },
    };
    for (const auto& [time, date] : rows) {
        EXPECT_EQ(ReviewDays::dayOf(time.toMSecsSinceEpoch()), date) << time.toString().toStdString();
        days.add(time.toMSecsSinceEpoch(), 1, 3);
    }
    const ReviewLogFigures log = days.finish();
    ASSERT_EQ(log.days.size(), 5);
    EXPECT_EQ(log.days[0].date, QDate(2024, 3, 30));
    EXPECT_EQ(log.days[1].date, QDate(2024, 3, 31));
    EXPECT_EQ(log.days[1].reviews, 2);
    EXPECT_EQ(log.days[2].date, QDate(2024, 4, 1));
    EXPECT_EQ(log.days[3].date, QDate(2024, 10, 27));
    EXPECT_EQ(log.days[3].reviews, 2);
    EXPECT_EQ(log.days[4].date, QDate(2024, 10, 28));
}

} // namespace

TEST_F(StatisticsTest, TheOverviewsStudyTimeIsTheTimeTabs)
{
    // Days whose study time is not a whole number of minutes: the overview's total and averages
    // must be the time tab's, not a sum of days cut to minutes.
    struct Case {
        const char* name;
        QList<qint64> dayMs;
        qint64 minutes;
        const char* perDay;
    };
    const Case cases[] = {
        { "whole minutes", { 120000, 60000 }, 3, "1.50" },
        { "halves add up", { 90000, 90000 }, 3, "1.50" },
        { "many short days", { 59000, 59000, 59000, 59000 }, 4, "0.98" }, // 3.93 minutes
        { "milliseconds are cut per day", { 90999, 89999 }, 3, "1.49" }, // 179 seconds
        { "under half a minute over", { 60000, 89000 }, 2, "1.24" },   // 149 seconds
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReviewLogFigures log;
        for (int i = 0; i < c.dayMs.size(); ++i) {
            ReviewDay day;
            day.date = QDate(2024, 3, 1).addDays(i);
            day.reviews = 3;
            day.studyMs = c.dayMs.at(i);
            day.firstRow = day.firstEaseRow = i * 3;
            log.days.append(day);
        }
        log.rows = 3 * c.dayMs.size();
        log.distinctCards = c.dayMs.size();
        const StatsOverview overview = StatsOverview::from(log, 0, 0);
        const int buckets = int(StatsPeriods::buckets(log, StatsPeriods::Tab::Time, 0).size());
        const auto timeTab = StatsPeriods::summary(log, StatsPeriods::Tab::Time, buckets);
        EXPECT_EQ(overview.studyMinutes, c.minutes);
        // The time tab's seconds, to the nearest minute.
        EXPECT_EQ(overview.studyMinutes, std::lround(StatsPeriods::studySeconds(log) / 60.0));
        EXPECT_EQ(overview.minutesPerDayText(), c.perDay);
        EXPECT_EQ(overview.minutesPerDayText(), timeTab.average);
        // One card a day: per card is per day.
        EXPECT_EQ(overview.minutesPerCardText(), c.perDay);
    }
}

} // namespace statistics_test

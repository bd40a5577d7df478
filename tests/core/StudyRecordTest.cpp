// The study record's reads over a review log across both daylight-saving changes of 2024 in
// Berlin (31 March has 23 hours, 27 October 25), with ids in milliseconds and in seconds.
#include "CollectionFixture.h"
#include "service/stats/ReviewDays.h"
#include "service/stats/StudyRecord.h"
#include "support/ZoneScope.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

qint64 local(int month, int day, int hour, int minute = 0, int second = 0)
{
    return QDateTime(QDate(2024, month, day), QTime(hour, minute, second)).toMSecsSinceEpoch();
}

qint64 utc(int month, int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2024, month, day), QTime(hour, minute), Qt::UTC).toMSecsSinceEpoch();
}

QList<qint64> idsOf(const QList<QVariantMap>& cards)
{
    QList<qint64> ids;
    for (const QVariantMap& card : cards)
        ids << card.value("id").toLongLong();
    return ids;
}

class StudyRecordTest : public CollectionTest {
protected:
    void SetUp() override
    {
        CollectionTest::SetUp();
        openCollection();
        db().deleteRows("cards"); // the new collection's sample cards
        c1 = addCard(1, 2, 2, 0, 12);
        c2 = addCard(1, 2, 2, 0, 5);
        c3 = addCard(1, 0, 0);
        gone = addCard(1, 2, 2, 0, 3);
        review(local(3, 30, 23, 30), c1);
        review(local(3, 31, 0, 30), c2);
        review(local(3, 31, 3, 30), c1);          // after the clocks went forward
        review(local(3, 31, 23, 59, 59) / 1000, c3); // in seconds: first in id order
        review(local(4, 1, 0, 0) / 1000, c2);        // in seconds, the next day's first second
        review(utc(10, 27, 0, 30), c1);           // 02:30 summer time
        review(utc(10, 26, 23, 0) / 1000, gone);  // 01:00 summer time, in seconds
        review(utc(10, 27, 1, 30), c1);           // 02:30 again, winter time
        review(local(10, 27, 23, 50), c3);
        review(local(10, 28, 0, 5), c2);
        db().deleteRows("cards", "id = ?", { gone });
    }

    void review(qint64 id, qint64 cid)
    {
        db().insert("revlog",
            { { "id", id }, { "cid", cid }, { "usn", 0 }, { "ease", 3 }, { "ivl", 1 }, { "lastIvl", 0 },
                { "factor", 2500 }, { "time", 5000 }, { "type", 1 } });
    }

    // The cards of a day by the plain rule: every row of the log in id order whose id is of the
    // day, and the row of its card when the card is there.
    QList<qint64> reviewedOn(const QDate& day)
    {
        DbService::QueryArgs args;
        args.orderBy = "id";
        QList<qint64> cards;
        for (const QVariantMap& row : db().query("revlog", args)) {
            const qint64 card = row.value("cid").toLongLong();
            if (ReviewDays::dayOf(row.value("id").toLongLong()) == day && db().count("cards", "id = ?", { card }) > 0)
                cards << card;
        }
        return cards;
    }

    ZoneScope berlin { "Europe/Berlin" };
    qint64 c1 = 0, c2 = 0, c3 = 0, gone = 0;
};

TEST_F(StudyRecordTest, HeatValuesCountEveryReviewOfEachLocalDay)
{
    // 20 for a day's first review and one more for each further one; the review of the gone
    // card counts too.
    const QMap<QDate, qint64> heat { { QDate(2024, 3, 30), 20 }, { QDate(2024, 3, 31), 22 }, { QDate(2024, 4, 1), 20 },
        { QDate(2024, 10, 27), 23 }, { QDate(2024, 10, 28), 20 } };
    EXPECT_EQ(StudyRecord::read(db(), QDate(2024, 3, 31)).heatValues, heat);
    EXPECT_EQ(StudyRecord::read(db(), QDate()).heatValues, heat);
}

TEST_F(StudyRecordTest, ADaysCardsAreItsReviewsInIdOrderWhicheverWayTheyAreRead)
{
    struct Case {
        QDate day;
        QList<qint64> cards;
    };
    const Case cases[] = {
        { QDate(2024, 3, 29), {} },
        { QDate(2024, 3, 30), { c1 } },
        { QDate(2024, 3, 31), { c3, c2, c1 } },
        { QDate(2024, 4, 1), { c2 } },
        { QDate(2024, 10, 27), { c1, c1, c3 } }, // the gone card's review gives no row
        { QDate(2024, 10, 28), { c2 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day.toString(Qt::ISODate).toStdString());
        ASSERT_EQ(reviewedOn(c.day), c.cards) << "the fixture does not say what the case means";
        EXPECT_EQ(idsOf(StudyRecord::read(db(), c.day).dayCards.value()), c.cards);
        EXPECT_EQ(idsOf(StudyRecord::dayCards(db(), c.day)), c.cards);
    }
}

TEST_F(StudyRecordTest, DayCardsAreWholeCardRows)
{
    const QVariantMap row = db().queryOne("cards", "id = ?", { c1 }).value();
    EXPECT_EQ(StudyRecord::read(db(), QDate(2024, 3, 30)).dayCards, QList<QVariantMap> { row });
    EXPECT_EQ(StudyRecord::dayCards(db(), QDate(2024, 3, 30)), QList<QVariantMap> { row });
    EXPECT_TRUE(StudyRecord::dayCards(db(), QDate()).isEmpty());
}

TEST_F(StudyRecordTest, AnEmptyLogGivesNoDaysAndAMissingLogFails)
{
    db().deleteRows("revlog");
    const StudyRecord::Figures figures = StudyRecord::read(db(), QDate(2024, 3, 31));
    EXPECT_TRUE(figures.heatValues.isEmpty());
    ASSERT_TRUE(figures.dayCards.has_value());
    EXPECT_TRUE(figures.dayCards->isEmpty());

    db().execute("DROP TABLE revlog");
    EXPECT_THROW(StudyRecord::read(db(), QDate(2024, 3, 31)), DbError);
    EXPECT_THROW(StudyRecord::dayCards(db(), QDate(2024, 3, 31)), DbError);
}

// A studied day whose cards cannot be read fails: it is never shown as a day without cards. The
// days of the log, read, still stand.
TEST_F(StudyRecordTest, ADaysCardsThatCannotBeReadFailTheRead)
{
    const QMap<QDate, qint64> heat = StudyRecord::read(db(), QDate(2024, 3, 31)).heatValues;
    ASSERT_FALSE(heat.isEmpty());
    db().execute("ALTER TABLE cards RENAME TO cards_away");
    const StudyRecord::Figures figures = StudyRecord::read(db(), QDate(2024, 3, 31));
    EXPECT_FALSE(figures.dayCards.has_value());
    EXPECT_EQ(figures.heatValues, heat);
    EXPECT_THROW(StudyRecord::dayCards(db(), QDate(2024, 3, 31)), DbError);
    // A day without reviews reads no card.
    EXPECT_TRUE(StudyRecord::dayCards(db(), QDate(2024, 2, 1)).isEmpty());
    db().execute("ALTER TABLE cards_away RENAME TO cards");
}

} // namespace

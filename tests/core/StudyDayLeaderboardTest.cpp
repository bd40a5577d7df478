/*
 * Tests two helpers of StudyDayLeaderboard that need no collection. podiumName shortens a name for
 * display, and fromReply turns a server reply map into LeaderboardEntry values.
 */
#include "service/stats/StudyDayLeaderboard.h"

#include <gtest/gtest.h>

TEST(StudyDayLeaderboardTest, PodiumNamesKeepTheirFirstSixCharacters)
{
    struct Case {
        QString name;
        QString shown;
    };
    // Names are cut by characters, not UTF-16 units. Seven emoji, two units each, keep six.
    // "ab😀cd😀ef" keeps six characters, eight units, and ends on a whole emoji.
    const Case cases[] = {
        { "", "" },
        { "Bob", "Bob" },
        { "Sixsix", "Sixsix" },
        { "Longname", "Longna" },
        { QStringLiteral("第一名学习达人小明"), QStringLiteral("第一名学习达") },
        // Characters outside the basic plane count once and are never split.
        { QStringLiteral("😀😀😀😀😀😀😀"), QStringLiteral("😀😀😀😀😀😀") },
        { QStringLiteral("ab😀cd😀ef"), QStringLiteral("ab😀cd😀") },
    };
    for (const Case& c : cases)
        EXPECT_EQ(StudyDayLeaderboard::podiumName(c.name), c.shown) << c.name.toStdString();
}

TEST(StudyDayLeaderboardTest, EntriesComeInTheServersOrderWithTheirDaysAsText)
{
    const QVariantMap reply { { "result_code", 1 },
        { "data",
            QVariantMap { { "list",
                QVariantList { QVariantMap { { "username", "Ann" }, { "study_days", 120 }, { "avatar", "http://a/x.png" } },
                    QString("not an entry"),
                    QVariantMap { { "username", "Bob" }, { "study_days", "98" }, { "avatar", QVariant() } },
                    QVariantMap { { "username", "Cid" }, { "study_days", 7.0 } } } } } } };
    const QList<LeaderboardEntry> entries = StudyDayLeaderboard::fromReply(reply);
    // The item that is not a map is dropped, so three entries remain in server order. study_days
    // 7.0 becomes "7", and a null or absent avatar becomes an empty string.
    ASSERT_EQ(entries.size(), 3);
    const QStringList expected[] = { { "Ann", "120", "http://a/x.png" }, { "Bob", "98", "" }, { "Cid", "7", "" } };
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ((QStringList { entries[i].username, entries[i].studyDays, entries[i].avatar }), expected[i]) << i;

    // A data map without list, or data that is not a map, gives no entries.
    EXPECT_TRUE(StudyDayLeaderboard::fromReply({ { "data", QVariantMap {} } }).isEmpty());
    EXPECT_TRUE(StudyDayLeaderboard::fromReply({ { "data", "nothing" } }).isEmpty());
}

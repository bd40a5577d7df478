#include "service/study/SelectedStudyRun.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

QList<QVariantMap> cardsWithIds(int count)
{
    QList<QVariantMap> cards;
    for (int i = 1; i <= count; ++i)
        cards.append({ { "id", 100 + i }, { "nid", 200 + i } });
    return cards;
}

// Walks a run with the answers given ('F' forgot, 'L' learned, 'S' suspended or deleted) and
// records the shown card ids and the progress after each step.
struct Walk
{
    QList<qint64> shown;
    QStringList progress;
    bool finished = false;
};

Walk walk(int count, const std::string& steps)
{
    SelectedStudyRun run(cardsWithIds(count));
    Walk result;
    result.shown.append(run.currentCardId());
    result.progress.append(run.progressText("R"));
    for (char step : steps) {
        EXPECT_FALSE(result.finished) << "a step after the end";
        const bool more = step == 'L' ? run.answer(SelectedStudyRun::Learned)
            : step == 'F'             ? run.answer(SelectedStudyRun::Forgot)
                                      : run.moveOn();
        result.progress.append(run.progressText("R"));
        if (!more) {
            EXPECT_TRUE(run.finished());
            result.finished = true;
            continue;
        }
        result.shown.append(run.currentCardId());
    }
    return result;
}

struct OrderCase
{
    const char* name;
    int count;
    std::string steps;
    QList<qint64> shown;
    QString lastProgress;
};

class SelectedStudyOrderTest : public testing::TestWithParam<OrderCase>
{
};

TEST_P(SelectedStudyOrderTest, ShowsEachCardOnceInListOrder)
{
    const OrderCase& c = GetParam();
    const Walk w = walk(c.count, c.steps);
    EXPECT_EQ(w.shown, c.shown);
    EXPECT_EQ(w.progress.last(), c.lastProgress);
    // The run ends exactly with the step on its last card.
    EXPECT_EQ(w.finished, int(c.steps.size()) == c.count);
}

INSTANTIATE_TEST_SUITE_P(Runs, SelectedStudyOrderTest,
    testing::Values(
        // One card: either answer ends the run; the count still takes a "学会了".
        OrderCase { "OneCardForgot", 1, "F", { 101 }, "1/1  R 0" },
        OrderCase { "OneCardLearned", 1, "L", { 101 }, "1/1  R 1" },
        // A forgotten card never comes back; the progress runs 1..n whatever the answers.
        OrderCase { "AllForgotten", 5, "FFFFF", { 101, 102, 103, 104, 105 }, "5/5  R 0" },
        OrderCase { "ThreeLearnedOneForgot", 6, "LFLL", { 101, 102, 103, 104, 105 }, "5/6  R 3" },
        // Suspend and delete move on like an answer and count nothing.
        OrderCase { "SuspendOrDeleteMovesOn", 3, "SLS", { 101, 102, 103 }, "3/3  R 1" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SelectedStudyRunTest, StartsAtOneWithTheListLengthAndStopsAtTheEnd)
{
    SelectedStudyRun run(cardsWithIds(20));
    EXPECT_EQ(run.progressText(QStringLiteral("答对")), QStringLiteral("1/20  答对 0"));
    for (int i = 0; i < 19; ++i)
        ASSERT_TRUE(run.answer(SelectedStudyRun::Forgot));
    EXPECT_EQ(run.currentNumber(), 20);
    EXPECT_FALSE(run.answer(SelectedStudyRun::Learned));
    EXPECT_TRUE(run.finished());
    // Nothing moves once finished.
    EXPECT_FALSE(run.answer(SelectedStudyRun::Learned));
    EXPECT_FALSE(run.moveOn());
    EXPECT_EQ(run.currentNumber(), 20);
    EXPECT_EQ(run.rightCount(), 1);
    EXPECT_EQ(run.cardTotal(), 20);
}

TEST(SelectedStudyRunTest, EmptyListIsFinishedFromTheStart)
{
    SelectedStudyRun run({});
    EXPECT_TRUE(run.finished());
    EXPECT_TRUE(run.currentCard().isEmpty());
    EXPECT_FALSE(run.answer(SelectedStudyRun::Learned));
    EXPECT_EQ(run.rightCount(), 0);
}

TEST(SelectedStudyRunTest, ReplacingTheShownRowKeepsTheOpenedList)
{
    SelectedStudyRun run(cardsWithIds(2));
    run.replaceCurrent({ { "id", 101 }, { "flags", 3 } });
    EXPECT_EQ(run.currentCard().value("flags").toInt(), 3);
    EXPECT_FALSE(run.cards().first().contains("flags"));
    ASSERT_TRUE(run.moveOn());
    EXPECT_EQ(run.currentCardId(), 102);
}

struct TopDeckCase
{
    const char* name;
    const char* deckName;
    const char* expected; // name of the expected top deck; "" for the previous one
};

class SelectedStudyTopDeckTest : public testing::TestWithParam<TopDeckCase>
{
};

TEST_P(SelectedStudyTopDeckTest, FindsTheLastTopLevelPrefix)
{
    // Order matters: "Fr" comes after "French", so it wins for French's cards too.
    const char* decks = R"({"1":{"id":1,"name":"Default"},"10":{"id":10,"name":"French"},)"
                        R"("11":{"id":11,"name":"French::Verbs"},"12":{"id":12,"name":"Fr"},)"
                        R"("13":{"id":13,"name":"Math"},"14":{"id":14,"name":"Math::Alg"}})";
    const QVariantMap colRow { { "decks", QString::fromUtf8(decks) } };
    const QVariantMap previous { { "name", "previous" } };
    const TopDeckCase& c = GetParam();
    const std::optional<QVariantMap> top
        = SelectedStudyRun::topDeckOf(colRow, QString::fromUtf8(c.deckName), previous);
    ASSERT_TRUE(top.has_value());
    const QString expected = *c.expected ? QString::fromUtf8(c.expected) : QStringLiteral("previous");
    EXPECT_EQ(top->value("name").toString(), expected);
}

INSTANTIATE_TEST_SUITE_P(Decks, SelectedStudyTopDeckTest,
    testing::Values(TopDeckCase { "SubDeck", "Math::Alg", "Math" }, TopDeckCase { "TopItself", "Math", "Math" },
        TopDeckCase { "PlainPrefixWinsByOrder", "French::Verbs", "Fr" },
        TopDeckCase { "NoMatchKeepsPrevious", "Spanish", "" }),
    [](const auto& info) { return std::string(info.param.name); });

}

/*
 * Checks the answer bar: how many buttons it shows for new, learning, lapsed and review cards, the
 * label and interval preview on each, what a tap reports, and that a card takes one tap. Cards
 * come from cardRow and are previewed against defaultGroup's options with today fixed at day 500;
 * each tap is recorded in taps. The last test pairs a bar with a Scheduler on a real collection to
 * show a double tap stores one answer.
 */
#include "core/CollectionFixture.h"

#include "common/Global.h"
#include "common/Translations.h"
#include "page/study/LxStudySelectAnswerWidget.h"
#include "service/collection/CollectionChanges.h"
#include "service/decks/DecksService.h"
#include "service/study/Scheduler.h"
#include "support/TestEnvironment.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Deck options as the bar reads them; the expected previews line up with them, for example a new
// card's 1 and 10 minutes with new.delays and a review card's 10-minute 忘记 with lapse.delays.
QVariantMap defaultGroup()
{
    return QJsonDocument::fromJson(
        R"({"lapse":{"minInt":1,"delays":[10],"mult":0,"leechAction":0,"leechFails":8},
        "rev":{"ivlFct":1,"maxIvl":36500,"ease4":1.3},
        "new":{"delays":[1,10],"initialFactor":2500,"ints":[1,4,7]}})")
        .object()
        .toVariantMap();
}

// A card map with the fields the bar's previews use; id is fixed at 7 and odue at 0. A review card
// with due 500 is due on kToday.
QVariantMap cardRow(int queue, int type, qint64 due, int ivl, int factor, int left)
{
    return { { "id", 7 }, { "queue", queue }, { "type", type }, { "due", due }, { "ivl", ivl },
        { "factor", factor }, { "left", left }, { "odue", 0 } };
}

// One recorded tap: the pressed button's interval in seconds, its label, and the interval in
// seconds of the bar's rightmost button.
struct Tap {
    qint64 seconds;
    QString label;
    qint64 rightMost;
};

class AnswerBarTest : public testing::Test {
protected:
    // The collection's day index the bars' previews count in.
    static constexpr int kToday = 500;

    // Expected labels are Chinese, so Chinese loads before each test and English is restored
    // after.
    void SetUp() override { Translations::load("zh"); }
    void TearDown() override
    {
        Translations::load("en");
        testenv::resetAppState();
    }

    // Builds a shown bar on kToday whose callback appends each tap to taps.
    std::unique_ptr<LxStudySelectAnswerWidget> makeBar(const QVariantMap& card)
    {
        auto bar = std::make_unique<LxStudySelectAnswerWidget>(
            defaultGroup(), card, kToday, [this](qint64 s, const QString& l, qint64 r) {
                taps.push_back({ s, l, r });
            });
        bar->resize(400, 55);
        bar->show();
        return bar;
    }

    // What the user reads on each button, left to right: "label/interval".
    static QStringList shown(const QWidget& bar)
    {
        QList<QPushButton*> buttons = bar.findChildren<QPushButton*>();
        // Buttons are sorted by x so the list reads left to right as on screen.
        std::sort(buttons.begin(), buttons.end(), [](auto* a, auto* b) { return a->x() < b->x(); });
        QStringList result;
        for (QPushButton* button : buttons)
            result << button->findChild<QLabel*>("answerLabel")->text() + "/"
                    + button->findChild<QLabel*>("answerInterval")->text();
        return result;
    }

    std::vector<Tap> taps;
};

} // namespace

TEST_F(AnswerBarTest, LayoutAndTextsByCard)
{
    struct Case {
        const char* name;
        QVariantMap card;
        QStringList expected;
    };
    // Layout follows the card: three buttons for new and learning cards, two for the lapsed card,
    // four for a review card due today with interval 10.
    const Case cases[] = {
        { "new card", cardRow(0, 0, 1, 0, 0, 0), { "忘记/1分钟后", "一般/10分钟后", "简单/4天后" } },
        { "after one 一般", cardRow(1, 1, 0, 0, 0, 1001), { "忘记/1分钟后", "一般/1天后", "简单/4天后" } },
        { "lapsed card", cardRow(1, 2, 0, 1, 2300, 2002), { "忘记/1分钟后", "一般/1天后" } },
        { "review card", cardRow(2, 2, 500, 10, 2500, 0),
            { "忘记/10分钟后", "困难/12天后", "一般/25天后", "简单/32天后" } },
    };
    for (const Case& c : cases) {
        auto bar = makeBar(c.card);
        QCoreApplication::processEvents();
        EXPECT_EQ(bar->btnCount(), c.expected.size()) << c.name;
        EXPECT_EQ(shown(*bar), c.expected) << c.name;
    }
}

TEST_F(AnswerBarTest, TapPassesSecondsLabelAndRightMostSeconds)
{
    auto review = makeBar(cardRow(2, 2, 500, 10, 2500, 0));
    QTest::mouseClick(review->findChild<QPushButton*>("answerButton1"), Qt::LeftButton);
    auto lapsed = makeBar(cardRow(1, 2, 0, 1, 2300, 2002));
    QTest::mouseClick(lapsed->findChild<QPushButton*>("answerButton1"), Qt::LeftButton);
    auto fresh = makeBar(cardRow(0, 0, 1, 0, 0, 0));
    QTest::mouseClick(fresh->findChild<QPushButton*>("answerButton2"), Qt::LeftButton);

    ASSERT_EQ(taps.size(), 3u);
    // Review 忘记 is 10 minutes, 600 seconds.
    EXPECT_EQ(taps[0].seconds, 600);
    EXPECT_EQ(taps[0].label, "忘记");
    EXPECT_EQ(taps[0].rightMost, 32 * 86400); // 简单 of four buttons
    EXPECT_EQ(taps[1].rightMost, 86400); // 一般 of two buttons
    // A new card's 一般 is also 10 minutes, and its rightmost 简单 previews 4 days.
    EXPECT_EQ(taps[2].seconds, 600);
    EXPECT_EQ(taps[2].label, "一般");
    EXPECT_EQ(taps[2].rightMost, 4 * 86400);
}

TEST_F(AnswerBarTest, SecondTapOnTheSameCardIsIgnoredUntilTheNextCard)
{
    auto bar = makeBar(cardRow(0, 0, 1, 0, 0, 0));
    QTest::mouseClick(bar->findChild<QPushButton*>("answerButton2"), Qt::LeftButton);
    QTest::mouseClick(bar->findChild<QPushButton*>("answerButton3"), Qt::LeftButton);
    EXPECT_EQ(taps.size(), 1u);
    EXPECT_FALSE(bar->acceptsAnswer());

    // The next card keeps the layout chosen for the first and takes one tap again.
    bar->setCardMap(cardRow(2, 2, 496, 10, 2500, 0));
    // The layout stays at three buttons; due 496 is four days before kToday, so the previews move
    // to 13 and 30 days.
    EXPECT_EQ(bar->btnCount(), 3);
    EXPECT_EQ(shown(*bar), (QStringList { "忘记/10分钟后", "一般/13天后", "简单/30天后" }));
    QTest::mouseClick(bar->findChild<QPushButton*>("answerButton3"), Qt::LeftButton);
    ASSERT_EQ(taps.size(), 2u);
    // 简单 is the rightmost button here, so seconds and rightMost are both 30 × 86400 = 2592000.
    EXPECT_EQ(taps[1].seconds, 30 * 86400);
    EXPECT_EQ(taps[1].rightMost, 30 * 86400);
}

TEST_F(AnswerBarTest, LabelsAreTranslated)
{
    // Loaded after SetUp's Chinese, so this bar shows English labels and short units.
    Translations::load("en");
    auto bar = makeBar(cardRow(2, 2, 500, 10, 2500, 0));
    EXPECT_EQ(shown(*bar), (QStringList { "Forgot/10 min", "Hard/12 d", "Good/25 d", "Easy/32 d" }));
}

namespace {
class AnswerBarWithSchedulerTest : public CollectionTest { };
}

// The bar and the scheduler together: a double tap on the bar stores one answer, and the
// next card arrives before the bar accepts a tap again.
TEST_F(AnswerBarWithSchedulerTest, DoubleTapAnswersOnce)
{
    // The collection comes with three guide cards as new cards; the first is answered through the
    // bar.
    openCollection();
    DecksService service(AppCore::instance().db());
    service.getAllTopDecks();
    QVariantMap deck = *service.reDeckMap(1);
    DecksModel model = service.todayDeckInfoMap(deck);
    ASSERT_EQ(model.todayNwCardList.size(), 3); // the guide cards
    // The options come from the collection's own dconf under key "1", so bar and scheduler preview
    // with the same group.
    const QVariantMap group = OrderedJson::toVariant(
        (*OrderedJson::parseObject(CollectionChanges::cachedRow()->value("dconf").toString()))["1"])
                                  .toMap();
    Scheduler scheduler(model, group, AppCore::instance().db(), AppCore::instance().sp());
    QVariantMap current = model.todayNwCardList[0];

    std::unique_ptr<LxStudySelectAnswerWidget> bar;
    bar = std::make_unique<LxStudySelectAnswerWidget>(group, current,
        AppCore::instance().db().studyDay().index,
        [&](qint64 seconds, const QString& label, qint64 rightMost) {
            scheduler.onAnswerSelected(current, seconds, label, rightMost);
        });
    bar->show();
    QPushButton* good = bar->findChild<QPushButton*>("answerButton2");
    // A double click then a click on 一般: revlog gets one row, one card leaves the new list and one
    // enters learning.
    QTest::mouseDClick(good, Qt::LeftButton);
    QTest::mouseClick(good, Qt::LeftButton);
    EXPECT_EQ(AppCore::instance().db().count("revlog"), 1);
    EXPECT_EQ(model.todayNwCardList.size(), 2);
    EXPECT_EQ(model.todayLearningList.size(), 1);
}

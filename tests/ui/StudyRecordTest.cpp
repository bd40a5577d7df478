// The study record page over a small review log (Shanghai time, today 2024-05-10).
#include "StudyFixture.h"

#include "common/Translations.h"
#include "component/AppLook.h"
#include "page/data/LxEasyStudyDataWidget.h"
#include "page/data/StudyHeatMap.h"
#include "page/deck/CardGridView.h"
#include "page/deck/LxDeckCardWidget.h"
#include "page/deck/LxReviewCardsWidget.h"
#include "service/collection/ReaderThreads.h"
#include "service/stats/StatsOverview.h"
#include "support/PageArea.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

namespace study_record_test {

namespace {

qint64 at(int year, int month, int day, int hour, int minute = 0, int second = 0)
{
    // Builds the timestamp in local time, so the day boundaries below follow the test machine's
    // zone. The milliseconds are used directly as revlog ids.
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second)).toMSecsSinceEpoch();
}

} // namespace

class StudyRecordTest : public StudyTest
{
protected:
    void SetUp() override
    {
        StudyTest::SetUp();
        // The page's texts are compared against the "zh" strings. TearDown loads "en" again so
        // later tests start from that set.
        Translations::load("zh");
    }
    void TearDown() override
    {
        Translations::load("en");
        StudyTest::TearDown();
    }

    // Writes a revlog row whose id is the review time. Every field other than id and cid is fixed,
    // so the page's grouping and counts can depend only on when a review happened and which card
    // it was for.
    void review(qint64 id, qint64 cardId)
    {
        db().insert("revlog",
            { { "id", id }, { "cid", cardId }, { "usn", 0 }, { "ease", 3 }, { "ivl", 1 }, { "lastIvl", 0 },
                { "factor", 2500 }, { "time", 5000 }, { "type", 1 } });
    }
    // Uses EXPECT rather than ASSERT because gtest's fatal assertions only work in functions
    // returning void. A page that never finishes loading is still returned, and the checks that
    // follow then fail.
    LxEasyStudyDataWidget* openRecord()
    {
        auto* page = new LxEasyStudyDataWidget;
        app().routerPush(navigator->top(), page);
        EXPECT_TRUE(testsupport::waitUntil([page] { return page->isVisible() && !page->isLoading(); }));
        return page;
    }
    static QList<qint64> shownCardIds(LxEasyStudyDataWidget* page)
    {
        QList<qint64> ids;
        // Keeps the list's order and its duplicates, so a card reviewed three times appears three
        // times.
        for (const QVariantMap& row : page->dayCards()->toList())
            ids << row.value("id").toLongLong();
        return ids;
    }
    static QString countText(LxEasyStudyDataWidget* page)
    {
        return page->findChild<QLabel*>("dayCardCount")->text();
    }
    static void tapDay(LxEasyStudyDataWidget* page, const QDate& day)
    {
        StudyHeatMap* map = page->heatMap();
        // A fatal failure here returns only from this helper, not from the calling test. The
        // streamed date names the day that has no cell on the map.
        ASSERT_FALSE(map->cellRect(day).isEmpty()) << day.toString().toStdString();
        QTest::mouseClick(map, Qt::LeftButton, {}, map->cellRect(day).center());
        // The click starts an asynchronous day read. Waiting for it to end lets the caller check
        // the new grid straight away.
        ASSERT_TRUE(testsupport::waitUntil([page] { return !page->isLoading(); }));
    }
};

TEST_F(StudyRecordTest, TodaysGridHasACellPerReviewInLogOrderAndLeavesOutDeletedCards)
{
    const qint64 a = addReview(deckId), b = addReview(deckId), gone = addReview(deckId);
    // The last second of 9 May, local time, must still count as yesterday.
    review(at(2024, 5, 9, 23, 59, 59), b);           // yesterday, local time
    // Dividing by 1000 gives an id in seconds. It must still land on 10 May, which is why b leads
    // today's list.
    review(at(2024, 5, 10, 0, 0) / 1000, b);          // today, an id in seconds
    review(at(2024, 5, 10, 8, 0), a);
    review(at(2024, 5, 10, 8, 1), gone);
    review(at(2024, 5, 10, 8, 2), a);
    review(at(2024, 5, 10, 8, 3), a);
    // The card is deleted after its review was logged. Its review stays in the log for the heat
    // map, but it has no card to show in the grid.
    db().deleteRows("cards", "id = ?", { gone });

    LxEasyStudyDataWidget* page = openRecord();
    // Log order: b at 00:00, then a at 08:00, 08:02 and 08:03, with the deleted card's 08:01
    // review left out.
    EXPECT_EQ(shownCardIds(page), (QList<qint64> { b, a, a, a }));
    EXPECT_EQ(countText(page), QStringLiteral("当日学习卡片4张"));
    EXPECT_EQ(page->grid()->count(), 4);
    // Every review counts in the heat map, that of the deleted card too.
    const QMap<QDate, qint64> heat { { QDate(2024, 5, 9), 20 }, { QDate(2024, 5, 10), 24 } };
    EXPECT_EQ(page->heatValues(), heat);
    // The cell's colour must match StatsOverview::heatColour for the same value the map holds for
    // that day.
    EXPECT_EQ(page->heatMap()->colourOf(QDate(2024, 5, 10)), QColor(StatsOverview::heatColour(24)));
    EXPECT_EQ(page->heatMap()->lastDay(), QDate(2024, 5, 10));

    // Yesterday's single review; a day without reviews shows an empty grid.
    tapDay(page, QDate(2024, 5, 9));
    EXPECT_EQ(shownCardIds(page), QList<qint64> { b });
    EXPECT_EQ(countText(page), QStringLiteral("当日学习卡片1张"));
    // 1 May has no reviews, so the grid is emptied rather than left showing the previous day.
    tapDay(page, QDate(2024, 5, 1));
    EXPECT_TRUE(shownCardIds(page).isEmpty());
    EXPECT_EQ(countText(page), QStringLiteral("当日学习卡片0张"));
}

TEST_F(StudyRecordTest, AnEmptyLogShowsAnEmptyMapAndNoCards)
{
    LxEasyStudyDataWidget* page = openRecord();
    EXPECT_TRUE(page->heatValues().isEmpty());
    EXPECT_EQ(countText(page), QStringLiteral("当日学习卡片0张"));
    EXPECT_EQ(page->grid()->count(), 0);
}

TEST_F(StudyRecordTest, ADayOfAnEarlierYearOpensInThePagerAndComingBackShowsToday)
{
    const qint64 old = addReview(deckId), fresh = addReview(deckId);
    review(at(2023, 12, 31, 22, 0), old);
    review(at(2024, 5, 10, 8, 0), fresh);
    LxEasyStudyDataWidget* page = openRecord();

    // The next-year arrow does nothing in the current year.
    QTest::mouseClick(page->findChild<QToolButton*>("nextYear"), Qt::LeftButton);
    EXPECT_EQ(page->shownYear(), 2024);
    QTest::mouseClick(page->findChild<QToolButton*>("previousYear"), Qt::LeftButton);
    ASSERT_EQ(page->shownYear(), 2023);
    EXPECT_EQ(page->findChild<QLabel*>("shownYear")->text(), "2023");
    // An earlier year spans the whole calendar year, unlike the current one, which ends today.
    EXPECT_EQ(page->heatMap()->firstDay(), QDate(2023, 1, 1));
    EXPECT_EQ(page->heatMap()->lastDay(), QDate(2023, 12, 31));
    // The year switch moves only the map: the grid still shows today.
    EXPECT_EQ(shownCardIds(page), QList<qint64> { fresh });

    tapDay(page, QDate(2023, 12, 31));
    ASSERT_EQ(shownCardIds(page), QList<qint64> { old });

    // The cell widget may not exist as soon as the list holds the card, so the test waits before
    // clicking it.
    ASSERT_TRUE(testsupport::waitUntil([page] { return page->grid()->cellAt(0) != nullptr; }));
    QTest::mouseClick(page->grid()->cellAt(0), Qt::LeftButton);
    auto* pager = qobject_cast<LxReviewCardsWidget*>(navigator->top());
    ASSERT_NE(pager, nullptr);
    EXPECT_EQ(pager->currentCardMap().value("id").toLongLong(), old);
    // The pager holds only the tapped day's cards, here one.
    EXPECT_EQ(pager->cardList()->size(), 1);

    pager->leave();
    // Returning to the page reloads it, so the test waits for both the top of the stack and the
    // end of loading.
    ASSERT_TRUE(testsupport::waitUntil([&] { return navigator->top() == page && !page->isLoading(); }));
    EXPECT_EQ(page->shownYear(), 2024);
    EXPECT_EQ(page->heatMap()->lastDay(), QDate(2024, 5, 10));
    EXPECT_EQ(shownCardIds(page), QList<qint64> { fresh });
    // Read again from scratch: the values do not add up across loads.
    const QMap<QDate, qint64> heat { { QDate(2023, 12, 31), 20 }, { QDate(2024, 5, 10), 20 } };
    EXPECT_EQ(page->heatValues(), heat);
}

TEST_F(StudyRecordTest, TheGridFitsItsColumnsToThePageWidth)
{
    const qint64 card = addReview(deckId);
    for (int minute = 0; minute < 2; ++minute)
        review(at(2024, 5, 10, 8, minute), card);
    LxEasyStudyDataWidget* page = openRecord();
    struct Case {
        int width;
        int columns;
    };
    for (const Case& c : { Case { 600, 3 }, Case { 300, 2 }, Case { 800, 5 } }) {
        SCOPED_TRACE(c.width);
        // Both the window and the navigator are resized, and the page only follows once its own
        // width matches.
        window.resize(c.width, 800);
        navigator->resize(c.width, 800);
        ASSERT_TRUE(testsupport::waitUntil([&] { return page->width() == c.width; }));
        ASSERT_TRUE(testsupport::waitUntil([&] { return page->grid()->columnCount() == c.columns; }));
        // Assumes 32 px of side margins in total and 16 px between columns. For example, 600 px
        // with 3 columns gives (600 - 32 - 32) / 3 ≈ 178.7 px, and 300 px with 2 gives 126 px. The
        // 1.0 tolerance allows for integer widths.
        const double cellWidth = (c.width - 32 - (c.columns - 1) * 16.0) / c.columns;
        ASSERT_TRUE(testsupport::waitUntil([&] { return page->grid()->cellAt(0) != nullptr; }));
        EXPECT_NEAR(page->grid()->cellAt(0)->width(), cellWidth, 1.0);
    }
}

// At 1920 px the title bar, heat map and the day's cards keep to the centred readable column, as
// every other page does.
TEST_F(StudyRecordTest, OnAWideWindowThePageKeepsToTheReadableColumn)
{
    const qint64 card = addReview(deckId);
    review(at(2024, 5, 10, 8, 0), card);
    LxEasyStudyDataWidget* page = openRecord();
    const auto shownPart = [page] { return testsupport::shownPart(page); };
    window.resize(1920, 1000);
    navigator->resize(1920, 1000);
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->width() == 1920; }));
    // Waits until the layout has narrowed the content to the readable width. On failure the
    // measured width is printed.
    ASSERT_TRUE(testsupport::waitUntil([&] { return shownPart().width() <= AppLook::kReadableWidth; }))
        << shownPart().width();
    const QRect column = shownPart();
    // The column must also not shrink far below the readable width.
    EXPECT_GT(column.width(), AppLook::kReadableWidth - 40);
    // QRect::right() is inclusive, so width() - 1 - right() is the right-hand gap. It must equal
    // the left gap within 2 px.
    EXPECT_NEAR(column.left(), page->width() - 1 - column.right(), 2);
    for (QWidget* part : { static_cast<QWidget*>(page->grid()), page->findChild<QWidget*>("pageTitle") })
        EXPECT_TRUE(column.contains(part->geometry())) << part->objectName().toStdString();
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->grid()->cellAt(0) != nullptr; }));
    EXPECT_LE(page->grid()->width(), AppLook::kReadableWidth);
}

TEST_F(StudyRecordTest, TheHeatMapOpensOnTheCurrentMonthAndKeepsItThroughAYearSwitch)
{
    const qint64 card = addReview(deckId);
    review(at(2024, 5, 10, 8, 0), card);
    // At 320 px the map is wider than its scroll area, so the scroll position decides which weeks
    // are visible.
    window.resize(320, 800);
    navigator->resize(320, 800);
    LxEasyStudyDataWidget* page = openRecord();
    QScrollArea* strip = page->findChild<QScrollArea*>("heatMapScroll");
    ASSERT_TRUE(strip);
    StudyHeatMap* map = page->heatMap();
    ASSERT_TRUE(testsupport::waitUntil([&] { return strip->isVisible() && strip->viewport()->width() < map->width(); }));
    const auto inView = [&](const QDate& day) {
        // The visible part in map coordinates is the scroll bar's value plus the viewport size.
        // The day's whole cell must fit inside it.
        return QRect(QPoint(strip->horizontalScrollBar()->value(), 0), strip->viewport()->size())
            .contains(map->cellRect(day));
    };
    EXPECT_TRUE(inView(QDate(2024, 5, 10)));
    EXPECT_FALSE(inView(QDate(2024, 1, 1)));
    // An earlier year opens on its last weeks.
    QTest::mouseClick(page->findChild<QToolButton*>("previousYear"), Qt::LeftButton);
    // After the year switch the strip must show the year's last weeks, not its first.
    EXPECT_TRUE(inView(QDate(2023, 12, 31)));
    EXPECT_FALSE(inView(QDate(2023, 1, 2)));
}

TEST_F(StudyRecordTest, ThePageShowsItsLoadingStateUntilTheLogIsRead)
{
    const qint64 card = addReview(deckId);
    review(at(2024, 5, 10, 8, 0), card);
    // The read runs on a worker and its figures come through the event loop: right after the
    // page is made they are not there yet.
    auto* page = new LxEasyStudyDataWidget;
    // The page is made but not yet pushed, so this checks the state before any result has been
    // delivered.
    EXPECT_TRUE(page->isLoading());
    EXPECT_EQ(countText(page), QStringLiteral("加载中"));
    EXPECT_TRUE(page->heatValues().isEmpty());
    EXPECT_EQ(page->grid()->count(), 0);
    app().routerPush(navigator->top(), page);
    ASSERT_TRUE(testsupport::waitUntil([page] { return !page->isLoading(); }));
    EXPECT_EQ(countText(page), QStringLiteral("当日学习卡片1张"));
    EXPECT_EQ(shownCardIds(page), QList<qint64> { card });
    EXPECT_EQ(page->heatValues().value(QDate(2024, 5, 10)), 20);

    // A day tap shows the loading state again until that day's cards come.
    page->getDayCards(QStringLiteral("2024-05-09"));
    EXPECT_EQ(countText(page), QStringLiteral("加载中"));
    ASSERT_TRUE(testsupport::waitUntil([page] { return !page->isLoading(); }));
    EXPECT_EQ(countText(page), QStringLiteral("当日学习卡片0张"));
}

TEST_F(StudyRecordTest, AFailedReadEndsTheLoadingStateAndSaysSo)
{
    // Dropping the table makes every read of the log fail.
    db().execute("DROP TABLE revlog");
    LxEasyStudyDataWidget* page = openRecord();
    EXPECT_FALSE(page->isLoading());
    EXPECT_EQ(countText(page), QStringLiteral("学习记录读取失败"));
    EXPECT_TRUE(page->heatValues().isEmpty());
    EXPECT_EQ(page->grid()->count(), 0);

    page->getDayCards(QStringLiteral("2024-05-09"));
    ASSERT_TRUE(testsupport::waitUntil([page] { return !page->isLoading(); }));
    // A later day read fails the same way and keeps the failure text instead of showing zero
    // cards.
    EXPECT_EQ(countText(page), QStringLiteral("学习记录读取失败"));
}

TEST_F(StudyRecordTest, APageLeftWhileItReadsGetsNothingDelivered)
{
    const qint64 card = addReview(deckId);
    review(at(2024, 5, 10, 8, 0), card);
    // The first read and a day tap are under way when the page goes: their results come through
    // the event loop, after it is gone.
    auto* page = new LxEasyStudyDataWidget;
    // Two reads are now pending: the first load and this day read.
    page->getDayCards(QStringLiteral("2024-05-09"));
    ASSERT_TRUE(page->isLoading());
    delete page;
    // All worker reads finish first, and then their queued deliveries are run. Each of them meets
    // a page that is already deleted.
    ReaderThreads::waitForAll();
    EXPECT_TRUE(testsupport::waitForQueued());
    // Still usable afterwards: a new page reads and shows the log.
    LxEasyStudyDataWidget* again = openRecord();
    EXPECT_EQ(shownCardIds(again), QList<qint64> { card });
}

TEST_F(StudyRecordTest, TheDayWhoseCardsAreShownIsRingedOnTheMap)
{
    const qint64 card = addReview(deckId);
    review(at(2024, 5, 10, 8, 0), card);
    review(at(2024, 5, 6, 8, 0), card);
    LxEasyStudyDataWidget* page = openRecord();
    StudyHeatMap* map = page->heatMap();
    // A point in the gap left of a day's cell: the page's background unless the day is ringed.
    const auto ringed = [map](const QDate& day) {
        const QRect cell = map->cellRect(day);
        // Samples the pixel just left of the cell, in the gap between cells. A ring makes it dark,
        // and lightness below 120 is taken as dark.
        const QColor gap = map->grab().toImage().pixelColor(cell.left() - 1, cell.center().y());
        return gap.lightness() < 120;
    };
    // Today on opening, then two tapped days, one of them without reviews.
    const QDate days[] = { QDate(2024, 5, 10), QDate(2024, 5, 6), QDate(2024, 5, 8) };
    QDate before;
    for (const QDate& day : days) {
        SCOPED_TRACE(day.toString(Qt::ISODate).toStdString());
        // The first day is today, which is ringed on opening without a tap.
        if (day != days[0])
            tapDay(page, day);
        EXPECT_TRUE(ringed(day));
        if (before.isValid()) {
            // Once another day is shown, the previous day must lose its ring.
            EXPECT_FALSE(ringed(before));
        }
        before = day;
    }
}

} // namespace study_record_test

// The statistics tab driven as the user sees it, over a small review log (Shanghai time).
#include "App.h"
#include "common/Translations.h"
#include "common/Preferences.h"
#include "common/TimeUtil.h"
#include "page/data/BarChartSample4.h"
#include "page/data/LxDataGraspWidget.h"
#include "page/data/LxDataRelogWidget.h"
#include "page/data/LxDataReviewBarsWidget.h"
#include "page/data/LxDataStudyInfoWidget.h"
#include "page/data/LxDataStudyLineWidget.h"
#include "page/data/StudyHeatMap.h"
#include "service/collection/AppCore.h"
#include "service/collection/DbService.h"
#include "service/decks/DecksService.h"
#include "service/stats/StatsOverview.h"
#include "support/QtWait.h"
#include "support/TestEnvironment.h"

#include <QDateTime>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QLineSeries>
#include <QScrollArea>
#include <QScrollBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace statistics_page_test {

namespace {

// Turns a wall-clock time, read in the process's local time zone, into milliseconds since the
// epoch, the unit the review log's id and the fixed clock both use; minute defaults to zero so
// whole hours can be given with four arguments.
qint64 at(int year, int month, int day, int hour, int minute = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute)).toMSecsSinceEpoch();
}

class StatisticsPageTest : public testing::Test {
protected:
    // Each test starts from the same world: Chinese strings, so every expected text is the Chinese
    // one; a clock fixed at 2024-05-10 09:30, which makes that date "today" for the heat map and
    // the memory curve; an empty cards table; and three cards with five reviews, four in the
    // default deck and one in "Sub".
    void SetUp() override
    {
        testenv::resetAppState();
        Translations::load("zh");
        TimeUtil::setClock([] { return at(2024, 5, 10, 9, 30); });
        AppCore::instance().init();
        ASSERT_TRUE(AppCore::instance().hasDb());
        DbService& db = AppCore::instance().db();
        // Cards left by an earlier run would change every total and share below, so the table is
        // emptied before the three cards are added.
        db.deleteRows("cards");
        ASSERT_TRUE(DecksService(AppCore::instance().db()).createDecks("Sub", "").ok());
        // The created deck's id is not returned, so it is found by name among the top decks; the
        // ASSERT after the loop stops the test if none matched.
        for (const QVariant& deck : DecksService(AppCore::instance().db()).getAllTopDecks()) {
            if (deck.toMap().value("name") == "Sub")
                m_sub = deck.toMap();
        }
        ASSERT_FALSE(m_sub.isEmpty());
        // All three are review cards (type 2) with intervals 12, 5 and 30. The expectations count
        // two of them as mastered for the whole collection and one, card c, for "Sub".
        const qint64 a = addCard(1, 2, 12), b = addCard(1, 2, 5), c = addCard(m_sub.value("id").toLongLong(), 2, 30);
        // The review log's id is the review's time, so these rows fall on three days, 3-04, 3-05
        // and 3-11, and in two ISO weeks.
        review(at(2024, 3, 4, 10, 0), a, 3);
        review(at(2024, 3, 4, 10, 10), b, 1);
        review(at(2024, 3, 4, 11, 0), a, 4);
        review(at(2024, 3, 5, 9, 0), a, 2);
        review(at(2024, 3, 11, 20, 0), c, 3); // the next week
    }
    // The page is destroyed before the screen state is cleared. The chosen deck and period live in
    // that state, which outlives the page, so without the clearing one test's choice would carry
    // into the next.
    void TearDown() override
    {
        page.reset();
        app().screenState().selectShowDataDeckMap.clear();
        app().screenState().selectShowDataPeriod = 0;
        testenv::resetAppState();
        Translations::load("en");
    }

    // Inserts a note with one card and returns the card id. The card's queue is set equal to its
    // type, and the note's two fields are joined by the 0x1f separator.
    qint64 addCard(qint64 did, int type, int ivl)
    {
        DbService& db = AppCore::instance().db();
        const qint64 nid = db.newId("notes");
        db.insert("notes",
            { { "id", nid }, { "guid", db.newGuid() }, { "mid", 1000000000000LL }, { "mod", 0 }, { "usn", 0 },
                { "tags", "" }, { "flds", "q\x1f" "a" }, { "sfld", "q" }, { "csum", 0 }, { "flags", 0 },
                { "data", "" } });
        const qint64 cid = db.newId("cards");
        db.insert("cards",
            { { "id", cid }, { "nid", nid }, { "did", did }, { "ord", 0 }, { "mod", 0 }, { "usn", 0 },
                { "type", type }, { "queue", type }, { "due", 0 }, { "ivl", ivl }, { "factor", 2500 }, { "reps", 0 },
                { "lapses", 0 }, { "left", 0 }, { "odue", 0 }, { "odid", 0 }, { "flags", 0 }, { "data", "" } });
        return cid;
    }
    // Adds one review log row of 5000 ms for the card. id is both the row key and its timestamp,
    // so two reviews at the same millisecond would collide.
    void review(qint64 id, qint64 cid, int ease)
    {
        AppCore::instance().db().insert("revlog",
            { { "id", id }, { "cid", cid }, { "usn", 0 }, { "ease", ease }, { "ivl", 1 }, { "lastIvl", 0 },
                { "factor", 2500 }, { "time", 5000 }, { "type", 1 } });
    }

    // Replaces any earlier page, so reopening reads the stored screen state afresh. The page loads
    // in the background, so it returns only once isLoading has cleared; a timeout fails the test
    // without aborting it.
    LxDataRelogWidget& open()
    {
        page = std::make_unique<LxDataRelogWidget>();
        page->resize(800, 700);
        page->show();
        EXPECT_TRUE(testsupport::waitUntil([this] { return !page->isLoading(); }));
        return *page;
    }

    // Looks up a label by object name and dereferences it without checking, so a wrong name
    // crashes instead of failing.
    QString text(QWidget* in, const char* name) { return in->findChild<QLabel*>(name)->text(); }

    QVariantMap m_sub;
    std::unique_ptr<LxDataRelogWidget> page;
};

// Each period is checked against the same five reviews and 12 minutes. The action average is the
// total split over the bars: 5 over 3 day bars is 1.67, shown as 1.7; over 2 weeks it is 2.5; over
// 1 year it is 5.0. Time works the same way: 12/3 = 4.00, 12/2 = 6.00, 12/1 = 12.00.
TEST_F(StatisticsPageTest, FilteredTabsShowTheirTotalsAndAveragesPerPeriod)
{
    LxDataRelogWidget& stats = open();
    struct Case {
        int period;
        const char* actionTotal;
        const char* actionAverage;
        const char* countAverage;
        const char* timeTotal;
        const char* timeAverage;
        int bars;
        const char* countLegend;
        const char* timeLegend;
    };
    // Days: 3-04 (3 reviews, 10 minutes), 3-05 (1), 3-11 (1); weeks 10 and 11 of 2024.
    const Case cases[] = {
        { 0, "总学习次数：5", "平均每天学习次数：1.7", "平均每天学习卡片：1.5", "总学习时长：12.0分钟", "平均每天学习时长：4.00分钟", 3, "当日学习卡片数量", "当日学习时间(分钟)" },
        { 1, "总学习次数：5", "平均每天学习次数：2.5", "平均每天学习卡片：1.5", "总学习时长：12.0分钟", "平均每天学习时长：6.00分钟", 2, "当周学习卡片数量", "当周学习时间(分钟)" },
        { 3, "总学习次数：5", "平均每天学习次数：5.0", "平均每天学习卡片：3.0", "总学习时长：12.0分钟", "平均每天学习时长：12.00分钟", 1, "当年学习卡片数量", "当年学习时间(分钟)" },
    };
    for (const Case& c : cases) {
        // choosePeriod is expected to refresh the three filtered pages at once, since no wait
        // follows it.
        stats.choosePeriod(c.period);
        EXPECT_EQ(stats.actionPage()->totalText(), c.actionTotal) << c.period;
        EXPECT_EQ(stats.actionPage()->averageText(), c.actionAverage) << c.period;
        EXPECT_EQ(stats.actionPage()->chart()->barCount(), c.bars) << c.period;
        EXPECT_EQ(stats.countPage()->totalText(), "总学习卡片数量：3") << c.period;
        EXPECT_EQ(stats.countPage()->averageText(), c.countAverage) << c.period;
        EXPECT_EQ(stats.timePage()->totalText(), c.timeTotal) << c.period;
        EXPECT_EQ(stats.timePage()->averageText(), c.timeAverage) << c.period;
        // The legends name the bucket of the period shown.
        EXPECT_EQ(stats.countPage()->legendShown(), c.countLegend) << c.period;
        EXPECT_EQ(stats.timePage()->legendShown(), c.timeLegend) << c.period;
    }
}

TEST_F(StatisticsPageTest, ChoosingADeckReadsItsScope)
{
    LxDataRelogWidget& stats = open();
    // For the whole collection, 2 of 3 cards mastered is 66.7%. This line shows 66%, while the
    // grasp tab shows the same share as 67.0%.
    EXPECT_EQ(text(stats.infoPage(), "totalsLine0"), "总学习次数：5次");
    EXPECT_EQ(text(stats.infoPage(), "totalsLine2"), "已掌握卡片数量：2张");
    EXPECT_EQ(text(stats.infoPage(), "totalsLine3"), "掌握卡片数量占比66%");
    // Study time is one figure: the headline, the overview's total and the time tab agree.
    EXPECT_EQ(text(stats.infoPage(), "totalsLine6"), "总学习时间：12分钟");
    EXPECT_TRUE(text(stats.infoPage(), "headline0").contains(">12</span>")) << text(stats.infoPage(), "headline0").toStdString();

    // Choosing a deck reloads in the background, hence the wait. Afterwards every figure reads the
    // "Sub" scope, but the mastered share still divides by all three cards of the collection: 1/3
    // shows as 33%.
    stats.chooseDeck(m_sub);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !stats.isLoading(); }));
    EXPECT_EQ(stats.findChild<QWidget*>("deckChooser")->property("text").toString(), "Sub");
    EXPECT_EQ(text(stats.infoPage(), "totalsLine0"), "总学习次数：1次");
    EXPECT_EQ(text(stats.infoPage(), "totalsLine2"), "已掌握卡片数量：1张");
    EXPECT_EQ(text(stats.infoPage(), "totalsLine3"), "掌握卡片数量占比33%"); // of all cards of the collection
    EXPECT_EQ(stats.actionPage()->totalText(), "总学习次数：1");

    // The choice outlives the page.
    page.reset();
    LxDataRelogWidget& again = open();
    EXPECT_EQ(text(again.infoPage(), "totalsLine0"), "总学习次数：1次");
}

TEST_F(StatisticsPageTest, OverviewHeatMapAndYearSwitch)
{
    LxDataRelogWidget& stats = open();
    LxDataStudyInfoWidget* info = stats.infoPage();
    EXPECT_EQ(text(info, "shownYear"), "2024");
    StudyHeatMap* heat = info->heatMap();
    // The map spans January 1 of the shown year up to today, not to year end. A day with reviews
    // is grey and a day without any is white.
    EXPECT_EQ(heat->firstDay(), QDate(2024, 1, 1));
    EXPECT_EQ(heat->lastDay(), QDate(2024, 5, 10));
    EXPECT_EQ(heat->colourOf(QDate(2024, 3, 4)), QColor("#D9D9D9"));
    EXPECT_EQ(heat->colourOf(QDate(2024, 3, 6)), QColor("#FFFFFF"));

    QSignalSpy tapped(heat, &StudyHeatMap::dayTapped);
    // The tap lands on the centre of the day's cell rectangle, so cellRect must match where the
    // map draws that day.
    QTest::mouseClick(heat, Qt::LeftButton, {}, heat->cellRect(QDate(2024, 3, 4)).center());
    ASSERT_EQ(tapped.size(), 1);
    EXPECT_EQ(tapped.first().first().toDate(), QDate(2024, 3, 4));
    EXPECT_EQ(info->dayMessage(QDate(2024, 3, 4)), "2024-03-04 学习了3张卡片");

    // Back a year: the whole of 2023; forward stops at the current year.
    QTest::mouseClick(info->findChild<QWidget*>("previousYear"), Qt::LeftButton);
    EXPECT_EQ(text(info, "shownYear"), "2023");
    EXPECT_EQ(heat->lastDay(), QDate(2023, 12, 31));
    QTest::mouseClick(info->findChild<QWidget*>("nextYear"), Qt::LeftButton);
    QTest::mouseClick(info->findChild<QWidget*>("nextYear"), Qt::LeftButton);
    EXPECT_EQ(text(info, "shownYear"), "2024");
}

// The colour of the middle of a day's cell as the map draws it.
QColor drawnColour(StudyHeatMap* heat, const QDate& day)
{
    // grab renders the widget into an image at the screen's device pixel ratio. The cell centre,
    // in logical pixels, is scaled by that ratio; on a 2x screen, without the scaling, the sample
    // would land a quarter of the way across the map and read the wrong cell.
    const QImage image = heat->grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    const QPoint centre = heat->cellRect(day).center();
    return image.pixelColor(QPoint(int(centre.x() * ratio), int(centre.y() * ratio)));
}

TEST_F(StatisticsPageTest, HeatMapOpensOnTheCurrentMonthAndStudiedDaysStandOut)
{
    LxDataRelogWidget& stats = open();
    // Narrowing the page makes the map wider than its scroll area. The wait lets the layout apply
    // before the scroll position is read.
    stats.resize(360, 700);
    QScrollArea* strip = stats.infoPage()->findChild<QScrollArea*>("heatMapScroll");
    ASSERT_TRUE(strip);
    StudyHeatMap* heat = stats.infoPage()->heatMap();
    ASSERT_TRUE(testsupport::waitUntil([&] { return strip->viewport()->width() < heat->width(); }));
    // Today's week is in view at the right, January scrolled out at the left.
    const QRect view(QPoint(strip->horizontalScrollBar()->value(), 0), strip->viewport()->size());
    EXPECT_TRUE(view.contains(heat->cellRect(QDate(2024, 5, 10)))) << view.x();
    EXPECT_FALSE(view.intersects(heat->cellRect(QDate(2024, 1, 1))));

    // A day with one review against days without any: the grey of the review stands apart from
    // the empty cells, which are clearly lighter.
    const QColor studied = drawnColour(heat, QDate(2024, 3, 5)), empty = drawnColour(heat, QDate(2024, 3, 6));
    EXPECT_EQ(studied, QColor("#D9D9D9"));
    EXPECT_EQ(empty, heat->colourOf(QDate(2024, 3, 6)));
    // Comparing the drawn pixels with colourOf shows that painting and the model agree. The
    // lightness gap of at least 30 keeps a one-review day visible against empty days.
    EXPECT_GE(empty.lightness() - studied.lightness(), 30);
    EXPECT_EQ(drawnColour(heat, QDate(2024, 3, 4)), QColor(StatsOverview::heatColour(22)));
}

TEST_F(StatisticsPageTest, MemoryCurveDrawsTheStoredMasteryLogWithTodaysEntry)
{
    // Two days the study screen kept, and an old entry for today that the tab brings up to date
    // in its place. The review log has other days: they are not drawn.
    AppCore::instance().sp().setString("studyGraspLog",
        R"({"2024-04-01":{"totalCount":10,"graspCount":2},"2024-05-10":{"totalCount":1,"graspCount":0},)"
        R"("2024-05-09":{"totalCount":4,"graspCount":1}})");
    LxDataRelogWidget& stats = open();
    QTest::mouseClick(stats.findChild<QPushButton*>("statsTab5"), Qt::LeftButton);
    LxDataStudyLineWidget* curve = stats.linePage();
    ASSERT_TRUE(testsupport::waitUntil([&] { return curve->isLoaded(); }));
    const QList<MemoryCurve::Entry> expected {
        { "2024-04-01", 10, 2 }, { "2024-05-10", 3, 2 }, { "2024-05-09", 4, 1 } };
    EXPECT_EQ(curve->drawnDays(), expected);
    ASSERT_TRUE(curve->log());
    EXPECT_EQ(*curve->log(), expected);
    // The refreshed log is also written back to preferences, so parsing the stored string gives
    // the same three entries.
    EXPECT_EQ(MemoryCurve::parse(AppCore::instance().sp().getString("studyGraspLog").value_or("")), expected);
    QLineSeries* user = nullptr;
    for (QAbstractSeries* series : curve->chartView()->chart()->series())
        if (series->name() == "user")
            user = qobject_cast<QLineSeries*>(series);
    ASSERT_TRUE(user);
    ASSERT_EQ(user->count(), 3);
    // Each point is x = position in the log and y = graspCount / totalCount × 10: 2/10 → 2.0, 2/3
    // → 6.67, 1/4 → 2.5.
    EXPECT_EQ(user->at(0), QPointF(0, 2.0));
    EXPECT_EQ(user->at(1), QPointF(1, 2.0 / 3.0 * 10));
    EXPECT_EQ(user->at(2), QPointF(2, 2.5));
    EXPECT_FALSE(curve->saysNotEnoughData());
}

TEST_F(StatisticsPageTest, MemoryCurveSaysWhenThereIsNotEnoughDataYet)
{
    // No stored log: today alone, whatever the review log holds.
    for (const bool withReviews : { true, false }) {
        SCOPED_TRACE(withReviews);
        AppCore::instance().sp().remove("studyGraspLog");
        if (!withReviews)
            AppCore::instance().db().deleteRows("revlog");
        LxDataRelogWidget& stats = open();
        QTest::mouseClick(stats.findChild<QPushButton*>("statsTab5"), Qt::LeftButton);
        LxDataStudyLineWidget* curve = stats.linePage();
        ASSERT_TRUE(testsupport::waitUntil([&] { return curve->isLoaded(); }));
        ASSERT_EQ(curve->drawnDays().size(), 1); // today alone
        EXPECT_EQ(curve->drawnDays().first().date, "2024-05-10");
        EXPECT_TRUE(curve->saysNotEnoughData());
        EXPECT_TRUE(curve->findChild<QLabel*>("notEnoughData")->isVisible());
    }
}

TEST_F(StatisticsPageTest, TabsSwitchPagesAndTheWholeCollectionTabsLoad)
{
    LxDataRelogWidget& stats = open();
    QTest::mouseClick(stats.findChild<QPushButton*>("statsTab2"), Qt::LeftButton);
    EXPECT_EQ(stats.currentTab(), 2);
    // The tab buttons switch the stacked widget's page; the whole-collection pages then load
    // asynchronously, hence the waits.
    EXPECT_EQ(stats.findChild<QStackedWidget*>()->currentWidget(), stats.graspPage());
    ASSERT_TRUE(testsupport::waitUntil([&] { return stats.graspPage()->isLoaded(); }));
    EXPECT_EQ(stats.graspPage()->masteredText(), "总掌握数量：2");
    EXPECT_EQ(stats.graspPage()->shareText(), "掌握数量占比：67.0%");

    QTest::mouseClick(stats.findChild<QPushButton*>("statsTab5"), Qt::LeftButton);
    ASSERT_TRUE(testsupport::waitUntil([&] { return stats.linePage()->isLoaded(); }));
    EXPECT_EQ(stats.linePage()->reviewedText(), "总学习卡片数：3");
    EXPECT_EQ(stats.linePage()->masteredText(), "总掌握卡片数：2");
    ASSERT_TRUE(stats.linePage()->log());
    // With no stored log in this test's preferences, the curve's log holds only today's entry,
    // built from the collection's 3 reviewed and 2 mastered cards.
    ASSERT_EQ(stats.linePage()->log()->size(), 1);
    EXPECT_EQ(stats.linePage()->log()->first().graspCount, 2);
    EXPECT_EQ(stats.linePage()->log()->first().totalCount, 3);
}

} // namespace

// The days chart opens on the latest days, today at the right edge, and its value axis stays in
// view beside the scrolled bars; a user who scrolled back stays where they went.
TEST_F(StatisticsPageTest, BarChartsOpenOnTheLatestDaysWithTheValueAxisInView)
{
    // The chart is built directly, not through the page, so nothing from the fixture's data
    // reaches it. The bar values i % 30 + 1 run from 1 to 30, which sets the value axis top at 30.
    BarChartSample4 chart;
    chart.resize(600, 360);
    QList<BarChartSample4::Bar> bars;
    for (int i = 0; i < 60; ++i)
        bars.append({ QDate(2024, 1, 1).addDays(i).toString("yyyy-MM-dd"), { qint64(i % 30 + 1) } });
    chart.setData(bars, { QColor("#5C9DFF") });
    chart.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
    QScrollBar* bar = chart.horizontalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "sixty days must scroll at this width";
    // Maps a bar's centre from chart-view coordinates into the scroll viewport. Only a bar whose
    // centre falls inside the viewport's width counts as shown.
    const auto inViewport = [&](int index) {
        const int x = chart.chartView()->mapTo(chart.viewport(), QPoint(int(chart.barCentreX(index)), 0)).x();
        return x >= 0 && x < chart.viewport()->width();
    };
    // The jump to the last bar happens after layout, so events are processed until the final day
    // scrolls into view.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        QCoreApplication::processEvents();
        return inViewport(59);
    }));
    EXPECT_FALSE(inViewport(0));
    EXPECT_EQ(bar->value(), bar->maximum());

    // The axis: beside the viewport, its labels from 0 to the top, higher values higher up.
    QWidget* axis = chart.valueAxis();
    ASSERT_TRUE(axis->isVisible());
    // The axis sits left of the scroll viewport, outside the scrolled area, so it stays put while
    // the bars move.
    EXPECT_LE(axis->geometry().right(), chart.viewport()->geometry().left());
    EXPECT_GT(axis->width(), axis->fontMetrics().horizontalAdvance("30"));
    EXPECT_EQ(chart.valueAxisLabels(), (QStringList { "0", "10", "20", "30" }));
    const QImage drawn = axis->grab().toImage();
    // Counts dark pixels in the axis's own rendering; more than ten shows that label text was
    // painted, not just laid out.
    int inked = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            inked += qGray(drawn.pixel(x, y)) < 128 ? 1 : 0;
    EXPECT_GT(inked, 10) << "the axis labels are drawn";

    // Scrolled back by the user, a wider window keeps the place; new data opens at the end again.
    bar->setValue(0);
    chart.resize(700, 360);
    ASSERT_TRUE(testsupport::waitUntil([&] {
        QCoreApplication::processEvents();
        return chart.viewport()->width() > 600 - axis->width();
    }));
    EXPECT_EQ(bar->value(), 0);
    EXPECT_TRUE(inViewport(0));
    // Setting data again, even the same bars, scrolls back to the latest day.
    chart.setData(bars, { QColor("#5C9DFF") });
    ASSERT_TRUE(testsupport::waitUntil([&] {
        QCoreApplication::processEvents();
        return inViewport(59);
    }));
}

TEST_F(StatisticsPageTest, BarLabelsAreShownWhole)
{
    // Days, many enough to scroll.
    {
        // At 900 wide, 60 days still scroll. Each visible text item in the chart's scene counts as
        // a shown label, and at least 60 must appear before the check.
        BarChartSample4 chart;
        chart.resize(900, 360);
        QList<BarChartSample4::Bar> bars;
        for (int i = 0; i < 60; ++i)
            bars.append({ QDate(2024, 1, 1).addDays(i).toString("yyyy-MM-dd"), { qint64(i % 7 + 1) } });
        chart.setData(bars, { QColor("#5C9DFF") });
        chart.show();
        ASSERT_TRUE(testsupport::waitUntil([&] { return chart.isVisible(); }));
        QStringList shown;
        ASSERT_TRUE(testsupport::waitUntil([&] {
            QCoreApplication::processEvents();
            shown.clear();
            for (QGraphicsItem* item : chart.chartView()->scene()->items())
                if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text && text->isVisible())
                    shown << text->toPlainText();
            return shown.size() >= 60;
        })) << shown.join(' ').toStdString();
        // Each label must be whole: neither three dots nor the single ellipsis character U+2026
        // may appear in it.
        for (const QString& text : shown)
            EXPECT_FALSE(text.contains(u"...") || text.contains(QChar(0x2026))) << text.toStdString();
    }
}

} // namespace statistics_page_test

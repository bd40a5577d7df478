/*
 * Exercises the card list's building blocks one at a time on a Chinese-language screen: the card
 * cell, the card info panel, the choice sheet, and the sort, batch, flag and funnel pop-overs. The
 * fixture opens a collection, empties its cards, fixes the study day at 500 and shows a 480×800
 * window whose navigator holds one grey page. Each test either parents its widget to that page or
 * builds a cell from a map made by cardRow. It checks the text shown and what the callback
 * receives, clicking with QTest and waiting with testsupport. grab saves a picture of each state
 * on request.
 */
#include "App.h"
#include "common/Global.h"
#include "common/Translations.h"
#include "component/LxChoiceMenuWidget.h"
#include "component/Navigator.h"
#include "component/OverlayRoute.h"
#include "core/CollectionFixture.h"
#include "page/deck/CardListPopOver.h"
#include "page/deck/LxDeckCardInfoWidget.h"
#include "page/deck/LxDeckCardWidget.h"
#include "page/deck/LxDeckSearchFunnelWidget.h"
#include "page/deck/LxPopOverMoreWidget.h"
#include "page/deck/LxPopOverSortWidget.h"
#include "page/deck/LxPopOvertextWidget.h"
#include "page/deck/PopOverRow.h"
#include "page/study/LxStudyFlagMenuWidget.h"
#include "support/LogCapture.h"
#include "support/QtWait.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVariantAnimation>

namespace {

// Set BRILO_GRAB_DIR to look at what the tests draw.
void grab(QWidget& widget, const QString& name)
{
    // Without BRILO_GRAB_DIR set, grab returns before waiting on any animation, so normal runs
    // neither wait nor write files.
    const QString dir = qEnvironmentVariable("BRILO_GRAB_DIR");
    if (dir.isEmpty())
        return;
    // Sheets and dialogs slide in: wait until they stand still.
    for (auto* transition : widget.findChildren<QVariantAnimation*>())
        testsupport::waitUntil([&] { return transition->state() == QAbstractAnimation::Stopped; });
    widget.grab().save(dir + "/" + name + ".png");
}

class CardListWidgetsTest : public CollectionTest {
protected:
    void SetUp() override
    {
        CollectionTest::SetUp();
        // Every expected string below is Chinese, so these translations are loaded before any
        // widget is built; TearDown loads English back for the tests that follow.
        Translations::load("zh");
        openCollection();
        // Starts from an empty cards table; the cells here take their card as a map rather than
        // from the table.
        db().deleteRows("cards");
        // Due days are measured against this index: a review card due on day 498 is two days
        // overdue, and one due on 503 comes in three days.
        db().studyDay().index = 500;
        window.resize(480, 800);
        auto* navigator = new Navigator(&window);
        navigator->resize(480, 800);
        page = new QWidget;
        page->setStyleSheet("background: #F3F3F3;");
        navigator->push(page);
        window.show();
        // Toasts raised by the widgets under test are shown on this window.
        App::instance().setToastHost(&window);
    }
    void TearDown() override
    {
        Translations::load("en");
        CollectionTest::TearDown();
    }

    // Writes one note with the given fields, tags and sort field and returns its new id; flds
    // holds the fields separated by the 0x1f character.
    qint64 addNote(const QString& flds, const QString& tags, const QString& sfld)
    {
        const qint64 nid = db().newId("notes");
        db().insert("notes",
            { { "id", nid }, { "guid", db().newGuid() }, { "mid", 1000000000000LL }, { "mod", 0 }, { "usn", 0 },
                { "tags", tags }, { "flds", flds }, { "sfld", sfld }, { "csum", 0 }, { "flags", 0 }, { "data", "" } });
        return nid;
    }
    // Builds a card the way a cell receives it, without writing it to the database; its id is
    // now() minus 86400000, one day earlier in milliseconds, mod is 100 so a test can raise it,
    // and reps defaults to 7.
    QVariantMap cardRow(qint64 nid, int queue, int type, qint64 due, int ivl, int lapses, int flags, int reps = 7)
    {
        return { { "id", now() - 86400000LL }, { "nid", nid }, { "did", 1 }, { "mod", 100 }, { "queue", queue },
            { "type", type }, { "due", due }, { "ivl", ivl }, { "lapses", lapses }, { "reps", reps },
            { "flags", flags } };
    }
    // Finds a pop-over row by object name, such as sortRow1 or moreRow0; findChild gives null when
    // no row has that name.
    static PopOverRow* row(QWidget* in, const QString& name) { return in->findChild<PopOverRow*>(name); }

    // Owns the navigator and, through it, the page; overlay routes are looked up under this
    // window.
    QWidget window;
    QWidget* page = nullptr;
};

TEST_F(CardListWidgetsTest, CellShowsBadgeFlagFavouriteAndDueText)
{
    // The first field is empty, so the content is the second field alone with its markup kept; the
    // tags put marked between two ordinary tags.
    const qint64 nid = addNote(QStringLiteral("\x1fx<b>y</b>"), "a::marked::b", "标题");
    const qint64 nowS = now() / 1000;
    const struct {
        const char* name;
        QVariantMap card;
        int status;
        const char* due;
    } cases[] = {
        { "mastered with lapses", cardRow(nid, 2, 2, 498, 30, 5, 0), 4, "已逾期 2天" },
        { "hard", cardRow(nid, 2, 2, 500, 5, 5, 1), 3, "今日复习" },
        { "review", cardRow(nid, 2, 2, 503, 5, 3, 2), 2, "3天后复习" },
        { "suspended", cardRow(nid, -1, 2, 500, 12, 0, 3), 4, "已停学" },
        { "learning", cardRow(nid, 1, 1, nowS + 30, 0, 0, 4), 1, "1分钟后" },
        { "learning later", cardRow(nid, 1, 1, nowS + 90 * 60, 0, 0, 7), 1, "1小时后" },
        { "new", cardRow(nid, 0, 0, 3, 0, 0, 0), 0, "05/09" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cell is sized from its width alone: a width of 150 gives 150 × 155 / 136 = 170 high
        // in integer arithmetic.
        LxDeckCardWidget cell(c.card, false, false, 150);
        EXPECT_EQ(cell.cardStatus(), c.status);
        EXPECT_EQ(cell.cardInfoString(), QString::fromUtf8(c.due));
        EXPECT_TRUE(cell.isCollected());
        EXPECT_EQ(cell.contentText(), "x<b>y</b>");
        EXPECT_EQ(cell.titleText(), "标题");
        EXPECT_EQ(cell.tagsStr(), "#a #b") << "the favourite is the star, not a tag";
        EXPECT_EQ(cell.size(), QSize(150, 150 * 155 / 136));
        grab(cell, QStringLiteral("cell-%1").arg(c.name));
    }

    // "bookmarked" is another tag; a missing note leaves title and tags empty.
    const qint64 other = addNote("q\x1f" "a", "bookmarked", "q");
    EXPECT_FALSE(LxDeckCardWidget(cardRow(other, 0, 0, 1, 0, 0, 0), false, false, 150).isCollected());
    // Note id 123 was never written, so the cell has no note map, but its due text still comes
    // from the card: due 500 on day 500 reads as today.
    LxDeckCardWidget orphan(cardRow(123, 2, 2, 500, 3, 0, 0), false, false, 150);
    EXPECT_FALSE(orphan.noteMap().has_value());
    EXPECT_EQ(orphan.titleText(), "");
    EXPECT_EQ(orphan.tagsStr(), "");
    EXPECT_EQ(orphan.cardInfoString(), "今日复习");
    grab(orphan, "cell-orphan");
}

TEST_F(CardListWidgetsTest, CellShowsTheTextAReaderSees)
{
    const struct {
        const char* name;
        QString flds, sfld, tags;
        QString title, text, shownTags;
        bool favourite;
    } notes[] = {
        { "cloze", QStringLiteral("{{c1::光合作用}}在{{c2::叶绿体::细胞器}}中\x1f补充"), "{{c1::光合作用}}在{{c2::叶绿体::细胞器}}中",
            "生物::marked", "光合作用在叶绿体中", "光合作用在叶绿体中 补充", "#生物", true },
        { "sound", QStringLiteral("apple[sound:apple.mp3]\x1f<div>苹果</div>"), "apple[sound:apple.mp3]", " 重点 第一轮 ",
            "apple", "apple 苹果", "#重点 #第一轮", false },
        { "favourite only", QStringLiteral("q\x1f" "a"), "q", "marked", "q", "q a", "", true },
    };
    // Cloze markers keep their answers and drop their hints, sound tags and HTML disappear, fields
    // are joined by a space, and the tags are trimmed and split on spaces before each one gets a
    // #.
    for (const auto& n : notes) {
        SCOPED_TRACE(n.name);
        LxDeckCardWidget cell(cardRow(addNote(n.flds, n.tags, n.sfld), 2, 2, 500, 3, 0, 0), false, false, 150);
        EXPECT_EQ(cell.titleText(), n.title);
        EXPECT_EQ(cell.shownText(), n.text);
        EXPECT_EQ(cell.tagsStr(), n.shownTags);
        EXPECT_EQ(cell.isCollected(), n.favourite);
        grab(cell, QStringLiteral("cell-reader-%1").arg(n.name));
    }
}

TEST_F(CardListWidgetsTest, CellReadsItsNoteAgainOnlyForAnotherCardOrMod)
{
    const qint64 nid = addNote("q\x1f" "a", "", "q");
    QVariantMap card = cardRow(nid, 2, 2, 500, 3, 0, 0);
    // As the checks show, the second argument puts the cell in selection mode; the third, passed
    // as true to the next setCard, marks it selected.
    LxDeckCardWidget cell(card, true, false, 150);
    EXPECT_FALSE(cell.isCollected());
    EXPECT_TRUE(cell.selectionMode());
    // The note changes in the database while the card map keeps its id and mod, so the next
    // setCard still shows the old text; raising mod to 101 makes the cell read the note again and
    // see the marked tag.
    db().update("notes", { { "tags", "marked" }, { "flds", "changed\x1f" "a" } }, "id = ?", { nid });
    cell.setCard(card, true, true, 150);
    EXPECT_EQ(cell.contentText(), "q a") << "same id and mod: the note is not read again";
    EXPECT_TRUE(cell.isSelected());
    card["mod"] = 101;
    cell.setCard(card, false, false, 150);
    EXPECT_EQ(cell.contentText(), "changed a");
    EXPECT_TRUE(cell.isCollected());
}

TEST_F(CardListWidgetsTest, CellPicturesComeFromTheMediaFolderOnly)
{
    // Pictures are looked up under this folder; red.png sits in it and secret.png in a subfolder,
    // both the same 8×8 red image.
    globals::userFilePath = QDir::tempPath() + "/cell-user";
    QDir().mkpath(globals::userFilePath + "/inner");
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    red.save(globals::userFilePath + "/red.png");
    red.save(globals::userFilePath + "/inner/secret.png");
    // The same image is encoded as PNG in memory to build the data URL case.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    red.save(&buffer, "PNG");
    const struct {
        QString src;
        bool shown;
    } cases[] = {
        { "red.png", true },
        { "data:image/png;base64," + QString::fromLatin1(png.toBase64()), true },
        { "inner/secret.png", false },
        { "../cell-user/red.png", false },
        { globals::userFilePath + "/red.png", false },
        { "missing.png", false },
    };
    // Only a bare file name in the folder and an inline data URL yield a picture. A subfolder, a
    // path climbing out with .., an absolute path and a missing file all fail, while imageNames
    // still reports the src as written.
    for (const auto& c : cases) {
        // The data URL is long, so the trace keeps only its first 40 characters.
        SCOPED_TRACE(c.src.left(40).toStdString());
        const qint64 nid = addNote(QStringLiteral("<img src=\"%1\">\x1f" "text").arg(c.src), "", "p");
        LxDeckCardWidget cell(cardRow(nid, 0, 0, 1, 0, 0, 0), false, false, 150);
        EXPECT_EQ(cell.imageNames(), QStringList { c.src });
        EXPECT_EQ(!cell.picture().isNull(), c.shown);
        EXPECT_EQ(cell.pictureFailed(), !c.shown);
        if (c.shown)
            grab(cell, "cell-picture");
    }
}

TEST_F(CardListWidgetsTest, InfoPanelListsTheAnswers)
{
    // The card id doubles as its creation time in milliseconds, and mod is the same moment in
    // seconds, so both header lines read 08:00:05.
    const qint64 id = QDateTime(QDate(2024, 5, 1), QTime(8, 0, 5)).toMSecsSinceEpoch();
    // Answers are logged one, two and three minutes after creation with eases 1, 3 and 4, which
    // the panel lists in that order as 忘记, 一般 and 简单.
    int n = 0;
    for (int ease : { 1, 3, 4 })
        db().insert("revlog",
            { { "id", id + 60000LL * ++n }, { "cid", id }, { "usn", 0 }, { "ease", ease }, { "ivl", 1 },
                { "lastIvl", 0 }, { "factor", 2500 }, { "time", 1000 }, { "type", 1 } });
    QPointer<OverlayRoute> route = LxDeckCardInfoWidget::show(page, { { "id", id }, { "mod", id / 1000 } });
    auto* panel = route->findChild<LxDeckCardInfoWidget*>();
    ASSERT_NE(panel, nullptr);
    const QStringList lines = panel->findChild<QLabel*>("cardInfoText")->text().split('\n');
    EXPECT_EQ(lines.mid(0, 7),
        (QStringList { "卡片创建时间：2024-05-01 08:00:05", "卡片更新时间：2024-05-01 08:00:05", "卡片学习次数：3",
            "学习记录：", "学习时间：2024-05-01 08:01:05,回答情况：忘记;", "学习时间：2024-05-01 08:02:05,回答情况：一般;",
            "学习时间：2024-05-01 08:03:05,回答情况：简单;" }));
    // Opening the panel leaves the log with its three rows.
    EXPECT_EQ(db().count("revlog"), 3);
    // The sheet grows as it slides in; this wait only delays the picture, and its result is not
    // checked.
    testsupport::waitUntil([&] { return route->content()->height() > 200; });
    grab(window, "info-panel");
}

TEST_F(CardListWidgetsTest, ChoiceMenuReportsOnceAfterItsPauseAndCloses)
{
    QList<int> chosen;
    // The starting index 100 matches none of the three rows, and selectIndex reports it back
    // unchanged.
    LxChoiceMenuWidget* menu = LxChoiceMenuWidget::showMenu(page, { "每天", "每周", "从不" },
        { "每天同步一次", "每周同步一次", "只在手动时同步" }, 100, [&](int i) { chosen << i; });
    QPointer<OverlayRoute> route = OverlayRoute::of(menu);
    ASSERT_NE(route, nullptr);
    // The sheet grows to kSheetHeight; the five-second wait lets the slide finish before the
    // height is compared.
    testsupport::waitUntil([&] { return route->content()->height() >= LxChoiceMenuWidget::kSheetHeight; }, 5000);
    EXPECT_EQ(route->content()->height(), LxChoiceMenuWidget::kSheetHeight);
    EXPECT_EQ(menu->selectIndex(), 100);
    grab(window, "choice-menu");

    // Two quick taps: the tick follows at once, one report (the last row), one sheet closed.
    QTest::mouseClick(menu->findChild<QWidget*>("choiceRow0"), Qt::LeftButton);
    EXPECT_EQ(menu->selectIndex(), 0);
    QTest::mouseClick(menu->findChild<QWidget*>("choiceRow2"), Qt::LeftButton);
    EXPECT_EQ(menu->selectIndex(), 2);
    ASSERT_TRUE(testsupport::waitUntil([&] { return route.isNull(); }));
    EXPECT_EQ(chosen, QList<int> { 2 });
    // Past the first tap's pause too: it reports nothing of its own.
    ASSERT_TRUE(testsupport::waitPastTimers(LxChoiceMenuWidget::kReportDelayMs));
    EXPECT_EQ(chosen, QList<int> { 2 });
    EXPECT_TRUE(window.isVisible());

    // The ticked row reports too; a dismissed sheet reports nothing.
    chosen.clear();
    menu = LxChoiceMenuWidget::showMenu(page, { "a", "b" }, { "", "" }, 1, [&](int i) { chosen << i; });
    route = OverlayRoute::of(menu);
    menu->choose(1);
    ASSERT_TRUE(testsupport::waitUntil([&] { return route.isNull(); }));
    EXPECT_EQ(chosen, QList<int> { 1 });
    menu = LxChoiceMenuWidget::showMenu(page, {}, {}, 0, [&](int i) { chosen << i; });
    route = OverlayRoute::of(menu);
    menu->choose(0);
    // The route is closed right after choose(0), before the report delay ends, so nothing is
    // reported and chosen keeps only the earlier 1.
    route->close();
    ASSERT_TRUE(testsupport::waitUntil([&] { return route.isNull(); }));
    ASSERT_TRUE(testsupport::waitPastTimers(LxChoiceMenuWidget::kReportDelayMs));
    EXPECT_EQ(chosen, QList<int> { 1 });
}

TEST_F(CardListWidgetsTest, SortPopOverReportsTheTappedRowOnce)
{
    QList<int> chosen;
    // An empty label list gives the default sort rows; index 4 sets both the button text and the
    // ticked row.
    auto* sort = new LxPopOverSortWidget(4, {}, [&](int i) { chosen << i; }, page);
    sort->move(20, 20);
    sort->show();
    EXPECT_EQ(sort->text(), "按到期时间排序");
    QTest::mouseClick(sort, Qt::LeftButton);
    QPointer<CardListPopOver> popOver = sort->popOver();
    ASSERT_NE(popOver, nullptr);
    // The panel is 164 wide and 7 × 32 + 24 = 248 high, matching seven rows of 32 plus 24; the
    // two-row list below gives 2 × 32 + 24 = 88.
    EXPECT_EQ(popOver->panelGeometry().size(), QSize(164, 7 * 32 + 24));
    EXPECT_TRUE(row(popOver, "sortRow4")->isTicked());
    grab(window, "sort-popover");
    QTest::mouseClick(row(popOver, "sortRow1"), Qt::LeftButton);
    EXPECT_EQ(chosen, QList<int> { 1 });
    ASSERT_TRUE(testsupport::waitUntil([&] { return popOver.isNull(); }));

    // The host's new order changes the label; the tick stays at the last tap.
    sort->setSortIndex(6);
    EXPECT_EQ(sort->text(), "按复习间隔排序");
    QTest::mouseClick(sort, Qt::LeftButton);
    popOver = sort->popOver();
    EXPECT_TRUE(row(popOver, "sortRow1")->isTicked());
    // Outside the panel: closed, nothing reported.
    QTest::mouseClick(popOver, Qt::LeftButton, {}, QPoint(470, 790));
    ASSERT_TRUE(testsupport::waitUntil([&] { return popOver.isNull(); }));
    EXPECT_EQ(chosen, QList<int> { 1 });

    auto* two = new LxPopOverSortWidget(0, { "名称编号排序", "创建时间排序" }, [&](int i) { chosen << i; }, page);
    two->show();
    QTest::mouseClick(two, Qt::LeftButton);
    EXPECT_EQ(two->popOver()->panelGeometry().height(), 88);
    QTest::mouseClick(row(two->popOver(), "sortRow1"), Qt::LeftButton);
    // Both widgets report into the same list, so it now holds the earlier 1 and this 1.
    EXPECT_EQ(chosen, (QList<int> { 1, 1 }));
}

TEST_F(CardListWidgetsTest, BatchPopOverAsksWhereItMustAndCallsOnce)
{
    QStringList calls;
    bool openAtCall = false;
    LxPopOverMoreWidget* more = nullptr;
    // Each action records its name and whether the pop-over was still showing when it ran; more is
    // assigned before any click, so the captured reference is set by then.
    auto action = [&](const char* name) {
        return [&, name] {
            calls << name;
            openAtCall = more->popOver() && more->popOver()->isVisible();
        };
    };
    // The callbacks are passed as delete, pause, unpause, setNew, copy, changeModel, but the rows
    // run delete, pause, unpause, setNew, changeModel, copy, as the cases below spell out.
    more = new LxPopOverMoreWidget("deck_detail_more.png", action("delete"), action("pause"), action("unpause"),
        action("setNew"), action("copy"), action("changeModel"), page);
    more->move(400, 20);
    more->show();

    const struct {
        int row;
        const char* call;
        bool asks;
        // Of the six rows, only changeModel runs after the pop-over has hidden; the others run
        // while it is still shown.
        bool closedBeforeCall;
    } cases[] = {
        { 0, "delete", true, false },
        { 1, "pause", true, false },
        { 2, "unpause", false, false },
        { 3, "setNew", false, false },
        { 4, "changeModel", true, true },
        { 5, "copy", true, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        calls.clear();
        QTest::mouseClick(more, Qt::LeftButton);
        QPointer<CardListPopOver> popOver = more->popOver();
        ASSERT_NE(popOver, nullptr);
        if (c.row == 0)
            grab(window, "batch-popover");
        QTest::mouseClick(row(popOver, QStringLiteral("moreRow%1").arg(c.row)), Qt::LeftButton);
        if (c.asks) {
            // The confirmation comes up as an OverlayRoute under the window.
            QPointer<OverlayRoute> confirm = window.findChild<OverlayRoute*>();
            ASSERT_NE(confirm, nullptr);
            if (c.row == 0)
                grab(window, "batch-confirm");
            // Cancelling first runs no action and keeps the pop-over; the same row is then tapped
            // again and confirmed.
            QTest::mouseClick(confirm->findChild<QPushButton*>("confirmCancel"), Qt::LeftButton);
            ASSERT_TRUE(testsupport::waitUntil([&] { return confirm.isNull(); }));
            EXPECT_TRUE(calls.isEmpty());
            ASSERT_FALSE(popOver.isNull()) << "cancelling leaves the pop-over open";
            QTest::mouseClick(row(popOver, QStringLiteral("moreRow%1").arg(c.row)), Qt::LeftButton);
            confirm = window.findChild<OverlayRoute*>();
            ASSERT_NE(confirm, nullptr);
            QTest::mouseClick(confirm->findChild<QPushButton*>("confirmOk"), Qt::LeftButton);
        }
        // Every row, whether confirmed or not, ends with the pop-over closed and exactly one call.
        ASSERT_TRUE(testsupport::waitUntil([&] { return popOver.isNull(); }));
        EXPECT_EQ(calls, QStringList { c.call });
        EXPECT_EQ(!openAtCall, c.closedBeforeCall);
    }
}

TEST_F(CardListWidgetsTest, FlagPopOverStartsAtNoFlagAndReportsOneFlag)
{
    QList<int> flags;
    // The flag widget reports an int flag value through its callback.
    auto* flag = new LxPopOvertextWidget([&](int v) { flags << v; }, page);
    flag->show();
    QTest::mouseClick(flag, Qt::LeftButton);
    QPointer<CardListPopOver> popOver = flag->popOver();
    auto* menu = popOver->findChild<LxStudyFlagMenuWidget*>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->selectedFlag(), 0);
    grab(window, "flag-popover");
    // Two quick choices: the pop-over closes, and after the report delay only the first choice, 2,
    // has been reported, while the later 4 is dropped.
    menu->choose(2);
    menu->choose(4);
    ASSERT_TRUE(testsupport::waitUntil([&] { return popOver.isNull(); }));
    ASSERT_TRUE(testsupport::waitPastTimers(LxStudyFlagMenuWidget::reportDelayMs()));
    EXPECT_EQ(flags, QList<int> { 2 });
    EXPECT_TRUE(page->isVisible()) << "the host page stays";

    QTest::mouseClick(flag, Qt::LeftButton);
    popOver = flag->popOver();
    // Choosing 0, no flag, is reported too, and it is already in the list once the pop-over is
    // gone.
    popOver->findChild<LxStudyFlagMenuWidget*>()->choose(0);
    ASSERT_TRUE(testsupport::waitUntil([&] { return popOver.isNull(); }));
    EXPECT_EQ(flags, (QList<int> { 2, 0 }));
}

TEST_F(CardListWidgetsTest, FunnelHandsOverItsChoicesOnce)
{
    QList<FunnelChoice> reported;
    auto* button = new LxDeckSearchFunnelBtnWidget([&](const FunnelChoice& c) { reported << c; }, page);
    button->move(420, 10);
    button->show();
    QTest::mouseClick(button, Qt::LeftButton);
    QPointer<LxDeckSearchFunnelWidget> panel = button->panel();
    ASSERT_NE(panel, nullptr);
    // Options are buttons named funnel<group>_<value>, and a second tap on a checked option
    // unchecks it.
    auto tap = [&](int group, int value) {
        QTest::mouseClick(panel->findChild<QPushButton*>(QStringLiteral("funnel%1_%2").arg(group).arg(value)),
            Qt::LeftButton);
    };
    // LogCapture collects log output so the notice shown on an empty submit can be counted.
    testsupport::LogCapture log;
    // Nothing chosen, or a choice tapped off again, or reset: a notice, the panel stays.
    tap(1, 2);
    tap(1, 2);
    QTest::mouseClick(panel->findChild<QPushButton*>("funnelSubmit"), Qt::LeftButton);
    tap(0, 1);
    QTest::mouseClick(panel->findChild<QPushButton*>("funnelReset"), Qt::LeftButton);
    EXPECT_TRUE(panel->choice().isEmpty());
    QTest::mouseClick(panel->findChild<QPushButton*>("funnelSubmit"), Qt::LeftButton);
    // Two empty submits give two notices, and the panel neither closes nor reports.
    EXPECT_EQ(log.text().count("errrorText:请选择筛选条件"), 2);
    EXPECT_TRUE(reported.isEmpty());
    ASSERT_FALSE(panel.isNull());

    // One option per group; the later one replaces the earlier.
    tap(6, 2);
    tap(6, 1);
    tap(4, 1);
    tap(1, 2);
    tap(5, 3);
    EXPECT_TRUE(panel->findChild<QPushButton*>("funnel6_1")->isChecked());
    EXPECT_FALSE(panel->findChild<QPushButton*>("funnel6_2")->isChecked());
    grab(window, "funnel");
    QTest::mouseClick(panel->findChild<QPushButton*>("funnelSubmit"), Qt::LeftButton);
    ASSERT_TRUE(testsupport::waitUntil([&] { return panel.isNull(); }));
    // Four groups were tapped, so four fields carry the tapped values; group 6 ends at 1, the
    // later of its two taps, and every other field keeps its default.
    FunnelChoice expected;
    expected.collectIndex = 1;
    expected.flagIndex = 1;
    expected.lapsesIndex = 2;
    expected.answerIndex = 3;
    EXPECT_EQ(reported, QList<FunnelChoice> { expected });

    // A new opening starts empty; closing outside reports nothing.
    QTest::mouseClick(button, Qt::LeftButton);
    panel = button->panel();
    EXPECT_TRUE(panel->choice().isEmpty());
    tap(2, 3);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Escape is sent to the pop-over that wraps the panel, which closes it without reporting the
    // choice made in group 2.
    QCoreApplication::sendEvent(CardListPopOver::of(panel), &escape);
    ASSERT_TRUE(testsupport::waitUntil([&] { return panel.isNull(); }));
    EXPECT_EQ(reported.size(), 1);
}

} // namespace

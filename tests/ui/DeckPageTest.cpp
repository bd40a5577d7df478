/*
 * Exercises the deck detail page and its tabs over the fixture's collection database. The tests
 * cover the study tab's counts, chips and card grid; the study button that studies or raises
 * today's limits; random practice; a missing or deleted deck; renaming and sub-decks; the practice
 * mode switch; the directory tree and its card categories; the notes and favourites tabs; batch
 * selection and batch operations; and the draggable add button. DeckPageTest seeds rows through
 * db(), colMember and the StudyTest helpers, opens pages through the app router with openPage, and
 * reads them by object name. Lists are read on workers and grid cells are made after layout, so
 * the tests poll with waitUntil instead of reading state right after a click.
 */
#include "StudyFixture.h"

#include "common/Translations.h"
#include "component/AppLook.h"
#include "component/OverlayRoute.h"
#include "page/deck/CardBatchController.h"
#include "page/deck/CardGridView.h"
#include "page/deck/LxDeckCardWidget.h"
#include "page/deck/LxDeckDetailCollectionWidget.h"
#include "page/deck/LxDeckDetailDckTitleWidget.h"
#include "page/deck/LxDeckDetailMenuWidget.h"
#include "page/deck/LxDeckDetailNoteWidget.h"
#include "page/deck/LxDeckDetailWidget.h"
#include "page/deck/LxReviewCardsWidget.h"
#include "page/edit/LxSelectDecksWidget.h"
#include "page/edit/LxSelectModelWidget.h"
#include "page/study/LxSelectedStudyWidget.h"
#include "page/study/LxStudyFlagMenuWidget.h"
#include "support/ScreenPopups.h"
#include <QScrollBar>
#include <QWheelEvent>

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QSignalSpy>

namespace {

// One minute in milliseconds; revlog ids are millisecond timestamps, so reviews are placed in time
// by subtracting multiples of this.
constexpr qint64 kMinute = 60000;

class DeckPageTest : public StudyTest {
protected:
    // Writes one revlog row, msAgo milliseconds before now, whose id is that timestamp. Two
    // reviews of one card must therefore differ in msAgo, or their ids collide.
    void review(qint64 cid, qint64 msAgo, int ease, int type = 1)
    {
        db().insert("revlog",
            { { "id", now() - msAgo }, { "cid", cid }, { "usn", 0 }, { "ease", ease }, { "ivl", 1 },
                { "lastIvl", 0 }, { "factor", 2500 }, { "time", 3000 }, { "type", type } });
    }
    LxDeckDetailWidget* openPage(qint64 did)
    {
        auto* page = new LxDeckDetailWidget(did);
        // Pushed over whatever is on top, as the app's own navigation does.
        app().routerPush(navigator->top(), page);
        return page;
    }
    static QString text(QWidget* page, const char* name)
    {
        if (auto* label = page->findChild<QLabel*>(name))
            return label->text();
        if (auto* button = page->findChild<QPushButton*>(name))
            return button->text();
        return QStringLiteral("<none>");
    }
    // The open confirmation dialog, if any.
    OverlayRoute* dialog()
    {
        // Only a visible route holding a confirmOk button counts, so a route that is still closing
        // but hidden is passed over.
        for (OverlayRoute* route : window.findChildren<OverlayRoute*>())
            if (route->isVisible() && route->findChild<QPushButton*>("confirmOk"))
                return route;
        return nullptr;
    }
    // The grid's cell of the card at `index`, scrolled into view and once the grid has made it
    // (cells are made for the rows in view after the list is read and laid out).
    static LxDeckCardWidget* shownCell(CardGridView* grid, int index)
    {
        grid->scrollToIndex(index);
        LxDeckCardWidget* cell = nullptr;
        // Waits up to 60 s; on timeout the cell stays null and the callers assert on it.
        testsupport::waitUntil([&] { return (cell = grid->cellAt(index)) != nullptr; }, 60000);
        return cell;
    }
    static LxDeckCardWidget* shownCell(LxDeckDetailWidget* page, int index)
    {
        return shownCell(page->cardGrid(), index);
    }
    // Opens the card menu of the grid cell and returns it (the menu stays open).
    QMenu* cardMenu(QWidget* cell)
    {
        // A null cell passes through as a null menu, so a failed shownCell ends in one assertion.
        if (!cell)
            return nullptr;
        // A right click at (10, 10) lands inside the cell.
        testsupport::openContextMenu(cell, QPoint(10, 10));
        return testsupport::shownMenu(window);
    }
    void setNewToday(qint64 did, int count)
    {
        // newToday holds today's study day index and the count of new cards already taken. Writing
        // 20 for today leaves no new cards offered in the test below, and raising the limit writes
        // the count back to 0.
        OJson all = colMember("decks");
        all[std::to_string(did)]["newToday"] = OJson::array({ db().studyDay().index, count });
        setColMember("decks", all);
    }
};

// Words holds one new card and one due review; its sub-deck Verbs holds one new card and a review
// that is due in five days and was failed twice. The page counts 2 new (the sub-deck's included),
// 1 review, and 20 minutes for reviews made 50, 40 and 30 minutes ago.
TEST_F(DeckPageTest, ThePageShowsTodaysCountsMinutesAndHardCards)
{
    const qint64 sub = createDeck("Verbs", "Words");
    const qint64 fresh = addNew(deckId);
    const qint64 subFresh = addNew(sub);
    const qint64 hard = addReview(sub, 3);
    addReview(deckId, 3);
    // Moving the hard card's due date five days ahead keeps it out of today's review count while
    // it still counts as hard.
    db().update("cards", { { "due", db().studyDay().index + 5 } }, "id = ?", { hard });
    // Two ease-1 reviews of the sub-deck card and one ease-3 review of type 0 of the new card.
    review(hard, 50 * kMinute, 1);
    review(hard, 40 * kMinute, 1);
    review(fresh, 30 * kMinute, 3, 0);

    auto* page = openPage(deckId);
    ASSERT_TRUE(page->hasDeckModel());
    EXPECT_EQ(text(page, "pageTitle"), QStringLiteral("Words"));
    EXPECT_EQ(text(page, "deckName"), QStringLiteral("Words"));
    EXPECT_EQ(text(page, "todayNew"), QStringLiteral("2"));
    EXPECT_EQ(text(page, "todayReview"), QStringLiteral("1"));
    EXPECT_EQ(text(page, "todayMinutes"), QStringLiteral("20"));
    EXPECT_EQ(text(page, "startStudy"), changeLangeString("开始学习"));
    for (const char* action : { "deckSearch", "deckAddSub", "deckOptions" })
        EXPECT_TRUE(page->findChild<QPushButton*>(action)->isEnabled()) << action;

    // The chips: today's cards (new, learning, review), the hard cards, the study record.
    struct Chip {
        int index;
        int size;
    };
    // Chip 1 lists 2 cards and chips 2 and 0 list 3 each; none of them shows the empty label.
    for (const Chip& chip : { Chip { 1, 2 }, Chip { 2, 3 }, Chip { 0, 3 } }) {
        QTest::mouseClick(
            page->findChild<QPushButton*>(QStringLiteral("chip%1").arg(chip.index)), Qt::LeftButton);
        EXPECT_EQ(page->cardTypeIndex(), chip.index);
        EXPECT_EQ(page->cardList().size(), chip.size) << chip.index;
        EXPECT_EQ(page->findChild<QWidget*>("emptyCards")->isVisible(), false);
    }
    // The loop ends on chip 0, whose list puts the deck's own new card before the sub-deck's.
    EXPECT_EQ(page->cardList().first().value("id").toLongLong(), fresh);
    EXPECT_EQ(page->cardList().at(1).value("id").toLongLong(), subFresh);

    // The chip survives a refresh; a tap on a cell opens the pager over the shown list.
    QTest::mouseClick(page->findChild<QPushButton*>("chip1"), Qt::LeftButton);
    // Chip 1 is kept across the refresh.
    page->refreshDeck();
    EXPECT_EQ(page->cardTypeIndex(), 1);
    EXPECT_EQ(page->cardList().size(), 2);
    QWidget* cell = shownCell(page, 1);
    ASSERT_NE(cell, nullptr);
    // The pager opens on the tapped index over the two listed cards, not over the whole deck.
    QTest::mouseClick(cell, Qt::LeftButton, {}, QPoint(10, 10));
    auto* pager = qobject_cast<LxReviewCardsWidget*>(navigator->top());
    ASSERT_NE(pager, nullptr);
    EXPECT_EQ(pager->currentIndex(), 1);
    EXPECT_EQ(pager->cardList()->size(), 2);
}

// At 1920 px the page's panels and its top bar stay within the readable width and are centred.
TEST_F(DeckPageTest, OnAWideWindowTheWholePageKeepsToTheReadableColumn)
{
    addNew(deckId);
    window.resize(1920, 1000);
    navigator->resize(1920, 1000);
    LxDeckDetailWidget* page = openPage(deckId);
    const auto at = [&](const char* name) {
        QWidget* widget = page->findChild<QWidget*>(name);
        return widget ? QRect(widget->mapTo(page, QPoint(0, 0)), widget->size()) : QRect();
    };
    ASSERT_TRUE(
        testsupport::waitUntil([&] { return page->width() == 1920 && at("deckSummary").width() > 0; }));
    // The study tab's grid has settled: its scroll bar shows only over a list longer than the view.
    QScrollBar* bar = page->cardGrid()->verticalScrollBar();
    // Checking layout before the scroll bar settles would measure a column that is about to move.
    ASSERT_TRUE(testsupport::waitUntil([&] { return bar->isVisible() == (bar->maximum() > 0); }));
    const QRect summary = at("deckSummary");
    EXPECT_LE(summary.width(), AppLook::kReadableWidth);
    // Centred: the gap on the right is the left one and the column's room for its scroll bar.
    EXPECT_NEAR(page->width() - 1 - summary.right() - 12, summary.left(), 2);
    // The top bar, the tabs and the add button line up with the panels.
    EXPECT_EQ(at("pageBack").left(), summary.left());
    EXPECT_EQ(at("deckOptions").right(), summary.right());
    // The first tab may sit up to 6 px from the panels' left edge.
    EXPECT_NEAR(at("tab0").left(), summary.left(), 6);
    EXPECT_EQ(at("addCard").right(), summary.right());
}

// The study button raises the limits when no cards are offered: on an empty deck it only toasts,
// and where the limit is used up it opens a dialog with defaults of 20 new and 10 review. Once
// cards are offered it opens the study page.
TEST_F(DeckPageTest, TheStudyButtonStudiesRaisesTheLimitsOrSaysThereAreNoCards)
{
    // A deck without cards.
    const qint64 empty = createDeck("Empty");
    auto* emptyPage = openPage(empty);
    EXPECT_EQ(text(emptyPage, "startStudy"), changeLangeString("增加学习量"));
    EXPECT_EQ(text(emptyPage, "emptyCards"), changeLangeString("当前分类暂没有卡片"));
    QTest::mouseClick(emptyPage->findChild<QPushButton*>("startStudy"), Qt::LeftButton);
    EXPECT_EQ(toasts().last(), changeLangeString("没有可增加的卡片"));
    EXPECT_EQ(navigator->top(), emptyPage);
    EXPECT_EQ(dialog(), nullptr);
    // Popping finishes later, so the test waits until the page is no longer on top.
    App::routerPop(emptyPage);
    ASSERT_TRUE(testsupport::waitUntil([&] { return navigator->top() != emptyPage; }));

    // Cards, but today's limit is used up: the dialog raises it with its defaults.
    for (int i = 0; i < 3; ++i)
        addNew(deckId);
    // With the 20-card limit taken for today, none of the three new cards is offered.
    setNewToday(deckId, 20);
    auto* page = openPage(deckId);
    EXPECT_EQ(page->deckModel().todayNwCardList.size(), 0);
    EXPECT_EQ(text(page, "startStudy"), changeLangeString("增加学习量"));
    QTest::mouseClick(page->findChild<QPushButton*>("startStudy"), Qt::LeftButton);
    OverlayRoute* route = dialog();
    ASSERT_NE(route, nullptr);
    EXPECT_EQ(route->findChild<QLineEdit*>("extendNew")->text(), QStringLiteral("20"));
    EXPECT_EQ(route->findChild<QLineEdit*>("extendReview")->text(), QStringLiteral("10"));
    QTest::mouseClick(route->findChild<QPushButton*>("confirmOk"), Qt::LeftButton);
    // After the confirm the three new cards are offered, and today's taken count is written back
    // as 0.
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->deckModel().todayNwCardList.size() == 3; }));
    EXPECT_EQ(
        colMember("decks")[std::to_string(deckId)]["newToday"], OJson::array({ db().studyDay().index, 0 }));
    EXPECT_EQ(text(page, "todayNew"), QStringLiteral("3"));
    EXPECT_EQ(text(page, "startStudy"), changeLangeString("开始学习"));

    // A field without a whole number writes nothing.
    const QString decksBefore = colRow().value("decks").toString();
    // "many" is not a whole number, so the call returns false and the stored decks text stays byte
    // for byte the same.
    EXPECT_FALSE(page->extendTodayLimits(QStringLiteral("many"), QStringLiteral("10")));
    EXPECT_EQ(colRow().value("decks").toString(), decksBefore);

    // Now the button studies.
    QTest::mouseClick(page->findChild<QPushButton*>("startStudy"), Qt::LeftButton);
    QPointer<LxStudyWidget> study = qobject_cast<LxStudyWidget*>(navigator->top());
    ASSERT_NE(study, nullptr);
    // The study page counts the three new cards made available by raising the limit.
    EXPECT_EQ(counter(study, "New"), QStringLiteral("3"));
}

TEST_F(DeckPageTest, RandomPracticeTakesAtMostAHundredCards)
{
    // 105 cards, so the cap of 100 is what limits the practice run.
    for (int i = 0; i < 105; ++i)
        addNew(deckId);
    auto* page = openPage(deckId);
    QTest::mouseClick(page->findChild<QPushButton*>("entry3"), Qt::LeftButton);
    auto* practice = qobject_cast<LxSelectedStudyWidget*>(navigator->top());
    ASSERT_NE(practice, nullptr);
    EXPECT_EQ(practice->run().cardTotal(), 100);
}

TEST_F(DeckPageTest, AMissingDeckLeavesTheTopBarOffAndADeletedOneKeepsThePage)
{
    // No deck has this id, so the page shows its missing notice, and each action button is
    // disabled or hidden. Calling the actions directly pushes no page either.
    auto* gone = openPage(424242);
    EXPECT_FALSE(gone->hasDeckModel());
    EXPECT_TRUE(gone->findChild<QWidget*>("deckMissing")->isVisible());
    for (const char* action : { "deckSearch", "deckAddSub", "deckOptions", "startStudy" }) {
        auto* button = gone->findChild<QPushButton*>(action);
        EXPECT_TRUE(!button->isEnabled() || !button->isVisible()) << action;
    }
    gone->startStudy();
    gone->randomPractice();
    gone->openOptions();
    EXPECT_EQ(navigator->top(), gone);
    App::routerPop(gone);
    ASSERT_TRUE(testsupport::waitUntil([&] { return navigator->top() != gone; }));

    addNew(deckId);
    auto* page = openPage(deckId);
    ASSERT_EQ(page->deckModel().todayNwCardList.size(), 1);
    // Removing the deck from the collection's decks JSON and refreshing keeps the page on the
    // model it already had, name and counts included.
    OJson all = colMember("decks");
    all.erase(std::to_string(deckId));
    setColMember("decks", all);
    page->refreshDeck();
    EXPECT_TRUE(page->hasDeckModel());
    EXPECT_EQ(page->deckModel().todayNwCardList.size(), 1);
    EXPECT_EQ(text(page, "deckName"), QStringLiteral("Words"));
}

TEST_F(DeckPageTest, RenamingAndANewSubDeckRefreshThePage)
{
    auto* page = openPage(deckId);
    // The directory tab reads its tree on a worker, so the test waits until it is no longer
    // loading before reading the names.
    page->setTabIndex(LxDeckDetailWidget::DirectoryTab);
    LxDeckDetailMenuWidget* tab = page->directoryTab();
    ASSERT_NE(tab, nullptr);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !tab->isLoading(); }));
    EXPECT_TRUE(tab->tree().originDeckNames().isEmpty());

    QTest::mouseClick(page->findChild<QPushButton*>("deckAddSub"), Qt::LeftButton);
    OverlayRoute* route = dialog();
    ASSERT_NE(route, nullptr);
    // Text set directly, since the name must reach the field in one step.
    route->findChild<QLineEdit*>("subDeckName")->setText(QStringLiteral("Nouns"));
    QTest::mouseClick(route->findChild<QPushButton*>("confirmOk"), Qt::LeftButton);
    // The new sub-deck shows in the tree under its full path.
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return tab->tree().originDeckNames() == QStringList { "Words::Nouns" }; }));

    page->setTabIndex(LxDeckDetailWidget::StudyTab);
    // The add dialog must be gone first, or dialog() could return it instead of the rename dialog.
    ASSERT_TRUE(testsupport::waitUntil([&] { return dialog() == nullptr; }));
    QTest::mouseClick(page->findChild<QPushButton*>("deckName"), Qt::LeftButton);
    route = dialog();
    ASSERT_NE(route, nullptr);
    auto* field = route->findChild<QLineEdit*>("renameField");
    EXPECT_EQ(field->text(), QStringLiteral("Words"));
    field->setText(QStringLiteral("Vocabulary"));
    QTest::mouseClick(route->findChild<QPushButton*>("confirmOk"), Qt::LeftButton);
    ASSERT_TRUE(
        testsupport::waitUntil([&] { return text(page, "deckName") == QStringLiteral("Vocabulary"); }));
    // The title keeps the opening name while the deck name label and the tree follow the rename,
    // down to the child path "Vocabulary::Nouns".
    EXPECT_EQ(text(page, "pageTitle"), QStringLiteral("Words"))
        << "the top bar keeps the name it opened with";
    EXPECT_TRUE(testsupport::waitUntil(
        [&] { return tab->tree().originDeckNames() == QStringList { "Vocabulary::Nouns" }; }));
}

TEST_F(DeckPageTest, TheModeSwitchSetsPracticeForStudyAndWritesItsPreference)
{
    // The scope guard resets the global even when an assertion ends the test early.
    const auto restore = qScopeGuard([] { globals::practiceModeEnabled = false; });
    globals::practiceModeEnabled = false;
    auto* page = openPage(deckId);
    ASSERT_TRUE(
        testsupport::waitUntil([&] { return text(page, "studyMode") == changeLangeString("普通模式"); }));

    // On: asked first, then both the global and the preference say so.
    QTest::mouseClick(page->findChild<QPushButton*>("studyMode"), Qt::LeftButton);
    OverlayRoute* route = dialog();
    ASSERT_NE(route, nullptr);
    EXPECT_FALSE(app().sp().getBool("practiceState").has_value()) << "nothing is written before the answer";
    QTest::mouseClick(route->findChild<QPushButton*>("confirmOk"), Qt::LeftButton);
    // Confirming sets the global and writes the practiceState preference together.
    EXPECT_TRUE(globals::practiceModeEnabled);
    EXPECT_EQ(app().sp().getBool("practiceState"), std::optional<bool>(true));
    EXPECT_TRUE(
        testsupport::waitUntil([&] { return text(page, "studyMode") == changeLangeString("学练模式"); }));

    // Off: at once.
    ASSERT_TRUE(testsupport::waitUntil([&] { return dialog() == nullptr; }));
    // Turning it off needs no dialog; the global and the preference change at once.
    QTest::mouseClick(page->findChild<QPushButton*>("studyMode"), Qt::LeftButton);
    EXPECT_FALSE(globals::practiceModeEnabled);
    EXPECT_EQ(app().sp().getBool("practiceState"), std::optional<bool>(false));
    EXPECT_TRUE(
        testsupport::waitUntil([&] { return text(page, "studyMode") == changeLangeString("普通模式"); }));
}

// The directory's tree is one view with one scroll bar at its edge, the tab's, even where a section
// holds more cards than a screen: the section scrolls under the wheel within itself.
TEST_F(DeckPageTest, TheDirectoryTreeShowsOneScrollBar)
{
    // Sixty cards make the section taller than its view, which the assertion on the section's
    // scroll bar maximum confirms.
    for (int i = 0; i < 60; ++i)
        addNew(deckId);
    auto* page = openPage(deckId);
    page->setTabIndex(LxDeckDetailWidget::DirectoryTab);
    LxDeckDetailMenuWidget* tab = page->directoryTab();
    ASSERT_NE(tab, nullptr);
    CardGridView* section = nullptr;
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return !tab->isLoading() && (section = tab->sectionGrid(0)) && section->cellAt(0); }, 60000));
    ASSERT_EQ(section->count(), 60);
    ASSERT_GT(section->verticalScrollBar()->maximum(), 0) << "the section is longer than it is high";

    // A scroll area's bar sits in a container whose parent is the area itself, so the
    // grandparent's name says which view owns each visible bar.
    const auto barsShown = [&] {
        QStringList shown;
        for (QScrollBar* bar : page->findChildren<QScrollBar*>())
            if (bar->orientation() == Qt::Vertical && bar->isVisible())
                shown << bar->parentWidget()->parentWidget()->objectName();
        return shown;
    };
    ASSERT_TRUE(testsupport::waitUntil([&] { return !barsShown().isEmpty(); }));
    EXPECT_EQ(barsShown().size(), 1) << barsShown().join(", ").toStdString();
    // The one bar shown is not the section's, even though the section can scroll.
    EXPECT_FALSE(section->verticalScrollBar()->isVisible());

    QPoint inside = section->viewport()->rect().center();
    // One notch down (-120) over the section must scroll the section itself.
    QWheelEvent wheel(inside, section->viewport()->mapToGlobal(inside), QPoint(), QPoint(0, -120), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(section->viewport(), &wheel);
    EXPECT_GT(section->verticalScrollBar()->value(), 0);
}

// Words holds own, sibling and a suspended card; its sub-deck Verbs holds shared, the note of
// which also owns sibling; and Verbs::Past holds inDeep. The test lists the tree and the card
// categories and deletes selections, so that a note goes only with its last card.
TEST_F(DeckPageTest, TheDirectoryListsTheTreeAndTheCardsAndDeletesASelection)
{
    const qint64 sub = createDeck("Verbs", "Words");
    const qint64 deep = createDeck("Past", "Words::Verbs");
    const qint64 own = addNew(deckId);
    const qint64 inDeep = addNew(deep);
    // A note with a card in the deck and one in the sub-deck: deleting one card keeps the note.
    const qint64 shared = addNew(sub);
    const qint64 sharedNote = card(shared)["nid"].toLongLong();
    const qint64 sibling = addCardOfNote(sharedNote, deckId, 0);
    const qint64 suspended = addCard(deckId, -1, 0);

    auto* page = openPage(deckId);
    page->setTabIndex(LxDeckDetailWidget::DirectoryTab);
    LxDeckDetailMenuWidget* tab = page->directoryTab();
    ASSERT_NE(tab, nullptr);
    // The tab reads its lists on a worker.
    auto read = [&] { return testsupport::waitUntil([&] { return !tab->isLoading(); }); };
    ASSERT_TRUE(read());
    // One directory, because only Verbs sits directly under Words.
    EXPECT_EQ(tab->countText(), changeLangeString("共 ") + "1 " + changeLangeString("个目录"));
    auto* row = tab->findChild<LxDeckDetailDckTitleWidget*>(QStringLiteral("deckRow_%1").arg(sub));
    ASSERT_NE(row, nullptr);
    // Verbs counts 2: its own card and the one in Verbs::Past.
    EXPECT_EQ(row->countText(), QStringLiteral("  2"));
    EXPECT_EQ(tab->findChild<QPushButton*>("menuDirection")->text(), changeLangeString("降序"));
    QTest::mouseClick(row->findChild<QPushButton*>("expandDeck"), Qt::LeftButton);
    EXPECT_NE(tab->findChild<QWidget*>(QStringLiteral("deckRow_%1").arg(deep)), nullptr);

    // The card categories: all, new, suspended.
    struct Category {
        int index;
        QList<qint64> ids;
    };
    // Chip 1 lists all five cards, chip 3 the four that are not suspended, chip 7 only the
    // suspended one, and chip 6 none.
    for (const Category& c : { Category { 1, { own, inDeep, shared, sibling, suspended } },
             Category { 3, { own, inDeep, shared, sibling } }, Category { 7, { suspended } },
             Category { 6, {} } }) {
        QTest::mouseClick(
            tab->findChild<QPushButton*>(QStringLiteral("menuChip%1").arg(c.index)), Qt::LeftButton);
        ASSERT_TRUE(read());
        QList<qint64> ids;
        for (const QVariantMap& row : *tab->cards())
            ids << row.value("id").toLongLong();
        std::sort(ids.begin(), ids.end());
        QList<qint64> expected = c.ids;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(ids, expected) << c.index;
        EXPECT_EQ(tab->countText(),
            changeLangeString("共 ") + QString::number(c.ids.size()) + " " + changeLangeString("张卡片"));
    }
    // The last category chosen (6) lists no cards, so practising only toasts.
    tab->practise();
    EXPECT_EQ(toasts().last(), changeLangeString("当前无可练习卡片"));

    // Tab switches keep the category; a selection of the new cards is deleted by the batch bar.
    QTest::mouseClick(tab->findChild<QPushButton*>("menuChip3"), Qt::LeftButton);
    ASSERT_TRUE(read());
    page->setTabIndex(LxDeckDetailWidget::StudyTab);
    page->setTabIndex(LxDeckDetailWidget::DirectoryTab);
    EXPECT_EQ(page->directoryTab(), tab);
    EXPECT_EQ(tab->menuTypeIndex(), 3);
    // Nothing is selected yet, so deleting only toasts.
    tab->deleteCards();
    EXPECT_EQ(toasts().last(), changeLangeString("请选择要操作的卡片"));
    auto* add = page->findChild<QPushButton*>("addCard");
    EXPECT_TRUE(add->isVisible());
    tab->setSelectionMode(true);
    EXPECT_TRUE(tab->findChild<QWidget*>("selectionBar")->isVisible());
    // The add button would lie over the bar's right end: it goes while the bar is up, in this tab.
    EXPECT_FALSE(add->isVisible());
    page->setTabIndex(LxDeckDetailWidget::StudyTab);
    EXPECT_TRUE(add->isVisible());
    page->setTabIndex(LxDeckDetailWidget::DirectoryTab);
    EXPECT_FALSE(add->isVisible());
    for (const qint64 id : { own, shared })
        tab->toggleSelected(id);
    EXPECT_EQ(tab->findChild<QLabel*>("selectedCount")->text(), changeLangeString("已选") + "2");
    // Deleting own and shared leaves two new cards, inDeep and sibling; shared's note survives
    // through sibling.
    tab->deleteCards();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !tab->batch()->isWorking(); }));
    EXPECT_FALSE(tab->selectionMode());
    EXPECT_TRUE(add->isVisible());
    EXPECT_TRUE(tab->selectedIds().isEmpty());
    ASSERT_TRUE(read());
    EXPECT_EQ(tab->cards()->size(), 2);
    EXPECT_EQ(db().count("cards", "id IN (?, ?)", { own, shared }), 0);
    EXPECT_EQ(db().count("notes", "id = ?", { sharedNote }), 1) << "a card of the note remains";
    EXPECT_EQ(db().count("notes", "id = ?", { card(inDeep)["nid"] }), 1);

    // 全选 takes every listed card; deleting the last card of a note takes the note too.
    tab->setSelectionMode(true);
    // The ids are read on a worker, so the count is checked only after reading stops.
    tab->selectAllCards();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !tab->batch()->isReadingIds(); }));
    EXPECT_EQ(tab->selectedIds().size(), 2);
    const qint64 deepNote = card(inDeep)["nid"].toLongLong();
    tab->deleteCards();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !tab->batch()->isWorking(); }));
    // sibling and inDeep were the last cards of their notes, so both notes go with them.
    EXPECT_EQ(db().count("notes", "id IN (?, ?)", { sharedNote, deepNote }), 0);

    // The deck page's refresh reaches the tab.
    QTest::mouseClick(tab->findChild<QPushButton*>("menuChip1"), Qt::LeftButton);
    ASSERT_TRUE(read());
    // Only the suspended card remained, so adding one in Verbs::Past brings the refreshed list to
    // 2.
    addNew(deep);
    page->refreshDeck();
    ASSERT_TRUE(read());
    EXPECT_EQ(tab->cards()->size(), 2);
}

// One new card exists but has neither a remark nor a favourite tag, so each tab shows its one-line
// empty label.
TEST_F(DeckPageTest, NotesAndFavouritesTabsWithNothingToListSaySoInOneLine)
{
    addNew(deckId);
    auto* page = openPage(deckId);
    page->setTabIndex(LxDeckDetailWidget::NotesTab);
    LxDeckDetailNoteWidget* notes = page->notesTab();
    ASSERT_NE(notes, nullptr);
    ASSERT_TRUE(notes->remarkList().isEmpty());
    auto* noNotes = notes->findChild<QLabel*>("notesEmpty");
    ASSERT_NE(noNotes, nullptr);
    EXPECT_EQ(noNotes->text(), changeLangeString("还没有笔记，学习时给卡片写的笔记会出现在这里"));
    EXPECT_TRUE(noNotes->isVisible());

    page->setTabIndex(LxDeckDetailWidget::FavouritesTab);
    LxDeckDetailCollectionWidget* favourites = page->favouritesTab();
    ASSERT_NE(favourites, nullptr);
    ASSERT_TRUE(favourites->collectList().isEmpty());
    auto* noFavourites = favourites->findChild<QLabel*>("favouritesEmpty");
    ASSERT_NE(noFavourites, nullptr);
    EXPECT_EQ(noFavourites->text(), changeLangeString("还没有收藏的卡片，学习时点收藏的卡片会出现在这里"));
    EXPECT_TRUE(noFavourites->isVisible());
}

TEST_F(DeckPageTest, RemarksAndFavouritesOfTheTreeAreListedWhenTheirTabOpens)
{
    // a and b sit in Verbs under Words, while elsewhere sits in an unrelated deck, so only two of
    // the three remarks belong to the tree.
    const qint64 sub = createDeck("Verbs", "Words");
    const qint64 a = addNew(sub);
    const qint64 b = addNew(sub);
    const qint64 elsewhere = addNew(createDeck("Other"));
    auto remark = [&](qint64 cid, const QString& text) {
        db().insert(
            "remarks", { { "cid", cid }, { "nid", card(cid)["nid"] }, { "marks", text }, { "mod", now() } });
    };
    remark(a, "first");
    remark(b, "second");
    remark(elsewhere, "not here");
    db().update("notes", { { "sfld", "front of a" } }, "id = ?", { card(a)["nid"] });
    // Only a's note lies in the tree with a tag containing "marked"; elsewhere's tag is outside
    // the tree, so one favourite is listed.
    db().update("notes", { { "tags", " unmarked " } }, "id = ?", { card(a)["nid"] });
    db().update("notes", { { "tags", " marked " } }, "id = ?", { card(elsewhere)["nid"] });

    auto* page = openPage(deckId);
    page->setTabIndex(LxDeckDetailWidget::NotesTab);
    LxDeckDetailNoteWidget* notes = page->notesTab();
    ASSERT_NE(notes, nullptr);
    ASSERT_EQ(notes->remarkList().size(), 2);
    EXPECT_EQ(notes->countText(), changeLangeString("共有") + "2" + changeLangeString("条笔记"));
    auto* first = notes->findChild<LxDeckDetailNoteCellWidget*>(
        QStringLiteral("remark_%1").arg(notes->remarkList().first().value("id").toLongLong()));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->sortFieldText(), QStringLiteral("front of a"));
    // Tapping a remark opens the pager over that remark's card alone.
    QTest::mouseClick(first, Qt::LeftButton);
    auto* pager = qobject_cast<LxReviewCardsWidget*>(navigator->top());
    ASSERT_NE(pager, nullptr);
    EXPECT_EQ(pager->cardList()->size(), 1);
    EXPECT_EQ(pager->cardList()->first().value("id").toLongLong(), a);
    App::routerPop(pager);
    ASSERT_TRUE(testsupport::waitUntil([&] { return navigator->top() == page; }));

    page->setTabIndex(LxDeckDetailWidget::FavouritesTab);
    LxDeckDetailCollectionWidget* favourites = page->favouritesTab();
    ASSERT_NE(favourites, nullptr);
    ASSERT_EQ(favourites->collectList().size(), 1) << "a tag holding the text counts";
    EXPECT_EQ(favourites->countText(), changeLangeString("共收藏了") + "1" + changeLangeString("张卡片"));
    EXPECT_FALSE(favourites->findChild<QLabel*>("favouritesEmpty")->isVisible());
    // Once the notes tab has remarks it has no empty label at all, not merely a hidden one.
    EXPECT_EQ(notes->findChild<QLabel*>("notesEmpty"), nullptr);

    // A remark added meanwhile shows when the tab comes into view again; the favourites reload
    // when the pager closes.
    remark(b, "third");
    page->setTabIndex(LxDeckDetailWidget::NotesTab);
    // Coming back to the notes tab reads the remarks again, so the third remark shows.
    EXPECT_EQ(notes->remarkList().size(), 3);
    page->setTabIndex(LxDeckDetailWidget::FavouritesTab);
    QTest::mouseClick(shownCell(favourites->grid(), 0), Qt::LeftButton, {}, QPoint(10, 10));
    pager = qobject_cast<LxReviewCardsWidget*>(navigator->top());
    ASSERT_NE(pager, nullptr);
    // The tag is cleared while the pager is open; closing the pager reloads the favourites, which
    // then come up empty.
    db().update("notes", { { "tags", "" } }, "id = ?", { card(a)["nid"] });
    App::routerPop(pager);
    ASSERT_TRUE(testsupport::waitUntil([&] { return favourites->collectList().isEmpty(); }));
    EXPECT_EQ(favourites->countText(), changeLangeString("共收藏了") + "0" + changeLangeString("张卡片"));
}

} // namespace

namespace {

// The card menu's 批量选中 turns on selection mode, shows the batch bar and hides the add button. Taps
// then pick and drop cards, and 全选 and 反选 grow and empty the picks.
TEST_F(DeckPageTest, TheStudyGridSelectsCardsFromTheCardMenuAndTheBatchBarCounts)
{
    const qint64 first = addNew(deckId);
    const qint64 second = addNew(deckId);
    const qint64 third = addReview(deckId);
    auto* page = openPage(deckId);
    ASSERT_EQ(page->cardList().size(), 3);
    QWidget* bar = page->batchBar();
    EXPECT_FALSE(bar->isVisible());
    EXPECT_TRUE(page->findChild<QPushButton*>("addCard")->isVisible());

    QMenu* menu = cardMenu(shownCell(page, 0));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(testsupport::menuEntries(menu),
        QStringList({ QStringLiteral("编辑卡片"), QStringLiteral("标记颜色"), QStringLiteral("批量选中"),
            QStringLiteral("卡片信息"), changeLangeString("删除卡片") }));
    testsupport::chooseMenuEntry(menu, QStringLiteral("批量选中"));
    // The menu's action is handled after the menu closes, hence the wait.
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->batch()->selection().selectionMode(); }, 60000));
    EXPECT_TRUE(bar->isVisible());
    EXPECT_FALSE(page->findChild<QPushButton*>("addCard")->isVisible());
    EXPECT_TRUE(shownCell(page, 2)->selectionMode());

    // Taps pick and drop cards instead of opening the pager.
    for (int index : { 0, 2, 0 })
        QTest::mouseClick(shownCell(page, index), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(navigator->top(), page);
    EXPECT_EQ(
        page->batch()->selection().ids(), QList<qint64>({ page->cardList().at(2).value("id").toLongLong() }));
    EXPECT_FALSE(shownCell(page, 0)->isSelected());
    EXPECT_TRUE(shownCell(page, 2)->isSelected());
    EXPECT_EQ(text(page, "selectedCount"), changeLangeString("已选") + "1");

    // 全选 adds every listed card to what was picked (the picked one twice); 反选 empties it.
    QTest::mouseClick(page->findChild<QPushButton*>("selectAll"), Qt::LeftButton);
    // 全选 appends all three listed cards to the one already picked, so the count is 4, card 2's id
    // appearing twice.
    EXPECT_EQ(text(page, "selectedCount"), changeLangeString("已选") + "4");
    EXPECT_EQ(text(page, "selectAll"), changeLangeString("反选"));
    QList<qint64> picked = page->batch()->selection().ids();
    std::sort(picked.begin(), picked.end());
    QList<qint64> expected { first, second, third, page->cardList().at(2).value("id").toLongLong() };
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(picked, expected);
    QTest::mouseClick(page->findChild<QPushButton*>("selectAll"), Qt::LeftButton);
    EXPECT_TRUE(page->batch()->selection().ids().isEmpty());
    EXPECT_EQ(text(page, "selectAll"), changeLangeString("全选"));

    // Leaving by the menu keeps the picks for the next time; the bar leaves with other tabs.
    page->batch()->toggle(second);
    menu = cardMenu(shownCell(page, 1));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(testsupport::menuEntries(menu).contains(QStringLiteral("退出选择")));
    testsupport::chooseMenuEntry(menu, QStringLiteral("退出选择"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !page->batch()->selection().selectionMode(); }, 60000));
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(page->batch()->selection().ids(), QList<qint64>({ second }));
    // Turning selection back on shows the kept pick on its cell.
    page->batch()->setSelectionMode(true);
    EXPECT_TRUE(shownCell(page, 1)->isSelected());
    page->setTabIndex(LxDeckDetailWidget::NotesTab);
    // The bar hides while another tab is shown and comes back with the study tab.
    EXPECT_FALSE(bar->isVisible());
    page->setTabIndex(LxDeckDetailWidget::StudyTab);
    EXPECT_TRUE(bar->isVisible());
}

// Each batch operation is run first with nothing picked, which only toasts, then on two picked
// cards out of three. After it the selection ends and empties, the bar hides, the directory tab
// lists exactly the stored cards, and the grid is read again.
TEST_F(DeckPageTest, BatchOperationsOnTheStudyGridStoreEndTheSelectionAndRefresh)
{
    const qint64 sub = createDeck("Verbs", "Words");
    struct Case {
        const char* name;
        std::function<void(LxDeckDetailWidget*)> run;
        std::function<void(const QList<qint64>& picked, const QList<qint64>& others)> check;
    };
    const Case cases[] = {
        { "suspend", [](LxDeckDetailWidget* page) { page->batch()->suspendCards(); },
            [&](const QList<qint64>& picked, const QList<qint64>& others) {
                for (qint64 id : picked)
                    EXPECT_EQ(card(id)["queue"].toInt(), -1);
                EXPECT_EQ(card(others[0])["queue"].toInt(), 0);
            } },
        { "flag", [](LxDeckDetailWidget* page) { page->batch()->flagCards(3); },
            [&](const QList<qint64>& picked, const QList<qint64>& others) {
                for (qint64 id : picked)
                    EXPECT_EQ(card(id)["flags"].toInt(), 3);
                EXPECT_EQ(card(others[0])["flags"].toInt(), 0);
            } },
        { "move", [&](LxDeckDetailWidget* page) { page->batch()->moveCardsTo(sub); },
            [&](const QList<qint64>& picked, const QList<qint64>& others) {
                for (qint64 id : picked)
                    EXPECT_EQ(card(id)["did"].toLongLong(), sub);
                EXPECT_EQ(card(others[0])["did"].toLongLong(), deckId);
            } },
        { "copy", [](LxDeckDetailWidget* page) { page->batch()->copyCards(); },
            [&](const QList<qint64>& picked, const QList<qint64>&) {
                // Copying adds one card per picked card to the three there were.
                EXPECT_EQ(db().count("cards"), 3 + picked.size());
            } },
        { "note type", [](LxDeckDetailWidget* page) { page->batch()->changeCardsModelTo(1000000000002LL); },
            [&](const QList<qint64>& picked, const QList<qint64>& others) {
                for (qint64 id : picked)
                    EXPECT_EQ(
                        db().queryOne("notes", "id = ?", { card(id)["nid"] })->value("mid").toLongLong(),
                        1000000000002LL);
                EXPECT_EQ(
                    db().queryOne("notes", "id = ?", { card(others[0])["nid"] })->value("mid").toLongLong(),
                    1000000000000LL);
            } },
        { "delete", [](LxDeckDetailWidget* page) { page->batch()->deleteCards(); },
            [&](const QList<qint64>& picked, const QList<qint64>& others) {
                for (qint64 id : picked)
                    EXPECT_TRUE(card(id).isEmpty());
                EXPECT_FALSE(card(others[0]).isEmpty());
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptying cards and notes makes each case start from exactly the three cards it adds.
        db().execute("DELETE FROM cards");
        db().execute("DELETE FROM notes");
        const QList<qint64> picked { addNew(deckId), addNew(deckId) };
        const QList<qint64> others { addNew(deckId) };
        auto* page = openPage(deckId);
        ASSERT_EQ(page->cardList().size(), 3);
        // The directory tab, opened once on all cards, is read again with the page.
        page->setTabIndex(LxDeckDetailWidget::DirectoryTab);
        QTest::mouseClick(page->directoryTab()->findChild<QPushButton*>("menuChip1"), Qt::LeftButton);
        page->setTabIndex(LxDeckDetailWidget::StudyTab);

        // Nothing picked: said so, nothing written, still selecting.
        page->batch()->setSelectionMode(true);
        c.run(page);
        EXPECT_EQ(toasts().last(), changeLangeString("请选择要操作的卡片"));
        EXPECT_TRUE(page->batch()->selection().selectionMode());
        EXPECT_EQ(db().count("cards"), 3);

        for (qint64 id : picked)
            page->batch()->toggle(id);
        c.run(page);
        // Operations run on a worker; the checks wait until it is done.
        ASSERT_TRUE(testsupport::waitUntil([&] { return !page->batch()->isWorking(); }));
        EXPECT_EQ(toasts().last(), changeLangeString("操作成功"));
        EXPECT_FALSE(page->batch()->selection().selectionMode());
        EXPECT_TRUE(page->batch()->selection().ids().isEmpty());
        EXPECT_FALSE(page->batchBar()->isVisible());
        c.check(picked, others);
        QList<qint64> listed, stored;
        ASSERT_TRUE(testsupport::waitUntil([&] { return !page->directoryTab()->isLoading(); }));
        for (const QVariantMap& row : *page->directoryTab()->cards())
            listed << row.value("id").toLongLong();
        for (const QVariantMap& row : db().rawQuery("SELECT id FROM cards"))
            stored << row.value("id").toLongLong();
        std::sort(listed.begin(), listed.end());
        std::sort(stored.begin(), stored.end());
        // The directory tab's list must match the database after the operation, e.g. two more ids
        // after a copy and two fewer after a delete.
        EXPECT_EQ(listed, stored);
        // The grid was read again: a suspended, moved-out or deleted card has left it.
        QList<qint64> shown;
        for (const QVariantMap& row : page->cardList())
            shown << row.value("id").toLongLong();
        for (qint64 id : picked)
            EXPECT_EQ(shown.contains(id), !card(id).isEmpty() && card(id).value("queue").toInt() == 0) << id;
        App::routerPop(page);
        ASSERT_TRUE(testsupport::waitUntil([&] { return navigator->top() != page; }, 60000));
    }
}

TEST_F(DeckPageTest, OneCardIsFlaggedOrDeletedFromItsMenuAndThePickersOpenForMoveAndNoteType)
{
    // The flag menu's report delay is set to zero for this test and restored by the guard.
    const int delay = LxStudyFlagMenuWidget::reportDelayMs();
    LxStudyFlagMenuWidget::setReportDelayMsForTesting(0);
    const auto restore = qScopeGuard([delay] { LxStudyFlagMenuWidget::setReportDelayMsForTesting(delay); });
    const qint64 id = addNew(deckId);
    const qint64 other = addNew(deckId);
    auto* page = openPage(deckId);
    page->batch()->setSelectionMode(true);
    // other is picked beforehand, to show that a menu action on one card changes only that card
    // and still ends the selection.
    page->batch()->toggle(other);
    QMenu* menu = cardMenu(shownCell(page, 0));
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(page->cardList().at(0).value("id").toLongLong(), id);
    testsupport::chooseMenuEntry(menu, QStringLiteral("标记颜色"));
    // The flag menu stands in a dialog of its own and keeps the name its white panel is drawn by.
    auto flagMenu = [&]() -> LxStudyFlagMenuWidget* {
        auto* box = window.findChild<QWidget*>("flagOneCard");
        return box ? box->findChild<LxStudyFlagMenuWidget*>("LxStudyFlagMenuWidget") : nullptr;
    };
    LxStudyFlagMenuWidget* flags = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] { return (flags = flagMenu()); }, 60000));
    // Flag 2 goes to the menu's card alone; other keeps flag 0.
    flags->choose(2);
    ASSERT_TRUE(testsupport::waitUntil([&] { return card(id)["flags"].toInt() == 2; }, 60000));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !page->batch()->isWorking(); }));
    EXPECT_EQ(card(other)["flags"].toInt(), 0);
    EXPECT_EQ(toasts().last(), changeLangeString("操作成功"));
    EXPECT_TRUE(testsupport::waitUntil([&] { return !flagMenu(); }, 60000));
    EXPECT_FALSE(page->batch()->selection().selectionMode());
    EXPECT_TRUE(page->batch()->selection().ids().isEmpty());

    // 删除卡片 asks first, then deletes the card and its note and leaves the selection alone.
    const qint64 doomed = addNew(deckId);
    const qint64 doomedNote = card(doomed)["nid"].toLongLong();
    page->refreshDeck();
    page->batch()->setSelectionMode(true);
    page->batch()->toggle(other);
    int at = -1;
    // The grid's order decides the cell, so the index of the new card is looked up rather than
    // assumed.
    for (int i = 0; i < page->cardList().size(); ++i)
        if (page->cardList().at(i).value("id").toLongLong() == doomed)
            at = i;
    ASSERT_GE(at, 0);
    menu = cardMenu(shownCell(page, at));
    ASSERT_NE(menu, nullptr);
    testsupport::chooseMenuEntry(menu, changeLangeString("删除卡片"));
    OverlayRoute* confirm = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] { return (confirm = dialog()); }, 60000));
    // The card is still there while the confirmation is open.
    EXPECT_FALSE(card(doomed).isEmpty());
    QTest::mouseClick(confirm->findChild<QPushButton*>("confirmOk"), Qt::LeftButton);
    ASSERT_TRUE(testsupport::waitUntil([&] { return card(doomed).isEmpty(); }, 60000));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !page->batch()->isWorking(); }));
    EXPECT_EQ(db().count("notes", "id = ?", { doomedNote }), 0);
    EXPECT_EQ(toasts().last(), changeLangeString("删除成功"));
    EXPECT_EQ(page->cardList().size(), 2);
    // Unlike flagging, deleting from the menu keeps selection mode and the pick of other.
    EXPECT_TRUE(page->batch()->selection().selectionMode());
    EXPECT_EQ(page->batch()->selection().ids(), QList<qint64>({ other }));
    page->batch()->setSelectionMode(false);
    // Toggling other with selection off drops it, so nothing is picked for the move below.
    page->batch()->toggle(other);

    // 移动 and 更换模板 ask first for the deck or the note type, once something is picked.
    page->batch()->moveCards();
    EXPECT_EQ(toasts().last(), changeLangeString("请选择要操作的卡片"));
    EXPECT_EQ(navigator->top(), page);
    page->batch()->setSelectionMode(true);
    page->batch()->toggle(id);
    // With id picked, the bar's move button opens the deck picker and changeCardsModel opens the
    // note type picker.
    QTest::mouseClick(page->findChild<QPushButton*>("batchMove"), Qt::LeftButton);
    ASSERT_NE(qobject_cast<LxSelectDecksWidget*>(navigator->top()), nullptr);
    App::routerPop(navigator->top());
    ASSERT_TRUE(testsupport::waitUntil([&] { return navigator->top() == page; }, 60000));
    page->batch()->changeCardsModel();
    ASSERT_NE(qobject_cast<LxSelectModelWidget*>(navigator->top()), nullptr);
}

// The add button starts near the lower right corner, follows a drag, stops at the page's edge and
// keeps its place through a resize, and a drag never counts as a click.
TEST_F(DeckPageTest, TheAddButtonFollowsADragStaysInsideThePageAndADragIsNoTap)
{
    auto* page = openPage(deckId);
    auto* add = page->findChild<QPushButton*>("addCard");
    ASSERT_NE(add, nullptr);
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->isVisible() && add->isVisible(); }));
    const QPoint start = add->pos();
    // At the start it stands near the lower right corner.
    EXPECT_GT(start.x(), page->width() / 2);
    EXPECT_GT(start.y(), page->height() / 2);
    QSignalSpy taps(add, &QPushButton::clicked);

    // Builds a left-button event at the button's centre shifted by offset and sends it straight to
    // the button, so no real cursor is involved.
    const auto send = [&](QEvent::Type type, QPoint offset, Qt::MouseButtons buttons) {
        const QPointF local = QPointF(add->rect().center());
        const QPointF global = QPointF(add->mapToGlobal(add->rect().center())) + QPointF(offset);
        QMouseEvent event(type, local + QPointF(offset), global, Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(add, &event);
    };
    // The press point in global coordinates, from which each drag total is measured.
    const QPoint pressedAt = add->mapToGlobal(add->rect().center());
    send(QEvent::MouseButtonPress, {}, Qt::LeftButton);
    // Offsets from where the button now is: the press point moves with it.
    const auto moveTo = [&](QPoint total, Qt::MouseButtons buttons, QEvent::Type type) {
        const QPoint now = add->mapToGlobal(add->rect().center());
        // For example, after the first move the button is 40 px left and 100 px up, so the total
        // (-120, -300) is sent as a further (-80, -200) from its new centre.
        send(type, pressedAt + total - now, buttons);
    };
    moveTo({ -40, -100 }, Qt::LeftButton, QEvent::MouseMove);
    moveTo({ -120, -300 }, Qt::LeftButton, QEvent::MouseMove);
    EXPECT_EQ(add->pos(), start + QPoint(-120, -300));
    moveTo({ -120, -300 }, Qt::NoButton, QEvent::MouseButtonRelease);
    EXPECT_EQ(add->pos(), start + QPoint(-120, -300));
    EXPECT_FALSE(add->isDown());
    // Queued events are let through first so that a queued click would be counted.
    ASSERT_TRUE(testsupport::waitForQueued());
    EXPECT_EQ(taps.count(), 0);
    EXPECT_EQ(navigator->top(), page);

    // A drag past the edge stops at it; the spot stays where it was dragged to through a resize.
    send(QEvent::MouseButtonPress, {}, Qt::LeftButton);
    // A move of 5000 px to the left stops at x = 0; y keeps the 300 px it was raised by the first
    // drag.
    send(QEvent::MouseMove, { -5000, 0 }, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, { -5000, 0 }, Qt::NoButton);
    EXPECT_EQ(add->pos(), QPoint(0, start.y() - 300));
    window.resize(520, 820);
    navigator->resize(520, 820);
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->width() == 520; }));
    // The button keeps the same position after the page narrows to 520 px.
    EXPECT_EQ(add->pos(), QPoint(0, start.y() - 300));
    EXPECT_EQ(taps.count(), 0);
}

} // namespace

/*
 * Checks that a card cell's long-press menu lists the same five entries in the same order on each
 * screen that shows a card grid, and that the menu switches selection mode both ways and opens the
 * editor. SetUp adds one card to the main deck and one to a new sub-deck. open() navigates to the
 * chosen screen and hands back its grid and batch controller, and menuOf() scrolls the sub-deck
 * card's cell into view and opens its menu. The one test body runs once per MenuCase instance.
 */
#include "CardListFixture.h"

#include "common/Translations.h"
#include "page/deck/CardBatchController.h"
#include "page/deck/CardGridView.h"
#include "page/deck/LxDeckCardWidget.h"
#include "page/deck/LxDeckDetailDckTitleWidget.h"
#include "page/deck/LxDeckDetailMenuWidget.h"
#include "page/deck/LxDeckDetailWidget.h"
#include "page/deck/LxDeckSeachWidget.h"
#include "page/edit/LxCreatCardsWidget.h"
#include "support/ScreenPopups.h"

#include <QMenu>
#include <QPushButton>

namespace {

// Every screen with a card grid whose cells have the long-press menu.
enum class MenuScreen { StudyTab, DirectoryList, DirectoryTree, SearchPage };

// One test parameter; name is both the test-name suffix and the printed value.
struct MenuCase {
    const char* name;
    MenuScreen screen;
    // The entries top to bottom outside and inside selection mode, as the screen's description
    // lists them.
    QStringList entries;
    QStringList selectingEntries;
};

// googletest calls this to print a parameter, so failure output shows only the case name and not
// the raw bytes of the struct.
void PrintTo(const MenuCase& c, std::ostream* os) { *os << c.name; }

// The five entries in menu order. Only the third differs between the two modes, which is why the
// test uses index 2 to toggle selection. The delete entry is compared in its translated form.
QStringList describedEntries(const char* selectEntry)
{
    return { QStringLiteral("编辑卡片"), QStringLiteral("标记颜色"), QString::fromUtf8(selectEntry),
        QStringLiteral("卡片信息"), changeLangeString("删除卡片") };
}

class CardMenuTest : public CardListTest, public testing::WithParamInterface<MenuCase> {
protected:
    void SetUp() override
    {
        CardListTest::SetUp();
        // The sub-deck's full name becomes Words::Verbs, which the editor check at the end
        // expects. The card added to the main deck keeps the sub-deck's card from being the only
        // card on the page.
        sub = createDeck("Verbs", "Words");
        addNew(deckId);
        inSub = addNew(sub);
    }

    struct Opened {
        CardGridView* grid = nullptr;
        CardBatchController* batch = nullptr;
    };
    // Returns an Opened with both pointers null whenever a screen fails to load or a row or
    // section is not found, so the test's ASSERT_NE stops it before any dereference.
    Opened open(MenuScreen screen)
    {
        if (screen == MenuScreen::SearchPage) {
            LxDeckSeachWidget* page = openSearch(deckId);
            return { page->grid(), page->batch() };
        }
        auto* page = new LxDeckDetailWidget(deckId);
        app().routerPush(navigator->top(), page);
        if (screen == MenuScreen::StudyTab)
            return { page->cardGrid(), page->batch() };
        page->setTabIndex(LxDeckDetailWidget::DirectoryTab);
        LxDeckDetailMenuWidget* tab = page->directoryTab();
        // The directory tab loads on its own; wait up to 60 s, and treat a missing tab or a
        // timeout as failure.
        if (!tab || !testsupport::waitUntil([&] { return !tab->isLoading(); }, 60000))
            return {};
        if (screen == MenuScreen::DirectoryList) {
            QTest::mouseClick(tab->findChild<QPushButton*>("menuChip1"), Qt::LeftButton);
            if (!testsupport::waitUntil([&] { return !tab->isLoading(); }, 60000))
                return {};
            return { tab->grid(), tab->batch() };
        }
        // The tree: the sub-deck expanded, its cards in a section of their own.
        auto* row = tab->findChild<LxDeckDetailDckTitleWidget*>(QStringLiteral("deckRow_%1").arg(sub));
        if (!row)
            return {};
        QTest::mouseClick(row->findChild<QPushButton*>("expandDeck"), Qt::LeftButton);
        // Scans the first four sections for the grid holding exactly the sub-deck's one card,
        // without fixing which section the expanded deck lands in.
        for (int section = 0; section < 4; ++section) {
            CardGridView* grid = tab->sectionGrid(section);
            if (grid && grid->count() == 1 && grid->cards()->at(0).value("id").toLongLong() == inSub)
                return { grid, tab->batch() };
        }
        return {};
    }

    // Opens the menu of the cell of the card, as a right click or a held press does.
    QMenu* menuOf(CardGridView* grid, qint64 cardId)
    {
        int index = -1;
        // Stops at the first cell whose card id matches; index stays -1 when the card is not in
        // the grid.
        for (int i = 0; i < grid->count() && index < 0; ++i)
            if (grid->cards()->at(i).value("id").toLongLong() == cardId)
                index = i;
        if (index < 0)
            return nullptr;
        grid->scrollToIndex(index);
        LxDeckCardWidget* cell = nullptr;
        // cellAt can give null until the scrolled grid has built that cell, so it is polled.
        if (!testsupport::waitUntil([&] { return (cell = grid->cellAt(index)) != nullptr; }, 60000))
            return nullptr;
        testsupport::openContextMenu(cell);
        return testsupport::waitForShownMenu(window);
    }

    qint64 sub = 0;
    qint64 inSub = 0;
};

// The menu of a card in a sub-deck: its entries in their order, the selection entry switching
// selection mode both ways, and 编辑卡片 opening the editor on the card with its own deck's record.
TEST_P(CardMenuTest, TheCardMenuOffersItsEntriesInOrderAndEditsTheCardInItsDeck)
{
    const MenuCase& c = GetParam();
    const Opened opened = open(c.screen);
    ASSERT_NE(opened.grid, nullptr);
    ASSERT_NE(opened.batch, nullptr);
    // menuOf only searches cards already in the grid, so wait for the list to fill first.
    ASSERT_TRUE(testsupport::waitUntil([&] { return opened.grid->count() > 0; }, 60000));

    QMenu* menu = menuOf(opened.grid, inSub);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(testsupport::menuEntries(menu), c.entries);
    testsupport::chooseMenuEntry(menu, c.entries.at(2));
    ASSERT_TRUE(testsupport::waitUntil([&] { return opened.batch->selection().selectionMode(); }));

    menu = menuOf(opened.grid, inSub);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(testsupport::menuEntries(menu), c.selectingEntries);
    testsupport::chooseMenuEntry(menu, c.selectingEntries.at(2));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !opened.batch->selection().selectionMode(); }));

    menu = menuOf(opened.grid, inSub);
    ASSERT_NE(menu, nullptr);
    if (!testsupport::menuEntries(menu).contains(QStringLiteral("编辑卡片"))) {
        // Close the shown menu before FAIL returns, so it is not left open over the window.
        menu->close();
        FAIL() << "no 编辑卡片";
    }
    testsupport::chooseMenuEntry(menu, QStringLiteral("编辑卡片"));
    LxCreatCardsWidget* editor = nullptr;
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return (editor = qobject_cast<LxCreatCardsWidget*>(navigator->top())) != nullptr; }));
    ASSERT_TRUE(editor->card().has_value());
    EXPECT_EQ(editor->card()->value("id").toLongLong(), inSub);
    ASSERT_TRUE(editor->deck().has_value());
    // The deck is read from the card's own row rather than assumed, so the editor must carry the
    // deck the card actually sits in.
    const qint64 did = db().queryOne("cards", "id = ?", { inSub })->value("did").toLongLong();
    EXPECT_EQ(editor->deck()->value("id").toLongLong(), did);
    EXPECT_EQ(editor->deck()->value("name").toString(), QStringLiteral("Words::Verbs"));
}

// All four screens expect identical entries; the last argument names each instance after
// MenuCase::name.
INSTANTIATE_TEST_SUITE_P(EveryCardGrid, CardMenuTest,
    testing::Values(MenuCase { "StudyTab", MenuScreen::StudyTab, describedEntries("批量选中"),
                        describedEntries("退出选择") },
        MenuCase { "DirectoryList", MenuScreen::DirectoryList, describedEntries("批量选中"),
            describedEntries("退出选择") },
        MenuCase { "DirectoryTree", MenuScreen::DirectoryTree, describedEntries("批量选中"),
            describedEntries("退出选择") },
        MenuCase { "SearchPage", MenuScreen::SearchPage, describedEntries("批量选中"),
            describedEntries("退出选择") }),
    [](const testing::TestParamInfo<MenuCase>& info) { return std::string(info.param.name); });

} // namespace

/*
 * Checks four card list pages, each built by its own lambda, and confirms that the page's button
 * named pageBack pops that page and leaves the widget beneath it on top and still alive. Each case
 * pushes a plain widget and then the page over it. It waits for the navigator to show the page,
 * clicks the button, and waits for the plain widget to return. It then pops the plain widget too,
 * so the next case starts from the same stack.
 */
#include "StudyFixture.h"

#include "page/deck/LxDeckAnswerTypeWidget.h"
#include "page/deck/LxDeckDetailWidget.h"
#include "page/deck/LxDeckSeachWidget.h"

#include <QPointer>
#include <QPushButton>

#include <functional>

namespace {

using CardListChromeTest = StudyTest;

// Every card list page leaves through its own back button, back to the page it was opened
// from, and a page under it stays where it is.
TEST_F(CardListChromeTest, TheBackButtonOfEachCardListPageReturnsToThePageBelow)
{
    struct Case {
        const char* page;
        std::function<QWidget*()> make;
    };
    const Case cases[] = {
        { "deck page", [this] { return new LxDeckDetailWidget(deckId); } },
        { "card search of the deck", [this] { return new LxDeckSeachWidget(std::optional<DecksModel>(model(deckId))); } },
        { "card search of the collection", [] { return new LxDeckSeachWidget(std::nullopt); } },
        { "practice list", [this] { return new LxDeckAnswerTypeWidget(model(deckId), 1); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        // A QPointer becomes null if the router deletes the widget, so the check after the click
        // can tell whether the page below survived the back press.
        QPointer<QWidget> below = new QWidget;
        app().routerPush(navigator->top(), below);
        QPointer<QWidget> page = c.make();
        app().routerPush(below, page);
        ASSERT_TRUE(testsupport::waitUntil([&] { return navigator->top() == page; }));
        auto* back = page->findChild<QPushButton*>("pageBack");
        ASSERT_NE(back, nullptr);
        QTest::mouseClick(back, Qt::LeftButton);
        EXPECT_TRUE(testsupport::waitUntil([&] { return navigator->top() == below; }));
        ASSERT_FALSE(below.isNull());
        app().routerPop(below);
        ASSERT_TRUE(testsupport::waitUntil([&] { return navigator->top() != below; }));
    }
}

} // namespace

#include "component/Navigator.h"
#include "component/PageBar.h"

#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A window with a navigator whose first page has a button ("trophy") exactly where the page on
// top has its own; clicks go through the window, as the system's do.
struct Window {
    QWidget window;
    Navigator* navigator = new Navigator;
    QWidget* home = new QWidget;
    QPushButton* trophy = new QPushButton(QStringLiteral("trophy"), home);
    int trophyClicks = 0;

    Window()
    {
        window.resize(400, 300);
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(navigator);
        trophy->setGeometry(10, 10, 36, 36);
        QObject::connect(trophy, &QPushButton::clicked, [this] { ++trophyClicks; });
        navigator->push(home);
        window.show();
    }
    QPoint at() const { return trophy->mapTo(&window, trophy->rect().center()); }
    void doubleClick() { QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, {}, at()); }
    void click() { QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, at()); }
};

QWidget* pageWithBackArrow()
{
    auto* page = new QWidget;
    QPushButton* back = PageBar::backButton(page);
    back->setParent(page);
    back->move(10, 10);
    return page;
}

}

TEST(PageClicks, TheSecondClickOfADoubleClickThatChangedThePageReachesNothing)
{
    const struct {
        const char* name;
        // Puts what the first click hits over the trophy; that click changes the page.
        std::function<void(Window&)> setUp;
        int pagesAfter;
    } cases[] = {
        { "the back arrow closes its page", [](Window& w) { w.navigator->push(pageWithBackArrow()); }, 1 },
        { "a button opens a page with its back arrow in the same place",
            [](Window& w) {
                auto* opener = new QWidget;
                auto* open = new QPushButton(QStringLiteral("open"), opener);
                open->setGeometry(10, 10, 36, 36);
                Navigator* navigator = w.navigator;
                QObject::connect(open, &QPushButton::clicked, [navigator] { navigator->push(pageWithBackArrow()); });
                w.navigator->push(opener);
            },
            3 },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        Window w;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.window));
        row.setUp(w);
        w.doubleClick();
        EXPECT_EQ(w.navigator->count(), row.pagesAfter);
        EXPECT_EQ(w.trophyClicks, 0);
    }
}

TEST(PageClicks, ClicksThatChangeNoPageAllArrive)
{
    Window w;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.window));
    w.navigator->push(pageWithBackArrow());
    w.click(); // closes the page
    ASSERT_EQ(w.navigator->count(), 1);
    // A click of its own after the page went, then a double click on the page that stays.
    w.click();
    EXPECT_EQ(w.trophyClicks, 1);
    w.doubleClick();
    EXPECT_EQ(w.trophyClicks, 3);
}

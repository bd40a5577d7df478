#include "App.h"
#include "component/Navigator.h"
#include "component/OverlayRoute.h"
#include "support/QtWait.h"
#include "support/TestEnvironment.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <gtest/gtest.h>

class DialogsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        window.resize(800, 600);
        auto* navigator = new Navigator(&window);
        navigator->resize(800, 600);
        navigator->push(new QLabel("root page"));
        window.show();
        app().setToastHost(&window);
    }

    QPushButton* button(OverlayRoute* route, const char* name)
    {
        return route->findChild<QPushButton*>(name);
    }

    QWidget window;
};

TEST_F(DialogsTest, ConfirmButtons)
{
    int confirmed = 0;
    int closed = 0;
    App::ConfirmOptions options;
    options.onClosed = [&](const QVariant&) { ++closed; };
    QPointer<OverlayRoute> route = app().confirm(&window, [&] { ++confirmed; }, QString("删除这张卡片?"), "提示", options);
    EXPECT_EQ(button(route, "confirmCancel")->text(), "Cancel"); // test processes run in English
    QTest::mouseClick(button(route, "confirmOk"), Qt::LeftButton);
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(closed, 1);
    QTRY_VERIFY(route.isNull());

    route = app().confirm(&window, [&] { ++confirmed; }, QString("x"), "t");
    QTest::mouseClick(button(route, "confirmCancel"), Qt::LeftButton);
    EXPECT_EQ(confirmed, 1);
    QTRY_VERIFY(route.isNull());
}

TEST_F(DialogsTest, ConfirmWithCancelPressedStaysOpenUntilTheCallbackClosesIt)
{
    int cancels = 0;
    App::ConfirmOptions options;
    options.cancelText = "稍后";
    options.confirmText = "马上";
    options.cancelPressed = [&] { ++cancels; };
    QPointer<OverlayRoute> route = app().confirm(&window, nullptr, QString("x"), "t", options);
    EXPECT_EQ(button(route, "confirmCancel")->text(), "稍后");
    EXPECT_EQ(button(route, "confirmOk")->text(), "马上");
    QTest::mouseClick(button(route, "confirmCancel"), Qt::LeftButton);
    QTest::qWait(20);
    EXPECT_EQ(cancels, 1);
    ASSERT_FALSE(route.isNull());
    EXPECT_TRUE(route->isVisible());
    // Tapping the barrier does not close a confirm dialog either.
    QTest::mouseClick(route, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::qWait(20);
    EXPECT_FALSE(route.isNull());
    route->close();
}

TEST_F(DialogsTest, DialogBarrierClosesOnlyWhenAllowed)
{
    for (bool dismissible : { false, true }) {
        int closed = 0;
        QPointer<OverlayRoute> route
            = app().dialog(&window, new QLabel("content"), dismissible, [&](const QVariant&) { ++closed; });
        QTest::qWait(200);
        QTest::mouseClick(route, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::keyClick(route, Qt::Key_Escape);
        QTest::qWait(20);
        EXPECT_EQ(closed, dismissible ? 1 : 0);
        if (route)
            route->close("done");
    }
}

TEST_F(DialogsTest, ModalPageClosedByADragRunsItsCallbackOnce)
{
    int closedCallbacks = 0;
    App::ModalOptions options;
    options.onTapCloseBefore = [&] { ++closedCallbacks; };
    auto* content = new QLabel("sheet");
    QPointer<OverlayRoute> route = app().modalPage(&window, content, options);
    QWidget* sheet = route->content();
    // The sheet has slid in (its last animation step may come late on a busy machine).
    ASSERT_TRUE(testsupport::waitUntil([&] { return sheet->geometry().bottom() == window.height() - 1; }));
    EXPECT_EQ(sheet->height(), 330);
    EXPECT_EQ(sheet->geometry().bottom(), window.height() - 1);

    QTest::mousePress(sheet, Qt::LeftButton, {}, QPoint(100, 10));
    QMouseEvent move(QEvent::MouseMove, QPointF(100, 200), sheet->mapToGlobal(QPointF(100, 200)), Qt::NoButton,
        Qt::LeftButton, {});
    QCoreApplication::sendEvent(sheet, &move);
    QTest::mouseRelease(sheet, Qt::LeftButton, {}, QPoint(100, 200));
    QTRY_VERIFY(route.isNull());
    QTest::qWait(20);
    EXPECT_EQ(closedCallbacks, 1);
}

TEST_F(DialogsTest, ModalPageOfHeightZeroScrollsItsContent)
{
    App::ModalOptions options;
    options.height = 0;
    QPointer<OverlayRoute> route = app().modalPage(&window, new QLabel("short"), options);
    EXPECT_NE(route->content()->findChild<QScrollArea*>(), nullptr);
    route->close();
}

TEST_F(DialogsTest, ModalPageWithItsOwnKeyboardHandlingTakesTheContentsOwnHeight)
{
    App::ModalOptions options;
    options.defaultKeyBoard = true; // the height option does not apply: the content is the body
    auto* content = new QLabel("own size");
    content->setFixedHeight(120);
    QPointer<OverlayRoute> route = app().modalPage(&window, content, options);
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return route->content()->geometry().bottom() == window.height() - 1; }));
    EXPECT_EQ(route->content()->height(), 120);
    EXPECT_EQ(route->content()->geometry().bottom(), window.height() - 1);
    route->close();
}

TEST_F(DialogsTest, RouterPushReturnsTheValueThePageClosesWith)
{
    QVariant result;
    bool closed = false;
    auto* page = new QLabel("pushed");
    app().routerPush(&window, page, [&](const QVariant& v) {
        closed = true;
        result = v;
    });
    auto* navigator = window.findChild<Navigator*>();
    EXPECT_EQ(navigator->top(), page);
    App::routerPop(page, 7);
    EXPECT_TRUE(closed);
    EXPECT_EQ(result.toInt(), 7);
    EXPECT_NE(navigator->top(), page);
}

TEST_F(DialogsTest, ToastShowsTheMessageInTheWindow)
{
    app().toast("已保存");
    auto* toast = window.findChild<QLabel*>("toast");
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->text(), "已保存");
    EXPECT_TRUE(toast->isVisible());
}

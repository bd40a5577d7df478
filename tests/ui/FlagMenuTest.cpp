/*
 * Checks the study flag menu and its pop-over button by sending real Qt mouse and key events. The
 * menu moves its check mark as soon as a row is tapped but reports the flag only after a delay.
 * Tests stretch that delay through the static setter, or poll with waitUntil until the report
 * lands. The pop-over tests open the menu by clicking the button and reach it through popOver().
 * They check that a choice outlives dismissal, that a tap outside only closes the pop-over, and
 * that Escape closes it.
 */
#include "page/study/LxStudyFlagMenuWidget.h"
#include "page/study/LxStudyFlagPopOverWidget.h"

#include "support/QtWait.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFrame>
#include <QRegion>
#include <QLabel>
#include <QPushButton>
#include <QWindow>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// Rows are found by the object name flagRow followed by the flag number, so these tests depend on
// that naming.
void tapRow(QWidget& menu, int flag)
{
    QTest::mouseClick(menu.findChild<QWidget*>(QStringLiteral("flagRow%1").arg(flag)), Qt::LeftButton);
}
// The check mark is a label named flagCheck<n>. isHidden reads the label's own hidden flag, so the
// result does not depend on whether the menu has been painted yet.
bool checked(QWidget& menu, int flag)
{
    return !menu.findChild<QLabel*>(QStringLiteral("flagCheck%1").arg(flag))->isHidden();
}
}

TEST(FlagMenu, ATapMovesTheCheckAtOnceAndReportsTheFlagLater)
{
    // Confirms the default delay before the test changes it.
    EXPECT_EQ(LxStudyFlagMenuWidget::reportDelayMs(), 300);
    QList<int> chosen;
    LxStudyFlagMenuWidget menu(2, [&](int v) { chosen << v; });
    menu.show();
    EXPECT_TRUE(checked(menu, 2));

    // A long wait, so that "not yet" cannot be overtaken by a slow machine.
    LxStudyFlagMenuWidget::setReportDelayMsForTesting(60000);
    tapRow(menu, 4);
    // The 60 s delay is taken at the moment of the tap, so flag 4's report stays pending. This tap
    // is the only one made under it; the later tap runs at the restored 300 ms, which is why the
    // wait below sees only 3.
    LxStudyFlagMenuWidget::setReportDelayMsForTesting(300);
    EXPECT_TRUE(checked(menu, 4));
    EXPECT_FALSE(checked(menu, 2));
    // Drains queued and posted events, so a report that was scheduled as an immediate event would
    // be caught by the check below.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(chosen.isEmpty()) << "reported before its delay";

    tapRow(menu, 3);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !chosen.isEmpty(); }));
    EXPECT_EQ(chosen, QList<int> { 3 });
    // Reporting a choice leaves the menu open; only its owner decides when to close it.
    EXPECT_TRUE(menu.isVisible()) << "the menu does not close itself";
}

TEST(FlagMenu, QuickTapsAreReportedInOrderAndReselectingStillReports)
{
    QList<int> chosen;
    LxStudyFlagMenuWidget menu(1, [&](int v) { chosen << v; });
    menu.show();
    // Flag 1 is already selected and is still reported. Three quick taps give three reports in tap
    // order rather than collapsing to the last one.
    tapRow(menu, 1);
    tapRow(menu, 3);
    tapRow(menu, 0);
    ASSERT_TRUE(testsupport::waitUntil([&] { return chosen.size() == 3; }));
    EXPECT_EQ(chosen, (QList<int> { 1, 3, 0 }));
}

TEST(FlagMenu, AnOutOfRangeFlagHasNoCheckMark)
{
    // 7 lies outside the rows 0..4 that the loop checks, so no row shows a mark.
    LxStudyFlagMenuWidget menu(7, [](int) {});
    menu.show();
    for (int flag = 0; flag <= 4; ++flag)
        EXPECT_FALSE(checked(menu, flag)) << flag;
}

TEST(FlagPopOver, OpensTheMenuAndPassesTheChoiceOn)
{
    QWidget host;
    QList<int> chosen;
    // Parented to host, so it is destroyed with host at the end of the scope.
    auto* button = new LxStudyFlagPopOverWidget(0, [&](int v) { chosen << v; }, &host);
    host.resize(300, 300);
    host.show();
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_NE(button->popOver(), nullptr);
    auto* menu = button->popOver()->findChild<LxStudyFlagMenuWidget*>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->selectedFlag(), 0);
    // Makes the choice in code and then hides the pop-over before the delay runs out, so the
    // report has to survive the hide.
    menu->choose(3);
    // Dismissed right after the tap: the choice still arrives.
    button->popOver()->hide();
    ASSERT_TRUE(testsupport::waitUntil([&] { return (chosen) == (QList<int> { 3 }); }));
    // setFlag only updates the stored flag; the caption stays the fixed word whatever flag is set.
    button->setFlag(3);
    EXPECT_EQ(button->flag(), 3);
    EXPECT_EQ(button->text(), "Flag"); // test processes run in English
}

TEST(FlagPopOver, StaysOpenAfterAChoiceAndATapOutsideOnlyClosesIt)
{
    QWidget host;
    QList<int> chosen;
    auto* button = new LxStudyFlagPopOverWidget(0, [&](int v) { chosen << v; }, &host);
    auto* other = new QPushButton(QStringLiteral("other"), &host);
    other->setGeometry(10, 10, 80, 30);
    int otherClicks = 0;
    QObject::connect(other, &QPushButton::clicked, [&] { ++otherClicks; });
    host.resize(300, 400);
    button->move(100, 300);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    QTest::mouseClick(button, Qt::LeftButton);
    // A QPointer is used because dismissal may delete the pop-over; later checks accept either
    // null or hidden.
    QPointer<QWidget> popOver = button->popOver();
    ASSERT_NE(popOver, nullptr);
    // Showing the pop-over is not synchronous, so the test retries until it is visible.
    QTRY_VERIFY(popOver->isVisible());
    auto* menu = popOver->findChild<LxStudyFlagMenuWidget*>();
    tapRow(*menu, 2);
    ASSERT_TRUE(testsupport::waitUntil([&] { return chosen == QList<int> { 2 }; }));
    QCoreApplication::processEvents();
    ASSERT_FALSE(popOver.isNull());
    EXPECT_TRUE(popOver->isVisible()) << "a choice leaves the pop-over open";

    // Still open, a second choice is made in the same pop-over.
    tapRow(*menu, 4);
    ASSERT_TRUE(testsupport::waitUntil([&] { return chosen == (QList<int> { 2, 4 }); }));
    EXPECT_TRUE(popOver->isVisible());

    // Through the window, as the user's click comes: the tap outside closes the pop-over and
    // reaches nothing under it.
    QTest::mouseClick(host.windowHandle(), Qt::LeftButton, {}, other->geometry().center());
    EXPECT_TRUE(testsupport::waitUntil([&] { return popOver.isNull() || !popOver->isVisible(); }));
    QCoreApplication::processEvents();
    // No click means the press that dismissed the pop-over was consumed and never delivered to the
    // button beneath it.
    EXPECT_EQ(otherClicks, 0) << "the tap that dismisses does nothing else";
    EXPECT_EQ(chosen, (QList<int> { 2, 4 }));

    // The next tap is the page's.
    QTest::mouseClick(host.windowHandle(), Qt::LeftButton, {}, other->geometry().center());
    // With the pop-over gone, the same window click now reaches the button.
    EXPECT_EQ(otherClicks, 1);
}

// Without a compositor a see-through window shows black where it is transparent: the pop-over
// is drawn opaque around the menu, in a light colour.
TEST(FlagPopOver, PopOverIsOpaqueAndLightAroundTheMenu)
{
    QWidget host;
    auto* button = new LxStudyFlagPopOverWidget(1, [](int) {}, &host);
    host.resize(300, 400);
    button->move(100, 300);
    host.show();
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_NE(button->popOver(), nullptr);
    QWidget* popOver = button->popOver();
    auto* menu = popOver->findChild<LxStudyFlagMenuWidget*>();
    ASSERT_NE(menu, nullptr);
    QTRY_VERIFY(popOver->isVisible());

    const QImage shot = popOver->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const qreal ratio = shot.devicePixelRatio();
    // The menu's geometry is in pop-over coordinates. It is grown by 1 px up and left and 8 px
    // right and down so the shadow pixels are left out of the check.
    const QRect menuArea = menu->geometry().adjusted(-1, -1, 8, 8); // with its soft shadow
    int checked = 0;
    for (int y = 0; y < popOver->height(); ++y) {
        for (int x = 0; x < popOver->width(); ++x) {
            // Skips pixels inside the menu and, when the window has a mask, pixels outside that
            // mask. With an empty mask, every pixel outside the menu is checked.
            if (menuArea.contains(x, y) || (!popOver->mask().isEmpty() && !popOver->mask().contains(QPoint(x, y))))
                continue;
            // grab() yields device pixels, so logical coordinates are scaled: at a ratio of 2,
            // point (10,5) reads pixel (20,10).
            const QRgb pixel = shot.pixel(int(x * ratio), int(y * ratio));
            // Fully opaque, and a gray level above 200 counts as light.
            ASSERT_EQ(qAlpha(pixel), 255) << x << "," << y;
            ASSERT_GT(qGray(pixel), 200) << x << "," << y;
            ++checked;
        }
    }
    // Fails if every pixel was skipped, which would otherwise let the loop pass without checking
    // anything.
    EXPECT_GT(checked, 0);
}

TEST(FlagPopOver, EscapeClosesThePopOver)
{
    QWidget host;
    auto* button = new LxStudyFlagPopOverWidget(0, [](int) {}, &host);
    host.resize(300, 400);
    button->move(100, 300);
    host.show();
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_NE(button->popOver(), nullptr);
    QPointer<QWidget> popOver = button->popOver();
    QTRY_VERIFY(popOver->isVisible());
    // Sends Escape to the focused widget, or to the pop-over itself when nothing holds focus.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : popOver.data(), Qt::Key_Escape);
    QTRY_VERIFY(popOver.isNull() || !popOver->isVisible());
}

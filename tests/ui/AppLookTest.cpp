/*
 * Checks the application-wide look that AppLook::apply installs on the shared QApplication: the
 * one font family used for mixed Latin, digit and CJK text, focus outlines that appear after
 * keyboard focus and never after a click, the hover tile of flat tool buttons, and scroll areas
 * that take focus by click but not by Tab. Each test builds real widgets, shows and activates a
 * window, drives it with QTest mouse and key events, and compares grabbed images or single pixel
 * colours.
 */
#include "component/AppLook.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStyleOptionToolButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

class AppLookTest : public testing::Test
{
protected:
    // Runs before every test on the one shared qApp, so each test starts from the applied look.
    void SetUp() override { AppLook::apply(*qApp); }
};

TEST_F(AppLookTest, OneCjkFaceForLatinTextAndDigitsWhateverTheLocale)
{
    // Skips rather than fails when the family AppLook names is absent, since the label would then
    // get some fallback face.
    if (!QFontDatabase::hasFamily(AppLook::fontFamily()))
        GTEST_SKIP() << "fonts-noto-cjk is not installed";
    // The test processes run under the C locale, where Qt picked DejaVu Sans for Latin text.
    QLabel label("Brilo 2024 新 4 日本語");
    label.show();
    // QFontInfo reports the face actually matched rather than the family asked for, so equality
    // means that face was really used.
    EXPECT_EQ(QFontInfo(label.font()).family(), AppLook::fontFamily());
}

// A clicked button keeps no focus frame; Tab gives the keyboard user one.
TEST_F(AppLookTest, FocusFramesOnlyForKeyboardFocus)
{
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* first = new QPushButton("一");
    auto* second = new QPushButton("二");
    layout->addWidget(first);
    layout->addWidget(second);
    window.show();
    QApplication::setActiveWindow(&window);
    // Keyboard focus moves only inside an active window, so the test stops here if activation
    // never comes.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // Reference image of the second button without focus, compared after the click and again after
    // Tab.
    const QImage unfocused = second->grab().toImage();

    QTest::mouseClick(second, Qt::LeftButton);
    ASSERT_TRUE(second->hasFocus());
    // A click gives focus but must not switch on keyboard focus display, so the grab matches the
    // unfocused image pixel for pixel.
    EXPECT_FALSE(AppLook::keyboardFocusShown());
    EXPECT_EQ(second->grab().toImage(), unfocused);

    // Clicking the first button makes Tab start from it, so focus reaches the second button by
    // keyboard alone.
    QTest::mouseClick(first, Qt::LeftButton);
    QTest::keyClick(first, Qt::Key_Tab);
    ASSERT_TRUE(second->hasFocus());
    EXPECT_TRUE(AppLook::keyboardFocusShown());
    EXPECT_NE(second->grab().toImage(), unfocused);
}

namespace {

// Counts the pixels of the widget's current grab that fall in one blue band (blue above 200, red
// below 120, green from 121 to 189), the colour the outline is checked for; white, grey borders
// and text are not counted.
int ringPixels(QWidget* widget)
{
    const QImage image = widget->grab().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            count += c.blue() > 200 && c.red() < 120 && c.green() > 120 && c.green() < 190;
        }
    return count;
}

} // namespace

// Whatever a control's own look, keyboard focus shows the one outline and a click shows none.
TEST_F(AppLookTest, EveryControlShowsTheSameOutlineForKeyboardFocusOnly)
{
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* start = new QPushButton("起");
    layout->addWidget(start);
    auto* styled = new QPushButton("样式");
    styled->setStyleSheet("QPushButton { border: none; background: transparent; }");
    auto* flat = new QToolButton;
    flat->setText("工具");
    flat->setAutoRaise(true);
    // QToolButton does not take focus by click by default; StrongFocus lets the click check below
    // give it focus as well as Tab.
    flat->setFocusPolicy(Qt::StrongFocus);
    auto* styledTool = new QToolButton;
    styledTool->setText("图标");
    styledTool->setFocusPolicy(Qt::StrongFocus);
    styledTool->setStyleSheet("QToolButton { border: none; background: transparent; border-radius: 19px; }");
    auto* check = new QCheckBox("勾选");
    auto* field = new QLineEdit("文字");
    const QList<QWidget*> controls { styled, flat, styledTool, check, field };
    for (QWidget* control : controls) {
        // At least 60 by 32, so the threshold below is at least 2 × (60 + 32) = 184 pixels.
        control->setMinimumSize(60, 32);
        layout->addWidget(control);
    }
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    // Each control is reached by Tab from the one before it in the layout, starting from the plain
    // button.
    QWidget* previous = start;
    for (QWidget* control : controls) {
        SCOPED_TRACE(control->metaObject()->className());
        // Clicks 4 pixels in from the left edge at mid height, a point inside every control
        // whatever its width.
        QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(4, control->height() / 2));
        ASSERT_TRUE(control->hasFocus());
        EXPECT_EQ(ringPixels(control), 0) << "a click leaves no mark";

        QTest::mouseClick(previous, Qt::LeftButton, {}, QPoint(4, previous->height() / 2));
        QTest::keyClick(previous, Qt::Key_Tab);
        ASSERT_TRUE(control->hasFocus());
        // More outline pixels than one pass round the control's edge, e.g. over 184 for a 60 by 32
        // control, so a partial mark does not pass.
        EXPECT_GT(ringPixels(control), 2 * (control->width() + control->height())) << "the outline goes round";
        previous = control;
    }
}

// A flat tool button under the pointer is a soft rounded tile, never the style's square frame.
TEST_F(AppLookTest, AFlatToolButtonUnderThePointerHasNoSquareFrame)
{
    QToolButton button;
    button.setAutoRaise(true);
    button.setText("收藏");
    button.resize(60, 48);
    QStyleOptionToolButton option;
    // Paints through the style directly with hover and auto-raise set in the option, so no real
    // pointer has to be moved over the widget.
    option.initFrom(&button);
    option.rect = button.rect();
    option.state |= QStyle::State_AutoRaise | QStyle::State_MouseOver | QStyle::State_Enabled | QStyle::State_Raised;
    option.subControls = QStyle::SC_ToolButton;
    option.text = button.text();
    QImage image(button.size(), QImage::Format_ARGB32);
    // White under the drawing, so any pixel the style leaves unpainted reads as white.
    image.fill(Qt::white);
    QPainter painter(&image);
    button.style()->drawComplexControl(QStyle::CC_ToolButton, &option, &painter, &button);
    painter.end();
    // For the 60 by 48 button: (0,0) is the corner, (30,4) near the top middle, (0,24) and (4,24)
    // the left edge and just inside it at mid height.
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::white)) << "rounded corners";
    EXPECT_EQ(image.pixelColor(30, 4), QColor("#EEF1F6"));
    EXPECT_EQ(image.pixelColor(0, 24), QColor(Qt::white)) << "no frame line down the side";
    EXPECT_EQ(image.pixelColor(4, 24), QColor("#EEF1F6"));
}

// Tab goes from a control straight to the first control inside a scroll area: the area itself,
// which could show no mark, is no stop of its own.
TEST_F(AppLookTest, AScrollAreaIsNoTabStopOfItsOwn)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* start = new QPushButton("起");
    layout->addWidget(start);
    auto* scroll = new QScrollArea;
    auto* content = new QWidget;
    auto* inner = new QVBoxLayout(content);
    auto* first = new QPushButton("内");
    inner->addWidget(first);
    scroll->setWidget(content);
    layout->addWidget(scroll);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    QTest::mouseClick(start, Qt::LeftButton);
    // Focus leaves the start button by keyboard, so the next stop is chosen by the focus chain.
    QTest::keyClick(start, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), first);
    EXPECT_FALSE(scroll->focusPolicy() & Qt::TabFocus);
    EXPECT_TRUE(scroll->focusPolicy() & Qt::ClickFocus);
}

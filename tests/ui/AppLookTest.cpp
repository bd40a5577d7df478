#include "component/AppLook.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

class AppLookTest : public testing::Test
{
protected:
    void SetUp() override { AppLook::apply(*qApp); }
};

TEST_F(AppLookTest, OneCjkFaceForLatinTextAndDigitsWhateverTheLocale)
{
    if (!QFontDatabase::hasFamily(AppLook::fontFamily()))
        GTEST_SKIP() << "fonts-noto-cjk is not installed";
    // The test processes run under the C locale, where Qt picked DejaVu Sans for Latin text.
    QLabel label("Brilo 2024 新 4 日本語");
    label.show();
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
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const QImage unfocused = second->grab().toImage();

    QTest::mouseClick(second, Qt::LeftButton);
    ASSERT_TRUE(second->hasFocus());
    EXPECT_FALSE(AppLook::keyboardFocusShown());
    EXPECT_EQ(second->grab().toImage(), unfocused);

    QTest::mouseClick(first, Qt::LeftButton);
    QTest::keyClick(first, Qt::Key_Tab);
    ASSERT_TRUE(second->hasFocus());
    EXPECT_TRUE(AppLook::keyboardFocusShown());
    EXPECT_NE(second->grab().toImage(), unfocused);
}

/*
 * Tests the study style panel. Each test builds an LxStudyStyleSettingWidget with a callback that
 * counts its calls. It then drives the panel's slider, tiles or toggle methods and checks the app
 * preferences, each tile's "selected" property and the CSS that defautCss builds from those
 * preferences. SetUp and TearDown reset the app state, so every test starts and ends with no
 * stored style keys.
 */
#include "App.h"
#include "common/CardCss.h"
#include "common/Preferences.h"
#include "page/study/LxStudyStyleSettingWidget.h"
#include "support/TestEnvironment.h"

#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

class StyleSettingTest : public testing::Test
{
protected:
    void SetUp() override { testenv::resetAppState(); }
    void TearDown() override { testenv::resetAppState(); }

    // Finds a tile by object name and left-clicks it. If the tile is missing, the failure message
    // names it and the helper returns without clicking.
    void click(LxStudyStyleSettingWidget& panel, const QString& name)
    {
        auto* button = panel.findChild<QToolButton*>(name);
        ASSERT_NE(button, nullptr) << name.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // Reads the "selected" property that the panel keeps on each tile. The tests use it to see
    // which choice is shown as active.
    bool selected(LxStudyStyleSettingWidget& panel, const QString& name)
    {
        return panel.findChild<QToolButton*>(name)->property("selected").toBool();
    }

    // Counts calls to the callback passed to each panel. The tests use it to check that every
    // change, including a clearing one, is reported once.
    int calls = 0;
};

TEST_F(StyleSettingTest, ControlsStoreTheLookAndTellTheOpener)
{
    LxStudyStyleSettingWidget panel([this] { ++calls; });
    EXPECT_EQ(panel.fontSize(), 10.0);
    // With nothing stored, the size reads 10.0 while the slider sits at its minimum.
    EXPECT_EQ(panel.findChild<QSlider*>("styleFontSize")->value(), panel.findChild<QSlider*>()->minimum());

    // The slider holds the size times 100, so 2350 is stored as 23.5. The third test checks the
    // reverse: a stored 18.0 shows as 1800.
    panel.findChild<QSlider*>("styleFontSize")->setValue(2350);
    click(panel, "style_center"); // the first "center" is the layout row
    click(panel, "style_FFB4B4");
    panel.toggleAlign("center");
    // One call per change: the slider, two clicks and one toggle.
    EXPECT_EQ(calls, 4);
    Preferences& sp = app().sp();
    EXPECT_EQ(sp.getDouble("settingFontSize"), 23.5);
    EXPECT_EQ(sp.getString("settingLayoutStr"), QString("center"));
    EXPECT_EQ(sp.getString("settingBackColorStr"), QString("#FFB4B4"));
    EXPECT_TRUE(selected(panel, "style_FFB4B4"));
    // A "center" layout adds the flex and min-height lines that centre the card vertically.
    EXPECT_EQ(defautCss(sp),
        ".card { \n font-size: 23.5px; \n text-align: center;  \n background-color: #FFB4B4; \n display:flex;\n"
        " align-items: center;\n min-height:100vh;\n } ");
}

TEST_F(StyleSettingTest, TappingTheSelectedChoiceAgainClearsIt)
{
    LxStudyStyleSettingWidget panel([this] { ++calls; });
    panel.toggleLayout("top");
    panel.toggleLayout("top");
    panel.toggleAlign("right");
    panel.toggleAlign("right");
    panel.chooseBackColor("#BCFFCF");
    click(panel, "style_noColor");
    // Each of the six toggles counts, even those that clear a choice.
    EXPECT_EQ(calls, 6);
    Preferences& sp = app().sp();
    EXPECT_FALSE(sp.containsKey("settingLayoutStr"));
    EXPECT_FALSE(sp.containsKey("settingAlignStr"));
    EXPECT_FALSE(sp.containsKey("settingBackColorStr"));
    for (const char* tile : { "style_noColor", "style_FFB4B4", "style_FFDCA8", "style_BCFFCF", "style_C7CCFF" })
        EXPECT_FALSE(selected(panel, tile)) << tile;
}

TEST_F(StyleSettingTest, StoredLookIsShownAndResetRemovesAllFourKeys)
{
    Preferences& sp = app().sp();
    sp.setDouble("settingFontSize", 18.0);
    sp.setString("settingLayoutStr", "bottom");
    sp.setString("settingAlignStr", "left");
    sp.setString("settingBackColorStr", "#C7CCFF");
    // A key the reset must leave alone.
    sp.setBool("unrelated", true);
    LxStudyStyleSettingWidget panel([this] { ++calls; });
    EXPECT_EQ(panel.findChild<QSlider*>("styleFontSize")->value(), 1800);
    EXPECT_TRUE(selected(panel, "style_bottom"));
    EXPECT_TRUE(selected(panel, "style_left"));
    EXPECT_TRUE(selected(panel, "style_C7CCFF"));

    panel.findChild<QPushButton*>("styleReset")->click();
    // Reset reports once, not once per removed key.
    EXPECT_EQ(calls, 1);
    for (const char* key : { "settingFontSize", "settingAlignStr", "settingBackColorStr", "settingLayoutStr" })
        EXPECT_FALSE(sp.containsKey(key)) << key;
    EXPECT_EQ(sp.getBool("unrelated"), true);
    // With no style keys left, the card rule is empty.
    EXPECT_EQ(defautCss(sp), ".card {     \n  } ");
}

/*
 * Tests the CSS built from the style panel settings. defautCss writes a .card rule from font size,
 * alignment, background colour and layout read from a Preferences file. cardLookPriorityCss emits
 * !important rules for size and alignment only. Each case clears the preferences first, so a key
 * it does not set stays absent.
 */
#include "common/CardCss.h"
#include "common/Preferences.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

class CardCssTest : public testing::Test
{
protected:
    QTemporaryDir dir;
    // The preferences file lives in the temporary folder and is removed with it after each test.
    Preferences sp { dir.path() + "/preferences.json" };
};

TEST_F(CardCssTest, NoPreferencesLeavesOnlyTheRuleShell)
{
    EXPECT_EQ(defautCss(sp), ".card {     \n  } ");
}

TEST_F(CardCssTest, EveryCombinationTheStylePanelWrites)
{
    struct Case
    {
        std::optional<double> size;
        const char* align;
        const char* color;
        const char* layout;
        const char* css;
    };
    // Size 18 prints as 18.0px, and colour #000000 adds an invert filter. Layout top, bottom and
    // center map to flex-start, flex-end and center, and an unknown layout falls to flex-end. No
    // layout leaves out the flex lines, and missing keys leave their blanks in the spacing.
    const Case cases[] = {
        { 23.5, "center", "#FFB4B4", "top",
            ".card { \n font-size: 23.5px; \n text-align: center;  \n background-color: #FFB4B4; \n display:flex;\n"
            " align-items: flex-start;\n min-height:100vh;\n } " },
        { 18, nullptr, "#000000", "bottom",
            ".card { \n font-size: 18.0px;   \n background-color: #000000; \n filter: invert(1); \n display:flex;\n"
            " align-items: flex-end;\n min-height:100vh;\n } " },
        { std::nullopt, "left", nullptr, "center",
            ".card {  \n text-align: left;   \n display:flex;\n align-items: center;\n min-height:100vh;\n } " },
        { std::nullopt, nullptr, nullptr, "anything",
            ".card {     \n display:flex;\n align-items: flex-end;\n min-height:100vh;\n } " },
        { 16, "right", "#C7CCFF", nullptr,
            ".card { \n font-size: 16.0px; \n text-align: right;  \n background-color: #C7CCFF; \n  } " },
    };
    for (const Case& c : cases) {
        sp.clear();
        if (c.size)
            sp.setDouble("settingFontSize", *c.size);
        if (c.align)
            sp.setString("settingAlignStr", c.align);
        if (c.color)
            sp.setString("settingBackColorStr", c.color);
        if (c.layout)
            sp.setString("settingLayoutStr", c.layout);
        EXPECT_EQ(defautCss(sp).toStdString(), std::string(c.css));
    }
}

TEST_F(CardCssTest, PresentFontSizeAndAlignmentWinOverTheNoteTypesCss)
{
    struct Case
    {
        std::optional<double> size;
        const char* align;
        const char* css;
    };
    // With neither size nor alignment set the result is empty; the background colour set below is
    // never emitted here.
    const Case cases[] = {
        { std::nullopt, nullptr, "" },
        { 23.5, nullptr, "\n.card { font-size: 23.5px !important; }" },
        { std::nullopt, "right", "\n.card { text-align: right !important; }" },
        { 18, "center", "\n.card { font-size: 18.0px !important; text-align: center !important; }" },
    };
    for (const Case& c : cases) {
        sp.clear();
        sp.setString("settingBackColorStr", "#FFB4B4"); // the other looks stay with the note type's order
        if (c.size)
            sp.setDouble("settingFontSize", *c.size);
        if (c.align)
            sp.setString("settingAlignStr", c.align);
        EXPECT_EQ(cardLookPriorityCss(sp).toStdString(), std::string(c.css));
    }
}

/*
 * Table-driven checks of LinkedCardsRules. parse keeps only ids written in plain decimal digits
 * and moves the start page onto the kept list. gridColumns and cellWidth size the back-link grid
 * for a width. textToRead takes the front already read out of the back's text.
 */
#include "service/cards/LinkedCardsRules.h"

#include <gtest/gtest.h>

namespace {

TEST(LinkedCardsRules, LinkIdsThatAreNotDecimalNumbersAreLeftOut)
{
    struct Case {
        const char* name;
        QStringList ids;
        int startPage;
        QList<qint64> expected;
        int expectedStart;
    };
    // Start-page cases traced: in BadIdBeforeTheStart "x" is dropped, so start 2 on "13" becomes
    // index 1. In StartOnABadIdMovesToTheNext the start lands on a dropped id and moves to "13" at
    // index 1. When no kept id follows, or the start is out of range, the result is -1.
    const Case cases[] = {
        { "ThreeLinksStartOnTheLast", { "11", "12", "13" }, 2, { 11, 12, 13 }, 2 },
        { "StartBeyondTheLinks", { "11" }, 1, { 11 }, -1 },
        { "NoLinks", {}, 0, {}, -1 },
        { "NegativeStart", { "11" }, -1, { 11 }, -1 },
        { "BadIdBeforeTheStart", { "x", "12", "13" }, 2, { 12, 13 }, 1 },
        { "StartOnABadIdMovesToTheNext", { "11", "1 or 1=1", "13" }, 1, { 11, 13 }, 1 },
        { "StartOnTheLastBadId", { "11", "-5" }, 1, { 11 }, -1 },
        { "SignsSpacesAndHugeNumbers", { "+1", " 2", "3 ", "1e3", "99999999999999999999", "" }, 0, {}, -1 },
        { "LeadingZeros", { "007" }, 0, { 7 }, 0 },
    };
    for (const Case& c : cases) {
        const LinkedCardsRules::Links links = LinkedCardsRules::parse(c.ids, c.startPage);
        EXPECT_EQ(links.ids, c.expected) << c.name;
        EXPECT_EQ(links.startPage, c.expectedStart) << c.name;
    }
}

TEST(LinkedCardsRules, BackLinkCellWidths)
{
    struct Case {
        double width;
        int columns;
        double cell;
    };
    // Each expected cell is the width less 32, less 16 for every column after the first, split
    // over the columns; for example 400 with 2 columns gives (400 - 32 - 16) / 2 = 176.
    const Case cases[] = {
        { 400, 2, 176 },
        { 476, 3, (476 - 32 - 32) / 3.0 },
        { 500, 3, (500 - 32 - 32) / 3.0 },
        { 250, 2, (250 - 32 - 16) / 2.0 },
        { 800, 5, (800 - 32 - 64) / 5.0 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LinkedCardsRules::gridColumns(c.width), c.columns) << c.width;
        EXPECT_DOUBLE_EQ(LinkedCardsRules::cellWidth(c.width), c.cell) << c.width;
    }
}

TEST(LinkedCardsRules, TheBackIsReadWithoutTheFrontReadBefore)
{
    // The front has nothing to strip, so tags are removed for speech, and frontText returns the
    // raw HTML for the caller to pass in when the back is read.
    const auto front = LinkedCardsRules::textToRead("<b>Question</b>", "", false);
    EXPECT_EQ(front.text, "Question");
    EXPECT_EQ(front.frontText, "<b>Question</b>");

    // The raw front "<b>Question</b>" is cut from the back's HTML, leaving " Answer" with its
    // leading space kept.
    const auto back = LinkedCardsRules::textToRead("<b>Question</b> Answer", front.frontText, true);
    EXPECT_EQ(back.text, " Answer");
    EXPECT_EQ(back.frontText, front.frontText);

    // Without a front read first, the whole back is read.
    EXPECT_EQ(LinkedCardsRules::textToRead("Q A", "", true).text, "Q A");
    // Only the first occurrence goes.
    EXPECT_EQ(LinkedCardsRules::textToRead("Q Q", "Q", true).text, " Q");
}

}

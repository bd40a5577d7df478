/*
 * Checks the helpers that turn card-view script results into values: textForReading decodes text
 * that is exactly one JSON string and then applies the reading rules of processStringForTTS;
 * parseScrollY reads a scroll offset and gives 0 for the unreadable cases listed; scrollToScript
 * builds the scroll command.
 */
#include "common/CardViewScript.h"
#include "common/StringUtil.h"

#include <gtest/gtest.h>

TEST(CardViewScriptTest, TextForReading)
{
    // Each case pairs a raw script result with its expected text, which goes through
    // processStringForTTS itself, so the table does not depend on what those rules do.
    struct Case
    {
        QString raw;
        QString expected;
    };
    const QList<Case> cases {
        { "", "" },
        // JSON-quoted text is decoded before the reading rules apply.
        { "\"第一行\\n第二行\"", StringUtil::processStringForTTS("第一行\n第二行") },
        { "  \"Hello  world\"\n", StringUtil::processStringForTTS("Hello  world") },
        { "\"say \\\"hi\\\" \\u4e2d\"", StringUtil::processStringForTTS("say \"hi\" 中") },
        // Anything that is not exactly one JSON string is used as it came.
        { "plain text", StringUtil::processStringForTTS("plain text") },
        { "\"unterminated", StringUtil::processStringForTTS("\"unterminated") },
        { "\"a\", \"b\"", StringUtil::processStringForTTS("\"a\", \"b\"") },
        { "\"a\"],[\"b\"", StringUtil::processStringForTTS("\"a\"],[\"b\"") },
        { "123", "123" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(CardViewScript::textForReading(c.raw), c.expected) << c.raw.toStdString();
}

TEST(CardViewScriptTest, ScrollPositionsAndScripts)
{
    EXPECT_EQ(CardViewScript::parseScrollY("0"), 0.0);
    // A quoted number is still read, its JSON quotes taken off first.
    EXPECT_EQ(CardViewScript::parseScrollY("\"120.5\""), 120.5);
    EXPECT_EQ(CardViewScript::parseScrollY("not a number"), 0.0);
    EXPECT_EQ(CardViewScript::parseScrollY(""), 0.0);
    // A value that is not finite reads as 0, like text that is no number at all.
    EXPECT_EQ(CardViewScript::parseScrollY("Infinity"), 0.0);

    // In each case here the offset is written with one decimal, so 50 gives 50.0, and a negative
    // offset keeps its sign.
    EXPECT_EQ(CardViewScript::scrollToScript(50), "window.scrollTo(0, 50.0)");
    EXPECT_EQ(CardViewScript::scrollToScript(-50), "window.scrollTo(0, -50.0)");
    EXPECT_EQ(CardViewScript::scrollToScript(170.5), "window.scrollTo(0, 170.5)");
}

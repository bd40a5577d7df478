/*
 * Tests StringUtil's text helpers. generateCloze is driven by a seeded CoverRandom so its random
 * covers can be replayed, and its output is checked by removing the cover spans and comparing with
 * the input. extractTextSegments is compared with a chain of regex replacements over thousands of
 * random markup strings. The two indexOf overloads are compared with QString::indexOf for every
 * start position. Fixed cases cover HTML tag removal, turning spaces into pauses for speech, and
 * number formatting.
 */
#include "common/StringUtil.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {
// This matches the exact span markup that generateCloze writes around a covered run. The lazy
// capture holds the covered text, so two spans in a row are matched separately.
const QRegularExpression coverSpan(QStringLiteral("<span class=\"qv-cover-random\" onclick=\"[^\"]*\" >(.*?)</span>"));

// Each span is replaced by its captured text through the backreference, which leaves the plain
// text the cover hid.
QString uncover(const QString& out) { return QString(out).replace(coverSpan, "\\1"); }
}

TEST(GenerateCloze, CoveredAndVisiblePiecesGiveBackTheInput)
{
    const QStringList texts { "光合作用是植物利用光能把二氧化碳和水合成有机物的过程",
        "The quick brown fox jumps over the lazy dog", "表情😀符号🎉也要完整👍保留😂", "a" };
    for (const QString& text : texts) {
        // Looping over 200 seeds gives many different cover layouts while keeping each one
        // reproducible; a failure reports its seed.
        for (quint32 seed = 1; seed <= 200; ++seed) {
            CoverRandom random(seed);
            const QString out = StringUtil::generateCloze(text, random);
            ASSERT_EQ(uncover(out), text) << seed;
            // Never two covers next to each other, and at most three characters in one.
            EXPECT_FALSE(out.contains("</span><span")) << out.toStdString();
            auto it = coverSpan.globalMatch(out);
            while (it.hasNext()) {
                const QString piece = it.next().captured(1);
                // toUcs4 counts code points, so an emoji made of two UTF-16 units counts as one
                // character against the limit of three.
                EXPECT_LE(piece.toUcs4().size(), 3);
                // A cover never holds half of a surrogate pair.
                EXPECT_FALSE(piece.front().isLowSurrogate() || piece.back().isHighSurrogate()) << seed;
            }
        }
    }
}

TEST(GenerateCloze, PunctuationDigitsAndLineBreaksStayVisible)
{
    // The empty string, punctuation, ASCII digits, circled numbers and line breaks must come back
    // unchanged for every seed.
    const QStringList texts { "", "，。、,.！？?!；;\n", "1234567890", "①②③④⑤⑥⑦⑧⑨⑩" };
    for (const QString& text : texts) {
        for (quint32 seed = 1; seed <= 50; ++seed) {
            CoverRandom random(seed);
            EXPECT_EQ(StringUtil::generateCloze(text, random), text);
        }
    }
    // Covers are attempted: over many draws some text gets covered.
    CoverRandom random(7);
    EXPECT_TRUE(StringUtil::generateCloze("记忆曲线帮助学习", random).contains("qv-cover-random"));
}

// The lines as the patterns for block tags and other tags give them, on random markup.
TEST(HtmlText, ExtractTextSegmentsAgreesWithTagPatterns)
{
    // In the reference chain, order matters. Comments and scripts go first, matching across lines.
    // Then &nbsp; becomes a space, block tags become line breaks, and only after that are all
    // other tags dropped. If tags were removed first, the text inside comments and scripts would
    // survive, and the block breaks would be lost.
    const QRegularExpression comment("<!--.*?-->", QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpression script("<script.*?>.*?</script>",
        QRegularExpression::DotMatchesEverythingOption | QRegularExpression::CaseInsensitiveOption);
    const QRegularExpression block("<(p|div|br|li|h[1-6])[^>]*>", QRegularExpression::CaseInsensitiveOption);
    const QRegularExpression tag("<[^>]*>");
    // The atoms include unclosed tags, lone brackets, mixed case and near-miss names. For example,
    // <pre> counts as a block tag under the pattern, because p is followed by characters other
    // than >, while <h7> does not count.
    const QStringList atoms { "<p>", "<P class=x>", "<pre>", "<br/>", "<BR>", "<h3>", "<h7>", "<H1 id=a>",
        "<li", "<Li>", "<div>", "<dIv", "</div>", "<b>", "<", ">", "a", "记忆", " ", "\n", "&nbsp;", "<d>",
        "<h>", "<!--", "-->", "<!-", "<script>", "<SCRIPT a>", "<ſcript>", "<scrip>", "</script>", "<span>" };
    // The fixed seed makes each of the 6000 strings of 1 to 11 atoms repeat exactly; bounded
    // excludes its upper end.
    QRandomGenerator random(12);
    for (int round = 0; round < 6000; ++round) {
        QString html;
        for (int i = random.bounded(1, 12); i > 0; --i)
            html += atoms.at(random.bounded(int(atoms.size())));
        // Lines are trimmed, and lines that are blank after trimming are dropped, which is what
        // extractTextSegments must return.
        QString text
            = QString(html).remove(comment).remove(script).replace("&nbsp;", " ").replace(block, "\n").remove(tag);
        QStringList lines;
        for (const QString& line : text.split('\n')) {
            if (!line.trimmed().isEmpty())
                lines.append(line.trimmed());
        }
        ASSERT_EQ(StringUtil::extractTextSegments(html), lines) << html.toStdString();
    }
}

TEST(HtmlText, ExtractTextSegmentsAndRemoveHtmlTags)
{
    // &nbsp; becomes a space, the empty paragraph gives no line, and the br splits c from d.
    EXPECT_EQ(StringUtil::extractTextSegments("<p>a&nbsp;b</p><p></p><div>c<br>d</div>"),
        (QStringList { "a b", "c", "d" }));
    EXPECT_EQ(StringUtil::extractTextSegments("<!-- x\ny --><SCRIPT type=x>alert(1)\n</script><h2 class=t>Title</h2>"
                                              "<li>one</li><LI>two</LI>"),
        (QStringList { "Title", "one", "two" }));
    EXPECT_EQ(StringUtil::extractTextSegments("   "), QStringList());

    // Like the segment extraction, removeHtmlTags turns &nbsp; into a space.
    EXPECT_EQ(StringUtil::removeHtmlTags("<b>x</b>&nbsp;y"), "x y");
    EXPECT_EQ(StringUtil::removeHtmlTags("a<!-- c -->b<script>\nvar a = 1 < 2;\n</script>c"), "abc");
    // A comment over two lines is not a comment match; its tag-shaped parts still go.
    EXPECT_EQ(StringUtil::removeHtmlTags("a<!-- one\ntwo -->b"), "ab");
    // Only &nbsp; is translated; other entities stay as written.
    EXPECT_EQ(StringUtil::removeHtmlTags("1 &lt; 2 &amp; 3"), "1 &lt; 2 &amp; 3");
}

TEST(ProcessStringForTts, SpacesBecomePauses)
{
    struct Case
    {
        const char* in;
        const char* out;
    };
    // Going by these cases, a single space between two Latin words stays a space, while one next
    // to CJK text or between digits becomes a comma. A run of two or more spaces becomes one
    // period, and leading or trailing spaces are kept.
    const Case cases[] = {
        { "hello world", "hello world" },
        { "你好 世界", "你好,世界" },
        { "a  b", "a.b" },
        { " a", " a" },
        { "a ", "a " },
        { "word 中文", "word,中文" },
        { "1 2", "1,2" },
        { "a     b c", "a.b c" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringUtil::processStringForTTS(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(FormatDouble, PrintsLikeTheStoredSettings)
{
    // Whole numbers are printed with a trailing .0, negatives included.
    EXPECT_EQ(StringUtil::formatDouble(18), "18.0");
    EXPECT_EQ(StringUtil::formatDouble(23.5), "23.5");
    EXPECT_EQ(StringUtil::formatDouble(0.1), "0.1");
    EXPECT_EQ(StringUtil::formatDouble(-2), "-2.0");
}

// The searches that look for a needle's first character give the places QString finds, for
// every start, on text where the first character is frequent and the needle rare.
TEST(IndexOf, FindsWhatQStringFinds)
{
    // The atoms are mostly prefixes and pieces of the needles, so the needle's first character
    // turns up often while the whole needle is rare. This exercises the search that skips from one
    // first character to the next.
    const QStringList atoms { "[", "[sound:", "[sound", "sound:", "]", "F", "FrontSide", "Front", "{{c", "{",
        "c", "记忆", "a" };
    const char* needles[] = { "[sound:", "FrontSide", "{{c", "a" };
    QRandomGenerator random(5);
    for (int round = 0; round < 2000; ++round) {
        QString text;
        for (int i = random.bounded(0, 10); i > 0; --i)
            text += atoms.at(random.bounded(int(atoms.size())));
        for (const char* n : needles) {
            const QLatin1String needle(n);
            // The start runs one past the end, so out-of-range starts must give the same result as
            // QString, -1.
            for (qsizetype from = 0; from <= text.size() + 1; ++from) {
                ASSERT_EQ(StringUtil::indexOf(text, needle, from), text.indexOf(needle, from))
                    << n << " from " << from << " in " << text.toStdString();
                // The QString overload is checked against the same expected result as the
                // QLatin1String one.
                ASSERT_EQ(StringUtil::indexOf(text, QString(needle), from), text.indexOf(needle, from))
                    << n << " from " << from << " in " << text.toStdString();
            }
        }
    }
}

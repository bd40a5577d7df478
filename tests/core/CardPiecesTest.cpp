/*
 * Checks how CardPieces turns pasted import text or table rows into cards, each a list of field
 * strings. fromText first cuts the text into cards at the card separator and then cuts each card
 * into fields at the field separator. The model id decides whether the second field is rewritten
 * into paragraphs. fromRows applies the same rewrite to rows that are already split, and
 * exampleText returns the sample text shown for a type.
 */
#include "service/import/CardPieces.h"

#include <gtest/gtest.h>

namespace card_pieces_test {

namespace {

// Type ids passed as the model: in the cases below kChoice and kChoice2 get the paragraph rewrite
// of the second field, and kBasic does not.
constexpr qint64 kBasic = 1000000000000LL;
constexpr qint64 kChoice = 1000000000001LL;
constexpr qint64 kChoice2 = 1000000000003LL;

// One splitting case. The name becomes the test name, so it may hold only letters, digits and
// underscores, and it must be unique within the suite. pieces holds the expected cards, each as
// its list of fields.
struct SplitCase
{
    const char* name;
    QString content;
    QString fieldSeparator;
    QString cardSeparator;
    QList<QStringList> pieces;
};

class TextSplitTest : public testing::TestWithParam<SplitCase>
{
};

TEST_P(TextSplitTest, CutsCardsThenFields)
{
    const SplitCase& c = GetParam();
    // kBasic is used so that no rewrite changes the fields and only the cutting is under test.
    EXPECT_EQ(CardPieces::fromText(c.content, c.fieldSeparator, c.cardSeparator, kBasic), c.pieces);
}

// Empty pieces are kept rather than dropped: a trailing card separator yields one more card
// holding a single empty field, and "****" leaves an empty field between A and C.
INSTANTIATE_TEST_SUITE_P(Separators, TextSplitTest,
    testing::Values(
        SplitCase { "TwoCards", "A**B//C**D", "**", "//", { { "A", "B" }, { "C", "D" } } },
        // Only the one leading line break of a piece goes; trailing ones stay.
        SplitCase { "SeparatorsOnOwnLines", "A**B\n//\nC**D", "**", "//", { { "A", "B\n" }, { "C", "D" } } },
        SplitCase { "TwoLeadingBreaksKeepOne", "A//\n\nB", "**", "//", { { "A" }, { "\nB" } } },
        SplitCase { "LeadingFieldSeparator", "**B", "**", "//", { { "", "B" } } },
        SplitCase { "NoFieldSeparator", "just one", "**", "//", { { "just one" } } },
        SplitCase { "TrailingCardSeparator", "A**B//", "**", "//", { { "A", "B" }, { "" } } },
        SplitCase { "EmptyPieceInTheMiddle", "A////B", "**", "//", { { "A" }, { "" }, { "B" } } },
        SplitCase { "EmptyFieldKeepsItsPlace", "A****C", "**", "//", { { "A", "", "C" } } },
        SplitCase { "OtherSeparators", "Q|A\n#\nQ2|A2", "|", "#", { { "Q", "A\n" }, { "Q2", "A2" } } },
        SplitCase { "EmptySeparatorsCutNothing", "A**B//C", "", "", { { "A**B//C" } } }),
    [](const testing::TestParamInfo<SplitCase>& info) { return info.param.name; });

struct ChoiceCase
{
    const char* name;
    qint64 modelId;
    QString content;
    QList<QStringList> pieces;
};

class ChoiceRewriteTest : public testing::TestWithParam<ChoiceCase>
{
};

// Each line of the second field becomes a <p> element and empty lines are dropped: "a\n\nb" gives
// "<p>a</p><p>b</p>". A field with no line break stays as typed, and a card with only one field is
// left alone.
TEST_P(ChoiceRewriteTest, RewritesOnlyTheChoiceTypesSecondFieldWithLineBreaks)
{
    const ChoiceCase& c = GetParam();
    EXPECT_EQ(CardPieces::fromText(c.content, "**", "//", c.modelId), c.pieces);
}

INSTANTIATE_TEST_SUITE_P(Types, ChoiceRewriteTest,
    testing::Values(
        ChoiceCase { "ChoiceLinesBecomeParagraphs", kChoice, "Q**a\n\nb**1", { { "Q", "<p>a</p><p>b</p>", "1" } } },
        ChoiceCase { "SecondChoiceType", kChoice2, "Q**a\nb\n", { { "Q", "<p>a</p><p>b</p>" } } },
        ChoiceCase { "NoLineBreakStaysAsTyped", kChoice, "Q**a||b", { { "Q", "a||b" } } },
        ChoiceCase { "OtherTypesKeepTheField", kBasic, "Q**a\n\nb", { { "Q", "a\n\nb" } } },
        ChoiceCase { "OneFieldIsLeftAlone", kChoice, "Q\nR", { { "Q\nR" } } }),
    [](const testing::TestParamInfo<ChoiceCase>& info) { return info.param.name; });

TEST(CardPiecesTest, RowsGetASecondCellAndTheChoiceRewrite)
{
    // The empty row becomes one empty cell, not two. The three-cell row is left as it is.
    const QList<QStringList> rows { { "only" }, { "Q", "a\nb" }, {}, { "1", "2", "3" } };
    EXPECT_EQ(CardPieces::fromRows(rows, kChoice),
        (QList<QStringList> { { "only", "" }, { "Q", "<p>a</p><p>b</p>" }, { "" }, { "1", "2", "3" } }));
    // With kBasic only row 1 is checked, to show that its line break survives without the rewrite.
    EXPECT_EQ(CardPieces::fromRows(rows, kBasic).at(1), (QStringList { "Q", "a\nb" }));
}

TEST(CardPiecesTest, ExamplesOfBuiltInTypesKeepTheirSeparatorsOthersUseTheTypedOnes)
{
    // The built-in types ignore the "@@" and "##" passed in and use "**" and "//". Any other id
    // builds two sample cards from its own field names, joined with the separators that were
    // passed in.
    const QString basic = CardPieces::exampleText(kBasic, { "Front", "Back" }, "@@", "##");
    EXPECT_EQ(basic, QStringLiteral("《静夜思》的作者是谁？** 作者是李白\n//\n《春夜喜雨》的作者是谁？**作者是杜甫"));
    EXPECT_TRUE(CardPieces::exampleText(kChoice2, {}, "@@", "##").contains(QStringLiteral("李白||杜甫||屈原||王维**1**")));
    EXPECT_EQ(CardPieces::exampleText(1700000000000LL, { "词", "释义", "例句" }, "@@", "##"),
        QStringLiteral("词@@释义@@例句\n##\n词@@释义@@例句"));
}

} // namespace

} // namespace card_pieces_test

/*
 * Checks CardPage::valuesFor, which derives placeholder values from a card map, a side, a
 * back-cover setting and a CSS text, and CardPage::fill, which puts those values into a template's
 * ::name:: placeholders in a single pass. Also checks CardPage::mayHoldFormula, which decides per
 * side whether formula styles and scripts are added.
 */
#include "common/CardPage.h"

#include <gtest/gtest.h>

namespace {

// Uses every placeholder, with ::class:: twice, once outside the body.
const QString kTemplate = QStringLiteral("<style>::style2::</style><style>::style::</style>"
                                         "<body class=\"::class:: ::class2::\">::content::</body>::class::");

QVariantMap viewCard()
{
    return { { "qfmt", "<div id=\"front\">Q</div>" }, { "afmt", "<div id=\"back\">A</div>" },
        { "css", ".card { color: red; }" }, { "class", "card card2" } };
}

}

TEST(CardPageTest, FillsEveryPlaceholderFromTheSideValues)
{
    struct Case
    {
        bool front;
        bool backCoverShow;
        QString expected;
    };
    const QString css = QStringLiteral(".card { } ");
    const QList<Case> cases {
        { true, true,
            "<style>.card { } </style><style>.card { color: red; }</style><body class=\"card card2 ck-front\">"
            "<div id=\"front\">Q</div></body>card card2" },
        { true, false,
            "<style>.card { } </style><style>.card { color: red; }</style><body class=\"card card2 ck-front\">"
            "<div id=\"front\">Q</div></body>card card2" },
        { false, true,
            "<style>.card { } </style><style>.card { color: red; }</style><body class=\"card card2 ck-back\">"
            "<div id=\"back\">A</div></body>card card2" },
        { false, false,
            "<style>.card { } </style><style>.card { color: red; }</style><body class=\"card card2 ck-front\">"
            "<div id=\"back\">A</div></body>card card2" },
    };
    for (const Case& c : cases) {
        // ::style2:: takes the css argument, ::style:: the card's css and ::class:: its class;
        // ::content:: gets the shown side's format, and ::class2:: is ck-back only on the back
        // with backCoverShow set, ck-front in the other three cases.
        const QString page = CardPage::fill(kTemplate, CardPage::valuesFor(viewCard(), c.front, c.backCoverShow, css));
        EXPECT_EQ(page, c.expected) << "front " << c.front << " backCoverShow " << c.backCoverShow;
    }
}

TEST(CardPageTest, InsertedTextIsNotSearchedForPlaceholdersAgain)
{
    QVariantMap card = viewCard();
    card["css"] = "/* ::content:: */";
    card["qfmt"] = "see ::style2:: and ::class2:: and ::";
    // Values go in as they are: the css holding ::content:: and the front holding ::style2:: and
    // ::class2:: appear unchanged in the page.
    const QString page
        = CardPage::fill(kTemplate, CardPage::valuesFor(card, true, true, QStringLiteral("body{}")));
    EXPECT_EQ(page,
        "<style>body{}</style><style>/* ::content:: */</style><body class=\"card card2 ck-front\">"
        "see ::style2:: and ::class2:: and ::</body>card card2");
}

TEST(CardPageTest, MissingMembersAndTemplateTextAreKept)
{
    // With an empty card ::class:: becomes empty text, so ":::class::::" leaves ":" and "::"; an
    // unknown name and a "::content" with no closing "::" stay as written.
    const QString page = CardPage::fill(
        QStringLiteral(":: :::class:::: ::unknown:: ::content"), CardPage::valuesFor({}, true, true, "x"));
    EXPECT_EQ(page, ":: ::: ::unknown:: ::content");
}

TEST(CardPageTest, FormulaAssetsOnlyOnASideThatMayHoldAFormula)
{
    struct Case
    {
        const char* html;
        bool formula;
    };
    // A backslash counts only before "(" or "[", written plainly or as &#92;, &#092;, &#x5C;
    // (either hex case) or &bsol;; &#9; is a tab, not a backslash.
    const Case cases[] = {
        { "plain 问题 <b>text</b>", false },
        { "a path C:\\Users\\me and \\n", false },
        { "cost (in $) [approx]", false },
        { "inline \\(x^2\\)", true },
        { "block \\[\\frac{a}{b}\\]", true },
        { "written &#92;(x&#92;)", true },
        { "zero-padded &#092;[x&#092;]", true },
        { "hex &#x5C;(x&#x5c;)", true },
        { "named &bsol;(x&bsol;)", true },
        { "&#9;(not a backslash)", false },
    };
    const QString kMathTemplate = QStringLiteral("<head>::mathStyle::|::mathScripts::</head>::content::");
    for (const Case& c : cases) {
        const QString html = QString::fromUtf8(c.html);
        EXPECT_EQ(CardPage::mayHoldFormula(html), c.formula) << c.html;
        const QVariantMap card { { "qfmt", html }, { "afmt", "plain back" } };
        const QString front = CardPage::fill(kMathTemplate, CardPage::valuesFor(card, true, true, {}));
        // A side that may hold a formula gets the katex style and scripts plus qv-math.js; a plain
        // side gets empty text for both placeholders.
        EXPECT_EQ(front.contains("katex.css") && front.contains("katex.js") && front.contains("katex-auto-render.js")
                && front.contains("qv-math.js"),
            c.formula)
            << c.html;
        if (!c.formula) {
            EXPECT_EQ(front, "<head>|</head>" + html);
        }
        // The other side is judged by its own text.
        const QString back = CardPage::fill(kMathTemplate, CardPage::valuesFor(card, false, true, {}));
        // The back is plain text, so it gets no formula assets whatever the front holds.
        EXPECT_EQ(back, "<head>|</head>plain back") << c.html;
    }
}

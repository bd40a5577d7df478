#include "common/CardPage.h"

#include <gtest/gtest.h>

namespace {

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
        const QString page = CardPage::fill(kTemplate, CardPage::valuesFor(viewCard(), c.front, c.backCoverShow, css));
        EXPECT_EQ(page, c.expected) << "front " << c.front << " backCoverShow " << c.backCoverShow;
    }
}

TEST(CardPageTest, InsertedTextIsNotSearchedForPlaceholdersAgain)
{
    QVariantMap card = viewCard();
    card["css"] = "/* ::content:: */";
    card["qfmt"] = "see ::style2:: and ::class2:: and ::";
    const QString page
        = CardPage::fill(kTemplate, CardPage::valuesFor(card, true, true, QStringLiteral("body{}")));
    EXPECT_EQ(page,
        "<style>body{}</style><style>/* ::content:: */</style><body class=\"card card2 ck-front\">"
        "see ::style2:: and ::class2:: and ::</body>card card2");
}

TEST(CardPageTest, MissingMembersAndTemplateTextAreKept)
{
    const QString page = CardPage::fill(
        QStringLiteral(":: :::class:::: ::unknown:: ::content"), CardPage::valuesFor({}, true, true, "x"));
    EXPECT_EQ(page, ":: ::: ::unknown:: ::content");
}

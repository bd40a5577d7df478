/*
 * Tests DeckPickerTree, built from deck records, which shows names in natural order and keeps
 * expansion per deck. The cases check the names shown after each toggle, that a deck whose parent
 * has no record stays hidden, the order comparator, and that reset collapses everything.
 */
#include "service/decks/DeckPickerTree.h"

#include <gtest/gtest.h>

namespace deck_picker_tree_test {

namespace {

// Deck records with ids 1, 2, 3 and on, in the order the names are given.
QVariantList decks(const QStringList& names)
{
    QVariantList list;
    qint64 id = 1;
    for (const QString& name : names)
        list.append(QVariantMap { { "id", id++ }, { "name", name } });
    return list;
}

TEST(DeckPickerTree, ExpandAndCollapseFollowTheNaturalOrder)
{
    // Deck 2 before Deck 10 shows digit runs compared by value; A's children show only while A is
    // expanded.
    DeckPickerTree tree(decks({ "B", "A::2", "A", "A::10", "A::2::x", "Deck 10", "Deck 2" }));
    struct Step
    {
        QString toggle;
        QStringList shown;
    };
    const QList<Step> steps {
        { {}, { "A", "B", "Deck 2", "Deck 10" } },
        { "A", { "A", "A::2", "A::10", "B", "Deck 2", "Deck 10" } },
        { "A::2", { "A", "A::2", "A::2::x", "A::10", "B", "Deck 2", "Deck 10" } },
        { "A", { "A", "B", "Deck 2", "Deck 10" } },
        // A::2 was left open: it opens again with its parent.
        { "A", { "A", "A::2", "A::2::x", "A::10", "B", "Deck 2", "Deck 10" } },
        { "A::2", { "A", "A::2", "A::10", "B", "Deck 2", "Deck 10" } },
    };
    for (const Step& step : steps) {
        if (!step.toggle.isEmpty())
            tree.toggle(step.toggle);
        EXPECT_EQ(tree.shownNames(), step.shown) << "after " << step.toggle.toStdString();
    }
    EXPECT_TRUE(tree.isExpanded("A"));
    EXPECT_FALSE(tree.isExpanded("A::2"));
}

TEST(DeckPickerTree, ADeckWhoseParentHasNoRecordIsNeverShown)
{
    // A::B has no record, so A::B::C stays hidden even with A open; level counts the name's parts,
    // 3 here.
    DeckPickerTree tree(decks({ "A", "A::B::C" }));
    tree.toggle("A");
    EXPECT_EQ(tree.shownNames(), (QStringList { "A" }));
    EXPECT_EQ(DeckPickerTree::level("A::B::C"), 3);
}

TEST(DeckPickerTree, OrderIsLevelByLevelWithDigitRunsByValue)
{
    struct Case
    {
        QString a;
        QString b;
    };
    // a sorts before b.
    for (const Case& c : QList<Case> { { "Deck 2", "Deck 10" }, { "A", "A::1" }, { "A::Z", "AB" }, { "a", "b" },
             { "x1y", "x1z" }, { "二", "十" } }) {
        // Each pair is checked both ways so lessThan is strict. A::Z precedes AB because the first
        // parts, A and AB, decide.
        EXPECT_TRUE(DeckPickerTree::lessThan(c.a, c.b)) << c.a.toStdString() << " < " << c.b.toStdString();
        EXPECT_FALSE(DeckPickerTree::lessThan(c.b, c.a)) << c.b.toStdString() << " < " << c.a.toStdString();
    }
}

TEST(DeckPickerTree, ResetCollapsesToTheTopLevelOfTheNewRecords)
{
    DeckPickerTree tree(decks({ "A", "A::1" }));
    tree.toggle("A");
    // reset with new records closes every deck, including A, which was open.
    tree.reset(decks({ "A", "A::1", "A::2", "C" }));
    EXPECT_EQ(tree.shownNames(), (QStringList { "A", "C" }));
    EXPECT_FALSE(tree.isExpanded("A"));
    EXPECT_EQ(tree.recordsNamed("C").size(), 1);
}

}

} // namespace deck_picker_tree_test

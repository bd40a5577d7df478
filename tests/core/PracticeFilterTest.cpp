/*
 * Checks PracticeFilter::classCards, which lists the cards of one class of a filter type (by
 * answer, by flag or by state) inside a deck scope or the whole collection, optionally narrowed by
 * a keyword. The fixture opens a collection, adds four cards with a chosen deck, queue, type,
 * interval, lapses, flags and note fields, and writes revlog rows for their answers. Each test
 * maps the returned rows back to the fixture's card names by id and compares the sorted names. A
 * type or class index outside the accepted range must be refused with ErrorKind::Invalid instead
 * of returning rows.
 */
#include "core/CollectionFixture.h"
#include "service/cards/PracticeFilter.h"

#include <algorithm>
#include <map>

namespace {

// Four cards in a deck (1), its sub-deck (2001) and another deck (3001):
//   A deck 1:    answered 忘记 five times and 一般 once; red; mastered (review, ivl 20)
//   B sub-deck:  answered 困难 once; suspended with ivl 3; four lapses; fields "abc 100%"
//   C other:     answered 忘记 once; red; new
//   D deck 1:    never answered; no flag; new; fields "it's"
class PracticeFilterTest : public CollectionTest {
protected:
    void SetUp() override
    {
        CollectionTest::SetUp();
        openCollection();
        // The arguments are deck id, queue, type, interval, lapses, flags and the note's fields,
        // with fields separated by \x1f.
        cards["A"] = card(1, 2, 2, 20, 0, 1, "apple\x1fpie");
        // The literal is split after \x1f because a following b would otherwise be read as another
        // hex digit of the escape. The same holds for the c and d below.
        cards["B"] = card(2001, -1, 2, 3, 4, 0, "abc 100%\x1f" "b");
        cards["C"] = card(3001, 0, 0, 0, 0, 1, "apple\x1f" "c");
        cards["D"] = card(1, 0, 0, 0, 0, 0, "it's\x1f" "d");
        // Five ease-1 answers for A let the tests check that a card matching many revlog rows is
        // still listed once.
        for (int i = 0; i < 5; ++i)
            answer(cards["A"], 1);
        answer(cards["A"], 3);
        answer(cards["B"], 2);
        answer(cards["C"], 1);
    }

    // Lapses and flags are written by a later update of the card, and the fields go onto its note,
    // found through the card's nid.
    qint64 card(qint64 did, int queue, int type, int ivl, int lapses, int flags, const QString& fields)
    {
        const qint64 id = addCard(did, queue, type, 0, ivl);
        db().update("cards", { { "lapses", lapses }, { "flags", flags } }, "id = ?", { id });
        const qint64 nid = db().queryOne("cards", "id = ?", { id })->value("nid").toLongLong();
        db().update("notes", { { "flds", fields } }, "id = ?", { nid });
        return id;
    }
    // Each answer is one revlog row with a fresh id. Only cid and ease vary, and every other
    // column holds a fixed value.
    void answer(qint64 cid, int ease)
    {
        db().insert("revlog", { { "id", db().newId("revlog") }, { "cid", cid }, { "usn", 0 }, { "ease", ease },
                                  { "ivl", 1 }, { "lastIvl", 0 }, { "factor", 2500 }, { "time", 1000 }, { "type", 1 } });
    }
    // The names of the listed cards, in list order.
    QStringList names(const QList<QVariantMap>& rows)
    {
        QStringList out;
        // Each row adds the fixture name whose id it carries. A row matching no fixture card adds
        // nothing.
        for (const QVariantMap& row : rows)
            for (const auto& [name, id] : cards)
                if (row.value("id").toLongLong() == id)
                    out.append(QString::fromStdString(name));
        return out;
    }

    // Maps each fixture name to its card id and is filled in SetUp.
    std::map<std::string, qint64> cards;
};

TEST_F(PracticeFilterTest, EachClassListsItsCardsOnceInTheDeckWithSubDecksOrTheWholeCollection)
{
    // The deck scope names deck 1 and its sub-deck 2001 by id, which leaves C in deck 3001 outside
    // it.
    const CardListScope deck = CardListScope::ofSubIds("1,2001");
    const CardListScope whole = CardListScope::whole();
    const struct {
        int type, classIndex;
        bool wholeCollection;
        QStringList expected;
    } cases[] = {
        // A answered 忘记 five times is listed once; C is outside the deck.
        { PracticeFilter::ByAnswer, 0, false, { "A" } },
        { PracticeFilter::ByAnswer, 0, true, { "A", "C" } },
        { PracticeFilter::ByAnswer, 1, false, { "B" } },
        { PracticeFilter::ByAnswer, 2, false, { "A" } },
        { PracticeFilter::ByAnswer, 3, true, {} },
        // Cards without a flag are in no flag class.
        { PracticeFilter::ByFlag, 0, false, { "A" } },
        { PracticeFilter::ByFlag, 0, true, { "A", "C" } },
        { PracticeFilter::ByFlag, 1, true, {} },
        { PracticeFilter::ByFlag, 2, true, {} },
        { PracticeFilter::ByFlag, 3, true, {} },
        // The suspended card with ivl 3 counts as learning; B is both learning and hard.
        { PracticeFilter::ByState, 0, false, { "B" } },
        { PracticeFilter::ByState, 1, false, { "D" } },
        { PracticeFilter::ByState, 1, true, { "C", "D" } },
        { PracticeFilter::ByState, 2, true, { "A" } },
        { PracticeFilter::ByState, 3, false, { "B" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2: %3 %4")
                         .arg(c.type)
                         .arg(c.classIndex)
                         .arg(PracticeFilter::classLabel(c.type, c.classIndex))
                         .arg(c.wholeCollection ? "whole" : "deck")
                         .toStdString());
        // Which scope a case passes decides whether C, in deck 3001, can be listed at all.
        const auto rows = PracticeFilter::classCards(db(), c.type, c.classIndex, c.wholeCollection ? whole : deck);
        ASSERT_TRUE(rows.ok()) << rows.message.toStdString();
        QStringList listed = names(rows.data);
        // The list is sorted because row order is not under test here.
        std::sort(listed.begin(), listed.end());
        EXPECT_EQ(listed, c.expected);
        // Each row must be a full card row carrying flags, ivl and data, not just an id.
        for (const QVariantMap& row : rows.data)
            EXPECT_TRUE(row.contains("flags") && row.contains("ivl") && row.contains("data")) << "whole rows";
    }
}

TEST_F(PracticeFilterTest, AKeywordNarrowsTheChosenClassItself)
{
    const CardListScope deck = CardListScope::ofSubIds("1,2001");
    const CardListScope whole = CardListScope::whole();
    const struct {
        int type, classIndex;
        bool wholeCollection;
        QString keyword;
        QStringList expected;
    } cases[] = {
        { PracticeFilter::ByAnswer, 0, true, "apple", { "A", "C" } },
        { PracticeFilter::ByAnswer, 0, false, "apple", { "A" } },
        { PracticeFilter::ByAnswer, 0, true, "PIE", { "A" } },
        { PracticeFilter::ByAnswer, 1, true, "apple", {} },
        // Flag and state classes keep their own condition under a keyword.
        { PracticeFilter::ByFlag, 0, true, "pie", { "A" } },
        { PracticeFilter::ByFlag, 1, true, "apple", {} },
        { PracticeFilter::ByState, 1, true, "apple", { "C" } },
        { PracticeFilter::ByState, 1, true, "it's", { "D" } },
        { PracticeFilter::ByState, 3, true, "100%", { "B" } },
        // Wildcards are plain characters.
        { PracticeFilter::ByState, 3, true, "a%c", {} },
        { PracticeFilter::ByState, 3, true, "a_c", {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.type).arg(c.classIndex).arg(c.keyword).toStdString());
        // Case does not matter, so PIE finds A's fields apple\x1fpie. The % and _ in a keyword are
        // matched as plain characters: as wildcards, a%c and a_c would both match B's abc, but
        // here they list nothing.
        const auto rows
            = PracticeFilter::classCards(db(), c.type, c.classIndex, c.wholeCollection ? whole : deck, c.keyword);
        ASSERT_TRUE(rows.ok()) << rows.message.toStdString();
        QStringList listed = names(rows.data);
        std::sort(listed.begin(), listed.end());
        EXPECT_EQ(listed, c.expected);
    }
}

TEST_F(PracticeFilterTest, AnUnknownTypeOrClassIsRefused)
{
    // Each pair puts one value outside the ranges used above: type 3 or -1, or class 4 or -1.
    for (const auto& [type, classIndex] : { std::pair { 3, 0 }, { -1, 0 }, { 0, 4 }, { 2, -1 } }) {
        const auto rows = PracticeFilter::classCards(db(), type, classIndex, CardListScope::whole());
        EXPECT_FALSE(rows.ok());
        EXPECT_EQ(rows.kind, ErrorKind::Invalid);
    }
}

} // namespace

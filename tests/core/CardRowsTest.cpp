#include "CollectionFixture.h"

#include "service/cards/CardListQuery.h"
#include "service/cards/CardRows.h"
#include "service/cards/PracticeFilter.h"

namespace {

// 530 notes and cards written in one statement each: sort values with many ties (reps, interval,
// note change, sort field), every queue, two decks, and review-log rows (some cards reviewed
// several times). More rows than five pages, so paging crosses page and segment borders.
class CardRowsTest : public CollectionTest {
protected:
    static constexpr int kCards = 530;

    void SetUp() override
    {
        CollectionTest::SetUp();
        openCollection();
        db().deleteRows("cards");
        db().deleteRows("notes");
        db().deleteRows("revlog");
        addGeneratedCards(kCards,
            "1700000000000 + i, 'g' || i, 1000000000000, 1000 + i % 7, 0, CASE WHEN i % 5 = 0 THEN ' hot ' ELSE '' END,"
            " 'word ' || (i % 13) || char(31) || 'back', 'word ' || (i % 13), 0, 0, ''",
            "1700000000000 + i, 1700000000000 + i, CASE WHEN i % 3 = 0 THEN 20 ELSE 10 END, 0, 5000 + i % 11, 0,"
            " CASE i % 4 WHEN 0 THEN 0 WHEN 1 THEN 1 ELSE 2 END, CASE i % 9 WHEN 8 THEN -1 ELSE"
            " CASE i % 4 WHEN 0 THEN 0 WHEN 1 THEN 1 ELSE 2 END END, i % 17, i % 23, 2500, i % 6, i % 4, 0, 0, 0,"
            " i % 5, ''");
        db().execute(numberSeries(kCards).add(
            "INSERT INTO revlog (id, cid, usn, ease, ivl, lastIvl, factor, time, type)"
              " SELECT 1710000000000 + i, 1700000000000 + (i * 7) % 200, 0, 1 + i % 4, 1, 0, 2500, 1000, 1 FROM n"));
    }

    static QList<qint64> ids(const QList<QVariantMap>& rows)
    {
        QList<qint64> out;
        for (const QVariantMap& row : rows)
            out << row.value("id").toLongLong();
        return out;
    }
    static QList<qint64> ids(const CardRows& rows)
    {
        QList<qint64> out;
        for (const QVariantMap& row : rows)
            out << row.value("id").toLongLong();
        return out;
    }
};

// Read a page at a time, from the key of the row before each page, a list gives the same rows
// in the same order as read whole, and its count is its length: for every order, over the
// whole collection and a deck, for keyword, funnel and practice lists.
TEST_F(CardRowsTest, PagedListsGiveTheWholeListInOrderWithItsTrueCount)
{
    using Q = CardListQuery;
    QList<CardListSpec> specs;
    for (int sort = 0; sort < Q::kSortCount; ++sort)
        for (const bool descending : { false, true }) {
            specs << CardListSpec::listing(Q::All, sort, descending, {});
            specs << CardListSpec::listing(Q::History, sort, descending, {});
        }
    specs << CardListSpec::listing(Q::Learning, Q::ByNoteMod, true, CardListScope::decks({ 10 }))
          << CardListSpec::listing(Q::New, Q::BySortField, false, CardListScope::decks({ 20 }))
          << CardListSpec::listing(Q::All, Q::ByDue, true, CardListScope::decks({ 10 }))
          << CardListSpec::ofKeyword("word 1", Q::All, {}) << CardListSpec::ofKeyword("#hot", Q::Mastered, {})
          << CardListSpec::ofKeyword("WORD", Q::History, {}) << CardListSpec::ofKeyword("", Q::All, {})
          << CardListSpec::ofFunnel(FunnelChoice { .flagIndex = 2 }, now(), {})
          << CardListSpec::ofPractice(PracticeFilter::ByAnswer, 0, {}, {})
          << CardListSpec::ofPractice(PracticeFilter::ByState, 1, "word", CardListScope::decks({ 10 }));
    for (const CardListSpec& spec : specs) {
        SCOPED_TRACE(testing::Message() << "kind " << spec.kind << " type " << spec.type << " sort " << spec.sort
                                        << " desc " << spec.descending << " keyword " << spec.keyword.toStdString());
        CardListQuery query(&db());
        const auto whole = query.page(spec, {});
        ASSERT_TRUE(whole.ok()) << whole.message.toStdString();
        ASSERT_GT(whole.data.rows.size(), 0);
        const auto start = query.start(spec, CardRows::kPageSize);
        ASSERT_TRUE(start.ok()) << start.message.toStdString();
        EXPECT_EQ(start.data.count, whole.data.rows.size());
        const auto rows = CardRows::ofQuery(&db(), spec, start.data);
        EXPECT_EQ(rows->size(), whole.data.rows.size());
        EXPECT_EQ(ids(*rows), ids(whole.data.rows));
        // A jump into the middle (counted from the top) and back gives the same rows.
        const qint64 middle = rows->size() * 2 / 3;
        EXPECT_EQ(rows->at(middle), whole.data.rows.value(middle));
        EXPECT_EQ(rows->at(1), whole.data.rows.value(1));
        EXPECT_EQ(rows->at(middle).size(), 18) << "every column of cards, no key columns";
        QList<qint64> sortedIds = ids(whole.data.rows);
        QList<qint64> listed = rows->ids();
        std::sort(sortedIds.begin(), sortedIds.end());
        std::sort(listed.begin(), listed.end());
        EXPECT_EQ(listed, sortedIds);
    }
}

TEST_F(CardRowsTest, APagedListKeepsFewPagesAndItsChangesAndLosesRemovedCards)
{
    using Q = CardListQuery;
    const CardListSpec spec = CardListSpec::listing(Q::All, Q::ByReps, false, {});
    CardListQuery query(&db());
    const QList<QVariantMap> whole = query.page(spec, {}).data.rows;
    auto rows = CardRows::ofQuery(&db(), spec, query.start(spec, CardRows::kPageSize).data);
    ASSERT_FALSE(rows->isWhole());
    for (qint64 i = 0; i < rows->size(); ++i)
        rows->at(i);
    EXPECT_LE(rows->heldRows(), CardRows::kKeptPages * CardRows::kPageSize);

    // A change in place stays, also after its page was dropped and read again.
    (*rows)[3]["flags"] = 7;
    for (qint64 i = rows->size() - 1; i >= 0; --i)
        rows->at(i);
    EXPECT_EQ(rows->at(3).value("flags").toInt(), 7);

    // A deleted card leaves the list; the rows after it move up, the changed row with them.
    const qint64 doomed = whole.at(2).value("id").toLongLong();
    db().deleteRows("cards", "id = ?", { doomed });
    rows->removeAt(2);
    EXPECT_EQ(rows->size(), kCards - 1);
    EXPECT_EQ(rows->at(2).value("flags").toInt(), 7);
    EXPECT_EQ(rows->at(2).value("id"), whole.at(3).value("id"));
    QList<QVariantMap> expected = whole;
    expected.removeAt(2);
    EXPECT_EQ(ids(*rows).mid(3), ids(expected).mid(3));
}

} // namespace

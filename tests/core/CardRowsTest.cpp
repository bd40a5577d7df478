#include "CollectionFixture.h"

#include "common/Translations.h"
#include "service/cards/CardListLoader.h"
#include "service/cards/CardListQuery.h"
#include "service/cards/CardRows.h"
#include "service/cards/PracticeFilter.h"
#include "service/study/SelectedStudyRun.h"
#include "support/QtWait.h"

#include <QScopeGuard>
#include <condition_variable>
#include <mutex>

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

    // Stands for the worker: the pages a list asks for in the background wait here until the
    // test answers them from the collection as it is then.
    struct Fetches {
        struct Call {
            qint64 offset;
            qint64 limit;
            QVariantList after;
            CardRows::PageDone done;
        };
        QList<Call> waiting;
        QList<Call> answered;

        CardRows::Fetch fetch()
        {
            return [this](qint64 offset, qint64 limit, const QVariantList& after, CardRows::PageDone done) {
                waiting.append({ offset, limit, after, std::move(done) });
            };
        }
        void answer(DbService& db, const CardListSpec& spec)
        {
            while (!waiting.isEmpty()) {
                Call call = waiting.takeFirst();
                call.done(CardListQuery(db).page(spec, { call.offset, call.limit }, call.after));
                answered.append(std::move(call));
            }
        }
    };
    std::shared_ptr<CardRows> backgroundList(const CardListSpec& spec, Fetches& fetches)
    {
        const auto start = CardListQuery(db()).start(spec, CardRows::kPageSize);
        EXPECT_TRUE(start.ok()) << start.message.toStdString();
        auto rows = CardRows::ofQuery(db(), spec, start.data);
        rows->setFetch(fetches.fetch());
        return rows;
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
        CardListQuery query(db());
        const auto whole = query.page(spec, {});
        ASSERT_TRUE(whole.ok()) << whole.message.toStdString();
        ASSERT_GT(whole.data.rows.size(), 0);
        const auto start = query.start(spec, CardRows::kPageSize);
        ASSERT_TRUE(start.ok()) << start.message.toStdString();
        EXPECT_EQ(start.data.count, whole.data.rows.size());
        const auto rows = CardRows::ofQuery(db(), spec, start.data);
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
    CardListQuery query(db());
    const QList<QVariantMap> whole = query.page(spec, {}).data.rows;
    auto rows = CardRows::ofQuery(db(), spec, query.start(spec, CardRows::kPageSize).data);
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

// A row whose page cannot be read is given as a storage failure, never as an empty row, and
// the page is read when next asked for, once it can be. The rows are shown with their notes: a
// page whose notes cannot be read fails too, as does the start of a list.
TEST_F(CardRowsTest, ARowWhosePageCannotBeReadIsAFailureAndIsReadOnceItCanBe)
{
    using Q = CardListQuery;
    const CardListSpec spec = CardListSpec::listing(Q::All, Q::ByCreated, false, {});
    const struct {
        const char* table;
        SqlText away;
        SqlText back;
    } cases[] = {
        { "cards", "ALTER TABLE cards RENAME TO away", "ALTER TABLE away RENAME TO cards" },
        { "notes", "ALTER TABLE notes RENAME TO away", "ALTER TABLE away RENAME TO notes" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        CardListQuery query(db());
        const QList<QVariantMap> whole = query.page(spec, {}).data.rows;
        ASSERT_GT(whole.size(), CardRows::kPageSize + 5);
        auto rows = CardRows::ofQuery(db(), spec, query.start(spec, CardRows::kPageSize).data);
        ASSERT_FALSE(rows->isWhole());
        const qint64 unread = CardRows::kPageSize + 5;

        db().execute(c.away);
        EXPECT_EQ(rows->read(3).data, whole.at(3)) << "a row at hand needs no read";
        const auto failed = rows->read(unread);
        EXPECT_FALSE(failed.ok());
        EXPECT_EQ(failed.kind, ErrorKind::Storage);
        EXPECT_EQ(failed.shownMessage(), changeLangeString("数据出错"));
        EXPECT_FALSE(rows->ready(unread).has_value());
        const auto started = query.start(spec, CardRows::kPageSize);
        EXPECT_FALSE(started.ok()) << "a list whose first rows' notes cannot be read";
        EXPECT_EQ(started.kind, ErrorKind::Storage);

        db().execute(c.back);
        const auto read = rows->read(unread);
        ASSERT_TRUE(read.ok()) << read.message.toStdString();
        EXPECT_EQ(read.data, whole.at(unread));
    }
}

// A grid scrolling a screen at a time through a list read in the background sees every row
// once, in the order of the list read whole, also where many rows share a sort key; every page
// after the first is read from the key of the page before it, and only a few pages are held.
TEST_F(CardRowsTest, ScrollingABackgroundListShowsEveryRowOnceReadingOnFromTheKeyBefore)
{
    using Q = CardListQuery;
    const QList<CardListSpec> specs { CardListSpec::listing(Q::All, Q::ByReps, false, {}),
        CardListSpec::listing(Q::All, Q::ByNoteMod, true, {}),
        CardListSpec::listing(Q::All, Q::BySortField, false, CardListScope::decks({ 10 })),
        CardListSpec::listing(Q::All, Q::ByDue, true, {}), CardListSpec::listing(Q::History, Q::ByInterval, true, {}),
        CardListSpec::ofKeyword("word", Q::All, {}) };
    constexpr qint64 kScreen = 30;
    for (const CardListSpec& spec : specs) {
        SCOPED_TRACE(testing::Message() << "kind " << spec.kind << " type " << spec.type << " sort " << spec.sort);
        const QList<QVariantMap> whole = CardListQuery(db()).page(spec, {}).data.rows;
        ASSERT_GT(whole.size(), 2 * CardRows::kPageSize);
        Fetches fetches;
        auto rows = backgroundList(spec, fetches);
        ASSERT_FALSE(rows->isWhole());
        ASSERT_TRUE(rows->fetchesInBackground());
        QList<qint64> seen;
        for (qint64 top = 0; top < rows->size(); top += kScreen) {
            const qint64 bottom = std::min(rows->size(), top + kScreen) - 1;
            // Asked again whenever a page arrives, as the grid does.
            std::function<void()> arrived = [&] { rows->request(top, bottom + kScreen, arrived); };
            rows->request(top, bottom + kScreen, arrived);
            fetches.answer(db(), spec);
            EXPECT_EQ(rows->pendingPages(), 0);
            for (qint64 i = top; i <= bottom; ++i) {
                const std::optional<QVariantMap> row = rows->ready(i);
                ASSERT_TRUE(row.has_value()) << "row " << i;
                seen << row->value("id").toLongLong();
            }
        }
        EXPECT_EQ(seen, ids(whole));
        EXPECT_LE(rows->heldRows(), CardRows::kKeptPages * CardRows::kPageSize);
        ASSERT_FALSE(fetches.answered.isEmpty());
        for (const auto& call : fetches.answered) {
            EXPECT_FALSE(call.after.isEmpty()) << "a page counted from the top";
            EXPECT_EQ(call.offset, 0);
        }
    }
}

// Rows deleted or changed after the first page was read: the next page starts right after the
// last row read, without the deleted rows and with the changes; a page answered after a card
// left the list is dropped (its rows moved up) and read again.
TEST_F(CardRowsTest, ABackgroundPageFollowsEditsAndDeletesAndOneAnsweredAfterARemovalIsReadAgain)
{
    using Q = CardListQuery;
    const CardListSpec spec = CardListSpec::listing(Q::All, Q::ByReps, false, {});
    const QList<QVariantMap> whole = CardListQuery(db()).page(spec, {}).data.rows;
    const auto idAt = [&](int i) { return whole.at(i).value("id").toLongLong(); };

    Fetches fetches;
    auto rows = backgroundList(spec, fetches);
    rows->request(0, 2 * CardRows::kPageSize - 1, {});
    ASSERT_EQ(fetches.waiting.size(), 1);
    EXPECT_FALSE(rows->ready(CardRows::kPageSize).has_value());
    db().deleteRows("cards", "id IN (?, ?)", { idAt(120), idAt(150) });
    db().update("cards", { { "flags", 3 } }, "id = ?", { idAt(130) });
    fetches.answer(db(), spec);
    QList<qint64> expected = ids(whole).mid(CardRows::kPageSize, CardRows::kPageSize + 2);
    expected.removeAll(idAt(120));
    expected.removeAll(idAt(150));
    for (int i = 0; i < CardRows::kPageSize; ++i)
        EXPECT_EQ(rows->ready(CardRows::kPageSize + i)->value("id").toLongLong(), expected.at(i)) << i;
    EXPECT_EQ(rows->ready(CardRows::kPageSize + 29)->value("flags").toInt(), 3);

    // A card of the first page goes while the second page is on its way.
    Fetches later;
    auto list = backgroundList(spec, later);
    QList<qint64> remaining = ids(CardListQuery(db()).page(spec, {}).data.rows);
    list->request(0, 2 * CardRows::kPageSize - 1, {});
    ASSERT_EQ(later.waiting.size(), 1);
    db().deleteRows("cards", "id = ?", { remaining.at(5) });
    list->removeAt(5);
    remaining.removeAt(5);
    later.answer(db(), spec);
    EXPECT_EQ(list->pendingPages(), 0);
    EXPECT_FALSE(list->ready(CardRows::kPageSize).has_value()) << "the answer from before the removal";
    std::function<void()> arrived = [&] { list->request(0, 2 * CardRows::kPageSize - 1, arrived); };
    list->request(0, 2 * CardRows::kPageSize - 1, arrived);
    later.answer(db(), spec);
    QList<qint64> shown;
    for (qint64 i = 0; i < 2 * CardRows::kPageSize; ++i)
        shown << list->ready(i).value_or(QVariantMap()).value("id").toLongLong();
    EXPECT_EQ(shown, remaining.mid(0, 2 * CardRows::kPageSize));
}

// A practice over a paged list walks it in order, a page read as it comes to it, and ends where
// the list lost rows since it was counted.
TEST_F(CardRowsTest, APracticeOverAPagedListWalksItInOrderAndEndsWhereRowsAreGone)
{
    using Q = CardListQuery;
    const CardListSpec spec = CardListSpec::listing(Q::All, Q::ByInterval, true, {});
    const QList<QVariantMap> whole = CardListQuery(db()).page(spec, {}).data.rows;
    auto rows = CardRows::ofQuery(db(), spec, CardListQuery(db()).start(spec, CardRows::kPageSize).data);
    SelectedStudyRun run = SelectedStudyRun::over(rows);
    EXPECT_EQ(run.cardTotal(), kCards);
    QList<qint64> walked { run.currentCardId() };
    while (walked.size() < 3 * CardRows::kPageSize && run.answer(SelectedStudyRun::Learned))
        walked << run.currentCardId();
    EXPECT_EQ(walked, ids(whole).mid(0, 3 * CardRows::kPageSize));

    // The last ten rows are deleted before the practice reaches them.
    for (int i = kCards - 10; i < kCards; ++i)
        db().deleteRows("cards", "id = ?", { whole.at(i).value("id") });
    while (run.moveOn())
        walked << run.currentCardId();
    EXPECT_TRUE(run.finished());
    EXPECT_EQ(walked, ids(whole).mid(0, kCards - 10));
}

} // namespace

// A background page whose read failed (a writer held the lock for a moment) is asked again by
// the next request, so its rows still come; one that keeps failing is given up after a few
// tries instead of being asked for ever.
TEST_F(CardRowsTest, ABackgroundPageThatFailedIsReadAgainAFewTimes)
{
    using Q = CardListQuery;
    const CardListSpec spec = CardListSpec::listing(Q::All, Q::ByReps, false, {});
    const QList<QVariantMap> whole = CardListQuery(db()).page(spec, {}).data.rows;
    ASSERT_GT(whole.size(), 2 * CardRows::kPageSize);
    const qint64 row = CardRows::kPageSize + 1;
    for (const int failures : { 1, 2, 10 }) {
        SCOPED_TRACE(testing::Message() << failures << " failed reads");
        Fetches fetches;
        auto rows = backgroundList(spec, fetches);
        int failed = 0;
        int asked = 0;
        std::function<void()> arrived = [&] { rows->request(row, row, arrived); };
        rows->request(row, row, arrived);
        while (!fetches.waiting.isEmpty()) {
            Fetches::Call call = fetches.waiting.takeFirst();
            ++asked;
            if (failed < failures) {
                ++failed;
                call.done(ResultOf<CardPageRows>::error(QStringLiteral("database is locked"), ErrorKind::Storage));
            } else {
                call.done(CardListQuery(db()).page(spec, { call.offset, call.limit }, call.after));
            }
        }
        EXPECT_EQ(rows->pendingPages(), 0);
        if (failures < 3) {
            EXPECT_EQ(asked, failures + 1);
            const std::optional<QVariantMap> shown = rows->ready(row);
            ASSERT_TRUE(shown.has_value());
            EXPECT_EQ(shown->value("id"), whole.at(row).value("id"));
        } else {
            EXPECT_EQ(asked, 3);
        }
    }
}

// A page whose background read keeps failing is given as failed, its rows not at hand and never
// taken for empty ones; it is not asked again while the rows asked for keep it, and is read
// again once a request that left it out is followed by one that takes it in.
TEST_F(CardRowsTest, APageThatKeepsFailingIsGivenAsFailedAndReadAgainWhenAskedForAnew)
{
    using Q = CardListQuery;
    const CardListSpec spec = CardListSpec::listing(Q::All, Q::ByCreated, false, {});
    const QList<qint64> created = db().queryIds(SqlStatement("SELECT id FROM cards ORDER BY id"));
    ASSERT_GT(created.size(), 2 * CardRows::kPageSize);
    const qint64 row = CardRows::kPageSize + 1;
    Fetches fetches;
    auto rows = backgroundList(spec, fetches);
    bool failing = true;
    int asked = 0;
    const auto answer = [&] {
        while (!fetches.waiting.isEmpty()) {
            Fetches::Call call = fetches.waiting.takeFirst();
            ++asked;
            call.done(failing ? ResultOf<CardPageRows>::error(QStringLiteral("disk I/O error"), ErrorKind::Storage)
                              : CardListQuery(db()).page(spec, { call.offset, call.limit }, call.after));
        }
    };
    std::function<void()> arrived = [&] { rows->request(row, row, arrived); };
    rows->request(row, row, arrived);
    answer();
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(rows->pendingPages(), 0);
    EXPECT_TRUE(rows->readFailed(row));
    EXPECT_FALSE(rows->ready(row).has_value());
    EXPECT_FALSE(rows->readFailed(0)) << "the first page came with the list";

    // Still among the rows asked for: not read again.
    rows->request(row - 1, row + 1, arrived);
    EXPECT_TRUE(fetches.waiting.isEmpty());

    // Asked for the first page alone, then again for the row: read again, and now it comes.
    failing = false;
    rows->request(0, 10, arrived);
    EXPECT_TRUE(fetches.waiting.isEmpty());
    rows->request(row, row, arrived);
    answer();
    EXPECT_EQ(asked, 4);
    EXPECT_FALSE(rows->readFailed(row));
    ASSERT_TRUE(rows->ready(row).has_value());
    EXPECT_EQ(rows->ready(row)->value("id").toLongLong(), created.at(row));
}

// A list's ids read in the background: the failure of their read is handed on as such, never as
// an empty list; once they can be read, they are the list's, in its order.
TEST_F(CardRowsTest, TheIdsOfAPagedListAreReadInTheBackgroundAndAFailureIsGivenAsOne)
{
    using Q = CardListQuery;
    const CardListSpec spec = CardListSpec::listing(Q::All, Q::ByCreated, false, {});
    const QList<qint64> created = db().queryIds(SqlStatement("SELECT id FROM cards ORDER BY id"));
    const auto start = CardListQuery(db()).start(spec, CardRows::kPageSize);
    ASSERT_TRUE(start.ok());
    auto rows = CardRows::ofQuery(db(), spec, start.data);
    ASSERT_FALSE(rows->isWhole());
    QList<CardRows::IdsDone> waiting;
    rows->setIdsFetch([&](CardRows::IdsDone done) { waiting.append(std::move(done)); });

    std::optional<ResultOf<QList<qint64>>> read;
    rows->readIds([&](const ResultOf<QList<qint64>>& ids) { read = ids; });
    EXPECT_FALSE(read.has_value()) << "answered later, from elsewhere";
    ASSERT_EQ(waiting.size(), 1);
    waiting.takeFirst()(ResultOf<QList<qint64>>::error(QStringLiteral("no such table: cards"), ErrorKind::Storage));
    ASSERT_TRUE(read.has_value());
    EXPECT_FALSE(read->ok());
    EXPECT_EQ(read->kind, ErrorKind::Storage);
    EXPECT_EQ(read->message, QStringLiteral("no such table: cards"));

    read.reset();
    rows->readIds([&](const ResultOf<QList<qint64>>& ids) { read = ids; });
    ASSERT_EQ(waiting.size(), 1);
    waiting.takeFirst()(CardListQuery(db()).ids(spec));
    ASSERT_TRUE(read.has_value() && read->ok());
    EXPECT_EQ(read->data, created);
}

// A loader asked for another list before the first answered drops the first answer when it comes
// after the second: the list shown is the one asked for last.
TEST_F(CardRowsTest, ALoaderDropsAnAnswerThatArrivesAfterALaterOne)
{
    struct Hold {
        std::mutex mutex;
        std::condition_variable changed;
        int reads = 0;
        bool released = false;
    };
    auto hold = std::make_shared<Hold>();
    // The first read on a worker waits until let go; the others pass.
    CardListLoader::setWorkerHookForTesting([hold] {
        std::unique_lock lock(hold->mutex);
        if (hold->reads++ > 0)
            return;
        hold->changed.wait(lock, [&] { return hold->released; });
    });
    const auto release = [hold] {
        std::lock_guard lock(hold->mutex);
        hold->released = true;
        hold->changed.notify_all();
    };
    const auto cleanup = qScopeGuard([&] {
        release();
        CardListLoader::setWorkerHookForTesting({});
    });
    const auto readsStarted = [hold] {
        std::lock_guard lock(hold->mutex);
        return hold->reads;
    };

    using Q = CardListQuery;
    const qint64 everyCard = db().count("cards");
    const qint64 inDeck20 = db().count("cards", "did = 20");
    ASSERT_NE(everyCard, inDeck20);
    CardListLoader loader;
    QList<qint64> shown;
    const auto show = [&](const ResultOf<CardListStart>& start) {
        ASSERT_TRUE(start.ok()) << start.message.toStdString();
        shown.append(start.data.count);
    };
    loader.load(db().path(), &db(), CardListSpec::listing(Q::All, Q::ByCreated, false, {}), CardRows::kPageSize, 0,
        show);
    ASSERT_TRUE(testsupport::waitUntil([&] { return readsStarted() == 1; }, 60000));
    loader.load(db().path(), &db(),
        CardListSpec::listing(Q::All, Q::ByCreated, false, CardListScope::decks({ 20 })), CardRows::kPageSize, 0,
        show);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !shown.isEmpty(); }, 60000));
    EXPECT_EQ(shown, QList<qint64>({ inDeck20 }));
    EXPECT_TRUE(loader.isLoading()) << "the first read is still out";

    release();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !loader.isLoading(); }, 60000));
    EXPECT_EQ(shown, QList<qint64>({ inDeck20 }));
}

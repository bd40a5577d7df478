#include "CollectionFixture.h"

#include "common/Translations.h"
#include "service/cards/CardActions.h"
#include "service/cards/CardCellRules.h"
#include "service/collection/Operation.h"
#include "service/decks/DeckPageData.h"
#include "service/editor/CardLinkSearch.h"
#include "service/files/LocalFiles.h"
#include "service/notes/NoteTags.h"
#include "service/notes/TagCatalog.h"
#include "support/LogCapture.h"

#include <functional>

namespace {

class OperationTest : public CollectionTest {
protected:
    void SetUp() override
    {
        CollectionTest::SetUp();
        openEmptyCollection();
    }
    qint64 noteCount() { return db().count("notes"); }
    void addNote(DbService& tx, qint64 id)
    {
        tx.execute("INSERT INTO notes (id, guid, mid, mod, usn, tags, flds, sfld, csum, flags, data) "
                   "VALUES (?, ?, 1, 0, 0, '', 'front', 'front', 0, 0, '')",
            { id, QStringLiteral("g%1").arg(id) });
    }
};

} // namespace

// What a success gives back: the action's data and what its commit changed.
TEST_F(OperationTest, ASuccessCarriesItsDataAndWhatItsCommitChanged)
{
    const qint64 before = noteCount();
    const ResultOf<qint64> added = Operation::run<qint64>(db(), { "adding a note", "数据出错" }, [&](DbService& tx) {
        addNote(tx, 7);
        return qint64(7);
    });
    ASSERT_TRUE(added.ok());
    EXPECT_EQ(added.data, 7);
    EXPECT_TRUE(added.changes.cards);
    EXPECT_FALSE(added.changes.decks);
    EXPECT_EQ(noteCount(), before + 1);

    // A read-only action commits nothing and reports no change.
    const ResultOf<qint64> counted
        = Operation::run<qint64>(db(), { "counting", "数据出错" }, [&](DbService& tx) { return tx.count("notes"); });
    ASSERT_TRUE(counted.ok());
    EXPECT_EQ(counted.data, before + 1);
    EXPECT_FALSE(counted.changes.any());
}

// A refusal and a database failure both leave no half of the change behind; the failure is
// logged once under the operation's name and shown as its own text.
TEST_F(OperationTest, ARefusalOrAFailureRollsTheWholeChangeBack)
{
    const qint64 before = noteCount();
    const Result refused = Operation::run<QVariant>(db(), { "adding a note", "数据出错" }, [&](DbService& tx) {
        addNote(tx, 8);
        return Result::error(QStringLiteral("已经存在同名记忆库"));
    });
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(refused.message, QStringLiteral("已经存在同名记忆库"));
    EXPECT_EQ(refused.kind, ErrorKind::Invalid);
    EXPECT_FALSE(refused.changes.any());
    EXPECT_EQ(noteCount(), before);

    testsupport::LogCapture log;
    const ResultOf<int> failed = Operation::run<int>(db(), { "adding two notes", "保存失败" }, [&](DbService& tx) {
        addNote(tx, 9);
        addNote(tx, 9); // the same id again: the table refuses it
        return 2;
    });
    EXPECT_FALSE(failed.ok());
    EXPECT_EQ(failed.kind, ErrorKind::Storage);
    EXPECT_EQ(failed.message, changeLangeString(QStringLiteral("保存失败")));
    EXPECT_EQ(noteCount(), before);
    EXPECT_EQ(log.messages().filter(QStringLiteral("adding two notes failed")).size(), 1) << log.text().toStdString();
}

// Inside a transaction that is still open nothing is committed yet: the outer commit is what
// reports the change.
TEST_F(OperationTest, AnOperationInsideAnOpenTransactionReportsNoCommitOfItsOwn)
{
    ResultOf<bool> inner;
    const ResultOf<bool> outer = Operation::run<bool>(db(), { "outer", "数据出错" }, [&](DbService& tx) {
        inner = Operation::run<bool>(tx, { "inner", "数据出错" }, [&](DbService& nested) { addNote(nested, 10); });
        return ResultOf<bool>::success(true);
    });
    ASSERT_TRUE(inner.ok());
    EXPECT_FALSE(inner.changes.any());
    ASSERT_TRUE(outer.ok());
    EXPECT_TRUE(outer.changes.cards);
}

// The reads screens make through their services: on a collection whose tables cannot be read
// each fails with the text the screen shows, logged once under its name, and throws nothing.
TEST_F(OperationTest, AScreenReadThatFailsIsLoggedOnceAndReturnedWithItsText)
{
    db().execute("DROP TABLE cards");
    db().execute("DROP TABLE notes");
    db().execute("DROP TABLE revlog");
    db().execute("DROP TABLE remarks");
    const QString dataError = changeLangeString("数据出错");
    const struct {
        const char* logName;
        QString shown;
        std::function<ResultOf<bool>()> read;
    } cases[] = {
        { "card read", dataError, [&] { return CardActions(db()).readCard(1).with(true); } },
        { "note read", dataError, [&] { return CardActions(db()).readNote(1).with(true); } },
        { "tag list", dataError, [&] { return TagCatalog::readTagsValues(db()).with(true); } },
        { "tag cards", dataError, [&] { return NoteTags::readCardsWithTag(db(), "x").with(true); } },
        { "card search", dataError, [&] { return CardLinkSearch::readPage(db(), "", 0).with(true); } },
        { "card link", changeLangeString("没找到对应的笔记"),
            [&] { return CardLinkSearch::linkCall(db(), { { "id", 1 }, { "nid", 1 } }).with(true); } },
        { "remarks tab", dataError, [&] { return DeckPageData::readRemarks(db(), { 1 }).with(true); } },
        { "card info", dataError, [&] { return CardCellRules::readHistoryText(db(), { { "id", 1 } }).with(true); } },
        { "media use test", dataError, [&] { return LocalFiles::readUsedNames(db(), { "a.png" }).with(true); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logName);
        testsupport::LogCapture log;
        ResultOf<bool> read;
        EXPECT_NO_THROW(read = c.read());
        EXPECT_FALSE(read.ok());
        EXPECT_EQ(read.kind, ErrorKind::Storage);
        EXPECT_EQ(read.shownMessage(), c.shown);
        EXPECT_EQ(log.messages().filter(QStringLiteral("%1 failed").arg(QLatin1String(c.logName))).size(), 1)
            << log.messages().join("\n").toStdString();
    }
}

// The untyped outcome writes itself to the log whole.
TEST(ResultTest, TheUntypedOutcomeCarriesAnyDataAndConvertsToAnotherType)
{
    const Result stored = Result::success(QVariantMap { { "id", 3 } });
    EXPECT_EQ(stored.toString(), "Result{code: 0, message: , data: {\"id\":3}}");
    const ResultOf<int> failed = Result::error(QStringLiteral("找不到该记忆库"), ErrorKind::NotFound).with(5);
    EXPECT_FALSE(failed.ok());
    EXPECT_EQ(failed.data, 0);
    EXPECT_EQ(failed.kind, ErrorKind::NotFound);
    EXPECT_EQ(Result::success().with(5).data, 5);
}

/*
 * Exercises DbService on a collection opened through the CollectionTest fixture. It covers the
 * contents of a freshly created collection for each UI language, the CRUD helpers with bound
 * values, and compile-time checks that limit SQL text to literals, SqlText and SqlStatement. It
 * also covers DbError reporting, nested transactions, id allocation, reconnecting, a second
 * collection file, backups, schema scripts and the reopening of files that already exist. Almost
 * every test calls openCollection() first and works on the DbService it returns. Stored timestamps
 * are compared against the fixture's now().
 */
#include "CollectionFixture.h"

#include "common/Preferences.h"
#include "service/files/FileService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <sqlite3.h>

namespace db_service_test {

namespace {

// One parameter set: the language code set before the collection is created, and the expected
// start of the front field of each of the three guide notes, in id order.
struct GuideCase {
    const char* language;
    const char* firstFronts[3];
};

// Expected col.conf text, compared as a whole string, so member order and number spelling must
// match what creation writes.
const char* kConf
    = R"({"newSpread":0,"activeDecks":[1],"collapseTime":1200,"estTimes":true,"sortType":"noteFld",)"
      R"("sortBackwards":false,"curModel":"1615283942071","addToCur":true,"dayLearnFirst":false,)"
      R"("newBury":true,"timeLim":0,"nextPos":1,"curDeck":1,"dueCounts":true})";
// Expected decks text: only deck "1", named Default, whose conf points at options group 1.
const char* kDecks = R"({"1":{"id":1,"timeToday":[0,0],"newToday":[422,-40],"desc":"","collapsed":false,)"
                     R"("lrnToday":[0,0],"mod":1639127379710,"extendNew":10,"dyn":0,"usn":0,"extendRev":50,)"
                     R"("conf":1,"name":"Default","revToday":[422,-40]}})";
// Expected dconf text: the single options group "1", which later tests copy when they add decks or
// groups.
const char* kDconf
    = R"({"1":{"name":"Default","lapse":{"minInt":1,"delays":[10],"mult":0,"leechAction":0,)"
      R"("leechFails":8},"rev":{"perDay":200,"ivlFct":1,"fuzz":0.05,"minSpace":1,"maxIvl":36500,)"
      R"("hardFactor":1.2,"bury":false,"ease4":1.3},"usn":0,"id":1,"autoplay":true,"maxTaken":60,)"
      R"("replayq":true,"mod":0,"timer":0,"new":{"delays":[1,10],"initialFactor":2500,"perDay":20,)"
      R"("ints":[1,4,7],"order":1,"separate":true,"bury":false}}})";

// GoogleTest finds this overload by argument-dependent lookup and uses it in failure output, so a
// failing case is labelled by its language code instead of the struct's raw bytes.
void PrintTo(const GuideCase& value, std::ostream* out)
{
    *out << value.language;
}

// Adds the GuideCase parameter to the collection fixture; the instantiation below runs the TEST_P
// once per language.
class NewCollectionTest : public CollectionTest, public testing::WithParamInterface<GuideCase> { };

} // namespace

TEST_P(NewCollectionTest, HoldsTheDefaultRowDeckGroupAndGuideNotes)
{
    const GuideCase& param = GetParam();
    // The language is set before openCollection(), because the guide notes are written while the
    // collection is created and their fronts differ per language.
    AppCore::instance().setLanguageCode(param.language);
    // t is read before opening, and creation must stamp with this same clock value: mod, scm and
    // ls hold t in milliseconds and crt holds t / 1000, so t = 1700000000123 gives crt 1700000000.
    const qint64 t = now();
    DbService& db = openCollection();

    const auto cols = db.query("col");
    ASSERT_EQ(cols.size(), 1);
    const QVariantMap col = cols.first();
    EXPECT_EQ(col["id"].toLongLong(), 1);
    EXPECT_EQ(col["crt"].toLongLong(), t / 1000);
    EXPECT_EQ(col["mod"].toLongLong(), t);
    EXPECT_EQ(col["scm"].toLongLong(), t);
    EXPECT_EQ(col["ls"].toLongLong(), t);
    EXPECT_EQ(col["ver"].toLongLong(), 11);
    EXPECT_EQ(col["dty"].toLongLong(), 1);
    EXPECT_EQ(col["usn"].toLongLong(), 0);
    // Exact texts: compact, members in the stored order, reals kept as reals.
    EXPECT_EQ(col["conf"].toString(), kConf);
    EXPECT_EQ(col["decks"].toString(), kDecks);
    EXPECT_EQ(col["dconf"].toString(), kDconf);
    QStringList modelKeys;
    // Parsed with OrderedJson so iteration follows the stored key order, which the five model ids
    // must match.
    const OJson models = *OrderedJson::parseObject(col["models"].toString());
    for (auto it = models.begin(); it != models.end(); ++it)
        modelKeys.append(QString::fromStdString(it.key()));
    EXPECT_EQ(modelKeys,
        QStringList({ "1000000000000", "1000000000001", "1000000000002", "1000000000003", "1000000000004" }));

    // Ordering both tables by id pairs notes[i] with cards[i]: notes get t, t + 1, t + 2 and cards
    // get t + 34, t + 35, t + 36.
    DbService::QueryArgs byId;
    byId.orderBy = "id";
    const auto notes = db.query("notes", byId);
    const auto cards = db.query("cards", byId);
    ASSERT_EQ(notes.size(), 3);
    ASSERT_EQ(cards.size(), 3);
    QSet<QString> guids;
    for (int i = 0; i < 3; ++i) {
        const QVariantMap& note = notes[i];
        const QVariantMap& card = cards[i];
        EXPECT_EQ(note["id"].toLongLong(), t + i);
        EXPECT_EQ(card["id"].toLongLong(), t + 34 + i);
        EXPECT_EQ(card["nid"], note["id"]);
        EXPECT_EQ(note["mid"].toLongLong(), 1000000000000);
        EXPECT_EQ(note["mod"].toLongLong(), t / 1000);
        EXPECT_EQ(note["data"].toString(), "670'00");
        EXPECT_EQ(note["tags"].toString(), "");
        // flds joins the fields with the 0x1f unit separator; a guide note has exactly two, and
        // sfld must equal the first.
        const QStringList fields = note["flds"].toString().split(QChar(0x1f));
        ASSERT_EQ(fields.size(), 2);
        // Only the start of each front is given, so startsWith is used; on failure the streamed
        // text shows the field that was actually stored.
        EXPECT_TRUE(fields[0].startsWith(QString::fromUtf8(param.firstFronts[i]))) << fields[0].toStdString();
        EXPECT_EQ(note["sfld"].toString(), fields[0]);
        EXPECT_FALSE(note["guid"].toString().isEmpty());
        // The set keeps each distinct guid once, so three notes must leave three entries.
        guids.insert(note["guid"].toString());
        EXPECT_EQ(card["did"].toLongLong(), 1);
        EXPECT_EQ(card["queue"].toLongLong(), 0);
        EXPECT_EQ(card["type"].toLongLong(), 0);
        EXPECT_EQ(card["mod"].toLongLong(), t / 1000);
        EXPECT_EQ(card["data"].toString(), "");
    }
    EXPECT_EQ(guids.size(), 3);
    EXPECT_EQ(db.count("cards", "did = ?", { 1 }), 3);
    // The file's user_version must carry DbService::kSchemaVersion, and the preferences must
    // record the default model version that was written.
    EXPECT_EQ(
        db.rawQuery("PRAGMA user_version").value(0).value("user_version").toInt(), DbService::kSchemaVersion);
    EXPECT_EQ(AppCore::instance().sp().getString("defaultModelVersion"), QString("2025032908"));
    // The table name is bound, so each table is looked up by name in sqlite_master.
    for (const char* table : { "remarks", "revlog", "graves" })
        EXPECT_EQ(db.count("sqlite_master", "type = 'table' AND name = ?", { table }), 1) << table;
}

// The name generator returns the language code, so the three cases are told apart as zh, en and
// ja; en and ja expect the same fronts.
INSTANTIATE_TEST_SUITE_P(Languages, NewCollectionTest,
    testing::Values(
        GuideCase { "zh", { "<p>Brilo使用指南", "<p><br>2.Brilo如何设置", "<p><br>3.Brilo常用功能" } },
        GuideCase { "en", { "<p>Tolvane User Guide", "<p><br>2. How to set", "<p><br>3. Common Features" } },
        GuideCase { "ja", { "<p>Tolvane User Guide", "<p><br>2. How to set", "<p><br>3. Common Features" } }),
    [](const auto& info) { return std::string(info.param.language); });

using DbServiceTest = CollectionTest;

TEST_F(DbServiceTest, OperationsBindOutsideValuesAndReturnTypedRows)
{
    DbService& db = openCollection();
    // The text closes a quote and appends a statement; insert binds it as a value, so it is stored
    // verbatim.
    const QString hostile = QStringLiteral("x'); DROP TABLE notes; --");
    // With an explicit id, insert returns that rowid, here 5.
    const qint64 id = db.insert("remarks",
        { { "id", 5 }, { "cid", 7 }, { "marks", hostile }, { "data", QByteArray("\0\1", 2) },
            { "mod", 1.5 } },
        DbService::ConflictAlgorithm::None);
    EXPECT_EQ(id, 5);
    auto row = db.queryOne("remarks", "marks = ?", { hostile });
    ASSERT_TRUE(row);
    EXPECT_EQ((*row)["marks"].toString(), hostile);
    EXPECT_FALSE(
        db.rawQuery("SELECT ? AS n", { QVariant() }).value(0).value("n").isValid()); // NULL both ways
    EXPECT_EQ((*row)["data"].toByteArray(), QByteArray("\0\1", 2));
    // Values come back with the storage type they were given: the real 1.5 as Double, integers as
    // LongLong, and the blob with its zero byte intact.
    EXPECT_EQ((*row)["mod"].typeId(), QMetaType::Double);
    EXPECT_EQ((*row)["cid"].typeId(), QMetaType::LongLong);
    EXPECT_EQ(db.count("notes"), 3); // the hostile text did not run

    EXPECT_FALSE(db.queryOne("cards", "id = ?", { 42 }));
    EXPECT_EQ(db.count("cards", "did = ?", { 999 }), 0);
    // The fourth argument replaces the counted expression; all three cards sit in deck 1, so
    // DISTINCT did counts 1.
    EXPECT_EQ(db.count("cards", {}, {}, "DISTINCT did"), 1);

    // Deck 1 holds 3 cards; ordered by id DESC, offset 1 and limit 1 return the middle card. Only
    // the two requested columns come back, and QVariantMap lists its keys sorted, so did comes
    // before id.
    DbService::QueryArgs args;
    args.columns = { "id", "did" };
    args.where = "did = ?";
    args.whereArgs = { 1 };
    args.orderBy = "id DESC";
    args.limit = 1;
    args.offset = 1;
    const auto page = db.query("cards", args);
    ASSERT_EQ(page.size(), 1);
    EXPECT_EQ(page[0].keys(), QStringList({ "did", "id" }));
    // An offset without a limit still applies: 3 cards minus 2 skipped leaves 1.
    DbService::QueryArgs offsetOnly;
    offsetOnly.offset = 2;
    EXPECT_EQ(db.query("cards", offsetOnly).size(), 1);

    // update and rawUpdate return the number of changed rows; the second call puts the same 3
    // cards back to queue 0.
    EXPECT_EQ(db.update("cards", { { "queue", -1 } }, "did = ?", { 1 }), 3);
    EXPECT_EQ(db.rawUpdate("UPDATE cards SET queue = ? WHERE queue = ?", { 0, -1 }), 3);
    EXPECT_EQ(
        db.rawQuery("SELECT count(*) AS n FROM cards WHERE queue = ?", { 0 }).value(0).value("n").toInt(), 3);
    EXPECT_EQ(db.deleteRows("remarks", "id = ?", { 5 }), 1);
    // The only remark was already deleted, so this delete changes 0 rows.
    EXPECT_EQ(db.rawDelete("DELETE FROM remarks"), 0);
    EXPECT_EQ(db.update("remarks", { { "mod", 1 } }), 0); // without where: every row, here none
    db.execute("INSERT INTO remarks (id, cid) VALUES (?, ?)", { 9, 1 });
    // Both statements run in order, so mod goes from 2 to 3.
    db.execute("UPDATE remarks SET mod = 2; UPDATE remarks SET mod = mod + 1");
    EXPECT_EQ(db.queryOne("remarks", "id = 9")->value("mod").toInt(), 3);
}

// Table, where and order text is taken only from literals: text read at run time (typed, imported
// or synced) does not turn into SQL text without the named escape.
static_assert(std::is_constructible_v<SqlText, const char (&)[8]>);
static_assert(!std::is_constructible_v<SqlText, QString>);
static_assert(!std::is_constructible_v<SqlText, const QString&>);
// Only a reference to a char array converts, so a decayed pointer, which may point at text built
// at run time, does not.
static_assert(!std::is_constructible_v<SqlText, const char*>);
static_assert(!std::is_constructible_v<SqlText, QByteArray>);
// The same holds for whole lists and for assignment: a QStringList does not become a list of
// SqlText, and a QString cannot be assigned.
static_assert(!std::is_constructible_v<QList<SqlText>, QStringList>);
static_assert(!std::is_assignable_v<SqlText&, QString>);

// The statement entry points take a literal or a statement built from literals, never a text.
template <typename Text> constexpr bool runsAsSql = requires(DbService& db, const Text& text)
{
    // The requires-expression only checks that the call compiles for Text; nothing is executed.
    db.rawQuery(text);
};
template <typename Text> constexpr bool executesAsSql = requires(DbService& db, const Text& text)
{
    db.execute(text);
};
// rawQuery takes SqlText or SqlStatement, and execute takes SqlStatement; the lines below prove
// that the plain text types are rejected.
static_assert(runsAsSql<SqlText> && runsAsSql<SqlStatement> && executesAsSql<SqlStatement>);
static_assert(!runsAsSql<QString> && !runsAsSql<const char*> && !runsAsSql<QByteArray>);
static_assert(!executesAsSql<QString> && !executesAsSql<const char*>);

TEST_F(DbServiceTest, BuiltStatementsKeepValuesOutOfTheText)
{
    DbService& db = openCollection();
    const QString hostile = QStringLiteral("x'); DELETE FROM remarks; --");
    db.execute(
        SqlStatement("INSERT INTO remarks (id, cid, marks) VALUES (?, ?, ?)").bind(1).bind(10).bind(hostile));
    db.execute(
        SqlStatement("INSERT INTO remarks (id, cid, marks) VALUES (?, ?, ?)").bind(2).bind(20).bind("plain"));
    SqlStatement select("SELECT id, marks FROM remarks WHERE cid >= ?");
    // add appends literal text. addNumber puts 5 into the text itself, since no placeholder
    // follows LIMIT. The final statement carries the bound values 10 and the hostile text.
    select.bind(10).add(" AND marks = ?").bind(hostile).add(" ORDER BY id LIMIT ").addNumber(5);
    const QList<QVariantMap> rows = db.rawQuery(select);
    // Only row 1 matches, and the count of 2 shows that the DELETE inside the value never ran.
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].value("id").toLongLong(), 1);
    EXPECT_EQ(rows[0].value("marks").toString(), hostile);
    EXPECT_EQ(db.count("remarks"), 2);
    // A part added to a statement brings its values along, in place.
    SqlStatement part(" WHERE cid = ?");
    part.bind(20);
    // Adding part appends " WHERE cid = ?" together with its bound 20, so the query returns row 2.
    EXPECT_EQ(
        db.rawQuery(SqlStatement("SELECT id FROM remarks").add(part)).value(0).value("id").toLongLong(), 2);
}

TEST_F(DbServiceTest, TrustedBuiltTextActsLikeTheSameLiteral)
{
    DbService& db = openCollection();
    db.execute("INSERT INTO remarks (id, cid) VALUES (?, ?)", { 1, 10 });
    db.execute("INSERT INTO remarks (id, cid) VALUES (?, ?)", { 2, 20 });
    // The SqlText built from concatenated text must behave exactly like the literal "cid = ?" in
    // both count and deleteRows.
    const SqlText byCid = SqlText::fromTrustedConstant(QStringLiteral("cid") + " = ?");
    EXPECT_EQ(db.count("remarks", byCid, { 20 }), db.count("remarks", "cid = ?", { 20 }));
    EXPECT_EQ(db.deleteRows("remarks", byCid, { 20 }), 1); // the where clause was not dropped
    EXPECT_EQ(db.count("remarks"), 1);
    EXPECT_EQ(db.count("remarks", SqlText::fromTrustedConstant({}), {}), 1); // empty: no where
}

TEST_F(DbServiceTest, FailuresReachTheCallerAsDbError)
{
    DbService& db = openCollection();
    // Both a syntax error and a missing table come back as DbError rather than an empty result.
    EXPECT_THROW(db.rawQuery("SELEC nonsense"), DbError);
    EXPECT_THROW(db.query("no_such_table"), DbError);
    const qint64 card = db.query("cards").value(0).value("id").toLongLong();
    // Reusing an existing card id breaks the primary key. The default insert throws, Ignore
    // returns 0 without writing, and Replace overwrites the row, so did becomes 77.
    EXPECT_THROW(db.insert("cards", { { "id", card }, { "nid", 1 }, { "did", 1 }, { "mod", 0 } }), DbError);
    EXPECT_EQ(db.insert("cards", { { "id", card }, { "nid", 1 }, { "did", 1 }, { "mod", 0 } },
                  DbService::ConflictAlgorithm::Ignore),
        0);
    db.insert("cards", { { "id", card }, { "nid", 1 }, { "did", 77 }, { "mod", 0 } },
        DbService::ConflictAlgorithm::Replace);
    EXPECT_EQ(db.queryOne("cards", "id = ?", { card })->value("did").toInt(), 77);
    // A wrong number of arguments is an error, not a silent NULL.
    EXPECT_THROW(db.rawQuery("SELECT * FROM cards WHERE id = ? AND did = ?", { card }), DbError);
    // An argument with no placeholder to take it throws, and so does a list passed as a single
    // argument.
    EXPECT_THROW(db.rawQuery("SELECT * FROM cards", { card }), DbError);
    EXPECT_THROW(db.rawQuery("SELECT * FROM cards WHERE id = ?", { QVariantList { 1, 2 } }), DbError);

    // After close, every call throws. The try/catch form lets the test check that the message
    // contains "not open", which EXPECT_THROW cannot do.
    db.close();
    EXPECT_FALSE(db.isOpen());
    try {
        db.count("cards");
        FAIL() << "a closed connection must fail";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains("not open"));
    }
}

TEST_F(DbServiceTest, TransactionsCommitRollBackAndNest)
{
    DbService& db = openCollection();
    // transaction commits when the callback returns and passes on the callback's value, here 7.
    const int sum = db.transaction([](DbService& tx) {
        tx.insert("remarks", { { "id", 1 } });
        return 7;
    });
    EXPECT_EQ(sum, 7);
    EXPECT_EQ(db.count("remarks"), 1);

    // The exception from the callback rolls the insert back and reaches the caller as the same
    // std::runtime_error, leaving remarks at 1 and no transaction open.
    EXPECT_THROW(db.transaction([](DbService& tx) {
        tx.insert("remarks", { { "id", 2 } });
        throw std::runtime_error("stop");
    }),
        std::runtime_error);
    EXPECT_EQ(db.count("remarks"), 1);
    EXPECT_FALSE(db.inTransaction());

    // The inner transaction fails on the duplicate id 3, which undoes only its insert of 4; the
    // outer insert of 3 commits, leaving rows 1 and 3.
    db.transaction([](DbService& tx) {
        tx.insert("remarks", { { "id", 3 } });
        try {
            tx.transaction([](DbService& inner) {
                inner.insert("remarks", { { "id", 4 } });
                inner.insert("remarks", { { "id", 3 } }); // constraint: the inner part is undone
            });
        } catch (const DbError&) {
        }
        EXPECT_TRUE(tx.inTransaction());
    });
    EXPECT_EQ(db.count("remarks"), 2);
    EXPECT_TRUE(db.queryOne("remarks", "id = 3"));
    EXPECT_FALSE(db.queryOne("remarks", "id = 4"));

    // A transaction begun by a bulk writer through execute: ours nests inside it.
    db.execute("begin exclusive transaction");
    // The nested transaction does not commit the one opened through execute, so the rollback also
    // removes row 5.
    db.transaction([](DbService& tx) { tx.insert("remarks", { { "id", 5 } }); });
    db.execute("rollback transaction");
    EXPECT_FALSE(db.queryOne("remarks", "id = 5"));
}

TEST_F(DbServiceTest, IdsAreUniqueWithinAMillisecondAndAboveStoredIds)
{
    DbService& db = openCollection();
    const qint64 t = now();
    // newId returns a value above both the clock and the largest stored id, and consecutive calls
    // in one millisecond differ by 1.
    const qint64 first = db.newId("notes");
    const qint64 second = db.newId("notes");
    EXPECT_GT(first, t + 2); // the guide notes hold t .. t + 2
    EXPECT_EQ(second, first + 1);
    EXPECT_GT(db.newId("cards"), second);

    // A stored revlog id of t + 100000 lies above the clock, so the next revlog id is one past it.
    db.insert("revlog",
        { { "id", t + 100000 }, { "cid", 1 }, { "ease", 1 }, { "ivl", 1 }, { "lastIvl", 1 }, { "factor", 0 },
            { "type", 0 } });
    EXPECT_EQ(db.newId("revlog"), t + 100001);
    EXPECT_EQ(db.newId("cards", t + 500000), t + 500000); // a preferred id that is free is kept

    // The group added under key 9000000000000 pushes the next deck id to 9000000000001, even
    // though no deck uses that key.
    OJson dconf = *OrderedJson::parseObject(db.queryOne("col", "id = 1")->value("dconf").toString());
    dconf["9000000000000"] = dconf["1"];
    db.update("col", { { "dconf", OrderedJson::dump(dconf) } }, "id = 1");
    EXPECT_EQ(db.newId("decks"), 9000000000001); // free as a deck key and as an options-group key
    // newId refuses col with a DbError.
    EXPECT_THROW(db.newId("col"), DbError);
}

TEST_F(DbServiceTest, ReConnectRecreatesADeletedFileAndKeepsAnExistingOne)
{
    DbService& db = openCollection();
    db.insert("remarks", { { "id", 1 } });
    // Reconnecting to a file that still exists keeps its rows.
    db.reConnect();
    EXPECT_EQ(db.count("remarks"), 1);

    // The connection is closed before the file is removed. The following reConnect then builds a
    // new collection with the default col row and 3 guide notes, and remarks is empty.
    db.close();
    ASSERT_TRUE(QFile::remove(DbService::getUserDatabasePath()));
    db.reConnect();
    EXPECT_EQ(db.count("remarks"), 0);
    EXPECT_EQ(db.count("notes"), 3);
    EXPECT_EQ(db.count("col"), 1);
}

TEST_F(DbServiceTest, SecondCollectionFileGetsTheDefaultsAndIsSeparate)
{
    DbService& db = openCollection();
    db.deleteRows("cards");
    const QString path = FileService::getUserFilePath() + "/publish.anki2";
    // On failure data holds no object and message explains why. The new file gets its own three
    // guide cards in deck 1, unaffected by the cards deleted from the open collection.
    ResultOf<std::unique_ptr<DbService>> created = DbService::creatNwDb(path);
    auto other = std::move(created.data);
    ASSERT_TRUE(other) << created.message.toStdString();
    EXPECT_EQ(other->count("cards", "did = 1"), 3);
    EXPECT_EQ(other->count("notes"), 3);
    EXPECT_TRUE(
        other->queryOne("col", "id = 1")->value("dconf").toString().startsWith(R"({"1":{"name":"Default")"));
    EXPECT_EQ(db.count("cards"), 0);
}

TEST_F(DbServiceTest, BackupIsACopyMadeThroughSqliteWhileTheFileIsOpen)
{
    DbService& db = openCollection();
    const QString target = FileService::getUserFilePath() + "/backup-copy.anki2";
    // In the middle of our own write the copy is refused, and nothing half-written is left.
    db.execute("begin transaction");
    db.insert("remarks", { { "id", 1 } });
    // While a write transaction is open, backupTo fails with ErrorKind::Storage and a message, and
    // leaves neither the target nor target.part behind.
    const ResultOf<bool> refused = db.backupTo(target);
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(refused.kind, ErrorKind::Storage);
    EXPECT_FALSE(refused.message.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_FALSE(QFileInfo::exists(target + ".part"));
    db.execute("commit");

    // After the commit the copy succeeds. The insert of row 2 that follows reaches only the live
    // file, so the copy keeps 1 remark while the live file has 2.
    const ResultOf<bool> copied = db.backupTo(target);
    ASSERT_TRUE(copied.ok()) << copied.message.toStdString();
    db.insert("remarks", { { "id", 2 } });
    ResultOf<std::unique_ptr<DbService>> opened = DbService::open(target);
    auto copy = std::move(opened.data);
    ASSERT_TRUE(copy) << opened.message.toStdString();
    EXPECT_EQ(copy->count("notes"), 3);
    EXPECT_EQ(copy->count("remarks"), 1);
    EXPECT_EQ(db.count("remarks"), 2);
}

TEST_F(DbServiceTest, SchemaScriptSkipsCommentsEmptyPiecesAndFailingStatements)
{
    DbService& db = openCollection();
    // runSchemaScript returns the number of statements that failed.
    const int failed
        = db.runSchemaScript(QStringLiteral("-- first table !!\n"
                                            "CREATE TABLE t1 (\n"
                                            "a integer\n"
                                            ");\n\n\n"
                                            "CREATE TABLE broken (;\n"
                                            "-- a comment with words;!! CREATE TABLE t2 (b text);\n"
                                            "\n"
                                            "CREATE TABLE t3 (c text);\n"
                                            "\n"));
    // Only the broken CREATE counts as a failure. t2, written on the same line after comment text,
    // is still created, and so are t1, which spans several lines, and t3.
    EXPECT_EQ(failed, 1);
    for (const char* table : { "t1", "t2", "t3" })
        EXPECT_EQ(db.count("sqlite_master", "type = 'table' AND name = ?", { table }), 1) << table;
}

TEST_F(DbServiceTest, ExistingFilesAreOpenedWithoutBeingRebuilt)
{
    QDir().mkpath(FileService::getDatabasesPath());
    sqlite3* raw = nullptr;
    // The file is written directly through sqlite3 so that DbService's creation code never runs on
    // it: a col row with crt 100 and no notes table.
    ASSERT_EQ(sqlite3_open(DbService::getUserDatabasePath().toUtf8().constData(), &raw), SQLITE_OK);
    // Another client's collection without a version stamp, and an older schema version.
    sqlite3_exec(raw,
        "CREATE TABLE col (id integer primary key, crt integer, mod integer, scm integer, ver integer, dty "
        "integer,"
        " usn integer, ls integer, conf text, models text, decks text, dconf text, tags text);"
        "INSERT INTO col VALUES (1, 100, 1, 1, 11, 0, 0, 0, '{}', '{}', '{}', '{}', '{}');",
        nullptr, nullptr, nullptr);
    sqlite3_close(raw);

    DbService& db = openCollection();
    // Opening keeps the existing row and creates no notes table, so the file is not replaced by a
    // new collection; only user_version is set, to 8.
    EXPECT_EQ(db.count("col"), 1);
    EXPECT_EQ(db.queryOne("col", "id = 1")->value("crt").toInt(), 100);
    EXPECT_EQ(db.count("sqlite_master", "name = 'notes'"), 0);
    EXPECT_EQ(db.rawQuery("PRAGMA user_version").value(0).value("user_version").toInt(), 8);

    // A lower stamp is raised back to 8 on reconnect, and the row stays as it was.
    db.execute("PRAGMA user_version = 3");
    db.reConnect();
    EXPECT_EQ(db.rawQuery("PRAGMA user_version").value(0).value("user_version").toInt(), 8);
    EXPECT_EQ(db.queryOne("col", "id = 1")->value("crt").toInt(), 100);

    // A cards table without the indexes of the card lists and today's queues gets them when
    // opened; a notes table added later gets its own on the next opening.
    db.execute(
        "CREATE TABLE cards (id integer primary key, did integer, queue integer, due integer, ivl integer,"
        " type integer)");
    db.reConnect();
    // Each index name is bound and looked up in sqlite_master after the reopen.
    for (const char* index : { "ix_cards_today", "ix_cards_queue_due" })
        EXPECT_EQ(db.count("sqlite_master", "type = 'index' AND name = ?", { QString(index) }), 1) << index;
    // The notes index is created only once a notes table exists and the file is opened again.
    EXPECT_EQ(db.count("sqlite_master", "type = 'index' AND name = 'ix_notes_sfld'"), 0);
    db.execute("CREATE TABLE notes (id integer primary key, sfld integer)");
    db.reConnect();
    EXPECT_EQ(db.count("sqlite_master", "type = 'index' AND name = 'ix_notes_sfld'"), 1);
}

} // namespace db_service_test

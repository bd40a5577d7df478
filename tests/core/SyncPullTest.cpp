#include "service/sync/SyncPull.h"
#include "common/OrderedJson.h"
#include "common/TimeUtil.h"
#include "service/collection/DbService.h"
#include "service/sync/SyncCache.h"
#include "service/sync/SyncReplyFile.h"
#include "service/sync/SyncServerRows.h"
#include "service/sync/SyncTables.h"
#include "support/CollectionDump.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace sync_pull_test {

namespace {

constexpr qint64 kNow = 1715304600000; // 2024-05-10 09:30 in Shanghai, in milliseconds

QVariantMap rowOf(const QString& table, const std::string& json)
{
    auto decoded = SyncTables::decodeRow(table, OJson::parse(json));
    EXPECT_TRUE(decoded.ok()) << decoded.message.toStdString();
    return decoded.data;
}

QVariantMap note(qint64 id, const std::string& guid, qint64 mid, qint64 mod = 1715000000)
{
    return rowOf("notes",
        "[" + std::to_string(id) + ",\"" + guid + "\"," + std::to_string(mid) + "," + std::to_string(mod)
            + ",0,\"\",\"f\\u001fb\",\"f\",0,0,\"\"]");
}

QVariantMap card(qint64 id, qint64 nid, qint64 did = 1, qint64 mod = 1715000000)
{
    return rowOf("cards",
        "[" + std::to_string(id) + "," + std::to_string(nid) + "," + std::to_string(did) + ",0,"
            + std::to_string(mod) + ",0,0,0,0,0,0,0,0,0,0,0,0,\"\"]");
}

QVariantMap review(qint64 id, qint64 cid)
{
    return rowOf("revlog", "[" + std::to_string(id) + "," + std::to_string(cid) + ",0,3,1,0,2500,6000,0]");
}

QVariantMap remark(qint64 id, qint64 cid, qint64 nid)
{
    return rowOf("remarks",
        "[" + std::to_string(id) + "," + std::to_string(cid) + "," + std::to_string(nid)
            + ",\"m\",\"\",\"\",5]");
}

} // namespace

// The pull written into a collection the program made, on a connection of the test's own.
class SyncPullTest : public testing::Test {
public:
    void SetUp() override
    {
        testenv::resetAppState();
        TimeUtil::setClock([] { return kNow; });
        // A collection of this test's own: another test's decks or rows never show up here.
        m_folder = std::make_unique<QTemporaryDir>(testenv::rootPath() + "/pull-XXXXXX");
        auto opened = DbService::open(m_folder->path() + "/collection.anki2");
        ASSERT_TRUE(opened.ok()) << opened.message.toStdString();
        m_db = std::move(opened.data);
        db().deleteRows("revlog");
        db().deleteRows("remarks");
        db().deleteRows("cards");
        db().deleteRows("notes");
        mid = std::stoll(OrderedJson::parseObject(colRow().value("models").toString())->begin().key());
    }
    void TearDown() override
    {
        m_db.reset();
        m_folder.reset();
        testenv::resetAppState();
    }

    DbService& db() { return *m_db; }
    QVariantMap colRow() { return db().queryOne("col", "id = 1").value_or(QVariantMap()); }
    // The maps of the collection as it is now: what the last sync left the server holding.
    SyncMaps synced() { return SyncMaps::fromCollection(db(), colRow()); }
    // A session whose collection records the notes and cards of `had` as the server's, as the
    // last sync left them, and that sent the cards of `sent` whose stamps differ from `had`.
    SyncPull::Session sessionWhereTheServerHad(const SyncMaps& had, const SyncMaps& sent)
    {
        db().transaction([&](DbService& tx) { SyncServerRows::record(tx, had, "42", "sk-1", std::nullopt); });
        SyncPull::Session session;
        session.sentCards.emplace();
        for (auto it = sent.cards.cbegin(); it != sent.cards.cend(); ++it) {
            const auto before = had.cards.constFind(it.key());
            if (before == had.cards.cend() || !before.value() || before.value() != it.value())
                session.sentCards->push_back(it.key().toLongLong());
        }
        std::sort(session.sentCards->begin(), session.sentCards->end());
        session.userId = "42";
        session.key = "sk-2";
        session.lastKey = "sk-1";
        return session;
    }
    void put(const SqlText& table, const QVariantMap& row) { db().insert(table, row); }
    // This device's note 1000 ("mine") with its card 2000, the card's review 3000 and remark
    // 4000; returns what a run then sends: everything the collection holds.
    SyncMaps putMyNoteAndWhatHangsOnIt()
    {
        put("notes", note(1000, "mine", mid));
        put("cards", card(2000, 1000));
        put("revlog", review(3000, 2000));
        put("remarks", remark(4000, 2000, 1000));
        return synced();
    }
    // A download brings every deck, note type and options group: these are the collection's.
    SyncPull everyRecord()
    {
        SyncPull pull;
        for (const auto& [member, records] : { std::pair { "decks", &pull.decks },
                 std::pair { "models", &pull.models }, std::pair { "dconf", &pull.dconf } }) {
            const OJson stored = *OrderedJson::parseObject(colRow().value(member).toString());
            for (const auto& [id, record] : stored.items())
                records->replace.emplace_back(QString::fromStdString(id), record);
        }
        return pull;
    }

    qint64 mid = 0;

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<DbService> m_db;
};

// A download must leave a whole collection. Outside one, a card the pull leaves without its
// note is dropped (the note's deletion wins) and stays in the maps, so that its deletion goes
// up; a note without its note type is still refused.
TEST_F(SyncPullTest, APullThatWouldLeaveCardsOrNotesWithoutWhatTheyNeedIsRefusedOrDropsTheCards)
{
    struct Case {
        const char* name;
        bool download;
        // Writes the local rows and returns the pull.
        std::function<SyncPull(SyncPullTest&)> make;
        bool refused;
        // Cards gone afterwards whose deletion goes up next time.
        QList<qint64> dropped;
    };
    const std::vector<Case> cases {
        { "a download of every card but one note", true,
            [](SyncPullTest& t) {
                SyncPull pull = t.everyRecord();
                pull.notes.replace = { note(101, "a", t.mid) };
                pull.cards.replace = { card(201, 101), card(202, 102), card(203, 103) };
                return pull;
            },
            true, {} },
        { "a complete download", true,
            [](SyncPullTest& t) {
                SyncPull pull = t.everyRecord();
                pull.notes.replace = { note(101, "a", t.mid), note(102, "b", t.mid) };
                pull.cards.replace = { card(201, 101), card(202, 102) };
                return pull;
            },
            false, {} },
        { "a note of a type the collection lacks", false,
            [](SyncPullTest&) {
                SyncPull pull;
                pull.notes.replace = { note(101, "a", 42) };
                pull.cards.replace = { card(201, 101) };
                return pull;
            },
            true, {} },
        { "a card of a note neither side has", false,
            [](SyncPullTest&) {
                SyncPull pull;
                pull.cards.replace = { card(201, 999) };
                pull.revlog.replace = { review(301, 201) };
                return pull;
            },
            false, { 201 } },
        { "a card answered here whose note the pull deletes", false,
            [](SyncPullTest& t) {
                t.put("notes", note(101, "a", t.mid));
                t.put("cards", card(201, 101));
                t.put("revlog", review(301, 201));
                t.put("remarks", remark(401, 201, 101));
                SyncPull pull;
                pull.notes.deleted = { 101 };
                pull.cards.replace = { card(201, 101, 1, 1715000009) };
                return pull;
            },
            false, { 201 } },
        { "a deleted note whose card stays", false,
            [](SyncPullTest& t) {
                t.put("notes", note(101, "a", t.mid));
                t.put("cards", card(201, 101));
                SyncPull pull;
                pull.notes.deleted = { 101 };
                return pull;
            },
            false, { 201 } },
        { "a deleted note type whose notes stay", false,
            [](SyncPullTest& t) {
                t.put("notes", note(101, "a", t.mid));
                t.put("cards", card(201, 101));
                SyncPull pull;
                pull.models.deleted = { QString::number(t.mid) };
                return pull;
            },
            true, {} },
        { "a note and its cards deleted together", false,
            [](SyncPullTest& t) {
                t.put("notes", note(101, "a", t.mid));
                t.put("cards", card(201, 101));
                SyncPull pull;
                pull.notes.deleted = { 101 };
                pull.cards.deleted = { 201 };
                return pull;
            },
            false, {} },
        // What was amiss before the pull does not stop every later sync.
        { "a local card that already had no note", false,
            [](SyncPullTest& t) {
                t.put("cards", card(201, 999));
                SyncPull pull;
                pull.notes.replace = { note(101, "a", t.mid) };
                pull.cards.replace = { card(202, 101) };
                return pull;
            },
            false, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const SqlText& table : { SqlText("cards"), SqlText("notes"), SqlText("revlog"), SqlText("remarks") })
            db().deleteRows(table);
        const SyncPull pull = c.make(*this);
        const QString before = testdb::dumpCollection(db());
        bool incomplete = false;
        SyncMaps maps;
        try {
            maps = pull.apply(db(), c.download, synced(), nullptr);
        } catch (const SyncPull::Incomplete&) {
            incomplete = true;
        }
        EXPECT_EQ(incomplete, c.refused);
        EXPECT_FALSE(db().inTransaction());
        if (c.refused) {
            EXPECT_EQ(testdb::dumpCollection(db()), before);
            continue;
        }
        EXPECT_EQ(db().count("cards", "nid NOT IN (SELECT id FROM notes) AND id <> 201"), 0);
        for (qint64 dropped : c.dropped) {
            EXPECT_FALSE(db().queryOne("cards", "id = ?", { dropped }).has_value());
            EXPECT_EQ(db().count("revlog", "cid = ?", { dropped }), 0);
            EXPECT_EQ(db().count("remarks", "cid = ?", { dropped }), 0);
            // Known to the server: the next change set sends it as deleted.
            EXPECT_TRUE(maps.cards.contains(QString::number(dropped)));
        }
    }
}

TEST_F(SyncPullTest, ANoteWithALocalNotesIdButAnotherGuidIsKeptBesideIt)
{
    // This device's note 1000 and its cards 2000 (with a review and a remark) and 2001, as
    // last synced.
    put("notes", note(1000, "mine", mid, 1715000001));
    put("cards", card(2000, 1000, 1, 1715000001));
    put("cards", card(2001, 1000, 1, 1715000001));
    put("revlog", review(3000, 2000));
    put("remarks", remark(4000, 2000, 1000));
    const SyncMaps before = synced();
    // Another device's note and card made in the same milliseconds, and a later note of its import.
    SyncPull pull;
    pull.notes.replace = { note(1000, "theirs", mid, 1715000002), note(kNow + 5000, "later", mid) };
    pull.cards.replace = { card(2000, 1000, 1, 1715000002), card(kNow + 6000, kNow + 5000) };

    const SyncMaps maps = pull.apply(db(), false, before, nullptr);

    EXPECT_EQ(db().queryOne("notes", "id = 1000")->value("guid").toString(), "theirs");
    EXPECT_EQ(db().count("cards", "nid = 1000"), 1);
    EXPECT_EQ(db().queryOne("cards", "id = 2000")->value("nid").toLongLong(), 1000);
    const auto mine = db().queryOne("notes", "guid = 'mine'");
    ASSERT_TRUE(mine.has_value()) << "this device's note is gone";
    const qint64 movedNote = mine->value("id").toLongLong();
    // Above every id the pull brought, so it cannot take one of them either.
    EXPECT_GT(movedNote, kNow + 5000);
    // Both cards move with their note: a card never changes its note under the same id.
    const QList<qint64> movedCards
        = db().queryIds(SqlStatement("SELECT id FROM cards WHERE nid = ? ORDER BY id").bind(movedNote));
    ASSERT_EQ(movedCards.size(), 2);
    EXPECT_GT(movedCards[0], kNow + 6000);
    EXPECT_FALSE(db().queryOne("cards", "id = 2001").has_value());
    EXPECT_EQ(db().queryOne("revlog", "id = 3000")->value("cid").toLongLong(), movedCards[0]);
    const QVariantMap myRemark = *db().queryOne("remarks", "id = 4000");
    EXPECT_EQ(myRemark.value("cid").toLongLong(), movedCards[0]);
    EXPECT_EQ(myRemark.value("nid").toLongLong(), movedNote);

    // The shared ids are the other device's now; what moved counts as new, so it goes up next
    // time. The only id sent as deleted is 2001, this device's own card that left it.
    EXPECT_EQ(maps.notes.value("1000"), 1715000002);
    EXPECT_EQ(maps.cards.value("2000"), 1715000002);
    EXPECT_FALSE(maps.notes.contains(QString::number(movedNote)));
    for (qint64 moved : movedCards)
        EXPECT_FALSE(maps.cards.contains(QString::number(moved)));
    EXPECT_FALSE(maps.revlog.contains("3000"));
    EXPECT_FALSE(maps.remarks.contains("4000"));
    const SyncMaps now = synced();
    QStringList deleted;
    for (const auto& [cached, current] :
        { std::pair { maps.notes, now.notes }, std::pair { maps.cards, now.cards },
            std::pair { maps.revlog, now.revlog }, std::pair { maps.remarks, now.remarks } }) {
        for (const QString& id : cached.keys())
            if (!current.contains(id))
                deleted << id;
    }
    EXPECT_EQ(deleted, QStringList { "2001" });
}

// A pulled deletion of an id this device uses for a row the server never had from it (not in
// the maps of the last sync) is of another device's row: this device's note or card moves to a
// new id with what hangs on it, and goes up next time. A row the server had is deleted.
TEST_F(SyncPullTest, APulledDeletionOfAnIdThisDeviceMadeForARowOfItsOwnKeepsThatRow)
{
    struct Case {
        const char* name;
        bool synced; // the server had this device's note and card
        bool deletesNote;
        bool deletesCard;
        bool bringsNoteAgain; // the same note comes back in the pull
        bool kept; // the note keeps its card, review and remark
        bool moved; // under new ids
    };
    const Case cases[] {
        { "the note and its card, never synced", false, true, true, false, true, true },
        { "the note only, never synced", false, true, false, false, true, true },
        { "the card only, never synced", false, false, true, false, true, true },
        { "the note and its card, synced", true, true, true, false, false, false },
        { "the note, brought again", false, true, false, true, true, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const SqlText& table : { SqlText("cards"), SqlText("notes"), SqlText("revlog"), SqlText("remarks") })
            db().deleteRows(table);
        const SyncMaps lastSync = synced();
        const SyncMaps sent = putMyNoteAndWhatHangsOnIt();
        SyncPull pull;
        if (c.deletesNote)
            pull.notes.deleted = { 1000 };
        if (c.deletesCard)
            pull.cards.deleted = { 2000 };
        if (c.bringsNoteAgain)
            pull.notes.replace = { note(1000, "mine", mid, 1715000005) };

        const SyncPull::Session session = sessionWhereTheServerHad(c.synced ? sent : lastSync, sent);
        const SyncMaps maps = pull.apply(db(), false, sent, nullptr, nullptr, &session);

        const auto mine = db().queryOne("notes", "guid = 'mine'");
        ASSERT_EQ(mine.has_value(), c.kept);
        EXPECT_EQ(db().count("cards", "nid NOT IN (SELECT id FROM notes)"), 0);
        if (!c.kept) {
            EXPECT_EQ(db().count("cards"), 0);
            continue;
        }
        const qint64 nid = mine->value("id").toLongLong();
        const auto myCard = db().queryOne("cards", "nid = ?", { nid });
        ASSERT_TRUE(myCard.has_value());
        const qint64 cid = myCard->value("id").toLongLong();
        EXPECT_EQ(db().queryOne("revlog", "id = 3000").value_or(QVariantMap()).value("cid").toLongLong(), cid);
        const QVariantMap myRemark = db().queryOne("remarks", "id = 4000").value_or(QVariantMap());
        EXPECT_EQ(myRemark.value("cid").toLongLong(), cid);
        EXPECT_EQ(myRemark.value("nid").toLongLong(), nid);
        EXPECT_EQ(nid != 1000 || cid != 2000, c.moved);
        if (!c.moved)
            continue;
        EXPECT_GT(nid != 1000 ? nid : cid, kNow - 1);
        // What moved is new to the server and goes up next time; the old ids are not sent as
        // deleted. A note that stayed is the one this run sent.
        EXPECT_EQ(maps.notes.contains(QString::number(nid)), nid == 1000);
        EXPECT_FALSE(maps.cards.contains(QString::number(cid)));
        EXPECT_EQ(maps.notes.contains("1000"), nid == 1000);
        EXPECT_FALSE(maps.revlog.contains("3000"));
        EXPECT_FALSE(maps.remarks.contains("4000"));
    }
}

// The pull may bring back what this run sent of a row that then moves: a review and a remark
// of this device's card, under the card's old id. They follow the card to its new id again.
TEST_F(SyncPullTest, ReviewsAndRemarksThePullBringsBackFollowTheirMovedCard)
{
    const SyncMaps lastSync = synced();
    const SyncMaps sent = putMyNoteAndWhatHangsOnIt();
    SyncPull pull;
    pull.notes.deleted = { 1000 };
    pull.cards.deleted = { 2000 };
    pull.revlog.replace = { review(3000, 2000) };
    pull.remarks.replace = { remark(4000, 2000, 1000) };

    const SyncPull::Session session = sessionWhereTheServerHad(lastSync, sent);
    const SyncMaps maps = pull.apply(db(), false, sent, nullptr, nullptr, &session);

    const auto mine = db().queryOne("notes", "guid = 'mine'");
    ASSERT_TRUE(mine.has_value());
    const qint64 cid = db().queryOne("cards", "nid = ?", { mine->value("id") })->value("id").toLongLong();
    EXPECT_NE(cid, 2000);
    EXPECT_EQ(db().queryOne("revlog", "id = 3000")->value("cid").toLongLong(), cid);
    EXPECT_EQ(db().queryOne("remarks", "id = 4000")->value("cid").toLongLong(), cid);
    EXPECT_EQ(db().queryOne("remarks", "id = 4000")->value("nid"), mine->value("id"));
    EXPECT_FALSE(maps.revlog.contains("3000"));
    EXPECT_FALSE(maps.remarks.contains("4000"));
}

// Rows staged on disk as the pages came are written as the same rows in memory would be: in
// the order they came (a later row of an id replaces an earlier one), after the deletions.
TEST_F(SyncPullTest, StagedPagesAreWrittenLikeTheSameRowsInMemory)
{
    const auto pageOne = OJson::parse(R"({
        "cards": {"replace": [[2000,1000,1,0,1715000001,0,0,0,0,0,0,0,0,0,0,0,0,""],
                              [2001,1001,1,0,1715000001,0,0,0,0,0,0,0,0,0,0,0,0,""],
                              [2000,1000,1,0,1715000009,0,0,0,0,0,0,0,0,0,0,0,0,"later"]],
                  "delete": [2002]},
        "revlog": {"replace": [[3000,2000,0,3,1,0,2500,6000,0]]},
        "remarks": {"replace": [[4000,2000,1000,"m","","",5]]},
        "notes": {"replace": [[1000,"a","MID",1715000001,0,"","f\u001fb","f",0,0,""]], "delete": [1002],
                  "last_id": 1000}
    })");
    const auto pageTwo = OJson::parse(R"({"replace": [[1001,"b","MID",1715000001,0,"","g\u001fline\nbreak","g",0,0,""],
        [1000,"a","MID",1715000007,0,"","f2\u001fb","f2",0,0,""]], "last_id": null})");
    const auto withMid = [this](OJson json) {
        std::string text = json.dump();
        for (size_t at = text.find("\"MID\""); at != std::string::npos; at = text.find("\"MID\""))
            text.replace(at, 5, std::to_string(mid));
        return OJson::parse(text);
    };
    // The replies as they come: parsed whole, or written to a file and read from it as a stream
    // (their envelopes around them).
    QTemporaryDir replies;
    const auto fromFile = [&](const OJson& data, const std::vector<SyncReplyFile::Streamed>& streamed,
                              SyncPull::StreamedRows& rows) {
        QFile file(replies.filePath("reply.json"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray::fromStdString(OJson { { "result_code", 1 }, { "data", data } }.dump()));
        file.close();
        auto read = SyncReplyFile::read(file.fileName(), streamed,
            [&rows](const QString& table, const OJson& row) { rows.add(table, row); });
        EXPECT_TRUE(read.ok()) << read.message.toStdString();
        return read.data.value("data", OJson());
    };
    const auto written = [&](bool staged, bool streamed) {
        for (const SqlText& table : { SqlText("cards"), SqlText("notes"), SqlText("revlog"), SqlText("remarks") })
            db().deleteRows(table);
        put("notes", note(1002, "gone", mid));
        put("cards", card(2002, 1002));
        std::shared_ptr<SyncPullStage> stage = staged ? SyncPullStage::create() : nullptr;
        if (staged) {
            EXPECT_NE(stage, nullptr);
        }
        SyncPull::StreamedRows firstRows(stage.get());
        auto pull = streamed ? SyncPull::parseFirst(
                        fromFile(withMid(pageOne), SyncPull::firstReplyRows(), firstRows), stage, &firstRows)
                             : SyncPull::parseFirst(withMid(pageOne), stage);
        EXPECT_TRUE(pull.ok()) << pull.message.toStdString();
        SyncPull::StreamedRows pageRows(stage.get());
        auto page = streamed
            ? SyncPull::parseNotesPage(
                fromFile(withMid(pageTwo), SyncPull::notesPageRows(), pageRows), stage.get(), &pageRows)
            : SyncPull::parseNotesPage(withMid(pageTwo), stage.get());
        EXPECT_TRUE(page.ok()) << page.message.toStdString();
        EXPECT_TRUE(pull.data.addNotesPage(page.data).ok());
        EXPECT_EQ(pull.data.cards.replace.isEmpty(), staged);
        EXPECT_EQ(pull.data.notes.deleted, QList<qint64>({ 1002 }));
        EXPECT_EQ(pull.data.cards.deleted, QList<qint64>({ 2002 }));
        const SyncMaps maps = pull.data.apply(db(), false, synced(), nullptr);
        return std::pair { testdb::dumpCollection(db()), maps };
    };
    const auto inMemory = written(false, false);
    for (const auto& [staged, streamed] :
        { std::pair { true, false }, std::pair { true, true }, std::pair { false, true } }) {
        SCOPED_TRACE(std::string(staged ? "staged" : "kept") + (streamed ? ", read from a file" : ""));
        const auto other = written(staged, streamed);
        EXPECT_EQ(other.first, inMemory.first);
        EXPECT_EQ(other.second, inMemory.second);
    }
    EXPECT_EQ(db().queryOne("cards", "id = 2000")->value("data").toString(), "later");
    EXPECT_EQ(db().queryOne("notes", "id = 1000")->value("sfld").toString(), "f2");
    EXPECT_EQ(db().queryOne("notes", "id = 1001")->value("flds").toString(), QString("g") + QChar(0x1f) + "line\nbreak");
    EXPECT_FALSE(db().queryOne("notes", "id = 1002").has_value());
    // The stage's folder goes with the pull.
    EXPECT_TRUE(QDir(SyncPullStage::stagingRoot()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot));
}

// A reply read from its file as a stream is taken only whole: a truncated or malformed file is
// refused, and a row that is not one of its table's refuses the pull as it would in memory,
// whatever rows the file holds after it.
TEST_F(SyncPullTest, AReplyFileIsTakenOnlyWhole)
{
    const std::string card = "[2000,1000,1,0,1715000001,0,0,0,0,0,0,0,0,0,0,0,0,\"\"]";
    const std::string whole = R"({"result_code":1,"data":{"cards":{"replace":[)" + card + "," + card
        + R"(]},"revlog":{"replace":[[3000,2000,0,3,1,0,2500,6000,0]]}}})";
    struct Case {
        const char* name;
        std::string text;
        const char* failure; // nothing: the file is read, and the pull may still refuse a row
        const char* refusal = nullptr;
    };
    const std::vector<Case> cases {
        { "whole", whole, nullptr },
        { "cut inside a row", whole.substr(0, whole.find(card) + card.size() / 2), "reply not read" },
        { "cut after a row", whole.substr(0, whole.find(card) + card.size()), "reply not read" },
        { "cut before its end", whole.substr(0, whole.size() - 1), "reply not read" },
        { "empty", "", "reply not read" },
        { "text after the reply", whole + "x", "reply not read" },
        { "not JSON inside a row", R"({"result_code":1,"data":{"cards":{"replace":[[2000,1000,1,x]]}}})",
            "reply not read" },
        { "a list twice", R"({"result_code":1,"data":{"cards":{"replace":[)" + card + R"(],"replace":[]}}})",
            "reply not read" },
        { "a row of the wrong length",
            R"({"result_code":1,"data":{"cards":{"replace":[[2000,1000,1]]},"revlog":{"replace":[[3000,2000,0,3,1,0,2500,6000,0]]}}})",
            nullptr, "cards" },
    };
    QTemporaryDir folder;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const QString path = folder.filePath("reply.json");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray::fromStdString(test.text));
        file.close();
        auto stage = SyncPullStage::create();
        ASSERT_NE(stage, nullptr);
        SyncPull::StreamedRows rows(stage.get());
        QStringList seen;
        auto read = SyncReplyFile::read(
            path, SyncPull::firstReplyRows(), [&](const QString& table, const OJson& row) {
                seen << table;
                rows.add(table, row);
            });
        if (test.failure) {
            EXPECT_FALSE(read.ok());
            EXPECT_TRUE(read.message.startsWith(test.failure)) << read.message.toStdString();
            continue;
        }
        ASSERT_TRUE(read.ok()) << read.message.toStdString();
        // The streamed lists are left empty; the rest of the reply is kept.
        EXPECT_EQ(read.data["result_code"], 1);
        EXPECT_EQ(read.data["data"]["cards"]["replace"], OJson::array());
        auto pull = SyncPull::parseFirst(read.data["data"], stage, &rows);
        if (test.refusal) {
            EXPECT_FALSE(pull.ok());
            const auto inMemory = SyncPull::parseFirst(OJson::parse(test.text)["data"]);
            EXPECT_EQ(pull.message, inMemory.message);
            EXPECT_FALSE(inMemory.ok());
            continue;
        }
        ASSERT_TRUE(pull.ok()) << pull.message.toStdString();
        EXPECT_EQ(seen, QStringList({ "cards", "cards", "revlog" }));
        EXPECT_EQ(stage->count("cards"), 2);
        EXPECT_EQ(stage->count("revlog"), 1);
        EXPECT_EQ(stage->highestId("revlog"), 3000);
    }
}

TEST_F(SyncPullTest, RowsWithTheSameIdAndTheSameNoteOrGuidAreReplacedInPlace)
{
    put("notes", note(1000, "same", mid, 1715000001));
    put("cards", card(2000, 1000, 1, 1715000001));
    SyncPull pull;
    pull.notes.replace = { note(1000, "same", mid, 1715000002) };
    pull.cards.replace = { card(2000, 1000, 1, 1715000002) };

    const SyncMaps maps = pull.apply(db(), false, synced(), nullptr);

    EXPECT_EQ(db().count("notes"), 1);
    EXPECT_EQ(db().count("cards"), 1);
    EXPECT_EQ(db().queryOne("cards", "id = 2000")->value("mod").toLongLong(), 1715000002);
    EXPECT_EQ(maps, synced());
}

TEST_F(SyncPullTest, CardsWhoseDeckIsGoneMoveToTheDefaultDeckAndGoUpNextTime)
{
    OJson decks = *OrderedJson::parseObject(colRow().value("decks").toString());
    decks["7"] = OJson { { "id", 7 }, { "name", "gone" }, { "conf", 1 }, { "mod", 1715000000 } };
    db().update("col", { { "decks", OrderedJson::dump(decks) } }, "id = 1");
    put("notes", note(1000, "a", mid));
    put("cards", card(2000, 1000, 7));
    put("cards", card(2001, 1000, 1));
    const SyncMaps before = synced();
    SyncPull pull;
    pull.decks.deleted = { "7" };
    // A pulled card may point at a deck that is gone just as well.
    pull.notes.replace = { note(1001, "b", mid) };
    pull.cards.replace = { card(2002, 1001, 8) };

    const SyncMaps maps = pull.apply(db(), false, before, nullptr);

    EXPECT_EQ(db().queryOne("cards", "id = 2000")->value("did").toLongLong(), 1);
    EXPECT_EQ(db().queryOne("cards", "id = 2002")->value("did").toLongLong(), 1);
    EXPECT_EQ(db().queryOne("cards", "id = 2000")->value("mod").toLongLong(), kNow / 1000);
    EXPECT_EQ(db().queryOne("cards", "id = 2001")->value("mod").toLongLong(), 1715000000);
    EXPECT_FALSE(maps.cards.contains("2000"));
    EXPECT_FALSE(maps.cards.contains("2002"));
    EXPECT_EQ(maps.cards.value("2001"), 1715000000);
}

// Deck 1 can be deleted, here or on another device: the cards a pull finds without their deck
// go to it all the same, made again in the same transaction, and it goes up next time.
TEST_F(SyncPullTest, TheDefaultDeckIsMadeAgainWhenCardsWithoutTheirDeckNeedIt)
{
    struct Case {
        const char* name;
        bool localDeckOneGone; // deleted on this device before the pull
        bool pullDeletesDeckOne;
        bool optionsGroupOneGone;
        bool homelessCard;
    };
    const Case cases[] {
        { "the pull deletes it", false, true, false, true },
        { "this device deleted it", true, false, false, true },
        { "and its options group too", false, true, true, true },
        { "no card needs it", false, true, false, false },
    };
    const QVariantMap fresh = colRow();
    // The collection file is the suite's: later tests find its decks as they were.
    const auto restore = qScopeGuard([this, fresh] {
        db().update("col", { { "decks", fresh.value("decks") }, { "dconf", fresh.value("dconf") } }, "id = 1");
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const SqlText& table : { SqlText("cards"), SqlText("notes") })
            db().deleteRows(table);
        OJson decks = *OrderedJson::parseObject(fresh.value("decks").toString());
        OJson dconf = *OrderedJson::parseObject(fresh.value("dconf").toString());
        decks["7"] = OJson { { "id", 7 }, { "name", "gone" }, { "conf", 1 }, { "mod", 1715000000 } };
        decks["9"] = OJson { { "id", 9 }, { "name", "kept" }, { "conf", 1 }, { "mod", 1715000000 } };
        dconf["5"] = OJson { { "id", 5 }, { "name", "other" }, { "mod", 0 } };
        if (c.localDeckOneGone)
            decks.erase("1");
        if (c.optionsGroupOneGone)
            dconf.erase("1");
        db().update("col", { { "decks", OrderedJson::dump(decks) }, { "dconf", OrderedJson::dump(dconf) } }, "id = 1");
        put("notes", note(1000, "a", mid));
        put("cards", card(2000, 1000, c.homelessCard ? 7 : 9));
        const SyncMaps before = synced();
        SyncPull pull;
        pull.decks.deleted = { "7" };
        if (c.pullDeletesDeckOne)
            pull.decks.deleted.append("1");

        const SyncMaps maps = pull.apply(db(), false, before, nullptr);

        const OJson after = *OrderedJson::parseObject(colRow().value("decks").toString());
        const OJson groups = *OrderedJson::parseObject(colRow().value("dconf").toString());
        EXPECT_EQ(db().count("cards",
                      "did NOT IN (SELECT CAST(key AS INTEGER) FROM json_each((SELECT decks FROM col WHERE id = 1)))"),
            0);
        if (!c.homelessCard) {
            EXPECT_FALSE(after.contains("1"));
            continue;
        }
        ASSERT_TRUE(after.contains("1"));
        EXPECT_EQ(after["1"]["id"], 1);
        EXPECT_EQ(after["1"]["mod"], kNow / 1000);
        EXPECT_TRUE(groups.contains(OrderedJson::keyText(after["1"]["conf"]).toStdString()));
        EXPECT_EQ(db().queryOne("cards", "id = 2000")->value("did").toLongLong(), 1);
        // New to the server: the deck and the moved card go up next time.
        EXPECT_FALSE(maps.decks.contains("1"));
        EXPECT_FALSE(maps.cards.contains("2000"));
    }
}

} // namespace sync_pull_test

#include "FakeSyncServer.h"
#include "service/collection/CollectionChanges.h"

#include "common/Global.h"
#include "common/JobSteps.h"
#include "common/LoginSession.h"
#include "common/OrderedJson.h"
#include "common/Preferences.h"
#include "common/ServiceConfig.h"
#include "common/TimeUtil.h"
#include "common/Translations.h"
#include "common/ZipArchive.h"
#include "common/net/DioManager.h"
#include "service/cards/CardActions.h"
#include "service/collection/AppCore.h"
#include "service/collection/BackgroundWork.h"
#include "service/collection/DbService.h"
#include "service/decks/DeckEditor.h"
#include "service/decks/DecksService.h"
#include "service/files/DiskRoom.h"
#include "service/files/FileService.h"
#include "service/notes/NoteSaveService.h"
#include "service/study/StudySession.h"
#include "service/sync/CollectionSync.h"
#include "service/sync/SyncCache.h"
#include "service/sync/SyncPull.h"
#include "service/sync/SyncPullStage.h"
#include "service/sync/SyncTables.h"
#include "support/CollectionDump.h"
#include "support/FakeServer.h"
#include "support/LogCapture.h"
#include "support/QtWait.h"
#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <sqlite3.h>

namespace collection_sync_test {

using namespace syncfixture;

namespace {

QByteArray reply(int code, const OJson& data = nullptr, const std::string& info = "")
{
    OJson body { { "result_code", code }, { "result_info", info } };
    if (!data.is_null())
        body["data"] = data;
    return QByteArray::fromStdString(body.dump());
}

OJson bodyOf(const RecordedRequest& request)
{
    return OJson::parse(request.body.toStdString());
}

OJson dataOf(const RecordedRequest& request)
{
    return OJson::parse(bodyOf(request)["data"].get<std::string>());
}

QStringList pathsOf(const QList<RecordedRequest>& requests)
{
    QStringList paths;
    for (const RecordedRequest& request : requests)
        paths << request.path.mid(1) + (request.parts.isEmpty() ? "" : " (file)");
    return paths;
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString cacheText()
{
    QString text;
    for (const QString& key : SyncCache::kFileKeys)
        text += key + "=" + QString::fromUtf8(readFile(SyncCache::filePath(key))) + "\n";
    return text;
}

// On a worker thread: returns once the thread was asked to stop (or after 30 s), so that the
// worker goes on only with the stop in place.
void waitForStopRequest()
{
    QDeadlineTimer deadline(30000);
    while (!QThread::currentThread()->isInterruptionRequested() && !deadline.hasExpired())
        QThread::msleep(1);
}

} // namespace

class CollectionSyncTest : public testing::Test {
protected:
    struct Run {
        bool done = false;
        int stopped = 0;
        bool storageFull = false;
        bool closed = false;
        QString failure;
        QStringList statuses;
        QString heading;
        QStringList modes;
        bool finished() const { return done || stopped > 0; }
    };

    void SetUp() override
    {
        for (const char* name : { "XDG_DATA_HOME", "XDG_CONFIG_HOME" })
            m_env[name] = qgetenv(name);
        testenv::resetAppState();
        setNow(QDateTime(QDate(2024, 5, 10), QTime(9, 30)).toMSecsSinceEpoch());
        log = std::make_unique<testsupport::LogCapture>();
        newServer();
        signIn(kUser);
        AppCore::instance().init();
        pointAtServer();
    }

    void TearDown() override
    {
        sync.reset();
        fake.reset();
        server.reset();
        for (const auto& [name, value] : m_env)
            qputenv(name.c_str(), value);
        log.reset();
        testenv::resetAppState();
        m_devices.reset();
    }

    void newServer(const QString& user = kUser)
    {
        fake.reset();
        if (!server)
            server = std::make_unique<FakeServer>();
        fake = std::make_unique<FakeSyncServer>(*server, user, kToken);
        pointAtServer();
    }

    void pointAtServer()
    {
        if (AppCore::instance().isInitialized())
            AppCore::instance().sp().setString(ServiceConfig::kServerBaseUrlKey, server->baseUrl());
    }

    static void signIn(const QString& user)
    {
        LoginSession::setCurrent({ kToken, QString(user).toLongLong() });
    }

    // Another machine with folders of its own (collection, preferences, caches), made afresh for
    // each test: a later test that names the same device starts from nothing.
    void switchToDevice(const QString& name)
    {
        sync.reset();
        AppCore::instance().resetForTesting();
        CollectionChanges::forget();
        if (!m_devices)
            m_devices = std::make_unique<QTemporaryDir>(testenv::rootPath() + "/devices-XXXXXX");
        const QString base = m_devices->path() + "/" + name;
        for (const char* variable : { "XDG_DATA_HOME", "XDG_CONFIG_HOME" }) {
            const QString path = base + "/" + variable;
            QDir().mkpath(path);
            qputenv(variable, path.toUtf8());
        }
        AppCore::instance().init();
        pointAtServer();
    }

    void setNow(qint64 milliseconds)
    {
        *m_now = milliseconds;
        TimeUtil::setClock([now = m_now] { return *now; });
    }
    qint64 now() const { return *m_now; }

    DbService& db() { return AppCore::instance().db(); }
    Preferences& sp() { return AppCore::instance().sp(); }
    DbService* programDb() { return AppCore::instance().hasDb() ? &AppCore::instance().db() : nullptr; }
    QVariantMap colRow() { return db().queryOne("col", "id = 1").value_or(QVariantMap()); }
    // Changes this device's decks as a deck edit does (the collection row's decks and mod).
    void setDecks(const std::function<void(OJson&)>& change)
    {
        OJson decks = *OrderedJson::parseObject(colRow().value("decks").toString());
        change(decks);
        db().update("col", { { "decks", OrderedJson::dump(decks) }, { "mod", now() } }, "id = 1");
    }
    // Device a syncs (after `changeA`, on a), device b joins by merging an hour later, and a syncs
    // again: both hold what a held. Leaves a as this device.
    void joinDevices(const QString& a, const QString& b, const std::function<void()>& changeA = {})
    {
        switchToDevice(a);
        if (changeA)
            changeA();
        ASSERT_TRUE(run().done) << log->text().toStdString();
        setNow(now() + 3600000);
        switchToDevice(b);
        ASSERT_TRUE(run("merge").done) << log->text().toStdString();
        switchToDevice(a);
        ASSERT_TRUE(run().done) << log->text().toStdString();
    }
    // Device a makes decks 5 to lastDeck and the devices join: both hold the decks, an hour
    // later. Leaves a as this device.
    void shareDecks(const QString& a, const QString& b, int lastDeck = 5)
    {
        joinDevices(a, b, [this, lastDeck] {
            setDecks([this, lastDeck](OJson& decks) {
                for (int id = 5; id <= lastDeck; ++id)
                    decks[std::to_string(id)] = OJson { { "id", id }, { "name", "共享" + std::to_string(id) },
                        { "conf", 1 }, { "mod", now() / 1000 } };
            });
        });
    }
    // A remark of this device's on the card and note, under an id of its own; returns the id.
    qint64 addRemark(qint64 cid, qint64 nid)
    {
        const qint64 id = 1715300000500;
        db().insert("remarks",
            { { "id", id }, { "cid", cid }, { "nid", nid }, { "marks", "m" }, { "voices", "" },
                { "data", "" }, { "mod", TimeUtil::nowSecond() } });
        return id;
    }

    // Starts a run; with a mode given, answers the server's mode question with it.
    Run& start(const QString& mode = {})
    {
        m_run = Run();
        sync = std::make_unique<CollectionSync>(nullptr, programDb(), sp());
        QObject::connect(sync.get(), &CollectionSync::statusChanged,
            [this](const QString& text) { m_run.statuses << text; });
        QObject::connect(
            sync.get(), &CollectionSync::notice, [this](const QString& text) { notices << text; });
        QObject::connect(sync.get(), &CollectionSync::syncDone, [this] { m_run.done = true; });
        QObject::connect(sync.get(), &CollectionSync::syncStopped, [this] { ++m_run.stopped; });
        QObject::connect(sync.get(), &CollectionSync::storageFull, [this] { m_run.storageFull = true; });
        QObject::connect(sync.get(), &CollectionSync::closeRequested, [this] { m_run.closed = true; });
        QObject::connect(
            sync.get(), &CollectionSync::failed, [this](const QString& text) { m_run.failure = text; });
        QObject::connect(sync.get(), &CollectionSync::modeChoiceRequested,
            [this, mode](const QString& heading, const QStringList& modes) {
                m_run.heading = heading;
                m_run.modes = modes;
                if (!mode.isEmpty())
                    sync->chooseMode(mode);
            });
        sync->getSyncKey();
        return m_run;
    }

    Run& run(const QString& mode = {})
    {
        start(mode);
        EXPECT_TRUE(waitUntil(
            [this, mode] { return m_run.finished() || (mode.isEmpty() && !m_run.modes.isEmpty()); }, 15000));
        return m_run;
    }

    // A first sync that leaves the caches and the last sync key in place.
    void firstSync()
    {
        ASSERT_TRUE(run().done) << log->text().toStdString();
        server->clearRequests();
        log->clear();
    }

    QList<RecordedRequest> requestsTo(const QString& path) const
    {
        QList<RecordedRequest> found;
        for (const RecordedRequest& request : server->requests())
            if (request.path == "/" + path)
                found << request;
        return found;
    }

    // What the user is told: the run's notices and the network layer's own toasts.
    QStringList toasts() const
    {
        QStringList shown = notices;
        for (const QString& message : log->messages())
            if (message.startsWith(QLatin1String("errrorText:")))
                shown << message.mid(int(strlen("errrorText:")));
        return shown;
    }

    qint64 addNote(const QString& front, qint64 did = 1)
    {
        const qint64 nid = db().newId("notes");
        db().insert("notes",
            { { "id", nid }, { "guid", db().newGuid() }, { "mid", 1000000000000LL },
                { "mod", TimeUtil::nowSecond() }, { "usn", 0 }, { "tags", "" },
                { "flds", front + QChar(0x1f) + "back" }, { "sfld", front }, { "csum", 0 }, { "flags", 0 },
                { "data", "" } });
        const qint64 cid = db().newId("cards");
        db().insert("cards",
            { { "id", cid }, { "nid", nid }, { "did", did }, { "ord", 0 }, { "mod", TimeUtil::nowSecond() },
                { "usn", 0 }, { "type", 0 }, { "queue", 0 }, { "due", 0 }, { "ivl", 0 }, { "factor", 0 },
                { "reps", 0 }, { "lapses", 0 }, { "left", 0 }, { "odue", 0 }, { "odid", 0 }, { "flags", 0 },
                { "data", "" } });
        return nid;
    }

    QList<qint64> addNotes(int count)
    {
        QList<qint64> ids;
        db().transaction([&](DbService&) {
            for (int i = 0; i < count; ++i)
                ids << addNote(QString::number(i));
        });
        return ids;
    }

    qint64 addReview(qint64 cid)
    {
        const qint64 id = db().newId("revlog");
        db().insert("revlog",
            { { "id", id }, { "cid", cid }, { "usn", 0 }, { "ease", 3 }, { "ivl", 1 }, { "lastIvl", 0 },
                { "factor", 2500 }, { "time", 6000 }, { "type", 0 } });
        return id;
    }

    // This device's rows of a table by id, in the form the server keeps them.
    std::map<qint64, OJson> localRows(const SqlText& table)
    {
        std::map<qint64, OJson> rows;
        for (const QVariantMap& row : db().query(table, DbQueryArgs()))
            rows[row.value("id").toLongLong()] = SyncTables::encodeRow(table.toString(), row);
        return rows;
    }

    // This device's cards, notes and reviews in the server's form, one row a line by id: two
    // devices hold the same data when these texts are equal.
    QString snapshot()
    {
        QString text;
        for (const SqlText& table : { SqlText("cards"), SqlText("notes"), SqlText("revlog") }) {
            DbQueryArgs args;
            args.orderBy = "id";
            for (const QVariantMap& row : db().query(table, args))
                text += QString::fromStdString(SyncTables::encodeRow(table.toString(), row).dump()) + "\n";
        }
        return text;
    }

    qint64 firstCardId()
    {
        return db().rawQuery("SELECT min(id) AS id FROM cards").value(0).value("id").toLongLong();
    }

    std::unique_ptr<testsupport::LogCapture> log;
    std::unique_ptr<FakeServer> server;
    std::unique_ptr<FakeSyncServer> fake;
    std::unique_ptr<CollectionSync> sync;
    QStringList notices;

private:
    Run m_run;
    std::map<std::string, QByteArray> m_env;
    std::unique_ptr<QTemporaryDir> m_devices;
    std::shared_ptr<qint64> m_now = std::make_shared<qint64>(0);
};

TEST_F(CollectionSyncTest, FirstSyncUploadsTheWholeCollectionAsAZipAndWritesTheCaches)
{
    const QVariantMap col = colRow();
    const Run& result = run();
    ASSERT_TRUE(result.done) << log->text().toStdString();
    EXPECT_TRUE(result.closed);
    EXPECT_EQ(result.stopped, 0);
    EXPECT_TRUE(fake->violations().isEmpty()) << fake->violations().join("\n").toStdString();
    EXPECT_EQ(pathsOf(server->requests()),
        QStringList({ "api/sync/getKey", "api/sync/postData (file)", "api/sync/pullData", "api/sync/commit",
            "api/sync/verification" }));

    // getKey: no last key yet, the deck summary with card counts, no mode.
    OJson decks = *OrderedJson::parseObject(col.value("decks").toString());
    decks["1"]["card_count"] = 3;
    const OJson getKey = bodyOf(requestsTo("api/sync/getKey").value(0));
    EXPECT_EQ(getKey,
        (OJson { { "last_session_key", "0" }, { "terminal_crt", col.value("crt").toLongLong() },
            { "terminal_decks", OrderedJson::dump(decks).toStdString() }, { "terminal_time", now() / 1000 },
            { "user_id", "42" } }));

    // The upload: a zip holding only a readable collection.anki2, with the session's fields.
    const RecordedRequest upload = requestsTo("api/sync/postData").value(0);
    EXPECT_EQ(upload.header("token"), kToken.toUtf8());
    ASSERT_EQ(upload.parts.size(), 3);
    EXPECT_EQ(upload.part("file")->fileName, "tempMedia.zip");
    EXPECT_EQ(upload.part("user_id")->content, "42");
    EXPECT_EQ(upload.part("session_key")->content, "sk-1");
    const auto entries = ZipArchive::read(upload.part("file")->content);
    ASSERT_TRUE(entries.ok());
    ASSERT_EQ(entries.data.size(), 1);
    EXPECT_EQ(entries.data.first().name, "collection.anki2");
    QTemporaryDir dir;
    const QString copy = dir.path() + "/c.anki2";
    QFile file(copy);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(entries.data.first().data);
    file.close();
    auto uploaded = DbService::open(copy).data;
    ASSERT_TRUE(uploaded);
    EXPECT_EQ(uploaded->count("notes"), 3);
    EXPECT_EQ(uploaded->count("cards"), 3);

    EXPECT_EQ(bodyOf(requestsTo("api/sync/pullData").value(0)),
        (OJson { { "last_id", "0" }, { "session_key", "sk-1" }, { "user_id", "42" } }));
    EXPECT_EQ(bodyOf(requestsTo("api/sync/commit").value(0)),
        (OJson { { "session_key", "sk-1" }, { "user_id", "42" } }));
    const OJson verification = bodyOf(requestsTo("api/sync/verification").value(0));
    EXPECT_EQ(verification["terminal_note_count"], 3);
    EXPECT_EQ(verification["terminal_remarks_count"], 0);
    EXPECT_EQ(verification["user_id"], "42");
    EXPECT_EQ(verification["terminal_crt"], col.value("crt").toLongLong());
    // Deck stamps kept in milliseconds are sent in seconds here, as stored in getKey.
    ASSERT_GT(decks["1"]["mod"].get<qint64>(), 1000000000000LL);
    OJson verifiedDecks = decks;
    verifiedDecks["1"]["mod"] = decks["1"]["mod"].get<qint64>() / 1000;
    EXPECT_EQ(verification["terminal_decks"], OrderedJson::dump(verifiedDecks).toStdString());

    EXPECT_EQ(sp().getString("lastSyncKey"), "sk-1");
    EXPECT_EQ(sp().getBool("syncStates"), false);
    const auto caches = SyncCache::read();
    ASSERT_TRUE(caches.has_value());
    EXPECT_EQ(*caches, SyncMaps::fromCollection(db(), colRow()));
    EXPECT_EQ(caches->cards.size(), 3);
    EXPECT_FALSE(QFile::exists(FileService::getDocumentsPath() + "/tempMedia.zip"));
    EXPECT_TRUE(QDir(FileService::getDocumentsPath()).entryList({ "sync-*" }, QDir::Dirs).isEmpty());
    EXPECT_EQ(result.statuses.first(), "检查数据中");
    EXPECT_TRUE(result.statuses.contains(changeLangeString("上传数据中")));
    EXPECT_TRUE(result.statuses.contains(changeLangeString("下载数据中")));
    EXPECT_EQ(result.statuses.last(), changeLangeString("提交数据中～"));
    EXPECT_TRUE(toasts().contains("数据库同步成功！"));
}

TEST_F(CollectionSyncTest, IncrementalSyncSendsExactlyWhatChangedInMemberOrder)
{
    const qint64 guideNote = addNote("gone");
    firstSync();
    setNow(now() + 120000);

    // A card change, a deleted note (with its card), a renamed deck and a new review.
    const qint64 changedCard = firstCardId();
    db().update("cards", { { "ivl", 4 }, { "mod", TimeUtil::nowSecond() } }, "id = ?", { changedCard });
    const qint64 goneCard = db().queryOne("cards", "nid = ?", { guideNote })->value("id").toLongLong();
    db().deleteRows("cards", "nid = ?", { guideNote });
    db().deleteRows("notes", "id = ?", { guideNote });
    OJson decks = *OrderedJson::parseObject(colRow().value("decks").toString());
    decks["1"]["name"] = "改名";
    decks["1"]["mod"] = TimeUtil::nowSecond();
    db().update("col", { { "decks", OrderedJson::dump(decks) } }, "id = 1");
    const qint64 review = addReview(changedCard);
    const QVariantMap col = colRow();

    ASSERT_TRUE(run().done) << log->text().toStdString();
    EXPECT_EQ(pathsOf(server->requests()),
        QStringList({ "api/sync/getKey", "api/sync/postData", "api/sync/pullData", "api/sync/commit",
            "api/sync/verification" }));
    EXPECT_EQ(bodyOf(requestsTo("api/sync/getKey").value(0))["last_session_key"], "sk-1");

    const RecordedRequest post = requestsTo("api/sync/postData").value(0);
    const OJson body = bodyOf(post);
    EXPECT_EQ(body["user_id"], "42");
    EXPECT_EQ(body["session_key"], "sk-2");
    OJson colReplace = OJson::object();
    for (auto it = col.cbegin(); it != col.cend(); ++it)
        if (it.key() != "decks" && it.key() != "dconf" && it.key() != "models")
            colReplace[it.key().toStdString()] = OrderedJson::fromVariant(it.value());
    const OJson cardRow = SyncTables::encodeRow("cards", *db().queryOne("cards", "id = ?", { changedCard }));
    const OJson reviewRow = SyncTables::encodeRow("revlog", *db().queryOne("revlog", "id = ?", { review }));
    const OJson expected {
        { "col", { { "replace", colReplace } } },
        { "decks", { { "replace", { { "1", decks["1"] } } }, { "delete", OJson::array() } } },
        { "dconf", { { "replace", OJson::object() }, { "delete", OJson::array() } } },
        { "models", { { "replace", OJson::object() }, { "delete", OJson::array() } } },
        { "cards", { { "replace", OJson::array({ cardRow }) }, { "delete", OJson::array({ goneCard }) } } },
        { "notes", { { "replace", OJson::array() }, { "delete", OJson::array({ guideNote }) } } },
        { "remarks", { { "replace", OJson::array() }, { "delete", OJson::array() } } },
        { "revlog", { { "replace", OJson::array({ reviewRow }) }, { "delete", OJson::array() } } },
    };
    // Ordered comparison: the members must come in this order too.
    EXPECT_EQ(dataOf(post).dump(), expected.dump());
    EXPECT_EQ(cardRow[9], 4);
    EXPECT_EQ(fake->rows("cards").count(goneCard), 0u);
    EXPECT_EQ(fake->records("decks")["1"]["name"], "改名");
    EXPECT_EQ(sp().getString("lastSyncKey"), "sk-2");
}

TEST_F(CollectionSyncTest, ChangedNotesGoInPagesOfTheServersPageSize)
{
    const struct {
        int notes;
        std::vector<size_t> pages;
    } cases[] = { { 250, { 100, 100, 50 } }, { 100, { 100 } }, { 101, { 100, 1 } } };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.notes);
        newServer();
        SyncCache::disown(sp());
        firstSync();
        const QList<qint64> added = addNotes(row.notes);

        ASSERT_TRUE(run().done) << log->text().toStdString();
        const auto posts = requestsTo("api/sync/postData");
        ASSERT_EQ(size_t(posts.size()), row.pages.size());
        QList<qint64> sent;
        for (int i = 0; i < posts.size(); ++i) {
            const OJson data = dataOf(posts[i]);
            const OJson& notes = i == 0 ? data["notes"]["replace"] : data;
            EXPECT_EQ(notes.size(), row.pages[size_t(i)]) << "page " << i;
            for (const OJson& note : notes)
                sent << note[0].get<qint64>();
        }
        EXPECT_EQ(sent, added);
        // The pull starts after the last page.
        const auto paths = pathsOf(server->requests());
        EXPECT_EQ(paths.indexOf("api/sync/pullData"), 1 + int(row.pages.size()));
        EXPECT_EQ(fake->rows("notes").size(), size_t(db().count("notes")));
        server->clearRequests();
    }
}

TEST_F(CollectionSyncTest, TwoPagePullIsAppliedWithDeletionsReplacementsAndEmptyTextsForNulls)
{
    firstSync();
    const qint64 goneCard = firstCardId();
    const qint64 keptNote = db().queryOne("cards", "id = ?", { goneCard })->value("nid").toLongLong();
    const qint64 noteA = 1715300000001, noteB = 1715300000002, newCard = 1715300000100;
    const OJson first {
        { "col", { { "replace", nullptr } } },
        { "decks", { { "replace", nullptr }, { "delete", nullptr } } },
        { "models", { { "replace", nullptr }, { "delete", nullptr } } },
        { "dconf", { { "replace", nullptr }, { "delete", nullptr } } },
        { "cards",
            { { "replace",
                  OJson::array({ OJson::array(
                      { newCard, noteA, 1, 0, 1715300000, 3, 2, 2, 12, 9, 2500, 4, 1, 0, 0, 0, 0, "" }) }) },
                { "delete", OJson::array({ goneCard }) } } },
        { "notes",
            { { "replace",
                  OJson::array({ OJson::array({ noteA, nullptr, 1000000000000LL, 1715300000, 0, nullptr,
                      "正面\x1f背面", nullptr, 0, 0, nullptr }) }) },
                { "delete", nullptr }, { "last_id", noteA } } },
        { "remarks", { { "replace", nullptr }, { "delete", nullptr } } },
        { "revlog", { { "replace", nullptr }, { "delete", nullptr } } },
    };
    const OJson second { { "replace",
                             OJson::array({ OJson::array({ noteB, "g-b", 1000000000000LL, 1715300001, 0, "t",
                                 "b\x1f"
                                 "c",
                                 "b", 7, 0, "" }) }) },
        { "last_id", nullptr } };
    fake->script("api/sync/pullData", FakeReply::json(reply(1, first)));
    fake->script("api/sync/pullData", FakeReply::json(reply(1, second)));
    // The pages stand for a server whose copy holds these rows: it takes the summary.
    fake->script("api/sync/verification", FakeReply::json(reply(1)));

    const Run& result = run();
    ASSERT_TRUE(result.done) << log->text().toStdString();
    const auto pulls = requestsTo("api/sync/pullData");
    ASSERT_EQ(pulls.size(), 2);
    EXPECT_EQ(bodyOf(pulls[0])["last_id"], "0");
    EXPECT_EQ(
        bodyOf(pulls[1]), (OJson { { "last_id", noteA }, { "session_key", "sk-2" }, { "user_id", "42" } }));
    EXPECT_TRUE(result.statuses.contains(changeLangeString("下载数据中") + "1"));

    EXPECT_FALSE(db().queryOne("cards", "id = ?", { goneCard }).has_value());
    EXPECT_TRUE(db().queryOne("notes", "id = ?", { keptNote }).has_value());
    EXPECT_EQ(SyncTables::encodeRow("cards", *db().queryOne("cards", "id = ?", { newCard })),
        first["cards"]["replace"][0]);
    const QVariantMap a = *db().queryOne("notes", "id = ?", { noteA });
    for (const char* column : { "guid", "tags", "sfld", "data" })
        EXPECT_EQ(a.value(column), QVariant(QString(""))) << column;
    EXPECT_EQ(a.value("flds").toString(), QString::fromUtf8("正面\x1f背面"));
    EXPECT_EQ(
        SyncTables::encodeRow("notes", *db().queryOne("notes", "id = ?", { noteB })), second["replace"][0]);
    // The caches know the pulled rows, so they are not sent back next time.
    const auto caches = SyncCache::read();
    ASSERT_TRUE(caches.has_value());
    EXPECT_EQ(caches->cards.value(QString::number(newCard)), 1715300000);
    EXPECT_FALSE(caches->cards.contains(QString::number(goneCard)));
    EXPECT_EQ(caches->notes.value(QString::number(noteB)), 1715300001);
    EXPECT_EQ(*caches, SyncMaps::fromCollection(db(), colRow()));
}

TEST_F(CollectionSyncTest, AFailedSecondPullPageLeavesCollectionCachesAndKeyUntouched)
{
    const OJson badRow = OJson::array({ 1715300000002LL, "g", 1000000000000LL, 1 });
    // A page that comes a byte now and then is stopped by the floor on a bulk transfer's pace,
    // shortened here from 16 KB a minute to 2 KB a second.
    DioManager* dio = DioManager::getInstance();
    const DioManager::Timeouts downloadWaits = dio->downloadTimeouts;
    dio->downloadTimeouts.floorBytes = 2 * 1024;
    dio->downloadTimeouts.floorWindowMs = 1000;
    const auto restoreWaits = qScopeGuard([dio, downloadWaits] { dio->downloadTimeouts = downloadWaits; });
    FakeReply trickling
        = FakeReply::json(reply(1, OJson { { "replace", OJson::array() }, { "last_id", nullptr } }));
    trickling.chunks.clear();
    for (int i = 0; i < 3000; ++i)
        trickling.chunks << QByteArray(1, ' ');
    trickling.chunkDelayMs = 100;
    const struct {
        const char* name;
        FakeReply page;
        const char* toast;
        // A code the server gave ends the run with its dialog; a page this side cannot use, a
        // refused session or a lost page leave the failure shown in the dialog.
        bool closes;
    } cases[] = {
        { "server error", FakeReply::json(reply(0, nullptr, "服务器繁忙")), "服务器繁忙", true },
        { "short row",
            FakeReply::json(
                reply(1, OJson { { "replace", OJson::array({ badRow }) }, { "last_id", nullptr } })),
            "同步失败：下载云端数据时出错", false },
        { "text in an integer column",
            FakeReply::json(reply(1,
                OJson { { "replace",
                            OJson::array({ OJson::array(
                                { 1715300000002LL, "g", "x", 1, 0, "", "a", "a", 0, 0, "" }) }) },
                    { "last_id", nullptr } })),
            "同步失败：下载云端数据时出错", false },
        { "last_id standing still",
            FakeReply::json(
                reply(1, OJson { { "replace", OJson::array() }, { "last_id", 1715300000001LL } })),
            "同步失败：下载云端数据时出错", false },
        { "session refused", FakeReply::json(reply(401, nullptr, "请登录")), "请先登录，再进行云同步",
            false },
        { "broken connection", FakeReply::broken(), "同步失败：下载云端数据时出错", false },
        { "not JSON", FakeReply::bytes("<html>", "text/html"), "同步失败：下载云端数据时出错", false },
        { "trickling page", trickling, "下载过慢，已停止，请检查网络后重试", false },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        newServer();
        SyncCache::disown(sp());
        firstSync();
        addNote("local change");
        sp().setBool("syncStates", true);
        const QString collection = testdb::dumpCollection(db());
        const QString caches = cacheText();
        const OJson first {
            { "cards",
                { { "replace",
                      OJson::array({ OJson::array({ 1715300000100LL, 1715300000001LL, 1, 0, 1, 0, 0, 0, 0, 0,
                          0, 0, 0, 0, 0, 0, 0, "" }) }) },
                    { "delete", OJson::array({ firstCardId() }) } } },
            { "notes",
                { { "replace",
                      OJson::array({ OJson::array(
                          { 1715300000001LL, "g", 1000000000000LL, 1, 0, "", "a", "a", 0, 0, "" }) }) },
                    { "last_id", 1715300000001LL } } },
        };
        fake->script("api/sync/pullData", FakeReply::json(reply(1, first)));
        fake->script("api/sync/pullData", row.page);

        const Run& result = run();
        EXPECT_FALSE(result.done);
        EXPECT_EQ(result.stopped, 1);
        EXPECT_EQ(result.closed, row.closes);
        EXPECT_EQ(result.failure, row.toast);
        EXPECT_TRUE(toasts().contains(row.toast)) << toasts().join(",").toStdString();
        EXPECT_TRUE(requestsTo("api/sync/commit").isEmpty());
        EXPECT_EQ(testdb::dumpCollection(db()), collection);
        EXPECT_FALSE(db().inTransaction());
        EXPECT_EQ(cacheText(), caches);
        EXPECT_EQ(sp().getString("lastSyncKey"), "sk-1");
        EXPECT_EQ(sp().getBool("syncStates"), true);
        server->clearRequests();
        log->clear();
    }
}

TEST_F(CollectionSyncTest, DownloadChosenOnTheServersQuestionReplacesEverythingLocal)
{
    // Another device's data on the server.
    const OJson deck { { "id", 5 }, { "name", "云端" }, { "conf", 1 }, { "mod", 1715000000 } };
    fake->putRecord("decks", "5", deck);
    const OJson model = (*OrderedJson::parseObject(colRow().value("models").toString()))["1000000000000"];
    fake->putRecord("models", "1000000000000", model);
    fake->putRecord("dconf", "1", (*OrderedJson::parseObject(colRow().value("dconf").toString()))["1"]);
    fake->putRow("notes",
        OJson::array(
            { 1700000000001LL, "g1", 1000000000000LL, 1700000000, 0, "", "云\x1f端", "云", 0, 0, "" }));
    fake->putRow("cards",
        OJson::array({ 1700000000002LL, 1700000000001LL, 5, 0, 1700000000, 0, 2, 2, 30, 20, 2500, 5, 0, 0, 0,
            0, 0, "" }));
    fake->putRow("revlog", OJson::array({ 1700000000003LL, 1700000000002LL, 0, 3, 20, 10, 2500, 5000, 1 }));
    fake->setOfferedModes(false, true, false);
    addNote("only here");

    Run& asked = run();
    EXPECT_FALSE(asked.finished());
    EXPECT_EQ(asked.heading, "请选择同步方式");
    EXPECT_EQ(asked.modes, QStringList({ "download" }));

    sync->chooseMode("download");
    ASSERT_TRUE(waitUntil([&] { return asked.finished(); }, 15000));
    ASSERT_TRUE(asked.done) << log->text().toStdString();
    EXPECT_EQ(pathsOf(server->requests()),
        QStringList({ "api/sync/getKey", "api/sync/getKey", "api/sync/pullData", "api/sync/commit",
            "api/sync/verification" }));
    EXPECT_EQ(bodyOf(requestsTo("api/sync/getKey").value(1))["action"], "download");

    EXPECT_EQ(db().count("notes"), 1);
    EXPECT_EQ(db().count("cards"), 1);
    EXPECT_EQ(db().count("revlog"), 1);
    EXPECT_EQ(SyncTables::encodeRow("cards", *db().queryOne("cards", "id = ?", { 1700000000002LL })),
        fake->rows("cards").at(1700000000002LL));
    const OJson decks = *OrderedJson::parseObject(colRow().value("decks").toString());
    EXPECT_EQ(decks, (OJson { { "5", deck } }));
    EXPECT_EQ(OrderedJson::parseObject(colRow().value("models").toString())->size(), 1u);
    // The local collection as it was is kept in the backups folder.
    const QStringList backups = QDir(FileService::getUserFilePath() + "/backup").entryList({ "*.anki2" });
    ASSERT_EQ(backups.size(), 1);
    auto backup = DbService::open(FileService::getUserFilePath() + "/backup/" + backups.first()).data;
    ASSERT_TRUE(backup);
    EXPECT_EQ(backup->count("notes"), 4);
    EXPECT_EQ(*SyncCache::read(), SyncMaps::fromCollection(db(), colRow()));
}

TEST_F(CollectionSyncTest, ADownloadWithoutDecksOrNoteTypesIsRefused)
{
    for (const char* missing : { "decks", "models" }) {
        SCOPED_TRACE(missing);
        newServer();
        fake->putRecord("decks", "5", OJson { { "id", 5 }, { "name", "云端" }, { "mod", 1 } });
        fake->putRecord("models", "1000000000000", OJson { { "id", 1000000000000LL }, { "mod", 1 } });
        fake->putRow("notes",
            OJson::array({ 1700000000001LL, "g1", 1000000000000LL, 1700000000, 0, "", "a", "a", 0, 0, "" }));
        fake->removeRecords(missing);
        const QString before = testdb::dumpCollection(db());

        const Run& result = run("download");
        EXPECT_EQ(result.stopped, 1);
        EXPECT_TRUE(toasts().contains("同步失败：云端数据未能写入本地"));
        EXPECT_EQ(testdb::dumpCollection(db()), before);
        EXPECT_TRUE(requestsTo("api/sync/commit").isEmpty());
        EXPECT_FALSE(sp().getString("lastSyncKey").has_value());
        server->clearRequests();
        log->clear();
    }
}

// The first reply carries every card and review. It goes to disk as it arrives and is read
// from there, so a reply far larger than a sync page may take in memory is still downloaded
// whole; its file and the staged rows are gone once the run ends.
TEST_F(CollectionSyncTest, AFirstPullLargerThanAPageInMemoryIsDownloadedFromDisk)
{
    constexpr qint64 kPageInMemory = 64 * 1024;
    DioManager::setSyncPageLimitForTesting(kPageInMemory);
    const auto restoreLimit = qScopeGuard([] { DioManager::setSyncPageLimitForTesting(0); });
    const OJson deck { { "id", 5 }, { "name", "云端" }, { "conf", 1 }, { "mod", 1715000000 } };
    fake->putRecord("decks", "5", deck);
    const OJson model = (*OrderedJson::parseObject(colRow().value("models").toString()))["1000000000000"];
    fake->putRecord("models", "1000000000000", model);
    fake->putRecord("dconf", "1", (*OrderedJson::parseObject(colRow().value("dconf").toString()))["1"]);
    constexpr int kNotes = 1500;
    qint64 firstReplyBytes = 0;
    for (int i = 0; i < kNotes; ++i) {
        const qint64 nid = 1700000000000LL + i;
        fake->putRow("notes",
            OJson::array({ nid, "g" + std::to_string(i), 1000000000000LL, 1700000000, 0, "", "云\x1f端", "云",
                0, 0, "" }));
        const OJson card = OJson::array(
            { nid + 5000000, nid, 5, 0, 1700000000, 0, 2, 2, 30, 20, 2500, 5, 0, 0, 0, 0, 0, "" });
        const OJson review = OJson::array({ nid + 9000000, nid + 5000000, 0, 3, 20, 10, 2500, 5000, 1 });
        fake->putRow("cards", card);
        fake->putRow("revlog", review);
        firstReplyBytes += qint64(card.dump().size() + review.dump().size());
    }
    ASSERT_GT(firstReplyBytes, 2 * kPageInMemory);

    const Run& result = run("download");
    ASSERT_TRUE(result.done) << log->text().toStdString();
    EXPECT_EQ(db().count("notes"), kNotes);
    EXPECT_EQ(db().count("cards"), kNotes);
    EXPECT_EQ(db().count("revlog"), kNotes);
    EXPECT_EQ(
        SyncTables::encodeRow("cards", *db().queryOne("cards", "id = ?", { 1700000000000LL + 5000000 + 7 })),
        fake->rows("cards").at(1700000000000LL + 5000000 + 7));
    EXPECT_EQ(*SyncCache::read(), SyncMaps::fromCollection(db(), colRow()));
    EXPECT_TRUE(waitUntil(
        [] {
            return QDir(SyncPullStage::stagingRoot())
                .isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        },
        15000));
    EXPECT_TRUE(fake->violations().isEmpty()) << fake->violations().join("\n").toStdString();
}

// A pull reply that ends early or does not hold what the protocol says stops the run before
// anything is written, and leaves neither the reply's file nor staged rows behind.
TEST_F(CollectionSyncTest, ATruncatedOrMalformedPullReplyFailsCleanly)
{
    const OJson card = OJson::array(
        { 1700000000002LL, 1700000000001LL, 1, 0, 1700000000, 0, 2, 2, 30, 20, 2500, 5, 0, 0, 0, 0, 0, "" });
    const std::string whole = OJson {
        { "result_code", 1 }, { "result_info", "" },
        { "data", { { "cards", { { "replace", OJson::array({ card, card, card }) } } } } }
    }.dump();
    const OJson badRow { { "result_code", 1 }, { "result_info", "" },
        { "data",
            { { "cards", { { "replace", OJson::array({ card, OJson::array({ 1, 2 }), card }) } } } } } };
    const std::vector<std::pair<const char*, FakeReply>> cases {
        { "connection broken inside the rows",
            FakeReply::broken(QByteArray::fromStdString(whole), qint64(whole.size() / 2)) },
        { "body ends inside the rows",
            FakeReply::json(QByteArray::fromStdString(whole.substr(0, whole.size() / 2))) },
        { "a row of the wrong length", FakeReply::json(QByteArray::fromStdString(badRow.dump())) },
    };
    for (const auto& [name, reply] : cases) {
        SCOPED_TRACE(name);
        newServer();
        fake->putRecord("decks", "5", OJson { { "id", 5 }, { "name", "云端" }, { "mod", 1 } });
        fake->putRecord("models", "1000000000000", OJson { { "id", 1000000000000LL }, { "mod", 1 } });
        fake->script("api/sync/pullData", reply);
        const QString before = testdb::dumpCollection(db());

        const Run& result = run("download");
        EXPECT_EQ(result.stopped, 1);
        EXPECT_EQ(testdb::dumpCollection(db()), before);
        EXPECT_TRUE(requestsTo("api/sync/commit").isEmpty());
        EXPECT_TRUE(waitUntil(
            [] {
                return QDir(SyncPullStage::stagingRoot())
                    .isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
            },
            15000));
        server->clearRequests();
        log->clear();
    }
}

TEST_F(CollectionSyncTest, UploadChosenSendsTheWholeFileWithTheModeEvenAfterEarlierSyncs)
{
    firstSync();
    addNote("x");
    fake->script("api/sync/getKey",
        FakeReply::json(
            reply(1501, OJson { { "upload", true }, { "download", true }, { "merge", false } }, "选择")));
    const Run& result = run("upload");
    ASSERT_TRUE(result.done) << log->text().toStdString();
    EXPECT_EQ(result.modes, QStringList({ "upload", "download" }));
    EXPECT_EQ(result.heading, "选择");
    EXPECT_EQ(pathsOf(server->requests()),
        QStringList({ "api/sync/getKey", "api/sync/getKey", "api/sync/postData (file)", "api/sync/pullData",
            "api/sync/commit", "api/sync/verification" }));
    const OJson again = bodyOf(requestsTo("api/sync/getKey").value(1));
    EXPECT_EQ(again["action"], "upload");
    EXPECT_EQ(again["last_session_key"], "sk-1");
    EXPECT_EQ(fake->rows("notes").size(), 4u);
}

// Where the server refuses a step, or the session cannot be opened or committed for the network,
// the run is told, stopped and its dialog closed; a lost network request is said as the network's
// failure first, then the run's. A lost page between the two and a summary not taken leave the
// failure shown in the dialog with its close button.
TEST_F(CollectionSyncTest, FailuresAtTheSessionsEndsCloseTheDialogAndOthersKeepIt)
{
    const struct {
        const char* name;
        bool syncedBefore;
        const char* path;
        FakeReply answer;
        const char* toast;
        bool closes;
        bool networkFirst = false; // "网络错误～" comes just before the toast
    } cases[] = {
        { "session refused", false, "api/sync/getKey", FakeReply::json(reply(0, nullptr, "服务器繁忙")),
            "服务器繁忙", true },
        { "session without data", false, "api/sync/getKey", FakeReply::json(reply(1, nullptr, "没有会话")),
            "没有会话", true },
        { "session request lost", false, "api/sync/getKey", FakeReply::broken(), "同步失败", true, true },
        { "whole file refused", false, "api/sync/postData", FakeReply::json(reply(0, nullptr, "拒收")),
            "文件上传出错～", true },
        { "changes refused", true, "api/sync/postData", FakeReply::json(reply(0, nullptr, "拒收")), "拒收",
            true },
        { "pull refused", true, "api/sync/pullData", FakeReply::json(reply(0, nullptr, "拒收")), "拒收",
            true },
        { "commit refused", true, "api/sync/commit", FakeReply::json(reply(0, nullptr, "拒收")), "拒收",
            true },
        { "commit lost", true, "api/sync/commit", FakeReply::broken(), "同步失败", true, true },
        { "pull lost", true, "api/sync/pullData", FakeReply::broken(), "同步失败：下载云端数据时出错",
            false },
        { "summary refused", true, "api/sync/verification", FakeReply::json(reply(0, nullptr, "拒收")),
            "拒收", false },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        newServer();
        SyncCache::disown(sp());
        if (row.syncedBefore) {
            firstSync();
            addNote("x");
        }
        notices.clear();
        fake->script(row.path, row.answer);
        const Run& result = run();
        EXPECT_FALSE(result.done);
        EXPECT_EQ(result.stopped, 1);
        EXPECT_FALSE(result.storageFull);
        EXPECT_EQ(result.closed, row.closes);
        EXPECT_EQ(result.failure, row.toast);
        EXPECT_TRUE(toasts().contains(row.toast)) << toasts().join(",").toStdString();
        if (row.networkFirst)
            EXPECT_EQ(notices.mid(notices.size() - 2), (QStringList { "网络错误～", row.toast }))
                << notices.join(",").toStdString();
        else
            EXPECT_FALSE(notices.contains("网络错误～")) << notices.join(",").toStdString();
        EXPECT_EQ(server->requests().last().path, "/" + QString(row.path));
        server->clearRequests();
        log->clear();
    }
}

TEST_F(CollectionSyncTest, FullCloudStorageStopsTheRunAndKeepsTheDialogOpen)
{
    for (const char* path : { "api/sync/getKey", "api/sync/postData", "api/sync/commit" }) {
        SCOPED_TRACE(path);
        newServer();
        SyncCache::disown(sp());
        firstSync();
        addNote("x");
        const QString before = cacheText();
        fake->script(path, FakeReply::json(reply(10001, nullptr, "full")));
        const Run& result = run();
        EXPECT_TRUE(result.storageFull);
        EXPECT_EQ(result.stopped, 1);
        EXPECT_FALSE(result.closed);
        EXPECT_FALSE(result.done);
        EXPECT_TRUE(toasts().contains("云空间不足～"));
        EXPECT_EQ(cacheText(), before);
        EXPECT_EQ(sp().getString("lastSyncKey"), "sk-1");
        EXPECT_EQ(server->requests().last().path, "/" + QString(path));
        server->clearRequests();
        log->clear();
    }
}

TEST_F(CollectionSyncTest, ANotesPageTheServerRefusesStopsTheRunAndIsSentAgainNextTime)
{
    fake->setPageSize(100);
    firstSync();
    const QList<qint64> added = addNotes(250);
    sp().setBool("syncStates", true);
    const QString caches = cacheText();
    // The change set is taken, the first further page is not.
    fake->script("api/sync/postData", FakeReply::json(reply(1)));
    fake->script("api/sync/postData", FakeReply::json(reply(0, nullptr, "页面出错")));

    Run& failed = run();
    EXPECT_EQ(failed.stopped, 1);
    EXPECT_TRUE(toasts().contains("页面出错"));
    EXPECT_EQ(pathsOf(server->requests()),
        QStringList({ "api/sync/getKey", "api/sync/postData", "api/sync/postData" }));
    EXPECT_EQ(cacheText(), caches);
    EXPECT_EQ(sp().getString("lastSyncKey"), "sk-1");
    EXPECT_EQ(sp().getBool("syncStates"), true);

    server->clearRequests();
    ASSERT_TRUE(run().done) << log->text().toStdString();
    QList<qint64> sent;
    const auto posts = requestsTo("api/sync/postData");
    for (int i = 0; i < posts.size(); ++i) {
        const OJson data = dataOf(posts[i]);
        for (const OJson& note : i == 0 ? data["notes"]["replace"] : data)
            sent << note[0].get<qint64>();
    }
    EXPECT_EQ(sent, added);
    EXPECT_EQ(sp().getBool("syncStates"), false);
}

TEST_F(CollectionSyncTest, MissingOrDamagedCachesWithoutARecordOfTheServersRowsSendTheirRecordsAsNew)
{
    for (const char* damage : { "missing", "not json", "empty", "text stamps", "not text" }) {
        SCOPED_TRACE(damage);
        newServer();
        SyncCache::disown(sp());
        addNote(QString("note %1").arg(damage));
        firstSync();
        // Without the collection's record of the server's rows, which would stand for the file.
        db().execute("DROP TABLE sync_server_rows");
        db().execute("DROP TABLE sync_server_state");
        const QString path = SyncCache::filePath(SyncCache::kNotesKey);
        if (QString(damage) == "missing") {
            QFile::remove(path);
        } else {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(QString(damage) == "not json" ? QByteArray("{\"1\":")
                    : QString(damage) == "empty"     ? QByteArray()
                    : QString(damage) == "not text"  ? QByteArray("\xff\xfe\x00{", 4)
                                                     : QByteArray("{\"1\":\"x\"}"));
        }
        ASSERT_TRUE(run().done) << log->text().toStdString();
        // No whole file: the notes go as new rows, the tables whose caches are intact send nothing.
        const auto posts = requestsTo("api/sync/postData");
        ASSERT_EQ(pathsOf(posts), QStringList({ "api/sync/postData" }));
        const OJson data = dataOf(posts[0]);
        QList<qint64> sent;
        for (const OJson& note : data["notes"]["replace"])
            sent << note[0].get<qint64>();
        QList<qint64> local;
        for (const QVariantMap& row : db().rawQuery("SELECT id FROM notes ORDER BY id"))
            local << row.value("id").toLongLong();
        std::sort(sent.begin(), sent.end());
        EXPECT_EQ(sent, local);
        EXPECT_TRUE(data["notes"]["delete"].empty());
        EXPECT_TRUE(data["cards"]["replace"].empty());
        EXPECT_TRUE(data["decks"]["replace"].empty());
        EXPECT_TRUE(log->text().contains("sync cache kMRSyncNotesDicKey missing or unreadable")
            || QString(damage) == "empty");
        // The run writes the caches anew.
        EXPECT_EQ(SyncCache::read(), SyncMaps::fromCollection(db(), colRow()));
        server->clearRequests();
    }
}

TEST_F(CollectionSyncTest, LostCachesNeverUndoAnotherDevicesNewerEdit)
{
    const auto fieldsOf = [this](qint64 nid) {
        return db().queryOne("notes", "id = ?", { nid }).value_or(QVariantMap()).value("flds").toString();
    };
    const QString edited = QStringLiteral("乙改") + QChar(0x1f) + "back";

    for (const char* damage : { "one missing", "all missing", "one empty", "one unreadable" }) {
        SCOPED_TRACE(damage);
        const QString a = QStringLiteral("a ") + damage;
        const QString b = QStringLiteral("b ") + damage;
        newServer();
        switchToDevice(a);
        const qint64 shared = addNote("甲");
        ASSERT_TRUE(run().done) << log->text().toStdString();

        switchToDevice(b);
        ASSERT_TRUE(run("download").done) << log->text().toStdString();
        ASSERT_FALSE(fieldsOf(shared).isEmpty());
        // The other device edits the note later.
        setNow(now() + 60000);
        db().update("notes", { { "flds", edited }, { "sfld", "乙改" }, { "mod", TimeUtil::nowSecond() } },
            "id = ?", { shared });
        ASSERT_TRUE(run().done) << log->text().toStdString();

        // This device still holds the older note, adds one of its own and loses its caches.
        switchToDevice(a);
        setNow(now() + 60000);
        const qint64 own = addNote("丙");
        if (QString(damage) == "all missing") {
            for (const QString& key : SyncCache::kFileKeys)
                ASSERT_TRUE(QFile::remove(SyncCache::filePath(key)));
        } else if (QString(damage) == "one missing") {
            ASSERT_TRUE(QFile::remove(SyncCache::filePath(SyncCache::kNotesKey)));
        } else {
            QFile file(SyncCache::filePath(SyncCache::kNotesKey));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(QString(damage) == "one empty" ? QByteArray() : QByteArray("\x1f\x8b garbage"));
        }
        server->clearRequests();
        ASSERT_TRUE(run().done) << log->text().toStdString();
        for (const RecordedRequest& post : requestsTo("api/sync/postData"))
            EXPECT_TRUE(post.parts.isEmpty()) << "an ordinary run never uploads the whole file";
        EXPECT_EQ(fieldsOf(shared), edited);
        EXPECT_TRUE(db().queryOne("notes", "id = ?", { own }).has_value());
        const QString onA = snapshot();

        switchToDevice(b);
        ASSERT_TRUE(run().done) << log->text().toStdString();
        EXPECT_EQ(fieldsOf(shared), edited);
        EXPECT_TRUE(db().queryOne("notes", "id = ?", { own }).has_value());
        EXPECT_EQ(snapshot(), onA);
        EXPECT_EQ(QString::fromStdString(fake->rows("notes").at(shared)[6].get<std::string>()), edited);
        EXPECT_TRUE(fake->violations().isEmpty()) << fake->violations().join("\n").toStdString();
    }
}

// A adds 丙 and syncs; B syncs, deletes 丙 and syncs; A's caches are lost, or left from before
// 丙 went up (its caches were not replaced after the pull committed), or A's collection has no
// record of the server's rows at all. A syncs, then B: the deletion stands everywhere. It does
// so through a server that takes a row sent again over its own deletion as well, wherever A's
// record of the server's rows describes its last sync; where it cannot (no record, or a last key
// from before it), only a server that keeps the deletion holds it. A note A changed since its
// last sync still goes up whatever became of the caches.
TEST_F(CollectionSyncTest, ANoteAnotherDeviceDeletedStaysDeletedWhenTheCachesAreLostOrStale)
{
    const struct {
        const char* name;
        bool noteAndCardFiles; // the notes and cards cache files are removed
        bool allFiles; // every cache file is removed
        bool staleFiles; // the cache files from before 丙 went up are put back
        bool staleKey; // and the last sync key from then
        bool noRecord; // the collection's record of the server's rows is gone
    } cases[] = {
        { "notes and cards caches removed", true, false, false, false, false },
        { "every cache removed", false, true, false, false, false },
        { "cache files left from the run before", false, false, true, false, false },
        { "cache files and last key left from the run before", false, false, true, true, false },
        { "no record of the server's rows", true, false, false, false, true },
    };
    int caseIndex = 0;
    for (const bool keepsDeletedIds : { true, false }) {
        for (const auto& test : cases) {
            if (!keepsDeletedIds && (test.staleKey || test.noRecord))
                continue;
            SCOPED_TRACE(std::string(test.name) + (keepsDeletedIds ? ", server keeps deleted ids" : ", default server"));
            const QString a = QStringLiteral("kept-deleted-a-%1").arg(caseIndex);
            const QString b = QStringLiteral("kept-deleted-b-%1").arg(caseIndex++);
            newServer();
            fake->setKeepsDeletedIds(keepsDeletedIds);
            qint64 shared = 0;
            ASSERT_NO_FATAL_FAILURE(joinDevices(a, b, [&] { shared = addNote("乙"); }));

            setNow(now() + 60000);
            QMap<QString, QByteArray> before;
            for (const QString& key : SyncCache::kFileKeys)
                before[key] = readFile(SyncCache::filePath(key));
            const auto keyBefore = sp().getString(SyncCache::kLastSyncKey);
            const qint64 nid = addNote("丙");
            const qint64 cid = db().queryOne("cards", "nid = ?", { nid })->value("id").toLongLong();
            ASSERT_TRUE(run().done) << log->text().toStdString();
            switchToDevice(b);
            setNow(now() + 60000);
            ASSERT_TRUE(run().done) << log->text().toStdString();
            ASSERT_TRUE(db().queryOne("notes", "id = ?", { nid }).has_value());
            ASSERT_TRUE(CardActions(db()).deleteCard(cid));
            ASSERT_TRUE(run().done) << log->text().toStdString();

            switchToDevice(a);
            setNow(now() + 60000);
            // A changes 乙 after its last sync, then loses its caches.
            const QString edited = QStringLiteral("乙改") + QChar(0x1f) + "back";
            db().update("notes", { { "flds", edited }, { "sfld", "乙改" }, { "mod", TimeUtil::nowSecond() } },
                "id = ?", { shared });
            for (const QString& key : SyncCache::kFileKeys) {
                const bool lost = test.allFiles
                    || (test.noteAndCardFiles && (key == SyncCache::kNotesKey || key == SyncCache::kCardsKey));
                if (lost) {
                    ASSERT_TRUE(QFile::remove(SyncCache::filePath(key)));
                }
                if (test.staleFiles) {
                    QFile file(SyncCache::filePath(key));
                    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
                    file.write(before[key]);
                }
            }
            if (test.staleKey)
                sp().setString(SyncCache::kLastSyncKey, keyBefore.value_or(QString()));
            if (test.noRecord) {
                db().execute("DROP TABLE sync_server_rows");
                db().execute("DROP TABLE sync_server_state");
            }
            log->clear();
            ASSERT_TRUE(run().done) << log->text().toStdString();
            EXPECT_EQ(db().count("notes", "sfld = ?", { "丙" }), 0);
            EXPECT_EQ(
                log->text().contains("which rows the server has from this device is not known"), test.noRecord)
                << log->text().toStdString();
            EXPECT_EQ(QString::fromStdString(fake->rows("notes").at(shared)[6].get<std::string>()), edited);
            switchToDevice(b);
            ASSERT_TRUE(run().done) << log->text().toStdString();
            EXPECT_EQ(db().count("notes", "sfld = ?", { "丙" }), 0);
            EXPECT_EQ(db().queryOne("notes", "id = ?", { shared }).value_or(QVariantMap()).value("flds"), edited);
            EXPECT_EQ(db().count("cards"), qint64(fake->rows("cards").size()));
            for (const auto& [id, row] : fake->rows("notes"))
                EXPECT_NE(row[7], "丙") << id;
            EXPECT_TRUE(fake->violations().isEmpty()) << fake->violations().join("\n").toStdString();
        }
    }
}

// With the notes and cards cache files lost, the collection's record of the server's rows
// stands for them only when it was written by the pull of the session the last sync key names:
// then only what changed since goes up. A record of the session after it (its pull committed,
// but the server may not have taken what it sent), of another session or of another user says
// nothing of the server the last sync left: everything goes up as new, as without a record.
TEST_F(CollectionSyncTest, TheRecordOfTheServersRowsStandsForLostCachesOnlyForTheSessionThatWroteIt)
{
    const struct {
        const char* name;
        SqlText change; // what becomes of the record's state
        bool trusted;
    } cases[] = {
        { "written by the last committed session", SqlText("UPDATE sync_server_state SET user = user"), true },
        { "written by the session after it", SqlText("UPDATE sync_server_state SET previous = session, session = "
                                                     "'sk-after'"),
            false },
        { "written for another session",
            SqlText("UPDATE sync_server_state SET session = 'sk-other', previous = 'sk-older'"), false },
        { "written for another user", SqlText("UPDATE sync_server_state SET user = '7'"), false },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        newServer();
        SyncCache::disown(sp());
        const qint64 edited = addNote("甲");
        addNote("乙");
        firstSync();
        setNow(now() + 60000);
        db().update("notes", { { "sfld", "甲改" }, { "mod", TimeUtil::nowSecond() } }, "id = ?", { edited });
        ASSERT_TRUE(QFile::remove(SyncCache::filePath(SyncCache::kNotesKey)));
        ASSERT_TRUE(QFile::remove(SyncCache::filePath(SyncCache::kCardsKey)));
        db().execute(test.change);

        ASSERT_TRUE(run().done) << log->text().toStdString();
        const auto posts = requestsTo("api/sync/postData");
        ASSERT_EQ(posts.size(), 1);
        const OJson data = dataOf(posts[0]);
        QList<qint64> sentNotes;
        for (const OJson& note : data["notes"]["replace"])
            sentNotes << note[0].get<qint64>();
        QList<qint64> sentCards;
        for (const OJson& card : data["cards"]["replace"])
            sentCards << card[0].get<qint64>();
        std::sort(sentNotes.begin(), sentNotes.end());
        std::sort(sentCards.begin(), sentCards.end());
        const QList<qint64> allNotes = db().queryIds(SqlStatement("SELECT id FROM notes ORDER BY id"));
        const QList<qint64> allCards = db().queryIds(SqlStatement("SELECT id FROM cards ORDER BY id"));
        EXPECT_EQ(sentNotes, test.trusted ? QList<qint64> { edited } : allNotes);
        EXPECT_EQ(sentCards, test.trusted ? QList<qint64>() : allCards);
        EXPECT_TRUE(data["notes"]["delete"].empty());
        EXPECT_TRUE(fake->violations().isEmpty()) << fake->violations().join("\n").toStdString();
        server->clearRequests();
    }
}

// The disk fills while a pull of three pages comes in: the second page's reply does not fit in
// the room left, its rows cannot be staged, or the collection cannot take the pulled rows. The
// run says the disk is full, writes nothing of the pull, leaves nothing staged and keeps the
// caches and the last key; once there is room again the next sync brings every row.
TEST_F(CollectionSyncTest, ADiskThatFillsDuringAPullSaysSoWritesNothingAndTheNextSyncBringsItAll)
{
    enum class Full { Reply, Stage, Collection };
    const struct {
        const char* name;
        Full full;
    } cases[] = {
        { "the second page's reply", Full::Reply },
        { "the second page's staged rows", Full::Stage },
        { "the collection", Full::Collection },
    };
    const auto restore = qScopeGuard([this] {
        DiskRoom::setProbeForTesting({});
        CollectionSync::applyConnectionOpened = {};
        if (fake)
            fake->setBeforeRequest({});
    });
    constexpr int kPulled = 250;
    int caseIndex = 0;
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        newServer();
        fake->setPageSize(100);
        switchToDevice(QStringLiteral("disk-full-%1").arg(caseIndex++));
        addNote("本机");
        firstSync();
        // Another device's notes, three pages of them, more than the collection's free pages hold.
        for (int i = 0; i < kPulled; ++i) {
            const qint64 nid = 1700000000000LL + i;
            fake->putRow("notes",
                OJson::array({ nid, "g" + std::to_string(i), 1000000000000LL, 1700000000, 0, "",
                    "云" + std::to_string(i) + std::string(2000, 'x') + "\x1f端", "云" + std::to_string(i), 0, 0,
                    "" }));
            fake->putRow("cards",
                OJson::array({ nid + 5000000, nid, 1, 0, 1700000000, 0, 2, 2, 30, 20, 2500, 5, 0, 0, 0, 0, 0, "" }));
        }
        const QString before = snapshot();
        const QString cachesBefore = cacheText();
        const auto keyBefore = sp().getString(SyncCache::kLastSyncKey);
        auto replies = std::make_shared<std::atomic_int>(0);
        switch (test.full) {
        case Full::Reply:
            // Room for the first reply, then less than a page.
            DiskRoom::setProbeForTesting([replies](const QString& path) -> std::optional<qint64> {
                if (path.endsWith(QLatin1String("reply.json")) && replies->fetch_add(1) >= 1)
                    return 2000;
                return qint64(1) << 40;
            });
            break;
        case Full::Stage:
            // The first page is staged by the time the second is asked for; from then on the
            // staged notes go to a device that is always full.
            fake->setBeforeRequest([replies](const QString& path) {
                if (path != QLatin1String("api/sync/pullData") || replies->fetch_add(1) != 1)
                    return;
                const QDir root(SyncPullStage::stagingRoot());
                for (const QString& stage : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
                    const QString notes = root.filePath(stage + "/notes.jsonl");
                    QFile::remove(notes);
                    QFile::link("/dev/full", notes);
                }
            });
            break;
        case Full::Collection:
            // The collection file cannot grow by a page.
            CollectionSync::applyConnectionOpened = [](DbService& connection) {
                sqlite3_exec(connection.handle(), "PRAGMA max_page_count = 1", nullptr, nullptr, nullptr);
            };
            break;
        }
        const Run& failed = run();
        EXPECT_FALSE(failed.done);
        EXPECT_EQ(failed.failure, QStringLiteral("同步失败：磁盘空间不足，云端数据未能写入本地"))
            << log->text().toStdString();
        EXPECT_FALSE(requestsTo("api/sync/commit").size() > 0);
        EXPECT_EQ(snapshot(), before);
        EXPECT_EQ(cacheText(), cachesBefore);
        EXPECT_EQ(sp().getString(SyncCache::kLastSyncKey), keyBefore);
        EXPECT_TRUE(waitUntil(
            [] {
                return QDir(SyncPullStage::stagingRoot())
                    .isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            },
            15000));

        // Room again.
        DiskRoom::setProbeForTesting({});
        CollectionSync::applyConnectionOpened = {};
        fake->setBeforeRequest({});
        ASSERT_TRUE(run().done) << log->text().toStdString();
        EXPECT_EQ(db().count("notes", "id >= ? AND id < ?", { 1700000000000LL, 1700000000000LL + kPulled }), kPulled);
        EXPECT_EQ(localRows("notes"), fake->rows("notes"));
        EXPECT_EQ(localRows("cards"), fake->rows("cards"));
        EXPECT_TRUE(fake->violations().isEmpty()) << fake->violations().join("\n").toStdString();
        server->clearRequests();
    }
}

// Little room on the disk stops only a pull that would not fit: a few rows come in whatever the
// disk keeps for itself.
TEST_F(CollectionSyncTest, ASmallPullRunsWithLittleRoomOnTheDisk)
{
    const auto restore = qScopeGuard([] { DiskRoom::setProbeForTesting({}); });
    addNote("本机");
    firstSync();
    for (int i = 0; i < 3; ++i)
        fake->putRow("notes",
            OJson::array({ 1700000000000LL + i, "g" + std::to_string(i), 1000000000000LL, 1700000000, 0, "",
                "云\x1f端", "云", 0, 0, "" }));
    DiskRoom::setProbeForTesting([](const QString&) -> std::optional<qint64> { return 2 * 1024 * 1024; });
    const Run& result = run();
    ASSERT_TRUE(result.done) << result.failure.toStdString() << log->text().toStdString();
    EXPECT_EQ(localRows("notes"), fake->rows("notes"));
}

// The program's record of the server's rows is its own: the file a whole upload sends holds
// the collection's tables only.
TEST_F(CollectionSyncTest, TheWholeFileSentUpHoldsNoRecordOfTheServersRows)
{
    addNote("甲");
    firstSync();
    ASSERT_EQ(db().count("sqlite_master", "name = 'sync_server_rows'"), 1);
    fake->script("api/sync/getKey",
        FakeReply::json(
            reply(1501, OJson { { "upload", true }, { "download", true }, { "merge", true } }, "选择")));
    const Run& again = run("upload");
    ASSERT_TRUE(again.done) << log->text().toStdString();
    const auto uploads = requestsTo("api/sync/postData");
    ASSERT_EQ(uploads.size(), 1);
    const auto entries = ZipArchive::read(uploads[0].part("file")->content);
    ASSERT_TRUE(entries.ok());
    QTemporaryDir dir;
    const QString path = dir.path() + "/collection.anki2";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(entries.data.first().data);
    file.close();
    sqlite3* copy = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &copy, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(copy, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name",
                  -1, &statement, nullptr),
        SQLITE_OK);
    QStringList tables;
    while (sqlite3_step(statement) == SQLITE_ROW)
        tables << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    sqlite3_close(copy);
    EXPECT_FALSE(tables.contains("sync_server_rows")) << tables.join(",").toStdString();
    EXPECT_FALSE(tables.contains("sync_server_state")) << tables.join(",").toStdString();
    EXPECT_TRUE(tables.contains("notes"));
}

TEST_F(CollectionSyncTest, AnotherUserNeverSyncsAgainstThePreviousUsersState)
{
    firstSync();
    addNote("x");
    signIn("77");
    newServer("77");
    ASSERT_TRUE(run().done) << log->text().toStdString();
    EXPECT_EQ(bodyOf(requestsTo("api/sync/getKey").value(0))["last_session_key"], "0");
    EXPECT_EQ(pathsOf(requestsTo("api/sync/postData")), QStringList({ "api/sync/postData (file)" }));
    EXPECT_EQ(sp().getString(SyncCache::kOwnerKey), "77");

    // And back: the first user's key is gone with the caches it belonged to.
    signIn(kUser);
    newServer(kUser);
    server->clearRequests();
    ASSERT_TRUE(run().done) << log->text().toStdString();
    EXPECT_EQ(bodyOf(requestsTo("api/sync/getKey").value(0))["last_session_key"], "0");

    signIn("");
    EXPECT_EQ(run().stopped, 1);
}

TEST_F(CollectionSyncTest, ClosingTheDialogDuringThePullWritesNothing)
{
    firstSync();
    addNote("x");
    const QString before = testdb::dumpCollection(db());
    const QString caches = cacheText();
    fake->holdNext("api/sync/pullData");
    Run& result = start();
    ASSERT_TRUE(waitUntil([&] { return !requestsTo("api/sync/pullData").isEmpty(); }));
    sync->cancel();
    EXPECT_EQ(result.stopped, 1);
    // The user ended it: no failure to tell.
    EXPECT_TRUE(result.failure.isEmpty());
    EXPECT_FALSE(toasts().contains("同步失败"));
    const int written = server->repliesWritten();
    fake->release();
    ASSERT_TRUE(server->waitForRepliesWritten(written + 1));
    ASSERT_TRUE(testsupport::waitForQueued());
    EXPECT_FALSE(result.done);
    EXPECT_EQ(result.stopped, 1);
    EXPECT_TRUE(requestsTo("api/sync/commit").isEmpty());
    EXPECT_EQ(testdb::dumpCollection(db()), before);
    EXPECT_EQ(cacheText(), caches);
    EXPECT_FALSE(db().inTransaction());
}

TEST_F(CollectionSyncTest, AChangeMadeWhileTheRunWaitsIsNotMarkedAsSynced)
{
    firstSync();
    addNote("sent");
    fake->holdNext("api/sync/commit");
    Run& result = start();
    ASSERT_TRUE(waitUntil([&] { return !requestsTo("api/sync/commit").isEmpty(); }));
    // Made after the change set was sent, before the caches are written.
    setNow(now() + 60000);
    const qint64 card = firstCardId();
    db().update("cards", { { "ivl", 9 }, { "mod", TimeUtil::nowSecond() } }, "id = ?", { card });
    fake->release();
    ASSERT_TRUE(waitUntil([&] { return result.finished(); }, 15000));
    ASSERT_TRUE(result.done);
    EXPECT_EQ(sp().getBool("syncStates"), true);

    server->clearRequests();
    ASSERT_TRUE(run().done);
    const OJson cards = dataOf(requestsTo("api/sync/postData").value(0))["cards"]["replace"];
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0][0], card);
    EXPECT_EQ(cards[0][9], 9);
    EXPECT_EQ(sp().getBool("syncStates"), false);
}

TEST_F(CollectionSyncTest, ReviewLogRowsOfDeletedCardsAreDroppedAndTheSyncedOnesDeleted)
{
    const qint64 nid = addNote("x");
    const qint64 cid = db().queryOne("cards", "nid = ?", { nid })->value("id").toLongLong();
    const qint64 synced = addReview(cid);
    firstSync();
    const qint64 unsynced = addReview(cid);
    db().deleteRows("cards", "id = ?", { cid });

    ASSERT_TRUE(run().done) << log->text().toStdString();
    const OJson revlog = dataOf(requestsTo("api/sync/postData").value(0))["revlog"];
    EXPECT_EQ(revlog, (OJson { { "replace", OJson::array() }, { "delete", OJson::array({ synced }) } }));
    EXPECT_EQ(db().count("revlog", "id IN (?, ?)", { synced, unsynced }), 0);
    EXPECT_EQ(fake->rows("revlog").count(synced), 0u);
}

TEST_F(CollectionSyncTest, PulledCollectionColumnsAreTakenOnlyFromTheKnownList)
{
    firstSync();
    const OJson hostile {
        { "col",
            { { "replace",
                { { "crt", 1600000000 }, { "id", 99 }, { "tags", "{}" }, { "mod = 0, crt", 5 },
                    { "x\"; DROP TABLE notes; --", 1 } } } } },
    };
    fake->script("api/sync/pullData", FakeReply::json(reply(1, hostile)));
    fake->script("api/sync/verification", FakeReply::json(reply(1)));
    ASSERT_TRUE(run().done) << log->text().toStdString();
    EXPECT_EQ(colRow().value("crt").toLongLong(), 1600000000);
    EXPECT_EQ(colRow().value("id").toLongLong(), 1);
    EXPECT_EQ(db().count("notes"), 3);

    const QString before = testdb::dumpCollection(db());
    for (const OJson& bad : { OJson { { "col", { { "replace", { { "crt", "soon" } } } } } },
             OJson { { "col", { { "replace", { { "decks", "[1]" } } } } } },
             OJson { { "decks", { { "replace", { { "5", "not a record" } } } } } },
             OJson { { "cards", { { "delete", OJson::array({ "1 OR 1=1" }) } } } },
             OJson { { "cards", "everything" } } }) {
        SCOPED_TRACE(bad.dump());
        server->clearRequests();
        fake->script("api/sync/pullData", FakeReply::json(reply(1, bad)));
        EXPECT_EQ(run().stopped, 1);
        EXPECT_EQ(testdb::dumpCollection(db()), before);
        EXPECT_TRUE(requestsTo("api/sync/commit").isEmpty());
    }
}

TEST_F(CollectionSyncTest, UnusableSessionRepliesEndTheRun)
{
    for (const OJson& data : { OJson { { "page_size", 0 }, { "session_key", "sk" } },
             OJson { { "page_size", -5 }, { "session_key", "sk" } }, OJson { { "page_size", 100 } } }) {
        SCOPED_TRACE(data.dump());
        server->clearRequests();
        fake->script("api/sync/getKey", FakeReply::json(reply(1, data)));
        EXPECT_EQ(run().stopped, 1);
        EXPECT_EQ(server->requestCount(), 1);
    }
    server->clearRequests();
    fake->script("api/sync/getKey", FakeReply::json(reply(1, nullptr, "没有会话")));
    EXPECT_EQ(run().stopped, 1);
    EXPECT_TRUE(toasts().contains("没有会话"));
}

TEST_F(CollectionSyncTest, AFailedUploadRemovesTheZipAndChangesNothing)
{
    fake->script("api/sync/postData", FakeReply::json(reply(0, nullptr, "x")));
    const Run& result = run();
    EXPECT_EQ(result.stopped, 1);
    EXPECT_TRUE(toasts().contains("文件上传出错～"));
    EXPECT_FALSE(QFile::exists(FileService::getDocumentsPath() + "/tempMedia.zip"));
    EXPECT_FALSE(sp().getString("lastSyncKey").has_value());
    EXPECT_FALSE(SyncCache::read().has_value());
}

TEST_F(CollectionSyncTest, TwoDevicesSyncingThroughTheServerEndWithTheSameData)
{
    switchToDevice("a");
    const qint64 aNote = addNote("甲");
    addReview(db().queryOne("cards", "nid = ?", { aNote })->value("id").toLongLong());
    ASSERT_TRUE(run().done) << log->text().toStdString();

    setNow(now() + 3600000);
    switchToDevice("b");
    const qint64 bNote = addNote("乙");
    ASSERT_TRUE(run("merge").done) << log->text().toStdString();
    EXPECT_EQ(QDir(FileService::getUserFilePath() + "/backup").entryList({ "*.anki2" }).size(), 1);
    EXPECT_TRUE(db().queryOne("notes", "id = ?", { aNote }).has_value());

    switchToDevice("a");
    ASSERT_TRUE(run().done) << log->text().toStdString();
    EXPECT_TRUE(db().queryOne("notes", "id = ?", { bNote }).has_value());

    // Changes on both sides.
    setNow(now() + 60000);
    const qint64 aCard = db().queryOne("cards", "nid = ?", { aNote })->value("id").toLongLong();
    db().update("cards", { { "ivl", 3 }, { "type", 2 }, { "queue", 2 }, { "mod", TimeUtil::nowSecond() } },
        "id = ?", { aCard });
    addReview(aCard);
    ASSERT_TRUE(run().done) << log->text().toStdString();

    switchToDevice("b");
    setNow(now() + 60000);
    db().deleteRows("cards", "nid = ?", { bNote });
    db().deleteRows("notes", "id = ?", { bNote });
    ASSERT_TRUE(run().done) << log->text().toStdString();
    const QString onB = snapshot();

    switchToDevice("a");
    ASSERT_TRUE(run().done) << log->text().toStdString();
    EXPECT_EQ(snapshot(), onB);
    EXPECT_FALSE(db().queryOne("notes", "id = ?", { bNote }).has_value());
    EXPECT_EQ(db().queryOne("cards", "id = ?", { aCard })->value("ivl").toInt(), 3);
    EXPECT_EQ(db().count("revlog"), 2);
    EXPECT_TRUE(fake->violations().isEmpty()) << fake->violations().join("\n").toStdString();
}

// Device A answers a card; device B, which has not heard of the answer yet, edits the card's
// note later. After both have synced, the answer (card row and review log) and the edit are on
// both devices and on the server.
TEST_F(CollectionSyncTest, ANoteEditedOnOneDeviceKeepsTheAnswerGivenOnTheOther)
{
    switchToDevice("a");
    const ResultOf<QVariantMap> made = DeckEditor::createDecks(db(), "学", {});
    ASSERT_TRUE(made.ok()) << made.message.toStdString();
    const qint64 deckId = made.data.value("id").toLongLong();
    const qint64 nid = addNote("甲", deckId);
    const qint64 cid = db().queryOne("cards", "nid = ?", { nid })->value("id").toLongLong();
    ASSERT_TRUE(run().done) << log->text().toStdString();
    switchToDevice("b");
    ASSERT_TRUE(run("download").done) << log->text().toStdString();
    ASSERT_TRUE(db().queryOne("cards", "id = ?", { cid }).has_value());

    // A answers the card as the study screen does, and syncs.
    setNow(now() + 60000);
    switchToDevice("a");
    {
        QVariantMap deck = OrderedJson::toVariant(
            (*OrderedJson::parse(colRow()["decks"].toString()))[std::to_string(deckId)])
                               .toMap();
        StudySession study(DecksService(db()).todayDeckInfoMap(deck), db(), sp());
        ASSERT_EQ(study.start().card.value("id").toLongLong(), cid);
        ASSERT_FALSE(study.answer(4 * 86400, "简单", 4 * 86400).unchanged());
    }
    const QVariantMap answered = db().queryOne("cards", "id = ?", { cid }).value_or(QVariantMap());
    ASSERT_EQ(answered["type"], 2);
    ASSERT_EQ(answered["ivl"], 4);
    ASSERT_TRUE(run().done) << log->text().toStdString();

    // B edits the note's text, then syncs.
    setNow(now() + 60000);
    switchToDevice("b");
    const QVariantMap model
        = OrderedJson::toVariant((*OrderedJson::parse(colRow()["models"].toString()))["1000000000000"])
              .toMap();
    const auto saved = NoteSaveService::save(db(), sp(), { model, deckId, {}, { "乙改", "back" }, cid, nid });
    ASSERT_TRUE(saved.ok()) << saved.message.toStdString();
    ASSERT_TRUE(run().done) << log->text().toStdString();
    const auto same = [&](const char* device) {
        SCOPED_TRACE(device);
        EXPECT_EQ(
            SyncTables::encodeRow("cards", db().queryOne("cards", "id = ?", { cid }).value_or(QVariantMap())),
            SyncTables::encodeRow("cards", answered));
        EXPECT_EQ(db().count("revlog", "cid = ?", { cid }), 1);
        EXPECT_EQ(
            db().queryOne("notes", "id = ?", { nid }).value_or(QVariantMap())["sfld"].toString(), "乙改");
    };
    same("b");

    switchToDevice("a");
    ASSERT_TRUE(run().done) << log->text().toStdString();
    same("a");
    EXPECT_EQ(fake->rows("cards").at(cid), SyncTables::encodeRow("cards", answered));
    EXPECT_TRUE(fake->violations().isEmpty()) << fake->violations().join("\n").toStdString();
}

// Closing the collection while the pulled rows are being written on the sync's worker stops the
// worker (its transaction rolled back) and waits for it, so that the file is closed whole; the
// run then ends with a failure that says the data was not written.
TEST_F(CollectionSyncTest, ClosingTheCollectionStopsAndWaitsForThePullBeingWritten)
{
    firstSync();
    const qint64 remote = 1715300000001LL;
    fake->putRow("notes",
        OJson::array({ remote, "g-remote", 1000000000000LL, 1715300000, 0, "", "远", "远", 0, 0, "" }));
    fake->putRow("cards",
        OJson::array({ remote + 1, remote, 1, 0, 1715300000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "" }));

    // The worker waits inside its transaction until the closing has asked every job to stop: a
    // job of the closing's own kind lets it go once it is told to stop.
    std::mutex mutex;
    std::condition_variable changed;
    bool writing = false;
    bool letGo = false;
    jobsteps::setHook([&](const char* step) {
        if (QLatin1String(step) != QLatin1String("sync: pulled data written"))
            return;
        std::unique_lock lock(mutex);
        writing = true;
        changed.notify_all();
        changed.wait_for(lock, std::chrono::seconds(60), [&] { return letGo; });
    });
    QObject probeContext;
    const background::Job probe = background::start(&probeContext, {},
        [&](const std::atomic_bool& stop) {
            while (!stop.load())
                QThread::yieldCurrentThread();
            std::lock_guard lock(mutex);
            letGo = true;
            changed.notify_all();
        },
        {});
    const auto cleanUp = qScopeGuard([&] {
        jobsteps::setHook({});
        {
            std::lock_guard lock(mutex);
            letGo = true;
            changed.notify_all();
        }
        probe.stop();
        probe.wait();
    });

    Run& result = start();
    ASSERT_TRUE(waitUntil(
        [&] {
            std::lock_guard lock(mutex);
            return writing;
        },
        20000));
    const QString path = db().path();
    AppCore::instance().closeDb();
    // Closed whole: no connection of the worker kept the log open.
    EXPECT_FALSE(QFileInfo::exists(path + "-wal"));
    ASSERT_TRUE(waitUntil([&] { return result.finished(); }, 20000));
    EXPECT_FALSE(result.done);
    EXPECT_EQ(result.stopped, 1);
    EXPECT_FALSE(result.failure.isEmpty());
    EXPECT_TRUE(requestsTo("api/sync/commit").isEmpty());
    std::unique_ptr<DbService> after = DbService::open(path).data;
    ASSERT_TRUE(after);
    EXPECT_FALSE(after->queryOne("notes", "id = ?", { remote }).has_value());
}

// The dialog is closed while the pull is written: a stop that comes before the commit (the
// pull written, the caches staged) rolls the pull back and the run stops; one that comes after
// it keeps the pull, announces it and reports the run as done, never as stopped.
TEST_F(CollectionSyncTest, ACancelBetweenStagingAndCommitRollsBackAndOneAfterTheCommitKeepsThePull)
{
    firstSync();
    const qint64 remote = 1715300000001LL;
    fake->putRow("notes",
        OJson::array({ remote, "g-remote", 1000000000000LL, 1715300000, 0, "", "远", "远", 0, 0, "" }));
    fake->putRow("cards",
        OJson::array({ remote + 1, remote, 1, 0, 1715300000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "" }));
    int announced = 0;
    QObject listener;
    QObject::connect(
        &CollectionChanges::instance(), &CollectionChanges::changed, &listener, [&] { ++announced; });

    for (const bool afterCommit : { false, true }) {
        SCOPED_TRACE(afterCommit ? "after the commit" : "between staging and commit");
        const QString before = testdb::dumpCollection(db());
        const QString caches = cacheText();
        server->clearRequests();
        std::atomic_bool cancelled { false };
        std::atomic_bool pulledKept { false };
        // Posted from the worker to the window's thread, where the dialog would be closed.
        const auto cancelSoon = [&] {
            QMetaObject::invokeMethod(
                sync.get(),
                [&] {
                    announced = 0;
                    pulledKept = sync->cancel();
                    cancelled = true;
                },
                Qt::QueuedConnection);
        };
        if (afterCommit) {
            jobsteps::setHook([&](const char* step) {
                if (QLatin1String(step) == QLatin1String("sync: pulled data committed"))
                    cancelSoon();
            });
        } else {
            // The last staged cache file is written: the stop is asked for, and the worker goes
            // on only once it has been.
            SyncCache::afterCommitWrite = [&](int write) {
                if (write != 7 || QThread::currentThread() == qApp->thread())
                    return;
                cancelSoon();
                waitForStopRequest();
            };
        }
        const auto cleanUp = qScopeGuard([] {
            jobsteps::setHook({});
            SyncCache::afterCommitWrite = nullptr;
        });

        Run& result = start();
        ASSERT_TRUE(waitUntil([&] { return cancelled.load(); }, 40000));
        ASSERT_TRUE(testsupport::waitForQueued());
        EXPECT_TRUE(result.failure.isEmpty());
        EXPECT_TRUE(requestsTo("api/sync/commit").isEmpty());
        EXPECT_EQ(cacheText(), caches);
        EXPECT_FALSE(sync->isRunning());
        if (!afterCommit) {
            EXPECT_FALSE(pulledKept.load());
            EXPECT_FALSE(result.done);
            EXPECT_EQ(result.stopped, 1);
            EXPECT_EQ(testdb::dumpCollection(db()), before);
            EXPECT_EQ(announced, 0);
            continue;
        }
        EXPECT_TRUE(pulledKept.load());
        EXPECT_TRUE(result.done);
        EXPECT_EQ(result.stopped, 0);
        EXPECT_TRUE(db().queryOne("notes", "id = ?", { remote }).has_value());
        EXPECT_GE(announced, 1);
        // The next run finishes what this one left open.
        ASSERT_TRUE(run().done) << log->text().toStdString();
        EXPECT_TRUE(db().queryOne("cards", "id = ?", { remote + 1 }).has_value());
    }
}

TEST_F(CollectionSyncTest, OneRunAtATimeAndModesOnlyWhenAsked)
{
    fake->holdNext("api/sync/getKey");
    Run& result = start();
    ASSERT_TRUE(server->waitForRequests(1));
    sync->getSyncKey();
    sync->chooseMode("download");
    fake->release();
    ASSERT_TRUE(waitUntil([&] { return result.finished(); }, 15000));
    EXPECT_TRUE(result.done);
    EXPECT_EQ(requestsTo("api/sync/getKey").size(), 1);
    EXPECT_FALSE(bodyOf(requestsTo("api/sync/getKey").value(0)).contains("action"));
    EXPECT_EQ(pathsOf(requestsTo("api/sync/postData")), QStringList({ "api/sync/postData (file)" }));
}

TEST_F(CollectionSyncTest, AReceiverMayDeleteTheRunWhenItStops)
{
    fake->script("api/sync/getKey", FakeReply::json(reply(0, nullptr, "维护中")));
    auto* run = new CollectionSync(nullptr, programDb(), sp());
    QObject::connect(run, &CollectionSync::notice, [this](const QString& text) { notices << text; });
    bool stopped = false;
    QObject::connect(run, &CollectionSync::syncStopped, [&] {
        stopped = true;
        delete run;
    });
    run->getSyncKey();
    ASSERT_TRUE(waitUntil([&] { return stopped; }));
    EXPECT_TRUE(toasts().contains("维护中"));
    EXPECT_FALSE(toasts().contains("数据库同步成功！"));
}

TEST_F(CollectionSyncTest, AModeChosenInOneRunIsNotCarriedIntoTheNext)
{
    firstSync();
    fake->script("api/sync/getKey", FakeReply::json(reply(1501, OJson { { "upload", true } }, "选择")));
    ASSERT_TRUE(run("upload").done) << log->text().toStdString();
    server->clearRequests();
    // The same object runs again: a plain change-set run without a mode.
    sync->getSyncKey();
    ASSERT_TRUE(waitUntil([this] { return !sync->isRunning(); }, 15000));
    const auto keys = requestsTo("api/sync/getKey");
    ASSERT_EQ(keys.size(), 1);
    EXPECT_FALSE(bodyOf(keys[0]).contains("action"));
    EXPECT_EQ(pathsOf(requestsTo("api/sync/postData")), QStringList({ "api/sync/postData" }));
}

TEST_F(CollectionSyncTest, AStopBetweenAnyTwoCacheWritesLeavesTheOldSetOrTheNew)
{
    int writes = 0;
    SyncCache::afterCommitWrite = [&writes](int step) { writes = step; };
    firstSync();
    const int total = writes;
    ASSERT_GT(total, 0);
    for (int stopAt = 1; stopAt <= total; ++stopAt) {
        SCOPED_TRACE(stopAt);
        const QString oldCaches = cacheText();
        const auto oldKey = sp().getString("lastSyncKey");
        addNote(QString("note %1").arg(stopAt));
        // As a kill would: nothing after this write happens.
        SyncCache::afterCommitWrite = [stopAt](int step) {
            if (step == stopAt)
                throw std::runtime_error("stopped");
        };
        const Run& stopped = run();
        SyncCache::afterCommitWrite = nullptr;
        EXPECT_FALSE(stopped.done);
        const QString newKey = sync->sessionKey();

        // The next start finds one consistent set.
        SyncCache::recover(sp());
        const QString caches = cacheText();
        const auto key = sp().getString("lastSyncKey");
        const bool old = caches == oldCaches && key == oldKey;
        const bool fresh = key == newKey && SyncCache::read()
            && *SyncCache::read() == SyncMaps::fromCollection(db(), colRow());
        EXPECT_TRUE(old || fresh) << caches.toStdString() << key.value_or("-").toStdString();
        EXPECT_EQ(sp().getString(SyncCache::kOwnerKey), kUser);

        // And the next sync is an ordinary one that brings both sides together.
        server->clearRequests();
        const Run& next = run();
        ASSERT_TRUE(next.done) << log->text().toStdString();
        EXPECT_TRUE(next.modes.isEmpty());
        EXPECT_EQ(pathsOf(requestsTo("api/sync/postData")), QStringList({ "api/sync/postData" }));
        QList<qint64> local;
        for (const QVariantMap& row : db().rawQuery("SELECT id FROM notes ORDER BY id"))
            local << row.value("id").toLongLong();
        QList<qint64> remote;
        for (const auto& [id, row] : fake->rows("notes"))
            remote << id;
        EXPECT_EQ(remote, local);
        server->clearRequests();
    }
}

TEST_F(CollectionSyncTest, ACancelledPullIsRolledBackWhileItIsWritten)
{
    const auto pull = SyncPull::parseFirst(OJson { { "notes",
        { { "replace",
              OJson::array({ OJson::array(
                  { 1715300000001LL, "g", 1000000000000LL, 1, 0, "", "a", "a", 0, 0, "" }) }) },
            { "last_id", nullptr } } } });
    ASSERT_TRUE(pull.ok()) << pull.message.toStdString();
    const QString before = testdb::dumpCollection(db());
    std::atomic_bool cancel { true };
    EXPECT_THROW(pull.data.apply(db(), true, SyncMaps(), nullptr, &cancel), DbError);
    EXPECT_EQ(testdb::dumpCollection(db()), before);
    EXPECT_FALSE(db().inTransaction());
}

TEST_F(CollectionSyncTest, ADownloadChosenOnADeviceThatSyncedBeforeBringsEveryNote)
{
    switchToDevice("download-a");
    const QList<qint64> notes = addNotes(10);
    ASSERT_TRUE(run().done) << log->text().toStdString();
    setNow(now() + 3600000);
    switchToDevice("download-b");
    ASSERT_TRUE(run("merge").done) << log->text().toStdString();
    switchToDevice("download-a");
    setNow(now() + 60000);
    db().update("notes",
        { { "flds",
              QStringLiteral("改\x1f"
                             "back") },
            { "sfld", "改" }, { "mod", TimeUtil::nowSecond() } },
        "id = ?", { notes[0] });
    ASSERT_TRUE(run().done) << log->text().toStdString();

    // The server asks the device that synced before which way to go, and it takes the cloud's.
    switchToDevice("download-b");
    fake->script("api/sync/getKey",
        FakeReply::json(reply(
            1501, OJson { { "upload", true }, { "download", true }, { "merge", true } }, "请选择同步方式")));
    notices.clear();
    ASSERT_TRUE(run("download").done) << log->text().toStdString();

    EXPECT_EQ(db().count("notes"), qint64(fake->rows("notes").size()));
    EXPECT_EQ(db().count("cards"), qint64(fake->rows("cards").size()));
    EXPECT_EQ(db().count("cards", "nid NOT IN (SELECT id FROM notes)"), 0);
    for (qint64 id : notes)
        EXPECT_TRUE(db().queryOne("notes", "id = ?", { id }).has_value()) << id;
    EXPECT_EQ(db().queryOne("notes", "id = ?", { notes[0] })->value("sfld").toString(), "改");
    EXPECT_TRUE(notices.contains("数据库同步成功！"));
    EXPECT_TRUE(fake->violations().isEmpty()) << fake->violations().join("\n").toStdString();
}

// A download that would leave cards without their note is refused whole; an ordinary pull
// drops such cards (their note's deletion wins), succeeds and sends their deletion at once.
TEST_F(CollectionSyncTest, APullThatLeavesCardsWithoutNotesFailsOnlyInADownload)
{
    for (const bool download : { true, false }) {
        SCOPED_TRACE(download ? "download" : "ordinary");
        switchToDevice(download ? "orphans-download" : "orphans-ordinary");
        newServer();
        firstSync();
        const qint64 nid = db().rawQuery("SELECT min(id) AS id FROM notes").value(0).value("id").toLongLong();
        const qint64 kept = db().queryOne("cards", "nid = ?", { nid })->value("id").toLongLong();
        OJson pulled {
            { "col", { { "replace", nullptr } } },
            { "cards",
                { { "replace",
                    OJson::array({ OJson::array({ kept, nid, 1, 0, 1715300000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                       0, 0, "" }),
                        OJson::array({ 1715300000101LL, 1715300000001LL, 1, 0, 1715300000, 0, 0, 0, 0, 0, 0,
                            0, 0, 0, 0, 0, 0, "" }) }) } } },
            { "notes", { { "delete", OJson::array({ nid }) }, { "last_id", nullptr } } },
        };
        if (download) {
            // Everything the collection needs besides the orphaned cards.
            for (const char* member : { "decks", "models", "dconf" })
                pulled[member]
                    = OJson { { "replace", *OrderedJson::parseObject(colRow().value(member).toString()) } };
            fake->script("api/sync/getKey",
                FakeReply::json(
                    reply(1501, OJson { { "upload", true }, { "download", true }, { "merge", true } })));
        }
        fake->script("api/sync/pullData", FakeReply::json(reply(1, pulled)));
        // The scripted pull is not in the server's copy: answer as a server whose copy matched.
        if (!download)
            fake->script("api/sync/verification", FakeReply::json(reply(1)));
        const QString before = testdb::dumpCollection(db());
        const QString caches = cacheText();
        notices.clear();

        const Run& result = run(download ? "download" : "");
        if (download) {
            EXPECT_FALSE(result.done);
            EXPECT_EQ(result.stopped, 1);
            EXPECT_EQ(result.failure, "同步失败：云端数据不完整，本地数据没有改动，请稍后重试");
            EXPECT_FALSE(toasts().contains("数据库同步成功！"));
            EXPECT_EQ(testdb::dumpCollection(db()), before);
            EXPECT_TRUE(requestsTo("api/sync/commit").isEmpty());
            EXPECT_EQ(cacheText(), caches);
            EXPECT_EQ(sp().getString("lastSyncKey"), "sk-1");
            continue;
        }
        ASSERT_TRUE(result.done) << log->text().toStdString();
        EXPECT_TRUE(toasts().contains("数据库同步成功！"));
        EXPECT_EQ(db().count("cards", "nid NOT IN (SELECT id FROM notes)"), 0);
        EXPECT_FALSE(db().queryOne("cards", "id = ?", { kept }).has_value());
        EXPECT_FALSE(db().queryOne("cards", "id = ?", { 1715300000101LL }).has_value());
        // The deletion goes up in the same run, in the session that follows the pull.
        const auto posts = requestsTo("api/sync/postData");
        ASSERT_EQ(posts.size(), 2);
        const OJson sent = dataOf(posts.value(1))["cards"]["delete"];
        EXPECT_TRUE(std::find(sent.begin(), sent.end(), OJson(kept)) != sent.end()) << sent.dump();
        EXPECT_TRUE(std::find(sent.begin(), sent.end(), OJson(1715300000101LL)) != sent.end()) << sent.dump();
    }
}

// Whether the server deletes the cards of a note it deletes, also those a device sends later.
class DeletedAndAnsweredSyncTest : public CollectionSyncTest, public testing::WithParamInterface<bool> { };

INSTANTIATE_TEST_SUITE_P(Server, DeletedAndAnsweredSyncTest, testing::Values(true, false),
    [](const testing::TestParamInfo<bool>& info) {
        return info.param ? "DeletesANotesCards" : "KeepsANotesCards";
    });

// B deletes a card and its note while A answers the card; B syncs, then A. Neither device is
// stopped for good: both keep syncing what they do afterwards and end with the same data.
TEST_P(DeletedAndAnsweredSyncTest, BothDevicesKeepSyncingAndConverge)
{
    fake->setDeletesCardsOfDeletedNotes(GetParam());
    // Folders of this instance's own.
    const QString a = QStringLiteral("answered-a-%1").arg(GetParam());
    const QString b = QStringLiteral("answered-b-%1").arg(GetParam());
    switchToDevice(a);
    const qint64 nid = addNote("甲");
    const qint64 cid = db().queryOne("cards", "nid = ?", { nid })->value("id").toLongLong();
    ASSERT_TRUE(run().done) << log->text().toStdString();
    setNow(now() + 3600000);
    switchToDevice(b);
    ASSERT_TRUE(run("download").done) << log->text().toStdString();
    ASSERT_TRUE(db().queryOne("cards", "id = ?", { cid }).has_value());

    setNow(now() + 60000);
    ASSERT_TRUE(CardActions(db()).deleteCard(cid));
    ASSERT_FALSE(db().queryOne("notes", "id = ?", { nid }).has_value());
    switchToDevice(a);
    db().update("cards", { { "ivl", 4 }, { "type", 2 }, { "queue", 2 }, { "mod", TimeUtil::nowSecond() } },
        "id = ?", { cid });
    addReview(cid);
    switchToDevice(b);
    ASSERT_TRUE(run().done) << log->text().toStdString();
    switchToDevice(a);
    ASSERT_TRUE(run().done) << log->text().toStdString();
    EXPECT_FALSE(db().queryOne("cards", "id = ?", { cid }).has_value());

    // Ordinary use goes on: a note made on each device between the rounds reaches the other.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        for (const QString& device : { b, a }) {
            setNow(now() + 60000);
            switchToDevice(device);
            addNote(QStringLiteral("%1 %2").arg(device).arg(round));
            const Run& result = run();
            ASSERT_TRUE(result.done) << result.failure.toStdString() << "\n" << log->text().toStdString();
        }
    }
    switchToDevice(b);
    ASSERT_TRUE(run().done) << log->text().toStdString();
    const QString onB = snapshot();
    EXPECT_EQ(db().count("notes"), 9);
    switchToDevice(a);
    ASSERT_TRUE(run().done) << log->text().toStdString();
    EXPECT_EQ(snapshot(), onB);
    EXPECT_FALSE(db().queryOne("cards", "id = ?", { cid }).has_value());
    EXPECT_EQ(fake->rows("cards").count(cid), 0u);
    EXPECT_EQ(db().count("cards"), qint64(fake->rows("cards").size()));
    EXPECT_EQ(db().count("notes"), qint64(fake->rows("notes").size()));
    EXPECT_TRUE(fake->violations().isEmpty()) << fake->violations().join("\n").toStdString();
}

// Whether the two devices' cards share an id as well as their notes.
class SharedIdSyncTest : public CollectionSyncTest, public testing::WithParamInterface<bool> { };

INSTANTIATE_TEST_SUITE_P(CardsToo, SharedIdSyncTest, testing::Values(true, false),
    [](const testing::TestParamInfo<bool>& info) { return info.param ? "AndTheirCards" : "NotTheirCards"; });

TEST_P(SharedIdSyncTest, NotesOfTwoDevicesThatShareAnIdAreBothKeptEverywhere)
{
    ASSERT_NO_FATAL_FAILURE(joinDevices("ids-a", "ids-b"));

    // Both devices make a note in the same millisecond: the same note and card ids.
    setNow(now() + 60000);
    const qint64 shared = addNote("甲");
    switchToDevice("ids-b");
    if (!GetParam())
        db().newId("cards");
    ASSERT_EQ(addNote("乙"), shared);
    const qint64 bCard = db().queryOne("cards", "nid = ?", { shared })->value("id").toLongLong();
    const qint64 bReview = addReview(bCard);
    addRemark(bCard, shared);
    ASSERT_TRUE(run().done) << log->text().toStdString();
    switchToDevice("ids-a");
    ASSERT_TRUE(run().done) << log->text().toStdString();
    // B's pull moves its note (and card) to new ids; the same run sends them.
    switchToDevice("ids-b");
    ASSERT_TRUE(run().done) << log->text().toStdString();
    EXPECT_FALSE(sp().getBool("syncStates").value_or(true));
    switchToDevice("ids-a");
    ASSERT_TRUE(run().done) << log->text().toStdString();

    // Where 乙 is on each device: its note, its card, the card's review and remark.
    const auto placeOfB = [this] {
        const auto note = db().queryOne("notes", "sfld = ?", { "乙" });
        if (!note)
            return QString("乙 is gone");
        const qint64 nid = note->value("id").toLongLong();
        const auto card = db().queryOne("cards", "nid = ?", { nid });
        const qint64 cid = card ? card->value("id").toLongLong() : 0;
        return QStringLiteral("note %1 card %2 review-card %3 remark %4/%5")
            .arg(nid)
            .arg(cid)
            .arg(db().queryOne("revlog", "cid = ?", { cid }).has_value() ? cid : 0)
            .arg(db().count("remarks", "cid = ? AND nid = ?", { cid, nid }))
            .arg(db().count("remarks"));
    };
    const QString onA = placeOfB();
    EXPECT_EQ(
        db().queryOne("notes", "id = ?", { shared }).value_or(QVariantMap()).value("sfld").toString(), "甲");
    EXPECT_EQ(db().count("cards", "nid = ?", { shared }), 1);
    EXPECT_EQ(db().count("revlog", "id = ?", { bReview }), 1);
    switchToDevice("ids-b");
    EXPECT_EQ(placeOfB(), onA);
    ASSERT_NE(onA, "乙 is gone");
    EXPECT_NE(db().queryOne("notes", "sfld = ?", { "乙" })->value("id").toLongLong(), shared);
    EXPECT_EQ(db().queryOne("notes", "id = ?", { shared })->value("sfld").toString(), "甲");
    EXPECT_EQ(db().count("notes"), qint64(fake->rows("notes").size()));
    EXPECT_EQ(db().count("cards"), qint64(fake->rows("cards").size()));
    EXPECT_TRUE(fake->violations().isEmpty()) << fake->violations().join("\n").toStdString();
}

// A deletes its note (and card), made in the same millisecond as B's; B never synced its own,
// and the server keeps the deletion when B sends rows of those ids. B's pull lists the ids as
// deleted: the deletion is of A's rows, so B's note keeps its card, review and remark, reaches
// the server in the same run under new ids, and A gets it.
TEST_F(CollectionSyncTest, APulledDeletionOfAnotherDevicesRowsKeepsThisDevicesOwnRowsOfTheirIds)
{
    const struct {
        const char* name;
        bool noteId; // B's note takes A's note id
        bool cardId; // B's card takes A's card id
    } cases[] = {
        { "the note and card ids", true, true },
        { "the note id", true, false },
        { "the card id", false, true },
    };
    int caseIndex = 0;
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const QString a = QStringLiteral("own-a-%1").arg(caseIndex);
        const QString b = QStringLiteral("own-b-%1").arg(caseIndex++);
        newServer();
        fake->setKeepsDeletedIds(true);
        ASSERT_NO_FATAL_FAILURE(joinDevices(a, b));

        setNow(now() + 60000);
        const qint64 aNote = addNote("甲");
        const qint64 aCard = db().queryOne("cards", "nid = ?", { aNote })->value("id").toLongLong();
        switchToDevice(b);
        if (!test.noteId)
            db().newId("notes");
        if (!test.cardId)
            db().newId("cards");
        const qint64 bNote = addNote("乙");
        const qint64 bCard = db().queryOne("cards", "nid = ?", { bNote })->value("id").toLongLong();
        ASSERT_EQ(bNote == aNote, test.noteId);
        ASSERT_EQ(bCard == aCard, test.cardId);
        const qint64 bReview = addReview(bCard);
        const qint64 bRemark = addRemark(bCard, bNote);
        switchToDevice(a);
        ASSERT_TRUE(run().done) << log->text().toStdString();
        setNow(now() + 60000);
        ASSERT_TRUE(CardActions(db()).deleteCard(aCard));
        ASSERT_TRUE(run().done) << log->text().toStdString();

        switchToDevice(b);
        notices.clear();
        const Run& result = run();
        ASSERT_TRUE(result.done) << result.failure.toStdString() << "\n"
                                 << fake->refusedVerifications().join("\n").toStdString() << "\n"
                                 << log->text().toStdString();
        EXPECT_TRUE(notices.contains("数据库同步成功！"));
        EXPECT_FALSE(sp().getBool("syncStates").value_or(true));
        // Where 乙 is: its note, its card, the card's review and the remark of both.
        const auto placeOfB = [this, bReview, bRemark] {
            const auto note = db().queryOne("notes", "sfld = ?", { "乙" });
            if (!note)
                return QString("乙 is gone");
            const qint64 nid = note->value("id").toLongLong();
            const auto card = db().queryOne("cards", "nid = ?", { nid });
            if (!card)
                return QString("乙 has no card");
            const qint64 cid = card->value("id").toLongLong();
            const auto review = db().queryOne("revlog", "id = ?", { bReview });
            const auto remark = db().queryOne("remarks", "id = ?", { bRemark });
            return QStringLiteral("note %1 card %2 review on card %3 remark on card %4 and note %5")
                .arg(nid)
                .arg(cid)
                .arg(review ? review->value("cid").toLongLong() : 0)
                .arg(remark ? remark->value("cid").toLongLong() : 0)
                .arg(remark ? remark->value("nid").toLongLong() : 0);
        };
        const QString onB = placeOfB();
        const auto mine = db().queryOne("notes", "sfld = ?", { "乙" });
        ASSERT_TRUE(mine.has_value()) << onB.toStdString();
        const qint64 nid = mine->value("id").toLongLong();
        const auto myCard = db().queryOne("cards", "nid = ?", { nid });
        ASSERT_TRUE(myCard.has_value()) << onB.toStdString();
        const qint64 cid = myCard->value("id").toLongLong();
        EXPECT_EQ(onB,
            QStringLiteral("note %1 card %2 review on card %2 remark on card %2 and note %1")
                .arg(nid)
                .arg(cid));
        EXPECT_FALSE(db().queryOne("notes", "id = ?", { aNote }).has_value());
        EXPECT_FALSE(db().queryOne("cards", "id = ?", { aCard }).has_value());
        for (const SqlText& table :
            { SqlText("notes"), SqlText("cards"), SqlText("revlog"), SqlText("remarks") })
            EXPECT_EQ(localRows(table), fake->rows(table.toString())) << table.toString().toStdString();

        switchToDevice(a);
        ASSERT_TRUE(run().done) << fake->refusedVerifications().join("\n").toStdString();
        EXPECT_EQ(placeOfB(), onB);
        EXPECT_TRUE(fake->refusedVerifications().isEmpty())
            << fake->refusedVerifications().join("\n").toStdString();
        EXPECT_TRUE(fake->violations().isEmpty()) << fake->violations().join("\n").toStdString();
    }
}

// Whether the server answers a pull with the pulling session's own rows as well.
class MovedOffSharedIdSyncTest : public CollectionSyncTest, public testing::WithParamInterface<bool> { };

INSTANTIATE_TEST_SUITE_P(Server, MovedOffSharedIdSyncTest, testing::Values(true, false),
    [](const testing::TestParamInfo<bool>& info) { return info.param ? "EchoesOwnRows" : "OthersRowsOnly"; });

// P holds 1,000 notes whose cards share their ids; Q, which downloaded P's collection before,
// makes 3 notes under 3 of P's note ids with cards under 3 other of P's card ids. Syncing Q, P,
// Q, P, Q moves rows off the shared ids; a card a run sent and then moved with its note never
// stays behind under its old id: every note keeps one card of its template, on both devices
// and on the server.
TEST_P(MovedOffSharedIdSyncTest, ACardMovedWithItsNoteLeavesNoCopyUnderItsOldId)
{
    fake->setAnswersWithOwnRows(GetParam());
    const QString p = QStringLiteral("moved-p-%1").arg(GetParam());
    const QString q = QStringLiteral("moved-q-%1").arg(GetParam());
    switchToDevice(p);
    ASSERT_TRUE(run().done) << log->text().toStdString();
    const qint64 cards = db().count("cards") + 1003;
    const qint64 notes = db().count("notes") + 1003;
    switchToDevice(q);
    ASSERT_TRUE(run("download").done) << log->text().toStdString();

    const qint64 base = now() + 86400000;
    const auto insertNote = [this](qint64 nid, qint64 cid, const QString& front) {
        db().insert("notes",
            { { "id", nid }, { "guid", db().newGuid() }, { "mid", 1000000000000LL },
                { "mod", TimeUtil::nowSecond() }, { "usn", -1 }, { "tags", "" },
                { "flds", front + QChar(0x1f) + "back" }, { "sfld", front }, { "csum", 0 }, { "flags", 0 },
                { "data", "" } });
        db().insert("cards",
            { { "id", cid }, { "nid", nid }, { "did", 1 }, { "ord", 0 }, { "mod", TimeUtil::nowSecond() },
                { "usn", -1 }, { "type", 0 }, { "queue", 0 }, { "due", 0 }, { "ivl", 0 }, { "factor", 0 },
                { "reps", 0 }, { "lapses", 0 }, { "left", 0 }, { "odue", 0 }, { "odid", 0 }, { "flags", 0 },
                { "data", "" } });
    };
    setNow(now() + 60000);
    switchToDevice(p);
    db().transaction([&](DbService&) {
        for (int i = 0; i < 1000; ++i)
            insertNote(base + i, base + i, QStringLiteral("p%1").arg(i));
    });
    // Q's rows are the newer ones: the server keeps them where P sends rows of their ids.
    setNow(now() + 60000);
    switchToDevice(q);
    for (const auto& [note, card] :
        { std::pair { 118, 152 }, std::pair { 536, 570 }, std::pair { 944, 978 } })
        insertNote(base + note, base + card, QStringLiteral("q%1").arg(note));

    for (const QString& device : { q, p, q, p, q }) {
        SCOPED_TRACE(device.toStdString());
        setNow(now() + 60000);
        switchToDevice(device);
        const Run& result = run();
        ASSERT_TRUE(result.done) << result.failure.toStdString() << "\n" << log->text().toStdString();
    }
    const auto doubled = [this] {
        return db().count("cards",
            "EXISTS (SELECT 1 FROM cards AS other WHERE other.nid = cards.nid AND "
            "other.ord = cards.ord AND other.id <> cards.id)");
    };
    const QString onQ = snapshot();
    EXPECT_EQ(db().count("cards"), cards);
    EXPECT_EQ(db().count("notes"), notes);
    EXPECT_EQ(doubled(), 0);
    switchToDevice(p);
    EXPECT_EQ(snapshot(), onQ);
    EXPECT_EQ(db().count("cards"), cards);
    EXPECT_EQ(doubled(), 0);
    EXPECT_EQ(qint64(fake->rows("cards").size()), cards);
    std::map<std::pair<qint64, qint64>, int> templates;
    for (const auto& [id, card] : fake->rows("cards")) {
        const std::pair noteAndTemplate { card[1].get<qint64>(), card[3].get<qint64>() };
        EXPECT_EQ(++templates[noteAndTemplate], 1) << id;
    }
    EXPECT_TRUE(fake->violations().isEmpty()) << fake->violations().join("\n").toStdString();
}

TEST_F(CollectionSyncTest, ACardAddedToADeckAnotherDeviceDeletedMovesToTheDefaultDeck)
{
    ASSERT_NO_FATAL_FAILURE(shareDecks(QStringLiteral("deck-a"), QStringLiteral("deck-b")));

    setNow(now() + 60000);
    setDecks([](OJson& decks) { decks.erase("5"); });
    ASSERT_TRUE(run().done) << log->text().toStdString();
    switchToDevice("deck-b");
    const qint64 nid = addNote("新", 5);
    const qint64 cid = db().queryOne("cards", "nid = ?", { nid })->value("id").toLongLong();
    ASSERT_TRUE(run().done) << log->text().toStdString();
    EXPECT_FALSE(OrderedJson::parseObject(colRow().value("decks").toString())->contains("5"));
    EXPECT_EQ(db().queryOne("cards", "id = ?", { cid })->value("did").toLongLong(), 1);
    // The moved card went up in the same run.
    EXPECT_FALSE(sp().getBool("syncStates").value_or(true));
    EXPECT_EQ(fake->rows("cards").at(cid)[2], 1);
    switchToDevice("deck-a");
    ASSERT_TRUE(run().done) << log->text().toStdString();
    EXPECT_EQ(db().queryOne("cards", "id = ?", { cid })->value("did").toLongLong(), 1);
    EXPECT_TRUE(fake->violations().isEmpty()) << fake->violations().join("\n").toStdString();
}

// One pull that repairs both kinds of rows: B's note took an id A's note has on the server, and
// B's card is in a deck A deleted. B's run moves them and ends verified, with the server holding
// what B holds; A then gets them, and all three agree.
TEST_F(CollectionSyncTest, ARunWhosePullRepairsRowsSendsThemAndEndsVerified)
{
    const auto sameAsServer = [&](const char* device) {
        SCOPED_TRACE(device);
        EXPECT_EQ(localRows("notes"), fake->rows("notes"));
        EXPECT_EQ(localRows("cards"), fake->rows("cards"));
    };
    ASSERT_NO_FATAL_FAILURE(shareDecks(QStringLiteral("a"), QStringLiteral("b")));

    // In the same millisecond A deletes the deck and makes a note; B makes a note in the deck.
    setNow(now() + 60000);
    setDecks([](OJson& decks) { decks.erase("5"); });
    const qint64 shared = addNote("甲");
    switchToDevice("b");
    ASSERT_EQ(addNote("乙", 5), shared);
    ASSERT_TRUE(run().done) << log->text().toStdString();
    switchToDevice("a");
    ASSERT_TRUE(run().done) << log->text().toStdString();

    switchToDevice("b");
    notices.clear();
    const Run& repaired = run();
    EXPECT_TRUE(repaired.modes.isEmpty()) << repaired.heading.toStdString();
    ASSERT_TRUE(repaired.done) << fake->refusedVerifications().join("\n").toStdString();
    EXPECT_TRUE(notices.contains("数据库同步成功！"));
    const auto mine = db().queryOne("notes", "sfld = ?", { "乙" });
    ASSERT_TRUE(mine.has_value());
    EXPECT_NE(mine->value("id").toLongLong(), shared);
    const auto myCard = db().queryOne("cards", "nid = ?", { mine->value("id") });
    ASSERT_TRUE(myCard.has_value());
    EXPECT_EQ(myCard->value("did").toLongLong(), 1);
    EXPECT_EQ(
        db().queryOne("notes", "id = ?", { shared }).value_or(QVariantMap()).value("sfld").toString(), "甲");
    EXPECT_FALSE(sp().getBool("syncStates").value_or(true));
    sameAsServer("b");

    switchToDevice("a");
    ASSERT_TRUE(run().done) << fake->refusedVerifications().join("\n").toStdString();
    sameAsServer("a");
    EXPECT_TRUE(fake->refusedVerifications().isEmpty())
        << fake->refusedVerifications().join("\n").toStdString();
    EXPECT_TRUE(fake->violations().isEmpty()) << fake->violations().join("\n").toStdString();
}

// B's run repairs rows in its first pull (a card of a deck A deleted) and sends them in a further
// session; another device syncs before that session opens, so its pull repairs again: a deck of
// B's cards deleted, or a note made in the same millisecond as one of B's. The run keeps sending
// until a pull leaves nothing behind and ends verified; when the server keeps changing, it stops
// after a few sessions with a failure instead of the mode question, and the next run finishes.
TEST_F(CollectionSyncTest, ARunWhoseRepairSessionRepairsAgainKeepsSendingUntilNothingIsLeft)
{
    const struct {
        const char* name;
        bool takesANoteId; // otherwise the other device deletes a deck
        int changesBetweenSessions; // before the first, second ... further session
        int sessions;
        bool done;
    } cases[] = {
        { "a deck deleted", false, 1, 3, true },
        { "a note id taken", true, 1, 3, true },
        { "a deck deleted before every further session", false, 3, 4, false },
    };
    int caseIndex = 0;
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const QString a = QStringLiteral("again-a-%1").arg(caseIndex);
        const QString b = QStringLiteral("again-b-%1").arg(caseIndex);
        ++caseIndex;
        newServer();
        ASSERT_NO_FATAL_FAILURE(shareDecks(a, b, 8));
        setNow(now() + 60000);
        setDecks([](OJson& decks) { decks.erase("5"); });
        ASSERT_TRUE(run().done) << log->text().toStdString();

        // B adds a note to each deck; the one in deck 5 is repaired by B's first pull.
        switchToDevice(b);
        std::map<int, qint64> noteInDeck;
        for (int deck = 5; deck <= 8; ++deck)
            noteInDeck[deck] = addNote(QStringLiteral("乙%1").arg(deck), deck);
        // Before each further session opens, another device changes deck 6, 7 ... (or takes the
        // id of B's note there).
        int opened = 0;
        fake->setBeforeRequest([&, takesANoteId = test.takesANoteId, changes = test.changesBetweenSessions](
                                   const QString& path) {
            if (path != QLatin1String("api/sync/getKey") || ++opened < 2 || opened > changes + 1)
                return;
            const int deck = 4 + opened;
            if (!takesANoteId) {
                fake->deleteRecord("decks", std::to_string(deck));
                return;
            }
            const qint64 nid = noteInDeck.at(deck);
            const qint64 stamp = TimeUtil::nowSecond();
            fake->putRow("notes",
                OJson::array({ nid, "g-other", 1000000000000LL, stamp, 0, "", "丙", "丙", 0, 0, "" }));
            fake->putRow("cards",
                OJson::array(
                    { 1700000000000LL + deck, nid, 1, 0, stamp, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "" }));
        });
        const auto unhook = qScopeGuard([this] { fake->setBeforeRequest({}); });
        server->clearRequests();
        notices.clear();
        const Run& result = run();
        EXPECT_TRUE(result.modes.isEmpty()) << result.heading.toStdString();
        EXPECT_TRUE(fake->refusedVerifications().isEmpty())
            << fake->refusedVerifications().join("\n").toStdString();
        EXPECT_EQ(requestsTo("api/sync/getKey").size(), test.sessions);
        EXPECT_EQ(fake->committedSessions(), test.sessions + 4);
        if (test.done) {
            ASSERT_TRUE(result.done) << result.failure.toStdString() << "\n" << log->text().toStdString();
            EXPECT_TRUE(notices.contains("数据库同步成功！"));
            EXPECT_FALSE(sp().getBool("syncStates").value_or(true));
        } else {
            EXPECT_FALSE(result.done);
            EXPECT_EQ(result.stopped, 1);
            EXPECT_EQ(result.failure, "同步未完成：同步期间云端数据多次变化，请稍后再同步一次");
            EXPECT_TRUE(requestsTo("api/sync/verification").isEmpty());
            EXPECT_TRUE(sp().getBool("syncStates").value_or(false));
            // Once the server stops changing, the next run sends what is left.
            fake->setBeforeRequest({});
            ASSERT_TRUE(run().done) << log->text().toStdString();
        }
        // B's cards are all in deck 1 or an undeleted deck; B's note whose id was taken moved.
        EXPECT_EQ(db().count("cards", "did = ?", { 5 }), 0);
        if (test.takesANoteId) {
            EXPECT_EQ(
                db().queryOne("notes", "id = ?", { noteInDeck.at(6) }).value_or(QVariantMap()).value("sfld"),
                "丙");
        }
        EXPECT_EQ(db().count("notes", "sfld LIKE ?", { "乙%" }), 4);
        EXPECT_EQ(localRows("notes"), fake->rows("notes"));
        EXPECT_EQ(localRows("cards"), fake->rows("cards"));
        EXPECT_TRUE(fake->refusedVerifications().isEmpty())
            << fake->refusedVerifications().join("\n").toStdString();
        EXPECT_TRUE(fake->violations().isEmpty()) << fake->violations().join("\n").toStdString();
    }
}

// The dialog is closed during the session that sends what the first pull repaired: the first
// session's pull and commit stand, so the run is over as a done one wherever the stop comes
// (the repair session's pull is rolled back or kept), and the next run sends what is left.
TEST_F(CollectionSyncTest, ACancelDuringTheRepairSessionEndsTheRunAsDone)
{
    enum class At { Opening, BetweenStagingAndCommit, AfterCommit };
    const struct {
        const char* name;
        At at;
    } cases[] = {
        { "while the session opens", At::Opening },
        { "between staging and commit of its pull", At::BetweenStagingAndCommit },
        { "after its pull committed", At::AfterCommit },
    };
    int caseIndex = 0;
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const QString a = QStringLiteral("cancel-repair-a-%1").arg(caseIndex);
        const QString b = QStringLiteral("cancel-repair-b-%1").arg(caseIndex);
        ++caseIndex;
        newServer();
        ASSERT_NO_FATAL_FAILURE(shareDecks(a, b));
        setNow(now() + 60000);
        setDecks([](OJson& decks) { decks.erase("5"); });
        ASSERT_TRUE(run().done) << log->text().toStdString();
        switchToDevice(b);
        addNote("新", 5);

        std::atomic_bool cancelled { false };
        std::atomic_bool pulledKept { false };
        // Posted to the window's thread, where the dialog would be closed.
        const auto cancelSoon = [&] {
            QMetaObject::invokeMethod(
                sync.get(),
                [&] {
                    pulledKept = sync->cancel();
                    cancelled = true;
                },
                Qt::QueuedConnection);
        };
        std::atomic_int opened { 0 };
        std::atomic_int staged { 0 };
        std::atomic_int committed { 0 };
        fake->setBeforeRequest([&](const QString& path) {
            if (path == QLatin1String("api/sync/getKey") && ++opened == 2 && test.at == At::Opening)
                cancelSoon();
        });
        jobsteps::setHook([&](const char* step) {
            const QLatin1String name(step);
            if (name == QLatin1String("sync: caches staged") && ++staged == 2
                && test.at == At::BetweenStagingAndCommit) {
                // The worker goes on only once the stop has been asked for.
                cancelSoon();
                waitForStopRequest();
            }
            if (name == QLatin1String("sync: pulled data committed") && ++committed == 2
                && test.at == At::AfterCommit)
                cancelSoon();
        });
        const auto cleanUp = qScopeGuard([this] {
            jobsteps::setHook({});
            fake->setBeforeRequest({});
        });
        server->clearRequests();
        Run& result = start();
        ASSERT_TRUE(waitUntil([&] { return cancelled.load(); }, 40000)) << log->text().toStdString();
        ASSERT_TRUE(testsupport::waitForQueued());
        EXPECT_EQ(opened.load(), 2);
        EXPECT_TRUE(pulledKept.load());
        EXPECT_TRUE(result.done);
        EXPECT_EQ(result.stopped, 0);
        EXPECT_TRUE(result.failure.isEmpty()) << result.failure.toStdString();
        EXPECT_FALSE(sync->isRunning());
        EXPECT_TRUE(requestsTo("api/sync/verification").isEmpty());
        EXPECT_EQ(db().count("cards", "did = ?", { 5 }), 0);

        jobsteps::setHook({});
        fake->setBeforeRequest({});
        ASSERT_TRUE(run().done) << log->text().toStdString();
        EXPECT_FALSE(sp().getBool("syncStates").value_or(true));
        EXPECT_EQ(localRows("notes"), fake->rows("notes"));
        EXPECT_EQ(localRows("cards"), fake->rows("cards"));
        EXPECT_TRUE(fake->refusedVerifications().isEmpty())
            << fake->refusedVerifications().join("\n").toStdString();
        EXPECT_TRUE(fake->violations().isEmpty()) << fake->violations().join("\n").toStdString();
    }
}

// The server compares the summary with its own copy: a pull that left out rows the server holds
// ends in the mode question, as the real server answers it.
TEST_F(CollectionSyncTest, ASummaryThatDiffersFromTheServersCopyBringsTheModeQuestion)
{
    const qint64 nid = 1715300000001LL, cid = 1715300000002LL;
    const struct {
        const char* name;
        QList<std::pair<QString, OJson>> serverOnly;
        QString difference;
    } cases[] = {
        { "a note and its card",
            { { "notes",
                  OJson::array({ nid, "g-x", 1000000000000LL, 1715300000, 0, "", "x", "x", 0, 0, "" }) },
                { "cards",
                    OJson::array({ cid, nid, 1, 0, 1715300000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "" }) } },
            "notes 4 here, deck 1 holds 4 cards here, cards 4 here" },
        { "a remark", { { "remarks", OJson::array({ 1715300000003LL, cid, nid, "m", "", "", 1715300000 }) } },
            "remarks 1 here" },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        testenv::resetAppState();
        signIn(kUser);
        AppCore::instance().init();
        newServer();
        firstSync();
        for (const auto& [table, row] : test.serverOnly)
            fake->putRow(table, row);
        fake->script(
            "api/sync/pullData", FakeReply::json(reply(1, OJson { { "col", { { "replace", nullptr } } } })));
        const Run& result = run();
        EXPECT_FALSE(result.done);
        EXPECT_EQ(result.modes, QStringList({ "upload", "download", "merge" }));
        EXPECT_EQ(fake->refusedVerifications(), QStringList { test.difference });
    }
}

} // namespace collection_sync_test

#include "common/Global.h"
#include "common/OrderedJson.h"
#include "common/Preferences.h"
#include "common/LoginSession.h"
#include "service/collection/AppCore.h"
#include "service/collection/CollectionFile.h"
#include "service/collection/DbService.h"
#include "service/sync/CollectionSync.h"
#include "service/sync/SyncCache.h"
#include "service/sync/SyncPullStage.h"
#include "service/sync/SyncTransport.h"
#include "support/CollectionDump.h"
#include "support/LogCapture.h"
#include "support/QtWait.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QObject>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace collection_sync_run_test {

using testsupport::waitForQueued;
using testsupport::waitUntil;

namespace {

SyncTransport::Answer envelope(int code, const OJson& data = nullptr, const std::string& info = "")
{
    OJson body { { "result_code", code }, { "result_info", info } };
    if (!data.is_null())
        body["data"] = data;
    return { QByteArray::fromStdString(body.dump()), {} };
}

// The server's first pull page: one note, and more pages after it when lastId is given.
OJson pullWithNote(qint64 noteId, std::optional<qint64> lastId)
{
    OJson notes { { "replace",
        OJson::array({ OJson::array({ noteId, "g", 1000000000000LL, 1, 0, "", "a", "a", 0, 0, "" }) }) } };
    notes["last_id"] = lastId ? OJson(*lastId) : OJson(nullptr);
    return { { "notes", notes } };
}

// A transport without a server. Every request is recorded and answered on a later turn of the
// event loop, as a network reply arrives; requests to held paths wait for the test. It does not
// honour cancel(): an answer already on its way may still come, and the run must drop it.
class ScriptedTransport : public SyncTransport {
public:
    struct Request {
        QString path;
        QVariantMap params;
        bool upload = false;
        Done done;
    };

    QList<Request> requests;
    QList<Request> held;
    QSet<QString> holdPaths;
    std::map<QString, QList<Answer>> scripted; // answered first, in order
    int cancels = 0;

    void post(const QString& path, const QVariantMap& params, bool, Done done) override
    {
        record({ path, params, false, std::move(done) });
    }
    void upload(const QString& path, const QString&, const QVariantMap& fields, Progress, Done done) override
    {
        record({ path, fields, true, std::move(done) });
    }
    void cancel() override { ++cancels; }

    void answer(const Request& request, const Answer& answer)
    {
        QTimer::singleShot(0, &m_context, [done = request.done, answer] { done(answer); });
    }
    QStringList paths() const
    {
        QStringList list;
        for (const Request& request : requests)
            list << request.path + (request.upload ? " (file)" : "");
        return list;
    }

private:
    void record(Request request)
    {
        requests << request;
        if (holdPaths.contains(request.path)) {
            held << request;
            return;
        }
        QList<Answer>& queue = scripted[request.path];
        answer(request, queue.isEmpty() ? standardAnswer(request.path) : queue.takeFirst());
    }
    Answer standardAnswer(const QString& path)
    {
        if (path == QLatin1String("api/sync/getKey"))
            return envelope(1, { { "page_size", 100 }, { "session_key", "sk-" + std::to_string(++m_sessions) } });
        if (path == QLatin1String("api/sync/pullData"))
            return envelope(1, OJson::object());
        return envelope(1);
    }

    int m_sessions = 0;
    QObject m_context; // queued answers go with the transport
};

// A run on a collection and store of the test's own, through the scripted transport: the
// program's collection is never opened and no server is involved.
class CollectionSyncRunTest : public testing::Test {
protected:
    void SetUp() override
    {
        testenv::resetAppState();
        LoginSession::setCurrent({ QStringLiteral("tok-sync"), 42 });
        auto opened = CollectionFile::open(folder.filePath("own.anki2"));
        ASSERT_TRUE(opened.db) << opened.error.toStdString();
        db = std::move(opened.db);
        auto scripted = std::make_unique<ScriptedTransport>();
        transport = scripted.get();
        sync = std::make_unique<CollectionSync>(nullptr, db.get(), store, std::move(scripted));
        QObject::connect(sync.get(), &CollectionSync::notice, [this](const QString& text) { notices << text; });
        QObject::connect(sync.get(), &CollectionSync::failed, [this](const QString& text) { failure = text; });
        QObject::connect(sync.get(), &CollectionSync::syncStopped, [this] { ++stopped; });
        QObject::connect(sync.get(), &CollectionSync::syncDone, [this] { ++done; });
    }

    void TearDown() override
    {
        sync.reset();
        db.reset();
        // Nothing of the program's own collection or store was used.
        EXPECT_FALSE(AppCore::instance().hasDb());
        EXPECT_FALSE(AppCore::instance().sp().containsKey(SyncCache::kLastSyncKey));
        EXPECT_FALSE(AppCore::instance().sp().containsKey(SyncCache::kSyncStatesKey));
        testenv::resetAppState();
    }

    bool hasNote(qint64 id) { return db->queryOne("notes", "id = ?", { id }).has_value(); }

    testsupport::LogCapture log;
    QTemporaryDir folder;
    Preferences store { folder.filePath("preferences.json") };
    std::unique_ptr<DbService> db;
    ScriptedTransport* transport = nullptr;
    std::unique_ptr<CollectionSync> sync;
    QStringList notices;
    QString failure;
    int stopped = 0;
    int done = 0;
};

} // namespace

TEST_F(CollectionSyncRunTest, AnAnswerOfACancelledRunIsDroppedEvenWhenANewRunIsWaiting)
{
    const qint64 staleNote = 1715300000001LL;
    transport->holdPaths = { "api/sync/pullData" };
    sync->getSyncKey();
    ASSERT_TRUE(waitUntil([&] { return transport->held.size() == 1; }));
    const ScriptedTransport::Request stalePull = transport->held.takeFirst();

    sync->cancel();
    EXPECT_EQ(stopped, 1);
    EXPECT_GE(transport->cancels, 1);
    transport->holdPaths = { "api/sync/getKey" };
    sync->getSyncKey();
    ASSERT_EQ(transport->held.size(), 1);

    // The old run's pull arrives while the new one waits for its session.
    transport->answer(stalePull, envelope(1, pullWithNote(staleNote, std::nullopt)));
    ASSERT_TRUE(waitForQueued());
    EXPECT_TRUE(sync->isRunning());
    EXPECT_FALSE(transport->paths().contains("api/sync/commit"));
    EXPECT_FALSE(hasNote(staleNote));
    EXPECT_EQ(done, 0);
    EXPECT_EQ(stopped, 1);
    EXPECT_TRUE(failure.isEmpty());

    // The new run goes on with its own answers only.
    transport->requests.clear();
    transport->holdPaths.clear();
    const ScriptedTransport::Request key = transport->held.takeFirst();
    transport->answer(key, envelope(1, { { "page_size", 100 }, { "session_key", "sk-new" } }));
    ASSERT_TRUE(waitUntil([&] { return done == 1 || stopped == 2; }));
    EXPECT_EQ(done, 1) << log.text().toStdString();
    EXPECT_EQ(transport->paths(),
        QStringList({ "api/sync/postData (file)", "api/sync/pullData", "api/sync/commit",
            "api/sync/verification" }));
    EXPECT_FALSE(hasNote(staleNote));
    EXPECT_EQ(store.getString(SyncCache::kLastSyncKey), "sk-new");
}

TEST_F(CollectionSyncRunTest, ATransportFailureAfterTheFirstPullPageEndsTheRunAndWritesNoneOfIt)
{
    const qint64 firstPageNote = 1715300000001LL;
    transport->scripted["api/sync/pullData"] = {
        envelope(1, pullWithNote(firstPageNote, firstPageNote)),
        SyncTransport::Answer { std::nullopt, QStringLiteral("connection reset by peer") },
    };
    const QString before = testdb::dumpCollection(*db);

    sync->getSyncKey();
    ASSERT_TRUE(waitUntil([&] { return stopped > 0 || done > 0; }));
    EXPECT_EQ(done, 0);
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(failure, "同步失败：下载云端数据时出错");
    EXPECT_EQ(notices, QStringList({ "同步失败：下载云端数据时出错" }));
    EXPECT_TRUE(log.contains("api/sync/pullData failed: connection reset by peer")) << log.text().toStdString();
    EXPECT_EQ(transport->paths(),
        QStringList({ "api/sync/getKey", "api/sync/postData (file)", "api/sync/pullData", "api/sync/pullData" }));
    EXPECT_EQ(transport->requests.last().params.value("last_id").toLongLong(), firstPageNote);
    EXPECT_FALSE(sync->isRunning());
    EXPECT_EQ(testdb::dumpCollection(*db), before);
    EXPECT_FALSE(db->inTransaction());
    EXPECT_FALSE(store.containsKey(SyncCache::kLastSyncKey));
    EXPECT_FALSE(SyncCache::read().has_value());
}

// A disk that fills up while the pulled rows are staged is said as a full disk, not as a page
// the server sent wrongly, and nothing of the pull is written.
TEST_F(CollectionSyncRunTest, AFullDiskWhileThePullIsStagedIsSaidAsAFullDisk)
{
    const qint64 pulledNote = 1715300000001LL;
    transport->holdPaths = { "api/sync/pullData" };
    sync->getSyncKey();
    ASSERT_TRUE(waitUntil([&] { return transport->held.size() == 1; }));
    // The stage is made before its first page is asked for; its notes file now writes to a
    // device that is always full.
    const QDir root(SyncPullStage::stagingRoot());
    const QStringList stages = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(stages.size(), 1);
    ASSERT_TRUE(QFile::link("/dev/full", root.filePath(stages.first() + "/notes.jsonl")));
    const QString before = testdb::dumpCollection(*db);

    transport->answer(transport->held.takeFirst(), envelope(1, pullWithNote(pulledNote, std::nullopt)));
    ASSERT_TRUE(waitUntil([&] { return stopped > 0 || done > 0; }));
    EXPECT_EQ(done, 0);
    EXPECT_EQ(failure, "同步失败：磁盘空间不足，云端数据未能写入本地");
    EXPECT_EQ(notices, QStringList({ "同步失败：磁盘空间不足，云端数据未能写入本地" }));
    EXPECT_FALSE(transport->paths().contains("api/sync/commit"));
    EXPECT_FALSE(hasNote(pulledNote));
    EXPECT_EQ(testdb::dumpCollection(*db), before);
}

// A disk that fills up while a later page's reply is written is said as a full disk too, not as
// a reply that could not be read, and nothing of the pull is written.
TEST_F(CollectionSyncRunTest, AFullDiskWhileAReplyIsWrittenIsSaidAsAFullDisk)
{
    const qint64 firstPageNote = 1715300000001LL;
    const qint64 secondPageNote = 1715300000002LL;
    transport->holdPaths = { "api/sync/pullData" };
    sync->getSyncKey();
    ASSERT_TRUE(waitUntil([&] { return transport->held.size() == 1; }));
    transport->answer(transport->held.takeFirst(), envelope(1, pullWithNote(firstPageNote, firstPageNote)));
    ASSERT_TRUE(waitUntil([&] { return transport->held.size() == 1 || stopped > 0; }));
    ASSERT_EQ(transport->held.size(), 1) << failure.toStdString();
    // The second page's reply goes to a device that is always full.
    const QDir root(SyncPullStage::stagingRoot());
    const QStringList stages = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(stages.size(), 1);
    ASSERT_TRUE(QFile::link("/dev/full", root.filePath(stages.first() + "/reply.json")));
    const QString before = testdb::dumpCollection(*db);

    const OJson page { { "replace",
                           OJson::array({ OJson::array(
                               { secondPageNote, "g2", 1000000000000LL, 1, 0, "", "b", "b", 0, 0, "" }) }) },
        { "last_id", nullptr } };
    transport->answer(transport->held.takeFirst(), envelope(1, page));
    ASSERT_TRUE(waitUntil([&] { return stopped > 0 || done > 0; }));
    EXPECT_EQ(done, 0);
    EXPECT_EQ(failure, "同步失败：磁盘空间不足，云端数据未能写入本地");
    EXPECT_EQ(notices, QStringList({ "同步失败：磁盘空间不足，云端数据未能写入本地" }));
    EXPECT_FALSE(transport->paths().contains("api/sync/commit"));
    EXPECT_FALSE(hasNote(firstPageNote));
    EXPECT_FALSE(hasNote(secondPageNote));
    EXPECT_EQ(testdb::dumpCollection(*db), before);
}

// A collection whose row cannot be read ends the run with its failure before anything is sent.
TEST_F(CollectionSyncRunTest, ACollectionRowThatCannotBeReadEndsTheRunBeforeAnyRequest)
{
    db->execute("ALTER TABLE col RENAME TO col_away");
    sync->getSyncKey();
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(failure, "同步失败：读取本地数据时出错");
    EXPECT_TRUE(transport->requests.isEmpty());
    EXPECT_FALSE(sync->isRunning());
    db->execute("ALTER TABLE col_away RENAME TO col");
}

} // namespace collection_sync_run_test

/*
 * Tests the media exchange of MediaSync against a fake sync server, and the rules it rests on: how
 * pending files are cut into upload batches, how download progress is labelled, which names count
 * as media, and how archives are unpacked into the user folder. Each fixture test resets the app
 * state, points the server base URL preference at a local FakeServer with a FakeSyncServer on top,
 * and drives one exchange through start() or run(), which record the notices, progress texts and
 * final result. Some tests drop the FakeSyncServer and script replies on the bare server to send
 * malformed, unsafe or endless data. Helpers read process memory peaks and serve an endless
 * archive from their own thread.
 */
#include "FakeSyncServer.h"

#include "service/collection/AppCore.h"
#include "common/Global.h"
#include "common/Preferences.h"
#include "common/ServiceConfig.h"
#include "common/Translations.h"
#include "common/ZipArchive.h"
#include "common/net/DioManager.h"
#include "common/LoginSession.h"
#include "service/files/FileService.h"
#include "service/sync/MediaSync.h"
#include "service/files/FileZip.h"
#include "support/FakeServer.h"
#include "support/LogCapture.h"
#include "support/QtWait.h"
#include "support/TestEnvironment.h"
#include "support/TestZip.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <atomic>
#include <fstream>
#include <gtest/gtest.h>
#include <httplib.h>
#include <thread>

namespace media_sync_test {

using namespace syncfixture;

namespace {

// Gives an empty array both for a missing file and for an empty one, so tests that check absence
// use QFile::exists instead.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The assertion sits in a void helper because gtest's ASSERT macros return from the enclosing
// function; a failed open ends only this helper, and the calling test goes on with the file
// missing.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
}

// Builds the server's reply envelope by plain concatenation, so data must already be valid JSON
// text; envelope(1) gives {"result_code":1,"result_info":"server text","data":null}.
QByteArray envelope(int code, const std::string& data = "null")
{
    return QByteArray::fromStdString(R"({"result_code":)" + std::to_string(code)
        + R"(,"result_info":"server text","data":)" + data + "}");
}

// The largest resident size of this process since the last reset (kB), and the reset.
qint64 peakResidentKb()
{
    // Linux only; elsewhere the stream fails to open, the loop never runs and -1 is returned.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stoll(line.substr(6));
    return -1;
}

bool resetPeakResident()
{
    // Writing to clear_refs is the reset the comment above names; returning the stream state lets
    // the caller assert it worked instead of measuring against an older peak.
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return bool(clear);
}

// A server whose one archive never ends, or announces a size it would take long to send:
// the body is made as it goes, so the test itself holds none of it.
class EndlessArchiveServer {
public:
    explicit EndlessArchiveServer(bool announceSize)
    {
        m_server.Get("/endless.zip", [this, announceSize](const httplib::Request&, httplib::Response& response) {
            const auto provide = [this](size_t, httplib::DataSink& sink) {
                // One 1 MiB chunk of zeros is made once per response and written again and again,
                // so the server never holds more than that.
                const std::string chunk(1 << 20, '\0');
                // Bounded all the same: a client that never stops ends the test, not the machine.
                while (!m_stop && m_sent < (qint64(4) << 30)) {
                    // A failed write means the client has closed the connection; returning false
                    // ends the response at once.
                    if (!sink.write(chunk.data(), chunk.size()))
                        return false;
                    m_sent += qint64(chunk.size());
                }
                // Returning false here also ends the response, so the body is cut off instead of
                // being closed normally.
                return false;
            };
            // With a size, the client gets a 600 MiB length up front and the provider ignores the
            // offset and length it is asked for; without one, the body is chunked and the client
            // learns nothing of its size in advance.
            if (announceSize)
                response.set_content_provider(size_t(600) << 20, "application/zip",
                    [provide](size_t offset, size_t, httplib::DataSink& sink) { return provide(offset, sink); });
            else
                response.set_chunked_content_provider("application/zip", provide);
        });
        // Binds to a free port on loopback so parallel tests do not collide; url() then uses the
        // port chosen.
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        // Waits until the listener thread is serving, so a request sent right after construction
        // finds it listening.
        while (!m_server.is_running())
            std::this_thread::yield();
    }
    // m_stop is set first so a provider loop still writing leaves its while; then stop() lets
    // listen_after_bind return and join() waits for the thread before the members it uses are
    // destroyed.
    ~EndlessArchiveServer()
    {
        m_stop = true;
        m_server.stop();
        m_thread.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/endless.zip"; }
    qint64 sent() const { return m_sent; }

private:
    httplib::Server m_server;
    std::thread m_thread;
    int m_port = 0;
    // Both are atomic because the provider runs on the server's thread while the test reads sent()
    // and the destructor sets m_stop on its own thread.
    std::atomic_bool m_stop { false };
    std::atomic<qint64> m_sent { 0 };
};

class MediaSyncTest : public testing::Test {
protected:
    // Filled by the slots connected in start(); ended turns true once finished is emitted, and
    // completed then holds its argument.
    struct Outcome {
        bool ended = false;
        bool completed = false;
        QStringList notices;
        QStringList progress;
    };

    void SetUp() override
    {
        // Clearing the app state first keeps files, preferences and login of an earlier test out
        // of this one.
        testenv::resetAppState();
        log = std::make_unique<testsupport::LogCapture>();
        server = std::make_unique<FakeServer>();
        // The FakeSyncServer registers its routes on the FakeServer, so the server must exist
        // first and outlive it.
        fake = std::make_unique<FakeSyncServer>(*server, kUser, kToken);
        LoginSession::setCurrent({ kToken, kUser.toLongLong() });
        AppCore::instance().init();
        // Set after AppCore::init so the sync code sends every request to the local fake server.
        AppCore::instance().sp().setString(ServiceConfig::kServerBaseUrlKey, server->baseUrl());
        // The user folder is read after init so it reflects the state just set up; file() builds
        // paths in it.
        folder = FileService::getUserFilePath();
    }

    void TearDown() override
    {
        // Torn down in reverse order: the MediaSync goes first, so no exchange is still running
        // against a server or capture that is already gone.
        media.reset();
        fake.reset();
        server.reset();
        log.reset();
        testenv::resetAppState();
    }

    Outcome& start()
    {
        // Each call replaces m_outcome and the MediaSync; the earlier object is destroyed by the
        // reset of the unique_ptr.
        m_outcome = Outcome();
        media = std::make_unique<MediaSync>();
        QObject::connect(media.get(), &MediaSync::notice, [this](const QString& text) { m_outcome.notices << text; });
        QObject::connect(
            media.get(), &MediaSync::progressChanged, [this](const QString& text) { m_outcome.progress << text; });
        QObject::connect(media.get(), &MediaSync::finished, [this](bool completed) {
            m_outcome.ended = true;
            m_outcome.completed = completed;
        });
        // Starts the exchange and returns at once; the returned reference changes as signals
        // arrive, so callers must wait on ended before reading it.
        media->uploadMediaFileList();
        return m_outcome;
    }

    Outcome& run()
    {
        start();
        // EXPECT rather than ASSERT so a hung exchange still lets the caller check what was
        // recorded; the log text is printed to explain the wait running out.
        EXPECT_TRUE(waitUntil([this] { return m_outcome.ended; })) << log->text().toStdString();
        return m_outcome;
    }

    QStringList paths() const
    {
        QStringList seen;
        for (const RecordedRequest& request : server->requests())
            seen << request.method + " " + request.path.mid(1);
        return seen;
    }

    QString file(const QString& name) const { return folder + "/" + name; }

    std::unique_ptr<testsupport::LogCapture> log;
    std::unique_ptr<FakeServer> server;
    std::unique_ptr<FakeSyncServer> fake;
    std::unique_ptr<MediaSync> media;
    QString folder;

private:
    Outcome m_outcome;
};

} // namespace

// Traced for the first row: a gives 4 MiB, b 8 MiB, c 12 MiB, which reaches ten, so the batch
// closes after c and d goes alone in the next one.
TEST(MediaSyncRules, BatchesCloseWithTheFileThatReachesTenMebibytes)
{
    constexpr qint64 MiB = 1024 * 1024;
    const struct {
        const char* name;
        std::map<QString, qint64> sizes; // a name without a size has no file
        QStringList pending;
        QList<QStringList> batches;
    } cases[] = {
        { "4, 4, 4 and 15 MiB", { { "a", 4 * MiB }, { "b", 4 * MiB }, { "c", 4 * MiB }, { "d", 15 * MiB } },
            { "a", "b", "c", "d" }, { { "a", "b", "c" }, { "d" } } },
        { "one file above the limit goes alone", { { "big", 11 * MiB }, { "small", 1 } }, { "big", "small" },
            { { "big" }, { "small" } } },
        { "exactly ten MiB closes the batch", { { "a", 10 * MiB }, { "b", 1 } }, { "a", "b" }, { { "a" }, { "b" } } },
        { "a vanished file is left out", { { "a", 1 }, { "c", 1 } }, { "a", "gone", "c" }, { { "a", "c" } } },
        { "small files travel together", { { "a", 1 }, { "b", 2 }, { "c", 3 } }, { "a", "b", "c" },
            { { "a", "b", "c" } } },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        QStringList pending = row.pending;
        QList<QStringList> batches;
        // A name missing from the sizes map gives nullopt, which stands for a file that vanished
        // before it was sent.
        const auto sizeOf = [&](const QString& name) -> std::optional<qint64> {
            const auto found = row.sizes.find(name);
            return found == row.sizes.end() ? std::nullopt : std::optional<qint64>(found->second);
        };
        // The loop ends only because nextBatch takes names out of pending on each call.
        while (!pending.isEmpty()) {
            const QStringList batch = MediaSync::nextBatch(pending, sizeOf);
            // An empty batch can come back when only vanished names were taken, so it is not
            // recorded.
            if (!batch.isEmpty())
                batches << batch;
        }
        EXPECT_EQ(batches, row.batches);
    }
}

// The label counts finished archives plus the fraction of the current one: with 4 in all and 3
// remaining at 0.5, (1 + 0.5) / 4 = 37.5%, which shows as 38%; with 1 remaining at 1.0, (3 + 1) /
// 4 gives 100%.
TEST(MediaSyncRules, DownloadLabelCountsTheCurrentArchiveByItsFraction)
{
    const struct {
        int total, remaining;
        double fraction;
        const char* label;
    } cases[] = { { 4, 3, 0.5, "下载38%" }, { 4, 4, 0.0, "下载0%" }, { 4, 1, 1.0, "下载100%" }, { 1, 1, 0.25, "下载25%" } };
    for (const auto& row : cases)
        EXPECT_EQ(MediaSync::downloadLabel(row.total, row.remaining, row.fraction), changeLangeString("下载") + QString::fromUtf8(row.label).mid(2))
            << row.label;
}

TEST_F(MediaSyncTest, UploadsComeFirstThenArchivesAreUnpackedAndOnlyMediaAreListed)
{
    // Only a.png and b.mp3 should be listed: viewer.html is the program's own file, the backup
    // folder is skipped, and the symbolic link link.png is left out.
    writeFile(file("a.png"), "aaa");
    writeFile(file("b.mp3"), "bbb");
    writeFile(file("viewer.html"), "the program's own viewer");
    QDir(folder).mkpath("backup");
    writeFile(file("backup/old.anki2"), "x");
    QFile::link(file("a.png"), file("link.png"));
    fake->putMedia("c.jpg", "from another device");
    fake->putMedia("d.jpg", "ddd");
    fake->putMedia("e.jpg", "eee");

    const Outcome& result = run();
    EXPECT_TRUE(result.completed);
    EXPECT_EQ(result.notices, QStringList({ "媒体同步完成" }));
    EXPECT_EQ(fake->listedFiles(), QStringList({ "a.png", "b.mp3" }));
    EXPECT_EQ(fake->uploadedBatches(), QList<QStringList>({ { "a.png", "b.mp3" } }));
    EXPECT_EQ(fake->media()["a.png"], "aaa");
    // The order is the point: the file list, then the one upload, and only then the two archive
    // downloads.
    EXPECT_EQ(paths(),
        QStringList({ "POST api/sync/postFileInfo", "POST api/sync/uploadFile", "GET media/1.zip", "GET media/2.zip" }));
    EXPECT_EQ(readFile(file("c.jpg")), "from another device");
    EXPECT_EQ(readFile(file("e.jpg")), "eee");
    EXPECT_EQ(result.progress.first(), changeLangeString("上传") + "0");
    // downloadLabel(2, 1, 0) is the label shown as the second of two archives starts.
    EXPECT_TRUE(result.progress.contains(MediaSync::downloadLabel(2, 1, 0))) << result.progress.join(",").toStdString();
    // Nothing is left in the cache folder.
    EXPECT_FALSE(QFile::exists(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + "/tempMedia.zip"));

    // The next exchange finds both sides equal and ends at once.
    server->clearRequests();
    // With both sides equal, the list request is the only one sent.
    EXPECT_TRUE(run().completed);
    EXPECT_EQ(paths(), QStringList({ "POST api/sync/postFileInfo" }));
}

// The lock's files that an earlier version sent up (another device's, or this one's) stay on
// the server, which offers them at every exchange: they never come into the user folder, the
// leftovers of this device are not listed, and the exchange still ends as done.
TEST_F(MediaSyncTest, TheLockFilesAnEarlierVersionSentUpNeverComeBack)
{
    writeFile(file("a.png"), "aaa");
    // The local lock must survive unchanged after each exchange, and the server's copy must not
    // replace it.
    writeFile(file("running.lock"), "1\nmirelo\nthis-computer\n");
    fake->putMedia("running.lock", "4242\nmirelo\nanother-computer\n");
    fake->putMedia("running.address", "/run/user/1000/brilo-0123");
    fake->putMedia("c.jpg", "from another device");

    // Two runs, because the server offers the lock files again each time and the second run must
    // still end as done.
    for (int exchange = 0; exchange < 2; ++exchange) {
        SCOPED_TRACE(exchange);
        const Outcome& result = run();
        EXPECT_TRUE(result.completed);
        EXPECT_EQ(result.notices, QStringList({ "媒体同步完成" }));
        // The second time, the first brought c.jpg.
        const QStringList listed = exchange == 0 ? QStringList { "a.png" } : QStringList { "a.png", "c.jpg" };
        EXPECT_EQ(fake->listedFiles(), listed);
        EXPECT_EQ(readFile(file("running.lock")), "1\nmirelo\nthis-computer\n");
        // running.address is offered by the server but must never be created in the user folder.
        EXPECT_FALSE(QFileInfo::exists(file("running.address")));
        EXPECT_EQ(readFile(file("c.jpg")), "from another device");
    }
}

TEST_F(MediaSyncTest, NamesFromTheServerStayPlainMediaNamesOfTheUserFolder)
{
    writeFile(file("a.png"), "aaa");
    writeFile(file("viewer.html"), "the program's own viewer");
    // A file just outside the user folder, which a traversing name must not reach.
    const QString outside = QDir(folder).absoluteFilePath("../outside.txt");
    writeFile(outside, "secret");
    // The server asks for a path that climbs out, an absolute path, the program's own file, a name
    // that was never listed, and a.png; only a.png may be sent.
    const std::string upload = R"(["../outside.txt","/etc/hostname","viewer.html","never-listed.png","a.png"])";
    // Two archives on the fake server and a file URL, which must not be read.
    const std::string urls = R"([")" + server->url("media/hostile.zip").toStdString() + R"(",")"
        + server->url("media/traversal.zip").toStdString() + R"(","file:///etc/passwd"])";
    // Dropping the FakeSyncServer leaves the routes scripted below as the only answers.
    fake.reset(); // this server answers from a script
    server->on("POST", "/api/sync/postFileInfo",
        FakeReply::json(envelope(1, R"({"upload":)" + upload + R"(,"download_url":)" + urls + R"(,"delete":["a.png"]})")));
    server->on("POST", "/api/sync/uploadFile", FakeReply::json(envelope(1)));
    server->on("GET", "/media/hostile.zip",
        FakeReply::bytes(
            testzip::make({ { "viewer.html", "replaced" }, { "sub/x.png", "nested" }, { "ok.png", "fine" } }),
            "application/zip"));
    server->on("GET", "/media/traversal.zip",
        FakeReply::bytes(testzip::make({ { "../escaped.png", "out" }, { "y.png", "y" } }), "application/zip"));

    const Outcome& result = run();
    // Only the listed media file went up.
    QList<QStringList> sent;
    // Each upload carries a zip in its "file" part; reading it back gives the names really sent.
    for (const RecordedRequest& request : server->requests()) {
        if (request.path != "/api/sync/uploadFile")
            continue;
        QStringList names;
        for (const ZipArchive::Entry& entry : ZipArchive::read(request.part("file")->content).data)
            names << entry.name;
        sent << names;
    }
    EXPECT_EQ(sent, QList<QStringList>({ { "a.png" } }));
    EXPECT_EQ(readFile(file("viewer.html")), "the program's own viewer");
    // The hostile archive is unpacked in part: ok.png is written while viewer.html and the nested
    // sub/x.png are refused.
    EXPECT_EQ(readFile(file("ok.png")), "fine");
    EXPECT_FALSE(QFile::exists(file("sub/x.png")));
    EXPECT_FALSE(QFile::exists(QDir(folder).absoluteFilePath("../escaped.png")));
    // The traversal archive holds one unsafe name, so even its safe y.png is not written.
    EXPECT_FALSE(QFile::exists(file("y.png"))) << "an archive with one unsafe name is refused whole";
    EXPECT_EQ(readFile(outside), "secret");
    EXPECT_TRUE(QFile::exists(file("a.png"))) << "media sync never deletes";
    // Something was refused: no success is claimed.
    EXPECT_FALSE(result.completed);
    EXPECT_FALSE(result.notices.contains("媒体同步完成"));
    EXPECT_TRUE(result.notices.contains("媒体同步失败"));
}

TEST_F(MediaSyncTest, AFailedBatchEndsTheExchangeWithoutClaimingSuccess)
{
    const struct {
        const char* name;
        FakeReply reply;
        QString notice;
    } cases[] = {
        { "server refuses", FakeReply::json(envelope(0)), "媒体同步失败" },
        { "HTTP error", FakeReply::bytes("oops", "text/plain", 500), "媒体同步失败" },
        { "connection drops", FakeReply::broken(), "媒体同步失败" },
        { "cloud storage full", FakeReply::json(envelope(10001)), "云空间不足～" },
    };
    constexpr qint64 MiB = 1024 * 1024;
    // Two batches: the second one is never sent after the first failed.
    writeFile(file("a.bin"), QByteArray(11 * MiB, 'a'));
    writeFile(file("b.png"), "b");
    fake->putMedia("c.jpg", "c");
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        server->clearRequests();
        // Only the upload reply is replaced; the list request still gets its normal answer.
        fake->script("api/sync/uploadFile", row.reply);
        const Outcome& result = run();
        EXPECT_FALSE(result.completed);
        EXPECT_EQ(result.notices, QStringList({ row.notice }));
        // One upload then nothing: the second batch and the archive downloads are never asked for.
        EXPECT_EQ(paths(), QStringList({ "POST api/sync/postFileInfo", "POST api/sync/uploadFile" }));
        EXPECT_FALSE(QFile::exists(file("c.jpg")));
        // The MediaSync must also have stopped running, not only reported the end.
        EXPECT_FALSE(media->isRunning());
    }
}

TEST_F(MediaSyncTest, TheListFailingEndsTheExchange)
{
    const struct {
        const char* name;
        FakeReply reply;
        QStringList notices;
    } cases[] = {
        { "server refuses", FakeReply::json(envelope(0)), {} },
        { "cloud storage full", FakeReply::json(envelope(10001)), { "云空间不足～" } },
        { "connection drops", FakeReply::broken(), {} },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        fake->script("api/sync/postFileInfo", row.reply);
        const Outcome& result = run();
        EXPECT_FALSE(result.completed);
        EXPECT_EQ(result.notices, row.notices);
    }
}

TEST_F(MediaSyncTest, TheSessionTokenGoesOnlyToTheMakersServer)
{
    // A second server stands for third-party storage at another address than the sync server.
    FakeServer storage;
    storage.on("GET", "/archive.zip", FakeReply::bytes(testzip::make({ { "far.png", "far" } }), "application/zip"));
    fake.reset();
    server->on("POST", "/api/sync/postFileInfo",
        FakeReply::json(envelope(1,
            R"({"upload":[],"download_url":[")" + storage.url("archive.zip").toStdString() + R"("],"delete":[]})")));
    EXPECT_TRUE(run().completed);
    EXPECT_EQ(readFile(file("far.png")), "far");
    ASSERT_EQ(storage.requestCount(), 1);
    // The token header must reach the sync server but not the storage host.
    EXPECT_FALSE(storage.lastRequest().hasHeader("token"));
    EXPECT_EQ(server->lastRequest().header("token"), kToken.toUtf8());
}

TEST(MediaSyncRules, OnlyMediaNamesAreMedia)
{
    // collection.anki2.png counts as media: a name that only contains a reserved name is not
    // reserved.
    for (const char* name : { "a.png", "声音.mp3", "backup.jpg", "collection.anki2.png", "x" })
        EXPECT_TRUE(MediaSync::isMediaName(QString::fromUtf8(name))) << name;
    // Reserved names are matched regardless of case, and hidden names, path separators, drive
    // prefixes, control characters and empty or dot names are refused.
    for (const char* name : { "collection.anki2", "collection.anki2-wal", "backup", "BACKUP", "databases",
             "Documents", "content_play_cache", "HTML", "word_html", "ImageCoverEditor", "viewer.html",
             "Viewer.HTML", "libCachedImageData.db", "running.lock", "Running.Address", ".hidden.jpg", ".", "..",
             "", "a/b.png", "..\\x.png", "C:x.png", "tab\tname.png" })
        EXPECT_FALSE(MediaSync::isMediaName(QString::fromUtf8(name))) << name;
}

TEST(SyncZipExtraction, MembersAreStreamedToTheFolderWithinTheLimit)
{
    const struct {
        const char* name;
        QList<QPair<QString, QByteArray>> entries;
        qint64 limit;
        QStringList written;
        QStringList refused;
        bool fails;
    } cases[] = {
        { "plain files", { { "a.png", "aaa" }, { "dir/", "" }, { "b.png", "bb" } }, 100, { "a.png", "b.png" }, {},
            false },
        { "refused names are left out", { { "a.png", "aaa" }, { "no.png", "x" } }, 100, { "a.png" }, { "no.png" },
            false },
        { "more than the limit in all: nothing", { { "a.png", QByteArray(60, 'a') }, { "b.png", QByteArray(60, 'b') } },
            100, {}, {}, true },
        { "one member past the limit: nothing", { { "a.png", "a" }, { "zeros.png", QByteArray(1 << 20, '\0') } },
            1 << 19, {}, {}, true },
        { "an unsafe name refuses the whole archive", { { "a.png", "a" }, { "../b.png", "b" } }, 100, {}, {}, true },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        QTemporaryDir dir;
        const QString folder = dir.path() + "/user";
        QDir().mkpath(folder);
        const QString zip = dir.path() + "/in.zip";
        writeFile(zip, testzip::make(row.entries));
        // The filter refuses only no.png, so each case tests one of filtering, limits or name
        // safety.
        const ZipExtraction done = extractZipFiles(
            zip, folder, [](const QString& name) { return name != "no.png"; }, row.limit);
        EXPECT_EQ(done.written, row.written);
        EXPECT_EQ(done.refused, row.refused);
        EXPECT_EQ(!done.error.isEmpty(), row.fails) << done.error.toStdString();
        // Hidden files are listed too, so a left-over part file would make the folder differ from
        // the written names.
        QStringList present = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
        EXPECT_EQ(present, row.written);
        for (const auto& [name, bytes] : row.entries)
            if (row.written.contains(name)) {
                EXPECT_EQ(readFile(folder + "/" + name), bytes);
            }
    }

    // A damaged member stops the extraction and leaves no part file behind.
    QTemporaryDir dir;
    // Pseudo-random bytes from a fixed seed make the member the same on each run and keep it from
    // being nearly all zeros.
    QByteArray noise(8192, '\0');
    quint32 seed = 7;
    for (char& byte : noise) {
        seed = seed * 1103515245u + 12345u;
        // The top byte of each step of the generator is used as the next byte.
        byte = char(seed >> 24);
    }
    QByteArray zip = testzip::make({ { "a.png", noise } });
    // indexOf finds the first "a.png", in the local header; 5 skips the name and 100 more lands
    // inside the member data.
    const qsizetype middle = zip.indexOf("a.png") + 5 + 100;
    for (qsizetype i = middle; i < middle + 16 && i < zip.size(); ++i)
        zip[i] = char(zip[i] ^ 0x5a);
    writeFile(dir.path() + "/bad.zip", zip);
    QDir().mkpath(dir.path() + "/user");
    // Every name is allowed and the 1 MiB limit is above the 8192-byte member, so only the damage
    // can make it fail.
    const ZipExtraction done = extractZipFiles(dir.path() + "/bad.zip", dir.path() + "/user", [](const QString&) { return true; }, 1 << 20);
    EXPECT_FALSE(done.error.isEmpty());
    EXPECT_TRUE(QDir(dir.path() + "/user").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(MediaSyncTest, ArchivesMayWriteOnlyMediaNames)
{
    const QStringList refused { "collection.anki2", "backup", ".hidden.jpg", "databases", "Documents",
        "viewer.html", "HTML", "collection.anki2-wal" };
    // A hidden file and the collection already exist, so the test can check they are neither
    // replaced nor listed.
    writeFile(file(".hidden.jpg"), "hidden here");
    writeFile(file("collection.anki2"), "not media either");
    for (const QString& name : refused) {
        SCOPED_TRACE(name.toStdString());
        // Each row gets its own good name, so a file left by an earlier row cannot pass for this
        // one.
        const QString good = "good-" + QString::number(refused.indexOf(name)) + ".png";
        const QByteArray hostile = name == ".hidden.jpg" ? "replaced" : "from the server";
        server->on("GET", "/media/reserved.zip",
            FakeReply::bytes(testzip::make({ { name, hostile }, { good, "fine" } }), "application/zip"));
        // After the first row this is a no-op; the routes are registered again each time with this
        // row's archive.
        fake.reset();
        server->on("POST", "/api/sync/postFileInfo",
            FakeReply::json(envelope(1,
                R"({"upload":[],"download_url":[")" + server->url("media/reserved.zip").toStdString()
                    + R"("],"delete":[]})")));
        const QStringList before = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        const Outcome& result = run();
        EXPECT_FALSE(result.completed);
        EXPECT_EQ(result.notices, QStringList({ "媒体同步失败" }));
        EXPECT_EQ(readFile(file(good)), "fine");
        EXPECT_NE(readFile(file(name)), hostile);
        // Names that were not there before must still not exist, compared regardless of case so
        // BACKUP and backup count as one.
        if (!before.contains(name, Qt::CaseInsensitive)) {
            EXPECT_FALSE(QFileInfo::exists(file(name)));
        }
        EXPECT_TRUE(log->text().contains("archive entry refused: " + name));
        // Neither the hidden file nor the program's files were offered to the server.
        const QVariant listed = server->requestsTo("/api/sync/postFileInfo").last().json().toMap().value("file_list");
        EXPECT_FALSE(listed.toString().contains(".hidden.jpg"));
        EXPECT_FALSE(listed.toString().contains("collection.anki2"));
        server->clearRequests();
    }
    // The backups folder can still be made where the server wanted a file.
    EXPECT_TRUE(QDir(folder).mkpath("backup"));
}

TEST_F(MediaSyncTest, AFileListReplyOfAnotherShapeIsAFailure)
{
    writeFile(file("a.png"), "aaa");
    const struct {
        const char* data;
        bool completed;
    } cases[] = {
        { R"({"upload":5,"download_url":[],"delete":[]})", false },
        { R"({"upload":"a.png","download_url":[],"delete":[]})", false },
        { R"({"upload":[],"download_url":{"url":"http://127.0.0.1/x.zip"},"delete":[]})", false },
        { R"({"upload":[],"download_url":"http://127.0.0.1/x.zip","delete":[]})", false },
        { R"({"upload":[1,2],"download_url":[],"delete":[]})", false },
        { R"({"upload":["a.png"],"download_url":[7],"delete":[]})", false },
        { R"({"upload":[null],"download_url":[],"delete":[]})", false },
        { R"({"upload":[],"delete":[]})", false },
        { R"({"download_url":[],"delete":[]})", false },
        { R"({"upload":null,"download_url":[],"delete":[]})", false },
        { R"({"upload":[],"download_url":[],"delete":"a.png"})", false },
        { R"([])", false },
        { R"("upload")", false },
        { R"(null)", false },
        { R"(12)", false },
        // The documented shape, with and without the unused "delete".
        { R"({"upload":[],"download_url":[],"delete":[]})", true },
        { R"({"upload":[],"download_url":[],"delete":null})", true },
        { R"({"upload":[],"download_url":[]})", true },
    };
    fake.reset();
    // The upload is accepted, so any failure comes from the list reply alone.
    server->on("POST", "/api/sync/uploadFile", FakeReply::json(envelope(1)));
    for (const auto& row : cases) {
        SCOPED_TRACE(row.data);
        server->clearRequests();
        server->on("POST", "/api/sync/postFileInfo", FakeReply::json(envelope(1, row.data)));
        const Outcome& result = run();
        EXPECT_EQ(result.completed, row.completed);
        EXPECT_EQ(result.notices, QStringList({ row.completed ? "媒体同步完成" : "媒体同步失败" }));
        // Nothing of a reply that is not understood is acted on.
        EXPECT_EQ(paths(), QStringList({ "POST api/sync/postFileInfo" }));
    }
}

TEST_F(MediaSyncTest, AnArchiveThatNeverEndsStopsAtTheLimitWithBoundedMemory)
{
    writeFile(file("a.png"), "aaa");
    // Both modes: a chunked body with no size, and one that announces 600 MiB.
    for (const bool announced : { false, true }) {
        SCOPED_TRACE(announced ? "announces 600 MB" : "endless chunked body");
        // Each mode gets its own server, destroyed at the end of the iteration, which stops its
        // thread.
        EndlessArchiveServer storage(announced);
        fake.reset();
        server->on("POST", "/api/sync/postFileInfo",
            FakeReply::json(envelope(1, R"({"upload":[],"download_url":[")" + storage.url() + R"("],"delete":[]})")));
        const QStringList before = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        // The peak is reset just before the exchange so growth is measured from here.
        ASSERT_TRUE(resetPeakResident());
        const qint64 startKb = peakResidentKb();
        // start() instead of run() so the wait can be much longer than run's default.
        const Outcome& result = start();
        // The transfer may take a while on a loaded machine: wait on the outcome, not a clock.
        ASSERT_TRUE(waitUntil([&result] { return result.ended; }, 240000)) << log->text().toStdString();
        EXPECT_FALSE(result.completed);
        EXPECT_EQ(result.notices, QStringList({ "媒体同步失败：云端媒体包过大" }));
        if (!announced) {
            // Only without an announced size must the body have been read past the limit.
            EXPECT_GT(storage.sent(), MediaSync::kMaxArchiveBytes) << "the body was read up to the limit";
        }
        // In both modes, no more than 64 MiB past the limit may be read.
        EXPECT_LT(storage.sent(), MediaSync::kMaxArchiveBytes + (qint64(64) << 20)) << "and no further";
        // The archive went to disk, not to memory.
        EXPECT_LT(peakResidentKb() - startKb, 96 * 1024) << "peak grew from " << startKb << " kB";
        // Nothing was placed, nothing stays in the cache.
        EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
        // The download cache folder must be left empty as well as the user folder.
        const QString downloads = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + "/media-sync";
        EXPECT_TRUE(QDir(downloads).isEmpty());
    }
}

// An archive that comes a byte now and then is stopped by the download floor (shortened here
// from 16 KB a minute to 2 KB a second), and the exchange says the line was too slow.
TEST_F(MediaSyncTest, ATricklingArchiveIsSaidToBeTooSlow)
{
    DioManager* dio = DioManager::getInstance();
    // The current timeouts are copied so the guard can put them back even if an assertion ends the
    // test early.
    const DioManager::Timeouts downloadWaits = dio->downloadTimeouts;
    dio->downloadTimeouts.floorBytes = 2 * 1024;
    dio->downloadTimeouts.floorWindowMs = 1000;
    const auto restoreWaits = qScopeGuard([dio, downloadWaits] { dio->downloadTimeouts = downloadWaits; });
    // 3000 one-byte chunks at 100 ms give 10 bytes a second over about 300 s; the first 1 s window
    // sees about 10 bytes, far below 2048, so the floor stops it.
    FakeReply trickle = FakeReply::bytes({}, "application/zip");
    for (int i = 0; i < 3000; ++i)
        trickle.chunks << QByteArray(1, 'z');
    trickle.chunkDelayMs = 100;
    fake.reset();
    server->on("GET", "/files/media.zip", trickle);
    server->on("POST", "/api/sync/postFileInfo",
        FakeReply::json(envelope(1,
            R"({"upload":[],"download_url":[")" + server->url("files/media.zip").toStdString()
                + R"("],"delete":[]})")));

    const Outcome& result = run();
    EXPECT_FALSE(result.completed);
    EXPECT_EQ(result.notices, QStringList({ "下载过慢，已停止，请检查网络后重试" }));
    EXPECT_TRUE(log->contains("fewer than 2 KB in 1 s, stopped")) << log->text().toStdString();
}

TEST_F(MediaSyncTest, ClosingTheExchangeWhileAnArchiveUnpacksLeavesWholeFilesOnly)
{
    // 12 members of 8 MiB each, 96 MiB in all, so unpacking takes long enough to interrupt.
    constexpr int kMembers = 12;
    constexpr qsizetype kSize = 8 << 20;
    QList<QPair<QString, QByteArray>> entries;
    for (int i = 0; i < kMembers; ++i)
        entries.append({ QString("m%1.png").arg(i), QByteArray(kSize, char('a' + i)) });
    fake.reset();
    server->on("GET", "/media/big.zip", FakeReply::bytes(testzip::make(entries), "application/zip"));
    // The member data is no longer needed once the zip is built and served.
    entries.clear();
    server->on("POST", "/api/sync/postFileInfo",
        FakeReply::json(envelope(1,
            R"({"upload":[],"download_url":[")" + server->url("media/big.zip").toStdString() + R"("],"delete":[]})")));
    const QDir user(folder);
    // Finished members and the hidden part files written while a member is in progress.
    const auto placed = [&user] { return user.entryList({ "m*.png", ".sync-part-*" }, QDir::Files | QDir::Hidden); };
    start();
    // Also ends if the exchange stopped before any file appeared, so a fast failure does not hang
    // the test.
    ASSERT_TRUE(waitUntil([&] { return !placed().isEmpty() || !media->isRunning(); }, 60000));
    // Gone while the worker writes: it finishes the member it is on and stops.
    media.reset();
    // No part file may remain once the MediaSync is destroyed.
    EXPECT_TRUE(user.entryList({ ".sync-part-*" }, QDir::Files | QDir::Hidden).isEmpty());
    // Each member present must have its full 8 MiB size.
    for (const QString& name : user.entryList({ "m*.png" }, QDir::Files))
        EXPECT_EQ(QFileInfo(user.filePath(name)).size(), kSize) << name.toStdString();
}

} // namespace media_sync_test

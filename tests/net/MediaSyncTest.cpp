#include "FakeSyncServer.h"

#include "service/collection/AppCore.h"
#include "common/Global.h"
#include "common/Preferences.h"
#include "common/ServiceConfig.h"
#include "common/Translations.h"
#include "common/ZipArchive.h"
#include "service/files/FileService.h"
#include "service/sync/MediaSync.h"
#include "support/FakeServer.h"
#include "support/LogCapture.h"
#include "support/QtWait.h"
#include "support/TestEnvironment.h"
#include "support/TestZip.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace syncfixture;

namespace {

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
}

QByteArray envelope(int code, const std::string& data = "null")
{
    return QByteArray::fromStdString(R"({"result_code":)" + std::to_string(code)
        + R"(,"result_info":"server text","data":)" + data + "}");
}

class MediaSyncTest : public testing::Test {
protected:
    struct Outcome {
        bool ended = false;
        bool completed = false;
        QStringList notices;
        QStringList progress;
    };

    void SetUp() override
    {
        testenv::resetAppState();
        log = std::make_unique<testsupport::LogCapture>();
        server = std::make_unique<FakeServer>();
        fake = std::make_unique<FakeSyncServer>(*server, kUser, kToken);
        globals::sessionUserId = kUser;
        globals::sessionToken = kToken;
        AppCore::instance().init();
        AppCore::instance().sp().setString(ServiceConfig::kServerBaseUrlKey, server->baseUrl());
        folder = FileService::getUserFilePath();
    }

    void TearDown() override
    {
        media.reset();
        fake.reset();
        server.reset();
        log.reset();
        testenv::resetAppState();
    }

    Outcome& start()
    {
        m_outcome = Outcome();
        media = std::make_unique<MediaSync>();
        QObject::connect(media.get(), &MediaSync::notice, [this](const QString& text) { m_outcome.notices << text; });
        QObject::connect(
            media.get(), &MediaSync::progressChanged, [this](const QString& text) { m_outcome.progress << text; });
        QObject::connect(media.get(), &MediaSync::finished, [this](bool completed) {
            m_outcome.ended = true;
            m_outcome.completed = completed;
        });
        media->uploadMediaFileList();
        return m_outcome;
    }

    Outcome& run()
    {
        start();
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
        const auto sizeOf = [&](const QString& name) -> std::optional<qint64> {
            const auto found = row.sizes.find(name);
            return found == row.sizes.end() ? std::nullopt : std::optional<qint64>(found->second);
        };
        while (!pending.isEmpty()) {
            const QStringList batch = MediaSync::nextBatch(pending, sizeOf);
            if (!batch.isEmpty())
                batches << batch;
        }
        EXPECT_EQ(batches, row.batches);
    }
}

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
    EXPECT_EQ(paths(),
        QStringList({ "POST api/sync/postFileInfo", "POST api/sync/uploadFile", "GET media/1.zip", "GET media/2.zip" }));
    EXPECT_EQ(readFile(file("c.jpg")), "from another device");
    EXPECT_EQ(readFile(file("e.jpg")), "eee");
    EXPECT_EQ(result.progress.first(), changeLangeString("上传") + "0");
    EXPECT_TRUE(result.progress.contains(MediaSync::downloadLabel(2, 1, 0))) << result.progress.join(",").toStdString();
    // Nothing is left in the cache folder.
    EXPECT_FALSE(QFile::exists(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + "/tempMedia.zip"));

    // The next exchange finds both sides equal and ends at once.
    server->clearRequests();
    EXPECT_TRUE(run().completed);
    EXPECT_EQ(paths(), QStringList({ "POST api/sync/postFileInfo" }));
}

TEST_F(MediaSyncTest, NamesFromTheServerStayPlainMediaNamesOfTheUserFolder)
{
    writeFile(file("a.png"), "aaa");
    writeFile(file("viewer.html"), "the program's own viewer");
    const QString outside = QDir(folder).absoluteFilePath("../outside.txt");
    writeFile(outside, "secret");
    const std::string upload = R"(["../outside.txt","/etc/hostname","viewer.html","never-listed.png","a.png"])";
    const std::string urls = R"([")" + server->url("media/hostile.zip").toStdString() + R"(",")"
        + server->url("media/traversal.zip").toStdString() + R"(","file:///etc/passwd"])";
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
    for (const RecordedRequest& request : server->requests()) {
        if (request.path != "/api/sync/uploadFile")
            continue;
        QStringList names;
        for (const ZipArchive::Entry& entry : ZipArchive::read(request.part("file")->content).value_or(QList<ZipArchive::Entry>()))
            names << entry.name;
        sent << names;
    }
    EXPECT_EQ(sent, QList<QStringList>({ { "a.png" } }));
    EXPECT_EQ(readFile(file("viewer.html")), "the program's own viewer");
    EXPECT_EQ(readFile(file("ok.png")), "fine");
    EXPECT_FALSE(QFile::exists(file("sub/x.png")));
    EXPECT_FALSE(QFile::exists(QDir(folder).absoluteFilePath("../escaped.png")));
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
        fake->script("api/sync/uploadFile", row.reply);
        const Outcome& result = run();
        EXPECT_FALSE(result.completed);
        EXPECT_EQ(result.notices, QStringList({ row.notice }));
        EXPECT_EQ(paths(), QStringList({ "POST api/sync/postFileInfo", "POST api/sync/uploadFile" }));
        EXPECT_FALSE(QFile::exists(file("c.jpg")));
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
    FakeServer storage;
    storage.on("GET", "/archive.zip", FakeReply::bytes(testzip::make({ { "far.png", "far" } }), "application/zip"));
    fake.reset();
    server->on("POST", "/api/sync/postFileInfo",
        FakeReply::json(envelope(1,
            R"({"upload":[],"download_url":[")" + storage.url("archive.zip").toStdString() + R"("],"delete":[]})")));
    EXPECT_TRUE(run().completed);
    EXPECT_EQ(readFile(file("far.png")), "far");
    ASSERT_EQ(storage.requestCount(), 1);
    EXPECT_FALSE(storage.lastRequest().hasHeader("token"));
    EXPECT_EQ(server->lastRequest().header("token"), kToken.toUtf8());
}

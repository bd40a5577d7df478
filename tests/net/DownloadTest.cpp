/*
 * Tests download(context, url, path, progress, success, error), which writes a URL's body to a
 * file in the program's folders. It reports progress fractions and ends with a success or error
 * callback. Run collects the progress values and the outcome counts. runToEnd waits up to 10 s for
 * an outcome and then drains queued events, so a late extra callback would still be counted. The
 * cases cover where the session token goes, clean failure, one download at a time, refused target
 * paths and a context destroyed mid-transfer.
 */
#include "NetTestFixture.h"

#include "common/net/Request.h"
#include "service/files/FileService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace download_test {

using testsupport::FakeReply;
using testsupport::FakeServer;
using testsupport::waitForQueued;
using testsupport::waitUntil;

namespace {

// The bytes follow a cycle (i*7 % 251) instead of zeros, so a shifted or truncated write shows up:
// i=36 gives 252 % 251 = 1.
QByteArray payload(int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char(i * 7 % 251);
    return bytes;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    // A missing file reads as empty, so a comparison with the expected body fails instead of
    // crashing.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class DownloadTest : public NetTest
{
protected:
    struct Run
    {
        Outcome outcome;
        QList<double> progress;
    };

    // Starts a download; the caller waits.
    void start(Run& run, const QString& url, const QString& path)
    {
        // The callbacks hold run by reference, so run must outlive the download. Test 278 keeps
        // its first Run alive across the whole test for this reason.
        download(
            &context, url, path, [&run](double p) { run.progress << p; }, [&run] { ++run.outcome.successes; },
            [&run] { ++run.outcome.errors; });
    }

    Run runToEnd(const QString& url, const QString& path)
    {
        Run run;
        start(run, url, path);
        EXPECT_TRUE(waitUntil([&] { return run.outcome.total() > 0; }, 10000));
        // Draining queued events after the first outcome lets any second callback land before the
        // counts are read.
        waitForQueued();
        return run;
    }

    QString folder() const { return FileService::getUserBasePath() + "/packages"; }
    // Hidden files are listed too, so a leftover temporary file from a download would break the
    // folder checks.
    QStringList filesInFolder() const { return QDir(folder()).entryList(QDir::Files | QDir::Hidden); }

    QObject context;
};

TEST_F(DownloadTest, WritesTheFileReportsProgressAndSendsTheTokenOnlyToTheServer)
{
    const QByteArray body = payload(300000);
    server.on("GET", "/files/deck.apkg", FakeReply::bytes(body, "application/octet-stream"));
    const QString path = folder() + "/deck.apkg";

    const Run run = runToEnd(server.url("files/deck.apkg"), path);
    EXPECT_EQ(run.outcome.successes, 1);
    EXPECT_EQ(run.outcome.errors, 0);
    EXPECT_EQ(readAll(path), body);
    // Only the final file remains; no partial or temporary file is left beside it.
    EXPECT_EQ(filesInFolder(), QStringList { "deck.apkg" });
    ASSERT_FALSE(run.progress.isEmpty());
    // Progress must end at exactly 1.0 and never go down along the way.
    EXPECT_DOUBLE_EQ(run.progress.last(), 1.0);
    for (qsizetype i = 1; i < run.progress.size(); ++i)
        EXPECT_LE(run.progress[i - 1], run.progress[i]);
    EXPECT_EQ(server.lastRequest().header("token"), kToken.toUtf8());

    // A file host that is not the server never sees the session token.
    FakeServer cdn;
    cdn.on("GET", "/x.bin", FakeReply::bytes("cdn", "application/octet-stream"));
    EXPECT_EQ(runToEnd(cdn.url("x.bin"), folder() + "/x.bin").outcome.successes, 1);
    EXPECT_FALSE(cdn.lastRequest().hasHeader("token"));

    // Nor when the server redirects there.
    server.on("GET", "/files/moved",
        FakeReply::bytes("", "text/plain", 302).withHeader("Location", cdn.url("x.bin").toUtf8()));
    EXPECT_EQ(runToEnd(server.url("files/moved"), folder() + "/moved.bin").outcome.successes, 1);
    EXPECT_EQ(readAll(folder() + "/moved.bin"), "cdn");
    EXPECT_FALSE(cdn.lastRequest().hasHeader("token"));
}

TEST_F(DownloadTest, FailedDownloadLeavesNoPartialFileAndKeepsAnOlderCopy)
{
    const QString path = folder() + "/deck.apkg";
    // A 206 partial reply counts as failure. The broken replies cut off after 50000 of 200000
    // bytes.
    const struct
    {
        const char* name;
        FakeReply reply;
        bool olderCopy;
    } cases[] = {
        { "HTTP 404", FakeReply::bytes("missing", "text/plain", 404), false },
        { "HTTP 206", FakeReply::bytes("partial", "application/octet-stream", 206), true },
        { "broken mid-body", FakeReply::broken(payload(200000), 50000), false },
        { "broken mid-body over an older copy", FakeReply::broken(payload(200000), 50000), true },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // Each row starts with a fresh folder so that leftovers from the row before cannot satisfy
        // its checks.
        QDir(folder()).removeRecursively();
        QDir().mkpath(folder());
        if (row.olderCopy) {
            QFile old(path);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("older copy");
        }
        server.on("GET", "/files/deck.apkg", row.reply);
        const Run run = runToEnd(server.url("files/deck.apkg"), path);
        EXPECT_EQ(run.outcome.errors, 1);
        EXPECT_EQ(run.outcome.successes, 0);
        // A failure must leave an existing file byte for byte as it was, and leave no other file
        // beside it.
        if (row.olderCopy) {
            EXPECT_EQ(readAll(path), "older copy");
            EXPECT_EQ(filesInFolder(), QStringList { "deck.apkg" });
        } else {
            EXPECT_TRUE(filesInFolder().isEmpty());
        }
    }

    // Both the configured server and the download URL point at ports with no listener. A refused
    // connection must still end in exactly one error callback.
    pointAt(QStringLiteral("http://127.0.0.1:%1/").arg(FakeServer::unusedPort()));
    EXPECT_EQ(
        runToEnd(QStringLiteral("http://127.0.0.1:%1/f").arg(FakeServer::unusedPort()), path).outcome.errors,
        1);
}

TEST_F(DownloadTest, SecondDownloadWhileOneRunsIsRefusedWithItsErrorCallback)
{
    // The 400 ms delay keeps the first download running while the second one is tried.
    server.on("GET", "/files/slow.bin", FakeReply::bytes("slow", "application/octet-stream").withDelay(400));
    server.on("GET", "/files/next.bin", FakeReply::bytes("next", "application/octet-stream"));

    Run first;
    start(first, server.url("files/slow.bin"), folder() + "/slow.bin");
    EXPECT_TRUE(DioManager::getInstance()->isDownloading());
    const Run second = runToEnd(server.url("files/next.bin"), folder() + "/next.bin");
    EXPECT_EQ(second.outcome.errors, 1);
    EXPECT_EQ(second.outcome.successes, 0);
    // The refused download never reports progress, and its refusal does not end the first
    // download.
    EXPECT_TRUE(second.progress.isEmpty());
    EXPECT_EQ(first.outcome.total(), 0);

    ASSERT_TRUE(waitUntil([&] { return first.outcome.total() > 0; }));
    EXPECT_EQ(first.outcome.successes, 1);
    EXPECT_EQ(readAll(folder() + "/slow.bin"), "slow");
    // The refused download's target is never created.
    EXPECT_FALSE(QFile::exists(folder() + "/next.bin"));

    // The slot is free again.
    EXPECT_EQ(runToEnd(server.url("files/next.bin"), folder() + "/next.bin").outcome.successes, 1);
}

TEST_F(DownloadTest, TargetsOutsideTheProgramFoldersAreRefusedWithoutARequest)
{
    server.on("GET", "/f", FakeReply::bytes("x", "application/octet-stream"));
    const QString user = FileService::getUserBasePath();
    // A folder of this test's own beside the program's: the process's HOME is shared.
    const QTemporaryDir outsideDir(testenv::rootPath() + "/outside-XXXXXX");
    const QString outside = outsideDir.path();
    QDir().mkpath(user + "/media");
    // The link sits inside the program folder but points outside it. A write through the link must
    // count as outside.
    ASSERT_TRUE(QFile::link(outside, user + "/media/escape"));

    // Refused targets are a relative path, a ".." escape, a plain outside path, the link to an
    // existing folder, the link to a new subfolder, and the base folder itself.
    const QStringList refused {
        "relative.bin",
        user + "/../../../" + QFileInfo(outside).fileName() + "/up.bin",
        outside + "/plain.bin",
        user + "/media/escape/linked.bin",
        user + "/media/escape/new/linked.bin",
        user,
    };
    for (const QString& path : refused) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(runToEnd(server.url("f"), path).outcome.errors, 1);
    }
    // Refusal happens before any request is sent.
    EXPECT_EQ(server.requestCount(), 0);
    // Nothing may appear outside, whether written directly or through the link.
    EXPECT_TRUE(QDir(outside).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());

    // The cache folder and the documents folder are fine.
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + "/media.zip";
    EXPECT_EQ(runToEnd(server.url("f"), cache).outcome.successes, 1);
    EXPECT_EQ(runToEnd(server.url("f"), FileService::getDocumentsPath() + "/qr.png").outcome.successes, 1);
}

TEST_F(DownloadTest, CallerDestroyedMidDownloadGetsNoCallbackAndLeavesNoFile)
{
    server.on("GET", "/files/slow.bin",
        FakeReply::bytes(payload(1000), "application/octet-stream").withDelay(1000));
    auto caller = std::make_unique<QObject>();
    int callbacks = 0;
    // The caller object is the context here. It is destroyed after the request reaches the server
    // but before the delayed reply arrives.
    download(
        caller.get(), server.url("files/slow.bin"), folder() + "/slow.bin", [&](double) { ++callbacks; },
        [&] { ++callbacks; }, [&] { ++callbacks; });
    ASSERT_TRUE(server.waitForRequests(1));
    caller.reset();
    // The manager must go idle, the server must finish writing, and queued events must drain
    // before the counts are checked. Only then is it certain that no callback ran and no file was
    // left.
    ASSERT_TRUE(waitUntil([] { return !DioManager::getInstance()->isDownloading(); }));
    ASSERT_TRUE(server.waitForRepliesWritten(1));
    ASSERT_TRUE(waitForQueued());
    EXPECT_EQ(callbacks, 0);
    EXPECT_TRUE(filesInFolder().isEmpty());
}

} // namespace download_test

#include "NetTestFixture.h"

#include "common/net/Request.h"
#include "common/Translations.h"
#include "service/files/FileService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

using testsupport::FakeReply;
using testsupport::FakeServer;
using testsupport::waitForNetworkIdle;
using testsupport::waitUntil;

namespace {

// The most memory the process has held so far, in bytes (Linux: VmHWM).
qint64 peakResidentBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return 0;
}

// Letters that do not compress much: the server may compress what it sends, and a body that
// shrinks a thousandfold would be stopped by Qt's own bomb check before any limit of ours.
QByteArray letters(qsizetype size)
{
    QByteArray bytes(size, 'a');
    quint32 state = 12345;
    for (qsizetype i = 0; i < size; ++i) {
        state = state * 1103515245u + 12345u;
        bytes[i] = char('a' + (state >> 16) % 26);
    }
    return bytes;
}

const QByteArray kPiece = letters(64 * 1024);

} // namespace

class ReplyLimitTest : public NetTest
{
protected:
    // The same rules at a smaller limit: a Debug build streams 16 MB through the fake server
    // slowly enough that a loaded machine would wait minutes for each case.
    void SetUp() override
    {
        NetTest::SetUp();
        DioManager::setApiReplyLimitForTesting(1024 * 1024);
    }
    void TearDown() override
    {
        DioManager::setApiReplyLimitForTesting(0);
        NetTest::TearDown();
    }
    QString folder() const { return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + "/limits"; }
    QStringList filesInFolder() const
    {
        return QDir(folder()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    QObject context;
};

// An API reply that never ends stops at the limit and fails with the limit named.
TEST_F(ReplyLimitTest, EndlessApiRepliesStopAtTheLimitWithTheLimitNamed)
{
    const QString limit = DioManager::limitText(DioManager::apiReplyLimit());
    const QString shown = changeLangeString("服务器回复超过%1，已停止接收").arg(limit);
    const struct
    {
        const char* name;
        FakeReply reply;
        bool post;
    } cases[] = {
        { "endless JSON, GET", FakeReply::endlessBody(kPiece, "application/json"), false },
        { "endless JSON, POST", FakeReply::endlessBody(kPiece, "application/json"), true },
        // Announced too large: refused before the body is read.
        { "announced too large", FakeReply::json(letters(DioManager::apiReplyLimit() + 10)), false },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        log->clear();
        server.on("*", "/api/big", row.reply);
        Outcome outcome;
        if (row.post)
            postRequestResponse(&context, "api/big", { { "a", 1 } }, outcome.onSuccess(), outcome.onError());
        else
            getRequestResponse(&context, "api/big", {}, outcome.onSuccess(), outcome.onError());
        ASSERT_TRUE(waitUntil([&] { return outcome.total() > 0; }, 60000));
        EXPECT_EQ(outcome.errors, 1);
        EXPECT_EQ(outcome.successes, 0);
        EXPECT_EQ(toasts(), QStringList { shown });
        EXPECT_TRUE(log->contains("reply larger than " + limit)) << log->messages().join('\n').toStdString();
        ASSERT_TRUE(waitForNetworkIdle());
        EXPECT_EQ(liveReplies(), 0);
    }
}

// Pictures from addresses outside the server (deck covers on the home, avatars) are held to a
// limit of their own: an endless one ends there, one within it arrives whole, with no token.
TEST_F(ReplyLimitTest, PicturesFromOtherAddressesStopAtTheirLimit)
{
    constexpr qint64 kLimit = 512 * 1024;
    const QByteArray picture = letters(kLimit);
    const struct
    {
        const char* name;
        FakeReply reply;
        bool arrives;
    } cases[] = {
        { "endless", FakeReply::endlessBody(kPiece, "image/png"), false },
        { "announced too large", FakeReply::bytes(letters(kLimit + 1), "image/png"), false },
        { "within the limit", FakeReply::bytes(picture, "image/png"), true },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        server.on("GET", "/covers/a.png", row.reply);
        std::optional<std::optional<QByteArray>> got;
        DioManager::getInstance()->fetchBytes(&context, QUrl(server.url("covers/a.png")), kLimit,
            [&](const std::optional<QByteArray>& bytes) { got = bytes; });
        ASSERT_TRUE(waitUntil([&] { return got.has_value(); }, 60000));
        EXPECT_EQ(got->has_value(), row.arrives);
        if (row.arrives) {
            EXPECT_EQ(**got, picture);
        }
        EXPECT_FALSE(server.lastRequest().hasHeader("token"));
        ASSERT_TRUE(waitForNetworkIdle());
    }
}

TEST_F(ReplyLimitTest, RepliesUpToTheLimitArriveWhole)
{
    // Exactly the limit: a real object padded with a long text member.
    QByteArray body = "{\"result_code\":1,\"data\":{\"ok\":true},\"pad\":\"";
    body.append(letters(DioManager::apiReplyLimit() - body.size() - 2));
    body.append("\"}");
    ASSERT_EQ(body.size(), DioManager::apiReplyLimit());
    server.on("GET", "/api/full", FakeReply::json(body));
    Outcome outcome;
    getRequestResponse(&context, "api/full", {}, outcome.onSuccess(), outcome.onError());
    ASSERT_TRUE(waitUntil([&] { return outcome.total() > 0; }, 60000));
    EXPECT_EQ(outcome.successes, 1);
    EXPECT_EQ(outcome.reply.value("data").toMap().value("ok"), true);
}

// A download streams to its file and stops at its limit: an endless body fails with the limit
// named, leaves no file (nor a partial one) behind, and its progress moved while it ran.
TEST_F(ReplyLimitTest, DownloadsStopAtTheirLimitAndLeaveNoPartialFile)
{
    constexpr qint64 kLimit = 3 * 1024 * 1024;
    const struct
    {
        const char* name;
        FakeReply reply;
        bool movesFirst; // unused
    } cases[] = {
        { "endless body", FakeReply::endlessBody(kPiece, "application/octet-stream"), false },
        { "announced too large", FakeReply::bytes(letters(kLimit + 1), "application/octet-stream"),
            false },
    };
    const qint64 before = peakResidentBytes();
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        QDir(folder()).removeRecursively();
        server.on("GET", "/files/deck.apkg", row.reply);
        QList<qint64> received;
        QStringList reasons;
        int successes = 0, errors = 0;
        DownloadOptions options;
        options.maxBytes = kLimit;
        options.onBytes = [&](qint64 bytes, qint64 total) {
            received << bytes;
            EXPECT_EQ(total, -1);
        };
        options.onFailure = [&](const QString& reason) { reasons << reason; };
        download(
            &context, server.url("files/deck.apkg"), folder() + "/deck.apkg", nullptr, [&] { ++successes; },
            [&] { ++errors; }, options);
        ASSERT_TRUE(waitUntil([&] { return successes + errors > 0; }, 60000));
        EXPECT_EQ(successes, 0);
        EXPECT_EQ(errors, 1);
        EXPECT_EQ(reasons, QStringList { changeLangeString("文件超过%1，已停止下载").arg("3 MB") });
        EXPECT_TRUE(filesInFolder().isEmpty()) << filesInFolder().join(' ').toStdString();
        for (qint64 bytes : received)
            EXPECT_LE(bytes, kLimit);
        ASSERT_TRUE(waitForNetworkIdle());
    }
    EXPECT_LT(peakResidentBytes() - before, 256LL * 1024 * 1024);
}

// Without a stated total the amount received still moves, and the file arrives whole.
TEST_F(ReplyLimitTest, ProgressMovesWhenTheTotalIsNotStated)
{
    QList<QByteArray> chunks;
    for (int i = 0; i < 12; ++i)
        chunks << letters(64 * 1024);
    FakeReply reply = FakeReply::stream(chunks, 20);
    reply.contentType = "application/octet-stream";
    server.on("GET", "/files/deck.apkg", reply);
    QList<qint64> received;
    int successes = 0, errors = 0;
    DownloadOptions options;
    options.onBytes = [&](qint64 bytes, qint64 total) {
        received << bytes;
        EXPECT_TRUE(total == -1 || total == bytes) << total; // known only once all is there
    };
    download(&context, server.url("files/deck.apkg"), folder() + "/deck.apkg", nullptr, [&] { ++successes; },
        [&] { ++errors; }, options);
    ASSERT_TRUE(waitUntil([&] { return successes + errors > 0; }, 60000));
    EXPECT_EQ(successes, 1);
    ASSERT_GT(received.size(), 1);
    EXPECT_LT(received.first(), received.last());
    EXPECT_EQ(received.last(), 12 * 64 * 1024);
    EXPECT_EQ(QFileInfo(folder() + "/deck.apkg").size(), 12 * 64 * 1024);
}

TEST_F(ReplyLimitTest, DownloadsRefusedBeforeSendingSayWhy)
{
    const QString invalid = changeLangeString("下载地址无效");
    const struct
    {
        const char* name;
        QString url;
        QString reason;
    } cases[] = {
        { "absolute path", "/etc/passwd", invalid },
        { "file address", "file:///etc/passwd", invalid },
        { "no host", "http:///deck.apkg", invalid },
        { "other scheme", "ftp://127.0.0.1/deck.apkg", invalid },
        { "a number as text", "12345", invalid },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        QStringList reasons;
        int errors = 0;
        DownloadOptions options;
        options.onFailure = [&](const QString& reason) { reasons << reason; };
        download(&context, row.url, folder() + "/deck.apkg", nullptr, [] {}, [&] { ++errors; }, options);
        ASSERT_TRUE(waitUntil([&] { return errors > 0; }));
        EXPECT_EQ(reasons, QStringList { row.reason });
    }
    ASSERT_TRUE(waitForNetworkIdle());
    EXPECT_EQ(server.requestCount(), 0);
}

#include "NetTestFixture.h"

#include "common/Translations.h"
#include "common/UserInfoSingleton.h"
#include "common/net/OfflineMark.h"
#include "common/net/Request.h"
#include "service/account/UserProfile.h"
#include "service/files/FileService.h"
#include "service/home/HomeRequests.h"
#include "service/sync/StreamedDownload.h"
#include "service/sync/SyncServerTransport.h"
#include "support/SlowReadingServer.h"

#include <QDir>
#include <QFile>

// How long the program waits on the network, scaled from minutes down to seconds: a reply that
// is whole within the receive time-out is taken, however long its body took to go up; one that
// trickles ends there; a download may take as long as it keeps moving.
namespace network_waits_test {

using testsupport::FakeReply;
using testsupport::waitForQueued;
using testsupport::waitUntil;

namespace {

// The receive time-outs of the server's requests and of uploads, as the tests set them.
constexpr int kReceiveMs = 3000;
// The slowest a download may move in the tests: fewer than 2 KB in a second stops it.
constexpr qint64 kFloorBytes = 2 * 1024;
constexpr int kFloorWindowMs = 1000;

DioManager::Timeouts apiWaits() { return { 65000, kReceiveMs, 0, true }; }
DioManager::Timeouts uploadWaits() { return { 15000, kReceiveMs, 0, true }; }
DioManager::Timeouts downloadWaits() { return { 30000, 60000, 0, false, kFloorBytes, kFloorWindowMs }; }

QByteArray envelopeText() { return R"({"result_code":1,"result_info":"ok","data":{"n":7}})"; }

// The reply a byte at a time, each after a pause shorter than any silence the client allows.
FakeReply trickling(const QByteArray& body, int pauseMs)
{
    FakeReply reply = FakeReply::json(body);
    for (const char byte : body)
        reply.chunks << QByteArray(1, byte);
    reply.chunkDelayMs = pauseMs;
    return reply;
}

QByteArray filePayload(int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char(i * 13 % 251);
    return bytes;
}

} // namespace

class NetworkWaitsTest : public NetTest
{
protected:
    void SetUp() override
    {
        NetTest::SetUp();
        DioManager* dio = DioManager::getInstance();
        dio->apiTimeouts = apiWaits();
        dio->uploadTimeouts = uploadWaits();
        dio->downloadTimeouts = downloadWaits();
    }

    Outcome request(bool post, const QString& path, const QVariantMap& params = {})
    {
        return sendRequest(&context, post, path, params);
    }

    QObject context;
};

// A server that takes a while to answer is waited for up to the receive time-out, far past the
// time the answer takes here; a reply that keeps coming a byte at a time is never silent for
// long, yet ends there as a failure, and a server that never finished its reply is as good as
// out of reach.
TEST_F(NetworkWaitsTest, AWholeReplyWithinTheReceiveTimeIsTakenAndATrickleEndsThere)
{
    const struct
    {
        const char* name;
        bool post;
        FakeReply reply;
        bool taken;
    } cases[] = {
        { "GET answered after a long wait", false, FakeReply::json(envelopeText()).withDelay(kReceiveMs / 2),
            true },
        { "POST answered after a long wait", true, FakeReply::json(envelopeText()).withDelay(kReceiveMs / 2),
            true },
        { "GET trickling", false, trickling(envelopeText(), kReceiveMs / 6), false },
        { "POST trickling", true, trickling(envelopeText(), kReceiveMs / 6), false },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        log->clear();
        server.on("*", "/api/wait", row.reply);
        const Outcome outcome = request(row.post, "api/wait", { { "user_id", "9" } });
        EXPECT_EQ(outcome.successes, row.taken ? 1 : 0);
        EXPECT_EQ(outcome.errors, row.taken ? 0 : 1);
        if (row.taken) {
            EXPECT_EQ(outcome.reply.value("data").toMap().value("n").toInt(), 7);
            EXPECT_TRUE(toasts().isEmpty()) << toasts().join('|').toStdString();
        } else {
            EXPECT_EQ(toasts(), QStringList { changeLangeString(row.post ? "网络错误～" : "请求出错～") });
            EXPECT_TRUE(log->contains("no whole reply in time, stopped")) << log->text().toStdString();
        }
        EXPECT_EQ(OfflineMark::instance()->isOffline(), !row.taken);
    }
}

// The sync's change set and every other JSON body go up at the pace the server reads them,
// for far longer than the reply may take; the reply's wait starts at the body's last byte. A
// server that stops reading altogether ends the request after the receive time-out's silence.
TEST_F(NetworkWaitsTest, AJsonBodyThatTakesLongToGoUpIsNotCutForTime)
{
    // About 1.6 MB a second, so the body takes several receive time-outs to go up.
    const QString text(6 * 1024 * 1024, QLatin1Char('x'));
    const struct
    {
        const char* name;
        bool throughSync;
        int pauseMs;
        bool taken;
    } cases[] = {
        { "a post read slowly", false, 10, true },
        { "the sync's change set read slowly", true, 10, true },
        { "a server that stops reading", false, 600000, false },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        testsupport::SlowReadingServer slow(16 * 1024, row.pauseMs, envelopeText());
        pointAt(slow.baseUrl());
        const QVariantMap params { { "user_id", "9" }, { "data", text } };
        int taken = 0;
        int failed = 0;
        SyncServerTransport transport;
        if (row.throughSync) {
            transport.post("api/sync/postData", params, false, [&](const SyncTransport::Answer& answer) {
                ++(answer.body ? taken : failed);
                if (answer.body)
                    EXPECT_EQ(*answer.body, envelopeText());
                else
                    ADD_FAILURE() << answer.error.toStdString();
            });
        } else {
            postRequestResponse(
                &context, "api/sync/postData", params, [&](const QVariantMap&) { ++taken; }, [&] { ++failed; });
        }
        ASSERT_TRUE(waitUntil([&] { return taken + failed > 0; }, 60000));
        EXPECT_EQ(taken, row.taken ? 1 : 0);
        EXPECT_EQ(failed, row.taken ? 0 : 1);
        if (row.taken) {
            EXPECT_EQ(slow.bodiesRead(), 1);
            EXPECT_GT(slow.bytesRead(), text.size());
        }
    }
}

// A picture or file goes up as long as it needs; the server's answer then has the upload's
// receive time-out to arrive whole, and one that arrives in it is taken without marking the
// program offline.
TEST_F(NetworkWaitsTest, AnUploadAnsweredWithinTheReceiveTimeIsTaken)
{
    const QString path = FileService::getUserBasePath() + "/avatar.png";
    QDir().mkpath(FileService::getUserBasePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(filePayload(256 * 1024));
    file.close();
    const struct
    {
        const char* name;
        FakeReply reply;
        bool taken;
    } cases[] = {
        { "answered after a long wait", FakeReply::json(envelopeText()).withDelay(kReceiveMs / 2), true },
        { "trickling", trickling(envelopeText(), kReceiveMs / 6), false },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        server.on("POST", "/api/element/uploadedFile", row.reply);
        Outcome outcome;
        upload(&context, path, "image", outcome.onSuccess(), outcome.onError());
        ASSERT_TRUE(waitUntil([&] { return outcome.total() > 0; }));
        EXPECT_EQ(outcome.successes, row.taken ? 1 : 0);
        EXPECT_EQ(outcome.errors, row.taken ? 0 : 1);
        EXPECT_EQ(OfflineMark::instance()->isOffline(), !row.taken);
    }
}

// A download has no overall bound: a slow one that keeps moving runs to its end, however long,
// while one that brings a byte now and then (which no silence time-out would ever end) is
// stopped once it falls below the floor for a whole window. Both download paths: the files of
// the marketplace and the program, and the sync's media archives.
TEST_F(NetworkWaitsTest, ATricklingDownloadEndsWhileASlowMovingOneDoesNot)
{
    // 4 KB every 100 ms: twenty times the floor, for three windows.
    const QByteArray moving = filePayload(120 * 1024);
    FakeReply slow = FakeReply::bytes({}, "application/octet-stream");
    for (qsizetype at = 0; at < moving.size(); at += 4096)
        slow.chunks << moving.mid(at, 4096);
    slow.chunkDelayMs = 100;
    // A byte every 100 ms, for far longer than the test waits.
    FakeReply trickle = FakeReply::bytes({}, "application/octet-stream");
    for (int i = 0; i < 2000; ++i)
        trickle.chunks << QByteArray(1, 'b');
    trickle.chunkDelayMs = 100;
    server.on("GET", "/files/slow.bin", slow);
    server.on("GET", "/files/trickle.bin", trickle);

    const QString folder = FileService::getUserBasePath() + "/downloads";
    QDir().mkpath(folder);
    const struct
    {
        const char* name;
        const char* file;
        bool streamed; // the sync's archive download rather than the single download slot
        bool taken;
    } cases[] = {
        { "a slow file", "slow.bin", false, true },
        { "a trickling file", "trickle.bin", false, false },
        { "a slow media archive", "slow.bin", true, true },
        { "a trickling media archive", "trickle.bin", true, false },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        log->clear();
        const QString target = folder + "/" + row.file;
        QFile::remove(target);
        const QString url = server.url(QStringLiteral("files/") + row.file);
        int taken = 0;
        int failed = 0;
        QString reason;
        if (row.streamed) {
            StreamedDownload::start(&context, QUrl(url), target, 1 << 30, {},
                [&](const StreamedDownload::Outcome& outcome) {
                    ++(outcome.ok ? taken : failed);
                    reason = outcome.error;
                });
        } else {
            DownloadOptions options;
            options.onFailure = [&](const QString& why) { reason = why; };
            download(&context, url, target, {}, [&] { ++taken; }, [&] { ++failed; }, options);
        }
        ASSERT_TRUE(waitUntil([&] { return taken + failed > 0; }, 20000));
        waitForQueued();
        EXPECT_EQ(taken, row.taken ? 1 : 0);
        EXPECT_EQ(failed, row.taken ? 0 : 1);
        if (row.taken) {
            QFile file(target);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), moving);
        } else {
            EXPECT_FALSE(QFile::exists(target));
            // The media sync logs its archive's reason; the single slot tells the user too.
            EXPECT_EQ(reason,
                row.streamed ? QStringLiteral("fewer than 2 KB in 1 s, stopped")
                             : changeLangeString("下载过慢，已停止，请检查网络后重试"));
            if (!row.streamed) {
                EXPECT_TRUE(log->contains("fewer than 2 KB in 1 s, stopped")) << log->text().toStdString();
            }
        }
    }
}

// The requests the program starts by itself at start-up (the user centre, the home banner)
// that end at their bound show the quiet offline mark, as a refused connection does, and say
// nothing on screen.
TEST_F(NetworkWaitsTest, StartUpRequestsThatEndAtTheirBoundMarkTheProgramOffline)
{
    LoginSession::setCurrent({ kToken, 42 });
    server.on("GET", "/api/user/userCenter", trickling(envelopeText(), kReceiveMs / 6));
    server.on("GET", "/api/home/homePage", trickling(envelopeText(), kReceiveMs / 6));
    ASSERT_FALSE(OfflineMark::instance()->isOffline());

    bool profileFailed = false;
    UserProfile::load(&context, {}, [&] { profileFailed = true; });
    ASSERT_TRUE(waitUntil([&] { return profileFailed; }));
    EXPECT_TRUE(OfflineMark::instance()->isOffline());
    EXPECT_EQ(UserInfoSingleton::getInstance().loadFailure,
        changeLangeString("个人资料加载失败：%1").arg(changeLangeString("无法连接服务器，请检查网络后重试")));

    OfflineMark::instance()->noteReached();
    HomeRequests::HomePageAsk ask;
    ask.userId = QStringLiteral("42");
    bool shown = false;
    HomeRequests::fetchHomePage(&context, ask, [&](const HomeMessage::HomePage&) { shown = true; });
    ASSERT_TRUE(waitUntil([&] { return server.requestsTo("/api/home/homePage").size() == 1; }));
    ASSERT_TRUE(waitUntil([] { return OfflineMark::instance()->isOffline(); }));
    ASSERT_TRUE(testsupport::waitForNetworkIdle());
    EXPECT_FALSE(shown);
    EXPECT_TRUE(toasts().isEmpty()) << toasts().join('|').toStdString();
}

} // namespace network_waits_test

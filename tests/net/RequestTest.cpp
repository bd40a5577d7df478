/*
 * Drives the GET and POST request wrappers against the fixture's fake server and checks what each
 * leaves behind. Covered are the headers and parameters sent, the callback, toasts, progress text
 * and sign-out event for each result code or transport failure, and callbacks that throw. Also
 * covered are callers destroyed mid-request, receive time-outs, background requests and the
 * offline mark. Each test registers a canned reply with server.on, sends through run or
 * runInBackground, then compares the recorded requests, the Outcome counters and the fixture's
 * captured toasts, log and events. Table-driven tests clear that captured state at the start of
 * each row because the fixture and its listeners outlive the rows.
 */
#include "NetTestFixture.h"

#include "common/EventBusUtils.h"
#include "common/Translations.h"
#include "common/net/OfflineMark.h"
#include "common/net/Request.h"
#include "common/LoginSession.h"

#include <stdexcept>

namespace request_test {

using testsupport::FakeReply;
using testsupport::waitForQueued;
using testsupport::waitUntil;

namespace {

// One row of the result-code tables that checkCases walks through; every field except name is an
// observable outcome of a single request.
struct CodeCase
{
    const char* name;
    FakeReply reply;
    bool success; // which callback runs (exactly one does)
    QString toast; // "" when no toast is expected
    // Whether the event bus is expected to carry a "loginOut" event after the reply.
    bool loginOut;
    QString progress; // text left in the progress overlay, "" when none
};

// Builds the envelope the wrappers parse: result_code, result_info and data {n: 7}.
// QVariantMap::insert lets extra keys be added or override these, e.g. envelope(500, "x",
// {{"message", "m"}}) has four top-level keys. The fixed n of 7 lets a success check confirm that
// data reached the callback.
FakeReply envelope(int code, const QString& info, const QVariantMap& extra = {})
{
    QVariantMap body { { "result_code", code }, { "result_info", info },
        { "data", QVariantMap { { "n", 7 } } } };
    body.insert(extra);
    return FakeReply::json(body);
}

} // namespace

class RequestTest : public NetTest
{
protected:
    Outcome run(bool post, const QString& path, const QVariantMap& params = {})
    {
        return sendRequest(&context, post, path, params);
    }

    // The listener is tied to context, so it collects event names for the whole test; the per-row
    // clears keep one row's log, overlay text or sign-out from counting against the next.
    void checkCases(bool post, const QList<CodeCase>& cases)
    {
        QStringList signOuts;
        EventBusUtils::getInstance()->listen(
            &context, [&](const EventFn& event) { signOuts << event.name(); });
        for (const CodeCase& row : cases) {
            SCOPED_TRACE(row.name);
            log->clear();
            progressMessages.clear();
            signOuts.clear();
            // Every row uses the same route, so re-registering it is what makes this request
            // receive the row's reply.
            server.on("*", "/api/code", row.reply);
            const Outcome outcome = run(post, "api/code", { { "user_id", "9" } });
            EXPECT_EQ(outcome.successes, row.success ? 1 : 0);
            EXPECT_EQ(outcome.errors, row.success ? 0 : 1);
            if (row.success) {
                EXPECT_EQ(outcome.reply.value("data").toMap().value("n").toInt(), 7);
            }
            // An empty expected toast means no toast at all, not an empty one.
            EXPECT_EQ(toasts(), row.toast.isEmpty() ? QStringList() : QStringList { row.toast });
            EXPECT_EQ(signOuts.contains("loginOut"), row.loginOut);
            EXPECT_EQ(
                progressMessages, row.progress.isEmpty() ? QStringList() : QStringList { row.progress });
        }
    }

    // Sends one request the program started by itself and waits for its callback.
    Outcome runInBackground(bool post, const QString& path)
    {
        // Background origin is the only difference from run; the callbacks are counted the same
        // way.
        Outcome outcome;
        if (post)
            postRequestResponse(&context, path, {}, outcome.onSuccess(), outcome.onError(), RequestOrigin::Background);
        else
            getRequestResponse(&context, path, {}, outcome.onSuccess(), outcome.onError(), RequestOrigin::Background);
        EXPECT_TRUE(waitUntil([&] { return outcome.total() > 0; }));
        // Waits out queued work after the callback so toasts, log lines or events posted later are
        // present before the checks.
        waitForQueued();
        return outcome;
    }

    QObject context;
};

// Three requests: a GET, a POST whose path has a leading slash, and a GET after the session token
// changes. The token must be read per request, and both path spellings must reach the same server
// path.
TEST_F(RequestTest, GetAndPostCarryTheCommonHeadersOfTheCurrentSession)
{
    server.on("*", "/api/user/userCenter", envelope(1, "ok"));
    run(false, "api/user/userCenter");
    run(true, "/api/user/userCenter", { { "a", 1 } });
    LoginSession::setCurrent({ "tok-of-the-next-user", LoginSession::current().userId });
    run(false, "api/user/userCenter");

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 3);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[1].method, "POST");
    for (const auto& request : requests) {
        EXPECT_EQ(request.path, "/api/user/userCenter");
        EXPECT_EQ(request.header("device"), "3");
        EXPECT_EQ(request.header("appVersion"), "1.0.0-test");
        EXPECT_EQ(request.header("deviceModel"), "Mac OS");
        EXPECT_EQ(request.header("deviceVersion"), "2.0.0");
    }
    EXPECT_EQ(requests[0].header("token"), kToken.toUtf8());
    EXPECT_EQ(requests[1].header("token"), kToken.toUtf8());
    EXPECT_EQ(requests[2].header("token"), "tok-of-the-next-user");
    // Only the POST carries a body, so only it is checked for a JSON content type.
    EXPECT_TRUE(requests[1].header("content-type").startsWith("application/json"));

    // Signed out: no token at all (Qt leaves out headers with empty values).
    LoginSession::setCurrent({ QString(), LoginSession::current().userId });
    run(false, "api/user/userCenter");
    EXPECT_EQ(server.lastRequest().header("token"), "");
    EXPECT_EQ(server.lastRequest().header("device"), "3");
}

// The values mix reserved characters (&, =, +, %, #, ?), spaces and non-ASCII keys. GET must
// percent-encode them, since the raw query has no literal space, yet decode to exactly the
// originals; POST must send them typed in JSON with no query.
TEST_F(RequestTest, ParametersTravelAsQueryOrJsonBodyWithTheirExactValues)
{
    server.on("*", "/api/search", envelope(1, "ok"));
    const QVariantMap params { { "q", "a b&c=d+e%20" }, { "page", 2 }, { "all", true }, { "名", "值 ?#" } };

    run(false, "api/search", params);
    const auto get = server.lastRequest();
    EXPECT_TRUE(get.body.isEmpty());
    EXPECT_FALSE(get.rawQuery.contains(' '));
    EXPECT_EQ(get.query.size(), 4);
    EXPECT_EQ(get.query.value("q"), "a b&c=d+e%20");
    EXPECT_EQ(get.query.value("page"), "2");
    EXPECT_EQ(get.query.value("all"), "true");
    EXPECT_EQ(get.query.value("名"), "值 ?#");

    run(true, "api/search", params);
    const auto post = server.lastRequest();
    EXPECT_FALSE(post.hasQuery);
    EXPECT_EQ(post.json().toMap(), params);

    // Empty maps: no query at all, no body at all.
    run(false, "api/search");
    EXPECT_FALSE(server.lastRequest().hasQuery);
    run(true, "api/search");
    EXPECT_TRUE(server.lastRequest().body.isEmpty());
}

TEST_F(RequestTest, PathWithItsOwnQueryKeepsItAndGetAddsTheParametersAfterIt)
{
    // Callers build paths such as "api/home/homePage?study_days=" followed by a number.
    server.on("*", "/api/home/homePage", envelope(1, "ok"));

    // The path's own query stays first and the parameters follow, so the raw query starts with
    // "study_days=12&" and user_id decodes back to "9 &x".
    Outcome outcome = run(false, "api/home/homePage?study_days=12", { { "user_id", "9 &x" } });
    EXPECT_EQ(outcome.successes, 1);
    auto request = server.lastRequest();
    EXPECT_EQ(request.path, "/api/home/homePage");
    EXPECT_EQ(request.query, (QMultiMap<QString, QString> { { "study_days", "12" }, { "user_id", "9 &x" } }));
    EXPECT_TRUE(request.rawQuery.startsWith("study_days=12&"));

    outcome = run(false, "api/home/homePage?study_days=3");
    EXPECT_EQ(outcome.successes, 1);
    EXPECT_EQ(server.lastRequest().rawQuery, "study_days=3");

    // For POST the path's query is kept as is and the parameters go only into the JSON body.
    outcome = run(true, "api/home/homePage?study_days=5", { { "user_id", 9 } });
    EXPECT_EQ(outcome.successes, 1);
    request = server.lastRequest();
    EXPECT_EQ(request.rawQuery, "study_days=5");
    EXPECT_EQ(request.json().toMap(), (QVariantMap { { "user_id", 9 } }));

    // A path with a fragment is refused through the failure callback.
    EXPECT_EQ(run(false, "api/a#frag").errors, 1);
}

// For GET only code 1 reaches the success callback; every other code shows result_info. Code -1
// also emits loginOut, and 500 with a message leaves that message in the progress overlay.
// Transport errors and malformed replies, including a result_code given as the string "1", show
// the generic GET failure text.
TEST_F(RequestTest, GetWrapperActsOnEachResultCode)
{
    const QString failed = changeLangeString("请求出错～");
    checkCases(false,
        {
            { "1", envelope(1, "ok"), true, "", false, "" },
            { "-1", envelope(-1, "登录已过期"), false, "登录已过期", true, "" },
            { "400", envelope(400, "参数错误", { { "message", "m" } }), false, "参数错误", false, "" },
            { "401", envelope(401, "未登录"), false, "未登录", false, "" },
            { "402", envelope(402, "e402"), false, "e402", false, "" },
            { "403", envelope(403, "e403"), false, "e403", false, "" },
            { "404", envelope(404, "e404", { { "message", "m" } }), false, "e404", false, "" },
            { "500 with message", envelope(500, "服务器错误", { { "message", "维护中" } }), false,
                "服务器错误", false, "维护中" },
            { "500 without message", envelope(500, "服务器错误"), false, "服务器错误", false, "" },
            { "HTTP 502", FakeReply::bytes("<html>Bad Gateway</html>", "text/html", 502), false, failed,
                false, "" },
            { "HTTP 401 with code 401", FakeReply::json(QByteArray(R"({"code":401})"), 401), false, failed,
                false, "" },
            { "not JSON", FakeReply::bytes("<html>hello</html>", "text/html"), false, failed, false, "" },
            { "JSON array", FakeReply::json(QByteArray("[1,2]")), false, failed, false, "" },
            { "no result_code", FakeReply::json(QByteArray(R"({"data":{}})")), false, failed, false, "" },
            { "text result_code", FakeReply::json(QByteArray(R"({"result_code":"1","data":{"n":7}})")), false,
                failed, false, "" },
        });
}

// Translations are global, so each row loads its language and English is restored at the end so
// later tests see the default texts.
TEST_F(RequestTest, FailureTextsSpeakTheInterfaceLanguage)
{
    // An HTTP 401 without the envelope (a proxy or an expired gateway session) and a reply that
    // is not JSON both end in the wrappers' own failure texts.
    const struct {
        const char* language;
        bool post;
        FakeReply reply;
        QString toast;
    } cases[] = {
        { "en", false, FakeReply::json(QByteArray(R"({"code":401})"), 401), "The request failed" },
        { "en", true, FakeReply::bytes("hello", "text/plain"), "Network error" },
        { "de", false, FakeReply::json(QByteArray(R"({"code":401})"), 401),
            "Die Anfrage ist fehlgeschlagen" },
        { "zh", false, FakeReply::json(QByteArray(R"({"code":401})"), 401), QStringLiteral("请求出错～") },
        { "zh", true, FakeReply::bytes("hello", "text/plain"), QStringLiteral("网络错误～") },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(std::string(row.language) + (row.post ? " POST" : " GET"));
        Translations::load(QString::fromLatin1(row.language));
        log->clear();
        server.on("*", "/api/x", row.reply);
        EXPECT_EQ(run(row.post, "api/x").errors, 1);
        EXPECT_EQ(toasts(), QStringList { row.toast });
    }
    Translations::load("en");
}

// POST differs from GET: envelope codes other than 401 still go to the success callback after
// toasting result_info, and -1 emits no sign-out. Only 401 and non-envelope failures reach the
// failure callback, with the POST failure text.
TEST_F(RequestTest, PostWrapperHandsFailureCodesToSuccessExceptUnauthorised)
{
    const QString failed = changeLangeString("网络错误～");
    checkCases(true,
        {
            { "1", envelope(1, "ok"), true, "", false, "" },
            { "-1 never signs out", envelope(-1, "登录已过期"), true, "登录已过期", false, "" },
            { "400", envelope(400, "e400"), true, "e400", false, "" },
            { "401", envelope(401, "未登录"), false, "未登录", false, "" },
            { "403", envelope(403, "e403"), true, "e403", false, "" },
            { "404", envelope(404, "e404"), true, "e404", false, "" },
            { "500 with message", envelope(500, "e500", { { "message", "维护中" } }), true, "e500", false,
                "" },
            { "HTTP 502", FakeReply::bytes("Bad Gateway", "text/plain", 502), false, failed, false, "" },
            { "not JSON", FakeReply::bytes("hello", "text/plain"), false, failed, false, "" },
            { "no result_code", FakeReply::json(QByteArray(R"({"data":{}})")), false, failed, false, "" },
        });
}

// An exception from the success callback is caught and turned into exactly one failure callback
// plus the wrapper's generic toast, GET and POST alike.
TEST_F(RequestTest, SuccessCallbackThatThrowsEndsInTheFailureCallback)
{
    server.on("*", "/api/x", envelope(1, "ok"));
    for (const bool post : { false, true }) {
        SCOPED_TRACE(post ? "POST" : "GET");
        log->clear();
        int errors = 0;
        const auto throwing = [](const QVariantMap&) { throw std::runtime_error("caller failed"); };
        if (post)
            postRequestResponse(&context, "api/x", {}, throwing, [&] { ++errors; });
        else
            getRequestResponse(&context, "api/x", {}, throwing, [&] { ++errors; });
        ASSERT_TRUE(waitUntil([&] { return errors > 0; }));
        waitForQueued();
        EXPECT_EQ(errors, 1);
        EXPECT_EQ(toasts(), QStringList { changeLangeString(post ? "网络错误～" : "请求出错～") });
    }
}

// An exception from the failure callback must not cause a second call to it, and the toast and
// sign-out for the row still happen as they would without the throw.
TEST_F(RequestTest, FailureCallbackThatThrowsIsNotCalledAgain)
{
    QStringList events;
    EventBusUtils::getInstance()->listen(&context, [&](const EventFn& event) { events << event.name(); });
    const struct
    {
        const char* name;
        bool post;
        FakeReply reply;
        QStringList toasts;
        bool loginOut;
    } cases[] = {
        { "GET -1", false, envelope(-1, "登录已过期"), { "登录已过期" }, true },
        { "GET 500", false, envelope(500, "e500"), { "e500" }, false },
        { "GET HTTP 502", false, FakeReply::bytes("x", "text/plain", 502),
            { changeLangeString("请求出错～") }, false },
        { "POST 401", true, envelope(401, "未登录"), { "未登录" }, false },
        { "POST HTTP 502", true, FakeReply::bytes("x", "text/plain", 502),
            { changeLangeString("网络错误～") }, false },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        log->clear();
        events.clear();
        server.on("*", "/api/x", row.reply);
        int errors = 0;
        // The count goes up before the throw so every call is recorded, even one made after an
        // exception.
        const auto throwing = [&] {
            ++errors;
            throw std::runtime_error("caller failed");
        };
        if (row.post)
            postRequestResponse(&context, "api/x", {}, {}, throwing);
        else
            getRequestResponse(&context, "api/x", {}, {}, throwing);
        ASSERT_TRUE(waitUntil([&] { return errors > 0; }));
        waitForQueued();
        EXPECT_EQ(errors, 1);
        EXPECT_EQ(toasts(), row.toasts);
        EXPECT_EQ(events.contains("loginOut"), row.loginOut);
    }
}

// unusedPort gives an address where nothing listens, so both wrappers see a refused connection.
// The second part uses a 300 ms entry in apiTimeouts against a reply held back 3000 ms.
TEST_F(RequestTest, RefusedConnectionAndReceiveTimeoutCallTheFailureCallback)
{
    pointAt(QStringLiteral("http://127.0.0.1:%1/").arg(testsupport::FakeServer::unusedPort()));
    EXPECT_EQ(run(false, "api/a").errors, 1);
    EXPECT_EQ(run(true, "api/a").errors, 1);

    pointAt(server.baseUrl());
    DioManager::getInstance()->apiTimeouts = { 65000, 300 };
    server.on("*", "/api/slow", envelope(1, "ok").withDelay(3000));
    const Outcome outcome = run(false, "api/slow");
    EXPECT_EQ(outcome.errors, 1);
    EXPECT_EQ(outcome.successes, 0);
}

// A reply that keeps coming a byte at a time is never silent for long: the receive time-out,
// which the whole reply must keep, ends it as a failure like any other, with the wrapper's
// toast, and the reply is let go.
TEST_F(RequestTest, AReplyThatTricklesEndsAtTheReceiveTimeOut)
{
    // Each one-byte chunk arrives 500 ms after the last, inside the 1000 ms time-out, so the
    // request can only end because the whole reply took too long.
    DioManager::getInstance()->apiTimeouts = { 65000, 1000, 0, true };
    FakeReply trickle = envelope(1, "ok");
    // One chunk per body byte; std::as_const keeps the loop from detaching the body it reads.
    for (const char byte : std::as_const(trickle.body))
        trickle.chunks << QByteArray(1, byte);
    trickle.chunkDelayMs = 500;
    server.on("*", "/api/trickle", trickle);
    for (const bool post : { false, true }) {
        SCOPED_TRACE(post ? "POST" : "GET");
        log->clear();
        const Outcome outcome = run(post, "api/trickle");
        EXPECT_EQ(outcome.successes, 0);
        EXPECT_EQ(outcome.errors, 1);
        EXPECT_EQ(toasts(), QStringList { changeLangeString(post ? "网络错误～" : "请求出错～") });
        EXPECT_TRUE(log->contains("no whole reply in time, stopped")) << log->text().toStdString();
        EXPECT_EQ(liveReplies(), 0);
    }
}

// liveReplies falls from 1 to 0 on caller.reset() itself, so the reply is aborted as the caller is
// destroyed. The test then waits until the server has written its reply and queued events have
// run, proving no late callback or toast arrives.
TEST_F(RequestTest, CallerDestroyedBeforeTheReplyGetsNoCallbackAndTheReplyIsAborted)
{
    server.on("*", "/api/slow", envelope(1, "ok").withDelay(1500));
    int written = 0;
    for (const bool post : { false, true }) {
        SCOPED_TRACE(post ? "POST" : "GET");
        server.clearRequests();
        auto caller = std::make_unique<QObject>();
        Outcome outcome;
        if (post)
            postRequestResponse(caller.get(), "api/slow", {}, outcome.onSuccess(), outcome.onError());
        else
            getRequestResponse(caller.get(), "api/slow", {}, outcome.onSuccess(), outcome.onError());
        ASSERT_TRUE(server.waitForRequests(1));
        EXPECT_EQ(liveReplies(), 1);
        caller.reset();
        EXPECT_EQ(liveReplies(), 0);
        // The server's written-reply count is cumulative across both loop passes, so the expected
        // totals are 1 and then 2.
        ASSERT_TRUE(server.waitForRepliesWritten(++written));
        ASSERT_TRUE(waitForQueued());
        EXPECT_EQ(outcome.total(), 0);
        EXPECT_TRUE(toasts().isEmpty());
    }
}

// A background request calls back exactly as a user request would but shows no toast and no
// progress text. Each failure text goes to the log as "background request api/bg failed: <text>",
// and a 500 logs both result_info and message. Only a -1 reply toasts, because it also signs out.
TEST_F(RequestTest, BackgroundRequestsKeepTheirFailuresInTheLogAndCallBackAsUsual)
{
    QStringList events;
    EventBusUtils::getInstance()->listen(&context, [&](const EventFn& event) { events << event.name(); });
    const QString unreachable = QStringLiteral("http://127.0.0.1:%1/").arg(testsupport::FakeServer::unusedPort());
    const struct
    {
        const char* name;
        bool post;
        bool refused; // nothing listens at the server's address
        FakeReply reply;
        bool success;
        QStringList toasts;
        QStringList logged; // the texts a user request would have shown
        bool loginOut;
    } cases[] = {
        { "GET refused", false, true, envelope(1, "ok"), false, {}, { changeLangeString("请求出错～") },
            false },
        { "POST refused", true, true, envelope(1, "ok"), false, {}, { changeLangeString("网络错误～") },
            false },
        { "GET dropped", false, false, FakeReply::broken(), false, {}, { changeLangeString("请求出错～") },
            false },
        { "POST HTTP 502", true, false, FakeReply::bytes("Bad Gateway", "text/plain", 502), false, {},
            { changeLangeString("网络错误～") }, false },
        { "GET 500 with message", false, false, envelope(500, "服务器错误", { { "message", "维护中" } }),
            false, {}, { "服务器错误", "维护中" }, false },
        { "POST 400", true, false, envelope(400, "参数错误"), true, {}, { "参数错误" }, false },
        // The sign-out is seen, so its reason is shown.
        { "GET -1", false, false, envelope(-1, "登录已过期"), false, { "登录已过期" }, {}, true },
        { "GET 1", false, false, envelope(1, "ok"), true, {}, {}, false },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        log->clear();
        progressMessages.clear();
        events.clear();
        // Refused rows point at a port with no listener; all others point back at the fake server.
        pointAt(row.refused ? unreachable : server.baseUrl());
        server.on("*", "/api/bg", row.reply);
        // The path carries its own query, yet the expected log lines name only "api/bg".
        const Outcome outcome = runInBackground(row.post, "api/bg?user_id=42");
        EXPECT_EQ(outcome.successes, row.success ? 1 : 0);
        EXPECT_EQ(outcome.errors, row.success ? 0 : 1);
        EXPECT_EQ(toasts(), row.toasts);
        EXPECT_TRUE(progressMessages.isEmpty()) << progressMessages.join('|').toStdString();
        EXPECT_EQ(events.contains("loginOut"), row.loginOut);
        for (const QString& text : row.logged)
            EXPECT_TRUE(log->contains(QStringLiteral("background request api/bg failed: %1").arg(text)))
                << log->text().toStdString();
    }
}

// The mark turns on when no answer arrives, by refusal or time-out, and off on any answer, even
// HTTP 502. changed fires only on a transition, so the second refusal adds no entry and the
// expected sequence is true, false, true, false.
TEST_F(RequestTest, TheOfflineMarkShowsWhetherTheServerAnsweredTheLastRequest)
{
    OfflineMark* mark = OfflineMark::instance();
    ASSERT_FALSE(mark->isOffline());
    QList<bool> changes;
    QObject::connect(mark, &OfflineMark::changed, &context, [&](bool offline) { changes << offline; });
    const QString unreachable = QStringLiteral("http://127.0.0.1:%1/").arg(testsupport::FakeServer::unusedPort());
    // Long enough that a prompt answer arrives in time on a loaded machine; the silent reply
    // waits until the server stops.
    DioManager::getInstance()->apiTimeouts = { 65000, 4000 };
    server.on("*", "/api/ok", envelope(1, "ok"));
    server.on("*", "/api/bad", FakeReply::bytes("Bad Gateway", "text/plain", 502));
    // The 600000 ms delay is far beyond the 4000 ms entry set above, so this step ends by
    // time-out.
    server.on("*", "/api/silent", envelope(1, "ok").withDelay(600000));
    const struct
    {
        const char* name;
        bool reachable;
        const char* path;
        bool background;
        bool offline;
    } steps[] = {
        { "refused, in the background", false, "api/ok", true, true },
        { "refused again: still one mark", false, "api/ok", false, true },
        { "an error status is an answer", true, "api/bad", true, false },
        { "no answer in time", true, "api/silent", false, true },
        { "answered", true, "api/ok", true, false },
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        pointAt(step.reachable ? server.baseUrl() : unreachable);
        if (step.background)
            runInBackground(false, step.path);
        else
            run(true, step.path);
        // Background and user requests, GET and POST, all update the same mark.
        EXPECT_EQ(mark->isOffline(), step.offline);
    }
    EXPECT_EQ(changes, (QList<bool> { true, false, true, false }));

    // A request dropped with its caller tells nothing about the server.
    pointAt(unreachable);
    auto caller = std::make_unique<QObject>();
    getRequestResponse(caller.get(), "api/ok", {}, {}, {}, RequestOrigin::Background);
    caller.reset();
    // Had it not been dropped, the refused connection would have ended it with an error.
    ASSERT_TRUE(testsupport::waitForNetworkIdle());
    EXPECT_FALSE(mark->isOffline());
    EXPECT_EQ(changes, (QList<bool> { true, false, true, false }));
}

} // namespace request_test

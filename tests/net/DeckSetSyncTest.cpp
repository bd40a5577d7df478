/*
 * Tests DeckSetSync::reconcile against a fake server. It uploads the locally stored deck-set map
 * when the "uploadDeckSet" flag is unset, and it stops if that upload is refused. It then
 * downloads the server's cover-image content and merges it into the local map. When the merged map
 * holds entries the server lacked, it posts the map back. The fixture gives the session user id
 * 501, lists the recorded requests as "METHOD path", and runs one reconcile to completion by
 * waiting for its callback.
 */
#include "service/home/DeckSetSync.h"
#include "common/LoginSession.h"
#include "net/NetTestFixture.h"
#include "service/home/DeckSetPreferences.h"
#include "service/home/DeckSetStore.h"

#include <QJsonDocument>

namespace deck_set_sync_test {

using testsupport::FakeReply;

namespace {

// A success reply with result_code 1 and an empty data object, used to accept uploads.
const QByteArray kOk = R"({"result_code":1,"result_info":"ok","data":{}})";

class DeckSetSyncTest : public NetTest {
protected:
    void SetUp() override
    {
        NetTest::SetUp();
        // The token is kept and only the user id changes, so the tests can expect "501" in bodies
        // and queries.
        LoginSession::setCurrent({ LoginSession::current().token, 501 });
    }

    Preferences& sp() { return AppCore::instance().sp(); }
    QStringList calls() const
    {
        QStringList seen;
        // The path carries no query string, so calls() shows only the method, the route and the
        // order of requests.
        for (const auto& request : server.requests())
            seen.append(request.method + " " + request.path);
        return seen;
    }
    // Runs one reconciliation to its end.
    bool reconcile()
    {
        std::optional<bool> outcome;
        sync.reconcile([&](bool succeeded) { outcome = succeeded; });
        // Waits up to 20000 ms for the callback. If it never runs, the expectation fails and the
        // helper returns false.
        EXPECT_TRUE(testsupport::waitUntil([&] { return outcome.has_value(); }, 20000));
        return outcome.value_or(false);
    }
    // Comparing decoded maps makes the checks ignore key order and formatting in the stored JSON
    // text.
    static QVariantMap decoded(const QString& text) { return DeckSetStore::decode(text); }

    DeckSetSync sync;

    const QString setup = QStringLiteral("POST /api/resource/ResourceCoverImageSetup");
    const QString content = QStringLiteral("GET /api/resource/ResourceCoverImageContent");
};

TEST_F(DeckSetSyncTest, StartUpUploadsAMapNeverSentThenDownloads)
{
    // The map is keyed by deck id as a string, and each entry holds a cover and a colorIndex.
    const QString local = R"({"7":{"cover":"2","colorIndex":"3"}})";
    sp().setString("deckSet", local);
    server.on("POST", "/api/resource/ResourceCoverImageSetup", FakeReply::json(kOk));
    server.on("GET", "/api/resource/ResourceCoverImageContent",
        FakeReply::json(R"({"result_code":1,"data":{"x":{"did":7,"cover":"2","colorIndex":"3"}}})"));
    EXPECT_TRUE(reconcile());
    EXPECT_EQ(calls(), QStringList({ setup, content }));
    const auto requests = server.requests();
    // The upload body carries the user id as the string "501" and the stored text unchanged as
    // "param". It also carries the session token header.
    EXPECT_EQ(requests[0].json().toMap(), (QVariantMap { { "user_id", "501" }, { "param", local } }));
    EXPECT_EQ(requests[0].header("token"), kToken.toUtf8());
    // The download query holds user_id twice, and both values are checked.
    EXPECT_EQ(requests[1].query.values("user_id"), QStringList({ "501", "501" }));
    // A successful upload sets the flag, which is what lets the next reconcile skip the upload.
    EXPECT_EQ(sp().getBool("uploadDeckSet"), true);

    // Once sent, later starts only download.
    server.clearRequests();
    // The server's answer matches the local map, so nothing new is sent back and only the download
    // runs.
    EXPECT_TRUE(reconcile());
    EXPECT_EQ(calls(), QStringList({ content }));
}

TEST_F(DeckSetSyncTest, StartUpOrderWhenNothingIsUploadOrTheUploadFails)
{
    const struct {
        const char* name;
        std::optional<QString> deckSet;
        bool uploaded;
        QByteArray setupReply;
        QStringList calls;
        // nullopt means the "uploadDeckSet" key is expected to be absent, not false.
        std::optional<bool> uploadFlag;
    } cases[] = {
        { "no local map", std::nullopt, false, kOk, { "GET /api/resource/ResourceCoverImageContent" }, std::nullopt },
        // The server does not know deck 7 yet: the merged map goes back to it.
        { "already uploaded", QString(R"({"7":{"cover":"1","colorIndex":"1"}})"), true, kOk,
            { "GET /api/resource/ResourceCoverImageContent", "POST /api/resource/ResourceCoverImageSetup" }, true },
        { "upload refused", QString(R"({"7":{"cover":"1","colorIndex":"1"}})"), false,
            R"({"result_code":0,"result_info":"busy"})", { "POST /api/resource/ResourceCoverImageSetup" }, std::nullopt },
    };
    for (const auto& c : cases) {
        // Each case starts from empty preferences, so a flag set by an earlier case cannot leak
        // into the next.
        sp().remove("deckSet");
        sp().remove("uploadDeckSet");
        if (c.deckSet)
            sp().setString("deckSet", *c.deckSet);
        if (c.uploaded)
            sp().setBool("uploadDeckSet", true);
        server.clearRequests();
        server.on("POST", "/api/resource/ResourceCoverImageSetup", FakeReply::json(c.setupReply));
        server.on("GET", "/api/resource/ResourceCoverImageContent", FakeReply::json(R"({"result_code":1,"data":{}})"));
        // The boolean result is not checked here; the request list and the flag decide each case.
        reconcile();
        EXPECT_EQ(calls(), c.calls) << c.name;
        EXPECT_EQ(sp().getBool("uploadDeckSet"), c.uploadFlag) << c.name;
    }
}

TEST_F(DeckSetSyncTest, DownloadKeepsLocalOnlyEntriesAndSendsTheMergedMapBack)
{
    // With the flag already set, reconcile starts with the download and makes no first upload.
    sp().setBool("uploadDeckSet", true);
    // Deck 8's entry was saved while its upload failed: the server does not know it yet.
    sp().setString("deckSet", R"({"7":{"cover":"1","colorIndex":"1"},"8":{"cover":"4","colorIndex":"5"}})");
    // Server entries are keyed arbitrarily, and "did" names the deck. Deck 7's server values
    // replace the local ones, even a numeric colorIndex. Deck 9 is added and deck 8 stays because
    // only the local map has it.
    server.on("GET", "/api/resource/ResourceCoverImageContent",
        FakeReply::json(R"({"result_code":1,"data":{"a":{"did":7,"cover":"6","colorIndex":2},
            "b":{"did":9,"cover":"http://f/9.png","colorIndex":"7"}}})"));
    server.on("POST", "/api/resource/ResourceCoverImageSetup", FakeReply::json(kOk));
    EXPECT_TRUE(reconcile());
    // The post of the merged map is awaited here, so the test does not assume it is done when
    // reconcile reports.
    ASSERT_TRUE(server.waitForRequests(2, 20000));
    const QVariantMap expected {
        { "7", QVariantMap { { "cover", "6" }, { "colorIndex", 2 } } },
        { "8", QVariantMap { { "cover", "4" }, { "colorIndex", "5" } } },
        { "9", QVariantMap { { "cover", "http://f/9.png" }, { "colorIndex", "7" } } },
    };
    EXPECT_EQ(decoded(*sp().getString("deckSet")), expected);
    // The preferences view must read back the same merged map that is stored as text.
    EXPECT_EQ(DeckSetPreferences(sp()).map(), expected);
    EXPECT_EQ(calls(), QStringList({ content, setup }));
    // The map posted back is the merged one, deck 8 included.
    EXPECT_EQ(decoded(server.lastRequest().json().toMap().value("param").toString()), expected);

    // A reply without an object changes nothing.
    const QString before = *sp().getString("deckSet");
    server.clearRequests();
    // A data array instead of an object makes reconcile fail with one GET, no upload, and the
    // stored text untouched.
    server.on("GET", "/api/resource/ResourceCoverImageContent", FakeReply::json(R"({"result_code":1,"data":[]})"));
    EXPECT_FALSE(reconcile());
    EXPECT_EQ(*sp().getString("deckSet"), before);
    EXPECT_EQ(server.requestCount(), 1);
}

} // namespace

} // namespace deck_set_sync_test

// The study-days leaderboard against a fake server on 127.0.0.1.
#include "App.h"
#include "common/AppPreferences.h"
#include "common/Preferences.h"
#include "common/Global.h"
#include "common/ServiceConfig.h"
#include "common/Translations.h"
#include "common/LoginSession.h"
#include "component/Navigator.h"
#include "core/CollectionFixture.h"
#include "page/data/LeaderboardAvatar.h"
#include "page/data/LxStudyTrendWidget.h"
#include "support/FakeServer.h"
#include "support/LogCapture.h"
#include "support/QtWait.h"

#include <QBuffer>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace study_leaderboard_test {

using testsupport::FakeReply;
using testsupport::FakeServer;

namespace {

// The one path the page requests; each test answers it with its own reply.
const QString kPath = QStringLiteral("/api/user/userStudyDayLeaderboards");

// Days is a QVariant so rows can carry numbers or strings; avatar may be absent, empty or a URL.
QVariantMap entry(const QString& name, const QVariant& days, const QVariant& avatar = QVariant())
{
    return { { "username", name }, { "study_days", days }, { "avatar", avatar } };
}

// The success envelope: result_code 1, a result_info text and the rows under data.list.
FakeReply board(const QVariantList& list)
{
    return FakeReply::json(QVariantMap { { "result_code", 1 }, { "result_info", "ok" },
        { "data", QVariantMap { { "list", list } } } });
}

} // namespace

class StudyLeaderboardTest : public CollectionTest
{
protected:
    void SetUp() override
    {
        CollectionTest::SetUp();
        // Made fresh in SetUp and reset in TearDown, so messages from earlier tests never show up
        // as toasts.
        log = std::make_unique<testsupport::LogCapture>();
        openCollection();
        // Expected texts below are in zh; TearDown loads en back so later tests are unaffected.
        Translations::load("zh");
        // Points the app-wide server base URL at the fake server; the failure cases below swap it
        // for an unused port.
        appprefs::store().setString(ServiceConfig::kServerBaseUrlKey, server.baseUrl());
        window.resize(420, 820);
        navigator = new Navigator(&window);
        navigator->resize(420, 820);
        navigator->push(new QWidget);
        window.show();
    }
    void TearDown() override
    {
        // The navigator goes first, while the log capture and the collection still exist.
        delete navigator;
        log.reset();
        Translations::load("en");
        CollectionTest::TearDown();
    }

    // Opens the page and waits until the server's reply has been handled.
    LxStudyTrendWidget* open()
    {
        auto* page = new LxStudyTrendWidget;
        app().routerPush(navigator->top(), page);
        // EXPECT rather than ASSERT because the helper returns a value; after a timeout the page
        // is still returned and later checks fail.
        EXPECT_TRUE(testsupport::waitUntil([page] { return page->isAnswered(); }));
        return page;
    }
    static QString labelText(QWidget* in, const char* name)
    {
        auto* label = in->findChild<QLabel*>(name);
        return label ? label->text() : QStringLiteral("<none>");
    }
    static QStringList rowTexts(LxStudyTrendWidget* page, int place)
    {
        // Rows are named leaderboardRow plus the place; an absent row gives an empty list, which
        // the tests use to show that a place has no row.
        QWidget* row = page->findChild<QWidget*>(QStringLiteral("leaderboardRow%1").arg(place));
        if (!row)
            return {};
        return { labelText(row, "rowPlace"), labelText(row, "rowName"), labelText(row, "rowDays") };
    }
    QStringList toasts() const
    {
        QStringList shown;
        for (const QString& message : log->messages())
            if (message.startsWith(QLatin1String("errrorText:")))
                shown << message.mid(int(strlen("errrorText:")));
        return shown;
    }

    FakeServer server;
    std::unique_ptr<testsupport::LogCapture> log;
    QWidget window;
    Navigator* navigator = nullptr;
};

TEST_F(StudyLeaderboardTest, AsksForTheSignedInUsersBoard)
{
    struct Case {
        const char* name;
        QString userId;
    };
    // Signed out is user id 0 from the empty string; the request then still carries user_id, with
    // an empty value.
    for (const Case& c : { Case { "signed in", "42" }, Case { "signed out", "" } }) {
        SCOPED_TRACE(c.name);
        // Keeps the current token and changes only the user id.
        LoginSession::setCurrent({ LoginSession::current().token, QString(c.userId).toLongLong() });
        // Cleared so lastRequest belongs to this pass.
        server.clearRequests();
        server.on("GET", kPath, board({}));
        LxStudyTrendWidget* page = open();
        const testsupport::RecordedRequest request = server.lastRequest();
        EXPECT_EQ(request.method, "GET");
        EXPECT_EQ(request.path, kPath);
        EXPECT_EQ(request.query.values("user_id"), QStringList { c.userId });
        // Popped so the next pass opens a fresh page.
        navigator->pop(page);
    }
}

TEST_F(StudyLeaderboardTest, ThePodiumHoldsTheFirstThreeAndRowsFollowFromPlaceFour)
{
    // Days come as numbers and as strings; both show the same way, e.g. "98" as 98 followed by the
    // day suffix.
    server.on("GET", kPath,
        board({ entry(QStringLiteral("第一名学习达人小明"), 120), entry("Bob", "98"), entry("Carol", 75),
            entry(QStringLiteral("Longname"), 60), entry("Eve", "12") }));
    LxStudyTrendWidget* page = open();
    ASSERT_EQ(page->leaderboard().size(), 5);

    EXPECT_EQ(labelText(page, "leaderboardTitle"), QStringLiteral("学习排行榜"));
    EXPECT_EQ(labelText(page, "leaderboardSubtitle"), QStringLiteral("（连续学习天数）"));
    struct Place {
        int place;
        QString name;
        QString days;
        int height;
    };
    // The first name is cut to its first six characters on the podium; first place's column is 130
    // high, second and third 114, all 70 wide.
    const Place podium[] = {
        { 1, QStringLiteral("第一名学习达"), QStringLiteral("120天"), 130 },
        { 2, "Bob", QStringLiteral("98天"), 114 },
        { 3, "Carol", QStringLiteral("75天"), 114 },
    };
    // Positions are read only after layout has moved the third column right of x 0.
    ASSERT_TRUE(testsupport::waitUntil(
        [page] { return page->findChild<QFrame*>("podium3")->mapTo(page, QPoint()).x() > 0; }));
    QMap<int, int> left;
    for (const Place& p : podium) {
        SCOPED_TRACE(p.place);
        auto* column = page->findChild<QFrame*>(QStringLiteral("podium%1").arg(p.place));
        ASSERT_NE(column, nullptr);
        EXPECT_EQ(labelText(column, "podiumName"), p.name);
        EXPECT_EQ(labelText(column, "podiumDays"), p.days);
        EXPECT_EQ(column->size(), QSize(70, p.height));
        // Left edges in page coordinates, compared below to check the column order.
        left[p.place] = column->mapTo(page, QPoint()).x();
    }
    // Second at the left, first in the middle, third at the right.
    EXPECT_LT(left[2], left[1]);
    EXPECT_LT(left[1], left[3]);

    // A name cut on the podium shows whole in a row.
    EXPECT_EQ(rowTexts(page, 4), (QStringList { "4", "Longname", "60" }));
    EXPECT_EQ(rowTexts(page, 5), (QStringList { "5", "Eve", "12" }));
    // Places 1 to 3 have no row, only their podium column.
    EXPECT_TRUE(rowTexts(page, 3).isEmpty());
    // A good board raises no toast.
    EXPECT_TRUE(toasts().isEmpty());
}

TEST_F(StudyLeaderboardTest, TheTitleStaysWithAnEmptyStateOrWhatFailedAndRetryAsksAgain)
{
    struct Case {
        const char* name;
        bool reachable;
        FakeReply reply;
        bool podium;
        const char* state; // the object name of the line under the title; "" with the podium
        QString stateText;
        QStringList toasts;
    };
    // Three rows fill the podium; two rows are not enough and show the same empty state as none.
    const QVariantList three { entry("Ann", 3), entry("Bob", 2), entry("Cid", 1) };
    const QString wrongShape = QStringLiteral("服务器返回的数据有误，请稍后重试");
    const QString failed = QStringLiteral("加载失败，请重试");
    // Each case fixes the line under the title and the toasts: result_code 0 toasts its
    // result_info, HTTP 500 and a refused connection toast a fixed text, a wrongly shaped body
    // toasts nothing.
    const Case cases[] = {
        { "three users", true, board(three), true, "", "", {} },
        { "two users", true, board({ entry("Ann", 3), entry("Bob", 2) }), false, "leaderboardEmpty",
            QStringLiteral("暂无排行数据"), {} },
        { "empty list", true, board({}), false, "leaderboardEmpty", QStringLiteral("暂无排行数据"), {} },
        { "not a success", true, FakeReply::json(QVariantMap { { "result_code", 0 }, { "result_info", "busy" } }), false,
            "leaderboardFailure", failed, { "busy" } },
        { "server error", true, FakeReply::json(QByteArray("oops"), 500), false, "leaderboardFailure", failed,
            { QStringLiteral("请求出错～") } },
        { "list is not a list", true,
            FakeReply::json(QVariantMap { { "result_code", 1 }, { "data", QVariantMap { { "list", "Ann" } } } }), false,
            "leaderboardFailure", wrongShape, {} },
        { "data is not an object", true, FakeReply::json(QVariantMap { { "result_code", 1 }, { "data", three } }), false,
            "leaderboardFailure", wrongShape, {} },
        { "server out of reach", false, board(three), false, "leaderboardFailure",
            QStringLiteral("无法连接服务器，请检查网络后重试"), { QStringLiteral("请求出错～") } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log->clear();
        appprefs::store().setString(ServiceConfig::kServerBaseUrlKey,
            c.reachable ? server.baseUrl() : QStringLiteral("http://127.0.0.1:%1/").arg(FakeServer::unusedPort()));
        server.on("GET", kPath, c.reply);
        LxStudyTrendWidget* page = open();
        EXPECT_EQ(page->findChild<QWidget*>("podium") != nullptr, c.podium);
        EXPECT_EQ(labelText(page, "leaderboardTitle"), QStringLiteral("学习排行榜"));
        // An empty state name means no line under the title is checked.
        if (*c.state) {
            EXPECT_EQ(labelText(page, c.state), c.stateText);
        }
        // No case has a fourth row: even three users fill only the podium.
        EXPECT_TRUE(rowTexts(page, 4).isEmpty());
        EXPECT_EQ(toasts(), c.toasts);
        auto* retry = page->findChild<QPushButton*>("leaderboardRetry");
        // A retry button is shown only with a failure line.
        EXPECT_EQ(retry != nullptr, QString::fromLatin1(c.state) == "leaderboardFailure");
        if (retry) {
            // 重试 once the server answers with a board.
            appprefs::store().setString(ServiceConfig::kServerBaseUrlKey, server.baseUrl());
            // Base URL and a three-row board are set before the click, so the podium can only come
            // from a new request.
            server.on("GET", kPath, board(three));
            retry->click();
            ASSERT_TRUE(testsupport::waitUntil([&] { return page->findChild<QWidget*>("podium") != nullptr; }));
            EXPECT_EQ(page->findChild<QLabel*>("leaderboardFailure"), nullptr);
            // The retry clears both the failure line and the stored failure text.
            EXPECT_TRUE(page->failure().isEmpty());
        }
        navigator->pop(page);
    }
}

TEST_F(StudyLeaderboardTest, PodiumAvatarsAreLoadedAndAMissingOneStaysAGreyCircle)
{
    // A 40 by 20 PNG encoded in memory, served from the fake server as the first user's avatar.
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(QColor("#3366CC"));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    server.on("GET", "/avatar/ann.png", FakeReply::bytes(png, "image/png"));
    server.on("GET", kPath,
        board({ entry("Ann", 3, server.url("avatar/ann.png")), entry("Bob", 2), entry("Cid", 1, "") }));
    LxStudyTrendWidget* page = open();
    auto* first = page->findChild<QFrame*>("podium1")->findChild<LeaderboardAvatar*>();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !first->picture().isNull(); }));
    EXPECT_EQ(first->picture().size(), QSize(40, 20));
    // Bob's avatar has no picture loaded.
    EXPECT_TRUE(page->findChild<QFrame*>("podium2")->findChild<LeaderboardAvatar*>()->picture().isNull());
    // The list and one picture: users without one cause no request.
    EXPECT_EQ(server.requestCount(), 2);
}

} // namespace study_leaderboard_test

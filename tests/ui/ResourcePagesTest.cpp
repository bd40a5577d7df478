/*
 * GoogleTest UI tests for the resource marketplace list, the resource detail page and the
 * collected-resources list, each run against a FakeServer. ResourcePagesTest points the app's
 * server base URL at that server, sets a login session and a user folder, and gives helpers to
 * read recorded requests, captured toasts and settled replies. Each test pushes a page onto the
 * navigator, answers its requests with envelopes or handlers, and polls widgets with waitUntil.
 * Row titles name the query that produced them, so the shown list reveals which request it came
 * from. ResourceDetailTest adds an emptied package folder and a canned detail map that tests edit
 * before calling serveDetail.
 */
#include "App.h"
#include "common/Global.h"
#include "component/AppLook.h"
#include "common/OrderedJson.h"
#include "common/Preferences.h"
#include "common/ServiceConfig.h"
#include "common/Translations.h"
#include "common/net/DioManager.h"
#include "common/LoginSession.h"
#include "component/AppIcons.h"
#include "component/ImageGalleryWidget.h"
#include "page/resource/IntroductionBrowser.h"
#include "page/resource/LxMineResourceCollectionWidget.h"
#include "page/resource/LxResourceDeckCellWidget.h"
#include "page/resource/LxResourceDeckDetailWidget.h"
#include "page/resource/LxResourceDeckMenuWidget.h"
#include "page/resource/LxResourceStarWidget.h"
#include "page/resource/LxResourceWidget.h"
#include "page/resource/ResourceListView.h"
#include "service/files/FileService.h"
#include "service/resource/ResourcePackageFile.h"
#include "support/FakeServer.h"
#include "support/LogCapture.h"
#include "support/NavigatorTest.h"
#include "support/PageArea.h"
#include "support/PackageMaker.h"
#include "support/QtWait.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPointer>
#include <functional>
#include <QTemporaryDir>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace resource_pages_test {

using testsupport::FakeReply;
using testsupport::RecordedRequest;
using testsupport::waitUntil;

namespace {

// User id of the test session; SetUp parses it with toLongLong, and tests compare it with the
// user_id sent in queries and bodies.
const QString kUser = QStringLiteral("77");

// Wraps data in the server's result_code/result_info/data shape. Tests pass code 0 for a refused
// request, and its result_info "info" then shows up among the toasts.
FakeReply envelope(const QVariant& data, int code = 1)
{
    return FakeReply::json(QVariantMap { { "result_code", code }, { "result_info", "info" }, { "data", data } });
}

// Rows whose titles say which request they answer: "<tag>-<index>".
QVariantList resourceRows(const QString& tag, int count)
{
    // Ids start at 1000, so the row at index 1 has id 1001, which the cell-opening test expects.
    // Every row has a null cover and the price text "0.00".
    QVariantList rows;
    for (int i = 0; i < count; ++i)
        rows.append(QVariantMap { { "resource_id", 1000 + i }, { "cover_img", QVariant() },
            { "title", QStringLiteral("%1-%2").arg(tag).arg(i) }, { "study_num", 3 }, { "price", "0.00" } });
    return rows;
}

// Reads the title of every deck cell in findChildren order; the paging tests compare positions, so
// they rely on that order matching the list order.
QStringList shownTitles(QWidget* page)
{
    QStringList titles;
    for (auto* cell : page->findChildren<LxResourceDeckCellWidget*>())
        titles.append(cell->resourceMap().value("title").toString());
    return titles;
}

// Returns "<missing>" for an absent parameter, so a request that leaves a parameter out fails
// checks against "" or "0" instead of passing with an empty default.
QString q(const RecordedRequest& request, const char* name)
{
    return request.query.value(QString::fromLatin1(name), QStringLiteral("<missing>"));
}

class ResourcePagesTest : public testsupport::NavigatorTest
{
protected:
    void SetUp() override
    {
        // The base setup runs first; the settings below are written through app().sp() after it.
        NavigatorTest::SetUp();
        log = std::make_unique<testsupport::LogCapture>();
        // Sends every request the pages make to the fake server.
        app().sp().setString(ServiceConfig::kServerBaseUrlKey, server.baseUrl());
        LoginSession::setCurrent({ QStringLiteral("tok-resource"), kUser.toLongLong() });
        // Gives each run a user folder under the test root; mkpath creates it when it does not
        // exist yet.
        globals::userFilePath = testenv::rootPath() + "/user";
        QDir().mkpath(globals::userFilePath);
    }
    void TearDown() override
    {
        DioManager* dio = DioManager::getInstance();
        // Waits until the shared DioManager has no download running before the capture and the
        // base fixture are torn down.
        EXPECT_TRUE(waitUntil([dio] { return !dio->isDownloading(); }));
        log.reset();
        NavigatorTest::TearDown();
    }

    QList<RecordedRequest> requestsTo(const QString& path) const { return server.requestsTo(path); }
    bool waitForRequestsTo(const QString& path, int count) const
    {
        // True once at least count requests to path are recorded, false if waitUntil gives up
        // first.
        return waitUntil([&] { return requestsTo(path).size() >= count; });
    }
    QStringList toasts() const
    {
        // Keeps only messages with the "errrorText:" prefix and strips that prefix, e.g.
        // "errrorText:info" becomes "info".
        QStringList shown;
        for (const QString& message : log->messages()) {
            if (message.startsWith(QLatin1String("errrorText:")))
                shown << message.mid(int(strlen("errrorText:")));
        }
        return shown;
    }
    // Lets every reply the server has written arrive and be handled.
    void settle()
    {
        // Waits for replies to every request made so far, then for queued events, so their
        // handlers have run before the test checks anything.
        ASSERT_TRUE(server.waitForRepliesWritten(server.requestCount()));
        ASSERT_TRUE(testsupport::waitForQueued());
    }

    template <typename Page> Page* push(Page* page)
    {
        // Returns the page with its own type, so tests can call its members without a cast.
        navigator->push(page);
        return page;
    }

    testsupport::FakeServer server;
    std::unique_ptr<testsupport::LogCapture> log;
};

// ---- the marketplace list ----

// Stages, labels per stage and content rows named after the filter that asked for them.
FakeReply marketplace(const RecordedRequest& request)
{
    // There is one stage (id 7). The label list depends on stage_id: "7" gives label 3, and no
    // stage gives label 1. A content row's tag is "s<stage>l<label>t<title>p<page>", so the first
    // load (stage 0, label 0, empty title, page 1) shows "s0l0tp1-0". Any other path gets a 404.
    if (request.path == "/api/resource/ResourceStage")
        return envelope(QVariantList { QVariantMap { { "stage_id", 7 }, { "stage", "高中" } } });
    if (request.path == "/api/resource/ResourceLabel") {
        // An absent stage_id reads as an empty string, which is not "7", so the stage-less request
        // gets label 1.
        const bool ofStage = request.query.value("stage_id") == "7";
        return envelope(QVariantList { QVariantMap { { "label_id", ofStage ? 3 : 1 }, { "label", ofStage ? "英语" : "考研" } } });
    }
    if (request.path == "/api/resource/ResourceContent") {
        const QString tag = QStringLiteral("s%1l%2t%3p%4")
                                .arg(request.query.value("stage_id"), request.query.value("label_id"),
                                    request.query.value("title"), request.query.value("page"));
        return envelope(resourceRows(tag, 2));
    }
    return FakeReply::json(QByteArray("{}"), 404);
}

QStringList chipTexts(QWidget* page, const char* name)
{
    // Appends "*" to a checked chip, e.g. {"热门*", "高中"} when the first stage chip is selected.
    QStringList texts;
    for (auto* chip : page->findChildren<QPushButton*>(name))
        texts.append(chip->text() + (chip->isChecked() ? "*" : ""));
    return texts;
}

QPushButton* chip(QWidget* page, const char* name, const char* idProperty, qint64 id)
{
    // Matches a chip by its integer id property; returns nullptr when no chip has that id yet.
    for (auto* chip : page->findChildren<QPushButton*>(name)) {
        if (chip->property(idProperty).toLongLong() == id)
            return chip;
    }
    return nullptr;
}

TEST_F(ResourcePagesTest, TheMarketplaceFiltersByStageAndLabelAndSearchesOverEverything)
{
    server.setHandler(marketplace);
    auto* page = push(new LxResourceWidget);
    // The default filters are stage 0 and label 0, which shows up as "s0l0" in the first titles.
    ASSERT_TRUE(waitUntil([&] { return shownTitles(page) == QStringList { "s0l0tp1-0", "s0l0tp1-1" }; }));
    // Stages and labels arrive in separate replies. Each list holds one default chip plus one chip
    // from the server.
    ASSERT_TRUE(waitUntil([&] { return chipTexts(page, "labelChip").size() == 2 && chipTexts(page, "stageChip").size() == 2; }));
    EXPECT_EQ(chipTexts(page, "stageChip"), (QStringList { "热门*", "高中" }));
    EXPECT_EQ(chipTexts(page, "labelChip"), (QStringList { "全部*", "考研" }));

    const RecordedRequest first = requestsTo("/api/resource/ResourceContent").first();
    EXPECT_EQ(first.method, "GET");
    EXPECT_EQ(q(first, "user_id"), kUser);
    EXPECT_EQ(q(first, "page"), "1");
    EXPECT_EQ(q(first, "limit"), "20");
    EXPECT_EQ(q(first, "title"), "");
    EXPECT_EQ(q(first, "stage_id"), "0");
    EXPECT_EQ(q(first, "label_id"), "0");
    // The first label and stage requests are sent with no query at all.
    EXPECT_FALSE(requestsTo("/api/resource/ResourceLabel").first().hasQuery);
    EXPECT_FALSE(requestsTo("/api/resource/ResourceStage").first().hasQuery);

    // A stage asks for its labels first, and only then for its resources.
    QTest::mouseClick(chip(page, "stageChip", "stageId", 7), Qt::LeftButton);
    // "l0" shows that picking a stage resets the label filter to its default before the content
    // request is sent.
    ASSERT_TRUE(waitUntil([&] { return shownTitles(page).value(0) == "s7l0tp1-0"; }));
    EXPECT_EQ(q(requestsTo("/api/resource/ResourceLabel").last(), "stage_id"), "7");
    EXPECT_EQ(chipTexts(page, "stageChip"), (QStringList { "热门", "高中*" }));
    EXPECT_EQ(chipTexts(page, "labelChip"), (QStringList { "全部*", "英语" }));

    // A search runs over the whole marketplace, as typed, while the chips keep their selection.
    auto* field = page->findChild<QLineEdit*>("searchField");
    // insert puts the text in at once, inner and trailing spaces included; the expected title
    // shows it is sent as typed.
    field->insert(QStringLiteral("英 语 "));
    QTest::keyClick(field, Qt::Key_Return);
    // "s0l0" shows the search drops the stage and label filters, although the stage chip stays
    // checked.
    ASSERT_TRUE(waitUntil([&] { return shownTitles(page).value(0) == "s0l0t英 语 p1-0"; }));
    EXPECT_EQ(chipTexts(page, "stageChip"), (QStringList { "热门", "高中*" }));

    // A label tap ends the search although the box still shows it.
    QTest::mouseClick(chip(page, "labelChip", "labelId", 3), Qt::LeftButton);
    // The label tap sends stage 7 with label 3 and an empty title.
    ASSERT_TRUE(waitUntil([&] { return shownTitles(page).value(0) == "s7l3tp1-0"; }));
    EXPECT_EQ(q(requestsTo("/api/resource/ResourceContent").last(), "title"), "");
    EXPECT_EQ(field->text(), QStringLiteral("英 语 "));
}

TEST_F(ResourcePagesTest, ALateReplyOfAnEarlierFilterDoesNotReplaceTheList)
{
    // Delays only the initial label 0 content reply by 1500 ms, so it arrives after the reply for
    // label 1.
    server.setHandler([](const RecordedRequest& request) {
        FakeReply reply = marketplace(request);
        // The first filter's resources answer late.
        if (request.path == "/api/resource/ResourceContent" && request.query.value("label_id") == "0")
            reply.delayMs = 1500;
        return reply;
    });
    auto* page = push(new LxResourceWidget);
    // Label 1 comes from the stage-less label list, so the test waits for that chip before tapping
    // it.
    ASSERT_TRUE(waitUntil([&] { return chip(page, "labelChip", "labelId", 1) != nullptr; }));
    QTest::mouseClick(chip(page, "labelChip", "labelId", 1), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return shownTitles(page).value(0) == "s0l1tp1-0"; }));

    // settle also waits for the delayed reply; the list and the selected label must still be those
    // of label 1.
    settle();
    EXPECT_EQ(shownTitles(page), (QStringList { "s0l1tp1-0", "s0l1tp1-1" }));
    EXPECT_EQ(page->selectedLabelId(), 1);
}

TEST_F(ResourcePagesTest, PullingUpLoadsTheNextPagesUntilAShortOneAndARefreshStartsAgain)
{
    // Pages 1 and 2 are full, page 3 has 19 rows.
    server.setHandler([](const RecordedRequest& request) {
        if (request.path != "/api/resource/ResourceContent")
            return marketplace(request);
        const int pageNumber = request.query.value("page").toInt();
        // A page with fewer rows than the limit of 20 is the last one: pages 1 and 2 are full,
        // page 3 is short.
        return envelope(resourceRows(QStringLiteral("p%1").arg(pageNumber), pageNumber >= 3 ? 19 : 20));
    });
    auto* page = push(new LxResourceWidget);
    ResourceListView* list = page->listView();
    ASSERT_TRUE(waitUntil([&] { return list->rowCount() == 20; }));
    // A full first page leaves the footer Idle, so more can be loaded.
    EXPECT_EQ(list->footer(), ResourceListView::Footer::Idle);

    auto* footer = list->findChild<QPushButton*>("resourceListFooter");
    // Each footer click asks for the next page and appends its rows.
    footer->click();
    ASSERT_TRUE(waitUntil([&] { return list->rowCount() == 40; }));
    EXPECT_EQ(list->footer(), ResourceListView::Footer::Idle);
    EXPECT_EQ(q(requestsTo("/api/resource/ResourceContent").last(), "page"), "2");

    footer->click();
    // 20 + 20 + 19 = 59 rows. The short third page switches the footer to NoMore.
    ASSERT_TRUE(waitUntil([&] { return list->rowCount() == 59; }));
    EXPECT_EQ(list->footer(), ResourceListView::Footer::NoMore);
    const QStringList titles = shownTitles(page);
    EXPECT_EQ(titles.value(0), "p1-0");
    EXPECT_EQ(titles.value(20), "p2-0");
    // Index 58 is the last row, the 19th of page 3.
    EXPECT_EQ(titles.value(58), "p3-18");

    // At the end nothing more is asked for.
    const int asked = requestsTo("/api/resource/ResourceContent").size();
    // Once the footer is NoMore, asking to load more sends no request.
    page->getDecksList(true);
    EXPECT_EQ(requestsTo("/api/resource/ResourceContent").size(), asked);

    // F5 on the list reloads page 1, replaces all 59 rows with 20 and sets the footer back to
    // Idle.
    QTest::keyClick(list, Qt::Key_F5);
    ASSERT_TRUE(waitUntil([&] { return list->rowCount() == 20; }));
    const RecordedRequest refresh = requestsTo("/api/resource/ResourceContent").last();
    EXPECT_EQ(q(refresh, "page"), "1");
    EXPECT_EQ(q(refresh, "limit"), "20");
    EXPECT_EQ(list->footer(), ResourceListView::Footer::Idle);
}

TEST_F(ResourcePagesTest, AFailedLoadMoreMarksTheEndOfTheList)
{
    server.setHandler([](const RecordedRequest& request) {
        if (request.path != "/api/resource/ResourceContent")
            return marketplace(request);
        if (request.query.value("page") == "2")
            return envelope(QVariant(), 0);
        return envelope(resourceRows("p1", 20));
    });
    auto* page = push(new LxResourceWidget);
    ResourceListView* list = page->listView();
    ASSERT_TRUE(waitUntil([&] { return list->rowCount() == 20; }));
    page->getDecksList(true);
    // A refused load-more ends the list at NoMore, keeps the 20 rows and shows the server's
    // result_info as a toast.
    ASSERT_TRUE(waitUntil([&] { return list->footer() == ResourceListView::Footer::NoMore; }));
    EXPECT_EQ(list->rowCount(), 20);
    EXPECT_TRUE(toasts().contains("info"));
}

TEST_F(ResourcePagesTest, AListThatCannotBeHadSaysWhatFailedAndRetryLoadsIt)
{
    struct Case {
        const char* name;
        bool reachable;
        FakeReply contentReply;
        QString failure;
    };
    // Expected failure texts go through changeLangeString, so the checks hold in the current
    // language.
    const QString unreachable = changeLangeString(QStringLiteral("无法连接服务器，请检查网络后重试"));
    const QString wrongShape = changeLangeString(QStringLiteral("服务器返回的数据有误，请稍后重试"));
    // One case cannot reach the server and one gets HTTP 500. Each of the last four gets a success
    // envelope whose data is not a list of rows with a text title and a numeric id, and all of
    // them expect the same wrong-shape text.
    const Case cases[] = {
        { "server out of reach", false, envelope(resourceRows("x", 2)), unreachable },
        { "server error", true, FakeReply::json(QByteArray("oops"), 500), changeLangeString(QStringLiteral("加载失败，请重试")) },
        { "data is an object", true, envelope(QVariantMap { { "list", resourceRows("x", 2) } }), wrongShape },
        { "rows are numbers", true, envelope(QVariantList { 1, 2, 3 }), wrongShape },
        { "titles are numbers", true,
            envelope(QVariantList { QVariantMap { { "resource_id", 1 }, { "title", 12 }, { "price", "0.00" } } }), wrongShape },
        { "ids are not numbers", true,
            envelope(QVariantList { QVariantMap { { "resource_id", "abc" }, { "title", "t" }, { "price", "0.00" } } }), wrongShape },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An unreachable case points the base URL at a local port the fake server reports as
        // unused.
        app().sp().setString(ServiceConfig::kServerBaseUrlKey,
            c.reachable ? server.baseUrl() : QStringLiteral("http://127.0.0.1:%1/").arg(testsupport::FakeServer::unusedPort()));
        // The handler captures c by reference; this holds because the handler is replaced within
        // the same iteration, before c changes.
        server.setHandler([&c](const RecordedRequest& request) {
            return request.path == "/api/resource/ResourceContent" ? c.contentReply : marketplace(request);
        });
        auto* page = push(new LxResourceWidget);
        ResourceListView* list = page->listView();
        // The long timeout leaves time for a connection failure to be reported.
        ASSERT_TRUE(waitUntil([&] { return !list->failureText().isEmpty(); }, 20000));
        EXPECT_EQ(list->failureText(), c.failure);
        EXPECT_EQ(list->rowCount(), 0);
        EXPECT_TRUE(shownTitles(page).isEmpty());
        // The page title still shows, even though the list failed to load.
        EXPECT_EQ(page->findChild<QLabel*>("resourceTitle")->text(), changeLangeString("资源"));
        // After a failure, the retry button is visible and the load-more footer is hidden.
        EXPECT_TRUE(list->findChild<QPushButton*>("resourceListRetry")->isVisible());
        EXPECT_FALSE(list->findChild<QPushButton*>("resourceListFooter")->isVisible());

        // 重试 once the server answers as documented: the chips and the rows come.
        app().sp().setString(ServiceConfig::kServerBaseUrlKey, server.baseUrl());
        server.setHandler(marketplace);
        list->findChild<QPushButton*>("resourceListRetry")->click();
        ASSERT_TRUE(waitUntil([&] { return list->rowCount() == 2; }));
        EXPECT_TRUE(list->failureText().isEmpty());
        EXPECT_TRUE(list->findChild<QPushButton*>("resourceListFooter")->isVisible());
        // Two stages means the default chip plus stage 7.
        EXPECT_TRUE(waitUntil([&] { return page->stageList().size() == 2; }));
        navigator->pop(page);
        // Popping the page and settling leaves no reply outstanding when the next case starts.
        settle();
    }
}

TEST_F(ResourcePagesTest, ACellShowsItsPriceAndLearners)
{
    struct Case
    {
        const char* name;
        QVariant price;
        QString shown;
    };
    // Only the text "0.00" counts as free. A number 0 shows as "¥ 0", and other prices are shown
    // after "¥ ".
    const Case cases[] = {
        { "the text 0.00 is free", QStringLiteral("0.00"), changeLangeString("免费") },
        { "a number 0 is not the text 0.00", 0, "¥ 0" },
        { "a price as text", QStringLiteral("12.50"), "¥ 12.50" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LxResourceDeckCellWidget cell(QVariantMap {
            { "resource_id", 9 }, { "cover_img", QVariant() }, { "title", "<b>词汇</b>" }, { "study_num", 12 }, { "price", c.price } });
        auto* price = cell.findChild<QLabel*>("resourcePrice");
        QTextDocument shown;
        // The price label may be rich text; parsing it through a QTextDocument compares the
        // visible plain text in both cases.
        shown.setHtml(price->text());
        EXPECT_EQ(price->textFormat() == Qt::RichText ? shown.toPlainText() : price->text(), c.shown);
        // The title is shown as plain text, so the markup appears literally and is not rendered.
        EXPECT_EQ(cell.findChild<QLabel*>("resourceTitle")->text(), "<b>词汇</b>");
        EXPECT_EQ(cell.findChild<QLabel*>("resourceTitle")->textFormat(), Qt::PlainText);
        EXPECT_EQ(cell.findChild<QLabel*>("resourceLearners")->text(), changeLangeString("学习人数") + "：12");
        // A null cover_img still gives the cover label a pixmap.
        EXPECT_FALSE(cell.findChild<QLabel*>("resourceCover")->pixmap().isNull());
    }
}

TEST_F(ResourcePagesTest, ACellOpensTheResourcePage)
{
    server.setHandler(marketplace);
    auto* page = push(new LxResourceWidget);
    ASSERT_TRUE(waitUntil([&] { return shownTitles(page).size() == 2; }));
    // The second cell carries id 1001 (1000 + 1).
    auto* cell = page->findChildren<LxResourceDeckCellWidget*>().value(1);
    QTest::mouseClick(cell, Qt::LeftButton);
    // The tap pushes the detail page at once; its details request follows asynchronously.
    auto* detail = qobject_cast<LxResourceDeckDetailWidget*>(navigator->top());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->resourceId(), 1001);
    ASSERT_TRUE(waitForRequestsTo("/api/resource/ResourceDetails", 1));
    EXPECT_EQ(q(requestsTo("/api/resource/ResourceDetails").first(), "resource_id"), "1001");
}

// ---- the resource page ----

QVariantMap catalogueNode(const QString& name, int number, const QVariantList& children = {})
{
    // Leaves get no "children" key at all, rather than an empty list.
    QVariantMap node { { "name", name }, { "number", number } };
    if (!children.isEmpty())
        node.insert("children", children);
    return node;
}

class ResourceDetailTest : public ResourcePagesTest
{
protected:
    void SetUp() override
    {
        ResourcePagesTest::SetUp();
        // The package folder is emptied for every test, so file listings start clean.
        packageFolder = testenv::rootPath() + "/packages";
        QDir(packageFolder).removeRecursively();
        QDir().mkpath(packageFolder);
        // A script inside the introduction, a three-level catalogue (root with 必修一 holding 单元一,
        // plus 必修二), a four-character preview address, is_collect 1 and a package link on the fake
        // server.
        detail = QVariantMap { { "cover_img", server.url("/cover.png") }, { "title", "高考词汇" }, { "author", "作者甲" },
            { "edit_time", "2026-12-01" }, { "resource_label", "英语" }, { "evaluation_scores", "4.0" },
            { "evaluation_people", 12 }, { "study_num", 88 }, { "card_num", 2 }, { "file_size", "1.2M" },
            { "introduce", "<p>介绍<script>document.title='x'</script></p>" },
            { "catalogue_data",
                QVariantMap { { "1",
                    catalogueNode("高考词汇", 2, { catalogueNode("必修一", 1, { catalogueNode("单元一", 1) }), catalogueNode("必修二", 1) }) } } },
            { "card_preview_url", "http" }, { "is_collect", 1 }, { "link_url", server.url("/pkg/deck.apkg") } };
    }

    void serveDetail()
    {
        // Registers the detail map as it stands now, so tests edit detail before calling this.
        server.on("GET", "/api/resource/ResourceDetails", envelope(detail));
    }

    // A package with two notes in the deck "资源词汇".
    QByteArray packageBytes()
    {
        // Builds a collection with deck 71, model 61 and options group 5. Notes 1000 and 1001 each
        // get one card (500000, 500001) in deck 71. It is zipped with an empty media map, and the
        // zip's bytes are returned.
        testpackage::Collection c;
        c.decks = OJson { { "71", testpackage::deck(71, "资源词汇", 5) } };
        c.models = OJson { { "61", testpackage::model(61, "Vocab") } };
        c.dconf = OJson { { "5", testpackage::group(5, "pkg") } };
        for (int i = 0; i < 2; ++i) {
            c.notes.append(testpackage::note(1000 + i, 61, QStringLiteral("词%1").arg(i)));
            c.cards.append(testpackage::card(500000 + i, 1000 + i, 71));
        }
        const QString path = packageFolder + "/made.apkg";
        testpackage::writeZip(path, { { "collection.anki2", testpackage::database(c) }, { "media", "{}" } });
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    LxResourceDeckDetailWidget* openDetail(qint64 id = 5)
    {
        // Waits until the detail map has loaded. It uses EXPECT, not ASSERT, so it still returns
        // the page after a timeout.
        auto* page = push(new LxResourceDeckDetailWidget(id));
        EXPECT_TRUE(waitUntil([&] { return page->detailMap().has_value(); }));
        return page;
    }

    bool deckExists(const QString& name)
    {
        // Scans the decks member of the collection for a deck with this exact name.
        const OJson decks = colMember("decks");
        for (auto it = decks.begin(); it != decks.end(); ++it) {
            if (QString::fromStdString((*it)["name"].get<std::string>()) == name)
                return true;
        }
        return false;
    }

    static QStringList filesIn(const QString& folder)
    {
        // Returns only file names, without directories.
        return QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot);
    }

    QString packageFolder;
    QVariantMap detail;
};

TEST_F(ResourceDetailTest, ShowsTheResourceAndItsIntroductionWithoutScripts)
{
    serveDetail();
    auto* page = openDetail();
    EXPECT_EQ(q(requestsTo("/api/resource/ResourceDetails").first(), "user_id"), kUser);
    EXPECT_EQ(page->findChild<QLabel*>("resourceTitle")->text(), "高考词汇");
    // The rating text joins evaluation_scores with evaluation_people.
    EXPECT_EQ(page->findChild<QLabel*>("ratingText")->text(), "4.0 (12人评分)");
    // A score of "4.0" lights four stars.
    EXPECT_EQ(page->findChild<LxResourceStarWidget*>()->lit(), 4);
    auto* introduction = page->findChild<QTextBrowser*>("introduction");
    // The introduction's plain text has only the paragraph; the script content does not appear.
    EXPECT_EQ(introduction->toPlainText().trimmed(), "介绍");
    // A preview address of four characters gives an empty tab that does nothing.
    EXPECT_FALSE(page->hasPreview());
    EXPECT_EQ(page->findChild<QPushButton*>("detailTab2")->text(), "");
    page->findChild<QPushButton*>("detailTab2")->click();
    // Tapping the empty preview tab leaves the first tab selected.
    EXPECT_EQ(page->selectedTab(), 0);
}

QByteArray pngOf(QSize size, const QColor& colour)
{
    // Encodes a solid-colour picture of the given size as PNG bytes in memory.
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return png;
}

TEST_F(ResourceDetailTest, IntroductionPicturesAreShownFetchedWithoutTheTokenAndATapOpensTheViewer)
{
    // Three pictures come from the server: a valid 300x200 PNG, one a single byte over
    // kMaxPictureBytes, and a 404.
    server.on("GET", "/pic/a.png", FakeReply::bytes(pngOf({ 300, 200 }, Qt::blue), "image/png"));
    server.on("GET", "/pic/big.png",
        FakeReply::bytes(QByteArray(IntroductionBrowser::kMaxPictureBytes + 1, 'x'), "image/png"));
    server.on("GET", "/pic/gone.png", FakeReply::bytes("no", "text/plain", 404));
    // A picture of our own folder is shown; one anywhere else is not read.
    const QString inside = FileService::getUserBasePath() + "/intro-inside.png";
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString outside = elsewhere.filePath("intro-outside.png");
    for (const QString& path : { inside, outside }) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(pngOf({ 40, 30 }, Qt::green));
    }
    const QString web = server.url("/pic/a.png");
    // A data URL carries a 20x10 PNG inline, so it needs no request.
    const QString data = "data:image/png;base64," + QString::fromLatin1(pngOf({ 20, 10 }, Qt::red).toBase64());
    const QString insideUrl = QUrl::fromLocalFile(inside).toString();
    const QString outsideUrl = QUrl::fromLocalFile(outside).toString();
    const QString big = server.url("/pic/big.png");
    const QString gone = server.url("/pic/gone.png");
    const QString plainHttp = QStringLiteral("http://192.0.2.1/p.png");
    // Seven pictures, in the same order as the expected cases below.
    detail["introduce"] = QStringLiteral("<p><img src=\"%1\"></p><p>文字<img src=\"%2\"><img src=\"%3\"><img src=\"%4\">"
                                         "<img src=\"%5\"><img src=\"%6\"><img src=\"%7\"></p>")
                              .arg(web, data, insideUrl, outsideUrl, big, gone, plainHttp);
    serveDetail();
    auto* page = openDetail();
    IntroductionBrowser* introduction = page->introduction();
    ASSERT_NE(introduction, nullptr);
    // Waits until the oversized and missing pictures have been requested, then for every fetch to
    // finish.
    ASSERT_TRUE(waitUntil([&] { return requestsTo("/pic/big.png").size() == 1 && requestsTo("/pic/gone.png").size() == 1; }));
    ASSERT_TRUE(waitUntil([&] { return introduction->pendingPictures() == 0; }, 30000));

    struct Expected {
        const char* name;
        QString src;
        QSize size; // empty: not shown
    };
    const Expected cases[] = {
        { "web picture", web, { 300, 200 } },
        { "data URL", data, { 20, 10 } },
        { "file of our folder", insideUrl, { 40, 30 } },
        { "file elsewhere", outsideUrl, {} },
        { "larger than the cap", big, {} },
        { "not found", gone, {} },
        { "plain http to another machine", plainHttp, {} },
    };
    for (const Expected& c : cases) {
        SCOPED_TRACE(c.name);
        // A null picture means it was not shown; each shown one keeps its source size.
        EXPECT_EQ(introduction->picture(c.src).isNull(), c.size.isEmpty());
        if (!c.size.isEmpty()) {
            EXPECT_EQ(introduction->picture(c.src).size(), c.size);
        }
        const QImage shown = introduction->document()->resource(QTextDocument::ImageResource, QUrl(c.src)).value<QImage>();
        if (c.size.isEmpty()) {
            // Pictures that are not shown must not resolve to a 40x30 image, which would mean the
            // outside file had been read.
            EXPECT_NE(shown.size(), QSize(40, 30));
        } else {
            EXPECT_EQ(shown.size(), c.size);
        }
    }
    // The pictures go to other hosts than the server: the session token stays home.
    for (const char* path : { "/pic/a.png", "/pic/big.png", "/pic/gone.png" }) {
        SCOPED_TRACE(path);
        ASSERT_EQ(requestsTo(path).size(), 1);
        EXPECT_FALSE(requestsTo(path).first().hasHeader("token"));
        EXPECT_FALSE(requestsTo(path).first().hasHeader("cookie"));
    }

    // A tap on the web picture opens it whole in the picture viewer; a tap on the viewer closes it.
    QPoint onPicture;
    // Searches the viewport on an 8-pixel grid for a point over the web picture; layout can change
    // as pictures arrive, so the search repeats until it finds one.
    ASSERT_TRUE(waitUntil([&] {
        for (int y = 0; y < introduction->viewport()->height() && onPicture.isNull(); y += 8)
            for (int x = 0; x < introduction->viewport()->width() && onPicture.isNull(); x += 8)
                if (introduction->pictureAt({ x, y }) == web)
                    onPicture = { x, y };
        return !onPicture.isNull();
    }));
    QTest::mouseClick(introduction->viewport(), Qt::LeftButton, {}, onPicture);
    ImageGalleryWidget* viewer = nullptr;
    // The viewer opens as a child of the test window, not of the page.
    ASSERT_TRUE(waitUntil([&] { return (viewer = window.findChild<ImageGalleryWidget*>()) && viewer->isVisible(); }));
    EXPECT_EQ(viewer->pictureOf(0).size(), QSize(300, 200));
    // QPointer notices if closing the viewer deletes it.
    QPointer<ImageGalleryWidget> shownViewer(viewer);
    QTest::mouseClick(viewer, Qt::LeftButton, {}, viewer->rect().center());
    EXPECT_TRUE(waitUntil([&] { return shownViewer.isNull() || !shownViewer->isVisible(); }));
    // The inside file lives outside the temporary folder, so the test removes it itself.
    QFile::remove(inside);
}

TEST_F(ResourceDetailTest, TheCatalogueOpensAndClosesByTheRowsArrows)
{
    serveDetail();
    auto* page = openDetail();
    // Tab 1 shows the catalogue, which starts with only the root row.
    page->findChild<QPushButton*>("detailTab1")->click();
    EXPECT_EQ(page->selectedTab(), 1);
    auto levels = [&] {
        QList<int> out;
        for (const auto& row : page->catalogueRows())
            out.append(row.level);
        return out;
    };
    ASSERT_EQ(page->catalogueRows().size(), 1);
    EXPECT_EQ(page->catalogueRows().first().name, "高考词汇");

    // Arrows are taken by their index among the menu widgets, which follows the shown row order.
    auto arrowOf = [&](int index) { return page->findChildren<LxResourceDeckMenuWidget*>().value(index)->arrow(); };
    // Opening the root inserts its two children at level 2.
    QTest::mouseClick(arrowOf(0), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return page->catalogueRows().size() == 3; }));
    EXPECT_EQ(levels(), (QList<int> { 1, 2, 2 }));
    EXPECT_EQ(page->findChildren<LxResourceDeckMenuWidget*>().size(), 3);

    // Opening 必修一 inserts 单元一 at level 3 right after it, before 必修二.
    QTest::mouseClick(arrowOf(1), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return page->catalogueRows().size() == 4; }));
    EXPECT_EQ(levels(), (QList<int> { 1, 2, 3, 2 }));
    EXPECT_EQ(page->catalogueRows().at(2).name, "单元一");

    // Closing the root hides everything below it, and reopening shows what was open.
    QTest::mouseClick(arrowOf(0), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return page->catalogueRows().size() == 1; }));
    QTest::mouseClick(arrowOf(0), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return page->catalogueRows().size() == 4; }));
}

TEST_F(ResourceDetailTest, TheCollectIconTogglesOnlyWhenTheServerAgrees)
{
    serveDetail();
    // Queued replies answer in order: two acceptances, then a refusal.
    server.queue("POST", "/api/resource/operateCollect", envelope(QVariant()));
    server.queue("POST", "/api/resource/operateCollect", envelope(QVariant()));
    server.queue("POST", "/api/resource/operateCollect", envelope(QVariant(), 0));
    auto* page = openDetail();
    // is_collect 1 starts the icon as collected.
    EXPECT_TRUE(page->isCollected());
    auto* collect = page->findChild<QPushButton*>("collectButton");

    collect->click();
    ASSERT_TRUE(waitUntil([&] { return !page->isCollected(); }));
    collect->click();
    ASSERT_TRUE(waitUntil([&] { return page->isCollected(); }));
    const auto sent = requestsTo("/api/resource/operateCollect");
    ASSERT_EQ(sent.size(), 2);
    // Both ids go in the JSON body as strings, "77" and "5".
    const QVariantMap body { { "user_id", kUser }, { "resource_id", "5" } };
    EXPECT_EQ(sent[0].json().toMap(), body);
    EXPECT_EQ(sent[1].json().toMap(), body);

    // A refusal leaves the icon as it was.
    collect->click();
    // The server's text is shown before the reply is handed on.
    ASSERT_TRUE(waitUntil([&] { return toasts().contains("info"); }));
    // Waits for queued events after the toast so the page has handled the refusal before the icon
    // is checked.
    ASSERT_TRUE(testsupport::waitForQueued());
    EXPECT_TRUE(page->isCollected());
}

TEST_F(ResourceDetailTest, TheDownloadedPackageIsImportedRemovedAndReported)
{
    serveDetail();
    // The download URL comes from link_url in the detail map; the import record endpoint accepts
    // the report.
    server.on("GET", "/pkg/deck.apkg", FakeReply::bytes(packageBytes(), "application/octet-stream"));
    server.on("POST", "/api/resource/ResourceDownloadImportRecord", envelope(QVariant()));
    auto* page = openDetail();
    QList<bool> ended;
    // Records each importEnded result so the outcome can be checked once.
    QObject::connect(page, &LxResourceDeckDetailWidget::importEnded, [&](bool ok) { ended.append(ok); });

    page->findChild<QPushButton*>("downloadButton")->click();
    // The button text changes to the downloading label as soon as the click is handled.
    EXPECT_TRUE(page->downloadText().startsWith(changeLangeString("下载中～")));
    // The summary of the import is shown; closing it ends the import.
    QPushButton* done = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        done = window.findChild<QPushButton*>("importDone");
        return done && done->isVisible();
    }));
    // Meanwhile the downloaded file sits in the cache under a name of ours.
    const QStringList downloaded = filesIn(ResourcePackageFile::folder());
    ASSERT_EQ(downloaded.size(), 1);
    EXPECT_TRUE(downloaded.first().startsWith("resource-5-"));
    EXPECT_FALSE(filesIn(globals::userFilePath).contains("deck.apkg"));
    // Closing the summary finishes the import.
    done->click();

    // Success means the deck was imported, a toast was shown, the download was reported with both
    // ids, the cache is empty, no import route remains and the button text is back to its idle
    // label.
    ASSERT_TRUE(waitUntil([&] { return ended.size() == 1; }));
    EXPECT_TRUE(ended.first());
    EXPECT_TRUE(deckExists("资源词汇"));
    EXPECT_TRUE(toasts().contains(changeLangeString("导入成功，请到首页刷新查看")));
    ASSERT_TRUE(waitForRequestsTo("/api/resource/ResourceDownloadImportRecord", 1));
    EXPECT_EQ(requestsTo("/api/resource/ResourceDownloadImportRecord").first().json().toMap(),
        (QVariantMap { { "user_id", kUser }, { "resource_id", "5" } }));
    EXPECT_TRUE(filesIn(ResourcePackageFile::folder()).isEmpty());
    EXPECT_EQ(page->importRoute(), nullptr);
    EXPECT_EQ(page->downloadText(), changeLangeString("下载"));
}

TEST_F(ResourceDetailTest, AFailedImportIsNotReportedAsSuccess)
{
    detail["link_url"] = server.url("/pkg/broken.apkg");
    serveDetail();
    // The file downloads, but its bytes are not a package.
    server.on("GET", "/pkg/broken.apkg", FakeReply::bytes("this is not a package", "application/octet-stream"));
    auto* page = openDetail();
    QList<bool> ended;
    QObject::connect(page, &LxResourceDeckDetailWidget::importEnded, [&](bool ok) { ended.append(ok); });

    page->findChild<QPushButton*>("downloadButton")->click();
    ASSERT_TRUE(waitUntil([&] { return ended.size() == 1; }));
    // A failed import still ends exactly once, with false. Nothing is reported, the cache is
    // emptied, and no "deckSet" preference is written.
    EXPECT_FALSE(ended.first());
    settle();
    EXPECT_FALSE(toasts().contains(changeLangeString("导入成功，请到首页刷新查看")));
    EXPECT_TRUE(requestsTo("/api/resource/ResourceDownloadImportRecord").isEmpty());
    EXPECT_TRUE(filesIn(ResourcePackageFile::folder()).isEmpty());
    EXPECT_FALSE(app().sp().containsKey("deckSet"));
    EXPECT_EQ(page->importRoute(), nullptr);
}

TEST_F(ResourceDetailTest, AFailedDownloadOpensNoImport)
{
    // No route is registered for this package.
    detail["link_url"] = server.url("/pkg/missing.apkg");
    serveDetail();
    auto* page = openDetail();
    page->findChild<QPushButton*>("downloadButton")->click();
    ASSERT_TRUE(waitForRequestsTo("/pkg/missing.apkg", 1));
    // After the download ends, no import summary opens, the cache stays empty and the button text
    // goes back to its idle label.
    ASSERT_TRUE(waitUntil([&] { return !page->isDownloading(); }));
    settle();
    EXPECT_EQ(page->importRoute(), nullptr);
    EXPECT_EQ(window.findChild<QPushButton*>("importDone"), nullptr);
    EXPECT_TRUE(filesIn(ResourcePackageFile::folder()).isEmpty());
    EXPECT_EQ(page->downloadText(), changeLangeString("下载"));
}

// ---- the collected resources ----

TEST_F(ResourcePagesTest, CollectedResourcesPageOnAndRefreshFromTheFirstPage)
{
    // Answers every path: page 1 has 20 rows, any other page has 3.
    server.setHandler([](const RecordedRequest& request) {
        const int pageNumber = request.query.value("page").toInt();
        return envelope(resourceRows(QStringLiteral("c%1").arg(pageNumber), pageNumber == 1 ? 20 : 3));
    });
    auto* page = push(new LxMineResourceCollectionWidget);
    EXPECT_EQ(page->findChild<QLabel*>("collectionTitle")->text(), changeLangeString("我的收藏"));
    ASSERT_TRUE(waitUntil([&] { return page->listView()->rowCount() == 20; }));
    // The collection page asks CollectContent with the same user, page and limit parameters as the
    // marketplace.
    const RecordedRequest first = server.requests().first();
    EXPECT_EQ(first.path, "/api/resource/CollectContent");
    EXPECT_EQ(q(first, "user_id"), kUser);
    EXPECT_EQ(q(first, "page"), "1");
    EXPECT_EQ(q(first, "limit"), "20");

    // Loading more asks for page 2 and appends it: 20 + 3 = 23 rows.
    page->getDecksList(true);
    ASSERT_TRUE(waitUntil([&] { return page->listView()->rowCount() == 23; }));
    EXPECT_EQ(q(server.lastRequest(), "page"), "2");
    // Rows 19 to 22 cross the page boundary, showing the order is kept.
    EXPECT_EQ(shownTitles(page).mid(19, 4), (QStringList { "c1-19", "c2-0", "c2-1", "c2-2" }));

    page->getDecksList(false);
    // Refreshing asks for page 1 again and replaces the rows, going back to 20.
    ASSERT_TRUE(waitUntil([&] { return page->listView()->rowCount() == 20 && q(server.lastRequest(), "page") == "1"; }));
    EXPECT_EQ(q(server.lastRequest(), "limit"), "20");
}

TEST_F(ResourcePagesTest, WithNothingCollectedTheListIsEmpty)
{
    // An empty data list is valid and leaves the list with no rows.
    server.on("GET", "/api/resource/CollectContent", envelope(QVariantList {}));
    auto* page = push(new LxMineResourceCollectionWidget);
    // Waits for the request and its handled reply before counting rows.
    ASSERT_TRUE(server.waitForRequests(1));
    settle();
    EXPECT_EQ(page->listView()->rowCount(), 0);
}

} // namespace

TEST_F(ResourcePagesTest, OnAWideWindowTheResourceListsKeepToTheReadableColumn)
{
    server.setHandler([](const RecordedRequest& request) {
        // Both list paths get three rows; the stage and label requests still go to marketplace.
        if (request.path == "/api/resource/ResourceContent" || request.path == "/api/resource/CollectContent")
            return envelope(resourceRows(QStringLiteral("w"), 3));
        return marketplace(request);
    });
    using testsupport::shownPart;
    // Each entry builds a fresh page, so both list pages run the same checks.
    const struct {
        const char* name;
        std::function<QWidget*()> make;
    } pages[] = {
        { "marketplace", [] { return new LxResourceWidget; } },
        { "collected", [] { return new LxMineResourceCollectionWidget; } },
    };
    for (const auto& row : pages) {
        SCOPED_TRACE(row.name);
        // The window and the navigator are both resized so the pushed page takes the full
        // 1920-pixel width.
        window.resize(1920, 1000);
        navigator->resize(1920, 1000);
        // QPointer because popping may delete the page.
        QPointer<QWidget> page = push(row.make());
        ASSERT_TRUE(waitUntil([&] { return page->width() == 1920 && !shownPart(page).isEmpty(); }));
        // On a wide page, the shown content is at most AppLook::kReadableWidth wide.
        ASSERT_TRUE(waitUntil([&] { return shownPart(page).width() <= AppLook::kReadableWidth; }))
            << shownPart(page).width();
        const QRect wide = shownPart(page);
        // right() is inclusive, so the right margin is width − 1 − right. The two margins must
        // agree within 2 pixels, which keeps the column centred.
        EXPECT_NEAR(wide.left(), page->width() - 1 - wide.right(), 2);

        // On a narrow window the list has the whole width again.
        window.resize(800, 700);
        navigator->resize(800, 700);
        ASSERT_TRUE(waitUntil([&] { return page->width() == 800; }));
        // At 800 pixels the content uses nearly the whole width again, more than 700.
        ASSERT_TRUE(waitUntil([&] { return shownPart(page).width() > 700; })) << shownPart(page).width();
        navigator->pop(page);
        // The next row starts only once this page is gone or no longer on top.
        ASSERT_TRUE(waitUntil([&] { return page.isNull() || navigator->top() != page; }));
    }
}

} // namespace resource_pages_test

/*
 * Tests the deck publish page against a fake HTTP server. SetUp points the server base URL at the
 * fake and sets the current session's user id to 77. It installs a handler that answers the cover,
 * stage and label lists, the package upload and the publish call, and creates the deck "日语" with
 * one note and two cards. Each test opens the page through the navigator, waits for the lists,
 * drives the controls by object name, then checks the recorded requests and the captured toasts. A
 * test can replace uploadReply or publishReply before open() to make either step fail.
 */
#include "common/Global.h"
#include "common/Preferences.h"
#include "common/ServiceConfig.h"
#include "common/Translations.h"
#include "common/ZipArchive.h"
#include "common/LoginSession.h"
#include "page/resource/LxHomeDecksPushWidget.h"
#include "service/decks/DeckEditor.h"
#include "support/FakeServer.h"
#include "support/LogCapture.h"
#include "support/NavigatorTest.h"
#include "support/QtWait.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace deck_publish_test {

using testsupport::FakeReply;
using testsupport::RecordedRequest;
using testsupport::waitUntil;

namespace {

// Builds the server's reply envelope. The data key is present only when a valid QVariant is
// passed, so envelope(0, "文件过大") carries just result_code and result_info.
FakeReply envelope(int code, const QString& info, const QVariant& data = {})
{
    QVariantMap body { { "result_code", code }, { "result_info", info } };
    if (data.isValid())
        body.insert("data", data);
    return FakeReply::json(body);
}

// Two labels per stage whose ids and names embed the stage id, e.g. stage "3" gives ids "31" and
// "32" named "词汇3" and "语法3". This lets a test tell which stage's labels the page is showing.
QVariantList labelsOf(const QString& stageId)
{
    return { QVariantMap { { "label_id", stageId + "1" }, { "label", "词汇" + stageId } },
        QVariantMap { { "label_id", stageId + "2" }, { "label", "语法" + stageId } } };
}

} // namespace

class DeckPublishTest : public testsupport::NavigatorTest {
protected:
    void SetUp() override
    {
        NavigatorTest::SetUp();
        app().sp().setString(ServiceConfig::kServerBaseUrlKey, server.baseUrl());
        // Keeps the session token but sets user id 77, which the publish body's user_id must
        // match.
        LoginSession::setCurrent({ LoginSession::current().token, 77 });
        log = std::make_unique<testsupport::LogCapture>();
        // The upload's filePath and fileSize are expected back unchanged as link_url and file_size
        // in the publish body.
        uploadReply = envelope(1, "ok", QVariantMap { { "filePath", "https://files.example/p.apkg" }, { "fileSize", "12KB" } });
        server.setHandler([this](const RecordedRequest& request) {
            // Covers come in descending id order. The publish test expects "c1.png" to be sent, so
            // the page does not simply take the first entry.
            if (request.path == "/api/resource/ResourceCoverImgContent")
                return envelope(1, "ok",
                    QVariantList { QVariantMap { { "id", 2 }, { "cover_img", "c2.png" } },
                        QVariantMap { { "id", 1 }, { "cover_img", "c1.png" } } });
            // Stages also come as id 3 before id 1. The first test expects "大学" (id 1) to be shown
            // first.
            if (request.path == "/api/resource/ResourceStage")
                return envelope(1, "ok",
                    QVariantList { QVariantMap { { "stage_id", 3 }, { "stage", "高中" } },
                        QVariantMap { { "stage_id", 1 }, { "stage", "大学" } } });
            if (request.path == "/api/resource/ResourceLabel")
                return envelope(1, "ok", labelsOf(request.query.value("stage_id")));
            if (request.path == "/api/element/uploadedFile")
                return uploadReply;
            // publishReply is read when the request arrives, so an assignment made in a test
            // before open() takes effect.
            if (request.path == "/api/resource/PublishResource")
                return publishReply;
            // Any path not listed above gets a 404 with an empty JSON object.
            return FakeReply::json("{}", 404);
        });
        // The deck name "日语" is also what the uploaded package is named after ("日语.apkg").
        const ResultOf<QVariantMap> created = DeckEditor::createDecks(db(), "日语", {});
        ASSERT_TRUE(created.ok());
        deckId = created.data.value("id").toLongLong();
        const qint64 nid = db().newId("notes");
        // The two fields are separated by 0x1f, the field separator in the notes table.
        db().insert("notes", { { "id", nid }, { "guid", "g1" }, { "mid", 1000000000000LL }, { "mod", 1 }, { "usn", 0 },
                                 { "tags", "" }, { "flds", QString("front") + QChar(0x1f) + "back" }, { "sfld", "front" },
                                 { "csum", 0 }, { "flags", 0 }, { "data", "" } });
        // One note with card ords 0 and 1 in the deck, which is why the publish body must carry
        // card_num 2.
        for (int ord = 0; ord < 2; ++ord)
            db().insert("cards", { { "id", db().newId("cards") }, { "nid", nid }, { "did", deckId }, { "ord", ord },
                                     { "mod", 0 }, { "usn", 0 }, { "type", 0 }, { "queue", 0 }, { "due", 0 }, { "ivl", 0 },
                                     { "factor", 0 }, { "reps", 0 }, { "lapses", 0 }, { "left", 0 }, { "odue", 0 },
                                     { "odid", 0 }, { "flags", 0 }, { "data", "" } });
    }
    void TearDown() override
    {
        log.reset();
        NavigatorTest::TearDown();
    }

    // The model carries only the deck's id and name; the page is kept in `page` so button() can
    // search it.
    LxHomeDecksPushWidget* open()
    {
        DecksModel model;
        model.deckMap = { { "id", deckId }, { "name", "日语" } };
        page = new LxHomeDecksPushWidget(model);
        navigator->push(page);
        return page;
    }
    QPushButton* button(const char* name, QWidget* in = nullptr)
    {
        // Buttons are looked up by object name in the page, or in `in` when a picker overlay is
        // passed.
        return (in ? in : static_cast<QWidget*>(page))->findChild<QPushButton*>(name);
    }
    QList<RecordedRequest> requestsTo(const QString& path) const { return server.requestsTo(path); }
    QStringList toasts() const { return log->toasts(); }
    // True once the label button shows a name starting with "词汇", which only labelsOf produces.
    // That means some stage's first label has arrived.
    bool labelsShown() { return button("pushLabel")->text().startsWith("词汇"); }
    // The exporting panel must appear and then disappear. The checks that follow rely on the
    // upload and publish requests having been made by the time it is gone.
    void publishAndWaitForThePanelToClose()
    {
        QTest::mouseClick(button("pushPublish"), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return window.findChild<LxDecksExportingWidget*>() != nullptr; }));
        ASSERT_TRUE(waitUntil([&] { return window.findChild<LxDecksExportingWidget*>() == nullptr; }));
    }

    testsupport::FakeServer server;
    std::unique_ptr<testsupport::LogCapture> log;
    FakeReply uploadReply;
    // Success by default; refusal tests overwrite it before opening the page.
    FakeReply publishReply = envelope(1, "ok");
    qint64 deckId = 0;
    LxHomeDecksPushWidget* page = nullptr;
};

// Exactly one label request is expected, for stage 1, the stage the page shows first.
TEST_F(DeckPublishTest, ShowsTheFirstStageAndItsFirstLabelOnceTheListsArrive)
{
    open();
    EXPECT_EQ(button("pushStage")->text(), "大学");
    ASSERT_TRUE(waitUntil([&] { return labelsShown(); }));
    EXPECT_EQ(button("pushLabel")->text(), "词汇1");
    ASSERT_EQ(requestsTo("/api/resource/ResourceLabel").size(), 1);
    EXPECT_EQ(requestsTo("/api/resource/ResourceLabel").first().query.value("stage_id"), "1");
}

TEST_F(DeckPublishTest, UploadsTheDecksPackageAndPublishesTheForm)
{
    open();
    // Waits for both the labels and the cover list, since the publish body needs a stage, a label
    // and a cover.
    ASSERT_TRUE(waitUntil([&] { return labelsShown() && requestsTo("/api/resource/ResourceCoverImgContent").size() == 1; }));
    // Three replies (cover, stage, label) are written and queued events are drained before typing,
    // so late list handling cannot overwrite the form.
    ASSERT_TRUE(server.waitForRepliesWritten(3));
    testsupport::waitForQueued();
    QTest::keyClicks(page->findChild<QLineEdit*>("pushName"), "N1 words");
    QTest::keyClicks(page->findChild<QPlainTextEdit*>("pushIntroduction"), "all of them");
    publishAndWaitForThePanelToClose();

    const QList<RecordedRequest> uploads = requestsTo("/api/element/uploadedFile");
    ASSERT_EQ(uploads.size(), 1);
    const testsupport::RecordedPart* file = uploads.first().part("file");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->fileName, "日语.apkg");
    // The uploaded file must read back as a zip holding "collection.anki2" and "media".
    const auto members = ZipArchive::read(file->content);
    ASSERT_TRUE(members.ok());
    QStringList names;
    for (const ZipArchive::Entry& entry : members.data)
        names << entry.name;
    EXPECT_TRUE(names.contains("collection.anki2") && names.contains("media")) << names.join(",").toStdString();

    const QList<RecordedRequest> publishes = requestsTo("/api/resource/PublishResource");
    ASSERT_EQ(publishes.size(), 1);
    const QVariantMap body = publishes.first().json().toMap();
    EXPECT_EQ(body.value("user_id").toString(), "77");
    EXPECT_EQ(body.value("link_url").toString(), "https://files.example/p.apkg");
    EXPECT_EQ(body.value("title").toString(), "N1 words");
    EXPECT_EQ(body.value("introduce").toString(), "all of them");
    EXPECT_EQ(body.value("cover_img").toString(), "c1.png");
    // The price field was never touched, and "0" is what gets sent.
    EXPECT_EQ(body.value("price").toString(), "0");
    EXPECT_EQ(body.value("card_num").toInt(), 2);
    EXPECT_EQ(body.value("stage_id").toInt(), 1);
    // label_id is a list holding only "11", the first label of stage 1.
    EXPECT_EQ(body.value("label_id").toList(), QVariantList { "11" });
    EXPECT_EQ(body.value("file_size").toString(), "12KB");
    EXPECT_TRUE(toasts().contains(changeLangeString("发布成功，请等待审核")));
}

TEST_F(DeckPublishTest, AnotherStageClearsTheLabelAndLoadsItsOwn)
{
    open();
    ASSERT_TRUE(waitUntil([&] { return labelsShown(); }));
    // Choosing stage 3 in the picker clears the label text at once. Stage 3's labels ("31", "32")
    // then load and the first one is shown.
    QTest::mouseClick(button("pushStage"), Qt::LeftButton);
    auto* picker = window.findChild<LxDeckPushSelectStageWidget*>();
    ASSERT_NE(picker, nullptr);
    QTest::mouseClick(button("choice_3", picker), Qt::LeftButton);
    EXPECT_EQ(button("pushStage")->text(), "高中");
    EXPECT_EQ(button("pushLabel")->text(), "");
    ASSERT_TRUE(waitUntil([&] { return button("pushLabel")->text() == "词汇3"; }));
    EXPECT_EQ(requestsTo("/api/resource/ResourceLabel").last().query.value("stage_id"), "3");

    QTest::mouseClick(button("pushLabel"), Qt::LeftButton);
    auto* labels = window.findChild<LxDeckPushSelectTagWidget*>();
    ASSERT_NE(labels, nullptr);
    // Choice buttons are named after the label id, so "choice_32" is "语法3".
    QTest::mouseClick(button("choice_32", labels), Qt::LeftButton);
    EXPECT_EQ(button("pushLabel")->text(), "语法3");

    // The price text is sent as typed, unit included.
    page->findChild<QLineEdit*>("pushPrice")->setText("9.9 元");
    publishAndWaitForThePanelToClose();
    // value(0) yields an empty request when none was made, so the checks fail instead of crashing.
    const QVariantMap body = requestsTo("/api/resource/PublishResource").value(0).json().toMap();
    EXPECT_EQ(body.value("stage_id").toInt(), 3);
    EXPECT_EQ(body.value("label_id").toList(), QVariantList { "32" });
    EXPECT_EQ(body.value("price").toString(), "9.9 元");
}

TEST_F(DeckPublishTest, ARefusedUploadPublishesNothing)
{
    // A refused upload must show the server's result_info as a toast and make no publish request.
    uploadReply = envelope(0, "文件过大");
    open();
    publishAndWaitForThePanelToClose();
    EXPECT_TRUE(toasts().contains("文件过大"));
    // Waits until every request made so far has its reply written and queued events are handled,
    // so a publish sent late would still be recorded before the check.
    ASSERT_TRUE(server.waitForRepliesWritten(server.requestCount()));
    testsupport::waitForQueued();
    EXPECT_TRUE(requestsTo("/api/resource/PublishResource").isEmpty());
}

TEST_F(DeckPublishTest, ARefusedPublishShowsTheServersText)
{
    // A refused publish shows the server's text and not the success message.
    publishReply = envelope(0, "标题重复");
    open();
    publishAndWaitForThePanelToClose();
    EXPECT_EQ(requestsTo("/api/resource/PublishResource").size(), 1);
    EXPECT_TRUE(toasts().contains("标题重复"));
    EXPECT_FALSE(toasts().contains(changeLangeString("发布成功，请等待审核")));
}

} // namespace deck_publish_test

/*
 * Drives the editor's card-search, image-library and speech-clip sheets as real widgets opened
 * over a page of a shown window, with remote services answered by the fixture's local server. Each
 * test builds a sheet with a callback that records what the sheet hands back. It opens the sheet
 * through show() and spies on the route's closed signal, to check that the sheet dismisses itself
 * only after a pick or a cancel. SetUp prepares the app, a navigator holding one blank page and
 * the toast host. The last test calls the static voice choice directly, without any window.
 */
#include "../net/NetTestFixture.h"
#include "App.h"
#include "AudioClip.h"
#include "component/Navigator.h"
#include "component/OverlayRoute.h"
#include "page/deck/CardGridView.h"
#include "page/deck/LxDeckCardWidget.h"
#include "page/edit/LxCreatTTSWidget.h"
#include "page/edit/LxSelectImageResourceWidget.h"
#include "page/edit/LxTotalSearchCardWidget.h"
#include "service/collection/DbService.h"
#include "service/editor/CardLinkSearch.h"
#include "service/editor/ImageLibrary.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using testsupport::FakeReply;
using testsupport::RecordedRequest;

namespace {

// Encodes a 4×3 red image as PNG in memory, so the server returns real picture bytes; the image
// test compares what the sheet hands back with a second call of this function, byte for byte.
QByteArray pngBytes()
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Sheets shown as the editor shows them: in a bottom sheet over a page of a shown window.
class EditorSheetsTest : public NetTest
{
protected:
    void SetUp() override
    {
        NetTest::SetUp();
        // The app is initialised before the navigator is built and before modal pages are opened
        // through it; the window is shown so the sheets become visible and take clicks.
        app().init();
        navigator = new Navigator(&window);
        navigator->resize(800, 700);
        // This blank page is the parent that show() opens every sheet over.
        navigator->push(page = new QWidget);
        window.resize(800, 700);
        window.show();
        app().setToastHost(&window);
    }
    void TearDown() override
    {
        // The navigator is deleted, taking its page and any open sheet with it, before the net
        // fixture is torn down.
        delete navigator;
        NetTest::TearDown();
    }

    // Opens the sheet as a 600-pixel-high modal over the page; the returned route emits closed
    // when the sheet dismisses itself.
    OverlayRoute* show(QWidget* sheet)
    {
        App::ModalOptions options;
        options.height = 600;
        return app().modalPage(page, sheet, options);
    }

    // Inserts one note with a single new card in deck 1 and returns the card id, not the note id.
    // flds holds fields split by 0x1f and sfld is the first of them, so "word 7" + 0x1f + "50%
    // off" gives sfld "word 7".
    qint64 addNote(const QString& flds)
    {
        DbService& db = app().db();
        const qint64 nid = db.newId("notes");
        db.insert("notes", { { "id", nid }, { "guid", db.newGuid() }, { "mid", 1000000000000LL }, { "mod", 5 },
                               { "usn", 3 }, { "tags", "" }, { "flds", flds }, { "sfld", flds.section(QChar(0x1f), 0, 0) },
                               { "csum", 1 }, { "flags", 0 }, { "data", "" } });
        const qint64 cid = db.newId("cards");
        db.insert("cards",
            { { "id", cid }, { "nid", nid }, { "did", 1 }, { "ord", 0 }, { "mod", 5 }, { "usn", 3 }, { "type", 0 },
                { "queue", 0 }, { "due", 9 }, { "ivl", 0 }, { "factor", 2500 }, { "reps", 0 }, { "lapses", 0 },
                { "left", 0 }, { "odue", 0 }, { "odid", 0 }, { "flags", 0 }, { "data", "" } });
        return cid;
    }

    // Keeps overwriting found, so the result is the newest request to /api/ among all recorded
    // ones, or a default request if there is none; thumbnail and picture downloads use other paths
    // and are skipped.
    RecordedRequest lastSearch() const
    {
        RecordedRequest found;
        for (const RecordedRequest& request : server.requests())
            if (request.path == "/api/")
                found = request;
        return found;
    }

    QWidget window;
    Navigator* navigator = nullptr;
    QWidget* page = nullptr;
};

}

TEST_F(EditorSheetsTest, TheCardSearchListsPageByPageAndHandsBackTheTappedCard)
{
    QList<qint64> ids;
    // kPageSize + 5 cards make the list longer than one page; only card 7 has "50% off" on its
    // back.
    for (int i = 0; i < CardLinkSearch::kPageSize + 5; ++i)
        ids << addNote(QStringLiteral("word %1").arg(i) + QChar(0x1f) + (i == 7 ? "50% off" : "back"));
    std::optional<QVariantMap> picked;
    auto* sheet = new LxTotalSearchCardWidget([&picked](const QVariantMap& card) { picked = card; });
    OverlayRoute* route = show(sheet);
    QSignalSpy closed(route, &OverlayRoute::closed);
    // Before any search the sheet already holds every card in the collection.
    EXPECT_EQ(sheet->cards().size(), app().db().count("cards"));

    // The upper-case query with '%' must still find exactly card 7 and nothing else.
    sheet->searchField()->setText("50% OFF");
    QTest::keyClick(sheet->searchField(), Qt::Key_Return);
    ASSERT_EQ(sheet->cards().size(), 1);
    EXPECT_EQ(sheet->cards().first().value("id").toLongLong(), ids.at(7));
    LxDeckCardWidget* cell = nullptr;
    // Cells appear asynchronously, so the test waits for the first; with a single result there
    // must be no second cell.
    ASSERT_TRUE(testsupport::waitUntil([&] { return (cell = sheet->grid()->cellAt(0)) != nullptr; }));
    EXPECT_EQ(sheet->grid()->cellAt(1), nullptr);
    QTest::mouseClick(cell, Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->value("id").toLongLong(), ids.at(7));
    // The handed-back map carries the card's nid, matching the stored card row.
    EXPECT_EQ(picked->value("nid"), app().db().queryOne("cards", "id = ?", { ids.at(7) })->value("nid"));
    EXPECT_TRUE(testsupport::waitUntil([&] { return closed.count() == 1; }));
}

TEST_F(EditorSheetsTest, CancellingTheCardSearchHandsBackNothing)
{
    // One card with an empty back is enough for the sheet to have something to list.
    addNote(QStringLiteral("only") + QChar(0x1f));
    bool picked = false;
    auto* sheet = new LxTotalSearchCardWidget([&picked](const QVariantMap&) { picked = true; });
    OverlayRoute* route = show(sheet);
    QSignalSpy closed(route, &OverlayRoute::closed);
    sheet->cancelButton()->click();
    EXPECT_TRUE(testsupport::waitUntil([&] { return closed.count() == 1; }));
    // Cancel closes the route exactly once and never calls the pick callback.
    EXPECT_FALSE(picked);
}

TEST_F(EditorSheetsTest, TheImageLibraryAsksTheServiceAndHandsBackOnlyAPicture)
{
    // Both the host and the key are read from settings, so the sheet's requests reach the test
    // server.
    AppCore::instance().sp().setString(ImageLibrary::kHostKey, server.baseUrl());
    AppCore::instance().sp().setString(ImageLibrary::kApiKeyKey, "test-key");
    const QString base = server.baseUrl();
    // Two hits: the second one's large URL answers with HTML, so picking that tile must fail.
    const QVariantMap reply { { "total", 2 }, { "totalHits", 2 },
        { "hits", QVariantList { QVariantMap { { "webformatURL", base + "/thumb/1.png" }, { "largeImageURL", base + "/large/1.png" } },
                      QVariantMap { { "webformatURL", base + "/thumb/2.png" }, { "largeImageURL", base + "/large/broken" } } } } };
    server.on("GET", "/api/", FakeReply::json(reply));
    server.on("GET", "/thumb/1.png", FakeReply::bytes(pngBytes(), "image/png"));
    server.on("GET", "/thumb/2.png", FakeReply::bytes(pngBytes(), "image/png"));
    server.on("GET", "/large/1.png", FakeReply::bytes(pngBytes(), "image/png"));
    server.on("GET", "/large/broken", FakeReply::bytes("<html>not a picture</html>", "text/html"));

    std::optional<QByteArray> picked;
    auto* sheet = new LxSelectImageResourceWidget([&picked](const QByteArray& bytes) { picked = bytes; });
    QSignalSpy loads(sheet, &LxSelectImageResourceWidget::loadFinished);
    QSignalSpy failures(sheet, &LxSelectImageResourceWidget::pickFailed);
    OverlayRoute* route = show(sheet);
    QSignalSpy closed(route, &OverlayRoute::closed);
    // The first search runs on opening, with no text typed: default language en, 10 per page, safe
    // search and the education category, and no q parameter.
    ASSERT_TRUE(testsupport::waitUntil([&] { return loads.count() == 1; }));
    const RecordedRequest first = lastSearch();
    EXPECT_EQ(first.rawQuery, "key=test-key&lang=en&per_page=10&safesearch=true&category=education");
    EXPECT_EQ(sheet->thumbnails(), QStringList({ base + "/thumb/1.png", base + "/thumb/2.png" }));
    ASSERT_EQ(sheet->tiles().size(), 2);

    // Language chip 2 gives "ja", and a typed search drops the category; q decodes back to the
    // exact text, so the '&' and the non-ASCII characters were escaped rather than splitting the
    // query.
    QTest::mouseClick(sheet->languageChip(2), Qt::LeftButton);
    sheet->searchField()->setText("猫 cat&dog");
    QTest::keyClick(sheet->searchField(), Qt::Key_Return);
    ASSERT_TRUE(testsupport::waitUntil([&] { return loads.count() == 2; }));
    const RecordedRequest search = lastSearch();
    EXPECT_EQ(search.query.value("lang"), "ja");
    EXPECT_EQ(search.query.value("q"), "猫 cat&dog");
    EXPECT_FALSE(search.query.contains("category"));

    // A reply that is not a picture keeps the sheet open and hands back nothing.
    QTest::mouseClick(sheet->tiles().at(1), Qt::LeftButton);
    // A failed pick emits pickFailed once, ends the download state and leaves the sheet open.
    ASSERT_TRUE(testsupport::waitUntil([&] { return failures.count() == 1; }));
    EXPECT_FALSE(picked);
    EXPECT_FALSE(sheet->isDownloading());
    EXPECT_EQ(closed.count(), 0);

    QTest::mouseClick(sheet->tiles().at(0), Qt::LeftButton);
    ASSERT_TRUE(testsupport::waitUntil([&] { return picked.has_value(); }));
    // The first tile's large picture is handed back unchanged, then the sheet closes.
    EXPECT_EQ(*picked, pngBytes());
    EXPECT_TRUE(testsupport::waitUntil([&] { return closed.count() == 1; }));
}

TEST_F(EditorSheetsTest, ASpeechClipIsRequestedOnceThenServedFromTheCache)
{
    ASSERT_FALSE(toneMp3().isEmpty()) << "ffmpeg made no clip";
    // The speech host comes from settings; the reply carries code 3000 and the clip as base64 text
    // in data.
    AppCore::instance().sp().setString(ServiceConfig::kVolcanoTtsHostKey, server.baseUrl());
    server.on("POST", "/api/v1/tts",
        FakeReply::json(QVariantMap { { "code", 3000 }, { "data", QString::fromLatin1(toneMp3().toBase64()) } }));
    std::optional<QString> inserted;
    auto* sheet = new LxCreatTTSWidget([&inserted](const QString& path) { inserted = path; });
    QSignalSpy conversions(sheet, &LxCreatTTSWidget::conversionFinished);
    OverlayRoute* route = show(sheet);
    QSignalSpy closed(route, &OverlayRoute::closed);

    // Inserting before anything was converted only logs an error toast and hands back nothing.
    sheet->insertButton()->click();
    EXPECT_TRUE(log->contains("errrorText:还没有生成任何语音"));
    EXPECT_FALSE(inserted);

    // The text field keeps at most 150 characters: 151 set, 150 kept.
    sheet->textField()->setPlainText(QString(151, u'字'));
    EXPECT_EQ(sheet->textField()->toPlainText(), QString(150, u'字'));
    sheet->textField()->setPlainText("你好");
    // Language chip 1 selects voice BV001_streaming, the same voice voiceFor gives for language 1
    // below.
    QTest::mouseClick(sheet->languageChip(1), Qt::LeftButton);
    sheet->convertButton()->click();
    ASSERT_TRUE(testsupport::waitUntil([&] { return conversions.count() == 1; }));
    EXPECT_TRUE(conversions.first().first().toBool());
    EXPECT_EQ(server.requestCount(), 1);
    EXPECT_EQ(server.lastRequest().json().toMap().value("audio").toMap().value("voice_type"), "BV001_streaming");
    const QString clip = sheet->clipPath();
    EXPECT_TRUE(QFileInfo(clip).isFile());
    EXPECT_FALSE(sheet->notice()->isVisible());

    // The same text and voice a second time come from the cache: still one request and the same
    // clip path.
    sheet->convertButton()->click();
    ASSERT_TRUE(testsupport::waitUntil([&] { return conversions.count() == 2; }));
    EXPECT_EQ(server.requestCount(), 1) << "the same text and voice come from the cache";
    EXPECT_EQ(sheet->clipPath(), clip);

    // Insert hands the cached clip's path to the callback, then the sheet closes.
    sheet->insertButton()->click();
    EXPECT_EQ(inserted, clip);
    EXPECT_TRUE(testsupport::waitUntil([&] { return closed.count() == 1; }));
}

TEST_F(EditorSheetsTest, AVoiceNameFromTheServiceNeverBecomesAPath)
{
    AppCore::instance().sp().setString(ServiceConfig::kAzureTtsHostKey, server.baseUrl());
    // The cloud voice list holds one voice whose ShortName has parent-directory steps; language 3
    // takes the first voice of its code from this list.
    globals::micSoftVoice = { QVariantMap { { "ShortName", "ko/../../../escaped" } } };
    auto* sheet = new LxCreatTTSWidget([](const QString&) {});
    QSignalSpy conversions(sheet, &LxCreatTTSWidget::conversionFinished);
    show(sheet);
    sheet->selectLanguage(3);
    sheet->textField()->setPlainText("안녕");
    sheet->convertButton()->click();
    ASSERT_TRUE(testsupport::waitUntil([&] { return conversions.count() == 1; }));
    // The conversion reports failure without sending any request, leaves no clip path and shows
    // the failure notice.
    EXPECT_FALSE(conversions.first().first().toBool());
    EXPECT_TRUE(sheet->clipPath().isEmpty());
    EXPECT_TRUE(sheet->notice()->isVisible()) << "the waiting notice gives way to the failure";
    EXPECT_FALSE(sheet->isConverting());
    EXPECT_EQ(server.requestCount(), 0);
    // The voice list is a global that outlives the test, so it is emptied here.
    globals::micSoftVoice.clear();
}

TEST(SpeechClipVoices, ALanguageTakesItsFixedVoiceOrTheFirstCloudVoiceOfItsCode)
{
    // Two "ko-KR" voices are listed so that language 3 must take the first of them.
    const QStringList voices { "en-US-AriaNeural", "ko-KR-SunHiNeural", "ko-KR-InJoonNeural", "fr-FR-DeniseNeural" };
    const struct {
        int language;
        const char* voice;
    } cases[] = { { 0, "BV503_streaming" }, { 1, "BV001_streaming" }, { 2, "BV522_streaming" },
        { 3, "ko-KR-SunHiNeural" }, { 4, "fr-FR-DeniseNeural" }, { 12, "" }, { 13, "" }, { -1, "" } };
    for (const auto& c : cases)
        EXPECT_EQ(LxCreatTTSWidget::voiceFor(c.language, voices), QString::fromLatin1(c.voice)) << c.language;
}

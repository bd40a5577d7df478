/*
 * Drives EditorOcrScan against a fake OCR server through three entry points: start() through the
 * photo sheet, recognisePath() with a file, and recognise() with raw bytes. The fixture points the
 * OCR host preference at the fake server and registers default token and recognition replies
 * before each test. A test can register the same route again to change the answer. The first two
 * tests collect the scripts the scan emits through its callback, so their exact order can be
 * compared. The last test runs those scripts in a real editor page and checks the note that is
 * saved.
 */
#include "App.h"
#include "FakePhotoPlatform.h"
#include "common/Preferences.h"
#include "common/ServiceConfig.h"
#include "component/OverlayRoute.h"
#include "component/SelectPhotoDialog.h"
#include "page/edit/EditorOcrScan.h"
#include "page/edit/LxCreatCardsWidget.h"
#include "support/FakeServer.h"
#include "support/LogCapture.h"
#include "support/NavigatorTest.h"
#include "support/QtWait.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <gtest/gtest.h>

using testsupport::FakeReply;

namespace {

// Three word entries are grouped into two paragraphs by index. Paragraph 0 joins "Hello" and "
// \"world\"", paragraph 1 holds the third entry, and each paragraph ends with a newline, giving
// "Hello \"world\"\n第二段\n".
const QByteArray kReply = R"({"words_result":[{"words":"Hello"},{"words":" \"world\""},{"words":"第二段"}],
    "paragraphs_result":[{"words_result_idx":[0,1]},{"words_result_idx":[2]}]})";

class EditorOcrTest : public testsupport::NavigatorTest {
protected:
    void SetUp() override
    {
        NavigatorTest::SetUp();
        // This is set before any scan is created, so every request in these tests reaches the fake
        // server.
        AppCore::instance().sp().setString(ServiceConfig::kOcrHostKey, server.baseUrl());
        // These routes are only defaults; the empty-text test registers the recognition route
        // again to answer with an error body.
        server.on("POST", "/oauth/2.0/token", FakeReply::json(R"({"access_token":"T"})"));
        server.on("POST", "/rest/2.0/ocr/v1/general_basic", FakeReply::json(kReply));
    }

    QString writePicture()
    {
        // The file lives in the temporary directory and goes away with the fixture. Its bytes are
        // what the first test expects to find base64-encoded in the request body.
        const QString path = dir.filePath("page.jpg");
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("picture bytes");
        return path;
    }

    testsupport::FakeServer server;
    QTemporaryDir dir;
};

// The toolbar action: the page keeps its cursor, the sheet's cropped picture is read and
// recognised, and the text goes to the page as one insertCustomText call.
TEST_F(EditorOcrTest, ThePickedPictureIsRecognisedAndTheTextInsertedAtTheCursor)
{
    // Only the crop answer points at a written file. Its contents are the bytes checked later in
    // the request.
    testsupport::FakePhotoPlatform platform;
    platform.pickAnswer = dir.filePath("chosen.png");
    platform.cropAnswer = writePicture();
    PhotoPlatform::Override installed(&platform);

    QStringList scripts;
    auto* screen = new QWidget;
    app().routerPush(navigator, screen);
    // Scripts the scan wants run are appended to the list instead of being executed.
    auto* scan = new EditorOcrScan(screen, [&](const QString& script) { scripts << script; });
    QSignalSpy finished(scan, &EditorOcrScan::finished);
    scan->start();
    // start() emits the cursor script at once, before the sheet is answered.
    EXPECT_EQ(scripts, QStringList { "setCkeditorFirstPosition()" });
    auto* sheet = window.findChild<SelectPhotoDialog*>();
    ASSERT_NE(sheet, nullptr);
    // Choosing the album answers the sheet through the fake platform's pick and crop answers.
    QTest::mouseClick(sheet->findChild<QPushButton*>("albumChoice"), Qt::LeftButton);
    ASSERT_TRUE(testsupport::waitUntil([&] { return finished.count() == 1; }));

    EXPECT_TRUE(finished.at(0).at(0).toBool());
    // The cursor script is sent a second time before the insert. The text goes in as a JSON object
    // with the inner quotes escaped.
    EXPECT_EQ(scripts,
        (QStringList { "setCkeditorFirstPosition()", "setCkeditorFirstPosition()",
            R"(insertCustomText({"text":"Hello \"world\"\n第二段\n"}))" }));
    EXPECT_EQ(scan->ocrTextController(), "Hello \"world\"\n第二段\n");
    const auto request = server.lastRequest();
    EXPECT_EQ(request.path, "/rest/2.0/ocr/v1/general_basic");
    EXPECT_EQ(request.body.left(6), "image=");
    // The body is form-encoded. The first field, after "image=", is percent-decoded and then
    // base64-decoded, and must equal the file's bytes.
    EXPECT_EQ(
        QByteArray::fromBase64(QByteArray::fromPercentEncoding(request.body.split('&').value(0).mid(6))),
        "picture bytes");
    EXPECT_FALSE(scan->isWorking());
}

TEST_F(EditorOcrTest, NoTextSaysSoAndInsertsNothing)
{
    server.on("POST", "/rest/2.0/ocr/v1/general_basic", FakeReply::json(R"({"error_code":18})"));
    testsupport::LogCapture log;
    QStringList scripts;
    auto* screen = new QWidget;
    app().routerPush(navigator, screen);
    auto* scan = new EditorOcrScan(screen, [&](const QString& script) { scripts << script; });
    QSignalSpy finished(scan, &EditorOcrScan::finished);
    scan->recognisePath(writePicture());
    // recognisePath reports working right away, before the reply arrives.
    EXPECT_TRUE(scan->isWorking());
    ASSERT_TRUE(testsupport::waitUntil([&] { return finished.count() == 1; }));
    // When the reply holds no words, finished carries false and no script is emitted.
    EXPECT_FALSE(finished.at(0).at(0).toBool());
    EXPECT_TRUE(scripts.isEmpty());
    EXPECT_TRUE(log.contains("errrorText:")) << log.text().toStdString();
    // This waits instead of checking once, since the working state may clear after finished is
    // emitted.
    EXPECT_TRUE(testsupport::waitUntil([&] { return !scan->isWorking(); }));
}

// With the real editor page the recognised text lands in the field and is saved with the note.
TEST_F(EditorOcrTest, TheTextLandsInTheEditorsFieldAndIsSaved)
{
    // The page loads in a web engine, hence the long waits. editorInfoSent is taken as the sign
    // that the page is ready.
    auto* editor = new LxCreatCardsWidget(std::nullopt, std::nullopt, [] {});
    QSignalSpy infoSpy(editor, &LxCreatCardsWidget::editorInfoSent);
    QSignalSpy saveSpy(editor, &LxCreatCardsWidget::saveFinished);
    app().routerPush(navigator, editor);
    ASSERT_TRUE(testsupport::waitUntil([&] { return infoSpy.count() >= 1; }, 60000));
    // Runs a script in the page and blocks until its result callback fires. If the wait fails, it
    // returns an empty QVariant.
    auto js = [&](const QString& script) {
        std::optional<QVariant> result;
        editor->webView()->page()->runJavaScript(
            script, [&result](const QVariant& value) { result = value; });
        EXPECT_TRUE(testsupport::waitUntil([&] { return result.has_value(); }, 60000));
        return result.value_or(QVariant());
    };
    // Focusing the first field gives the inserted text a cursor to land at.
    js("document.querySelectorAll('.lx-field-body')[0].focus()");
    auto* scan = new EditorOcrScan(
        editor, [&](const QString& script) { editor->webView()->page()->runJavaScript(script); });
    QSignalSpy finished(scan, &EditorOcrScan::finished);
    // recognise() takes the bytes directly, bypassing both the sheet and the file.
    scan->recognise("picture bytes");
    ASSERT_TRUE(testsupport::waitUntil([&] { return finished.count() == 1; }));
    // The text is polled because it can appear in the page after finished fires.
    ASSERT_TRUE(testsupport::waitUntil(
        [&] {
            return js("document.querySelectorAll('.lx-field-body')[0].innerText")
                .toString()
                .contains("第二段");
        },
        60000));
    const QString shown = js("document.querySelectorAll('.lx-field-body')[0].innerText").toString();
    EXPECT_TRUE(shown.startsWith("Hello \"world\"\n第二段")) << shown.toStdString();

    QTest::mouseClick(editor->findChild<QPushButton*>("editorSave"), Qt::LeftButton);
    ASSERT_TRUE(testsupport::waitUntil([&] { return saveSpy.count() >= 1; }, 60000));
    const auto rows = db().rawQuery("SELECT flds FROM notes ORDER BY id DESC LIMIT 1");
    ASSERT_EQ(rows.size(), 1);
    // Fields in flds are separated by 0x1f, so section 0 is the front field.
    const QString front = rows.first().value("flds").toString().section(QChar(0x1f), 0, 0);
    // Both raw and HTML-escaped quotes are accepted, since the stored field may hold HTML.
    EXPECT_TRUE(front.contains("Hello \"world\"") || front.contains("Hello &quot;world&quot;"))
        << front.toStdString();
    EXPECT_TRUE(front.contains("第二段")) << front.toStdString();
}

} // namespace

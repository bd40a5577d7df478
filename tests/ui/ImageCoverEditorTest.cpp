/*
 * Exercises the image cover editor page end to end: a 400×200 picture is written into the cover
 * bundle folder, the editor widget is pushed onto the navigator, and its embedded web page is
 * driven through the `coverEditor` script object. Each test first calls `open()`, which attaches
 * spies for `pictureShown` and `stored` and waits for the picture to show. After that, `run` and
 * `geometry` read the page state back as JSON, in the picture's own pixels. The save test follows
 * the stored note into the database and then into a `CardView`, where the covers must land at the
 * same fractions of the picture.
 */
#include "App.h"
#include "component/CardView.h"
#include "component/CardWebPage.h"
#include "component/CardViewController.h"
#include "component/CardMediaPlayer.h"
#include "page/edit/LxImageCoverEditorWidget.h"
#include "common/Translations.h"
#include "service/collection/DbService.h"
#include "service/decks/DecksService.h"
#include "service/files/FileService.h"
#include "service/edit/ImageCoverBundle.h"
#include "support/LogCapture.h"
#include "support/NavigatorTest.h"
#include "support/QtWait.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <gtest/gtest.h>

namespace image_cover_editor_test {

namespace {

// Separator the stored note's `flds` text is split on to get its front and back fields.
const QChar kSep(0x1F);

// Media player that ignores every request, so building a study card in a test plays no sound.
class SilentPlayer : public CardMediaPlayer
{
public:
    void play(const QString&) override { }
    void stop() override { }
};

// Runs a script in the page and pumps events until the asynchronous callback fills `result`, for
// up to 60 seconds. On timeout it returns the string `<no answer>`, so a caller's `toBool` or JSON
// parse fails the assertion rather than hanging the test.
QVariant js(QWebEnginePage* page, const QString& script)
{
    std::optional<QVariant> result;
    page->runJavaScript(script, [&result](const QVariant& value) { result = value; });
    if (!testsupport::waitUntil([&] { return result.has_value(); }, 60000))
        return QStringLiteral("<no answer>");
    return *result;
}

class ImageCoverEditorTest : public testsupport::NavigatorTest
{
protected:
    // Records the note count before each test as a baseline. It then saves a solid 400×200
    // `page.png` into the bundle folder, so every coordinate in the tests below is in that
    // picture's pixels.
    void SetUp() override
    {
        NavigatorTest::SetUp();
        DecksService(db()).getAllTopDecks(); // the cached collection row the study card is built from
        notesBefore = db().count("notes");
        bundleFolder = QDir(FileService::getUserFilePath()).filePath(ImageCoverBundle::folderName());
        QDir().mkpath(bundleFolder);
        QImage picture(400, 200, QImage::Format_RGB32);
        picture.fill(QColor("#3366CC"));
        ASSERT_TRUE(picture.save(QDir(bundleFolder).filePath("page.png")));
    }

    // The spies are made before the push, so a `pictureShown` emitted during loading is still
    // counted. The editor is opened for deck id 1, which the save test later checks on the card.
    LxImageCoverEditorWidget* open()
    {
        auto* editor = new LxImageCoverEditorWidget(QVariantMap { { "id", 1 }, { "name", "Default" } }, "page.png");
        shown = std::make_unique<QSignalSpy>(editor, &LxImageCoverEditorWidget::pictureShown);
        stored = std::make_unique<QSignalSpy>(editor, &LxImageCoverEditorWidget::stored);
        app().routerPush(navigator, editor);
        EXPECT_TRUE(testsupport::waitUntil([&] { return shown->count() >= 1; }, 60000));
        return editor;
    }
    static QVariant run(LxImageCoverEditorWidget* editor, const QString& script)
    {
        return js(editor->webView()->page(), script);
    }
    // If the script gives no JSON, for example `<no answer>`, `fromJson` yields an empty object,
    // and `covers` then returns an empty list.
    static QJsonObject geometry(LxImageCoverEditorWidget* editor)
    {
        return QJsonDocument::fromJson(run(editor, "JSON.stringify(coverEditor.geometry())").toString().toUtf8())
            .object();
    }
    // Flattens each cover to `[x, y, w, h]` in that order, so whole lists can be compared with one
    // `EXPECT_EQ`.
    static QList<QList<double>> covers(const QJsonObject& geometry)
    {
        QList<QList<double>> list;
        for (const QJsonValue& cover : geometry["covers"].toArray()) {
            const QJsonObject c = cover.toObject();
            list.append({ c["x"].toDouble(), c["y"].toDouble(), c["w"].toDouble(), c["h"].toDouble() });
        }
        return list;
    }

    QString bundleFolder;
    qint64 notesBefore = 0;
    std::unique_ptr<QSignalSpy> shown;
    std::unique_ptr<QSignalSpy> stored;
};

TEST_F(ImageCoverEditorTest, CoversAreDrawnMovedResizedAndDeletedInThePicturesPixels)
{
    LxImageCoverEditorWidget* editor = open();
    EXPECT_TRUE(run(editor, "coverEditor.ready()").toBool());
    EXPECT_GT(run(editor, "coverEditor.shownScale()").toDouble(), 0.0);

    // `draw` takes two corners. `(40,20)`–`(140,120)` gives a 100×100 cover. The second draw has
    // its corners swapped and reaches past the 400×200 picture, so it is normalised and clipped to
    // x 300–400, y 150–200. A 2×2 drag counts as a click, returns false and adds nothing.
    EXPECT_TRUE(run(editor, "coverEditor.draw(40, 20, 140, 120)").toBool());
    EXPECT_TRUE(run(editor, "coverEditor.draw(600, 400, 300, 150)").toBool()); // dragged up-left, past the edge
    EXPECT_FALSE(run(editor, "coverEditor.draw(5, 5, 7, 7)").toBool()); // a click, not a cover
    EXPECT_EQ(covers(geometry(editor)), (QList<QList<double>> { { 40, 20, 100, 100 }, { 300, 150, 100, 50 } }));

    // Moving past the picture keeps the cover inside; a resize folds the transformer's scale
    // into the size.
    run(editor, "coverEditor.move(0, 350, -30)");
    // Cover 1 `{300,150,100,50}` is scaled to width 100×0.5 = 50 and height 50×1.5 = 75. Since 150
    // + 75 would pass the 200-pixel bottom, the expected top is 125. The earlier move to
    // `(350,-30)` is likewise clamped to `(300,0)` for a 100-wide cover.
    run(editor, "coverEditor.resize(1, 0.5, 1.5)");
    EXPECT_EQ(covers(geometry(editor)), (QList<QList<double>> { { 300, 0, 100, 100 }, { 300, 125, 50, 75 } }));
    EXPECT_EQ(run(editor, "coverEditor.geometry().image").toString(), "page.png");

    // The delete button is expected to be enabled only while a cover is selected. Once the
    // selected cover is removed, it is disabled again.
    run(editor, "coverEditor.select(0)");
    EXPECT_EQ(run(editor, "document.getElementById('delete').disabled").toBool(), false);
    run(editor, "coverEditor.removeSelected()");
    EXPECT_EQ(covers(geometry(editor)), (QList<QList<double>> { { 300, 125, 50, 75 } }));
    EXPECT_EQ(run(editor, "document.getElementById('delete').disabled").toBool(), true);
}

TEST_F(ImageCoverEditorTest, SavingStoresTheGeometryAndTheStudyCardShowsTheCovers)
{
    LxImageCoverEditorWidget* editor = open();
    // In the 400×200 picture, `{100,50,200,50}` becomes left 25%, top 25%, width 50%, height 25%,
    // and `{0,150,80,50}` becomes left 0%, top 75%, width 20%, height 25%. These are the style
    // strings checked in the note's front field below.
    run(editor, "coverEditor.draw(100, 50, 300, 100)");
    run(editor, "coverEditor.draw(0, 150, 80, 200)");
    // The capture starts only now, so only the message logged by the save is checked.
    testsupport::LogCapture log;
    run(editor, "coverEditor.save()");
    ASSERT_TRUE(testsupport::waitUntil([&] { return stored->count() == 1; }, 60000));
    // The `stored` signal carries the new note id first and the card id second.
    const qint64 noteId = stored->at(0).at(0).toLongLong();
    const qint64 cardId = stored->at(0).at(1).toLongLong();
    // A navigator count of one means the editor popped itself after a successful save.
    EXPECT_TRUE(testsupport::waitUntil([&] { return navigator->count() == 1; }));
    EXPECT_TRUE(log.contains("errrorText:" + changeLangeString("制作成功")));

    const QVariantMap note = *db().queryOne("notes", "id = ?", { noteId });
    const QStringList fields = note["flds"].toString().split(kSep);
    ASSERT_EQ(fields.size(), 2);
    // Only the front holds the cover markup; the back field is stored empty.
    EXPECT_EQ(fields[1], "");
    EXPECT_TRUE(fields[0].contains("left: 25.0000%; top: 25.0000%; width: 50.0000%; height: 25.0000%;"))
        << fields[0].toStdString();
    EXPECT_TRUE(fields[0].contains("left: 0.0000%; top: 75.0000%; width: 20.0000%; height: 25.0000%;"));
    EXPECT_EQ(db().queryOne("cards", "id = ?", { cardId })->value("did").toLongLong(), 1);
    EXPECT_TRUE(QFile::exists(QDir(FileService::getUserFilePath()).filePath("page.png")));

    // The card as the study screen shows it: the covers sit where they were drawn, in
    // proportion to the picture at the size it is shown at.
    auto* controller = new CardViewController(cardId, &window);
    CardView::Options options;
    options.mediaPlayer = std::make_shared<SilentPlayer>();
    auto* view = new CardView(db(), controller, [](const QString&, const QString&) {}, options, &window);
    view->resize(420, 500);
    view->show();
    QSignalSpy loaded(view, &CardView::pageLoaded);
    ASSERT_TRUE(testsupport::waitUntil([&] { return loaded.count() >= 1; }, 60000));
    // The boxes are measured only after the `img` has decoded and has a natural width. Before
    // that, its bounding rectangle could be empty and the fractions would be wrong.
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return js(view->page(), "(function(){var i=document.querySelector('.image-cover img');"
                                      "return !!i && i.complete && i.naturalWidth > 0;})()")
                  .toBool(); },
        60000));
    // Each `.image-cover-box` is measured relative to the picture's rectangle, as `[left, top,
    // width, height]` fractions of the picture's width and height.
    const QJsonArray placed = QJsonDocument::fromJson(
        js(view->page(),
            "(function(){var p=document.querySelector('.image-cover img').getBoundingClientRect();"
            "return JSON.stringify(Array.from(document.querySelectorAll('.image-cover-box')).map(function(b){"
            "var r=b.getBoundingClientRect();return [(r.left-p.left)/p.width,(r.top-p.top)/p.height,"
            "r.width/p.width,r.height/p.height];}));})()")
            .toString()
            .toUtf8())
                                  .array();
    // A tolerance of 0.01 absorbs rounding from layout at the displayed size.
    const QList<QList<double>> expected { { 0.25, 0.25, 0.5, 0.25 }, { 0, 0.75, 0.2, 0.25 } };
    ASSERT_EQ(placed.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(placed[i].toArray()[k].toDouble(), expected[i][k], 0.01) << i << "/" << k;
    delete view;
}

TEST_F(ImageCoverEditorTest, CancelAndEmptySavesStoreNothing)
{
    LxImageCoverEditorWidget* editor = open();
    testsupport::LogCapture log;
    // With no cover drawn, `save` leaves the page open and puts its message in the `hint` element
    // instead of storing anything.
    run(editor, "coverEditor.save()"); // no cover yet: the page says so and stays
    EXPECT_EQ(run(editor, "document.getElementById('hint').textContent").toString(),
        changeLangeString("请先画出至少一个遮挡"));
    // A value the page would never send is refused here too.
    editor->insertCard(R"({"width":400,"height":200,"covers":[]})");
    // The C++ side refuses an empty cover list on its own and logs the same message, with the
    // `errrorText:` prefix that messages from a save carry.
    EXPECT_TRUE(log.contains("errrorText:" + changeLangeString("请先画出至少一个遮挡")));
    EXPECT_EQ(navigator->top(), editor);

    // A drawn cover is discarded by `cancel`: the page pops, `stored` never fires, and the note
    // count stays at the `SetUp` baseline.
    run(editor, "coverEditor.draw(10, 10, 50, 50)");
    run(editor, "coverEditor.cancel()");
    EXPECT_TRUE(testsupport::waitUntil([&] { return navigator->count() == 1; }, 60000));
    EXPECT_EQ(stored->count(), 0);
    EXPECT_EQ(db().count("notes"), notesBefore);
}

} // namespace

} // namespace image_cover_editor_test

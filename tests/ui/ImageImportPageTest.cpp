/*
 * Drives the picture import page through its buttons, a fake photo platform, the desktop file
 * dialog and zip loading, then checks the notes, files and messages each path leaves. A deck must
 * be chosen in `targets()` before anything happens. Picked pictures are held under
 * `MediaStaging::rootFolder()` and shown as `pickedTileN` buttons. A run, by the start button or
 * `creatImageCards`, copies them into the user folder, adds one note per picture and emits
 * `cardsMade` with the count. The fixture reads the outcome through logged messages with the
 * `errrorText:` prefix and through the `flds` of notes whose id is above a recorded maximum.
 */
#include "App.h"
#include "FakePhotoPlatform.h"
#include "common/Translations.h"
#include "component/SelectPhotoDialog.h"
#include "page/import/ImportTargetRows.h"
#include "page/import/LxImageImportWidget.h"
#include "service/collection/DbService.h"
#include "service/files/FileService.h"
#include "service/import/ImageCardImport.h"
#include "service/import/MediaStaging.h"
#include "support/LogCapture.h"
#include "support/NavigatorTest.h"
#include "support/QtWait.h"
#include "support/TestZip.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QImage>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class ImageImportPageTest : public testsupport::NavigatorTest {
protected:
    // The optional callback is handed to the page. The last test checks that it runs once when the
    // page is popped.
    LxImageImportWidget* openPage(std::function<void()> callback = {})
    {
        auto* page = new LxImageImportWidget(std::move(callback));
        app().routerPush(navigator->top(), page);
        return page;
    }
    void chooseFirstDeck(LxImageImportWidget* page)
    {
        // Takes the first entry of the collection's `decks` member as the import target.
        page->targets()->setDeck(OrderedJson::toVariant(colMember("decks").begin().value()).toMap());
    }
    // Collects, in order, the text of each logged line that starts with `errrorText:`, with the
    // prefix stripped.
    static QStringList toasts(const testsupport::LogCapture& log)
    {
        QStringList shown;
        for (const QString& line : log.messages())
            if (line.startsWith("errrorText:"))
                shown << line.mid(QStringLiteral("errrorText:").size());
        return shown;
    }
    // Note ids are compared against the largest id taken before the import, so only the notes the
    // run added are returned, oldest first.
    QStringList frontsOfNewNotes(qint64 above)
    {
        QStringList fronts;
        for (const QVariantMap& row :
            db().rawQuery("SELECT flds FROM notes WHERE id > ? ORDER BY id", { above }))
            fronts << row.value("flds").toString();
        return fronts;
    }
    qint64 lastNoteId()
    {
        return db().rawQuery("SELECT max(id) AS m FROM notes").value(0).value("m").toLongLong();
    }

    // The run folders of imports under way.
    static QStringList stagedRuns()
    {
        return QDir(MediaStaging::rootFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    }

    QTemporaryDir dir;
};

TEST_F(ImageImportPageTest, WithoutADeckNothingOpensAndNothingIsWritten)
{
    testsupport::FakePhotoPlatform platform;
    PhotoPlatform::Override installed(&platform);
    auto* page = openPage();
    testsupport::LogCapture log;
    const qint64 notes = db().count("notes");
    // With no deck chosen, three actions run in turn: adding a tile, loading a zip and starting
    // the import. Each is refused with one message, so exactly three messages are expected, in
    // this order. No photo sheet opens, and the zip path need not exist.
    QTest::mouseClick(page->findChild<QPushButton*>("addTile"), Qt::LeftButton);
    page->loadZip(dir.filePath("any.zip"));
    QTest::mouseClick(page->findChild<QPushButton*>("startImport"), Qt::LeftButton);
    EXPECT_EQ(toasts(log),
        (QStringList { changeLangeString("请先选择一个记忆库"), QStringLiteral("请先选择一个记忆库"),
            changeLangeString("请选择一个记忆库") }));
    EXPECT_EQ(window.findChild<SelectPhotoDialog*>(), nullptr);
    EXPECT_EQ(db().count("notes"), notes);
}

// A picture chosen on the sheet is stored under a new name, shown as a tile, and a run makes
// its card; choosing it again gives a second file and a second card.
TEST_F(ImageImportPageTest, PickedPicturesBecomeTilesAndCards)
{
    const QString picture = dir.filePath("holiday.png");
    QImage(20, 10, QImage::Format_RGB32).save(picture);
    testsupport::FakePhotoPlatform platform;
    // Both the pick and the crop hand back the same file, so the crop step leaves the picture
    // unchanged.
    platform.pickAnswer = picture;
    platform.cropAnswer = picture;
    PhotoPlatform::Override installed(&platform);
    auto* page = openPage();
    chooseFirstDeck(page);

    // The same file is picked twice. The page must store each pick under its own name, so two
    // distinct staged paths and two tiles are expected.
    for (int round = 0; round < 2; ++round) {
        QTest::mouseClick(page->findChild<QPushButton*>("addTile"), Qt::LeftButton);
        auto* sheet = window.findChild<SelectPhotoDialog*>();
        ASSERT_NE(sheet, nullptr);
        QTest::mouseClick(sheet->findChild<QPushButton*>("albumChoice"), Qt::LeftButton);
        ASSERT_TRUE(
            testsupport::waitUntil([&] { return window.findChild<SelectPhotoDialog*>() == nullptr; }));
    }
    ASSERT_EQ(page->pickedFiles().size(), 2);
    EXPECT_NE(page->pickedFiles()[0], page->pickedFiles()[1]);
    // Kept aside until a run uses them: the user folder holds no picture without a card.
    for (const QString& stored : page->pickedFiles()) {
        // The picture is kept only in staging until a run, and the user folder has no file with
        // its name yet.
        EXPECT_TRUE(stored.startsWith(MediaStaging::rootFolder() + "/"));
        EXPECT_TRUE(stored.endsWith(".png"));
        EXPECT_TRUE(QFile::exists(stored));
        EXPECT_FALSE(QFile::exists(QDir(FileService::getUserFilePath()).filePath(stored.section('/', -1))));
    }
    EXPECT_NE(page->findChild<QPushButton*>("pickedTile1"), nullptr);

    testsupport::LogCapture log;
    const qint64 above = lastNoteId();
    QSignalSpy made(page, &LxImageImportWidget::cardsMade);
    QTest::mouseClick(page->findChild<QPushButton*>("startImport"), Qt::LeftButton);
    EXPECT_EQ(toasts(log), QStringList { changeLangeString("批量制卡成功") });
    // Each note's front is `ImageCardImport::frontHtml` of the staged file's own name. That name
    // is the one copied into the user folder, as the loop below checks.
    EXPECT_EQ(frontsOfNewNotes(above),
        (QStringList { ImageCardImport::frontHtml(page->pickedFiles()[0].section('/', -1)),
            ImageCardImport::frontHtml(page->pickedFiles()[1].section('/', -1)) }));
    ASSERT_EQ(made.count(), 1);
    EXPECT_EQ(made.at(0).at(0).toInt(), 2);
    for (const QString& stored : page->pickedFiles())
        EXPECT_TRUE(QFile::exists(QDir(FileService::getUserFilePath()).filePath(stored.section('/', -1))));

    // The page's staging folder goes with the page.
    App::routerPop(page);
    ASSERT_TRUE(testsupport::waitUntil([&] { return stagedRuns().isEmpty(); }));
}

// The album choice of the real desktop picker with several files chosen: every file becomes a
// tile as it is (no cropper in between), and a run makes a card of each.
TEST_F(ImageImportPageTest, SeveralFilesChosenInTheAlbumBecomeATileEach)
{
    // Each picture has a different width and hue, so the byte comparison below would catch a file
    // swapped, re-encoded or cropped on the way in.
    const QStringList names { "a.png", "b.jpg", "c.png" };
    for (int i = 0; i < names.size(); ++i) {
        QImage picture(30 + i, 20, QImage::Format_RGB32);
        picture.fill(QColor::fromHsv(i * 100, 200, 200));
        ASSERT_TRUE(picture.save(dir.filePath(names[i])));
    }
    // No fake platform is installed here, so the album choice opens a real `QFileDialog` inside
    // the window.
    auto* page = openPage();
    chooseFirstDeck(page);
    const QStringList userFilesBefore = QDir(FileService::getUserFilePath()).entryList(QDir::Files);

    QTest::mouseClick(page->findChild<QPushButton*>("addTile"), Qt::LeftButton);
    auto* sheet = window.findChild<SelectPhotoDialog*>();
    ASSERT_NE(sheet, nullptr);
    QTest::mouseClick(sheet->findChild<QPushButton*>("albumChoice"), Qt::LeftButton);
    QFileDialog* picker = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        picker = window.findChild<QFileDialog*>();
        return picker && picker->isVisible();
    }));
    picker->setDirectory(dir.path());
    auto* typed = picker->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(typed, nullptr);
    // Typing several quoted names into the dialog's file name field selects all of them at once,
    // and `accept` confirms the selection as if the user had clicked the button.
    typed->setText("\"a.png\" \"b.jpg\" \"c.png\"");
    QMetaObject::invokeMethod(picker, "accept");

    ASSERT_TRUE(testsupport::waitUntil([&] { return page->pickedFiles().size() == 3; }));
    EXPECT_TRUE(testsupport::waitUntil([&] { return window.findChild<SelectPhotoDialog*>() == nullptr; }));
    for (int i = 0; i < 3; ++i) {
        EXPECT_NE(page->findChild<QPushButton*>(QStringLiteral("pickedTile%1").arg(i)), nullptr) << i;
        QFile stored(page->pickedFiles()[i]);
        QFile source(dir.filePath(names[i]));
        ASSERT_TRUE(stored.open(QIODevice::ReadOnly) && source.open(QIODevice::ReadOnly));
        EXPECT_EQ(stored.readAll(), source.readAll()) << i; // as chosen, not cropped
    }
    // Picking alone leaves the user folder unchanged; only the run below copies the files into it.
    EXPECT_EQ(QDir(FileService::getUserFilePath()).entryList(QDir::Files), userFilesBefore);

    const qint64 above = lastNoteId();
    QSignalSpy made(page, &LxImageImportWidget::cardsMade);
    page->creatImageCards();
    ASSERT_EQ(made.count(), 1);
    EXPECT_EQ(made.at(0).at(0).toInt(), 3);
    EXPECT_EQ(frontsOfNewNotes(above).size(), 3);
    for (const QString& stored : page->pickedFiles())
        EXPECT_TRUE(QFile::exists(QDir(FileService::getUserFilePath()).filePath(stored.section('/', -1))));
}

TEST_F(ImageImportPageTest, AStartWithNoTilesIsNoSuccess)
{
    auto* page = openPage();
    chooseFirstDeck(page);
    testsupport::LogCapture log;
    const qint64 notes = db().count("notes");
    // A run with a deck but no tiles shows the no-pictures message and writes no note.
    page->creatImageCards();
    EXPECT_EQ(toasts(log), QStringList { changeLangeString("请先添加图片或视频") });
    EXPECT_EQ(db().count("notes"), notes);
}

TEST_F(ImageImportPageTest, AZipMakesOneCardPerPictureInNumberOrder)
{
    auto* page = openPage();
    chooseFirstDeck(page);
    const QString zip = dir.filePath("pics.zip");
    QFile file(zip);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The names are sorted by number (1, 2, 10), not as text. The `__MACOSX` resource fork is
    // skipped, and the upper-case `.JPG` name with quotes still counts as a picture, which gives 4
    // cards.
    file.write(testzip::make({ { "pics/10.jpg", "ten" }, { "pics/2.jpg", "two" }, { "pics/1.jpg", "one" },
        { "__MACOSX/pics/._1.jpg", "fork" }, { "pics/Thumbs \"x\".JPG", "quote" } }));
    file.close();

    testsupport::LogCapture log;
    const qint64 above = lastNoteId();
    QSignalSpy made(page, &LxImageImportWidget::cardsMade);
    page->loadZip(zip);
    ASSERT_TRUE(testsupport::waitUntil([&] { return made.count() == 1; }));
    EXPECT_EQ(made.at(0).at(0).toInt(), 4);
    // The zip path logs an unpacking message first and the result message after it.
    EXPECT_EQ(toasts(log), (QStringList { "解压资源中请稍等", changeLangeString("批量制卡成功") }));
    EXPECT_EQ(frontsOfNewNotes(above),
        (QStringList { ImageCardImport::frontHtml("1.jpg"), ImageCardImport::frontHtml("2.jpg"),
            ImageCardImport::frontHtml("10.jpg"), ImageCardImport::frontHtml("Thumbs \"x\".JPG") }));
    // The quotes in the file name must be escaped as `&quot;` inside the `src` attribute, or they
    // would end the attribute early.
    EXPECT_TRUE(frontsOfNewNotes(above).last().contains("src=\"Thumbs &quot;x&quot;.JPG\""));
    // The skipped fork's file must not be copied into the user folder.
    EXPECT_FALSE(QFile::exists(FileService::getUserFilePath() + "/._1.jpg"));
}

TEST_F(ImageImportPageTest, AZipWithoutPicturesSaysSoInsteadOfSuccess)
{
    auto* page = openPage();
    chooseFirstDeck(page);
    const QString zip = dir.filePath("docs.zip");
    QFile file(zip);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Neither a text file nor a `__MACOSX` fork counts as a picture. `cardsMade` still fires, with
    // 0, and the message is the no-pictures one rather than success.
    file.write(testzip::make({ { "readme.txt", "hello" }, { "__MACOSX/._readme.txt", "fork" } }));
    file.close();
    testsupport::LogCapture log;
    const qint64 notes = db().count("notes");
    QSignalSpy made(page, &LxImageImportWidget::cardsMade);
    page->loadZip(zip);
    ASSERT_TRUE(testsupport::waitUntil([&] { return made.count() == 1; }));
    EXPECT_EQ(made.at(0).at(0).toInt(), 0);
    EXPECT_EQ(toasts(log), (QStringList { "解压资源中请稍等", changeLangeString("压缩包中没有图片或视频") }));
    EXPECT_EQ(db().count("notes"), notes);
}

TEST_F(ImageImportPageTest, ClosingThePageCallsItsOpenerBack)
{
    int calls = 0;
    auto* page = openPage([&] { ++calls; });
    // The callback may run after the pop returns, so the test waits for it, and exactly one call
    // is expected.
    App::routerPop(page);
    EXPECT_TRUE(testsupport::waitUntil([&] { return calls == 1; }));
}

} // namespace

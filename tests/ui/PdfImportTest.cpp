/*
 * Drives the PDF import page end to end: quick mode, which renders every page to a picture card,
 * deck choice and naming, cancellation, blank pages, refusals, page-by-page mode through a
 * cropper, and the page's first look. Each test opens a fresh LxPDFImportWidget through the router
 * with open(), which also arms a spy on quickRunFinished and counts the page's close callback.
 * Tests write PDFs into a temporary folder with writePdf, call loadPdf, then renderPdfImage or
 * makeCurrentPageCard, and wait on the spy before checking the database, the user media folder and
 * the staging folder. CornerCropper is installed with PhotoPlatform::Override so that cropping
 * runs without a dialog.
 */
#include "App.h"
#include "component/PhotoPlatform.h"
#include "page/edit/LxImageCoverEditorWidget.h"
#include "page/import/LxAICreatCardsWidget.h"
#include "page/import/LxPDFImportWidget.h"
#include "common/TimeUtil.h"
#include "common/Translations.h"
#include "service/collection/BackgroundWork.h"
#include "service/collection/DbService.h"
#include "service/decks/DecksService.h"
#include "service/files/FileService.h"
#include "service/edit/ImageCoverBundle.h"
#include "service/import/MediaStaging.h"
#include "support/LogCapture.h"
#include "support/NavigatorTest.h"
#include "support/QtWait.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <functional>
#include <gtest/gtest.h>

namespace pdf_import_test {

namespace {

// Expected flds of a quick-mode note is the picture's HTML followed by this character, with
// nothing after it.
const QChar kSep(0x1F);

// A PDF of A5 pages, each with its number written large.
QString writePdf(const QString& path, int pages)
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A5));
    // At 72 dpi one device unit is one point, so the 300 x 400 text box sits inside the A5 page
    // (about 420 x 595 points).
    writer.setResolution(72);
    QPainter painter(&writer);
    for (int i = 0; i < pages; ++i) {
        // newPage is only called between pages, so the file has exactly `pages` pages.
        if (i > 0)
            writer.newPage();
        QFont font = painter.font();
        font.setPixelSize(120);
        painter.setFont(font);
        painter.drawText(QRect(0, 0, 300, 400), Qt::AlignCenter, QString::number(i + 1));
    }
    // Ending the painter finishes the file before the path is handed to loadPdf.
    painter.end();
    return path;
}

// A cropper that cuts the top-left corner of the picture, or cancels.
class CornerCropper : public PhotoPlatform
{
public:
    // The other platform calls grant permission at once and answer pickers with no path, so no
    // test ever waits on a dialog.
    Permission storagePermissionStatus() override { return Permission::Granted; }
    void requestStoragePermission(std::function<void(Permission)> answer) override { answer(Permission::Granted); }
    void pickImage(QWidget*, Source, PathCallback done) override { done(std::nullopt); }
    void pickMedia(QWidget*, PathCallback done) override { done(std::nullopt); }
    void cropImage(QWidget*, const QString& path, PathCallback done) override
    {
        // The path is recorded before the cancel check, so cancelled crops are counted in asked as
        // well.
        asked.append(path);
        if (cancel) {
            done(std::nullopt);
            return;
        }
        const QString out = QDir(folder).filePath(QStringLiteral("crop%1.jpg").arg(asked.size()));
        QImage(path).copy(0, 0, 200, 100).save(out, "JPEG", 90);
        done(out);
    }

    // Must be set before the first crop; outputs are written here.
    QString folder;
    QStringList asked;
    // Once true, every later crop answers with no path.
    bool cancel = false;
};

class PdfImportTest : public testsupport::NavigatorTest
{
protected:
    void SetUp() override
    {
        // The base fixture runs first, so db() is usable for the baseline note count.
        NavigatorTest::SetUp();
        ASSERT_TRUE(files.isValid());
        // Baseline for tests that check how many notes a run added.
        notesBefore = db().count("notes");
    }
    LxPDFImportWidget* open()
    {
        auto* page = new LxPDFImportWidget([this] { ++closed; });
        // The spy is replaced on each open, so finished->count() starts from zero for every page a
        // looped test opens.
        finished = std::make_unique<QSignalSpy>(page, &LxPDFImportWidget::quickRunFinished);
        app().routerPush(navigator, page);
        return page;
    }
    int decksNamed(const QString& name)
    {
        int found = 0;
        // A bool adds as 0 or 1, so the result is the number of decks with exactly this name.
        for (const QVariant& deck : DecksService(db()).getAllDecks())
            found += deck.toMap().value("name").toString() == name;
        return found;
    }
    qint64 deckIdNamed(const QString& name)
    {
        for (const QVariant& deck : DecksService(db()).getAllDecks())
            if (deck.toMap().value("name").toString() == name)
                return deck.toMap().value("id").toLongLong();
        // 0 means no deck has the name; callers assert it is nonzero.
        return 0;
    }
    // A deck name made of the file's name and the epoch seconds of the run.
    static void expectNameWithSeconds(const QString& name, const QString& file, qint64 secondsBefore)
    {
        // The name must be the file name followed directly by digits, e.g. file "two.pdf" and name
        // "two.pdf123" give mid "123".
        ASSERT_TRUE(name.startsWith(file)) << name.toStdString();
        bool number = false;
        // toLongLong fails on any extra character, such as a separator between name and number.
        const qint64 seconds = name.mid(file.size()).toLongLong(&number);
        ASSERT_TRUE(number) << name.toStdString();
        // The seconds must fall between the moment before the run and now.
        EXPECT_GE(seconds, secondsBefore);
        EXPECT_LE(seconds, TimeUtil::nowSecond());
    }
    QString userFile(const QString& name) { return QDir(FileService::getUserFilePath()).filePath(name); }
    static QStringList stagedRuns()
    {
        // Hidden folders are listed too, so a run's staging folder counts whatever its name; an
        // empty list means no run left anything staged.
        return QDir(MediaStaging::rootFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    }

    QTemporaryDir files;
    qint64 notesBefore = 0;
    // Spy on quickRunFinished; its first argument is the number of cards made.
    std::unique_ptr<QSignalSpy> finished;
    // Times the close callback of the last opened page has run.
    int closed = 0;
};

TEST_F(PdfImportTest, QuickModeMakesOnePictureCardPerPageInADeckNamedAfterTheFile)
{
    LxPDFImportWidget* page = open();
    const int decksBefore = DecksService(db()).getAllDecks().size();
    // The file name is not ASCII, to check that it reaches the label and the deck name unchanged.
    page->loadPdf(writePdf(files.filePath("讲义.pdf"), 3));
    EXPECT_EQ(page->pageCount(), 3);
    EXPECT_EQ(page->findChild<QLabel*>("pdfPageIndicator")->text(), "1/3");
    EXPECT_EQ(page->findChild<QPushButton*>("pdfFileLabel")->text(), "讲义.pdf");

    QList<double> progress;
    QList<bool> actionsEnabled;
    // Records, at each progress step, whether any of the three action buttons could be pressed.
    QObject::connect(page, &LxPDFImportWidget::progressShown, page, [&](double value) {
        progress.append(value);
        actionsEnabled.append(page->findChild<QPushButton*>("pdfQuickRun")->isEnabled()
            || page->findChild<QPushButton*>("pdfPageByPage")->isEnabled()
            || page->findChild<QPushButton*>("pdfDeckRow")->isEnabled());
    });
    testsupport::LogCapture log;
    page->renderPdfImage();
    ASSERT_TRUE(testsupport::waitUntil([&] { return finished->count() == 1; }, 60000));
    EXPECT_EQ(finished->at(0).at(0).toInt(), 3);
    // Four steps for three pages: two at 0, then one after each page but the last.
    EXPECT_EQ(progress, (QList<double> { 0.0, 0.0, 1.0 / 3, 2.0 / 3 }));
    // At every step all three actions are disabled.
    EXPECT_EQ(actionsEnabled, QList<bool>(4, false));
    EXPECT_FALSE(page->findChild<QWidget*>("pdfProgressOverlay")->isVisible());
    EXPECT_TRUE(page->findChild<QPushButton*>("pdfQuickRun")->isEnabled());
    // Toasts are read from the log under the "errrorText:" prefix, spelled as the page writes it.
    EXPECT_TRUE(log.contains("errrorText:" + changeLangeString("批量制卡成功")));

    EXPECT_EQ(DecksService(db()).getAllDecks().size(), decksBefore + 1);
    ASSERT_TRUE(page->targetDeck());
    EXPECT_EQ(page->targetDeck()->value("name").toString(), "讲义.pdf");
    const auto rows = db().rawQuery("SELECT n.flds, n.sfld, c.did, c.queue FROM notes n JOIN cards c ON c.nid = n.id "
                                    "WHERE c.did = ? ORDER BY n.id", { page->targetDeck()->value("id") });
    ASSERT_EQ(rows.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const QString name = rows[i]["sfld"].toString();
        EXPECT_EQ(rows[i]["flds"].toString(),
            QStringLiteral("<figure class=\"image\"><img src=\"%1\"></figure> ").arg(name) + kSep);
        EXPECT_EQ(rows[i]["did"].toLongLong(), page->targetDeck()->value("id").toLongLong());
        EXPECT_EQ(rows[i]["queue"].toInt(), 0);
        // The page's picture, sharp: twice the page's size in points (A5: 420 x 595).
        const QImage picture(userFile(name));
        ASSERT_FALSE(picture.isNull()) << name.toStdString();
        // Each picture is twice the page's point size, within 2 pixels for rounding.
        EXPECT_NEAR(picture.width(), 2 * 420, 2);
        EXPECT_NEAR(picture.height(), 2 * 595, 2);
    }
    // Pages in order: the first page's picture differs from the second's.
    EXPECT_NE(QImage(userFile(rows[0]["sfld"].toString())), QImage(userFile(rows[1]["sfld"].toString())));

    // The page's deck is only ever the one the user picked: its row still asks for one, and a
    // second run of the file makes a deck of its own, the file's name being taken now.
    EXPECT_FALSE(page->pickedDeck());
    EXPECT_EQ(page->findChild<QLabel*>("pdfDeckName")->text(), changeLangeString("选择一个记忆库（不选择会新建）"));
    const QVariant firstDeck = page->targetDeck()->value("id");
    const qint64 secondsBefore = TimeUtil::nowSecond();
    // The second run of the same file without a picked deck finds "讲义.pdf" taken, so it gets the
    // seconds-suffixed name.
    page->renderPdfImage();
    ASSERT_TRUE(testsupport::waitUntil([&] { return finished->count() == 2; }, 60000));
    ASSERT_TRUE(page->targetDeck());
    EXPECT_NE(page->targetDeck()->value("id"), firstDeck);
    expectNameWithSeconds(page->targetDeck()->value("name").toString(), "讲义.pdf", secondsBefore);
    EXPECT_EQ(decksNamed("讲义.pdf"), 1);
    EXPECT_EQ(DecksService(db()).getAllDecks().size(), decksBefore + 2);
    // Three notes per run, six in all, split evenly between the two decks.
    EXPECT_EQ(db().count("notes"), notesBefore + 6);
    EXPECT_EQ(db().count("cards", "did = ?", { firstDeck }), 3);
    EXPECT_EQ(db().count("cards", "did = ?", { page->targetDeck()->value("id") }), 3);
    // Nothing of the runs is left aside.
    EXPECT_TRUE(stagedRuns().isEmpty());
}

// Two files on one page without a chosen deck: each file's cards go into the deck named after it.
TEST_F(PdfImportTest, EachFileOnOnePageGetsItsOwnDeck)
{
    LxPDFImportWidget* page = open();
    const struct {
        const char* file;
        int pages;
    } runs[] = { { "alpha.pdf", 1 }, { "beta.pdf", 2 } };
    // Counted before the wait because the same page's spy accumulates across both runs.
    int finishedRuns = 0;
    for (const auto& run : runs) {
        page->loadPdf(writePdf(files.filePath(run.file), run.pages));
        page->renderPdfImage();
        ++finishedRuns;
        ASSERT_TRUE(testsupport::waitUntil([&] { return finished->count() == finishedRuns; }, 60000)) << run.file;
        ASSERT_TRUE(page->targetDeck()) << run.file;
        // Each run without a picked deck makes a deck named after the file loaded at that time.
        EXPECT_EQ(page->targetDeck()->value("name").toString(), run.file);
    }
    for (const auto& run : runs) {
        SCOPED_TRACE(run.file);
        EXPECT_EQ(decksNamed(run.file), 1);
        const qint64 deck = deckIdNamed(run.file);
        ASSERT_NE(deck, 0);
        EXPECT_EQ(db().count("cards", "did = ?", { deck }), run.pages);
    }
    // The decks made for runs never become the picked deck.
    EXPECT_FALSE(page->pickedDeck());
}

// A file whose name a deck has already: the new deck is called after it with the epoch seconds
// of the run, on every page.
TEST_F(PdfImportTest, ATakenDeckNameGetsTheEpochSecondsAfterIt)
{
    // Takes the file's name before any run, so the run must add the seconds suffix.
    ASSERT_TRUE(DecksService(db()).createDecks("two.pdf", QString()).ok());
    const QString pdf = writePdf(files.filePath("two.pdf"), 2);
    LxPDFImportWidget* page = open();
    page->loadPdf(pdf);
    const qint64 secondsBefore = TimeUtil::nowSecond();
    page->renderPdfImage();
    ASSERT_TRUE(testsupport::waitUntil([&] { return finished->count() == 1; }, 60000));
    EXPECT_EQ(finished->at(0).at(0).toInt(), 2);
    ASSERT_TRUE(page->targetDeck());
    const QString name = page->targetDeck()->value("name").toString();
    expectNameWithSeconds(name, "two.pdf", secondsBefore);
    EXPECT_EQ(decksNamed(name), 1);
    EXPECT_EQ(db().count("cards", "did = ?", { page->targetDeck()->value("id") }), 2);
    // The existing deck is left as it was; no second deck of that exact name appears.
    EXPECT_EQ(decksNamed("two.pdf"), 1);
}

// A long run on its worker: the page answers, shows its progress, and its cancel gives the run up
// with nothing kept (no card, no deck, no picture). A run stopped with every background job (the
// collection closing, the program's end) ends the same way, never with the pages done so far.
TEST_F(PdfImportTest, ACancelledQuickRunKeepsNothing)
{
    const struct {
        const char* name;
        // How the run is stopped while it is in progress.
        std::function<void(LxPDFImportWidget*)> stop;
    } cases[] = {
        { "the cancel button",
            [](LxPDFImportWidget* page) {
                auto* cancel = page->findChild<QPushButton*>("pdfCancelRun");
                ASSERT_TRUE(cancel->isVisible());
                QTest::mouseClick(cancel, Qt::LeftButton);
            } },
        { "every job stopped", [](LxPDFImportWidget*) { background::stopAll(); } },
    };
    // 400 pages so the run is still going when it is stopped after its first page.
    const QString pdf = writePdf(files.filePath("long.pdf"), 400);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LxPDFImportWidget* page = open();
        page->loadPdf(pdf);
        const int decksBefore = DecksService(db()).getAllDecks().size();
        // Media files before the run; after the stop the folder must list exactly the same files.
        const QStringList mediaBefore = QDir(FileService::getUserFilePath()).entryList(QDir::Files | QDir::Hidden);
        testsupport::LogCapture log;
        bool cancelled = false;
        QObject::connect(page, &LxPDFImportWidget::progressShown, page, [&](double value) {
            // Stops only once, on the first step after a page is done (value above 0); later
            // signals are ignored.
            if (value > 0 && !cancelled) {
                cancelled = true;
                c.stop(page);
            }
        });
        page->renderPdfImage();
        // renderPdfImage returns while the worker is still running, with one staging folder
        // already in use.
        EXPECT_TRUE(page->isBusy());
        EXPECT_EQ(stagedRuns().size(), 1);
        ASSERT_TRUE(testsupport::waitUntil([&] { return finished->count() == 1; }, 60000));
        EXPECT_TRUE(cancelled);
        // A stopped run reports 0 cards even though some pages were rendered.
        EXPECT_EQ(finished->at(0).at(0).toInt(), 0);
        EXPECT_TRUE(log.contains("errrorText:" + changeLangeString("已取消，没有制作卡片")));
        EXPECT_EQ(db().count("notes"), notesBefore);
        EXPECT_EQ(DecksService(db()).getAllDecks().size(), decksBefore);
        EXPECT_EQ(QDir(FileService::getUserFilePath()).entryList(QDir::Files | QDir::Hidden), mediaBefore);
        EXPECT_TRUE(stagedRuns().isEmpty());
        EXPECT_FALSE(page->findChild<QWidget*>("pdfProgressOverlay")->isVisible());
        EXPECT_FALSE(page->isBusy());
        // Popping the page and waiting for the navigator to drop back to one page lets the next
        // case start clean.
        App::routerPop(page);
        ASSERT_TRUE(testsupport::waitUntil([&] { return navigator->count() == 1; }));
    }
}

// Pages that render blank make no card, and the message names them.
TEST_F(PdfImportTest, BlankPagesMakeNoCardAndAreNamed)
{
    struct Case
    {
        const char* name;
        // False pages get no text drawn, so they render blank.
        QList<bool> drawn; // per page
        int cards;
        QString toast;
    };
    // Blank page numbers are 1-based; with several they are joined by "、", as in allBlank.
    const QString blankTwo = changeLangeString("第%1页是空白页，没有制卡").arg("2");
    const QString allBlank = changeLangeString("第%1页是空白页，没有制卡").arg("1、2");
    // With some cards made the toast is the success message, "，", then the blank-page message;
    // with none it is only the blank-page message.
    for (const Case& c : { Case { "one blank page", { true, false, true }, 2,
                               changeLangeString("批量制卡成功") + "，" + blankTwo },
             Case { "only blank pages", { false, false }, 0, allBlank } }) {
        SCOPED_TRACE(c.name);
        // Named by page count, so the two cases write different files.
        const QString path = files.filePath(QStringLiteral("blank%1.pdf").arg(c.drawn.size()));
        {
            QPdfWriter writer(path);
            writer.setPageSize(QPageSize(QPageSize::A5));
            writer.setResolution(72);
            QPainter painter(&writer);
            for (int i = 0; i < c.drawn.size(); ++i) {
                if (i > 0)
                    writer.newPage();
                if (c.drawn[i])
                    painter.drawText(QRect(0, 0, 300, 400), Qt::AlignCenter, QString::number(i + 1));
            }
        }
        LxPDFImportWidget* page = open();
        // A picked deck, so these cases make no deck and only card counts differ.
        page->setPickedDeck(QVariantMap { { "id", 1 }, { "name", "Default" } });
        page->loadPdf(path);
        const qint64 notes = db().count("notes");
        testsupport::LogCapture log;
        page->renderPdfImage();
        ASSERT_TRUE(testsupport::waitUntil([&] { return finished->count() == 1; }, 60000));
        EXPECT_EQ(finished->at(0).at(0).toInt(), c.cards);
        EXPECT_EQ(db().count("notes"), notes + c.cards);
        EXPECT_TRUE(log.contains("errrorText:" + c.toast)) << log.messages().join("\n").toStdString();
        App::routerPop(page);
        ASSERT_TRUE(testsupport::waitUntil([&] { return navigator->count() == 1; }));
    }
}

TEST_F(PdfImportTest, AChosenDeckReceivesTheCardsAndNoDeckIsMade)
{
    LxPDFImportWidget* page = open();
    page->setPickedDeck(QVariantMap { { "id", 1 }, { "name", "Default" } });
    EXPECT_EQ(page->findChild<QLabel*>("pdfDeckName")->text(), "Default");
    const int decksBefore = DecksService(db()).getAllDecks().size();
    page->loadPdf(writePdf(files.filePath("two.pdf"), 2));
    page->renderPdfImage();
    ASSERT_TRUE(testsupport::waitUntil([&] { return finished->count() == 1; }, 60000));
    EXPECT_EQ(finished->at(0).at(0).toInt(), 2);
    EXPECT_EQ(DecksService(db()).getAllDecks().size(), decksBefore);
    EXPECT_EQ(db().count("notes"), notesBefore + 2);
    // The two newest notes' cards all sit in one deck.
    EXPECT_EQ(db().rawQuery("SELECT DISTINCT did FROM cards WHERE nid IN (SELECT id FROM notes ORDER BY id DESC LIMIT 2)")
                  .size(),
        1);
    // That deck is the picked one, id 1.
    EXPECT_EQ(db().rawQuery("SELECT did FROM cards ORDER BY id DESC LIMIT 1").first()["did"].toLongLong(), 1);
}

TEST_F(PdfImportTest, QuickModeIsRefusedBeforeAnythingIsMade)
{
    struct Case
    {
        const char* name;
        QString file; // empty: none picked
        QString toast;
    };
    // The file starts like a PDF but its body cannot be parsed.
    QFile broken(files.filePath("broken.pdf"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("%PDF-1.4 this is not a document");
    broken.close();
    for (const Case& c : { Case { "no file", QString(), changeLangeString("请先上传PDF文件") },
             Case { "unreadable file", broken.fileName(), changeLangeString("PDF文件无法打开") } }) {
        LxPDFImportWidget* page = open();
        const int decksBefore = DecksService(db()).getAllDecks().size();
        const QStringList mediaBefore = QDir(FileService::getUserFilePath()).entryList(QDir::Files);
        testsupport::LogCapture log;
        if (!c.file.isEmpty())
            page->loadPdf(c.file);
        // An unreadable file is not kept, so both cases reach renderPdfImage with no path.
        EXPECT_TRUE(page->pdfPath().isEmpty()) << c.name;
        page->renderPdfImage();
        // Even a refused run emits quickRunFinished, so the wait ends without the long timeout.
        ASSERT_TRUE(testsupport::waitUntil([&] { return finished->count() == 1; })) << c.name;
        EXPECT_TRUE(log.contains("errrorText:" + c.toast)) << c.name;
        EXPECT_EQ(DecksService(db()).getAllDecks().size(), decksBefore) << c.name;
        EXPECT_EQ(db().count("notes"), notesBefore) << c.name;
        EXPECT_EQ(QDir(FileService::getUserFilePath()).entryList(QDir::Files), mediaBefore) << c.name;
        EXPECT_FALSE(page->findChild<QWidget*>("pdfProgressOverlay")->isVisible()) << c.name;
        EXPECT_FALSE(page->isBusy()) << c.name;
        App::routerPop(page);
        ASSERT_TRUE(testsupport::waitUntil([&] { return navigator->count() == 1; }));
    }
}

TEST_F(PdfImportTest, PageByPageHandsTheCroppedPageToTheCoverEditorAndKeepsItsDeck)
{
    LxPDFImportWidget* page = open();
    page->loadPdf(writePdf(files.filePath("book.pdf"), 3));
    // Pages are 0-based here; the indicator shows them 1-based, so 1 reads "2/3".
    page->setCurrentPage(1);
    EXPECT_EQ(page->findChild<QLabel*>("pdfPageIndicator")->text(), "2/3");
    CornerCropper cropper;
    cropper.folder = files.path();
    // Installs the cropper for the rest of this test's scope.
    PhotoPlatform::Override platform(&cropper);
    QSignalSpy editors(page, &LxPDFImportWidget::coverEditorOpened);
    page->makeCurrentPageCard();
    ASSERT_EQ(editors.count(), 1);
    auto* editor = editors.at(0).at(0).value<LxImageCoverEditorWidget*>();
    ASSERT_TRUE(editor);
    EXPECT_EQ(navigator->top(), editor);
    const QString folder = QDir(FileService::getUserFilePath()).filePath(ImageCoverBundle::folderName());
    ASSERT_EQ(cropper.asked.size(), 1);
    // The cropper is handed the rendered page inside the cover bundle folder of the user media.
    EXPECT_EQ(QFileInfo(cropper.asked[0]).absolutePath(), folder);
    EXPECT_TRUE(QFile::exists(cropper.asked[0])); // the rendered page stays there
    // The editor's file is the cropper's 200 x 100 output, now in the bundle folder.
    EXPECT_EQ(QImage(QDir(folder).filePath(editor->fileName())).size(), QSize(200, 100));
    EXPECT_FALSE(QFile::exists(files.filePath("crop1.jpg")));
    // Page-by-page also makes the file-named deck when none is picked, and hands its id to the
    // editor.
    ASSERT_TRUE(page->targetDeck());
    EXPECT_EQ(page->targetDeck()->value("name").toString(), "book.pdf");
    EXPECT_EQ(editor->deckId(), page->targetDeck()->value("id").toLongLong());

    QSignalSpy shown(editor, &LxImageCoverEditorWidget::pictureShown);
    QSignalSpy stored(editor, &LxImageCoverEditorWidget::stored);
    ASSERT_TRUE(testsupport::waitUntil([&] { return shown.count() == 1; }, 60000));
    std::optional<QVariant> drawn;
    // The call's result is not checked; the stored signal below is what the test waits on.
    editor->webView()->page()->runJavaScript(
        "coverEditor.draw(10, 10, 60, 40) && coverEditor.save()", [&](const QVariant& v) { drawn = v; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return stored.count() == 1; }, 60000));
    // The stored signal's second argument is the new card's id; that card is in the page's deck.
    EXPECT_EQ(db().queryOne("cards", "id = ?", { stored.at(0).at(1) })->value("did").toLongLong(),
        page->targetDeck()->value("id").toLongLong());
    // After saving, the editor leaves and the import page is back on top.
    ASSERT_TRUE(testsupport::waitUntil([&] { return navigator->top() == page; }));

    // The next page without a chosen deck goes to the same deck; a cancelled crop makes nothing.
    const QVariant firstDeck = page->targetDeck()->value("id");
    page->setCurrentPage(2);
    page->makeCurrentPageCard();
    ASSERT_EQ(editors.count(), 2);
    // The second page reuses the first page's deck instead of making another.
    EXPECT_EQ(editors.at(1).at(0).value<LxImageCoverEditorWidget*>()->deckId(), firstDeck.toLongLong());
    EXPECT_EQ(decksNamed("book.pdf"), 1);
    // Pops the second editor so the page is on top for the cancelled crop.
    App::routerPop(editors.at(1).at(0).value<LxImageCoverEditorWidget*>());
    cropper.cancel = true;
    page->makeCurrentPageCard();
    // A cancelled crop opens no editor and leaves the page idle.
    EXPECT_EQ(editors.count(), 2);
    EXPECT_FALSE(page->isBusy());
}

// Share of the widget's pixels in the primary button's fill: plain text on the page has none.
double primaryFillShare(QWidget* widget)
{
    // Counts pixels exactly equal to the primary fill color; anti-aliased edges do not count.
    const QImage image = widget->grab().toImage();
    int filled = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            filled += image.pixelColor(x, y) == QColor("#9DFF4A");
    // A null grab has no pixels, so it returns 0 instead of dividing by zero.
    return image.isNull() ? 0 : double(filled) / (image.width() * image.height());
}

TEST_F(PdfImportTest, ThePdfAndAiPagesStartFromAVisibleButton)
{
    LxPDFImportWidget* page = open();
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->isVisible(); }));
    // Before any file is loaded the pick button is shown, and the file label is hidden.
    auto* start = page->findChild<QPushButton*>("pdfPickFile");
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(start->isVisible());
    EXPECT_EQ(start->text(), changeLangeString("上传PDF文件"));
    // Over half the button's pixels are in the primary fill color.
    EXPECT_GT(primaryFillShare(start), 0.5);
    EXPECT_FALSE(page->findChild<QPushButton*>("pdfFileLabel")->isVisible());
    // Once a file is open the pages take the place; the file name stays the way to change it.
    page->loadPdf(writePdf(files.filePath("one.pdf"), 1));
    // Loading a file hides the pick button and shows the file label in its place.
    EXPECT_FALSE(start->isVisible());
    EXPECT_TRUE(page->findChild<QPushButton*>("pdfFileLabel")->isVisible());
    App::routerPop(page);

    // The AI page is checked the same way for its upload button.
    auto* ai = new LxAICreatCardsWidget({});
    app().routerPush(navigator, ai);
    ASSERT_TRUE(testsupport::waitUntil([&] { return ai->isVisible(); }));
    auto* upload = ai->findChild<QPushButton*>("aiUploadFile");
    ASSERT_NE(upload, nullptr);
    EXPECT_TRUE(upload->isVisible());
    EXPECT_GT(primaryFillShare(upload), 0.5);
    App::routerPop(ai);
}

TEST_F(PdfImportTest, TheFileLabelShowsTheFirstTenCharactersAndTheCallbackRunsOnClose)
{
    LxPDFImportWidget* page = open();
    EXPECT_EQ(page->findChild<QPushButton*>("pdfFileLabel")->text(), changeLangeString("上传PDF文件"));
    // Before a file is loaded the page-by-page button has no text.
    EXPECT_EQ(page->findChild<QPushButton*>("pdfPageByPage")->text(), "");
    EXPECT_EQ(page->findChild<QLabel*>("pdfDeckName")->text(), changeLangeString("选择一个记忆库（不选择会新建）"));
    page->loadPdf(writePdf(files.filePath("abcdefghijklmnopqrstu.pdf"), 1));
    // The label keeps the first ten characters of the full file name, extension included:
    // "abcdefghijklmnopqrstu.pdf" becomes "abcdefghij".
    EXPECT_EQ(page->findChild<QPushButton*>("pdfFileLabel")->text(), "abcdefghij");
    EXPECT_EQ(page->findChild<QPushButton*>("pdfPageByPage")->text(), changeLangeString("逐页制作"));
    App::routerPop(page);
    // Popping the page runs the close callback given in open() exactly once.
    EXPECT_TRUE(testsupport::waitUntil([&] { return closed == 1; }));
}

} // namespace

} // namespace pdf_import_test

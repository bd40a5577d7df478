/*
 * Drives the backup, media and audio-cache pages of the Mine section through real clicks in a
 * shown window, and checks lists, toasts, files on disk and selection state. MinePagesTest opens a
 * collection, puts a Navigator holding one placeholder page into a 480x800 window and sends toasts
 * there, so pushed pages become visible and toasts land in the captured log. Its helpers push a
 * page and wait until it is on top, click buttons by object name, and press the confirm button of
 * whichever overlay is visible. Lists and file work finish later, so tests poll with waitUntil.
 * MediaManagerTest adds the user file folder, where media files are written.
 */
#include "App.h"
#include "common/Translations.h"
#include "component/ClipPlayer.h"
#include "component/Navigator.h"
#include "component/OverlayRoute.h"
#include "core/CollectionFixture.h"
#include "page/Mine/LxMineAudioManagerWidget.h"
#include "page/Mine/LxMineDataBaseWidget.h"
#include "page/Mine/LxMineMediaManagerWidget.h"
#include "service/collection/CollectionBackups.h"
#include "service/collection/CollectionFile.h"
#include "service/files/FileService.h"
#include "service/speech/SpeechSynthesizer.h"
#include "support/LogCapture.h"
#include "support/QtWait.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace mine_file_pages_test {

namespace {

// ASSERT_TRUE in a void helper returns from this helper only, so a failed open skips the write but
// lets the calling test go on and fail later.
void writeFile(const QString& path, qint64 bytes = 16)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(bytes, 'm'));
}

// A shown text in the interface's language.
QString shown(const char* chinese) { return changeLangeString(QString::fromUtf8(chinese)); }
// Toasts reach the captured log as this prefix plus the translated text, so tests find a toast by
// searching the log.
QString toast(const char* chinese) { return "errrorText:" + shown(chinese); }

// Keeps the entries' order, so comparing the result with a list also checks the page's sort order.
QStringList namesOf(const QList<LocalFiles::Entry>& entries)
{
    QStringList names;
    for (const auto& entry : entries)
        names << entry.fileName;
    return names;
}

class MinePagesTest : public CollectionTest {
protected:
    void SetUp() override
    {
        CollectionTest::SetUp();
        // The collection is open before any page is pushed, and tests call db() directly to seed
        // or empty tables.
        openCollection();
        window.resize(480, 800);
        navigator = new Navigator(&window);
        navigator->resize(480, 800);
        // The placeholder gives the navigator a top widget, which open() passes to routerPush as
        // the page to push over.
        navigator->push(new QWidget);
        window.show();
        app().setToastHost(&window);
    }
    void TearDown() override
    {
        // The share handler is static, so it is cleared here; otherwise a lambda capturing a
        // finished test's locals would stay set for the next test.
        LxMineAudioManagerWidget::setShareHandler({});
        delete navigator;
        navigator = nullptr;
        CollectionTest::TearDown();
    }

    template <typename Page> Page* open()
    {
        auto* page = new Page;
        app().routerPush(navigator->top(), page);
        // EXPECT rather than ASSERT: a page that never shows is reported but still returned, and
        // the test carries on.
        EXPECT_TRUE(testsupport::waitUntil([&] { return navigator->top() == page && page->isVisible(); }));
        return page;
    }
    static void click(QWidget* in, const char* name)
    {
        auto* button = in->findChild<QPushButton*>(name);
        // The streamed name says which object name was not found.
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // Presses the confirm button of the open confirmation.
    void confirm()
    {
        QPushButton* ok = nullptr;
        // A QPointer goes null if the route is destroyed, so the closing wait accepts both a
        // hidden and a deleted overlay.
        QPointer<OverlayRoute> shown;
        // Several overlays may exist at once. Only a visible one holding a confirmOk button
        // counts, and ok keeps that button when the poll succeeds.
        ASSERT_TRUE(testsupport::waitUntil([&] {
            for (OverlayRoute* route : window.findChildren<OverlayRoute*>())
                if (route->isVisible() && (ok = route->findChild<QPushButton*>("confirmOk"))) {
                    shown = route;
                    return true;
                }
            return false;
        }));
        QTest::mouseClick(ok, Qt::LeftButton);
        ASSERT_TRUE(testsupport::waitUntil([&] { return !shown || !shown->isVisible(); }));
    }
    static QString label(QWidget* in, const char* name)
    {
        auto* found = in->findChild<QLabel*>(name);
        // A missing label gives an empty string, so the comparison fails with a readable value
        // rather than a null dereference.
        return found ? found->text() : QString();
    }

    QWidget window;
    Navigator* navigator = nullptr;
    // Captures log output for the whole test, including the toast lines built by toast().
    testsupport::LogCapture log;
};

// Backups page

TEST_F(MinePagesTest, TheBackupsPageListsCopiesNewestFirstAndMakesOne)
{
    // The page lists the files placed directly in this folder before it opens.
    const QString folder = CollectionFile::backupFolder();
    QDir().mkpath(folder);
    writeFile(folder + "/1714521600000.anki2", 5 * 1048576);
    writeFile(folder + "/1714608000.anki2", 1024);
    auto* page = open<LxMineDataBaseWidget>();
    auto cells = page->findChildren<QWidget*>("LxMineDataCellWidget");
    ASSERT_EQ(cells.size(), 2);
    // Rows come newest first, so the second file written is the first row.
    EXPECT_EQ(label(cells[0], "backupTime"), shown("备份日期：") + "2024-05-02 08:00:00");
    EXPECT_EQ(label(cells[1], "backupTime"), shown("备份日期：") + "2024-05-01 08:00:00");
    // 5 * 1048576 bytes divided by 1048576 gives 5, printed with two decimals and an M.
    EXPECT_EQ(label(cells[1], "backupSize"), shown("文件大小：") + "5.00M");

    click(page, "createBackup");
    // Creating a backup finishes later, so the list is polled until it holds three entries.
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->backupList().size() == 3; }));
    EXPECT_TRUE(log.contains(toast("创建备份成功")));
    // Now is later than both: the new copy is the first row.
    EXPECT_EQ(page->backupList().first().timeStr, "2024-05-10 09:30:00");
    // The rows are rebuilt after the list changes, so they are waited for separately.
    EXPECT_TRUE(testsupport::waitUntil([&] { return page->findChildren<QWidget*>("LxMineDataCellWidget").size() == 3; }));
}

TEST_F(MinePagesTest, RestoringFromTheRowBringsTheNotesBackAndDeletingRemovesTheCopy)
{
    // The note count before the copy is what a successful restore must bring back after cards and
    // notes are emptied.
    const qint64 notes = db().count("notes");
    const ResultOf<QString> made = CollectionBackups::create(db());
    ASSERT_TRUE(made.ok());
    db().deleteRows("cards");
    db().deleteRows("notes");
    // Moves the clock forward, so the copy the restore keeps of the current state is later than
    // made and sorts before it.
    setNow(now() + 60000);
    auto* page = open<LxMineDataBaseWidget>();
    ASSERT_EQ(page->backupList().size(), 1);

    click(page, "restoreBackup");
    // The English interface names what the button does: it restores, it does not resume.
    QPushButton* ok = nullptr;
    // This is the same search confirm() makes, but it only reads the button's text before
    // confirm() presses it.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        for (OverlayRoute* route : window.findChildren<OverlayRoute*>())
            if (route->isVisible() && (ok = route->findChild<QPushButton*>("confirmOk")))
                return true;
        return false;
    }));
    EXPECT_EQ(ok->text(), "Restore");
    confirm();
    ASSERT_TRUE(testsupport::waitUntil([&] { return db().count("notes") == notes; }));
    EXPECT_TRUE(log.contains(toast("恢复备份成功")));
    // The copies ran on a worker behind the progress panel, which went to its end and closed.
    EXPECT_FALSE(page->isRestoring());
    // The progress label keeps its final text after the panel closes, and that text ends at 100%.
    EXPECT_EQ(page->findChild<QLabel*>("restoreProgressText")->text(), shown("正在恢复备份") + " 100%");
    // The state just replaced is kept as the newest copy.
    ASSERT_EQ(page->backupList().size(), 2);
    // made is now the older of the two copies, so it is the last row.
    EXPECT_EQ(page->backupList().last().fileName, QFileInfo(made.data).fileName());

    // Deleting the first row (the copy of the emptied collection).
    const QString first = page->backupList().first().fileName;
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->findChildren<QWidget*>("LxMineDataCellWidget").size() == 2; }));
    QWidget* firstRow = nullptr;
    // findChildren does not return rows in screen order, so the first row is the one with the
    // smallest y.
    for (QWidget* cell : page->findChildren<QWidget*>("LxMineDataCellWidget"))
        if (!firstRow || cell->y() < firstRow->y())
            firstRow = cell;
    click(firstRow, "deleteBackup");
    confirm();
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->backupList().size() == 1; }));
    // Deleting removes the file itself from the backup folder, not only its row.
    EXPECT_FALSE(QFileInfo::exists(CollectionFile::backupFolder() + "/" + first));
    EXPECT_TRUE(log.contains(toast("删除成功")));
}

TEST_F(MinePagesTest, ADamagedBackupIsRefusedWithAMessageAndNothingChanges)
{
    const QString folder = CollectionFile::backupFolder();
    QDir().mkpath(folder);
    // 8192 bytes of one repeated letter is not a readable collection, so the restore must refuse
    // it.
    writeFile(folder + "/1714521600000.anki2", 8192);
    // Cards are emptied so that any restore would show as a change in the count.
    db().deleteRows("cards");
    auto* page = open<LxMineDataBaseWidget>();
    click(page, "restoreBackup");
    confirm();
    ASSERT_TRUE(testsupport::waitUntil([&] { return log.contains(toast("备份文件已损坏，无法恢复")); }));
    EXPECT_FALSE(page->isRestoring());
    // The refusal leaves the collection as it was, with no cards.
    EXPECT_EQ(db().count("cards"), 0);
    EXPECT_FALSE(log.contains(toast("恢复备份成功")));
}

// Media manager

class MediaManagerTest : public MinePagesTest {
protected:
    void SetUp() override
    {
        MinePagesTest::SetUp();
        // Media files for these tests are written to the user file folder.
        m_folder = FileService::getUserFilePath();
    }
    QString m_folder;
};

TEST_F(MediaManagerTest, ShowsPagesOfTwentyAsTheListIsScrolledToItsEnd)
{
    // Writes m00 to m44; arg(i, 2, 10, '0') pads each number to two digits.
    for (int i = 0; i < 45; ++i)
        writeFile(m_folder + QStringLiteral("/m%1.jpg").arg(i, 2, 10, QLatin1Char('0')));
    // viewer.html and the cache subfolder sit in the same folder, yet the total stays 45, so
    // neither is listed.
    writeFile(m_folder + "/viewer.html");
    QDir().mkpath(m_folder + "/content_play_cache");
    auto* page = open<LxMineMediaManagerWidget>();
    EXPECT_EQ(page->totalFileList().size(), 45);
    // The first page shows 20 of the 45 files.
    EXPECT_EQ(page->shownFileList().size(), 20);
    EXPECT_FALSE(namesOf(page->totalFileList()).contains("viewer.html"));

    auto* scroll = page->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    int end = 0;
    // Each scroll to the end adds a page: 20 become 40, then the remaining 5 make 45.
    for (int expected : { 40, 45 }) {
        // Once the rows shown so far are laid out, the list is scrolled to its new end.
        ASSERT_TRUE(testsupport::waitUntil([&] { return scroll->verticalScrollBar()->maximum() > end; }));
        end = scroll->verticalScrollBar()->maximum();
        scroll->verticalScrollBar()->setValue(end);
        EXPECT_EQ(page->shownFileList().size(), expected);
    }
    // A further load with nothing left logs the no-more-data marker and keeps 45 rows.
    page->getDataList(true);
    EXPECT_EQ(page->shownFileList().size(), 45);
    EXPECT_TRUE(log.contains("dataList>totalFileList_NoMoreData"));
    EXPECT_TRUE(testsupport::waitUntil([&] { return page->findChildren<QWidget*>("LxMineMediaCellWidget").size() == 45; }));
}

TEST_F(MediaManagerTest, AnEmptyFolderSaysSoInOneLineAndTheLineGoesOnceAFileIsThere)
{
    // Each case names the page, the folder it reads and its empty-state text before translation.
    const struct {
        const char* name;
        bool audio;
        QString folder;
        QString text;
    } cases[] = {
        { "media", false, m_folder, "还没有媒体文件，卡片里的图片、音频和视频会出现在这里" },
        { "audio cache", true, SpeechSynthesizer::cacheFolder(), "还没有缓存的朗读音频，朗读过的内容会缓存在这里" },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // Both pages share the MineFileManagerPage base, so one loop checks either through it.
        MineFileManagerPage* page = row.audio ? static_cast<MineFileManagerPage*>(open<LxMineAudioManagerWidget>())
                                              : open<LxMineMediaManagerWidget>();
        ASSERT_TRUE(page->totalFileList().isEmpty());
        EXPECT_TRUE(page->showsEmptyState());
        auto* line = page->findChild<QLabel*>("fileListEmpty");
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->text(), changeLangeString(row.text));
        EXPECT_TRUE(line->isVisible());

        // The folder may not exist yet, since the page was shown empty.
        QDir().mkpath(row.folder);
        writeFile(row.folder + "/one.mp3");
        // A reload with getDataList(false) picks up the new file and hides the empty line.
        page->getDataList(false);
        EXPECT_EQ(page->totalFileList().size(), 1);
        EXPECT_FALSE(page->showsEmptyState());
        EXPECT_FALSE(line->isVisible());
        // Popping returns to the placeholder, so the next case opens from the same state.
        App::routerPop(page);
    }
}

TEST_F(MediaManagerTest, AWindowTallerThanTheShownRowsShowsTheNextPagesWithoutAScroll)
{
    for (int i = 0; i < 45; ++i)
        writeFile(m_folder + QStringLiteral("/t%1.jpg").arg(i, 2, 10, QLatin1Char('0')));
    // Twenty rows fit without a scroll bar; forty do not.
    window.resize(480, 2400);
    navigator->resize(480, 2400);
    auto* page = open<LxMineMediaManagerWidget>();
    auto* scroll = page->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    // With no scroll bar the page keeps loading pages: 20 rows fit in 2400 pixels, so it goes on
    // to 40.
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->shownFileList().size() == 40; }));
    // Once forty rows overflow the window, the next page waits for the end to be scrolled to.
    ASSERT_TRUE(testsupport::waitUntil([&] { return scroll->verticalScrollBar()->maximum() > 0; }));
    // waitForQueued lets any queued load run, showing that no third page arrives while the end is
    // out of view.
    ASSERT_TRUE(testsupport::waitForQueued());
    EXPECT_EQ(page->shownFileList().size(), 40);
    EXPECT_EQ(scroll->verticalScrollBar()->value(), 0);

    // A taller window brings the end of the forty into view: the last five follow.
    window.resize(480, 4200);
    navigator->resize(480, 4200);
    EXPECT_TRUE(testsupport::waitUntil([&] { return page->shownFileList().size() == 45; }));
    // The last five came from the end coming into view, not from a load past the end, so the
    // marker is absent.
    EXPECT_FALSE(log.contains("dataList>totalFileList_NoMoreData"));
}

TEST_F(MediaManagerTest, MarksUseSelectsTheUnusedAndDeletesOnlyTheSelection)
{
    // With all notes gone, only the note written below refers to media.
    db().deleteRows("notes");
    const qint64 did = createDeck("media");
    const qint64 cid = addCard(did, 0);
    // The field holds an img tag and a sound tag separated by \x1f. used 100%ba.jpg differs from
    // the referenced name only where the underscore stands, and it must come out unused.
    db().update("notes", { { "flds", QStringLiteral("<img src=\"used 100%_a.jpg\">\x1f[sound:voice.mp3]") } },
        "id = ?", { card(cid).value("nid") });
    for (const char* name : { "used 100%_a.jpg", "used 100%ba.jpg", "voice.mp3", "spare.png" })
        writeFile(m_folder + "/" + name);

    auto* page = open<LxMineMediaManagerWidget>();
    QMap<QString, bool> use;
    for (const auto& entry : page->shownFileList())
        use[entry.fileName] = entry.hasUse;
    EXPECT_EQ(use, (QMap<QString, bool> { { "spare.png", false }, { "used 100%_a.jpg", true },
                       { "used 100%ba.jpg", false }, { "voice.mp3", true } }));
    for (auto* cell : page->findChildren<QWidget*>("LxMineMediaCellWidget")) {
        // The row label is a translated prefix followed by the name, so the prefix's length is cut
        // off to get the name.
        const bool used = use.value(label(cell, "fileName").mid(shown("文件名称：").size()));
        EXPECT_NE(cell->findChild<QLabel*>(used ? "usedBadge" : "unusedBadge"), nullptr);
    }

    // A used file picked by hand stays selected when the unused ones are added.
    page->toggleSelected("voice.mp3");
    click(page, "selectUnused");
    EXPECT_EQ(QSet<QString>(page->selectedNames().begin(), page->selectedNames().end()),
        (QSet<QString> { "voice.mp3", "spare.png", "used 100%ba.jpg" }));
    // Unselecting voice.mp3 leaves spare.png and used 100%ba.jpg as the files to delete.
    page->toggleSelected("voice.mp3");

    click(page, "deleteFiles");
    confirm();
    // Two of the four files remain after the two selected ones are deleted.
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->totalFileList().size() == 2; }));
    EXPECT_TRUE(QFileInfo::exists(m_folder + "/used 100%_a.jpg"));
    EXPECT_TRUE(QFileInfo::exists(m_folder + "/voice.mp3"));
    EXPECT_FALSE(QFileInfo::exists(m_folder + "/spare.png"));
    // The deleted names stay selected.
    EXPECT_EQ(page->selectedNames().size(), 2);

    // "全选" selects every shown file, and again empties the selection.
    click(page, "selectAll");
    // Two files remain, so select-all selects those two.
    EXPECT_EQ(page->selectedNames().size(), 2);
    EXPECT_TRUE(page->selectedNames().contains("voice.mp3"));
    click(page, "selectAll");
    EXPECT_TRUE(page->selectedNames().isEmpty());
}

TEST_F(MediaManagerTest, ARowClickTogglesItsSelection)
{
    writeFile(m_folder + "/one.png");
    auto* page = open<LxMineMediaManagerWidget>();
    auto* cell = page->findChild<QWidget*>("LxMineMediaCellWidget");
    ASSERT_NE(cell, nullptr);
    // The click lands in the middle of the row rather than on a button, and it selects the row's
    // file.
    QTest::mouseClick(cell, Qt::LeftButton, {}, QPoint(cell->width() / 2, cell->height() / 2));
    EXPECT_EQ(page->selectedNames(), QStringList({ "one.png" }));
    // The row's own mark button toggles the same selection off again.
    click(cell, "selectMark");
    EXPECT_TRUE(page->selectedNames().isEmpty());
}

// Audio-cache manager

TEST_F(MinePagesTest, TheAudioCacheListsTheSpeechFilesAndExportsTheSelection)
{
    // Opened before the cache folder is written, the list is empty.
    auto* empty = open<LxMineAudioManagerWidget>();
    EXPECT_TRUE(empty->totalFileList().isEmpty());
    App::routerPop(empty);

    const QString cache = SpeechSynthesizer::cacheFolder();
    QDir().mkpath(cache);
    writeFile(cache + "/aa_voice.mp3", 2048);
    // 1048577 bytes shows as 1.00M after rounding, and 2048 bytes as 2.00KB.
    writeFile(cache + "/bb_voice.mp3", 1048577);
    QString shared;
    // The handler records the zip path instead of sharing it; TearDown clears it.
    LxMineAudioManagerWidget::setShareHandler([&](QWidget*, const QString& zip) { shared = zip; });
    auto* page = open<LxMineAudioManagerWidget>();
    EXPECT_EQ(namesOf(page->totalFileList()), QStringList({ "aa_voice.mp3", "bb_voice.mp3" }));
    auto cells = page->findChildren<QWidget*>("LxMineAudioCellWidget");
    ASSERT_EQ(cells.size(), 2);
    QStringList sizes;
    for (QWidget* cell : cells)
        sizes << label(cell, "fileSize");
    // Sorted because the order of cells is not the row order.
    sizes.sort();
    EXPECT_EQ(sizes, QStringList({ shown("文件大小：") + "1.00M", shown("文件大小：") + "2.00KB" }));

    // "播放" plays the row's file with the page's own player.
    for (QWidget* cell : cells)
        if (label(cell, "fileName").endsWith("aa_voice.mp3"))
            click(cell, "playAudio");
    // The player belongs to the page and exists once a row is played.
    ASSERT_NE(page->audioPreviewPlayer(), nullptr);
    EXPECT_EQ(page->audioPreviewPlayer()->source(), QUrl::fromLocalFile(cache + "/aa_voice.mp3"));

    page->toggleSelected("bb_voice.mp3");
    click(page, "exportAudio");
    // Exporting the selection builds a zip and hands its path to the handler.
    ASSERT_FALSE(shared.isEmpty());
    EXPECT_TRUE(shared.endsWith("/MerivaAudio.zip"));
    EXPECT_TRUE(QFileInfo(shared).size() > 0);
    // The cache folder itself is not written.
    EXPECT_EQ(QDir(cache).entryList(QDir::Files), QStringList({ "aa_voice.mp3", "bb_voice.mp3" }));

    // Delete acts on the selection, which still holds bb_voice.mp3 after the export.
    click(page, "deleteFiles");
    confirm();
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->totalFileList().size() == 1; }));
    EXPECT_EQ(QDir(cache).entryList(QDir::Files), QStringList({ "aa_voice.mp3" }));
}

} // namespace

} // namespace mine_file_pages_test

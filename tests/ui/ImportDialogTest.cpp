/*
 * These tests run ImportDialog over Anki-style packages written into a fresh folder, then check
 * its progress text, its summary, the opener callback and the rows that land in the collection.
 * ShellImportTest adds a Navigator and LxTabBarWidget shells, so that files handed over through
 * handlePluginAppleCall become pending ImportRequests that a shell imports. The ImportRequests
 * singleton and the app state are shared by all tests, so both are cleared or reset before
 * app().init() and again in TearDown.
 */
#include "component/ImportDialog.h"
#include "App.h"
#include "LxTabBarWidget.h"
#include "common/Global.h"
#include "common/OrderedJson.h"
#include "common/PluginAppleHandler.h"
#include "common/Translations.h"
#include "component/Navigator.h"
#include "page/home/Sarvi_HomeWidget.h"
#include "service/collection/CollectionChanges.h"
#include "service/collection/DbService.h"
#include "service/import/ImportRequests.h"
#include "service/import/PackageImportJob.h"
#include "support/LogCapture.h"
#include "support/PackageMaker.h"
#include "support/QtWait.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using testpackage::card;
using testpackage::deck;
using testpackage::group;
using testpackage::model;
using testpackage::note;

namespace {

class ImportDialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Requests are cleared before app().init() so that a file left pending by an earlier test
        // is not picked up by this test's app or shell.
        testenv::resetAppState();
        ImportRequests::instance().clear();
        app().init();
        globals::userFilePath = testenv::rootPath() + "/user";
        QDir().mkpath(globals::userFilePath);
        folder = testenv::rootPath() + "/packages";
        // The package folder is emptied and made again, so each test writes its zips into an empty
        // folder.
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
    }
    void TearDown() override
    {
        // Pending requests are cleared before the app state is reset, so that nothing queued here
        // reaches the next test.
        ImportRequests::instance().clear();
        testenv::resetAppState();
    }

    // A package of `count` notes, each with a card, in the decks "导入::一" and "导入::二".
    QString package(int count, const QString& name = "deck.apkg")
    {
        testpackage::Collection c;
        c.decks = OJson { { "71", deck(71, "导入::一", 5) }, { "72", deck(72, "导入::二", 5) } };
        c.models = OJson { { "61", model(61, "Vocab") } };
        c.dconf = OJson { { "5", group(5, "pkg") } };
        // Note i has id 1000 + i and its card has id 500000 + i; odd i go to deck 71 and even i to
        // deck 72. For a count of 3, cards 500000 and 500002 land in 72 and card 500001 in 71.
        for (int i = 0; i < count; ++i) {
            c.notes.append(note(1000 + i, 61, QStringLiteral("词%1").arg(i)));
            c.cards.append(card(500000 + i, 1000 + i, i % 2 ? 71 : 72));
        }
        const QString path = folder + "/" + name;
        // The media map is the empty JSON object, which is why the summaries expect a media count
        // of 0.
        testpackage::writeZip(path, { { "collection.anki2", testpackage::database(c) }, { "media", "{}" } });
        return path;
    }

    // Set in SetUp to rootPath()/packages; package() writes its zips here.
    QString folder;
};

TEST_F(ImportDialogTest, ShowsProgressAndTellsItsOpenerOnceThatTheImportSucceeded)
{
    QStringList shown;
    QList<bool> outcomes;
    ImportDialog dialog(
        PackageImportJob::Setup::forProgram(app(), globals::userFilePath),
        [&](bool ok) { outcomes.append(ok); }, package(300));
    dialog.setWorkFolder(testenv::rootPath() + "/work");
    // The dialog reports "Loading~" before it is shown and before any progress arrives.
    EXPECT_EQ(dialog.importProgressText(), "Loading~");
    EXPECT_EQ(dialog.size(), QSize(246, 160));
    QObject::connect(
        &dialog, &ImportDialog::progressChanged, [&](const QString& text) { shown.append(text); });
    QList<bool> finished;
    QObject::connect(&dialog, &ImportDialog::importFinished, [&](bool ok) { finished.append(ok); });
    dialog.show();
    // The wait allows 30 seconds for the 300-note import to emit importFinished.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !finished.isEmpty(); }, 30000));
    EXPECT_EQ(finished, QList<bool> { true });
    EXPECT_EQ(dialog.importProgressText(), "导入成功～");
    // The summary stays until the user closes it; only then is the opener told.
    EXPECT_EQ(dialog.summaryText(),
        QStringList({ changeLangeString("新增笔记 %1 条").arg(300), changeLangeString("更新笔记 %1 条").arg(0),
                        changeLangeString("媒体文件 %1 个").arg(0) })
            .join("\n"));
    auto* done = dialog.findChild<QPushButton*>("importDone");
    ASSERT_NE(done, nullptr);
    EXPECT_TRUE(done->isVisible());
    // importFinished has already fired, but the opener callback stays silent until the summary's
    // button is pressed.
    EXPECT_TRUE(outcomes.isEmpty());
    QTest::mouseClick(done, Qt::LeftButton);
    EXPECT_EQ(outcomes, QList<bool> { true });
    EXPECT_FALSE(shown.isEmpty());
    // The collection row the screens read already has the new decks.
    ASSERT_TRUE(CollectionChanges::cachedRow().has_value());
    const auto decks = OrderedJson::parseObject(CollectionChanges::cachedRow()->value("decks").toString());
    ASSERT_TRUE(decks.has_value());
    EXPECT_TRUE(decks->contains("71"));
    // All 300 cards landed, split 150 and 150 between decks 71 and 72 by the parity rule in
    // package().
    EXPECT_EQ(app().db().count("cards", "did IN (71, 72)"), 300);
}

TEST_F(ImportDialogTest, AFailureSaysWhatFailedAndTellsTheOpener)
{
    testsupport::LogCapture log;
    QFile file(folder + "/broken.apkg");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a zip");
    file.close();
    QList<bool> outcomes;
    ImportDialog dialog(
        PackageImportJob::Setup::forProgram(app(), globals::userFilePath),
        [&](bool ok) { outcomes.append(ok); }, file.fileName());
    dialog.setWorkFolder(testenv::rootPath() + "/work");
    // The dialog is never shown, yet the failure still reaches the opener callback, with no
    // summary to close first.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !outcomes.isEmpty(); }, 30000));
    EXPECT_EQ(outcomes, QList<bool> { false });
    EXPECT_TRUE(log.contains("errrorText:" + changeLangeString("文件解压失败~"))) << log.text().toStdString();
}

TEST_F(ImportDialogTest, TheSummaryOfAnImportAgainCountsTheNotesItLeftAlone)
{
    const QString path = package(12);
    // The same file is imported twice. The first run adds 12 notes; the second adds 0 and lists
    // the 12 as skipped.
    for (int run = 0; run < 2; ++run) {
        QList<bool> outcomes;
        ImportDialog dialog(
            PackageImportJob::Setup::forProgram(app(), globals::userFilePath),
            [&](bool ok) { outcomes.append(ok); }, path);
        dialog.setWorkFolder(testenv::rootPath() + "/work");
        dialog.show();
        ASSERT_TRUE(testsupport::waitUntil([&] { return !dialog.summaryText().isEmpty(); }, 30000));
        const QStringList lines = dialog.summaryText().split("\n");
        EXPECT_EQ(lines.value(0), changeLangeString("新增笔记 %1 条").arg(run == 0 ? 12 : 0));
        EXPECT_EQ(lines.contains(changeLangeString("跳过 %1 条（本机的更新）").arg(12)), run == 1);
        // Esc closes the summary like its button.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        EXPECT_EQ(outcomes, QList<bool> { true });
    }
    // After two runs there are still 12 notes of model 61, so the second import added no
    // duplicates.
    EXPECT_EQ(app().db().count("notes", "mid = 61"), 12);
}

TEST_F(ImportDialogTest, TheWindowKeepsRunningWhileALargePackageImports)
{
    // 20,000 notes make the import long enough to be seen in progress, so the wait below is raised
    // to 120 seconds.
    const QString path = package(20000);
    QList<bool> outcomes;
    QStringList seenWhileRunning;
    ImportDialog dialog(
        PackageImportJob::Setup::forProgram(app(), globals::userFilePath),
        [&](bool ok) { outcomes.append(ok); }, path);
    dialog.setWorkFolder(testenv::rootPath() + "/work");
    QObject::connect(&dialog, &ImportDialog::progressChanged, [&](const QString& text) {
        // Only texts emitted while the import runs are kept. Two or more "个笔记" lines show that
        // progress reached the event loop in steps.
        if (dialog.isRunning())
            seenWhileRunning.append(text);
    });
    QList<bool> finished;
    QObject::connect(&dialog, &ImportDialog::importFinished, [&](bool ok) { finished.append(ok); });
    dialog.show();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !finished.isEmpty(); }, 120000));
    EXPECT_EQ(finished, QList<bool> { true });
    // The event loop ran throughout: the panel showed the count moving, note by note pages.
    QStringList noteLines = seenWhileRunning.filter("个笔记");
    EXPECT_GE(noteLines.size(), 2) << seenWhileRunning.join(" | ").toStdString();
    EXPECT_EQ(app().db().count("notes", "mid = 61"), 20000);
}

class ShellImportTest : public ImportDialogTest {
protected:
    void SetUp() override
    {
        ImportDialogTest::SetUp();
        // With the event bus heard, an openUrl passed to handlePluginAppleCall becomes a pending
        // ImportRequests entry.
        ImportRequests::instance().listenToEventBus();
        navigator = new Navigator(&window);
        navigator->resize(800, 600);
        window.resize(800, 600);
        window.show();
    }
    void TearDown() override
    {
        // The navigator is deleted before the base TearDown clears requests and resets the app.
        delete navigator;
        ImportDialogTest::TearDown();
    }

    LxTabBarWidget* startShell()
    {
        auto* shell = new LxTabBarWidget;
        navigator->push(shell);
        return shell;
    }
    static QStringList homeRows(LxTabBarWidget* shell)
    {
        QStringList rows;
        auto* home = qobject_cast<Sarvi_HomeWidget*>(shell->currentPage());
        // An empty list is returned while the shell's current page is not the home page, so a
        // waitUntil over it keeps polling.
        if (!home)
            return rows;
        for (const DecksModel& model : home->decks())
            rows.append(model.deckMap.value("name").toString());
        return rows;
    }

    // Closes an import summary that is shown; true when there was one.
    bool closeSummary()
    {
        // Only a visible "importDone" button counts; buttons of summaries already closed are
        // skipped.
        for (auto* done : window.findChildren<QPushButton*>("importDone")) {
            if (done->isVisible()) {
                done->click();
                return true;
            }
        }
        return false;
    }

    QWidget window;
    Navigator* navigator = nullptr;
};

TEST_F(ShellImportTest, AFileGivenBeforeTheShellIsImportedOnceItIsShownAndOnlyOnce)
{
    const QString path = package(5);
    // The host hands the file over while the sign-in page is up.
    handlePluginAppleCall({ "openUrl", "file://" + path });
    ASSERT_TRUE(testsupport::waitUntil([] { return ImportRequests::instance().hasPending(); }));

    LxTabBarWidget* shell = startShell();
    ASSERT_TRUE(testsupport::waitUntil([&] { return shell->importRoute() != nullptr; }));
    // Starting the import switches the shell to tab 0, the home page.
    EXPECT_EQ(shell->currentIndex(), 0);
    // The imported deck is on the home list while the summary is still shown.
    ASSERT_TRUE(testsupport::waitUntil([&] { return homeRows(shell).contains("导入"); }, 30000));
    ASSERT_TRUE(testsupport::waitUntil([&] { return closeSummary(); }, 30000));
    ASSERT_TRUE(testsupport::waitUntil([&] { return shell->importRoute() == nullptr; }));
    EXPECT_FALSE(ImportRequests::instance().hasPending());

    // A second shell (after signing in again) does not import it again.
    LxTabBarWidget* again = startShell();
    QCoreApplication::processEvents();
    EXPECT_EQ(again->importRoute(), nullptr);
    EXPECT_EQ(app().db().count("notes", "mid = 61"), 5);
}

TEST_F(ShellImportTest, FilesOpenedWhileTheShellIsShownAreImportedOneAfterTheOther)
{
    LxTabBarWidget* shell = startShell();
    // Tab 2 is selected first, to show that the import moves the shell back to tab 0.
    shell->selectTab(2);
    handlePluginAppleCall({ "openUrl", "file://" + package(3, "a.apkg") });
    handlePluginAppleCall({ "openUrl", "file://" + package(4, "b.colpkg") });
    ASSERT_TRUE(testsupport::waitUntil([&] { return shell->importRoute() != nullptr; }));
    EXPECT_EQ(shell->currentIndex(), 0);
    ASSERT_TRUE(testsupport::waitUntil(
        [&] {
            // Each poll closes whichever summary is up; the two files give two summaries in turn.
            // The wait ends only when no route is open and no request is pending.
            closeSummary();
            return shell->importRoute() == nullptr && !ImportRequests::instance().hasPending();
        },
        30000));
    EXPECT_TRUE(homeRows(shell).contains("导入"));
}

} // namespace

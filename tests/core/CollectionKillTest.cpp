// The jobs that write the collection's files, killed at every step they report and at random
// moments (in a helper process, collection_job_child): the next start finds the collection as
// it was or as the job would have left it, whole, and nothing left over. Also what the start
// makes of the pieces an older form of the restore left, and the data folder's permissions.
#include "CollectionFixture.h"

#include "service/collection/BackupService.h"
#include "service/collection/CollectionBackups.h"
#include "service/collection/CollectionFile.h"
#include "service/files/FileService.h"
#include "service/files/FileZip.h"
#include "service/files/Leftovers.h"
#include "service/sync/MediaSync.h"
#include "service/sync/SyncCache.h"
#include "service/sync/SyncPullStage.h"
#include "common/AppPreferences.h"
#include "common/Preferences.h"
#include "TestPrograms.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QThread>
#include <sys/stat.h>

namespace {

struct ChildRun {
    bool killed = false;
    int exitCode = -1;
    QStringList steps;
    QString errors;
};

mode_t modeOf(const QString& path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

} // namespace

class CollectionKillTest : public CollectionTest {
protected:
    QString databases() const { return FileService::getDatabasesPath(); }
    QString backups() const { return CollectionFile::backupFolder(); }
    QString collection() const { return CollectionFile::getUserDatabasePath(); }

    // A collection of `notes` notes (each padded to about `padding` bytes) with a backup of it,
    // then `added` notes more; closed as the program leaves it. The backup's file name.
    QString prepare(int notes, int added, int padding = 100)
    {
        openCollection();
        db().deleteRows("cards");
        db().deleteRows("notes");
        addNotes(0, notes, padding);
        const ResultOf<QString> made = CollectionBackups::create(db());
        EXPECT_TRUE(made.ok());
        addNotes(notes, added, padding);
        AppCore::instance().resetForTesting();
        return QFileInfo(made.data).fileName();
    }
    void addNotes(int from, int count, int padding)
    {
        if (count <= 0)
            return;
        // Built from the test's own numbers only.
        const QString first = QString::number(from);
        addGeneratedCards(count,
            SqlText::fromTrustedConstant(QStringLiteral("1600000000000 + %1 + i, 'g' || (%1 + i), 1000000000000, 0, 0, "
                                                        "'', 'q' || i || char(31) || hex(zeroblob(%2)), 'q' || i, 0, 0, ''")
                                             .arg(first)
                                             .arg(padding / 2)),
            SqlText::fromTrustedConstant(QStringLiteral("1700000000000 + %1 + i, 1600000000000 + %1 + i, 1, 0, 0, 0, 0, "
                                                        "0, 0, 0, 2500, 0, 0, 0, 0, 0, 0, ''")
                                             .arg(first)));
    }

    ChildRun runChild(const QStringList& args, int killAfterMs = -1)
    {
        QProcess child;
        child.setProcessChannelMode(QProcess::SeparateChannels);
        child.start(QStringLiteral(COLLECTION_JOB_CHILD), args);
        EXPECT_TRUE(child.waitForStarted(60000));
        if (killAfterMs >= 0) {
            // From the moment the job starts.
            while (!child.canReadLine() || !child.readLine().startsWith("started"))
                if (!child.waitForReadyRead(60000))
                    break;
            QThread::usleep(qint64(killAfterMs) * 1000);
            child.kill();
        }
        EXPECT_TRUE(child.waitForFinished(120000));
        ChildRun run;
        run.killed = child.exitStatus() == QProcess::CrashExit;
        run.exitCode = child.exitCode();
        for (const QByteArray& line : child.readAllStandardOutput().split('\n'))
            if (line.startsWith("step "))
                run.steps << QString::fromUtf8(line);
        run.errors = QString::fromUtf8(child.readAllStandardError());
        return run;
    }

    // What the next start finds: the collection opens with one of the allowed note counts (any
    // when none is given) and
    // passes the integrity check, every backup is a whole collection, nothing else is left.
    void expectNextStart(const QSet<qint64>& allowedNotes, const QString& what)
    {
        SCOPED_TRACE(what.toStdString());
        openCollection();
        ASSERT_TRUE(AppCore::instance().hasDb());
        if (!allowedNotes.isEmpty()) {
            EXPECT_TRUE(allowedNotes.contains(db().count("notes"))) << db().count("notes");
        }
        EXPECT_EQ(db().rawQuery("PRAGMA integrity_check").value(0).value("integrity_check").toString(), "ok");
        const QStringList besideCollection
            = QDir(databases()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        for (const QString& name : besideCollection)
            EXPECT_TRUE(QSet<QString>({ "collection.anki2", "collection.anki2-wal", "collection.anki2-shm", ".data-private" })
                            .contains(name))
                << "left over: " << name.toStdString();
        const QRegularExpression backupName("^\\d+\\.anki2$");
        for (const QFileInfo& file :
            QDir(backups()).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
            if (file.isDir() && file.fileName() == ".startup")
                continue;
            EXPECT_TRUE(backupName.match(file.fileName()).hasMatch()) << "left over: " << file.fileName().toStdString();
            EXPECT_EQ(CollectionBackups::problemOf(file.filePath()), "") << file.fileName().toStdString();
        }
    }
};

TEST_F(CollectionKillTest, ARestoreKilledAtAnyStepLeavesTheOldOrTheRestoredCollection)
{
    constexpr int kBackupNotes = 300;
    constexpr int kCurrentNotes = 350;
    // The steps of a whole run, listed by a run that is not killed.
    QString chosen = prepare(kBackupNotes, kCurrentNotes - kBackupNotes);
    const ChildRun whole = runChild({ "restore", "0", chosen });
    ASSERT_EQ(whole.exitCode, 0) << whole.errors.toStdString();
    ASSERT_FALSE(whole.killed);
    ASSERT_GE(whole.steps.size(), 6) << whole.steps.join('\n').toStdString();
    expectNextStart({ kBackupNotes }, "not killed");
    const int swapped = whole.steps.indexOf(QRegularExpression(".* restore: swapped$")) + 1;
    ASSERT_GT(swapped, 0);

    for (int step = 1; step <= whole.steps.size(); ++step) {
        testenv::resetAppState();
        chosen = prepare(kBackupNotes, kCurrentNotes - kBackupNotes);
        const ChildRun run = runChild({ "restore", QString::number(step), chosen });
        ASSERT_TRUE(run.killed) << step << run.errors.toStdString();
        // Until the swap the collection is the one the user had, from it on the restored one.
        expectNextStart({ step < swapped ? kCurrentNotes : kBackupNotes }, whole.steps[step - 1]);
        // The chosen backup is still there, and once the safety copy is made, so is the state
        // the restore replaced.
        EXPECT_TRUE(QFileInfo::exists(backups() + "/" + chosen));
        AppCore::instance().resetForTesting();
    }
}

// Saving the recorder's file into a note takes it over under the inserted name: killed at any
// step, the next start finds the recording in the user folder once, never beside a copy.
TEST_F(CollectionKillTest, AnInsertedRecordingKilledAtAnyStepIsInTheUserFolderOnce)
{
    const QString folder = FileService::getUserFilePath();
    const QString recording = QStringLiteral("1699999999999.m4a");
    const QByteArray sound("recorded sound");
    auto record = [&] {
        QDir(folder).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder));
        QFile file(QDir(folder).filePath(recording));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(sound);
    };
    // The sound files of the user folder and what they hold.
    auto soundFiles = [&] {
        QMap<QString, QByteArray> files;
        for (const QString& name : QDir(folder).entryList({ "*.m4a" }, QDir::Files | QDir::Hidden)) {
            QFile file(QDir(folder).filePath(name));
            files.insert(name, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
        }
        return files;
    };

    record();
    const ChildRun whole = runChild({ "take-recording", "0", recording });
    ASSERT_EQ(whole.exitCode, 0) << whole.errors.toStdString();
    ASSERT_FALSE(whole.killed);
    ASSERT_GE(whole.steps.size(), 2) << whole.steps.join('\n').toStdString();
    expectNextStart({}, "not killed");
    auto files = soundFiles();
    ASSERT_EQ(files.size(), 1) << QStringList(files.keys()).join(' ').toStdString();
    EXPECT_NE(files.firstKey(), recording);
    EXPECT_EQ(files.first(), sound);

    for (int step = 1; step <= whole.steps.size(); ++step) {
        SCOPED_TRACE(whole.steps[step - 1].toStdString());
        AppCore::instance().resetForTesting();
        record();
        const ChildRun run = runChild({ "take-recording", QString::number(step), recording });
        ASSERT_TRUE(run.killed) << run.errors.toStdString();
        expectNextStart({}, whole.steps[step - 1]);
        files = soundFiles();
        ASSERT_EQ(files.size(), 1) << QStringList(files.keys()).join(' ').toStdString();
        EXPECT_EQ(files.first(), sound);
    }
}

TEST_F(CollectionKillTest, TheStartsRestoreOfADamagedCollectionKilledAtAnyStepLeavesOneOfTheTwo)
{
    constexpr int kBackupNotes = 40;
    const QByteArray damaged(8192, 'z');
    auto damage = [&] {
        QFile file(collection());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(damaged);
    };
    const QString chosen = backups() + "/" + prepare(kBackupNotes, 5);
    damage();
    const ChildRun whole = runChild({ "replace-damaged", "0", chosen });
    ASSERT_EQ(whole.exitCode, 0) << whole.errors.toStdString();
    ASSERT_GE(whole.steps.size(), 3);
    const int swapped = whole.steps.indexOf(QRegularExpression(".* restore: swapped$")) + 1;
    ASSERT_GT(swapped, 0);

    for (int step = 1; step <= whole.steps.size(); ++step) {
        SCOPED_TRACE(whole.steps[step - 1].toStdString());
        damage();
        for (const QString& name : QDir(databases()).entryList({ "collection.anki2.*" }, QDir::Files))
            QFile::remove(databases() + "/" + name);
        const ChildRun run = runChild({ "replace-damaged", QString::number(step), chosen });
        ASSERT_TRUE(run.killed) << step << run.errors.toStdString();
        if (step < swapped) {
            // The damaged file is still the collection, and the next start says so.
            AppCore::instance().init();
            EXPECT_FALSE(AppCore::instance().hasDb());
            QFile file(collection());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), damaged);
            EXPECT_EQ(QDir(databases()).entryList({ "collection.anki2.*" }, QDir::Files), QStringList());
        } else {
            AppCore::instance().init();
            ASSERT_TRUE(AppCore::instance().hasDb());
            EXPECT_EQ(db().count("notes"), kBackupNotes);
            // The damaged file is kept beside it, as the user is told.
            EXPECT_EQ(QDir(databases()).entryList({ "collection.anki2.damaged-*" }, QDir::Files).size(), 1);
        }
        AppCore::instance().resetForTesting();
    }
}

TEST_F(CollectionKillTest, TheStartUpBackupKilledAtAnyStepOrMomentLeavesNoPartialCopy)
{
    constexpr int kNotes = 20000;
    prepare(kNotes, 0, 1000);
    const ChildRun whole = runChild({ "backup", "0" });
    ASSERT_EQ(whole.exitCode, 0) << whole.errors.toStdString();
    ASSERT_GE(whole.steps.size(), 3);
    expectNextStart({ kNotes }, "not killed");
    AppCore::instance().resetForTesting();

    for (int step = 1; step <= whole.steps.size(); ++step) {
        const ChildRun run = runChild({ "backup", QString::number(step) });
        ASSERT_TRUE(run.killed) << step;
        expectNextStart({ kNotes }, whole.steps[step - 1]);
        AppCore::instance().resetForTesting();
    }
    // At random moments of the copy: from its start to a little past a whole run's length.
    QElapsedTimer timed;
    timed.start();
    runChild({ "backup", "0" });
    const int spanMs = std::max<int>(20, int(timed.elapsed()));
    QRandomGenerator random(59);
    for (int i = 0; i < 8; ++i) {
        const int at = random.bounded(spanMs);
        runChild({ "backup", "0" }, at);
        expectNextStart({ kNotes }, QStringLiteral("killed after %1 ms").arg(at));
        AppCore::instance().resetForTesting();
    }
}

struct Pieces {
    const char* name;
    bool collectionThere;
    bool stagedThere;
    bool stagedPartThere;
    int replacedThere; // files set aside by the earlier two-rename swap
    // Which state the start finds: 'c' the collection, 's' the staged copy, 'r' the newest
    // file set aside.
    char found;
};

class InterruptedRestoreTest : public CollectionKillTest, public testing::WithParamInterface<Pieces> { };

TEST_P(InterruptedRestoreTest, TheStartFinishesOrRollsBackBeforeOpeningAndNeverMakesANewCollection)
{
    const Pieces pieces = GetParam();
    // Three states told apart by their note counts.
    prepare(10, 0);
    openCollection();
    auto stateWith = [&](int notes, const QString& path) {
        db().deleteRows("cards");
        db().deleteRows("notes");
        addNotes(0, notes, 10);
        ASSERT_TRUE(db().backupTo(path).ok());
    };
    const QString scratch = testenv::rootPath() + "/scratch";
    QDir().mkpath(scratch);
    stateWith(21, scratch + "/staged");
    stateWith(32, scratch + "/older");
    stateWith(33, scratch + "/newer");
    stateWith(44, scratch + "/collection");
    AppCore::instance().resetForTesting();
    QDir(databases()).removeRecursively();
    QDir().mkpath(databases());
    QDir(backups()).removeRecursively();

    if (pieces.collectionThere)
        QFile::copy(scratch + "/collection", collection());
    if (pieces.stagedThere)
        QFile::copy(scratch + "/staged", collection() + ".restore");
    if (pieces.stagedPartThere) {
        QFile::copy(scratch + "/staged", collection() + ".restore.part");
        QFile part(collection() + ".restore.part-journal");
        part.open(QIODevice::WriteOnly);
        part.write("journal of an unfinished copy");
    }
    if (pieces.replacedThere >= 1)
        QFile::copy(scratch + "/newer", collection() + ".replaced-1714521600000");
    if (pieces.replacedThere >= 2)
        QFile::copy(scratch + "/older", collection() + ".replaced-999");

    const QMap<char, qint64> notesOf { { 'c', 44 }, { 's', 21 }, { 'r', 33 } };
    expectNextStart({ notesOf[pieces.found] }, pieces.name);
    EXPECT_FALSE(AppCore::instance().lastNotice().contains("新建"));
    // A state set aside is never dropped: it is kept among the backups.
    const QStringList kept = QDir(backups()).entryList({ "*.anki2" }, QDir::Files);
    EXPECT_GE(kept.size(), pieces.replacedThere - (pieces.found == 'r' ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(Leftovers, InterruptedRestoreTest,
    testing::Values(Pieces { "StagedCopyWithoutCollection", false, true, false, 0, 's' },
        Pieces { "StagedCopyBesideCollection", true, true, true, 0, 'c' },
        Pieces { "UnfinishedCopyBesideCollection", true, false, true, 0, 'c' },
        Pieces { "SetAsideAndStagedWithoutCollection", false, true, false, 1, 's' },
        Pieces { "SetAsideOnlyWithoutCollection", false, false, true, 2, 'r' },
        Pieces { "SetAsideBesideCollection", true, false, false, 2, 'c' }),
    [](const testing::TestParamInfo<Pieces>& info) { return std::string(info.param.name); });

TEST_F(CollectionKillTest, ARollbackJournalThatIsNotHotIsGoneAfterTheNextStart)
{
    // What a run killed while it closed the collection can leave: an empty journal, or one whose
    // header was never written. Neither is rolled back, and neither may stay for good.
    for (const QByteArray& content : { QByteArray(), QByteArray(4096, '\0') }) {
        testenv::resetAppState();
        prepare(20, 5);
        QFile journal(collection() + "-journal");
        ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
        journal.write(content);
        journal.close();
        expectNextStart({ 25 }, content.isEmpty() ? "empty journal" : "journal without a header");
        EXPECT_FALSE(QFile::exists(collection() + "-journal"));
    }
}

TEST_F(CollectionKillTest, TheStartRemovesUnfinishedBackupCopiesAndRegisteredStaging)
{
    QDir().mkpath(backups());
    for (const char* name : { "1714521600000.anki2.part", "1714521600000.anki2.part-journal" }) {
        QFile file(backups() + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("unfinished");
    }
    const QString staging = testenv::rootPath() + "/staging-of-a-job";
    QDir().mkpath(staging + "/run-1/inner");
    QFile(staging + "/run-1/inner/piece").open(QIODevice::WriteOnly);
    QFile(staging + "/loose.part").open(QIODevice::WriteOnly);
    leftovers::addStagingFolder(staging);
    auto clearerRan = std::make_shared<bool>(false);
    leftovers::addClearer([clearerRan] { *clearerRan = true; });

    expectNextStart({}, "start");
    EXPECT_TRUE(QDir(staging).exists());
    EXPECT_TRUE(QDir(staging).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    EXPECT_TRUE(*clearerRan);
}

// What a sync killed half-way leaves: its new caches staged beside the old ones (before or
// after its point of no return), an archive downloaded or being unpacked, the batch it uploads,
// the rows of a pull staged while its pages came.
TEST_F(CollectionKillTest, TheStartFinishesOrRemovesWhatAKilledSyncStaged)
{
    for (const bool pastPointOfNoReturn : { false, true }) {
        SCOPED_TRACE(pastPointOfNoReturn ? "pending mark set" : "no pending mark");
        testenv::resetAppState();
        SyncMaps staged;
        staged.decks.insert("1", 42);
        ASSERT_TRUE(SyncCache::stage(staged));
        if (pastPointOfNoReturn) {
            ASSERT_TRUE(appprefs::store().setString(SyncCache::kPendingKey, R"(["user-1","key-1"])"));
        }
        const auto write = [](const QString& path) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
            file.write("left by a killed sync");
        };
        QDir().mkpath(MediaSync::downloadFolderPath());
        write(MediaSync::downloadFolderPath() + "/media.zip");
        write(MediaSync::uploadArchivePath());
        write(MediaSync::uploadArchivePath() + ".aBc123");
        const QString partFile = FileService::getUserFilePath() + "/" + kZipPartPrefix + "1";
        write(partFile);
        const QString stagedPull = SyncPullStage::stagingRoot() + "/pull-aBc123";
        QDir().mkpath(stagedPull);
        write(stagedPull + "/notes.jsonl");

        expectNextStart({}, "start");
        for (const QString& key : SyncCache::kFileKeys)
            EXPECT_FALSE(QFileInfo::exists(SyncCache::filePath(key) + ".new")) << key.toStdString();
        EXPECT_EQ(SyncCache::read().has_value(), pastPointOfNoReturn);
        if (pastPointOfNoReturn) {
            EXPECT_EQ(SyncCache::read()->decks, staged.decks);
            EXPECT_EQ(SyncCache::lastSyncKey(appprefs::store(), "user-1"), std::optional<QString>("key-1"));
        }
        EXPECT_FALSE(QFileInfo::exists(MediaSync::downloadFolderPath()));
        EXPECT_FALSE(QFileInfo::exists(MediaSync::uploadArchivePath()));
        EXPECT_FALSE(QFileInfo::exists(MediaSync::uploadArchivePath() + ".aBc123"));
        EXPECT_FALSE(QFileInfo::exists(partFile));
        EXPECT_FALSE(QFileInfo::exists(stagedPull));
    }
}

TEST_F(CollectionKillTest, TheDataFolderIsTheUsersAlone)
{
    // Files and folders written before the rule, readable by everyone.
    const QString root = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(root + "/backup");
    QDir().mkpath(root + "/sub");
    QFile media(root + "/picture.jpg");
    ASSERT_TRUE(media.open(QIODevice::WriteOnly));
    media.close();
    for (const QString& path : { root, root + "/backup", root + "/sub", root + "/picture.jpg" })
        ::chmod(QFile::encodeName(path).constData(), path.endsWith(".jpg") ? 0644 : 0755);

    openCollection();
    const QString made = CollectionBackups::create(db()).data;
    BackupService::markStartupBackup(backups(), made);
    for (const QString& folder : { root, root + "/backup", root + "/sub", databases(), backups() + "/.startup" })
        EXPECT_EQ(modeOf(folder), 0700u) << folder.toStdString();
    for (const QString& file : { collection(), made, root + "/picture.jpg" })
        EXPECT_EQ(modeOf(file) & 077, 0u) << file.toStdString();
    // The journal files SQLite makes take the collection's mode.
    EXPECT_EQ(modeOf(collection() + "-wal") & 077, 0u);
}

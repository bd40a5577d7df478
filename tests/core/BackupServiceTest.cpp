/*
 * Tests the collection backup service: one-off copies through backUpData and copyCollection, the
 * start-up copy that startBackup makes on a worker and reports through a callback tied to a
 * QObject context, and the marking, pruning and lookup of copies in the backup folder. A start-up
 * copy is marked by a file of the same name in a ".startup" subfolder, and only marked copies are
 * candidates for pruning. Attempts lets a test set the retry delays and replace the copy function,
 * so failures can be planned and counted. Each test starts and ends from a reset app state.
 */
#include "common/Translations.h"
#include "service/collection/BackupService.h"
#include "service/collection/CollectionFile.h"
#include "service/collection/DbService.h"
#include "service/files/FileService.h"
#include "support/LogCapture.h"
#include "support/QtWait.h"
#include "support/TestEnvironment.h"

#include <QDateTime>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace backup_service_test {

// Resetting in both SetUp and TearDown is meant to keep one test's files and database changes out
// of the next, whatever order the tests run in.
class BackupServiceTest : public testing::Test
{
protected:
    void SetUp() override { testenv::resetAppState(); }
    void TearDown() override { testenv::resetAppState(); }
};

TEST_F(BackupServiceTest, CopiesTheCommittedStateOfTheOpenCollection)
{
    std::unique_ptr<DbService> db = DbService::getSingleton().data;
    ASSERT_NE(db, nullptr);
    // Counted before the other connection deletes anything, so this is the committed number the
    // copy must match.
    const qint64 notes = db->count("notes");
    // Another connection's unfinished write is not part of the copy.
    sqlite3* writer = nullptr;
    // A raw SQLite connection to the same file, outside DbService, so its lock is held by a
    // separate connection.
    ASSERT_EQ(sqlite3_open(DbService::getUserDatabasePath().toUtf8().constData(), &writer), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once. The DELETE stays uncommitted until the
    // ROLLBACK after the copy, so a copy that saw it would have no notes.
    sqlite3_exec(writer, "BEGIN IMMEDIATE; DELETE FROM notes;", nullptr, nullptr, nullptr);

    const QString path = BackupService::backUpData(*db);
    sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(writer);
    // An empty path is how backUpData reports failure.
    ASSERT_FALSE(path.isEmpty());
    EXPECT_TRUE(path.startsWith(FileService::getUserFilePath() + "/backup/"));
    EXPECT_TRUE(path.endsWith(".anki2"));
    // A leftover ".part" name would mean the copy was not finished under its final name.
    EXPECT_FALSE(QFile::exists(path + ".part"));

    // Opened as a separate collection so its contents are read from the copy and not from the live
    // database.
    ResultOf<std::unique_ptr<DbService>> opened = DbService::open(path);
    std::unique_ptr<DbService> copy = std::move(opened.data);
    ASSERT_NE(copy, nullptr) << opened.message.toStdString();
    EXPECT_EQ(copy->count("notes"), notes);
    // Without this, an empty collection would let the count comparison pass even for a copy that
    // saw the delete.
    EXPECT_GT(notes, 0);
}

TEST_F(BackupServiceTest, AFailedCopyLeavesNoFileBehind)
{
    std::unique_ptr<DbService> db = DbService::getSingleton().data;
    ASSERT_NE(db, nullptr);
    // A file where the backups folder should be: nothing can be written there.
    QFile blocker(FileService::getUserFilePath() + "/backup");
    // Creating the file and closing it leaves a plain file where the folder would go, so the
    // folder cannot be made.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_EQ(BackupService::backUpData(*db), "");
    // The blocking file must be left as it was, not replaced by a folder.
    EXPECT_TRUE(QFileInfo(FileService::getUserFilePath() + "/backup").isFile());
    // Neither a partial nor a finished copy may land in the user folder instead.
    EXPECT_EQ(QDir(FileService::getUserFilePath()).entryList({ "*.part", "*.anki2" }, QDir::Files), QStringList());
}

TEST_F(BackupServiceTest, TheStartUpCopyIsMadeOnAWorkerMarkedAndHandedBack)
{
    std::unique_ptr<DbService> db = DbService::getSingleton().data;
    ASSERT_NE(db, nullptr);
    QObject context;
    std::optional<ResultOf<QString>> done;
    // A copy that meets a lock held longer than its wait is tried again: the outcome never
    // depends on how busy the machine is.
    BackupService::Attempts attempts;
    // Four retries of 10 ms each. A lock that outlasts a single wait is then met again later
    // rather than ending the attempt.
    attempts.retryDelaysMs = { 10, 10, 10, 10 };
    ASSERT_TRUE(BackupService::startBackup(
        *db, &context, [&](const ResultOf<QString>& made) { done = made; }, attempts));
    // The program goes on writing while the copy is made.
    db->insert("remarks", { { "id", 1 } });
    // The result only arrives through the callback, so the test polls for it for up to two
    // minutes.
    ASSERT_TRUE(testsupport::waitUntil([&] { return done.has_value(); }, 120000));
    ASSERT_TRUE(done->ok()) << done->message.toStdString();
    const QString made = done->data;
    ASSERT_FALSE(made.isEmpty());
    const QString folder = CollectionFile::backupFolder();
    EXPECT_EQ(QFileInfo(made).absolutePath(), folder);
    // The mark has the copy's own file name inside ".startup".
    EXPECT_TRUE(QFileInfo::exists(folder + "/.startup/" + QFileInfo(made).fileName()));
    // The backups list shows only the copy: the marks are in a folder.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList({ QFileInfo(made).fileName() }));
    std::unique_ptr<DbService> copy = DbService::open(made).data;
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->count("notes"), 3);
}

// A copy that fails is tried again after each delay; one that keeps failing is said once.
TEST_F(BackupServiceTest, AFailedStartUpCopyIsTriedAgainAndAFinalFailureSaidOnce)
{
    std::unique_ptr<DbService> db = DbService::getSingleton().data;
    ASSERT_NE(db, nullptr);
    struct Case {
        const char* name;
        int failures; // before the copy succeeds
        bool made;
    };
    // With three retry delays there are at most four tries. "Fails twice" gives 3 tries and 2
    // "tried again" lines. "Keeps failing" (99 planned failures) stops at 4 tries, with 3 "tried
    // again" lines and one "not made" line.
    for (const Case& c : { Case { "fails twice, then made", 2, true }, Case { "keeps failing", 99, false } }) {
        // A fresh capture per case keeps log counts from carrying over between iterations.
        testsupport::LogCapture log;
        // Shared and atomic because the copy function runs on the worker while the test thread
        // reads the count afterwards.
        auto tries = std::make_shared<std::atomic_int>(0);
        BackupService::Attempts attempts;
        attempts.retryDelaysMs = { 1, 1, 1 };
        attempts.copy = [tries, failures = c.failures](const QString& source, const QString& destination,
                            const std::atomic_bool* stop, int* failureCode) {
            if (++*tries <= failures) {
                *failureCode = SQLITE_LOCKED;
                return ResultOf<bool>::error(QStringLiteral("database is locked"));
            }
            // After the planned failures, the real copy runs, so a "made" case ends with a real
            // file and mark.
            return BackupService::copyCollection(source, destination, stop, failureCode);
        };
        QObject context;
        std::optional<ResultOf<QString>> done;
        ASSERT_TRUE(BackupService::startBackup(
            *db, &context, [&](const ResultOf<QString>& made) { done = made; }, attempts));
        ASSERT_TRUE(testsupport::waitUntil([&] { return done.has_value(); }, 120000)) << c.name;
        EXPECT_EQ(done->ok() && !done->data.isEmpty(), c.made) << c.name;
        EXPECT_EQ(tries->load(), c.made ? c.failures + 1 : 4) << c.name;
        EXPECT_EQ(log.messages().filter("start-up backup not made").size(), c.made ? 0 : 1) << c.name;
        EXPECT_EQ(log.messages().filter("tried again").size(), c.made ? c.failures : 3) << c.name;
        if (c.made) {
            EXPECT_TRUE(QFileInfo::exists(CollectionFile::backupFolder() + "/.startup/" + QFileInfo(done->data).fileName()));
        }
    }
}

// A copy that cannot be written does not get better by waiting: it is not tried again, and the
// failure reaches the caller with its reason in the interface's language, for the user to hear
// (SQLite's own English words stay in the log).
TEST_F(BackupServiceTest, AStartUpCopyThatCannotBeWrittenEndsAtOnceWithItsReason)
{
    std::unique_ptr<DbService> db = DbService::getSingleton().data;
    ASSERT_NE(db, nullptr);
    const QString folder = CollectionFile::backupFolder();
    struct Case {
        const char* name;
        bool fileInPlaceOfFolder;
        QString copyFailure; // empty: the real copy
        int sqliteCode;
        int tries;
        QString reason;
    };
    // Expected reasons go through changeLangeString, so the comparison uses the interface's
    // current language.
    const Case cases[] = {
        { "a file where the backups folder should be", true, {}, 0, 0,
            changeLangeString("备份文件夹的位置被一个同名文件占用") },
        { "a full disk", false, "database or disk is full", SQLITE_FULL, 1, changeLangeString("磁盘空间不足") },
        { "a read-only place", false, "attempt to write a readonly database", SQLITE_READONLY, 1,
            changeLangeString("存放位置是只读的") },
        { "a disk error", false, "disk I/O error", SQLITE_IOERR_WRITE, 1, changeLangeString("读写磁盘时出错") },
        { "no permission", false, "unable to open database file", SQLITE_CANTOPEN, 1,
            changeLangeString("没有写入权限或无法创建文件") },
        { "anything else", false, "database disk image is malformed", SQLITE_CORRUPT, 1,
            changeLangeString("未知错误") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both a file and a folder at this path are removed, so each case starts clean whatever
        // the previous one left.
        QFile::remove(folder);
        QDir(folder).removeRecursively();
        if (c.fileInPlaceOfFolder) {
            // The QFile closes at the end of this block; the empty file stays as the blocker.
            QFile blocker(folder);
            ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        }
        testsupport::LogCapture log;
        auto tries = std::make_shared<std::atomic_int>(0);
        BackupService::Attempts attempts;
        attempts.retryDelaysMs = { 1, 1, 1 };
        // The failure text and code are captured by value, so each case's copy function keeps its
        // own values on the worker.
        attempts.copy = [tries, failure = c.copyFailure, code = c.sqliteCode](const QString& source,
                            const QString& destination, const std::atomic_bool* stop, int* failureCode) {
            ++*tries;
            if (!failure.isEmpty()) {
                *failureCode = code;
                // Each case pairs a SQLite code with the reason it must produce. SQLITE_CORRUPT is
                // not a write problem and must fall to the generic reason.
                return ResultOf<bool>::error(failure, ErrorKind::Storage);
            }
            return BackupService::copyCollection(source, destination, stop, failureCode);
        };
        QObject context;
        std::optional<ResultOf<QString>> done;
        ASSERT_TRUE(BackupService::startBackup(
            *db, &context, [&](const ResultOf<QString>& made) { done = made; }, attempts));
        ASSERT_TRUE(testsupport::waitUntil([&] { return done.has_value(); }, 120000));
        EXPECT_FALSE(done->ok());
        EXPECT_EQ(done->message, c.reason);
        EXPECT_EQ(tries->load(), c.tries);
        EXPECT_EQ(log.messages().filter("start-up backup not made").size(), 1);
        if (!c.copyFailure.isEmpty()) {
            EXPECT_FALSE(done->message.contains(c.copyFailure)) << done->message.toStdString();
            EXPECT_FALSE(log.messages().filter(c.copyFailure).isEmpty());
        }
        // None of these failures is worth waiting for, so none is retried.
        EXPECT_EQ(log.messages().filter("tried again").size(), 0);
    }
}

// A copy that meets another program's lock for longer than it waits is no copy, and says that
// the lock may pass (the start-up copy tries again later).
TEST_F(BackupServiceTest, ACopyThatMeetsALockThatDoesNotPassIsBusyAndLeavesNothing)
{
    const QString source = FileService::getUserFilePath() + "/locked.anki2";
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(source.toUtf8().constData(), &holder), SQLITE_OK);
    // CREATE and INSERT commit on their own first, so the source has content. BEGIN EXCLUSIVE then
    // holds the lock until the ROLLBACK after the copy.
    ASSERT_EQ(sqlite3_exec(holder, "CREATE TABLE t (x); INSERT INTO t VALUES (1); BEGIN EXCLUSIVE;", nullptr,
                  nullptr, nullptr),
        SQLITE_OK);
    const QString destination = FileService::getUserFilePath() + "/copy.anki2";
    // stop is null here: no stop flag is watched during this copy.
    const ResultOf<bool> copied = BackupService::copyCollection(source, destination, nullptr);
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    EXPECT_FALSE(copied.ok());
    // Busy rather than Storage is what tells the start-up copy that trying later may work.
    EXPECT_EQ(copied.kind, ErrorKind::Busy) << copied.message.toStdString();
    EXPECT_TRUE(copied.message.contains("locked")) << copied.message.toStdString();
    EXPECT_FALSE(QFileInfo::exists(destination));
    EXPECT_FALSE(QFileInfo::exists(destination + ".part"));
}

TEST_F(BackupServiceTest, AnswerForAContextThatIsGoneIsDropped)
{
    std::unique_ptr<DbService> db = DbService::getSingleton().data;
    ASSERT_NE(db, nullptr);
    bool called = false;
    {
        QObject context;
        // The context is destroyed at the end of this block, before any answer can be delivered.
        ASSERT_TRUE(BackupService::startBackup(*db, &context, [&](const ResultOf<QString>&) { called = true; }));
    }
    // After stopRunning, processEvents delivers whatever is pending. The callback must still not
    // run, because its context no longer exists.
    BackupService::stopRunning();
    QCoreApplication::processEvents();
    EXPECT_FALSE(called);
}

namespace {

// One pruning case: start-up copies at (days before today, hour), what stays.
struct PruneCase {
    const char* name;
    QList<QPair<int, int>> copies; // (days ago, hour)
    int expectedKept;
    QList<QPair<int, int>> mustStay;
    QList<QPair<int, int>> mustGo;
};

// Milliseconds since the epoch, in local time, for a fixed "today" minus the given days, at the
// given hour.
qint64 at(const QPair<int, int>& when)
{
    const QDate today(2026, 3, 31);
    return QDateTime(today.addDays(-when.first), QTime(when.second, 0)).toMSecsSinceEpoch();
}

QString nameAt(const QPair<int, int>& when)
{
    // Backups are named by that millisecond number plus ".anki2".
    return QString::number(at(when)) + ".anki2";
}

// Day 0 is today. For example, everyDay(2, { 8, 10 }) gives (0,8), (0,10), (1,8), (1,10).
QList<QPair<int, int>> everyDay(int days, QList<int> hours)
{
    QList<QPair<int, int>> list;
    for (int d = 0; d < days; ++d)
        for (int h : hours)
            list.append({ d, h });
    return list;
}

} // namespace

class PruneTest : public BackupServiceTest, public testing::WithParamInterface<PruneCase>
{
};

TEST_P(PruneTest, KeepsTheNewestAndOnePerDayOfTheLastMonth)
{
    const PruneCase& c = GetParam();
    const QString folder = CollectionFile::backupFolder();
    QDir().mkpath(folder);
    for (const auto& when : c.copies) {
        QFile file(folder + "/" + nameAt(when));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("copy");
        file.close();
        // Only marked files count as start-up copies and can be pruned.
        BackupService::markStartupBackup(folder, file.fileName());
    }
    // A copy made by hand and a file set aside are never pruned.
    for (const char* other : { "1000000000000.anki2", "1000000000001.anki2" }) {
        QFile file(folder + "/" + other);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    // The pruning "now" is today at 23:00, the newest time any case uses.
    const QStringList removed = BackupService::pruneStartupBackups(folder, at({ 0, 23 }));
    const QStringList left = QDir(folder).entryList({ "*.anki2" }, QDir::Files);
    // The +2 is the two unmarked files.
    EXPECT_EQ(left.size(), c.expectedKept + 2);
    EXPECT_EQ(removed.size(), c.copies.size() - c.expectedKept);
    EXPECT_TRUE(left.contains("1000000000000.anki2"));
    EXPECT_TRUE(left.contains("1000000000001.anki2"));
    for (const auto& when : c.mustStay)
        EXPECT_TRUE(left.contains(nameAt(when))) << when.first << " days ago at " << when.second;
    for (const auto& when : c.mustGo) {
        EXPECT_FALSE(left.contains(nameAt(when))) << when.first << " days ago at " << when.second;
        // A pruned copy's mark is removed along with it.
        EXPECT_FALSE(QFileInfo::exists(folder + "/.startup/" + nameAt(when)));
    }
}

// Worked example for the third case: 40 days × 3 = 120 copies. Days 0–5 give 18 copies, and day 6
// at 20 and 10 o'clock make 20. Days 7–29 add one copy each (20 o'clock), 23 more, for 43 kept and
// 77 removed.
INSTANTIATE_TEST_SUITE_P(Cases, PruneTest,
    testing::Values(
        PruneCase { "fewerThanTheBound", everyDay(1, { 1, 2, 3 }), 3, { { 0, 1 } }, {} },
        // 25 starts today: the newest 20 stay (today's newest is among them).
        PruneCase { "manyStartsInOneDay", everyDay(1, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16,
                                                           17, 18, 19, 20, 21, 22, 23 }),
            20, { { 0, 23 }, { 0, 4 } }, { { 0, 0 }, { 0, 3 } } },
        // Three starts a day for 40 days: the newest 20 (today back to 6 days ago at 10 o'clock),
        // then the newest of each day back to 29 days ago; nothing older.
        PruneCase { "threeStartsADayForFortyDays", everyDay(40, { 8, 10, 20 }), 20 + 23,
            { { 5, 8 }, { 6, 20 }, { 6, 10 }, { 7, 20 }, { 29, 20 } },
            { { 6, 8 }, { 7, 10 }, { 7, 8 }, { 30, 20 }, { 39, 20 } } }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BackupServiceTest, MarksOfCopiesDeletedByTheUserAreForgotten)
{
    const QString folder = CollectionFile::backupFolder();
    QDir().mkpath(folder);
    // The mark names a file that was never created.
    BackupService::markStartupBackup(folder, folder + "/1700000000000.anki2");
    // Nothing is removed because there is no file, yet the mark itself is dropped.
    EXPECT_EQ(BackupService::pruneStartupBackups(folder, 1700000000000LL), QStringList());
    EXPECT_EQ(QDir(folder + "/.startup").entryList(QDir::Files), QStringList());
}

TEST_F(BackupServiceTest, TheNewestBackupIsFoundByTheTimeInItsName)
{
    EXPECT_EQ(BackupService::newestBackup(), "");
    const QString folder = CollectionFile::backupFolder();
    QDir().mkpath(folder);
    // Seconds and milliseconds compare by the moment; empty files are no backup.
    for (const auto& [name, bytes] : QList<QPair<QString, QByteArray>> {
             { "1700000000000.anki2", "a" }, { "1700000001.anki2", "b" }, { "1800000000000.anki2", "" },
             { "notes.anki2", "c" } }) {
        QFile file(folder + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // 1700000001 seconds is 1700000001000 ms, later than 1700000000000, so it wins. The empty file
    // and the name without a time are skipped.
    EXPECT_EQ(BackupService::newestBackup(), folder + "/1700000001.anki2");
}

} // namespace backup_service_test

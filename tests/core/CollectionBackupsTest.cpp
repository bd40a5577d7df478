/*
 * Tests listing, making, restoring and removing collection backups in the backup folder, on the
 * collection opened by the CollectionTest fixture. A restore is expected to swap in the chosen
 * file, keep the replaced state as the newest backup, refresh the cached collection row and leave
 * no temporary files beside the collection. A refused or stopped restore must leave the collection
 * and the backup file as they were. Hand-made backups must survive start-up pruning, and removal
 * is confined to files directly inside the folder.
 */
#include "CollectionFixture.h"
#include "service/collection/CollectionChanges.h"

#include "service/collection/BackupService.h"
#include "service/collection/CollectionBackups.h"
#include "service/collection/CollectionFile.h"
#include "service/files/FileService.h"
#include "service/sync/SyncActivity.h"
#include "support/QtWait.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <optional>

namespace collection_backups_test {

namespace {

// ASSERT_TRUE in a void helper only returns from this helper on failure, not from the calling
// test; QFile's destructor closes the file.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A missing or unreadable file gives an empty array, so before-and-after comparisons still work.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Keeps the list's order, which is what the ordering checks compare.
QStringList namesOf(const QList<CollectionBackups::Entry>& entries)
{
    QStringList names;
    for (const auto& entry : entries)
        names << entry.fileName;
    return names;
}

} // namespace

class CollectionBackupsTest : public CollectionTest {
protected:
    // The tests write their own files straight into this folder to control what the listing sees.
    QString folder() const { return CollectionFile::backupFolder(); }
    qint64 notes() { return db().count("notes"); }
    // A hand-made backup of the collection as it is now; its file name.
    QString backupNow()
    {
        // On failure the message is reported and an empty name comes back, so later checks fail
        // rather than crash.
        const ResultOf<QString> made = CollectionBackups::create(db());
        EXPECT_TRUE(made.ok()) << made.message.toStdString();
        return QFileInfo(made.data).fileName();
    }
};

TEST_F(CollectionBackupsTest, ListsFilesNewestFirstWithTheirTimesAndSizes)
{
    // These sub-folders are directories and must not show up in the listing.
    QDir().mkpath(folder() + "/.startup");
    QDir().mkpath(folder() + "/old");
    // 2024-05-01 08:00:00 in Shanghai, once in seconds and once in milliseconds.
    writeFile(folder() + "/1714521600.anki2", QByteArray(5 * 1048576, 'x'));
    writeFile(folder() + "/1714521600000.anki2", "a");
    writeFile(folder() + "/1714608000000.anki2", "b");
    writeFile(folder() + "/notes.txt", "c");
    // A file ending in .part is left out of the listing as well.
    writeFile(folder() + "/1714694400000.anki2.part", "d");

    // Trace: the file named 1714608000000 has the newest time; the seconds and milliseconds names
    // share one time and keep name order; notes.txt has no time and comes last.
    const auto entries = CollectionBackups::list(folder());
    // Equal times keep name order; the name without a time comes last.
    EXPECT_EQ(namesOf(entries),
        QStringList({ "1714608000000.anki2", "1714521600.anki2", "1714521600000.anki2", "notes.txt" }));
    EXPECT_EQ(entries[1].timeStr, "2024-05-01 08:00:00");
    EXPECT_EQ(entries[2].timeStr, "2024-05-01 08:00:00");
    // The size is shown in megabytes with two decimals: 5 * 1048576 bytes give 5.00, and one byte
    // rounds to 0.00.
    EXPECT_EQ(entries[1].fileSize, "5.00");
    EXPECT_EQ(entries[2].fileSize, "0.00");
    // Without a time in its name the entry has no timestamp, and its time text uses the fixture's
    // current time.
    EXPECT_FALSE(entries[3].timeStamp.has_value());
    EXPECT_EQ(entries[3].timeStr, "2024-05-10 09:30:00"); // now
}

TEST_F(CollectionBackupsTest, AHandMadeBackupHoldsTheCollectionAndIsNeverPruned)
{
    openCollection();
    const QString name = backupNow();
    EXPECT_TRUE(name.endsWith(".anki2"));
    EXPECT_EQ(namesOf(CollectionBackups::list(folder())), QStringList({ name }));
    // An empty text from problemOf means no problem was found in the fresh backup.
    EXPECT_EQ(CollectionBackups::problemOf(folder() + "/" + name), "");

    // Years later, with many start-up copies made since.
    for (int i = 0; i < BackupService::kKeepNewest + 5; ++i) {
        // Each start-up copy is named after a time well past the hand-made backup, one unit apart,
        // and marked so that pruning may consider it.
        const QString startup = QStringLiteral("%1/%2.anki2").arg(folder()).arg(now() + 1000000000LL + i);
        writeFile(startup, "s");
        BackupService::markStartupBackup(folder(), startup);
    }
    // Pruning runs at a time past all of them with five more marked copies than kKeepNewest; the
    // unmarked hand-made backup must still exist afterwards.
    BackupService::pruneStartupBackups(folder(), now() + 1000000000LL * 40);
    EXPECT_TRUE(QFileInfo::exists(folder() + "/" + name));
}

TEST_F(CollectionBackupsTest, RestoringBringsTheRowsBackAndKeepsTheReplacedState)
{
    openCollection();
    const qint64 before = notes();
    ASSERT_GT(before, 0);
    const QString chosen = backupNow();
    // Emptying cards and notes and adding a conf member makes the state about to be replaced
    // differ from the backup in ways checked after the restore.
    db().deleteRows("cards");
    db().deleteRows("notes");
    setColMember("conf", OJson::object({ { "changedAfterBackup", true } }));
    // The clock moves on so the copy of the replaced state, made by the restore, sorts as the
    // newest backup.
    setNow(now() + 60000);

    // restore takes a file name inside the backup folder, not a path; its data is the path of the
    // copy of the replaced state.
    const ResultOf<QString> restored = CollectionBackups::restore(db(), chosen);
    ASSERT_TRUE(restored.ok()) << restored.message.toStdString();

    EXPECT_EQ(notes(), before);
    // The conf member added after the backup is gone, so conf now comes from the backup.
    EXPECT_FALSE(colMember("conf").contains("changedAfterBackup"));
    // The program's copy of the collection row follows the restored file.
    EXPECT_EQ(CollectionChanges::cachedRow().value_or(QVariantMap()).value("conf"), colRow().value("conf"));
    // The collection is writable again.
    db().insert("remarks", { { "id", 7 } });
    // The state just replaced is the newest backup; the chosen one stays.
    const QStringList names = namesOf(CollectionBackups::list(folder()));
    // Exactly two backups: the chosen one and the copy of the replaced state.
    ASSERT_EQ(names.size(), 2);
    EXPECT_EQ(names.first(), QFileInfo(restored.data).fileName());
    EXPECT_TRUE(names.contains(chosen));
    // The copy is opened on a connection of its own; its empty notes table shows it holds the
    // state from just before the restore.
    std::unique_ptr<DbService> safety = CollectionFile::openReader(restored.data).data;
    ASSERT_NE(safety, nullptr);
    EXPECT_EQ(safety->count("notes"), 0);
    // Nothing is left beside the collection.
    const QFileInfo collection(db().path());
    // Leftover temporary files of the restore, or a kept replaced file, would match these
    // patterns.
    EXPECT_EQ(QDir(collection.absolutePath()).entryList({ "*.restore*", "*.replaced-*" }, QDir::Files), QStringList());
}

// A restore stopped with every background job (the program's end, another restore closing the
// collection) before its swap leaves the collection as it was and nothing beside it.
TEST_F(CollectionBackupsTest, AStoppedRestoreLeavesTheCollectionAsItWas)
{
    openCollection();
    const QString chosen = backupNow();
    db().deleteRows("cards");
    // page is the context object the result callback is tied to.
    QObject page;
    std::optional<ResultOf<QString>> restored;
    // startRestore runs in the background and reports through the callback; restoreRunning stays
    // true until it has reported.
    CollectionBackups::startRestore(
        db(), chosen, &page, {}, [&](const ResultOf<QString>& result) { restored = result; });
    EXPECT_TRUE(CollectionBackups::restoreRunning());
    // Stopping right after the start, before the swap, must make the restore fail with a storage
    // error.
    BackupService::stopRunning();
    ASSERT_TRUE(testsupport::waitUntil([&] { return restored.has_value(); }));
    EXPECT_FALSE(restored->ok());
    EXPECT_EQ(restored->kind, ErrorKind::Storage);
    EXPECT_FALSE(CollectionBackups::restoreRunning());
    // cards is still empty: the backup, which had cards, did not replace the collection.
    EXPECT_EQ(db().count("cards"), 0);
    const QFileInfo collection(db().path());
    EXPECT_EQ(QDir(collection.absolutePath()).entryList({ "*.restore*" }, QDir::Files), QStringList());
}

// One way of damaging a backup: a name for the test and a function that writes the damaged file at
// path, given a good backup to start from.
struct DamagedBackup {
    const char* name;
    std::function<void(const QString& good, const QString& path)> make;
};

// Runs the refusal test once for each DamagedBackup listed below.
class RefusedBackupTest : public CollectionBackupsTest, public testing::WithParamInterface<DamagedBackup> { };

TEST_P(RefusedBackupTest, LeavesTheCollectionAsItWas)
{
    openCollection();
    const QString good = folder() + "/" + backupNow();
    // The damaged file sits in the backup folder under a time-shaped name, beside the good backup.
    const QString damaged = folder() + "/1714521600000.anki2";
    GetParam().make(good, damaged);
    db().deleteRows("cards");
    const qint64 before = notes();
    // Its bytes are read before the restore to show that refusing leaves the backup file itself
    // untouched.
    const QByteArray fileBefore = readFile(damaged);

    const ResultOf<QString> restored = CollectionBackups::restore(db(), "1714521600000.anki2");
    EXPECT_FALSE(restored.ok());
    // A refusal must carry a message that can be shown to the user.
    EXPECT_FALSE(restored.shownMessage().isEmpty());
    EXPECT_EQ(notes(), before);
    EXPECT_EQ(db().count("cards"), 0);
    // If the collection had been left closed or read-only, this insert would throw and fail the
    // test.
    db().insert("remarks", { { "id", 8 } });
    EXPECT_EQ(readFile(damaged), fileBefore);
    const QFileInfo collection(db().path());
    EXPECT_EQ(QDir(collection.absolutePath()).entryList({ "*.restore*", "*.replaced-*" }, QDir::Files), QStringList());
}

// Each case's name field becomes the test's name suffix through the last lambda.
INSTANTIATE_TEST_SUITE_P(Damaged, RefusedBackupTest,
    testing::Values(
        DamagedBackup { "NotADatabase", [](const QString&, const QString& path) { writeFile(path, "not a database at all"); } },
        DamagedBackup { "Empty", [](const QString&, const QString& path) { writeFile(path, ""); } },
        DamagedBackup { "Truncated",
            [](const QString& good, const QString& path) {
                // Only the first half of a good backup, cut off in the middle.
                const QByteArray bytes = readFile(good);
                writeFile(path, bytes.left(bytes.size() / 2));
            } },
        DamagedBackup { "PagesOverwritten",
            [](const QString& good, const QString& path) {
                // Every seventh byte from offset 4096 onward is overwritten in a copy of the good
                // backup.
                QByteArray bytes = readFile(good);
                // Past the first page: the header stays readable, the tree behind it does not.
                for (qsizetype i = 4096; i < bytes.size(); i += 7)
                    bytes[i] = char(0xA5);
                writeFile(path, bytes);
            } },
        DamagedBackup { "WithoutCollectionRow",
            [](const QString& good, const QString& path) {
                // A true copy of the good backup with its col rows deleted: a valid database
                // without a collection row.
                QFile::copy(good, path);
                std::unique_ptr<DbService> copy = DbService::open(path).data;
                copy->deleteRows("col");
                copy->close();
            } },
        DamagedBackup { "OtherDatabase",
            [](const QString&, const QString& path) {
                // A database opened fresh at the path with its col table dropped, so it lacks the
                // table altogether.
                std::unique_ptr<DbService> other = DbService::open(path).data;
                other->execute("DROP TABLE col");
                other->close();
            } }),
    [](const testing::TestParamInfo<DamagedBackup>& info) { return std::string(info.param.name); });

TEST_F(CollectionBackupsTest, RefusesWhatItCannotRestore)
{
    openCollection();
    const QString chosen = backupNow();
    db().deleteRows("cards");
    // A copy of the backup beside the collection, outside the backup folder, so only its location
    // keeps it from being restored.
    writeFile(QFileInfo(db().path()).absolutePath() + "/outside.anki2", readFile(folder() + "/" + chosen));

    struct Case {
        const char* what;
        QString fileName;
        bool syncRunning;
        ErrorKind kind;
    };
    // A missing file and a path leaving the folder give NotFound; a running sync gives Invalid.
    const QList<Case> cases {
        { "missing", "1600000000000.anki2", false, ErrorKind::NotFound },
        { "outside the folder", "../databases/outside.anki2", false, ErrorKind::NotFound },
        { "while a sync runs", chosen, true, ErrorKind::Invalid },
    };
    for (const Case& c : cases) {
        QObject run;
        // Each iteration follows a new object whose callback reports the case's flag; the object
        // is destroyed when the iteration ends.
        SyncActivity::follow(&run, [running = c.syncRunning] { return running; });
        const ResultOf<QString> restored = CollectionBackups::restore(db(), c.fileName);
        EXPECT_FALSE(restored.ok()) << c.what;
        EXPECT_EQ(restored.kind, c.kind) << c.what;
        // cards stays empty after each refusal, so nothing of the backup was brought in.
        EXPECT_EQ(db().count("cards"), 0) << c.what;
    }
    // Once the sync is over (its object gone), the same backup restores.
    EXPECT_TRUE(CollectionBackups::restore(db(), chosen).ok());
    EXPECT_GT(db().count("cards"), 0);
}

TEST_F(CollectionBackupsTest, DeletesOnlyAFileOfTheFolder)
{
    QDir().mkpath(folder());
    writeFile(folder() + "/1714521600000.anki2", "a");
    const QString outside = FileService::getUserFilePath() + "/keep.anki2";
    writeFile(outside, "k");

    // A name that reaches outside the folder through .. is refused even though the file it names
    // exists; a missing name is refused too.
    EXPECT_FALSE(CollectionBackups::remove(folder(), "../keep.anki2").ok());
    EXPECT_FALSE(CollectionBackups::remove(folder(), "1600000000000.anki2").ok());
    EXPECT_TRUE(QFileInfo::exists(outside));
    EXPECT_TRUE(CollectionBackups::remove(folder(), "1714521600000.anki2").ok());
    // After the one allowed removal the folder lists nothing.
    EXPECT_EQ(CollectionBackups::list(folder()).size(), 0);
}

} // namespace collection_backups_test

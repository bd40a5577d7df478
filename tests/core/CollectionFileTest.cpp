/*
 * Tests how the collection file is opened, closed, copied and restored on disk. While open the
 * collection runs as a write-ahead log with full sync, yet at rest and in each copy made here it
 * must be a single rollback-journal file that a plain SQLite open reads, with no -journal, -wal or
 * -shm file beside it. Other tests cover readers on their own connections waiting for locks and
 * being ended at close, read-only files and folders, files set aside when they cannot serve as a
 * collection, a new collection's guide notes, and restoring over a damaged file.
 */
#include "CollectionFixture.h"
#include "support/QtWait.h"

#include "common/Preferences.h"
#include "common/Translations.h"
#include "service/collection/BackupService.h"
#include "service/cards/CardService.h"
#include "service/collection/CollectionFile.h"
#include "service/collection/ReaderThreads.h"
#include "service/cards/CardListLoader.h"
#include "service/decks/DecksService.h"
#include "service/files/FileService.h"
#include "service/study/Scheduler.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <sqlite3.h>
#include <sys/stat.h>

namespace {

// Hex SHA-256 of the whole file, empty when it cannot be read; used to prove a file was left
// untouched.
QByteArray checksum(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex();
}

// The file format's read and write version bytes: 1 for a rollback journal, 2 for a write-ahead log.
QByteArray formatVersions(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Bytes 18 and 19 of the SQLite header hold the write and read versions.
    return file.read(20).mid(18, 2);
}

// Rows of a table read by a plain SQLite open without the program's code.
int plainCount(const QString& path, const char* table)
{
    sqlite3* db = nullptr;
    // Stays -1 when the open, prepare or step fails.
    int count = -1;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        const QByteArray sql = QByteArray("SELECT count(*) FROM ") + table;
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr) == SQLITE_OK
            && sqlite3_step(statement) == SQLITE_ROW)
            count = sqlite3_column_int(statement, 0);
        sqlite3_finalize(statement);
    }
    // Runs even after a failed open, which may still leave a handle to free; a null handle is a
    // harmless no-op.
    sqlite3_close_v2(db);
    return count;
}

// An empty list means the database stands alone with no companion file.
QStringList companions(const QString& path)
{
    QStringList found;
    for (const char* suffix : { "-journal", "-wal", "-shm" })
        if (QFileInfo::exists(path + suffix))
            found << path + suffix;
    return found;
}

} // namespace

class CollectionFileTest : public CollectionTest {
protected:
    // The read-only tests chmod the folder and file; 0700 and 0600 give the owner access back
    // before the base teardown removes them.
    void TearDown() override
    {
        // Writable again, so that the private folders can be removed.
        const QString path = DbService::getUserDatabasePath();
        ::chmod(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), 0700);
        ::chmod(QFile::encodeName(path).constData(), 0600);
        CollectionTest::TearDown();
    }

    // A collection with one deck holding one card, closed again; returns the card id.
    qint64 makeCollectionAndClose()
    {
        // After resetForTesting the files stay, so the next openCollection reads them from disk as
        // a new start would.
        openCollection();
        const ResultOf<QVariantMap> made = DecksService(AppCore::instance().db()).createDecks("Words", "");
        EXPECT_TRUE(made.ok()) << made.message.toStdString();
        const qint64 card = addCard(made.data["id"].toLongLong(), 0);
        AppCore::instance().resetForTesting(); // closed; the files stay
        return card;
    }
};

TEST_F(CollectionFileTest, TheFileAtRestIsOneRollbackJournalFile)
{
    DbService& db = openCollection();
    const QString path = db.path();
    // While open, the journal mode is wal.
    EXPECT_EQ(db.rawQuery("PRAGMA journal_mode").value(0).value("journal_mode").toString(), "wal");
    EXPECT_EQ(db.rawQuery("PRAGMA synchronous").value(0).value("synchronous").toInt(), 2); // FULL
    addCard(1, 0);
    // closeDb must turn the file back: no companion files, both version bytes 1, and a plain open
    // sees the cards.
    AppCore::instance().closeDb();
    EXPECT_EQ(companions(path), QStringList());
    EXPECT_EQ(formatVersions(path), QByteArray("\x01\x01", 2));
    // 4 cards: the new collection's three guide cards plus the one added.
    EXPECT_EQ(plainCount(path, "cards"), 4);
}

// Readers on connections of their own (home figures, statistics, the card lists' workers) keep
// the write-ahead log open; closing the collection at quit must wait for them and end them.
namespace {

// The default file system of SQLite, counting the waits of a connection for another one's lock:
// SQLite sleeps through it between tries. Opened connections use it while it is installed.
class CountedSleeps {
public:
    // Copies the default VFS, renames it and replaces only xSleep, then registers the copy as
    // default so connections opened afterwards use it.
    CountedSleeps()
    {
        s_real = sqlite3_vfs_find(nullptr);
        m_vfs = *s_real;
        m_vfs.zName = "counted-sleeps";
        // A captureless lambda converts to the C function pointer SQLite wants, so it reaches the
        // count and the real VFS only through static members.
        m_vfs.xSleep = [](sqlite3_vfs*, int microseconds) {
            ++s_sleeps;
            return s_real->xSleep(s_real, microseconds);
        };
        sqlite3_vfs_register(&m_vfs, 1);
    }
    // The real VFS becomes the default again before the copy is unregistered, so no connection
    // opened later picks up the copy.
    ~CountedSleeps()
    {
        sqlite3_vfs_register(s_real, 1);
        sqlite3_vfs_unregister(&m_vfs);
    }
    CountedSleeps(const CountedSleeps&) = delete;
    CountedSleeps& operator=(const CountedSleeps&) = delete;
    static int sleeps() { return s_sleeps; }

private:
    // SQLite holds the copy by address, so the object must not be copied or moved while
    // registered.
    sqlite3_vfs m_vfs;
    static inline sqlite3_vfs* s_real = nullptr;
    // Atomic because SQLite calls xSleep on the reader's thread while the test thread reads the
    // count.
    static inline std::atomic_int s_sleeps = 0;
};

} // namespace

// A reader on a connection of its own opened while another connection holds the file's lock
// (the window's connection turning the file into a write-ahead log at start-up): its first read
// waits for the lock, and the reader opens once the lock is let go.
TEST(CollectionReaderTest, TheFirstReadOfAReaderWaitsForAnotherConnectionsLock)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("locked.anki2");
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &holder), SQLITE_OK);
    // holder keeps an exclusive transaction open after creating t and inserting one row, so other
    // connections cannot read until COMMIT.
    ASSERT_EQ(sqlite3_exec(holder, "CREATE TABLE t (x); BEGIN EXCLUSIVE; INSERT INTO t VALUES (1);", nullptr,
                  nullptr, nullptr),
        SQLITE_OK);

    CountedSleeps counted;
    // Sleeps are counted from here, since the static count may already hold earlier ones.
    const int sleptBefore = CountedSleeps::sleeps();
    std::atomic_bool done = false;
    QString failure;
    int rows = -1;
    std::unique_ptr<QThread> reader(QThread::create([&] {
        const ResultOf<std::unique_ptr<DbService>> opened = CollectionFile::openReader(path);
        if (opened.ok())
            rows = opened.data->rawQuery("SELECT count(*) AS n FROM t").value(0).value("n").toInt();
        else
            failure = opened.message;
        done = true;
    }));
    reader->start();
    // Let go once the reader waits for the lock (or has given up).
    EXPECT_TRUE(testsupport::waitUntil([&] { return done || CountedSleeps::sleeps() > sleptBefore; }));
    // COMMIT lets the lock go; the reader then sees the one committed row.
    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    reader->wait();
    sqlite3_close_v2(holder);

    // An empty failure shows openReader waited for the lock instead of failing.
    EXPECT_EQ(failure, QString());
    EXPECT_EQ(rows, 1);
}

TEST_F(CollectionFileTest, ClosingWaitsForReadersOnTheirOwnConnections)
{
    DbService& db = openCollection();
    const QString path = db.path();
    addCard(1, 0);

    CardListLoader loader;
    bool listed = false;
    // The card list loader reads on a worker connection of its own; waiting for its callback makes
    // sure that connection has opened and read.
    loader.load(path, &db, CardListSpec {}, 10, 10, [&](const ResultOf<CardListStart>&) { listed = true; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return listed; }));

    QSemaphore opened;
    QSemaphore release;
    // A raw reader that keeps its connection open up to 300 ms after reading, so it is still open
    // when closeDb runs.
    QThread* reader = QThread::create([&] {
        sqlite3* handle = nullptr;
        sqlite3_open_v2(path.toUtf8().constData(), &handle, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_exec(handle, "SELECT count(*) FROM cards", nullptr, nullptr, nullptr);
        opened.release();
        release.tryAcquire(1, 300); // still reading as the program quits
        sqlite3_close(handle);
    });
    // Registered before it starts, so closeDb has it to wait for.
    ReaderThreads::add(reader);
    reader->start();
    opened.acquire();
    AppCore::instance().closeDb();
    // Deleting a QThread that still runs is an error, so this relies on closeDb having waited for
    // the reader.
    delete reader;

    // With every reader gone, close leaves no -wal or -shm beside the file.
    EXPECT_EQ(companions(path), QStringList());
}

TEST_F(CollectionFileTest, CopiesForOthersAreRollbackJournalFilesAPlainOpenReads)
{
    DbService& db = openCollection();
    addCard(1, 0);
    const QString folder = FileService::getUserFilePath() + "/copies";
    QDir().mkpath(folder);
    const QString direct = folder + "/direct.anki2";
    const QString fromWorker = folder + "/worker.anki2";
    // backupTo copies from the open connection; copyCollection copies by path from a connection of
    // its own, with no stop flag.
    const ResultOf<bool> backedUp = CollectionFile::backupTo(db, direct);
    ASSERT_TRUE(backedUp.ok()) << backedUp.message.toStdString();
    // The program keeps committing while a worker copies from its own connection.
    const ResultOf<bool> copied = BackupService::copyCollection(db.path(), fromWorker, nullptr);
    ASSERT_TRUE(copied.ok()) << copied.message.toStdString();
    for (const QString& copy : { direct, fromWorker }) {
        SCOPED_TRACE(copy.toStdString());
        EXPECT_EQ(formatVersions(copy), QByteArray("\x01\x01", 2));
        EXPECT_EQ(companions(copy), QStringList());
        // 4 cards: three guide cards plus the one added.
        EXPECT_EQ(plainCount(copy, "cards"), 4);
        EXPECT_FALSE(QFileInfo::exists(copy + ".part"));
    }
}

TEST_F(CollectionFileTest, AStoppedCopyLeavesNothingBehind)
{
    DbService& db = openCollection();
    const QString target = FileService::getUserFilePath() + "/stopped.anki2";
    // The stop flag is already set, so the copy must stop and remove whatever it began.
    std::atomic_bool stop { true };
    EXPECT_FALSE(BackupService::copyCollection(db.path(), target, &stop).ok());
    // Neither the target nor any file starting with its name may remain.
    EXPECT_EQ(QDir(FileService::getUserFilePath()).entryList({ "stopped*" }, QDir::Files), QStringList());
}

// How the file or its folder was made read-only.
struct ReadOnlyCase {
    const char* name;
    // true chmods the folder to 0500, false the file to 0400.
    bool folder;
};

class ReadOnlyCollectionTest : public CollectionFileTest,
                               public testing::WithParamInterface<ReadOnlyCase> { };

TEST_P(ReadOnlyCollectionTest, ShowsDecksAndCardsAndRefusesChangesWithItsMessage)
{
    const qint64 card = makeCollectionAndClose();
    const QString path = DbService::getUserDatabasePath();
    if (GetParam().folder)
        ASSERT_EQ(::chmod(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), 0500), 0);
    else
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0400), 0);
    // Taken after the chmod; the file must still match it at the end of the test.
    const QByteArray before = checksum(path);
    // Another day: the deck list's counters would be written back.
    setNow(now() + 86400000LL);

    DbService& db = openCollection();
    // Opening succeeds read-only and leaves the read-only notice.
    EXPECT_TRUE(db.isReadOnly());
    EXPECT_EQ(
        AppCore::instance().lastNotice(), changeLangeString("记忆库文件是只读的，只能查看，修改不会被保存"));

    const QList<DecksModel> decks = DecksService(AppCore::instance().db()).loadDeckList();
    QStringList names;
    for (const DecksModel& deck : decks)
        names << deck.deckMap.value("name").toString();
    EXPECT_EQ(names, QStringList({ "Default", "Words" }));
    ASSERT_EQ(decks.size(), 2);
    // The one card added still counts as new for today in Words.
    ASSERT_EQ(decks[1].dueNew(), 1);

    const ResultOf<QVariantMap> shown = CardService(AppCore::instance().db()).getViewCard(card);
    ASSERT_TRUE(shown.ok()) << shown.message.toStdString();
    EXPECT_TRUE(shown.data.value("qfmt").toString().contains(QStringLiteral("q")));

    QVariantMap deck = decks[1].deckMap;
    DecksModel model = DecksService(AppCore::instance().db()).todayDeckInfoMap(deck);
    QVariantMap current = model.todayNwCardList.first();
    // The deck's options group, looked up in col.dconf by the deck's conf id.
    const QVariantMap group
        = OrderedJson::toVariant(colMember("dconf")[std::to_string(model.deckMap.value("conf").toLongLong())])
              .toMap();
    Scheduler scheduler(model, group, AppCore::instance().db(), AppCore::instance().sp());
    // Answering must be refused with the save message, and the card must stay in today's list.
    const ResultOf<QVariantMap> answered = scheduler.onAnswerSelected(current, 60, "一般", 600);
    EXPECT_FALSE(answered.ok());
    EXPECT_EQ(answered.message, changeLangeString("记忆库文件是只读的，无法保存修改"));
    EXPECT_EQ(model.todayNwCardList.size(), 1); // the card is still to study

    const ResultOf<QVariantMap> created = DecksService(AppCore::instance().db()).createDecks("More", "");
    EXPECT_FALSE(created.ok());
    EXPECT_EQ(created.message, changeLangeString("记忆库文件是只读的，无法保存修改"));

    try {
        // A raw write must throw a DbError marked read-only whose message starts with the same
        // text.
        db.insert("remarks", { { "id", 5 } });
        ADD_FAILURE() << "a write went through";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.isReadOnly());
        EXPECT_TRUE(e.message().startsWith(changeLangeString("记忆库文件是只读的，无法保存修改")))
            << e.message().toStdString();
    }

    // No start-up copy of a collection that cannot change.
    QObject context;
    // startBackup returns false for a read-only collection, so no start-up copy is made.
    EXPECT_FALSE(BackupService::startBackup(db, &context, {}));

    AppCore::instance().closeDb();
    // Closing must not write: the bytes are unchanged and no companion file was made.
    EXPECT_EQ(checksum(path), before);
    EXPECT_EQ(companions(path), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Ways, ReadOnlyCollectionTest,
    testing::Values(ReadOnlyCase { "file", false }, ReadOnlyCase { "folder", true }),
    [](const auto& info) { return std::string(info.param.name); });

// A file in the collection's place that cannot serve as one.
struct SetAsideCase {
    const char* name;
    bool empty;
    // empty truncates the file to nothing; otherwise the file stays a valid database with its col
    // rows deleted. notice is the expected message, with %1 for the kept path.
    const char* notice;
};

class SetAsideTest : public CollectionFileTest, public testing::WithParamInterface<SetAsideCase> { };

TEST_P(SetAsideTest, TheFileIsKeptInTheBackupsAndTheNoticeNamesIt)
{
    makeCollectionAndClose();
    const QString path = DbService::getUserDatabasePath();
    if (GetParam().empty) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    } else {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &raw), SQLITE_OK);
        // Journal mode DELETE puts the deletion into the file itself with no -wal left beside it.
        ASSERT_EQ(
            sqlite3_exec(raw, "PRAGMA journal_mode = DELETE; DELETE FROM col", nullptr, nullptr, nullptr),
            SQLITE_OK);
        sqlite3_close(raw);
    }
    // This checksum is later matched against the set-aside copy.
    const QByteArray before = checksum(path);

    DbService& db = openCollection();
    // A new collection took the file's place: one col row and the three guide notes.
    EXPECT_EQ(db.count("col"), 1);
    EXPECT_EQ(db.count("notes"), 3); // a new collection
    // The set-aside file is named after the fixture's current time in the backup folder.
    const QString kept = FileService::getUserFilePath() + "/backup/" + QString::number(now()) + ".anki2";
    EXPECT_EQ(
        AppCore::instance().lastNotice(), changeLangeString(QString::fromUtf8(GetParam().notice)).arg(kept));
    EXPECT_EQ(checksum(kept), before);
    // The preferences hold the new collection's default model version.
    EXPECT_EQ(AppCore::instance().sp().getString("defaultModelVersion"), DbService::kDefaultModelVersion);

    AppCore::instance().clearNotice();
    EXPECT_TRUE(AppCore::instance().lastNotice().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Files, SetAsideTest,
    testing::Values(SetAsideCase { "empty", true, "记忆库文件是空的，已新建记忆库。原文件保存在：%1" },
        SetAsideCase { "withoutItsRow", false, "记忆库数据异常，已新建记忆库。原文件已移入备份：%1" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CollectionFileTest, AFirstStartIsNoSetAside)
{
    openCollection();
    EXPECT_TRUE(AppCore::instance().lastNotice().isEmpty());
    // No backup folder is made, so nothing was set aside.
    EXPECT_FALSE(QFileInfo::exists(CollectionFile::backupFolder()));
}

TEST_F(CollectionFileTest, ANewCollectionsGuideNotesEachHaveTheirNewCardInTheDefaultDeck)
{
    const QString path = openCollection().path();
    AppCore::instance().resetForTesting(); // quit; opened again as the next start does
    DbService& db = openCollection();
    ASSERT_EQ(db.path(), path);
    // For each note: how many cards it has and how many are new cards of template 0 in deck 1
    // (queue 0, type 0).
    const auto notes = db.rawQuery("SELECT n.id, n.mid, (SELECT count(*) FROM cards c WHERE c.nid = n.id) AS cards,"
                                   " (SELECT count(*) FROM cards c WHERE c.nid = n.id AND c.did = 1 AND c.ord = 0"
                                   " AND c.queue = 0 AND c.type = 0) AS shown FROM notes n");
    ASSERT_EQ(notes.size(), 3);
    const QString models = db.rawQuery("SELECT models FROM col").value(0).value("models").toString();
    for (const QVariantMap& note : notes) {
        SCOPED_TRACE(note.value("id").toLongLong());
        EXPECT_EQ(note.value("cards").toInt(), 1);
        EXPECT_EQ(note.value("shown").toInt(), 1);
        // The note's type id must appear quoted, as a key, in col.models.
        EXPECT_TRUE(models.contains(QStringLiteral("\"%1\"").arg(note.value("mid").toLongLong())));
    }
    EXPECT_EQ(db.count("cards"), 3);
    // No card points at a note that does not exist.
    EXPECT_EQ(db.count("cards", "nid NOT IN (SELECT id FROM notes)"), 0);
}

TEST_F(CollectionFileTest, ABrokenFileFailsWithSqlitesCodeAndIsLeftAlone)
{
    QDir().mkpath(FileService::getDatabasesPath());
    const QString path = DbService::getUserDatabasePath();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 4096 bytes of 'x' make no SQLite header, so opening must fail with SQLITE_NOTADB.
    file.write(QByteArray(4096, 'x'));
    file.close();
    const QByteArray before = checksum(path);

    // The open gives no db and SQLite's error code, and leaves the file where it is, unchanged.
    const CollectionFile::Opened opened = CollectionFile::openCollection(path);
    EXPECT_EQ(opened.db, nullptr);
    EXPECT_EQ(opened.errorCode, SQLITE_NOTADB);
    EXPECT_EQ(checksum(path), before);
}

TEST_F(CollectionFileTest, RestoringABackupKeepsTheDamagedFileBesideIt)
{
    makeCollectionAndClose();
    const QString path = DbService::getUserDatabasePath();
    QDir().mkpath(CollectionFile::backupFolder());
    // The good closed collection is copied as a backup before the file is overwritten with 8192
    // 'z' bytes.
    const QString backup = CollectionFile::backupFolder() + "/1700000000000.anki2";
    ASSERT_TRUE(QFile::copy(path, backup));
    {
        QFile damaged(path);
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        damaged.write(QByteArray(8192, 'z'));
    }
    const QByteArray damagedSum = checksum(path);
    const QByteArray backupSum = checksum(backup);

    // A backup that is not there changes nothing.
    const ResultOf<QString> missing = CollectionFile::restoreBackup(backup + ".gone", path);
    EXPECT_FALSE(missing.ok());
    EXPECT_EQ(missing.kind, ErrorKind::Storage);
    EXPECT_EQ(checksum(path), damagedSum);

    const ResultOf<QString> restored = CollectionFile::restoreBackup(backup, path);
    ASSERT_TRUE(restored.ok()) << restored.message.toStdString();
    const QString& kept = restored.data;
    EXPECT_EQ(checksum(path), backupSum);
    EXPECT_EQ(checksum(backup), backupSum); // the backup stays
    // The damaged file is kept under the collection's path plus .damaged- and a suffix, and that
    // path comes back as data.
    EXPECT_TRUE(kept.startsWith(path + ".damaged-")) << kept.toStdString();
    EXPECT_EQ(checksum(kept), damagedSum);
    DbService& db = openCollection();
    // 4 cards: the good copy held three guide cards and the one added.
    EXPECT_EQ(db.count("cards"), 4);
}

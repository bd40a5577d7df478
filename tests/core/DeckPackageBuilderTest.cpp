/*
 * Exercises DeckPackageBuilder, which packs a deck, its subdecks, their notes, cards, note types
 * and options groups, and the media files they name into a zip package. The main test reads a
 * package twice. It reads it once with plain libzip and SQLite through OpenedPackage, and once
 * through the program's PackageImporter into a fresh collection, comparing rows with the source
 * each time. Other tests cover an empty deck, deck names that could lead outside the work folder,
 * a missing deck, removal at the next start of a work folder left by a kill, and file names made
 * from deck names. The fixture's decks A, A::B and A::B::C form one tree; AB shares a prefix with
 * A but lies outside it.
 */
#include "CollectionFixture.h"

#include "common/Global.h"
#include "service/collection/DefaultCollection.h"
#include "service/files/FileService.h"
#include "service/import/PackageImporter.h"
#include "service/publish/DeckPackageBuilder.h"
#include "support/PackageMaker.h"
#include "service/files/MediaFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <sqlite3.h>
#include <zip.h>

namespace deck_package_builder_test {

namespace {

// Truncates any existing file. A failed open ends this helper alone, with the path in the failure
// message.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
}

// Returns empty bytes when the file cannot be opened, so a missing file compares unequal to any
// expected content.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The package as a reader that knows nothing of the program sees it: the members read with
// libzip, the database member opened with SQLite.
struct OpenedPackage {
    // Each zip entry's name, mapped to its whole content.
    QMap<QString, QByteArray> members;
    // Parsed with exceptions off, so a missing or malformed media member gives a discarded value
    // rather than throwing.
    OJson mediaMap;
    // Holds the extracted database file and is removed together with the object.
    QTemporaryDir dir;
    QString databasePath;

    explicit OpenedPackage(const QString& path)
    {
        int error = 0;
        zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
        // An archive that cannot be opened leaves members empty and databasePath empty.
        if (!archive)
            return;
        for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
            zip_stat_t stat;
            zip_stat_index(archive, zip_uint64_t(i), 0, &stat);
            // The buffer is sized from the entry's stat, so one zip_fread fills it whole.
            QByteArray data(qsizetype(stat.size), '\0');
            zip_file_t* file = zip_fopen_index(archive, zip_uint64_t(i), 0);
            zip_fread(file, data.data(), stat.size);
            zip_fclose(file);
            members.insert(QString::fromUtf8(stat.name), data);
        }
        // zip_discard closes the archive without writing anything back.
        zip_discard(archive);
        mediaMap = OJson::parse(members.value("media").toStdString(), nullptr, false);
        databasePath = dir.filePath("collection.anki2");
        // The database member is written out because SQLite opens databases by path.
        writeFile(databasePath, members.value("collection.anki2"));
    }

    // A JSON member of the package's collection row.
    OJson colMember(const char* name) const
    {
        sqlite3* db = nullptr;
        sqlite3_open_v2(QFile::encodeName(databasePath).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* statement = nullptr;
        // The column name goes straight into the statement text, for example SELECT decks FROM
        // col.
        const QByteArray sql = QByteArray("SELECT ") + name + " FROM col";
        sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr);
        OJson value;
        // A failed prepare or an empty table leaves value as null.
        if (statement && sqlite3_step(statement) == SQLITE_ROW)
            value = OJson::parse(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), nullptr, false);
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return value;
    }

    // File name -> bytes of every media member, through the map.
    QMap<QString, QByteArray> media() const
    {
        QMap<QString, QByteArray> files;
        // Keys of the map name the zip members, and values are the file names they stand for.
        for (const auto& [key, name] : mediaMap.items())
            files.insert(QString::fromStdString(name.get<std::string>()), members.value(QString::fromStdString(key)));
        return files;
    }
};

// Sorted, so the comparison does not depend on key order in the JSON.
QStringList keysOf(const OJson& object)
{
    QStringList keys;
    for (const auto& [key, value] : object.items())
        keys << QString::fromStdString(key);
    keys.sort();
    return keys;
}

} // namespace

class DeckPackageBuilderTest : public CollectionTest {
protected:
    void SetUp() override
    {
        CollectionTest::SetUp();
        openCollection();
        // The user's file folder is where the builder looks for media named by notes.
        userFolder = FileService::getUserFilePath();
        QDir().mkpath(userFolder);
        // The guide cards of a new collection belong to deck 1, not to the published deck.
        a = createDeck("A");
        ab = createDeck("B", "A");
        abc = createDeck("C", "A::B");
        other = createDeck("AB");
    }

    // Fields are joined by the 0x1f separator, and mod is fixed so rows compare equal between
    // collections. Each note gets one card in did.
    qint64 addNote(qint64 did, const QString& front, qint64 mid = DefaultCollection::kBasicModelId)
    {
        const qint64 nid = db().newId("notes");
        db().insert("notes",
            { { "id", nid }, { "guid", db().newGuid() }, { "mid", mid }, { "mod", 1700000000 }, { "usn", -1 },
                { "tags", "t" }, { "flds", front + QChar(0x1f) + "back" }, { "sfld", front }, { "csum", 7 },
                { "flags", 0 }, { "data", "" } });
        addCardOfNote(nid, did, 2, 2, 40, 12);
        return nid;
    }

    // Builds from the open collection's file and, when progress is given, records every percentage
    // the builder reports.
    DeckPackageBuilder::Summary build(qint64 deckId, const QString& work, QList<int>* progress = nullptr)
    {
        DeckPackageBuilder::Options options;
        options.collectionPath = db().path();
        options.userFolder = userFolder;
        options.deckId = deckId;
        options.workFolder = work;
        return DeckPackageBuilder(options).run([progress](int percent) {
            if (progress)
                progress->append(percent);
        });
    }

    // Rows of a table of a collection file whose id is among ids, for comparing.
    static QList<QVariantList> rowsOf(const QString& path, const char* table, const QSet<qint64>& ids)
    {
        QList<QVariantList> kept;
        // The first column of each row is taken as its id.
        for (const QVariantList& row : testpackage::rows(path, table))
            if (ids.contains(row.value(0).toLongLong()))
                kept << row;
        return kept;
    }

    QString userFolder;
    qint64 a = 0, ab = 0, abc = 0, other = 0;
};

TEST_F(DeckPackageBuilderTest, APublishedPackageReadsBackTheSameThroughTheImporterAndAnIndependentReader)
{
    // A template of the note type names a file; the notes name others, one HTML-escaped and
    // one with a quote; a file only another deck uses, a folder and a bundle file stay out.
    OJson models = OrderedJson::parseObject(db().queryOne("col", "id = 1").value().value("models").toString()).value();
    const std::string basic = QString::number(DefaultCollection::kBasicModelId).toStdString();
    // The css names _paper.png, so a file named only by a note type must be packed as well.
    models[basic]["css"] = ".card { background: url('_paper.png'); }";
    setColMember("models", models);
    // A file from MediaFolder's viewer list, named in a note, must still stay out of the package.
    const QString bundleFile = MediaFolder::kViewerFiles.value(0);
    ASSERT_FALSE(bundleFile.isEmpty());
    const QMap<QString, QByteArray> files { { "pic.png", "PNG-1" }, { "it's.mp3", "MP3-2" },
        { "a&b.png", "PNG-3" }, { "_paper.png", "PNG-4" }, { "elsewhere.png", "PNG-5" },
        { "unused.png", "PNG-6" }, { bundleFile, "BUNDLE" } };
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        writeFile(QDir(userFolder).filePath(it.key()), it.value());
    // A directory named folder.png is also named in a note but must not become a member.
    QDir(userFolder).mkpath("folder.png");

    // The note text holds a&amp;b.png, which must resolve to the file a&b.png.
    QSet<qint64> noteIds { addNote(a, "<img src=\"pic.png\">"), addNote(ab, "[sound:it's.mp3]"),
        addNote(abc, "<img src=\"a&amp;b.png\"> and " + bundleFile + " folder.png") };
    // One note with cards in two decks of the package counts once.
    const qint64 shared = addNote(a, "shared");
    addCardOfNote(shared, abc, 0);
    noteIds << shared;
    addNote(other, "<img src=\"elsewhere.png\">");
    QSet<qint64> cardIds;
    // Three single-card notes plus the shared note's two cards make five cards. The note in AB is
    // not counted.
    for (const QVariantMap& row : db().rawQuery("SELECT id FROM cards WHERE did IN (?, ?, ?)", { a, ab, abc }))
        cardIds << row.value("id").toLongLong();

    QTemporaryDir work;
    QList<int> progress;
    const DeckPackageBuilder::Summary result = build(a, work.path(), &progress);
    ASSERT_TRUE(result.ok()) << result.detail.toStdString();
    // The package is named after the published deck.
    EXPECT_EQ(QFileInfo(result.packagePath).fileName(), "A.apkg");
    // The share done only grows, from 10 to 100, each value once.
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_EQ(progress.first(), 10);
    EXPECT_EQ(progress.last(), 100);
    for (int i = 1; i < progress.size(); ++i)
        EXPECT_GT(progress[i], progress[i - 1]) << i;
    // Four notes, with the shared note counted once, and five cards.
    EXPECT_EQ(result.notes, 4);
    EXPECT_EQ(result.cards, 5);

    // The independent reader.
    const OpenedPackage package(result.packagePath);
    // elsewhere.png (used only by AB), unused.png, the bundle file and the folder are all absent.
    const QMap<QString, QByteArray> expectedMedia { { "pic.png", "PNG-1" }, { "it's.mp3", "MP3-2" },
        { "a&b.png", "PNG-3" }, { "_paper.png", "PNG-4" } };
    EXPECT_EQ(package.media(), expectedMedia);
    const QString source = db().path();
    // Package rows must equal the source rows exactly, scheduling values included.
    EXPECT_EQ(testpackage::rows(package.databasePath, "notes"), rowsOf(source, "notes", noteIds));
    EXPECT_EQ(testpackage::rows(package.databasePath, "cards"), rowsOf(source, "cards", cardIds));
    // Only A's tree is packed; AB is not in it.
    EXPECT_EQ(keysOf(package.colMember("decks")),
        (QStringList { QString::number(a), QString::number(ab), QString::number(abc) }));
    EXPECT_EQ(keysOf(package.colMember("models")), QStringList { QString::fromStdString(basic) });
    const OJson packageDecks = package.colMember("decks");
    const OJson packageGroups = package.colMember("dconf");
    // Each packed deck's conf must name an options group present in the package.
    for (const auto& [key, deck] : packageDecks.items())
        EXPECT_TRUE(packageGroups.contains(OrderedJson::keyText(deck["conf"]).toStdString())) << key;
    // Members are the database, the map and one per map entry, nothing else.
    QStringList expectedMembers { "collection.anki2", "media" };
    for (const auto& [key, name] : package.mediaMap.items())
        expectedMembers << QString::fromStdString(key);
    expectedMembers.sort();
    QStringList members = package.members.keys();
    members.sort();
    EXPECT_EQ(members, expectedMembers);

    // The program's own importer, into another collection and user folder.
    QTemporaryDir target;
    const QString targetCollection = target.filePath("collection.anki2");
    // Creates an empty collection file and releases the returned handle at once, so the importer
    // opens the file itself.
    DbService::creatNwDb(targetCollection).data.reset();
    PackageImporter::Options options;
    options.filePath = result.packagePath;
    options.collectionPath = targetCollection;
    options.userFolder = target.filePath("media");
    options.workFolder = target.filePath("work");
    QDir().mkpath(options.userFolder);
    const PackageImporter::Summary imported = PackageImporter(options).run();
    ASSERT_TRUE(imported.ok()) << imported.detail.toStdString();
    EXPECT_EQ(rowsOf(targetCollection, "notes", noteIds), rowsOf(source, "notes", noteIds));
    EXPECT_EQ(rowsOf(targetCollection, "cards", cardIds), rowsOf(source, "cards", cardIds));
    QMap<QString, QByteArray> placed;
    for (const QString& name : QDir(options.userFolder).entryList(QDir::Files))
        placed.insert(name, readFile(QDir(options.userFolder).filePath(name)));
    // The importer placed exactly the four media files, with their bytes intact.
    EXPECT_EQ(placed, expectedMedia);
}

TEST_F(DeckPackageBuilderTest, AnEmptyDeckGivesAPackageOfItsRecordsAlone)
{
    QTemporaryDir work;
    // AB holds no notes, since the guide cards of a new collection belong to deck 1.
    const DeckPackageBuilder::Summary result = build(other, work.path());
    ASSERT_TRUE(result.ok()) << result.detail.toStdString();
    const OpenedPackage package(result.packagePath);
    EXPECT_TRUE(testpackage::rows(package.databasePath, "notes").isEmpty());
    EXPECT_TRUE(testpackage::rows(package.databasePath, "cards").isEmpty());
    EXPECT_EQ(keysOf(package.colMember("decks")), QStringList { QString::number(other) });
    // No notes means no note types are packed; the media map is still an empty object rather than
    // absent.
    EXPECT_TRUE(package.colMember("models").empty());
    EXPECT_TRUE(package.mediaMap.is_object() && package.mediaMap.empty());
}

TEST_F(DeckPackageBuilderTest, BuildsStayInsideTheirFolderWhateverTheDeckIsCalled)
{
    // A deck named ".." or with a "/" in its name writes nothing outside the work folder and
    // empties nothing beside it; a second build in the same folder keeps nothing of the first.
    QTemporaryDir outer;
    const QString work = outer.filePath("work");
    QDir().mkpath(work);
    writeFile(outer.filePath("keep.txt"), "keep");
    writeFile(QDir(userFolder).filePath("first.png"), "1");
    addNote(a, "<img src=\"first.png\">");
    const qint64 dots = createDeck("..");
    const qint64 slash = createDeck("x/../y");
    // Gives the ".." deck a note, so its package has rows but names no media.
    addNote(dots, "plain");

    // The first build packs first.png, so later builds in the same folder can show whether any of
    // it lingers.
    const DeckPackageBuilder::Summary first = build(a, work);
    ASSERT_TRUE(first.ok()) << first.detail.toStdString();
    for (const qint64 deck : { dots, slash }) {
        const DeckPackageBuilder::Summary result = build(deck, work);
        ASSERT_TRUE(result.ok()) << result.detail.toStdString();
        EXPECT_EQ(QFileInfo(result.packagePath).absolutePath(), QFileInfo(work).absoluteFilePath());
        // Later builds have no media, so nothing from the first build is carried over.
        EXPECT_TRUE(OpenedPackage(result.packagePath).media().isEmpty());
    }
    EXPECT_EQ(readFile(outer.filePath("keep.txt")), "keep");
    // The outer folder still holds only work and keep.txt.
    EXPECT_EQ(QDir(outer.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 2);
    EXPECT_EQ(readFile(QDir(userFolder).filePath("first.png")), "1");
}

TEST_F(DeckPackageBuilderTest, AMissingDeckIsReportedNotBuilt)
{
    QTemporaryDir work;
    const DeckPackageBuilder::Summary result = build(424242, work.path());
    // 424242 is an id that no deck has; the result carries a status and no package path.
    EXPECT_EQ(result.status, DeckPackageBuilder::Status::DeckMissing);
    EXPECT_TRUE(result.packagePath.isEmpty());
}

// A publish builds in the program's cache folder, never in the system's temporary folder; what a
// kill leaves there (the build folder with its collection and log) goes at the next start.
TEST_F(DeckPackageBuilderTest, AKilledPublishLeavesItsFolderWhereTheNextStartRemovesIt)
{
    addNote(a, "front");
    // The work folder is made under the cache location, as the checks below require.
    std::unique_ptr<QTemporaryDir> work = DeckPackageBuilder::newWorkFolder();
    ASSERT_TRUE(work->isValid());
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    EXPECT_TRUE(work->path().startsWith(cache + "/")) << work->path().toStdString();
    EXPECT_FALSE(work->path().startsWith(QDir::tempPath() + "/")) << work->path().toStdString();
    const DeckPackageBuilder::Summary built = build(a, work->path());
    ASSERT_TRUE(built.ok()) << built.detail.toStdString();
    EXPECT_TRUE(built.packagePath.startsWith(work->path() + "/"));
    // Killed while building: nothing removes the folder.
    work->setAutoRemove(false);
    const QString left = work->path();
    // Mimics a half-written build: a collection file with its WAL log beside it.
    QDir().mkpath(left + "/package");
    writeFile(left + "/package/collection.anki2", "half a collection");
    writeFile(left + "/package/collection.anki2-wal", "its log");
    // With auto-remove off, destroying the QTemporaryDir leaves the folder on disk.
    work.reset();
    ASSERT_TRUE(QFileInfo::exists(left + "/package/collection.anki2-wal"));

    // The next start.
    AppCore::instance().closeDb();
    AppCore::instance().resetForTesting();
    openCollection();
    EXPECT_FALSE(QFileInfo::exists(left));
    // Hidden entries are listed too, so no leftover of any kind may remain in the root.
    EXPECT_TRUE(QDir(DeckPackageBuilder::workFolderRoot())
                    .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                    .isEmpty());
}

TEST(DeckPackageFileNameTest, NamesTheFileAfterTheDeckWithUnusableCharactersReplaced)
{
    const struct {
        const char* deck;
        const char* file;
    } cases[] = {
        { "日语 N1", "日语 N1.apkg" },
        { "a/b\\c:d", "a_b_c_d.apkg" },
        { "..", "deck.apkg" },
        { "../..", ".._...apkg" },
        { "", "deck.apkg" },
        { "tab\there", "tab_here.apkg" },
    };
    // Slashes, backslashes, colons and tabs become underscores, and other characters such as CJK
    // and spaces are kept. ".." and the empty name fall back to deck.apkg, while "../.." keeps its
    // dots and becomes .._...apkg.
    for (const auto& c : cases)
        EXPECT_EQ(DeckPackageBuilder::packageFileName(QString::fromUtf8(c.deck)), QString::fromUtf8(c.file)) << c.deck;
}

} // namespace deck_package_builder_test

/*
 * Tests the package importer end to end. Each fixture test builds a package with the testpackage
 * helpers, writes it as a ZIP under a private root and runs PackageImporter against the open
 * collection, with a private work folder and the program's user folder. It then checks the rows,
 * the col row's JSON members, the files in the user folder and the progress texts gathered through
 * the run callback. Parameterised suites cover refusals that must change nothing, reimports,
 * package sizes, id collisions and note types naming renamed media. Free tests drive
 * MediaReferences, ImportCover (against a fake server) and MediaPlacement::write directly.
 */
#include "CollectionFixture.h"
#include "service/home/DeckSetPreferences.h"

#include "common/Preferences.h"
#include "common/ServiceConfig.h"
#include "common/Translations.h"
#include "common/LoginSession.h"
#include "service/files/FileService.h"
#include "service/import/ImportCover.h"
#include "service/import/MediaPlacement.h"
#include "service/import/MediaReferences.h"
#include "service/import/PackageImporter.h"
#include "support/FakeServer.h"
#include "support/PackageMaker.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <sqlite3.h>

namespace package_importer_test {

using testpackage::card;
using testpackage::deck;
using testpackage::group;
using testpackage::Member;
using testpackage::model;
using testpackage::note;
using Status = PackageImporter::Status;

namespace {

// The unit separator U+001F that joins a note's fields inside flds; tests use it to build
// two-field notes and the flds text they expect back.
const QString kSep = QString(QChar(0x1f));

// A package with two decks (one nested), two note types of its own plus the built-in basic
// type, and cards that already carry scheduling.
testpackage::Collection sampleCollection()
{
    // The sample has seven notes 100 to 106 and cards 900 to 906. Later tests count on these
    // numbers: four cards in deck 2000, three in 2001, and four notes of type 4000.
    testpackage::Collection c;
    // Both package decks carry 3000 as their third argument, which matches the options group 3000
    // defined below. Deck 2001 lies under 2000 only by its "::" name.
    c.decks = OJson { { "1", deck(1, "Default") }, { "2000", deck(2000, "Spanish", 3000) },
        { "2001", deck(2001, "Spanish::Verbs", 3000) } };
    // The id 1000000000000 is also the collection's own basic type, which the first copy test
    // reads before the import and expects to find unchanged afterwards.
    c.models = OJson { { "4000", model(4000, "Vocab") }, { "4001", model(4001, "Grammar") },
        { "1000000000000", model(1000000000000, "package basic") } };
    // The first copy test expects this group's new delays to read [1, 10] after the merge, so the
    // 1.5 given here does not arrive as written.
    c.dconf = OJson { { "1", group(1, "Default") },
        { "3000", group(3000, "Spanish", OJson::array({ 1.5, 10 })) } };
    // Even i gives type 4000 and odd i type 4001, so notes 100, 102, 104 and 106 are Vocab. Cards
    // with i below 4 go to deck 2000, the rest to 2001.
    for (int i = 0; i < 7; ++i) {
        const qint64 nid = 100 + i;
        // The second field of every note shows p.png, the name the media tests either supply or
        // put in the user folder with other bytes.
        c.notes.append(
            note(nid, i % 2 ? 4001 : 4000, QStringLiteral("hola %1").arg(i) + kSep + "<img src=\"p.png\">"));
        // The scheduling arguments all vary with i, so each card row is distinct and a row copied
        // to the wrong id would not compare equal.
        c.cards.append(card(900 + i, nid, i < 4 ? 2000 : 2001, 2, 2, 120 + i, 15 + i, 2500, 4 + i, i % 3));
    }
    return c;
}

// Rewrites the uncompressed size a ZIP file declares for a member (local header and central
// directory), leaving its data and checksum: the form of a zip bomb.
void declareSize(const QString& path, const QByteArray& member, quint32 size)
{
    // The rewrite changes no byte count, so writing the whole array back at offset 0 leaves the
    // file the same length with only the two size fields changed.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    // Stores size little-endian in the four bytes starting at the given offset, as ZIP headers
    // store their 32-bit fields.
    auto put = [&](qsizetype at) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = char((size >> (8 * i)) & 0xff);
    };
    // Reads the little-endian 16-bit value at the offset, used for the name lengths in both header
    // kinds.
    auto u16 = [&](qsizetype at) { return quint8(bytes[at]) | (quint8(bytes[at + 1]) << 8); };
    int patched = 0;
    // Every offset is tried as a header start. The bound keeps the fixed header fields read
    // through u16 inside the array.
    for (qsizetype at = 0; at + 46 < bytes.size(); ++at) {
        // Local file header: signature PK 3 4, name length at offset 26, name from 30,
        // uncompressed size at 22. The name must equal the member exactly, so member "0" does not
        // match "10".
        if (bytes.mid(at, 4) == QByteArray("PK\x03\x04", 4) && bytes.mid(at + 30, u16(at + 26)) == member) {
            put(at + 22);
            ++patched;
        } else if (bytes.mid(at, 4) == QByteArray("PK\x01\x02", 4) && bytes.mid(at + 46, u16(at + 28)) == member) {
            put(at + 24);
            ++patched;
        }
    }
    // One local header and one central entry must both have been found. Because the failing ASSERT
    // returns from this function, the file is left unwritten when the count differs.
    ASSERT_EQ(patched, 2);
    file.seek(0);
    file.write(bytes);
}

// Fixture for importer tests: the collection is open, a fresh root holds the packages, the work
// folder is a path under it, and media go to the program's user folder.
class PackageImporterTest : public CollectionTest {
protected:
    // Rows of the package under construction, beside the collection's own card(id).
    using CollectionTest::card;
    template <typename... Rest>
    static QVariantList card(qint64 id, qint64 nid, qint64 did, Rest... rest)
    {
        return testpackage::card(id, nid, did, rest...);
    }

public:
    // The root is removed first so packages and folders left by an earlier run cannot reach this
    // test. The work folder itself is not created here, which lets the link test put a symbolic
    // link at that path.
    void SetUp() override
    {
        CollectionTest::SetUp();
        openCollection();
        root = testenv::rootPath() + "/import-test";
        QDir(root).removeRecursively();
        QDir().mkpath(root);
        work = root + "/work";
        userFolder = FileService::getUserFilePath();
    }

    // Writes the members as a ZIP under the root and returns its path. The default name starts
    // with "deck", so filesOutside does not count it.
    QString writePackage(const QList<Member>& members, const QString& name = "deck.apkg")
    {
        const QString path = root + "/" + name;
        testpackage::writeZip(path, members);
        return path;
    }
    // A package holding only the database member, with no media map and no media.
    QString samplePackage(
        const testpackage::Collection& c = sampleCollection(), const QString& name = "deck.apkg")
    {
        return writePackage({ { "collection.anki2", testpackage::database(c) } }, name);
    }

    // Each run starts with an empty progress list and takes maxUnpackedBytes from the fixture, so
    // a refusal case can lower the limit in its makePackage before import runs.
    PackageImporter::Summary import(const QString& path)
    {
        progress.clear();
        PackageImporter::Options options;
        options.filePath = path;
        options.collectionPath = db().path();
        options.userFolder = userFolder;
        options.workFolder = work;
        options.maxUnpackedBytes = maxUnpackedBytes;
        PackageImporter importer(options);
        // Every progress text is appended in the order the importer sends it;
        // ReportsEveryStepOfTheWay compares that order.
        return importer.run([this](const QString& text) { progress.append(text); });
    }

    QByteArray readUserFile(const QString& name)
    {
        QFile file(userFolder + "/" + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }
    void writeUserFile(const QString& name, const QByteArray& bytes)
    {
        QFile file(userFolder + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // The collection as a whole: col row and every note and card.
    QList<QList<QVariantList>> snapshot()
    {
        // Reads the three tables through the collection's path. The refusal test compares one
        // taken before the import with one taken after.
        return { testpackage::rows(db().path(), "col"), testpackage::rows(db().path(), "notes"),
            testpackage::rows(db().path(), "cards") };
    }

    // Every file below the test's private root except the working folder and the package files.
    QSet<QString> filesOutside()
    {
        // The walk covers the whole test root, so it includes the user folder and the collection
        // file. The set holds paths only, so a file whose content changed still compares equal.
        QSet<QString> files;
        QDirIterator it(
            testenv::rootPath(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            // The collection's write-ahead log comes and goes with its connections.
            if (file.endsWith("-wal") || file.endsWith("-shm"))
                continue;
            // Skips the work folder and any path beginning root + "/deck", which covers the
            // packages written under deck.apkg, deck.colpkg and deck.APKG.
            if (!file.startsWith(work + "/") && !file.startsWith(root + "/deck"))
                files.insert(file);
        }
        return files;
    }

    // The importer's own default unless a refusal case lowers it; import copies it into the
    // options.
    qint64 maxUnpackedBytes = PackageImporter::kDefaultMaxUnpackedBytes;
    QString root;
    QString work;
    QString userFolder;
    QStringList progress;
};

// The import must copy the package's notes and cards as they are and add its decks, types and
// options to the col row without touching same-id records the collection already has.
TEST_F(PackageImporterTest, CopiesNotesAndCardsUnchangedAndMergesTheCollectionRow)
{
    const testpackage::Collection c = sampleCollection();
    // The collection's deck 1 and basic type are read before the import, so the later checks prove
    // the package's records of those ids did not replace them.
    const OJson localDeckOne = colMember("decks")["1"];
    const OJson localBasic = colMember("models")["1000000000000"];
    const auto result = import(samplePackage(c));
    ASSERT_TRUE(result.ok()) << result.detail.toStdString();
    EXPECT_EQ(result.notes, 7);
    EXPECT_EQ(result.cards, 7);

    const auto notes = testpackage::rows(db().path(), "notes");
    const auto cards = testpackage::rows(db().path(), "cards");
    // Column 5 is tags. Apart from that column the stored note must equal the package row exactly.
    for (QVariantList expected : c.notes) {
        expected[5] = "t"; // the package's " t " in the program's form
        EXPECT_TRUE(notes.contains(expected)) << expected.value(0).toLongLong();
    }
    for (const QVariantList& expected : c.cards)
        EXPECT_TRUE(cards.contains(expected)) << expected.value(0).toLongLong();

    const OJson decks = colMember("decks");
    EXPECT_EQ(decks["2000"]["name"], "Spanish");
    EXPECT_EQ(decks["2001"]["name"], "Spanish::Verbs");
    EXPECT_EQ(decks["1"], localDeckOne);
    EXPECT_EQ(colMember("models")["4000"]["name"], "Vocab");
    EXPECT_EQ(colMember("models")["4001"]["name"], "Grammar");
    EXPECT_EQ(colMember("models")["1000000000000"], localBasic);
    EXPECT_EQ(colMember("dconf")["3000"]["new"]["delays"], OJson::array({ 1, 10 }));
    // The col row's mod must equal the fixture's clock, which shows the merge wrote the row.
    EXPECT_EQ(colRow().value("mod").toLongLong(), now());
    // The package's top-level deck 2000, not its nested 2001, is reported as the deck a cover
    // would go to.
    EXPECT_EQ(result.coverDeckId, 2000);
}

// With three members, the unpacking text carries one percentage per member: 33.3%, 66.7% and
// 100.0%. After it come the notes one by one, then the cards, and then the media phase, one text
// per media file and the closing text.
TEST_F(PackageImporterTest, ReportsEveryStepOfTheWay)
{
    const auto result
        = import(writePackage({ { "collection.anki2", testpackage::database(sampleCollection()) },
            { "media", R"({"0":"p.png"})" }, { "0", "png" } }));
    ASSERT_TRUE(result.ok());
    // Only the unpacking text goes through changeLangeString; the other texts are compared as they
    // are written here.
    const QString unpacking = changeLangeString("解压中");
    // Progress texts are compared as written and are not translated here.
    const QStringList expected { "读取文件", unpacking + " 33.3%", unpacking + " 66.7%", unpacking + " 100.0%",
        "正在导入第1个笔记" };
    EXPECT_EQ(progress.mid(0, 5), expected);
    EXPECT_TRUE(progress.contains("正在导入第7个笔记"));
    EXPECT_TRUE(progress.contains("正在导入第7个卡片"));
    EXPECT_EQ(progress.mid(progress.size() - 3),
        (QStringList { "正在导入媒体～", "正在处理第 1 个媒体文件", "导入成功～" }));
}

// Two database members are present. The note text "new" proves the anki21 member was read, and the
// .colpkg extension is accepted like .apkg.
TEST_F(PackageImporterTest, PrefersTheNewerDatabaseMemberAndTreatsColpkgLikeApkg)
{
    testpackage::Collection older = sampleCollection();
    testpackage::Collection newer = sampleCollection();
    older.notes = { note(100, 4000, "old") };
    older.cards = { card(900, 100, 2000) };
    newer.notes = { note(100, 4000, "new") };
    newer.cards = { card(900, 100, 2000) };
    const auto result = import(writePackage({ { "collection.anki2", testpackage::database(older) },
                                                { "collection.anki21", testpackage::database(newer) } },
        "deck.colpkg"));
    ASSERT_TRUE(result.ok()) << result.detail.toStdString();
    EXPECT_EQ(db().queryOne("notes", "id = 100")->value("flds").toString(), "new");
}

// Four map entries, three members. "30" has no member and is skipped without counting as a
// failure. kept.png exists with other bytes, so the package's copy is placed under a new name and
// counted both as copied and as renamed.
TEST_F(PackageImporterTest, CopiesMediaByTheMap)
{
    QFile existing(userFolder + "/kept.png");
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("mine");
    existing.close();
    const auto result
        = import(writePackage({ { "collection.anki2", testpackage::database(sampleCollection()) },
            { "media", R"({"0":"a.png","7":"b.mp3","12":"kept.png","30":"missing.jpg"})" }, { "0", "AAA" },
            { "7", "BBB" }, { "12", "theirs" } }));
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.mediaCopied, 3); // kept.png's other bytes under a name of their own
    EXPECT_EQ(result.mediaRenamed, 1);
    EXPECT_EQ(result.mediaFailed, 0);
    auto read = [&](const QString& name) {
        QFile file(userFolder + "/" + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    };
    EXPECT_EQ(read("a.png"), "AAA");
    EXPECT_EQ(read("b.mp3"), "BBB");
    EXPECT_EQ(read("kept.png"), "mine");
    EXPECT_EQ(read("missing.jpg"), "<none>");
}

// A run with no media member and a run with an empty one. Both import all seven cards, and the
// media phase's opening text is the last progress text, because no per-file or closing text
// follows it here.
TEST_F(PackageImporterTest, APackageWithoutMediaOrWithAnEmptyMapImportsItsCards)
{
    for (const QList<Member>& extra : { QList<Member> {}, QList<Member> { { "media", "" } } }) {
        QList<Member> members { { "collection.anki2", testpackage::database(sampleCollection()) } };
        members += extra;
        const auto result = import(writePackage(members));
        ASSERT_TRUE(result.ok());
        EXPECT_EQ(result.cards, 7);
        EXPECT_EQ(progress.last(), "正在导入媒体～");
    }
}

// Nine map entries, of which only "7" is acceptable. The refused ones are a parent path, an
// absolute path, a subfolder, the name qv-extend.js, a backslash, a non-numeric key, a non-string
// value and "..", eight failures in all.
TEST_F(PackageImporterTest, RefusesHostileMediaEntriesAndWritesNothingOutside)
{
    const QSet<QString> before = filesOutside();
    const auto result = import(writePackage({ { "collection.anki2",
                                                  testpackage::database(sampleCollection()) },
        { "media",
            R"({"0":"../escape.png","1":"/tmp/abs.png","2":"sub/dir.png","3":"qv-extend.js","4":"a\\b.png",)"
            R"("x":"key.png","5":7,"6":"..","7":"fine.png"})" },
        { "0", "x" }, { "1", "x" }, { "2", "x" }, { "3", "x" }, { "4", "x" }, { "5", "x" }, { "6", "x" },
        { "7", "ok" } }));
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.mediaCopied, 1);
    EXPECT_EQ(result.mediaFailed, 8);
    // Once fine.png is taken out, the set of files after equals the set before. The collection
    // file was already there, so only new paths would show up.
    QSet<QString> after = filesOutside();
    EXPECT_TRUE(after.remove(userFolder + "/fine.png"));
    // The collection file changed; nothing else appeared.
    EXPECT_EQ(after - before, QSet<QString>());
    EXPECT_FALSE(QFile::exists(userFolder + "/qv-extend.js"));
    EXPECT_FALSE(QFile::exists("/tmp/abs.png"));
}

// A map that is not JSON sets mediaMapBroken but does not fail the import, and the cards still
// come in.
TEST_F(PackageImporterTest, AnUnreadableMediaMapKeepsTheImport)
{
    const auto result = import(writePackage(
        { { "collection.anki2", testpackage::database(sampleCollection()) }, { "media", "{not json" } }));
    EXPECT_TRUE(result.ok());
    EXPECT_TRUE(result.mediaMapBroken);
    EXPECT_EQ(result.cards, 7);
}

// One refusal case: the test name, a builder that writes the package (and may change the fixture
// first), and the status and shown message expected.
struct Refusal {
    const char* name;
    std::function<QString(PackageImporterTest&)> makePackage;
    Status status;
    const char* message;
};

class PackageRefusalTest : public PackageImporterTest, public testing::WithParamInterface<Refusal> { };

// Each refusal must leave the col row, the notes, the cards and every file under the root as they
// were, explain itself in detail, and leave the work folder empty.
TEST_P(PackageRefusalTest, ChangesNothing)
{
    const Refusal& refusal = GetParam();
    // The package is built before the snapshots are taken, so only what the import itself does is
    // compared.
    const QString path = refusal.makePackage(*this);
    const auto before = snapshot();
    const QSet<QString> filesBefore = filesOutside();
    const auto result = import(path);
    EXPECT_EQ(result.status, refusal.status) << result.detail.toStdString();
    EXPECT_EQ(result.message, QString::fromUtf8(refusal.message));
    EXPECT_FALSE(result.detail.isEmpty());
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(filesOutside(), filesBefore);
    // Nothing of the package is left in the private unpack folder.
    EXPECT_TRUE(QDir(work).isEmpty()) << QDir(work).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).join(", ").toStdString();
}

// Each case's name becomes the test's name through the generator at the end of the list.
INSTANTIATE_TEST_SUITE_P(Cases, PackageRefusalTest,
    testing::Values(Refusal { "MissingFile", [](PackageImporterTest& t) { return t.root + "/none.apkg"; },
                        Status::FileMissing, "文件不存在~" },
        Refusal { "UpperCaseExtension",
            [](PackageImporterTest& t) { return t.samplePackage(sampleCollection(), "deck.APKG"); },
            Status::NotAPackage, "请导入apkg文件~" },
        Refusal { "NoDatabaseMember",
            [](PackageImporterTest& t) {
                // A package without any collection database member.
                return t.writePackage({ { "media", "{}" } });
            },
            Status::BadContent, "文件内容出错~" },
        Refusal { "NewerFormat",
            [](PackageImporterTest& t) {
                // A collection.anki21b member beside a readable anki2 member is still refused.
                return t.writePackage({ { "collection.anki2", testpackage::database(sampleCollection()) },
                    { "collection.anki21b", "zstd" }, { "meta", "\x08\x03" } });
            },
            Status::BadContent, "文件内容出错~" },
        Refusal { "MetaMember",
            [](PackageImporterTest& t) {
                // A meta member is refused even when the only database present is anki2.
                return t.writePackage({ { "collection.anki2", testpackage::database(sampleCollection()) },
                    { "meta", "\x08\x02" } });
            },
            Status::BadContent, "文件内容出错~" },
        Refusal { "NotAZip",
            [](PackageImporterTest& t) {
                // Plain text under an .apkg name fails at unpacking, which is a status of its own,
                // not BadContent.
                QFile file(t.root + "/deck.apkg");
                file.open(QIODevice::WriteOnly);
                file.write("plain text, no archive");
                return file.fileName();
            },
            Status::UnpackFailed, "文件解压失败~" },
        Refusal { "AbsoluteMember",
            [](PackageImporterTest& t) {
                // Member names that are absolute, climb with "..", or climb through a backslash
                // are each refused as BadContent, before any member is written out.
                return t.writePackage({ { "collection.anki2", testpackage::database(sampleCollection()) },
                    { "/tmp/brilo-escape", "x" } });
            },
            Status::BadContent, "文件内容出错~" },
        Refusal { "ParentMember",
            [](PackageImporterTest& t) {
                return t.writePackage({ { "collection.anki2", testpackage::database(sampleCollection()) },
                    { "../escape", "x" } });
            },
            Status::BadContent, "文件内容出错~" },
        Refusal { "BackslashMember",
            [](PackageImporterTest& t) {
                return t.writePackage({ { "collection.anki2", testpackage::database(sampleCollection()) },
                    { "..\\escape", "x" } });
            },
            Status::BadContent, "文件内容出错~" },
        Refusal { "LinkMember",
            [](PackageImporterTest& t) {
                // Member "0" is written with its third Member field set to true and an absolute
                // path as content, and the map names it. The whole package is refused.
                return t.writePackage({ { "0", "/etc/passwd", true },
                    { "collection.anki2", testpackage::database(sampleCollection()) },
                    { "media", R"({"0":"passwd"})" } });
            },
            Status::BadContent, "文件内容出错~" },
        Refusal { "NotesAreAView",
            [](PackageImporterTest& t) {
                // A notes view in place of a notes table is refused as bad content rather than
                // read.
                testpackage::Collection c = sampleCollection();
                c.extraSql = { "ALTER TABLE notes RENAME TO n2", "CREATE VIEW notes AS SELECT * FROM n2" };
                return t.samplePackage(c);
            },
            Status::BadContent, "文件内容出错~" },
        Refusal { "BrokenCollectionRow",
            [](PackageImporterTest& t) {
                testpackage::Collection c = sampleCollection();
                // The decks JSON of the col row is cut short, so merging the row cannot parse it.
                c.extraSql = { "UPDATE col SET decks = '[1'" };
                return t.samplePackage(c);
            },
            Status::BadContent, "文件内容出错~" },
        Refusal { "SeventhNoteFails",
            [](PackageImporterTest& t) {
                testpackage::Collection c = sampleCollection();
                // Index 6 is flds. The seventh insert fails after six have run, and the unchanged
                // snapshot shows those six were undone too.
                c.notes[6][6] = QVariant(); // flds NULL breaks the insert half-way
                return t.samplePackage(c);
            },
            Status::NotesFailed, "笔记导入失败~" },
        Refusal { "ThirdCardFails",
            [](PackageImporterTest& t) {
                testpackage::Collection c = sampleCollection();
                // Index 1 of a card row is nid. The media map is there so the check also covers
                // that no file was placed.
                c.cards[2][1] = QVariant();
                return t.writePackage({ { "collection.anki2", testpackage::database(c) },
                    { "media", R"({"0":"never.png"})" }, { "0", "x" } });
            },
            Status::CardsFailed, "卡片导入失败~" },
        Refusal { "MembersLargerThanTheLimit",
            [](PackageImporterTest& t) {
                // The limit drops to 1 MiB and the member is 2 MiB of zeros, so the sizes declared
                // in the ZIP are already over the total.
                t.maxUnpackedBytes = 1 << 20;
                return t.writePackage({ { "collection.anki2", testpackage::database(sampleCollection()) },
                    { "media", R"({"0":"big.png"})" }, { "0", QByteArray(2 << 20, '\0') } });
            },
            Status::TooLarge, "文件解压后过大，无法导入~" },
        Refusal { "AMemberInflatingPastItsDeclaredSize",
            [](PackageImporterTest& t) {
                // A 4 MiB member declared as 1000 bytes passes the declared-size check. It must be
                // caught while it inflates.
                const QString path
                    = t.writePackage({ { "collection.anki2", testpackage::database(sampleCollection()) },
                        { "media", R"({"0":"bomb.png"})" }, { "0", QByteArray(4 << 20, '\0') } });
                declareSize(path, "0", 1000);
                return path;
            },
            Status::TooLarge, "文件解压后过大，无法导入~" },
        Refusal { "AMediaMemberInflatingPastItsDeclaredSizeAfterAnotherWasPlaced",
            [](PackageImporterTest& t) {
                // Media members are inflated as they are placed: the first is in before the
                // second turns out to lie, and must go again with the notes.
                const QString path
                    = t.writePackage({ { "collection.anki2", testpackage::database(sampleCollection()) },
                        { "media", R"({"0":"first.png","1":"bomb.png"})" }, { "0", "png" },
                        { "1", QByteArray(4 << 20, '\0') } });
                // Only the second member lies about its size, so "first.png" has already been
                // placed when the refusal comes and must be taken out again.
                declareSize(path, "1", 1000);
                return path;
            },
            Status::TooLarge, "文件解压后过大，无法导入~" },
        Refusal { "AMediaMemberInflatingAHundredfoldPast64MB",
            [](PackageImporterTest& t) {
                // 96 MB of zeros stored in about 100 KB: well under the total and the free space.
                return t.writePackage({ { "collection.anki2", testpackage::database(sampleCollection()) },
                    { "media", R"({"0":"bomb.mp3"})" }, { "0", {}, false, qint64(96) << 20 } });
            },
            Status::TooLarge, "文件解压后过大，无法导入~" }),
    [](const testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

// A card row with a NULL nid fails the import, and the map's never.png must not reach the user
// folder.
TEST_F(PackageImporterTest, AFailedImportCopiesNoMedia)
{
    testpackage::Collection c = sampleCollection();
    c.cards[2][1] = QVariant();
    const auto result = import(writePackage({ { "collection.anki2", testpackage::database(c) },
        { "media", R"({"0":"never.png"})" }, { "0", "x" } }));
    EXPECT_EQ(result.status, Status::CardsFailed);
    EXPECT_FALSE(QFile::exists(userFolder + "/never.png"));
}

// The media go in on a thread of their own while the rows are copied: rows that fail while
// files are still being placed stop it, and none of the package's files stays, not even one
// named after the failure was seen.
TEST_F(PackageImporterTest, RowsFailingWhileMediaArePlacedLeaveNoneOfTheFiles)
{
    // A hundred small media members, all mapped, beside the same broken card row as the test
    // above.
    testpackage::Collection c = sampleCollection();
    c.cards[2][1] = QVariant();
    QList<Member> members { { "collection.anki2", testpackage::database(c) } };
    QByteArray map = "{";
    QStringList names;
    for (int i = 0; i < 100; ++i) {
        names.append(QStringLiteral("late%1.png").arg(i));
        members.append({ QString::number(i), "bytes " + QByteArray::number(i) });
        map += (i ? ",\"" : "\"") + QByteArray::number(i) + "\":\"" + names.last().toUtf8() + '"';
    }
    members.append({ "media", map + "}" });

    // The rename hook and the progress callback run on different threads; this mutex and condition
    // variable let each media file wait until card copying starts.
    std::mutex mutex;
    std::condition_variable changed;
    bool copyingCards = false;
    bool returned = false;
    // Counts hook calls made after run returned. It must stay 0, which shows run does not return
    // while a file can still be named.
    int namedAfterReturn = 0;
    PackageImporter::Options options;
    options.filePath = writePackage(members);
    options.collectionPath = db().path();
    options.userFolder = userFolder;
    options.workFolder = work;
    // Each file waits until the cards are being copied, so the rows fail while files come in.
    options.beforeMediaRename = [&](const QString&) {
        std::unique_lock lock(mutex);
        // The 60-second bound keeps the test from hanging if no card progress text arrives.
        changed.wait_for(lock, std::chrono::seconds(60), [&] { return copyingCards; });
        namedAfterReturn += returned ? 1 : 0;
    };
    const auto result = PackageImporter(options).run([&](const QString& text) {
        // Card progress texts end in the card counter suffix. The first one releases every waiting
        // file.
        if (text.endsWith(QStringLiteral("个卡片"))) {
            const std::lock_guard lock(mutex);
            copyingCards = true;
            changed.notify_all();
        }
    });
    {
        // Set under the lock right after run returns, so any later hook call is counted in
        // namedAfterReturn.
        const std::lock_guard lock(mutex);
        returned = true;
    }
    EXPECT_EQ(result.status, Status::CardsFailed);
    EXPECT_EQ(namedAfterReturn, 0);
    for (const QString& name : names)
        EXPECT_FALSE(QFile::exists(userFolder + "/" + name)) << name.toStdString();
}

// A reimport must keep the user's scheduling and flags on a known card while taking the package's
// newer note text and card data.
TEST_F(PackageImporterTest, ReimportKeepsStudyProgressAndUpdatesNoteContent)
{
    testpackage::Collection c = sampleCollection();
    // A deck whose parents the package lacks; the importer adds Topic and Topic::Sub, and the
    // second import must not add them again.
    c.decks["3001"] = deck(3001, "Topic::Sub::Leaf");
    c.cards.append(card(950, 100, 3001));
    ASSERT_TRUE(import(samplePackage(c)).ok());
    const auto decksAfterFirst = colMember("decks");

    // The user studies card 900 and flags it.
    db().update("cards",
        { { "type", 2 }, { "queue", 2 }, { "due", 400 }, { "ivl", 60 }, { "factor", 2650 }, { "reps", 12 },
            { "lapses", 1 }, { "left", 0 }, { "flags", 3 } },
        "id = 900");
    const QVariantMap studied = *db().queryOne("cards", "id = 900");

    // Index 6 is flds and index 3 is mod. The mod is later than the first import, so the text
    // replaces the stored one. Index 17 is the card's data column.
    c.notes[0][6] = QStringLiteral("hola corregido") + kSep + "x";
    c.notes[0][3] = 1700000600; // edited after the first export
    c.cards[0][17] = QStringLiteral("{\"sort_id\":4}");
    // The clock is moved a minute forward so the second import runs at a later time than the
    // first.
    setNow(now() + 60000);
    ASSERT_TRUE(import(samplePackage(c)).ok());

    QVariantMap card900 = *db().queryOne("cards", "id = 900");
    // Every scheduling column keeps its studied value, while data takes the package's
    // {"sort_id":4}.
    for (const char* column :
        { "type", "queue", "due", "ivl", "factor", "reps", "lapses", "left", "odue", "odid", "flags" })
        EXPECT_EQ(card900.value(column), studied.value(column)) << column;
    EXPECT_EQ(card900.value("data").toString(), "{\"sort_id\":4}");
    EXPECT_EQ(db().queryOne("notes", "id = 100")->value("flds").toString(), "hola corregido" + kSep + "x");
    // No second copy of the parents the package lacks.
    EXPECT_EQ(colMember("decks").size(), decksAfterFirst.size());
    // Eight package cards plus three the collection already held.
    EXPECT_EQ(db().count("cards"), 8 + 3); // plus the guide cards
}

// A local deck named Spanish under id 777: the package's deck 2000 of the same name is not added,
// and its four cards go to 777.
TEST_F(PackageImporterTest, CardsOfADeckWithALocalNameJoinTheLocalDeck)
{
    OJson decks = colMember("decks");
    decks["777"] = deck(777, "Spanish");
    setColMember("decks", decks);
    ASSERT_TRUE(import(samplePackage()).ok());
    EXPECT_FALSE(colMember("decks").contains("2000"));
    EXPECT_EQ(db().count("cards", "did = 777"), 4);
    EXPECT_EQ(db().count("cards", "did = 2000"), 0);
}

// The work path is a symbolic link to a folder holding keep.txt. The importer clears the work path
// without following the link, so keep.txt survives, and after the import no work path remains.
TEST_F(PackageImporterTest, TheWorkingFolderIsEmptiedFirstAndALinkInItsPlaceIsNotFollowed)
{
    const QString target = root + "/precious";
    QDir().mkpath(target);
    QFile keep(target + "/keep.txt");
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.close();
    // The link is made where the work folder will be; SetUp left that path free.
    ASSERT_TRUE(QFile::link(target, work));
    ASSERT_TRUE(import(samplePackage()).ok());
    EXPECT_TRUE(QFile::exists(target + "/keep.txt"));
    EXPECT_FALSE(QFileInfo(work).isSymLink());
    // The unpacked package is gone once imported.
    EXPECT_FALSE(QFileInfo::exists(work));
}

// The package reuses every note and card id of the user's eleven studied cards, with guids of its
// own.
TEST_F(PackageImporterTest, ForeignRowsWithTakenIdsComeInUnderNewIdsAndLeaveTheUsersRowsAlone)
{
    // The user's eleven notes, each with a card and a review.
    for (int i = 0; i < 11; ++i) {
        // Eleven studied cards of the user, each with one review in revlog, so the check below
        // covers the reviews as well.
        const qint64 cardId = addCard(1, 2, 2, 10 + i, 5);
        db().insert("revlog",
            { { "id", db().newId("revlog") }, { "cid", cardId }, { "usn", 0 }, { "ease", 3 }, { "ivl", 5 },
                { "lastIvl", 1 }, { "factor", 2500 }, { "time", 4000 }, { "type", 1 } });
    }
    const auto userNotes = testpackage::rows(db().path(), "notes");
    const auto userCards = testpackage::rows(db().path(), "cards");
    const auto userReviews = testpackage::rows(db().path(), "revlog");
    QSet<qint64> userNoteIds;
    for (const QVariantList& row : userNotes)
        userNoteIds.insert(row[0].toLongLong());

    // Another deck whose notes and cards happen to use the same ids, with guids of their own.
    testpackage::Collection c = sampleCollection();
    c.notes.clear();
    c.cards.clear();
    for (int i = 0; i < userCards.size(); ++i) {
        // Column 1 of a card row is its nid, so each foreign note takes exactly the id of a user
        // note that has a card.
        const qint64 nid = userCards[i][1].toLongLong();
        c.notes.append(note(nid, 4000, QStringLiteral("外来 %1").arg(i), QStringLiteral("foreign-%1").arg(i)));
        c.cards.append(card(userCards[i][0].toLongLong(), nid, 2000));
    }
    const auto result = import(samplePackage(c));
    ASSERT_TRUE(result.ok()) << result.detail.toStdString();
    // Every foreign note is added, none is treated as an update of the user's note of that id.
    EXPECT_EQ(result.notesAdded, c.notes.size());

    QList<QVariantList> notesNow = testpackage::rows(db().path(), "notes");
    for (const QVariantList& row : userNotes)
        EXPECT_TRUE(notesNow.contains(row)) << "user note " << row[0].toLongLong();
    const auto cardsNow = testpackage::rows(db().path(), "cards");
    for (const QVariantList& row : userCards)
        EXPECT_TRUE(cardsNow.contains(row)) << "user card " << row[0].toLongLong();
    EXPECT_EQ(testpackage::rows(db().path(), "revlog"), userReviews);

    // Each foreign note is found by its guid under an id that no user note has, with its text and
    // exactly one card in deck 2000.
    for (int i = 0; i < c.notes.size(); ++i) {
        const auto imported = db().queryOne("notes", "guid = ?", { QStringLiteral("foreign-%1").arg(i) });
        ASSERT_TRUE(imported.has_value()) << i;
        const qint64 id = imported->value("id").toLongLong();
        EXPECT_FALSE(userNoteIds.contains(id));
        EXPECT_EQ(imported->value("flds").toString(), QStringLiteral("外来 %1").arg(i));
        EXPECT_EQ(db().count("cards", "nid = ? AND did = 2000", { id }), 1) << i;
    }
}

// The collection holds its own note type 4000 with other fields and its own deck 2000 with another
// name and a card. The package's records of those ids come in beside them under new ids.
TEST_F(PackageImporterTest, NoteTypesAndDecksOfTakenIdsComeInBesideTheUsersOwn)
{
    OJson models = colMember("models");
    OJson mine = model(4000, "我的题型");
    mine["flds"] = OJson::array({ OJson { { "name", "词" } }, OJson { { "name", "义" } } });
    models["4000"] = mine;
    setColMember("models", models);
    OJson decks = colMember("decks");
    decks["2000"] = deck(2000, "我的牌组");
    setColMember("decks", decks);
    // The user's card in the local deck 2000; it must be the only card left there after the
    // import.
    const qint64 myCard = addCard(2000, 0);

    ASSERT_TRUE(import(samplePackage()).ok());

    EXPECT_EQ(colMember("models")["4000"], mine);
    EXPECT_EQ(colMember("decks")["2000"]["name"], "我的牌组");
    EXPECT_EQ(db().count("cards", "did = 2000"), 1);
    EXPECT_TRUE(db().queryOne("cards", "id = ?", { myCard }).has_value());
    // The package's "Spanish" deck and "Vocab" type under new ids, its notes and cards with them.
    qint64 spanish = 0;
    const OJson decksNow = colMember("decks");
    for (const auto& [key, record] : decksNow.items())
        if (record["name"] == "Spanish")
            spanish = std::stoll(key);
    ASSERT_NE(spanish, 0);
    EXPECT_NE(spanish, 2000);
    EXPECT_EQ(db().count("cards", "did = ?", { spanish }), 4);
    qint64 vocab = 0;
    const OJson modelsNow = colMember("models");
    for (const auto& [key, record] : modelsNow.items())
        if (record["name"] == "Vocab")
            vocab = std::stoll(key);
    ASSERT_NE(vocab, 0);
    EXPECT_NE(vocab, 4000);
    EXPECT_EQ(db().count("notes", "mid = ?", { vocab }), 4);
    EXPECT_EQ(db().count("notes", "mid = 4000"), 0);
}

// One reimport case: the mod the package gives note 100, the text expected afterwards, and how
// many notes count as updated and skipped.
struct Reimport {
    const char* name;
    qint64 packageMod; // the user edited the note at 1700000500
    const char* expectedFields;
    int updated;
    int skipped;
};

class PackageReimportTest : public PackageImporterTest, public testing::WithParamInterface<Reimport> { };

// The user edits note 100 at mod 1700000500 and studies card 900. An older or equal package mod
// keeps the user's text, so all seven notes are skipped. A later mod replaces it, giving one
// update and six skips.
TEST_P(PackageReimportTest, OnlyALaterEditReplacesTheUsersText)
{
    const Reimport& r = GetParam();
    testpackage::Collection c = sampleCollection();
    ASSERT_TRUE(import(samplePackage(c)).ok());
    db().update("notes", { { "flds", "我改过的" }, { "mod", 1700000500 } }, "id = 100");
    db().update("cards", { { "type", 2 }, { "queue", 2 }, { "due", 77 }, { "ivl", 30 }, { "reps", 9 } }, "id = 900");
    const QVariantMap studied = *db().queryOne("cards", "id = 900");

    c.notes[0][3] = r.packageMod;
    c.notes[0][6] = QStringLiteral("包里的");
    const auto result = import(samplePackage(c));
    ASSERT_TRUE(result.ok()) << result.detail.toStdString();
    EXPECT_EQ(db().queryOne("notes", "id = 100")->value("flds").toString(), QString::fromUtf8(r.expectedFields));
    EXPECT_EQ(result.notesAdded, 0);
    EXPECT_EQ(result.notesUpdated, r.updated);
    EXPECT_EQ(result.notesSkipped, r.skipped);
    const QVariantMap after = *db().queryOne("cards", "id = 900");
    for (const char* column : { "type", "queue", "due", "ivl", "reps" })
        EXPECT_EQ(after.value(column), studied.value(column)) << column;
    // Seven notes match the package's guid pattern, so the reimport added no second copy of any
    // note.
    EXPECT_EQ(db().count("notes", "guid LIKE 'g1%'"), 7);
}

// SameEdit shows that an equal mod does not count as a later edit.
INSTANTIATE_TEST_SUITE_P(Cases, PackageReimportTest,
    testing::Values(Reimport { "OlderExport", 1700000000, "我改过的", 0, 7 },
        Reimport { "SameEdit", 1700000500, "我改过的", 0, 7 }, Reimport { "LaterEdit", 1700000900, "包里的", 1, 6 }),
    [](const testing::TestParamInfo<Reimport>& info) { return std::string(info.param.name); });

// Packages of many sizes: every row arrives exactly once and byte for byte, however the rows
// fall into the importer's writes.
class PackageSizeTest : public PackageImporterTest, public testing::WithParamInterface<int> { };

// Sizes 1, 63, 64, 65, 128 and 300 sit on both sides of 64 and its multiples. Every note is
// followed by its card, and every third note by a second card.
TEST_P(PackageSizeTest, EveryRowArrivesOnce)
{
    testpackage::Collection c = sampleCollection();
    c.notes.clear();
    c.cards.clear();
    for (int i = 0; i < GetParam(); ++i) {
        const qint64 nid = 5000 + i;
        c.notes.append(note(nid, i % 2 ? 4001 : 4000, QStringLiteral("词 %1").arg(i) + kSep + QString::number(i)));
        // Every third note has a second card.
        c.cards.append(card(70000 + 2 * i, nid, 2000 + i % 2, 2, 2, 100 + i, 1 + i % 30, 2500, 1 + i % 7, i % 3));
        // With i starting at 0, notes 0, 3, 6 and so on get a second card with the next odd id in
        // deck 2001; at size 64 that is 22 extra cards.
        if (i % 3 == 0)
            c.cards.append(card(70000 + 2 * i + 1, nid, 2001));
    }
    const auto notesBefore = testpackage::rows(db().path(), "notes");
    const auto cardsBefore = testpackage::rows(db().path(), "cards");
    const auto result = import(samplePackage(c));
    ASSERT_TRUE(result.ok()) << result.detail.toStdString();
    EXPECT_EQ(result.notesAdded, c.notes.size());

    // The expected tables are the rows before the import plus the package's rows, with tags in the
    // "t" form. Both sides are sorted by id and compared whole.
    QList<QVariantList> expectedNotes = notesBefore;
    for (QVariantList row : c.notes) {
        row[5] = "t";
        expectedNotes.append(row);
    }
    QList<QVariantList> expectedCards = cardsBefore + c.cards;
    const auto byId = [](const QVariantList& a, const QVariantList& b) { return a[0].toLongLong() < b[0].toLongLong(); };
    std::sort(expectedNotes.begin(), expectedNotes.end(), byId);
    std::sort(expectedCards.begin(), expectedCards.end(), byId);
    auto notesNow = testpackage::rows(db().path(), "notes");
    auto cardsNow = testpackage::rows(db().path(), "cards");
    std::sort(notesNow.begin(), notesNow.end(), byId);
    std::sort(cardsNow.begin(), cardsNow.end(), byId);
    EXPECT_EQ(notesNow, expectedNotes);
    EXPECT_EQ(cardsNow, expectedCards);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PackageSizeTest, testing::Values(1, 63, 64, 65, 128, 300));

// The package's notes and cards tables rebuilt with a plain "id" column instead of the rowid
// (as some writers make them): ids are then neither sure to be unique nor in rowid order.
QByteArray withPlainIdColumns(const QByteArray& database)
{
    // Writes the package's database to a temporary file and rebuilds its notes and cards tables
    // without the integer primary key.
    QTemporaryDir dir;
    const QString path = dir.filePath("plain.db");
    QFile file(path);
    // An empty result tells the caller the rebuild failed; the test asserts on it.
    if (!file.open(QIODevice::WriteOnly) || file.write(database) != database.size())
        return {};
    file.close();
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    // Notes are copied in descending id order, so their rowid order runs opposite to their ids.
    // Cards keep the original order.
    const int rc = sqlite3_exec(db,
        "ALTER TABLE notes RENAME TO keyed_notes; ALTER TABLE cards RENAME TO keyed_cards;"
        "CREATE TABLE notes (id integer not null, guid text not null, mid integer not null, mod integer not null,"
        " usn integer not null, tags text not null, flds text not null, sfld integer not null, csum integer not null,"
        " flags integer not null, data text not null);"
        "CREATE TABLE cards (id integer not null, nid integer not null, did integer not null, ord integer not null,"
        " mod integer not null, usn integer not null, type integer not null, queue integer not null,"
        " due integer not null, ivl integer not null, factor integer not null, reps integer not null,"
        " lapses integer not null, left integer not null, odue integer not null, odid integer not null,"
        " flags integer not null, data text not null);"
        "INSERT INTO notes SELECT * FROM keyed_notes ORDER BY id DESC; INSERT INTO cards SELECT * FROM keyed_cards;"
        "DROP TABLE keyed_notes; DROP TABLE keyed_cards;",
        nullptr, nullptr, nullptr);
    sqlite3_close(db);
    QFile rebuilt(path);
    // The rebuilt bytes are returned only when every statement succeeded.
    return rc == SQLITE_OK && rebuilt.open(QIODevice::ReadOnly) ? rebuilt.readAll() : QByteArray();
}

// Package rows whose ids are free come in under them and rows whose ids the collection uses come
// in under new ones, however the two alternate, whether the package keys its tables by rowid
// (rows copied by SQL in runs between the taken ids) or not (rows bound one by one).
class PackageIdKeysTest : public PackageImporterTest, public testing::WithParamInterface<bool> { };

// The package covers the whole span of the user's note ids and more, so free and taken ids
// alternate among the package's rows.
TEST_P(PackageIdKeysTest, TakenIdsBetweenFreeOnesComeInUnderNewIds)
{
    // Three studied cards of the user, each with a note; with the notes openCollection already
    // made, these set the span of ids the package covers.
    for (int i = 0; i < 3; ++i)
        addCard(1, 2, 2, 10 + i, 5);
    const auto userNotes = testpackage::rows(db().path(), "notes");
    const auto userCards = testpackage::rows(db().path(), "cards");
    qint64 firstNote = userNotes[0][0].toLongLong();
    qint64 lastNote = firstNote;
    qint64 firstCard = userCards[0][0].toLongLong();
    for (const QVariantList& row : userNotes) {
        firstNote = std::min(firstNote, row[0].toLongLong());
        lastNote = std::max(lastNote, row[0].toLongLong());
    }
    for (const QVariantList& row : userCards)
        firstCard = std::min(firstCard, row[0].toLongLong());

    // Ids from below the user's first to above their last: the taken ones lie among free ones.
    testpackage::Collection c = sampleCollection();
    c.notes.clear();
    c.cards.clear();
    // For example, user notes with ids 1000 to 1002 give count 22 and package ids 990 to 1011. The
    // ten ids below 1000 and the nine above 1002 are free, while 1000 to 1002 are taken.
    const int count = int(lastNote - firstNote) + 20;
    for (int k = 0; k < count; ++k) {
        const qint64 nid = firstNote - 10 + k;
        c.notes.append(note(nid, 4000, QStringLiteral("混合 %1").arg(k), QStringLiteral("mix-%1").arg(k)));
        // Card ids start ten below the user's first card. A due of 500 + k lets each card be
        // traced to its note k after a renumbering.
        c.cards.append(card(firstCard - 10 + k, nid, 2000, 2, 2, 500 + k, 3, 2500, 1, 0));
    }
    QByteArray database = testpackage::database(c);
    // The false parameter rebuilds the tables with plain id columns, so rows must be bound one by
    // one.
    if (!GetParam())
        database = withPlainIdColumns(database);
    ASSERT_FALSE(database.isEmpty());
    const auto result = import(writePackage({ { "collection.anki2", database } }));
    ASSERT_TRUE(result.ok()) << result.detail.toStdString();
    EXPECT_EQ(result.notesAdded, count);
    EXPECT_EQ(result.cards, count);

    const auto notesNow = testpackage::rows(db().path(), "notes");
    const auto cardsNow = testpackage::rows(db().path(), "cards");
    for (const QVariantList& row : userNotes)
        EXPECT_TRUE(notesNow.contains(row)) << "user note " << row[0].toLongLong();
    for (const QVariantList& row : userCards)
        EXPECT_TRUE(cardsNow.contains(row)) << "user card " << row[0].toLongLong();
    EXPECT_EQ(notesNow.size(), userNotes.size() + count);
    EXPECT_EQ(cardsNow.size(), userCards.size() + count);
    // Every package note must be found by guid with its text and tags and exactly one card
    // carrying its due, under an id no user note has.
    for (int k = 0; k < count; ++k) {
        const auto imported = db().queryOne("notes", "guid = ?", { QStringLiteral("mix-%1").arg(k) });
        ASSERT_TRUE(imported.has_value()) << k;
        const qint64 id = imported->value("id").toLongLong();
        EXPECT_EQ(imported->value("flds").toString(), QStringLiteral("混合 %1").arg(k));
        EXPECT_EQ(imported->value("tags").toString(), "t") << k;
        // A new id may be one a later package row wanted: that row then gets a new id too.
        EXPECT_FALSE(std::any_of(userNotes.cbegin(), userNotes.cend(),
            [&](const QVariantList& row) { return row[0].toLongLong() == id; }))
            << k;
        // The ten ids below the user's first note were free, so those notes must keep them.
        if (k < 10) {
            EXPECT_EQ(id, firstNote - 10 + k) << "free id below the user's";
        }
        EXPECT_EQ(db().count("cards", "nid = ?", { id }), 1) << k;
        EXPECT_EQ(db().count("cards", "nid = ? AND did = 2000 AND due = ?", { id, 500 + k }), 1) << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, PackageIdKeysTest, testing::Values(true, false),
    [](const testing::TestParamInfo<bool>& info) { return info.param ? "RowIdKeys" : "PlainIdColumns"; });

// A note twice in one package (same guid), the second copy edited later: the note comes in
// once, with the later text, and its card follows the later copy's deck, even though both
// copies and both cards are written in the same stretch of the import.
TEST_F(PackageImporterTest, ANoteTwiceInAPackageComesInOnceWithItsLaterEdit)
{
    // Ten notes with one card each. Notes 0 and 5 share the guid "twice", note 5 carries a later
    // mod and text, and its card 905 is moved to deck 2001.
    testpackage::Collection c = sampleCollection();
    c.notes.clear();
    c.cards.clear();
    for (int i = 0; i < 10; ++i) {
        c.notes.append(note(100 + i, 4000, QStringLiteral("词 %1").arg(i)));
        c.cards.append(card(900 + i, 100 + i, 2000));
    }
    c.notes[0][1] = "twice";
    c.notes[5][1] = "twice";
    c.notes[5][3] = 1700000500;
    c.notes[5][6] = "后来改的";
    c.cards[5][2] = 2001;
    const auto result = import(samplePackage(c));
    ASSERT_TRUE(result.ok()) << result.detail.toStdString();
    // The second copy counts as an update of the first rather than as an added note.
    EXPECT_EQ(result.notesAdded, 9);
    EXPECT_EQ(result.notesUpdated, 1);

    EXPECT_EQ(db().count("notes", "guid = 'twice'"), 1);
    const auto twice = db().queryOne("notes", "guid = 'twice'");
    ASSERT_TRUE(twice.has_value());
    // The merged note keeps the first copy's id 100 but takes the later copy's text.
    EXPECT_EQ(twice->value("id").toLongLong(), 100);
    EXPECT_EQ(twice->value("flds").toString(), "后来改的");
    EXPECT_EQ(db().count("cards", "nid = 100"), 1);
    const auto card = db().queryOne("cards", "nid = 100");
    ASSERT_TRUE(card.has_value());
    // Note 100 ends with one card, id 900, and that card takes deck 2001 from card 905 of the
    // later copy.
    EXPECT_EQ(card->value("id").toLongLong(), 900);
    EXPECT_EQ(card->value("did").toLongLong(), 2001);
}

// The user folder holds p.png with other bytes, and one user note shows it. The package's p.png is
// placed under a new p_ name, the package's notes are pointed at that name, and the user's note
// stays as it was.
TEST_F(PackageImporterTest, AMediaNameTakenByOtherBytesGetsANewNameAndTheNotesFollow)
{
    writeUserFile("p.png", "mine");
    // Only the first note by table order gets the reference, through the LIMIT 1 subquery.
    db().update("notes", { { "flds", "mine <img src=\"p.png\">" } }, "id IN (SELECT id FROM notes LIMIT 1)");
    const QVariantList userNote = testpackage::rows(db().path(), "notes").value(0);
    const QString package = writePackage({ { "collection.anki2", testpackage::database(sampleCollection()) },
        { "media", R"({"0":"p.png"})" }, { "0", "theirs" } });
    const auto result = import(package);
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.mediaCopied, 1);
    EXPECT_EQ(result.mediaRenamed, 1);
    EXPECT_EQ(readUserFile("p.png"), "mine");
    // Exactly one new name of the p_*.png form; the seven package notes must show it in place of
    // p.png.
    QStringList names = QDir(userFolder).entryList({ "p_*.png" }, QDir::Files);
    ASSERT_EQ(names.size(), 1);
    EXPECT_EQ(readUserFile(names[0]), "theirs");
    for (qint64 id = 100; id < 107; ++id)
        EXPECT_EQ(db().queryOne("notes", "id = ?", { id })->value("flds").toString(),
            QStringLiteral("hola %1").arg(id - 100) + kSep + "<img src=\"" + names[0] + "\">");
    EXPECT_TRUE(testpackage::rows(db().path(), "notes").contains(userNote));

    // Again: the file placed before is found, nothing more is written.
    const auto again = import(package);
    ASSERT_TRUE(again.ok());
    // A second import of the same package finds its bytes already under the new name and writes no
    // file.
    EXPECT_EQ(again.mediaCopied, 0);
    EXPECT_EQ(QDir(userFolder).entryList({ "p*.png" }, QDir::Files).size(), 2);
}

// What the collection holds under the id of a package's note type.
enum class LocalType { None, AnotherType, OlderCopy, NewerCopy };

// Lets GoogleTest print the parameter as a number in failure messages.
void PrintTo(LocalType local, std::ostream* out)
{
    *out << int(local);
}

class NoteTypeMediaTest : public PackageImporterTest, public testing::WithParamInterface<LocalType> { };

// A note type whose style and templates name a file the user folder holds with other bytes:
// the package's file goes in under a new name, and the note type the import writes names that
// one; a note type of the collection that the package's maps onto keeps its own templates.
TEST_P(NoteTypeMediaTest, APackagesNoteTypeNamesItsFileUnderTheNameItWasGiven)
{
    // The package's note type names _bg.png in all four template fields and twice in its CSS, with
    // quoted, single-quoted and spaced url() forms.
    const OJson templates = OJson::array({ OJson { { "name", "Card 1" }, { "qfmt", R"(<img src="_bg.png">{{Front}})" },
        { "afmt", R"({{FrontSide}}<div style='background:url(_bg.png)'></div>)" }, { "bqfmt", "<img src='_bg.png'>" },
        { "bafmt", "[sound:_bg.png]" } } });
    const std::string css = R"(.card { background: url("_bg.png"); } .x { background: url( '_bg.png' ) })";
    OJson packageType = model(4000, "Vocab");
    packageType["tmpls"] = templates;
    packageType["css"] = css;
    packageType["mod"] = 1700000100;

    // The collection's own note type of that id, naming the user's file.
    std::optional<OJson> local;
    // Every case except None puts a note type 4000 of the collection in place first. AnotherType
    // changes its fields, while OlderCopy and NewerCopy differ only in mod, on either side of the
    // package's 1700000100.
    if (GetParam() != LocalType::None) {
        OJson own = model(4000, "Vocab");
        own["tmpls"][0]["qfmt"] = "<img src=\"_bg.png\">{{Front}}";
        own["css"] = ".card { background: url(_bg.png); }";
        own["mod"] = GetParam() == LocalType::NewerCopy ? 1700000200 : 1700000000;
        if (GetParam() == LocalType::AnotherType)
            own["flds"] = OJson::array({ OJson { { "name", "Word" }, { "ord", 0 } } });
        OJson models = colMember("models");
        models["4000"] = own;
        setColMember("models", models);
        local = own;
    }
    // The user's own _bg.png, which makes the package's file go in under a new name in every case.
    writeUserFile("_bg.png", "mine");
    testpackage::Collection package = sampleCollection();
    package.models["4000"] = packageType;
    const auto result = import(writePackage({ { "collection.anki2", testpackage::database(package) },
        { "media", R"({"0":"_bg.png"})" }, { "0", "theirs" } }));
    ASSERT_TRUE(result.ok()) << result.detail.toStdString();

    EXPECT_EQ(readUserFile("_bg.png"), "mine");
    const QStringList placed = QDir(userFolder).entryList({ "_bg_*.png" }, QDir::Files);
    ASSERT_EQ(placed.size(), 1);
    EXPECT_EQ(readUserFile(placed[0]), "theirs");

    const OJson models = colMember("models");
    // A newer local copy, or a local type of the same id with other fields, keeps its record
    // exactly.
    if (GetParam() == LocalType::NewerCopy || GetParam() == LocalType::AnotherType) {
        EXPECT_EQ(models["4000"], *local);
    }
    // When the package's type is mapped onto the newer local copy, no record of the package's type
    // is written, so there is nothing more to check.
    if (GetParam() == LocalType::NewerCopy)
        return;
    // The package's note type as the collection now holds it: under its own id, or beside
    // another type of that id under a new one.
    const OJson* written = nullptr;
    // The written type is found by name and by the package's fields, whether it took id 4000 or a
    // new one.
    for (auto type = models.begin(); type != models.end(); ++type)
        if (type.value()["name"] == "Vocab" && type.value()["flds"] == packageType["flds"])
            written = &type.value();
    ASSERT_NE(written, nullptr) << OrderedJson::dump(models).toStdString();
    // Every occurrence of _bg.png is replaced by the placed name, which gives the text the written
    // type must hold.
    const auto renamed = [&](const std::string& text) {
        return QString::fromStdString(text).replace("_bg.png", placed[0]).toStdString();
    };
    EXPECT_EQ((*written)["css"], renamed(css));
    for (const char* key : { "qfmt", "afmt", "bqfmt", "bafmt" })
        EXPECT_EQ((*written)["tmpls"][0][key], renamed(templates[0][key].get<std::string>())) << key;
}

// A readable name for each kind of local type, used in the test names.
INSTANTIATE_TEST_SUITE_P(LocalTypes, NoteTypeMediaTest,
    testing::Values(LocalType::None, LocalType::AnotherType, LocalType::OlderCopy, LocalType::NewerCopy),
    [](const testing::TestParamInfo<LocalType>& info) {
        switch (info.param) {
        case LocalType::None:
            return "Added";
        case LocalType::AnotherType:
            return "AddedBesideAnotherTypeOfItsId";
        case LocalType::OlderCopy:
            return "ReplacingAnOlderCopy";
        case LocalType::NewerCopy:
            return "MappedOntoANewerCopy";
        }
        return "";
    });

// The same bytes under the same name count as already there: nothing is copied, no second name
// appears, and the notes keep p.png.
TEST_F(PackageImporterTest, TheSameBytesUnderTheSameNameAreKept)
{
    writeUserFile("p.png", "same");
    const auto result = import(writePackage({ { "collection.anki2", testpackage::database(sampleCollection()) },
        { "media", R"({"0":"p.png"})" }, { "0", "same" } }));
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.mediaCopied, 0);
    EXPECT_EQ(QDir(userFolder).entryList({ "p*.png" }, QDir::Files), QStringList { "p.png" });
    EXPECT_EQ(db().queryOne("notes", "id = 100")->value("flds").toString(), "hola 0" + kSep + "<img src=\"p.png\">");
}

// Tags separated by any run of blanks, including tab, newline and the ideographic space U+3000,
// are joined with "::". An empty or blank-only value becomes empty, and "a::b" stays as it is.
TEST_F(PackageImporterTest, BlankSeparatedTagsTakeTheProgramsFormAndFieldsStayByteForByte)
{
    QList<QPair<QString, QString>> tags { { " 重点 第一轮 ", "重点::第一轮" }, { "", "" }, { "   ", "" },
        { "single", "single" }, { "a::b", "a::b" }, { "\tx  y\n", "x::y" }, { "tag\u3000全角", "tag::全角" } };
    // Hundreds of plain tags: longer than any short buffer the names are joined in.
    QStringList many;
    for (int i = 0; i < 300; ++i)
        many.append(QStringLiteral("lesson_%1").arg(i));
    // Three hundred tags between blanks must arrive joined with "::" in full.
    tags.append({ u' ' + many.join(u' ') + u' ', many.join(QStringLiteral("::")) });
    // Leading and trailing spaces, CR LF, an entity, markup and a character outside the BMP must
    // all come back with identical UTF-8 bytes.
    const QString fields = QStringLiteral(" <b>粗</b>&nbsp; \r\n😀 ") + kSep + QStringLiteral("  ");
    testpackage::Collection c = sampleCollection();
    c.notes.clear();
    c.cards.clear();
    for (int i = 0; i < tags.size(); ++i) {
        QVariantList row = note(300 + i, 4000, fields);
        row[5] = tags[i].first;
        c.notes.append(row);
        c.cards.append(card(800 + i, 300 + i, 2000));
    }
    ASSERT_TRUE(import(samplePackage(c)).ok());
    for (int i = 0; i < tags.size(); ++i) {
        const QVariantMap row = *db().queryOne("notes", "id = ?", { 300 + i });
        EXPECT_EQ(row.value("tags").toString(), tags[i].second) << i;
        EXPECT_EQ(row.value("flds").toString().toUtf8(), fields.toUtf8()) << i;
    }
}

// A map of 100000 entries in which only members 5 and 99999 exist. It is read whole, so exactly
// the two present files are copied, and the map is not reported as broken.
TEST_F(PackageImporterTest, AMediaMapOfAHundredThousandEntriesIsRead)
{
    QByteArray map = "{";
    for (int i = 0; i < 100000; ++i)
        map += (i ? ",\"" : "\"") + QByteArray::number(i) + "\":\"f" + QByteArray::number(i) + ".png\"";
    map += "}";
    const auto result = import(writePackage({ { "collection.anki2", testpackage::database(sampleCollection()) },
        { "media", map }, { "5", "five" }, { "99999", "last" } }));
    ASSERT_TRUE(result.ok());
    EXPECT_FALSE(result.mediaMapBroken);
    EXPECT_EQ(result.mediaCopied, 2);
    EXPECT_EQ(readUserFile("f5.png"), "five");
    EXPECT_EQ(readUserFile("f99999.png"), "last");
}

// One rewrite case: the input text and the text expected after the renames.
struct Rewrite {
    const char* fields;
    const char* expected;
};

// The cases cover src with double, single and no quotes and with spaces around "="; the alt value
// is left alone. They also cover a sound tag, an &amp; that stands for the name's &, a longer name
// ending in the same text, repeated references, and text with no reference.
TEST(MediaReferences, PointsEveryReferenceOfARenamedFileAtItsNewName)
{
    const QHash<QString, QString> renames { { "a.png", "a_1.png" }, { "x&y.mp3", "x&y_2.mp3" } };
    const Rewrite cases[] = {
        { R"(<img src="a.png">)", R"(<img src="a_1.png">)" },
        { R"(<img src='a.png'>)", R"(<img src='a_1.png'>)" },
        { R"(<img src=a.png>)", R"(<img src=a_1.png>)" },
        { R"(<IMG SRC = "a.png" alt="a.png">)", R"(<IMG SRC = "a_1.png" alt="a.png">)" },
        { "[sound:x&y.mp3] a.png", "[sound:x&y_2.mp3] a.png" },
        { R"(<img src="x&amp;y.mp3">)", R"(<img src="x&amp;y_2.mp3">)" },
        { R"(<img src="ba.png"><img src="a.png"><img src="a.png">)",
            R"(<img src="ba.png"><img src="a_1.png"><img src="a_1.png">)" },
        { "no references", "no references" },
    };
    for (const Rewrite& c : cases)
        EXPECT_EQ(MediaReferences::rewrite(QString::fromUtf8(c.fields), renames), QString::fromUtf8(c.expected))
            << c.fields;
}

// The rename map also sends _bg_1.png on to _bg_3.png, yet _bg.png ends as _bg_1.png, so each
// reference is rewritten once and not chained. The last case shows the name inside another name,
// bare in text, or inside {{ }} is not touched.
TEST(MediaReferences, PointsATemplatesAndStylesReferencesAtTheNewName)
{
    const QHash<QString, QString> renames { { "_bg.png", "_bg_1.png" }, { "_x.css", "_x_2.css" },
        { "_bg_1.png", "_bg_3.png" } };
    const Rewrite cases[] = {
        { R"(.card { background: url("_bg.png") })", R"(.card { background: url("_bg_1.png") })" },
        { R"(url('_bg.png') URL( _bg.png ))", R"(url('_bg_1.png') URL( _bg_1.png ))" },
        { R"(@import "_x.css"; @import url(_x.css);)", R"(@import "_x_2.css"; @import url(_x_2.css);)" },
        { R"(<img src="_bg.png">{{Front}}[sound:_bg.png])", R"(<img src="_bg_1.png">{{Front}}[sound:_bg_1.png])" },
        { R"(<style>.a{background:url(_bg.png)}</style>)", R"(<style>.a{background:url(_bg_1.png)}</style>)" },
        { R"(url("a_bg.png") _bg.png {{_bg.png}})", R"(url("a_bg.png") _bg.png {{_bg.png}})" },
    };
    for (const Rewrite& c : cases)
        EXPECT_EQ(MediaReferences::rewriteTemplate(QString::fromUtf8(c.fields), renames), QString::fromUtf8(c.expected))
            << c.fields;
}

// Points the service base URL at the fake server, makes the cover endpoint answer with result_code
// 1, and sets user id 42 on the login session so the request body can be checked.
class ImportCoverTest : public CollectionTest {
protected:
    void SetUp() override
    {
        CollectionTest::SetUp();
        openCollection();
        AppCore::instance().sp().setString(ServiceConfig::kServerBaseUrlKey, server.baseUrl());
        server.on("POST", "/api/resource/ResourceCoverImageSetup",
            testsupport::FakeReply::json(R"({"result_code":1})"));
        LoginSession::setCurrent({ LoginSession::current().token, 42 });
    }
    testsupport::FakeServer server;
};

// With no deckSet stored, apply writes a map with one entry holding the cover and colorIndex
// 10086, and posts that same text with the user id.
TEST_F(ImportCoverTest, WithoutDeckSetTheEntryGetsColorIndex10086AndTheServerIsTold)
{
    ImportCover::apply(AppCore::instance().sp(), "https://cdn.example/cover.png", 2000);
    const QString stored = *AppCore::instance().sp().getString("deckSet");
    EXPECT_EQ(stored, R"({"2000":{"cover":"https://cdn.example/cover.png","colorIndex":10086}})");
    // DeckSetPreferences reads back the same text that apply stored.
    EXPECT_EQ(DeckSetPreferences(AppCore::instance().sp()).text(), stored);
    ASSERT_TRUE(server.waitForRequests(1));
    const QVariantMap body = server.lastRequest().json().toMap();
    EXPECT_EQ(body.value("user_id").toString(), "42");
    EXPECT_EQ(body.value("param").toString(), stored);
}

// An existing deckSet keeps its other entries in their order. The deck's entry is replaced by one
// with the new cover and colorIndex 0, and the server is still told.
TEST_F(ImportCoverTest, AnExistingDeckSetGetsTheEntryWithColorIndex0)
{
    AppCore::instance().sp().setString(
        "deckSet", R"({"5":{"cover":"a","colorIndex":3},"2000":{"cover":"old"}})");
    ImportCover::apply(AppCore::instance().sp(), "c.png", 2000);
    EXPECT_EQ(*AppCore::instance().sp().getString("deckSet"),
        R"({"5":{"cover":"a","colorIndex":3},"2000":{"cover":"c.png","colorIndex":0}})");
    ASSERT_TRUE(server.waitForRequests(1));
}

// A missing deck id or an empty cover each leaves the deckSet key unwritten.
TEST_F(ImportCoverTest, WithoutACoverDeckOrACoverNothingIsWritten)
{
    ImportCover::apply(AppCore::instance().sp(), "c.png", std::nullopt);
    EXPECT_FALSE(AppCore::instance().sp().containsKey("deckSet"));
    ImportCover::apply(AppCore::instance().sp(), QString(), 2000);
    EXPECT_FALSE(AppCore::instance().sp().containsKey("deckSet"));
}

} // namespace

// A media file written straight into the user folder: it has its name only once whole, never
// replaces a file that is there, and a writer that fails or throws leaves nothing behind.
TEST(MediaPlacementWriteTest, NamesOnlyWholeFilesAndNeverReplaces)
{
    // Writes fully and returns true, writes fully and returns false, or writes four bytes and
    // throws.
    enum class Writer { Writes, Fails, Throws };
    const struct {
        const char* name;
        std::optional<QByteArray> there;
        Writer writer;
        MediaPlacement::Outcome outcome;
    } cases[] = {
        { "new name", std::nullopt, Writer::Writes, MediaPlacement::Outcome::Placed },
        { "same bytes there", QByteArray("picture bytes"), Writer::Writes, MediaPlacement::Outcome::SameContent },
        { "other bytes there", QByteArray("someone else's"), Writer::Writes, MediaPlacement::Outcome::OtherContent },
        { "writer fails", std::nullopt, Writer::Fails, MediaPlacement::Outcome::Failed },
        { "writer throws", std::nullopt, Writer::Throws, MediaPlacement::Outcome::Failed },
    };
    const QByteArray bytes("picture bytes");
    // Each case runs in a fresh temporary folder, with p.png put there first when the case says
    // so.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString target = folder.filePath("p.png");
        if (c.there) {
            QFile file(target);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(*c.there);
        }
        bool sawWholeFileWithoutName = false;
        // The writer is handed the device write opens for it. Fails writes every byte but reports
        // failure; Throws stops after four bytes.
        const auto writeBytes = [&](QIODevice& out) {
            if (c.writer == Writer::Throws) {
                out.write(bytes.left(4));
                throw std::runtime_error("member lies");
            }
            out.write(bytes);
            return c.writer == Writer::Writes;
        };
        // Called with the path of the written file before it gets its name. It records whether
        // that file holds all the bytes while p.png is still absent, or while the old p.png is
        // still there to be compared.
        const auto beforeName = [&](const QString& path) {
            QFile written(path);
            sawWholeFileWithoutName
                = written.open(QIODevice::ReadOnly) && written.readAll() == bytes && (c.there || !QFile::exists(target));
        };
        std::optional<MediaPlacement::Outcome> outcome;
        // A throw from the writer leaves write by exception, which leaves outcome empty.
        try {
            outcome = MediaPlacement::write(folder.path(), "p.png", writeBytes, beforeName);
        } catch (const std::runtime_error&) {
            EXPECT_EQ(c.writer, Writer::Throws);
        }
        if (c.writer == Writer::Throws)
            EXPECT_FALSE(outcome.has_value());
        else
            EXPECT_EQ(outcome, c.outcome);
        // Only a successful writer reaches the point before naming; a failed or throwing one never
        // does.
        EXPECT_EQ(sawWholeFileWithoutName, c.writer == Writer::Writes);
        QFile file(target);
        // A file that was there keeps its bytes whatever the outcome. Otherwise p.png exists only
        // when placed, and then holds the new bytes. In the folder check below, the empty string
        // is filtered out by ".png", so an empty listing is expected when no p.png should exist.
        if (c.there || c.outcome == MediaPlacement::Outcome::Placed) {
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), c.there.value_or(bytes));
        } else {
            EXPECT_FALSE(file.exists());
        }
        // No temporary file stays in the folder.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
            QStringList { c.there || c.outcome == MediaPlacement::Outcome::Placed ? "p.png" : "" }.filter(".png"));
    }
}

} // namespace package_importer_test

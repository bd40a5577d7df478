// Package imports that involve another process: a package written by another program's writer
// (the npm package anki-apkg-export), and an import killed while it places media files.

#include "CollectionFixture.h"

#include "service/collection/DbService.h"
#include "service/files/FileService.h"
#include "service/import/PackageImporter.h"
#include "support/PackageMaker.h"
#include "TestPrograms.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QUuid>
#include <sys/stat.h>

using testpackage::card;
using testpackage::deck;
using testpackage::group;
using testpackage::model;
using testpackage::note;

namespace {

class OutsidePackageTest : public CollectionTest {
protected:
    // Rows of the package under construction, beside the collection's own card(id).
    using CollectionTest::card;
    template <typename... Rest>
    static QVariantList card(qint64 id, qint64 nid, qint64 did, Rest... rest)
    {
        return testpackage::card(id, nid, did, rest...);
    }

public:
    void SetUp() override
    {
        CollectionTest::SetUp();
        openCollection();
        root = testenv::rootPath() + "/outside-test";
        QDir(root).removeRecursively();
        QDir().mkpath(root);
        userFolder = root + "/user";
        QDir().mkpath(userFolder);
        work = root + "/work";
    }
    void TearDown() override
    {
        if (!sharedMemoryWork.isEmpty())
            QDir(sharedMemoryWork).removeRecursively();
        CollectionTest::TearDown();
    }

    PackageImporter::Summary import(const QString& path)
    {
        PackageImporter::Options options;
        options.filePath = path;
        options.collectionPath = db().path();
        options.userFolder = userFolder;
        options.workFolder = work;
        return PackageImporter(options).run();
    }

    // An unpack folder on another file system than the user folder (a tmpfs) where there is one.
    bool useOtherFileSystemForUnpacking()
    {
        struct stat shm {};
        struct stat user {};
        if (::stat("/dev/shm", &shm) != 0 || !S_ISDIR(shm.st_mode)
            || ::stat(QFile::encodeName(userFolder).constData(), &user) != 0 || shm.st_dev == user.st_dev)
            return false;
        sharedMemoryWork = "/dev/shm/brilo-import-test-" + QUuid::createUuid().toString(QUuid::WithoutBraces);
        if (!QDir().mkpath(sharedMemoryWork))
            return false;
        work = sharedMemoryWork + "/work";
        return true;
    }

    QString root;
    QString userFolder;
    QString work;
    QString sharedMemoryWork;
};

// The other writer takes a second or more per hundred notes and grows worse than linearly: a few
// hundred cover every kind of field and tag many times over and span several of the importer's
// row batches with a part batch at the end.
constexpr int kOutsideNotes = 300;

TEST_F(OutsidePackageTest, APackageOfAnotherWriterArrivesByteForByte)
{
    ASSERT_TRUE(QFileInfo::exists(WEB_NODE_MODULES "/anki-apkg-export"))
        << "the test's npm packages are missing: run npm ci in web/";
    const QString package = root + "/outside.apkg";
    const QString expectedPath = root + "/outside.json";
    QProcess node;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("NODE_PATH", WEB_NODE_MODULES);
    node.setProcessEnvironment(environment);
    node.start("node", { OUTSIDE_WRITER_SCRIPT, package, expectedPath, QString::number(kOutsideNotes) });
    ASSERT_TRUE(node.waitForFinished(900000)) << "node did not finish";
    ASSERT_EQ(node.exitCode(), 0) << node.readAllStandardError().toStdString();

    const auto result = import(package);
    ASSERT_TRUE(result.ok()) << result.detail.toStdString();
    EXPECT_EQ(result.notesAdded, kOutsideNotes);
    EXPECT_EQ(result.cards, kOutsideNotes);

    QFile expectedFile(expectedPath);
    ASSERT_TRUE(expectedFile.open(QIODevice::ReadOnly));
    const QJsonObject expected = QJsonDocument::fromJson(expectedFile.readAll()).object();

    // Every field byte for byte; the tags in the program's form.
    QHash<QByteArray, QString> tagsByFields;
    for (const QVariantMap& row : db().rawQuery("SELECT flds, tags FROM notes"))
        tagsByFields.insert(row.value("flds").toString().toUtf8(), row.value("tags").toString());
    const QJsonArray notes = expected.value("notes").toArray();
    ASSERT_EQ(notes.size(), kOutsideNotes);
    int found = 0;
    for (const QJsonValue& value : notes) {
        const QJsonObject n = value.toObject();
        const QByteArray fields = n.value("flds").toString().toUtf8();
        QStringList tags;
        for (const QJsonValue& tag : n.value("tags").toArray())
            tags.append(tag.toString());
        const auto it = tagsByFields.constFind(fields);
        if (it == tagsByFields.cend()) {
            ADD_FAILURE() << "note not found: " << fields.toStdString();
            continue;
        }
        EXPECT_EQ(*it, tags.join("::")) << fields.toStdString();
        ++found;
    }
    EXPECT_EQ(found, kOutsideNotes);

    for (const QJsonValue& value : expected.value("media").toArray()) {
        const QJsonObject m = value.toObject();
        QFile file(userFolder + "/" + m.value("name").toString());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << m.value("name").toString().toStdString();
        EXPECT_EQ(file.readAll(), QByteArray::fromBase64(m.value("base64").toString().toLatin1()));
    }

    // The nested deck with every level above it, holding the cards.
    const QString deckName = expected.value("deck").toString();
    QHash<QString, qint64> decks;
    const OJson decksNow = colMember("decks");
    for (const auto& [key, record] : decksNow.items())
        decks.insert(QString::fromStdString(record["name"].get<std::string>()), std::stoll(key));
    const QStringList levels = deckName.split("::");
    for (int depth = 1; depth <= levels.size(); ++depth)
        EXPECT_TRUE(decks.contains(levels.mid(0, depth).join("::"))) << depth;
    EXPECT_EQ(db().count("cards", "did = ?", { decks.value(deckName) }), kOutsideNotes);
}

TEST_F(OutsidePackageTest, AnImportKilledWhilePlacingMediaLeavesNoCutShortFileAndTheNextOneCompletes)
{
    const bool otherFileSystem = useOtherFileSystemForUnpacking();
    RecordProperty("unpack folder on another file system", otherFileSystem ? "yes" : "no");

    testpackage::Collection c;
    c.decks = OJson { { "1", deck(1, "Default") }, { "2000", deck(2000, "媒体") } };
    c.models = OJson { { "4000", model(4000, "Vocab") } };
    c.dconf = OJson { { "1", group(1, "Default") } };
    QList<testpackage::Member> members;
    QByteArray map = "{";
    QHash<QString, QByteArray> media;
    for (int i = 0; i < 6; ++i) {
        const QString name = QStringLiteral("图%1.png").arg(i);
        QByteArray bytes(256 * 1024, Qt::Uninitialized);
        for (int b = 0; b < bytes.size(); ++b)
            bytes[b] = char((b * 13 + i * 101) & 0xff);
        media.insert(name, bytes);
        members.append({ QString::number(i), bytes });
        map += (i ? "," : "") + QStringLiteral("\"%1\":\"%2\"").arg(i).arg(name).toUtf8();
        c.notes.append(note(100 + i, 4000, QStringLiteral("<img src=\"%1\">").arg(name)));
        c.cards.append(card(900 + i, 100 + i, 2000));
    }
    map += "}";
    members.append({ "media", map });
    members.prepend({ "collection.anki2", testpackage::database(c) });
    const QString package = root + "/media.apkg";
    testpackage::writeZip(package, members);

    QProcess child;
    child.start(PACKAGE_IMPORT_CHILD, { package, db().path(), userFolder, work, "3" });
    ASSERT_TRUE(child.waitForFinished(300000));
    ASSERT_EQ(child.exitStatus(), QProcess::CrashExit) << child.readAllStandardError().toStdString();

    // Under a media name there is the whole file or nothing.
    int placed = 0;
    for (const QString& name : QDir(userFolder).entryList(QDir::Files | QDir::Hidden)) {
        if (name.startsWith('.'))
            continue; // a temporary file of the killed run
        ASSERT_TRUE(media.contains(name)) << name.toStdString();
        QFile file(userFolder + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), media.value(name)) << name.toStdString();
        ++placed;
    }
    EXPECT_EQ(placed, 2);

    const auto again = import(package);
    ASSERT_TRUE(again.ok()) << again.detail.toStdString();
    EXPECT_EQ(again.mediaCopied, 4);
    const QStringList names = QDir(userFolder).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(names.size(), 6) << names.join(", ").toStdString();
    for (auto it = media.cbegin(); it != media.cend(); ++it) {
        QFile file(userFolder + "/" + it.key());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << it.key().toStdString();
        EXPECT_EQ(file.readAll(), it.value()) << it.key().toStdString();
    }
    EXPECT_EQ(db().count("notes", "id BETWEEN 100 AND 105"), 6);
}

// An import killed after its commit, before its media journal is removed: the next start keeps
// every file of the package, also those that only the note type's template or CSS uses.
// Whether the journal the killed import left still holds its commit mark; without it (a journal
// of an earlier version, or a transaction in the same millisecond as the row's last change) the
// next start finds the files in the note types' templates and CSS.
class ImportKilledAfterCommitTest : public OutsidePackageTest, public testing::WithParamInterface<bool> {};

INSTANTIATE_TEST_SUITE_P(Journal, ImportKilledAfterCommitTest, testing::Values(true, false),
    [](const testing::TestParamInfo<bool>& info) { return info.param ? "WithCommitMark" : "WithoutCommitMark"; });

TEST_P(ImportKilledAfterCommitTest, KeepsTheFilesOnlyItsNoteTypeUsesAtTheNextStart)
{
    testpackage::Collection c;
    c.decks = OJson { { "1", deck(1, "Default") }, { "2000", deck(2000, "模板") } };
    OJson vocab = model(4000, "Vocab");
    vocab["css"] = "@font-face { font-family: own; src: url('_模板字体.ttf'); }";
    vocab["tmpls"][0]["qfmt"] = "<img src=\"_模板标志.png\">{{Front}}";
    c.models = OJson { { "4000", vocab } };
    c.dconf = OJson { { "1", group(1, "Default") } };
    const QHash<QString, QByteArray> media { { "字段图.png", QByteArray(2048, 'p') },
        { "_模板字体.ttf", QByteArray(4096, 'f') }, { "_模板标志.png", QByteArray(1024, 'l') } };
    QList<testpackage::Member> members;
    QJsonObject map;
    for (const QString& name : media.keys()) {
        map.insert(QString::number(members.size()), name);
        members.append({ QString::number(members.size()), media.value(name) });
    }
    members.append({ "media", QJsonDocument(map).toJson(QJsonDocument::Compact) });
    c.notes.append(note(100, 4000, QStringLiteral("<img src=\"字段图.png\">")));
    c.cards.append(card(900, 100, 2000));
    members.prepend({ "collection.anki2", testpackage::database(c) });
    const QString package = root + "/template-media.apkg";
    testpackage::writeZip(package, members);
    // The program's own folders, as the next start finds them.
    userFolder = FileService::getUserFilePath();
    work = PackageImporter::defaultWorkFolder();
    const QString collection = db().path();
    AppCore::instance().closeDb();
    AppCore::instance().resetForTesting();

    QProcess child;
    child.start(PACKAGE_IMPORT_CHILD,
        { package, collection, userFolder, work, "at:package import: committed, journal not removed" });
    ASSERT_TRUE(child.waitForFinished(300000));
    ASSERT_EQ(child.exitStatus(), QProcess::CrashExit) << child.readAllStandardError().toStdString();
    ASSERT_TRUE(QFileInfo::exists(work)) << "killed before its working folder was removed";
    if (!GetParam()) {
        QFile journal(work + "/.placing");
        ASSERT_TRUE(journal.open(QIODevice::ReadOnly));
        const QJsonArray names = QJsonDocument::fromJson(journal.readAll()).object().value("names").toArray();
        ASSERT_EQ(names.size(), media.size());
        journal.close();
        ASSERT_TRUE(journal.open(QIODevice::WriteOnly | QIODevice::Truncate));
        journal.write(QJsonDocument(names).toJson(QJsonDocument::Compact));
    }

    // The next start.
    openCollection();
    EXPECT_EQ(db().count("notes", "id = 100"), 1);
    EXPECT_FALSE(QFileInfo::exists(work));
    for (auto it = media.cbegin(); it != media.cend(); ++it) {
        QFile file(userFolder + "/" + it.key());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << it.key().toStdString();
        EXPECT_EQ(file.readAll(), it.value()) << it.key().toStdString();
    }
    for (const QString& name : media.keys())
        QFile::remove(userFolder + "/" + name);
}

// An import killed at each of its steps in turn (unpacking, merging, every note and card, the
// journal and every media file, the commit): after the next start the collection is whole with
// all of the package and every picture its notes show, or with none of it and none of its
// files; nothing is left behind, neither an unpacked package nor a half-placed file; and the
// next import completes.
TEST_F(OutsidePackageTest, AnImportKilledAtAnyStepLeavesTheOldCollectionOrAllOfThePackageAfterTheNextStart)
{
    testpackage::Collection c;
    c.decks = OJson { { "1", deck(1, "Default") }, { "2000", deck(2000, "步骤") } };
    c.models = OJson { { "4000", model(4000, "Vocab") } };
    c.dconf = OJson { { "1", group(1, "Default") } };
    QList<testpackage::Member> members;
    QByteArray map = "{";
    QHash<QString, QByteArray> media;
    for (int i = 0; i < 3; ++i) {
        const QString name = QStringLiteral("步骤%1.png").arg(i);
        media.insert(name, QByteArray(64 * 1024, char('a' + i)));
        members.append({ QString::number(i), media.value(name) });
        map += (i ? "," : "") + QStringLiteral("\"%1\":\"%2\"").arg(i).arg(name).toUtf8();
        c.notes.append(note(100 + i, 4000, QStringLiteral("<img src=\"%1\">").arg(name)));
        c.cards.append(card(900 + i, 100 + i, 2000));
    }
    // A file of the package that no note's field shows (a note type's template uses it): it
    // comes in with the committed notes and stays, like the pictures.
    const QString kept = QStringLiteral("_步骤字体.ttf");
    const QByteArray keptBytes(4096, 'f');
    members.append({ "3", keptBytes });
    map += QStringLiteral(",\"3\":\"%1\"").arg(kept).toUtf8();
    members.append({ "media", map + "}" });
    members.prepend({ "collection.anki2", testpackage::database(c) });
    const QString package = root + "/steps.apkg";
    testpackage::writeZip(package, members);
    // The program's own folders, as the next start finds them.
    userFolder = FileService::getUserFilePath();
    work = PackageImporter::defaultWorkFolder();
    const qint64 notesBefore = db().count("notes");
    const QString collection = db().path();
    const auto packageFiles = [&] {
        QStringList names;
        for (const QString& name : QDir(userFolder).entryList(QDir::Files | QDir::Hidden | QDir::System))
            if (media.contains(name) || MediaPlacement::isTemporaryName(name))
                names.append(name);
        names.sort();
        return names;
    };
    const auto keptIsThere = [&] {
        QFile file(userFolder + "/" + kept);
        return file.open(QIODevice::ReadOnly) && file.readAll() == keptBytes;
    };
    AppCore::instance().closeDb();
    AppCore::instance().resetForTesting();

    int killedAt = 0;
    for (int step = 1;; ++step) {
        QProcess child;
        child.start(PACKAGE_IMPORT_CHILD, { package, collection, userFolder, work, QStringLiteral("step:%1").arg(step) });
        ASSERT_TRUE(child.waitForFinished(300000));
        if (child.exitStatus() == QProcess::NormalExit) {
            ASSERT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
            break; // past the last step
        }
        killedAt = step;
        SCOPED_TRACE(step);

        // The next start.
        openCollection();
        EXPECT_EQ(db().rawQuery("PRAGMA integrity_check").value(0).value("integrity_check").toString(), "ok");
        const qint64 imported = db().count("notes", "id BETWEEN 100 AND 102");
        EXPECT_TRUE(imported == 0 || imported == 3) << imported;
        EXPECT_EQ(db().count("notes"), notesBefore + imported);
        EXPECT_EQ(db().count("cards", "id BETWEEN 900 AND 902"), imported);
        QStringList expected;
        if (imported == 3) {
            expected = media.keys();
            expected.sort();
        }
        EXPECT_EQ(packageFiles(), expected);
        for (const QString& name : expected) {
            QFile file(userFolder + "/" + name);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
            EXPECT_EQ(file.readAll(), media.value(name)) << name.toStdString();
        }
        EXPECT_FALSE(QFileInfo::exists(work));
        EXPECT_EQ(keptIsThere(), imported == 3);
        AppCore::instance().closeDb();
        AppCore::instance().resetForTesting();

        PackageImporter::Options options;
        options.filePath = package;
        options.collectionPath = collection;
        options.userFolder = userFolder;
        options.workFolder = work;
        const auto again = PackageImporter(options).run();
        ASSERT_TRUE(again.ok()) << again.detail.toStdString();
        EXPECT_FALSE(QFileInfo::exists(work));
        expected = media.keys();
        expected.sort();
        EXPECT_EQ(packageFiles(), expected);
        auto after = DbService::open(collection).data;
        ASSERT_TRUE(after);
        EXPECT_EQ(after->count("notes"), notesBefore + 3);
        // The next step starts from the collection as it was.
        EXPECT_TRUE(keptIsThere());
        for (const QString& name : packageFiles())
            QFile::remove(userFolder + "/" + name);
        QFile::remove(userFolder + "/" + kept);
        after->execute("DELETE FROM cards WHERE id BETWEEN 900 AND 902");
        after->execute("DELETE FROM notes WHERE id BETWEEN 100 AND 102");
    }
    // Unpacking, the three notes, the three cards, the journal, the three files and the commit
    // were all steps.
    EXPECT_GE(killedAt, 12);
    EXPECT_FALSE(QFileInfo::exists(work));
}

} // namespace

#include "service/import/MediaStaging.h"
#include "CollectionFixture.h"
#include "service/collection/AppCore.h"
#include "service/collection/DbService.h"
#include "service/files/FileService.h"
#include "support/TestZip.h"
#include "TestPrograms.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <random>

namespace media_staging_test {

namespace {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class MediaStagingTest : public CollectionTest {
protected:
    void SetUp() override
    {
        CollectionTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        openCollection();
    }
    QStringList entries(const QString& folder) const
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }
    void addNoteShowing(const QString& name)
    {
        db().execute("INSERT INTO notes (id, guid, mid, mod, usn, tags, flds, sfld, csum, flags, data) "
                     "VALUES (?, ?, 1000000000000, 0, 0, '', ?, '', 0, 0, '')",
            { db().newId("notes"), db().newGuid(), QStringLiteral("<img src=\"%1\">").arg(name.toHtmlEscaped()) });
    }

    QTemporaryDir dir;
    QString root = dir.filePath("staged");
    QString userFolder = dir.filePath("media");
};

// A file new to the user folder is placed; one there with the same bytes is used as it is; one
// whose name holds other bytes gets a name of its own. When the cards cannot be written, what
// the run placed is taken out again and what was there stays.
TEST_F(MediaStagingTest, FilesArePlacedOnlyWithTheCardsThatShowThem)
{
    for (const bool writeSucceeds : { true, false }) {
        SCOPED_TRACE(writeSucceeds);
        QDir(userFolder).removeRecursively();
        writeFile(userFolder + "/same.png", "same bytes");
        writeFile(userFolder + "/taken.png", "an older note's picture");
        MediaStaging staging("test", root);
        ASSERT_TRUE(staging.isValid());
        EXPECT_TRUE(staging.folder().startsWith(root + "/test-"));
        writeFile(staging.folder() + "/new.png", "new bytes");
        writeFile(staging.folder() + "/same.png", "same bytes");
        writeFile(staging.folder() + "/taken.png", "another picture");

        QStringList seen;
        QStringList presentWhileWriting;
        const auto result = staging.commit({ "new.png", "same.png", "taken.png" }, userFolder, true,
            [&](const QStringList& names) {
                seen = names;
                presentWhileWriting = entries(userFolder);
                return writeSucceeds ? ResultOf<int>::success(int(names.size()))
                                     : ResultOf<int>::error("not written", ErrorKind::Storage);
            });
        ASSERT_EQ(seen.size(), 3);
        EXPECT_EQ(seen[0], "new.png");
        EXPECT_EQ(seen[1], "same.png");
        EXPECT_TRUE(seen[2].startsWith("taken_") && seen[2].endsWith(".png")) << seen[2].toStdString();
        // Every file is in place before the cards are written.
        for (const QString& name : seen)
            EXPECT_TRUE(presentWhileWriting.contains(name)) << name.toStdString();
        EXPECT_EQ(readAll(userFolder + "/same.png"), "same bytes");
        EXPECT_EQ(readAll(userFolder + "/taken.png"), "an older note's picture");
        if (writeSucceeds) {
            ASSERT_TRUE(result.ok());
            EXPECT_EQ(result.data, 3);
            EXPECT_EQ(readAll(userFolder + "/new.png"), "new bytes");
            EXPECT_EQ(readAll(userFolder + "/" + seen[2]), "another picture");
        } else {
            EXPECT_EQ(result.message, "not written");
            EXPECT_EQ(entries(userFolder), (QStringList { "same.png", "taken.png" }));
        }
        // Kept for another run, and no journal left behind.
        EXPECT_EQ(entries(staging.folder()).filter(QRegularExpression("\\.png$")).size(), 3);
        EXPECT_FALSE(entries(staging.folder()).contains(".journal"));
    }
    EXPECT_TRUE(entries(root).isEmpty());
}

// What a killed run left: its folder goes, and of the files its journal names only those no
// note shows leave the user folder. A living run's folder stays whole.
TEST_F(MediaStagingTest, TheNextStartRemovesWhatAKilledRunLeft)
{
    writeFile(root + "/image-import-AbC123/.journal", R"({"names":["orphan.png","shown.png","gone.png","a&b.png"],"notesFrom":0})");
    writeFile(root + "/image-import-AbC123/orphan.png", "staged");
    // The lock of a process that is no more.
    writeFile(root + "/image-import-AbC123/.lock", "2147483000\nmirelo\n\n");
    writeFile(root + "/pdf-import-XyZ789/12.png", "rendered, not placed");
    for (const char* name : { "orphan.png", "shown.png", "a&b.png", "unrelated.png" })
        writeFile(userFolder + "/" + name, name);
    writeFile(userFolder + "/.brilo-media-0f0f.part", "cut short");
    addNoteShowing("shown.png");
    addNoteShowing("a&b.png");

    MediaStaging living("image-import", root);
    ASSERT_TRUE(living.isValid());
    writeFile(living.folder() + "/.journal", R"({"names":["placing.png"],"notesFrom":0})");
    writeFile(userFolder + "/placing.png", "being placed");

    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    writeFile(cache + "/image-import-Q1w2E3/0", "unpacked by an older version");

    MediaStaging::clearLeftovers(db(), userFolder, root);

    EXPECT_EQ(entries(userFolder), (QStringList { "a&b.png", "placing.png", "shown.png", "unrelated.png" }));
    EXPECT_EQ(entries(root), QStringList { QFileInfo(living.folder()).fileName() });
    EXPECT_TRUE(QFile::exists(living.folder() + "/.journal"));
    EXPECT_FALSE(QFileInfo::exists(cache + "/image-import-Q1w2E3"));
}

// The program's start runs the clean-up on the program's own folders.
TEST_F(MediaStagingTest, TheProgramsStartClearsWhatKilledImportsLeft)
{
    const QString media = FileService::getUserFilePath();
    const QString run = MediaStaging::rootFolder() + "/pdf-import-Kk11Kk";
    writeFile(run + "/.journal", R"({"names":["1700000000000.png"],"notesFrom":0})");
    writeFile(run + "/1700000000001.png", "rendered");
    writeFile(media + "/1700000000000.png", "placed, no card yet");
    writeFile(media + "/.brilo-media-abcd.part", "cut short");

    AppCore::instance().closeDb();
    AppCore::instance().resetForTesting();
    openCollection();
    EXPECT_FALSE(QFileInfo::exists(run));
    EXPECT_FALSE(QFileInfo::exists(media + "/1700000000000.png"));
    EXPECT_FALSE(QFileInfo::exists(media + "/.brilo-media-abcd.part"));
}

// The picture import in a helper process, killed at steps drawn at random among all the steps
// that write a file or the journal: after the next start's clean-up the collection is sound
// and holds all of the run's cards or none, every new file in the user folder is shown by a
// card, the file that was there keeps its bytes, and no staging folder or temporary file is left.
TEST_F(MediaStagingTest, AnImportKilledAtAnyStepLeavesNoStrayFile)
{
    constexpr int kPictures = 8;
    const auto zipFor = [&](int run) {
        QList<QPair<QString, QByteArray>> members;
        for (int i = 0; i < kPictures; ++i)
            members.append({ QStringLiteral("pics/r%1-%2.png").arg(run).arg(i),
                QByteArray(4096 + i, char('a' + i)) + QByteArray::number(run) });
        const QString path = dir.filePath(QStringLiteral("run%1.zip").arg(run));
        writeFile(path, testzip::make(members));
        return path;
    };
    const auto runChild = [&](int run, int killAt, QProcess& child) {
        const QString folder = userFolder + QString::number(run);
        // A file of the same name with other bytes was there before.
        writeFile(folder + QStringLiteral("/r%1-0.png").arg(run), "an older picture");
        child.start(IMAGE_IMPORT_CHILD,
            { zipFor(run), db().path(), folder, root + QString::number(run), QString::number(killAt) });
        return child.waitForFinished(120000);
    };

    QProcess whole;
    ASSERT_TRUE(runChild(0, 0, whole));
    ASSERT_EQ(whole.exitCode(), 0) << whole.readAllStandardError().toStdString();
    const int steps = QString::fromUtf8(whole.readAllStandardOutput()).section(' ', 1).trimmed().toInt();
    ASSERT_GT(steps, 2 * kPictures);

    std::random_device device;
    const unsigned seed = device();
    SCOPED_TRACE(testing::Message() << "seed " << seed << ", " << steps << " steps");
    std::mt19937 random(seed);
    QList<int> killPoints { 1, steps };
    for (int i = 0; i < 10; ++i)
        killPoints.append(std::uniform_int_distribution<int>(1, steps)(random));

    for (int run = 1; run <= killPoints.size(); ++run) {
        const int killAt = killPoints[run - 1];
        SCOPED_TRACE(testing::Message() << "killed at step " << killAt);
        const qint64 notesBefore = db().count("notes");
        QProcess child;
        ASSERT_TRUE(runChild(run, killAt, child));
        ASSERT_EQ(child.exitStatus(), QProcess::CrashExit) << child.readAllStandardError().toStdString();

        const QString folder = userFolder + QString::number(run);
        MediaStaging::clearLeftovers(db(), folder, root + QString::number(run));

        EXPECT_EQ(db().rawQuery("PRAGMA integrity_check").value(0).value("integrity_check").toString(), "ok");
        const qint64 added = db().count("notes") - notesBefore;
        EXPECT_TRUE(added == 0 || added == kPictures) << added;
        EXPECT_TRUE(entries(root + QString::number(run)).isEmpty());
        EXPECT_EQ(readAll(folder + QStringLiteral("/r%1-0.png").arg(run)), "an older picture");
        int placed = 0;
        for (const QString& name : entries(folder)) {
            if (name == QStringLiteral("r%1-0.png").arg(run))
                continue;
            ++placed;
            EXPECT_EQ(db().rawQuery("SELECT 1 FROM notes WHERE instr(flds, ?) > 0", { name }).size(), 1)
                << name.toStdString();
        }
        EXPECT_EQ(placed, added);
    }
}

// A quick PDF run without a chosen deck, killed at each step it reports in turn (the journal,
// every page placed, the deck made, the commit): after the next start's clean-up the deck named
// after the file is there with a card for every page, or neither is; and the next run of the
// file takes the file's name again when the killed one left nothing.
TEST_F(MediaStagingTest, AQuickPdfRunKilledAtAnyStepLeavesItsDeckWithAllItsCardsOrNeither)
{
    constexpr int kPages = 3;
    // Rendered pages get names of their own in every run.
    const auto pagesOf = [&](const QString& run) {
        QList<QPair<QString, QByteArray>> members;
        for (int i = 0; i < kPages; ++i)
            members.append({ QStringLiteral("%1-page-%2.png").arg(run).arg(i), QByteArray(2048, char('p' + i)) });
        const QString zip = dir.filePath(run + ".zip");
        writeFile(zip, testzip::make(members));
        return zip;
    };
    // The decks as the file holds them (the test's connection keeps an older copy of the row).
    const auto decksMatching = [&](const QRegularExpression& pattern) {
        QList<qint64> ids;
        const QJsonObject decks
            = QJsonDocument::fromJson(db().rawQuery("SELECT decks FROM col").value(0).value("decks").toByteArray()).object();
        for (const QJsonValue& deck : decks)
            if (pattern.match(deck.toObject().value("name").toString()).hasMatch())
                ids.append(qint64(deck.toObject().value("id").toDouble()));
        return ids;
    };
    const auto decksNamed = [&](const QString& name) {
        return decksMatching(QRegularExpression(QRegularExpression::anchoredPattern(QRegularExpression::escape(name))));
    };
    // A taken name is followed by the time in seconds.
    const auto decksNamedAfter = [&](const QString& name) {
        return decksMatching(
            QRegularExpression(QRegularExpression::anchoredPattern(QRegularExpression::escape(name) + "[0-9]+")));
    };
    const auto run = [&](int killAt, const QString& name, QProcess& child) {
        const QString zip = pagesOf(QStringLiteral("k%1").arg(killAt) + QString::number(qHash(name)));
        child.start(IMAGE_IMPORT_CHILD,
            { zip, db().path(), userFolder + "-" + name, root + "-" + name, QString::number(killAt), name });
        return child.waitForFinished(120000);
    };

    int killedAt = 0;
    for (int step = 1;; ++step) {
        SCOPED_TRACE(step);
        const QString name = QStringLiteral("讲义%1.pdf").arg(step);
        const qint64 notesBefore = db().count("notes");
        QProcess child;
        ASSERT_TRUE(run(step, name, child));
        if (child.exitStatus() == QProcess::NormalExit) {
            ASSERT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
            break; // past the last step
        }
        killedAt = step;
        MediaStaging::clearLeftovers(db(), userFolder + "-" + name, root + "-" + name);

        EXPECT_EQ(db().rawQuery("PRAGMA integrity_check").value(0).value("integrity_check").toString(), "ok");
        const QList<qint64> decks = decksNamed(name);
        const qint64 added = db().count("notes") - notesBefore;
        ASSERT_LE(decks.size(), 1);
        if (decks.isEmpty()) {
            EXPECT_EQ(added, 0);
        } else {
            EXPECT_EQ(added, kPages);
            EXPECT_EQ(db().count("cards", "did = ?", { decks.first() }), kPages);
        }
        EXPECT_EQ(entries(userFolder + "-" + name).size(), added);

        QProcess again;
        ASSERT_TRUE(run(0, name, again));
        ASSERT_EQ(again.exitCode(), 0) << again.readAllStandardError().toStdString();
        const QList<qint64> after = decks.isEmpty() ? decksNamed(name) : decksNamedAfter(name);
        ASSERT_EQ(after.size(), 1);
        EXPECT_EQ(db().count("cards", "did = ?", { after.first() }), kPages);
    }
    // The journal, three pages, the deck and the commit at least.
    EXPECT_GE(killedAt, 6);
}

} // namespace

} // namespace media_staging_test

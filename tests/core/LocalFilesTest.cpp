/*
 * Exercises LocalFiles against a temporary folder and a test collection. The cases cover the size
 * text, which files count as media, whether a note or note type names a file exactly, deleting
 * named files, and packing chosen files into a zip. The fixture makes a fresh "files" folder under
 * a temporary directory for each test; the temporary directory is removed when the fixture goes
 * away.
 */
#include "CollectionFixture.h"

#include "common/ZipArchive.h"
#include "service/files/LocalFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace local_files_test {

namespace {

// Fills the file with 'm' bytes; an ASSERT failure here ends only this helper, not the calling
// test.
void writeFile(const QString& path, qint64 bytes = 3)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(bytes, 'm'));
}

QStringList namesOf(const QList<LocalFiles::Entry>& entries)
{
    QStringList names;
    for (const auto& entry : entries)
        names << entry.fileName;
    return names;
}

} // namespace

class LocalFilesTest : public CollectionTest {
protected:
    void SetUp() override
    {
        // The base fixture must set up first, since the collection tests call openCollection and
        // db() from it.
        CollectionTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        m_folder = m_dir.path() + "/files";
        QDir().mkpath(m_folder);
    }
    QTemporaryDir m_dir;
    QString m_folder;
};

TEST_F(LocalFilesTest, SizeTexts)
{
    // Sizes up to and including 1048576 bytes are shown in KB with two decimals; one byte more
    // switches to M, as 1048577 / 1048576 rounds to "1.00M".
    const QList<std::pair<qint64, QString>> cases {
        { 0, "0.00KB" },
        { 1536, "1.50KB" },
        { 1048576, "1024.00KB" },
        { 1048577, "1.00M" },
        { 5 * 1048576, "5.00M" },
    };
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(LocalFiles::sizeText(bytes), text) << bytes;
}

TEST_F(LocalFilesTest, MediaAreThePlainFilesOfTheFolderWithoutTheProgramsOwn)
{
    writeFile(m_folder + "/b.jpg", 2048);
    writeFile(m_folder + "/a.mp3");
    writeFile(m_folder + "/viewer.html");
    writeFile(m_folder + "/libCachedImageData.db");
    for (const char* sub : { "backup", "content_play_cache", "databases" }) {
        QDir().mkpath(m_folder + "/" + sub);
        writeFile(m_folder + "/" + sub + "/inside.jpg");
    }
    QFile::link(m_folder + "/b.jpg", m_folder + "/link.jpg");

    // Only a.mp3 and b.jpg remain, in name order: the html and .db files, the subfolders and the
    // symbolic link are all left out.
    const auto entries = LocalFiles::mediaFiles(m_folder);
    EXPECT_EQ(namesOf(entries), QStringList({ "a.mp3", "b.jpg" }));
    // entries[1] is b.jpg, whose 2048 bytes read as "2.00KB".
    EXPECT_EQ(entries[1].fileSize, "2.00KB");
    // folderFiles lists a subfolder directly, and a folder that does not exist gives an empty list
    // instead of an error.
    EXPECT_EQ(namesOf(LocalFiles::folderFiles(m_folder + "/content_play_cache")), QStringList({ "inside.jpg" }));
    EXPECT_TRUE(LocalFiles::folderFiles(m_folder + "/missing").isEmpty());
}

TEST_F(LocalFilesTest, AFileIsUsedWhenANoteOrANoteTypeHoldsItsNameAsItStands)
{
    openCollection();
    // Clearing the notes leaves the one written below as the only note a name can match.
    db().deleteRows("notes");
    const qint64 did = createDeck("media");
    const qint64 cid = addCard(did, 0);
    const qint64 nid = card(cid).value("nid").toLongLong();
    // The note's fields are joined by \x1f; the apostrophe in "it's.png" checks that quotes in a
    // name do not break the lookup.
    db().update("notes",
        { { "flds", QStringLiteral("<img src=\"cat.jpg\">\x1f[sound:50%_off.mp3] <img src=\"it's.png\">") } }, "id = ?",
        { nid });
    OJson models = colMember("models");
    // A name that appears only in the first note type's css must also count as used.
    models.begin().value()["css"] = ".card { background: url(tmpl_bg.png); }";
    setColMember("models", models);

    const QList<std::pair<QString, bool>> cases {
        { "cat.jpg", true },
        { "50%_off.mp3", true },
        { "it's.png", true },
        { "tmpl_bg.png", true },
        { "dog.jpg", false },
        // What a pattern match would take for these names.
        { "50%off.mp3", false },
        { "5__%_off.mp3", false },
        { "c_t.jpg", false },
        { "CAT.JPG", false },
    };
    for (const auto& [name, used] : cases)
        EXPECT_EQ(LocalFiles::isUsed(db(), name), used) << name.toStdString();
}

TEST_F(LocalFilesTest, DeletesOnlyTheNamedFilesThatAreStillThereAndNotTheProgramsOwn)
{
    for (const char* name : { "a.jpg", "b.jpg", "c.jpg", "index.html" })
        writeFile(m_folder + "/" + name);
    writeFile(m_dir.path() + "/outside.jpg");

    const QStringList deleted
        = LocalFiles::deleteFiles(m_folder, { "a.jpg", "gone.jpg", "index.html", "../outside.jpg", "c.jpg" });
    EXPECT_EQ(deleted, QStringList({ "a.jpg", "c.jpg" }));
    EXPECT_EQ(QDir(m_folder).entryList(QDir::Files), QStringList({ "b.jpg", "index.html" }));
    EXPECT_TRUE(QFileInfo::exists(m_dir.path() + "/outside.jpg"));
    // Deleting the same names again deletes nothing.
    EXPECT_EQ(LocalFiles::deleteFiles(m_folder, deleted), QStringList());
}

TEST_F(LocalFilesTest, ExportsTheSelectedFilesThatAreStillThereByName)
{
    writeFile(m_folder + "/one.mp3", 10);
    writeFile(m_folder + "/two.mp3", 20);
    writeFile(m_folder + "/three.mp3", 30);
    // The cache folder does not exist yet, so a successful export must create it.
    const QString zip = m_dir.path() + "/cache/MerivaAudio.zip";

    ASSERT_TRUE(LocalFiles::exportZip(m_folder, { "two.mp3", "gone.mp3", "one.mp3" }, zip).ok());
    QFile file(zip);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const auto entries = ZipArchive::read(file.readAll());
    ASSERT_TRUE(entries.ok());
    ASSERT_EQ(entries.data.size(), 2);
    // Entries follow the requested order, not name order, and the missing "gone.mp3" is skipped.
    EXPECT_EQ(entries.data[0].name, "two.mp3");
    EXPECT_EQ(entries.data[0].data.size(), 20);
    EXPECT_EQ(entries.data[1].name, "one.mp3");

    // With no file left to pack, the export fails instead of writing an empty zip.
    EXPECT_FALSE(LocalFiles::exportZip(m_folder, { "gone.mp3" }, zip).ok());
    EXPECT_FALSE(LocalFiles::exportZip(m_folder, {}, zip).ok());
}

} // namespace local_files_test

/*
 * Checks ImageCardImport, which turns pictures and videos into basic notes. kindOf sorts file
 * names by suffix, frontHtml builds a note's field and naturalLess orders names. unpackZip
 * extracts a zip's media into the user's media folder, storePicked copies one chosen file there,
 * and insertCards writes a note and a card per name into a deck. The zip tests build archives with
 * testzip in a temporary folder and then inspect the target folder; a refused archive must leave
 * it empty. The collection tests run on the fixture collection with a controlled clock, from which
 * the note and card ids follow.
 */
#include "service/import/ImageCardImport.h"
#include "CollectionFixture.h"
#include "common/CryptoUtil.h"
#include "common/Translations.h"
#include "support/TestZip.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>

namespace image_card_import_test {

namespace {

using ImageCardImport::Kind;

QByteArray readAll(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as no bytes, so a missing file never matches expected
    // content that is not empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A failed ASSERT here leaves only this helper; the calling test carries on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(ImageCardImportRules, KindsGoBySuffixInAnyCase)
{
    const struct {
        const char* name;
        Kind kind;
    } cases[] = {
        { "photo.jpg", Kind::Picture },
        { "photo.JPG", Kind::Picture },
        { "scan.Png", Kind::Picture },
        { "clip.mp4", Kind::Video },
        { "clip.Mp4", Kind::Video },
        { "clip.MKV", Kind::Video },
        { "clip.final.webm", Kind::Video },
        { "notes.txt", Kind::Other },
        { "README", Kind::Other },
        { "folder.jpg/inside", Kind::Other },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the suffix after the last dot counts, in any case; a ".jpg" on a folder earlier in
        // the path does not make the file a picture.
        EXPECT_EQ(ImageCardImport::kindOf(c.name), c.kind);
    }
}

TEST(ImageCardImportRules, TheFieldShowsThePictureOrTheVideoWithItsNameEscaped)
{
    const struct {
        const char* name;
        const char* html;
    } cases[] = {
        { "1.jpg", R"(<figure class="image"><img src="1.jpg"></figure> )" },
        { "clip.final.mp4",
            "<span style=\"font-size: 36px;\"> clip </span><video controls style=\"width: 100%; "
            "height: auto;background-color: black;\"> \n<source src=\"clip.final.mp4\">\n </video>" },
        { R"(a" onerror="x<b>&.png)",
            R"(<figure class="image"><img src="a&quot; onerror=&quot;x&lt;b&gt;&amp;.png"></figure> )" },
        { R"(say "hi".MOV)",
            "<span style=\"font-size: 36px;\"> say &quot;hi&quot; </span><video controls "
            "style=\"width: 100%; height: auto;background-color: black;\"> \n<source "
            "src=\"say &quot;hi&quot;.MOV\">\n </video>" },
    };
    // A picture becomes a figure holding an img. A video gets a heading span with its name up to
    // the first dot ("clip" from "clip.final.mp4"), followed by a video element. Quotes, angle
    // brackets and ampersands in a name are escaped, so the name cannot leave its attribute.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ImageCardImport::frontHtml(QString::fromUtf8(c.name)), QString::fromUtf8(c.html));
    }
}

TEST(ImageCardImportRules, NaturalOrderComparesNumbersByValue)
{
    QStringList names { "10.jpg", "2.jpg", "1.jpg", "page10b.png", "page2.png", "page10a.png", "b.jpg",
        "a.jpg", "99999999999999999999999.jpg", "100000000000000000000000.jpg" };
    // Runs of digits are compared by value, even past 64 bits (the 23- and 24-digit names), and
    // here digit-led names sort before letters.
    std::sort(names.begin(), names.end(), ImageCardImport::naturalLess);
    EXPECT_EQ(names,
        (QStringList { "1.jpg", "2.jpg", "10.jpg", "99999999999999999999999.jpg",
            "100000000000000000000000.jpg", "a.jpg", "b.jpg", "page2.png", "page10a.png", "page10b.png" }));
    // A strict weak order: never both ways, never itself.
    for (const QString& a : names) {
        EXPECT_FALSE(ImageCardImport::naturalLess(a, a));
        for (const QString& b : names)
            EXPECT_FALSE(ImageCardImport::naturalLess(a, b) && ImageCardImport::naturalLess(b, a));
    }
    // "01.jpg" and "1.jpg" have equal numbers, yet exactly one of them sorts first, so the order
    // is fixed.
    EXPECT_NE(
        ImageCardImport::naturalLess("01.jpg", "1.jpg"), ImageCardImport::naturalLess("1.jpg", "01.jpg"));
}

class ImageZipTest : public testing::Test {
protected:
    QString zipFile(const QList<QPair<QString, QByteArray>>& entries, const QString& name = "pictures.zip")
    {
        const QString path = dir.filePath(name);
        writeFile(path, testzip::make(entries));
        return path;
    }
    QStringList userFiles() const
    {
        // Hidden files are listed too, so a ".DS_Store" or "._" fork written by mistake would show
        // up.
        return QDir(userFolder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    QTemporaryDir dir;
    // The user folder sits two levels down and is not created beforehand, so unpackZip has to make
    // it; tests also check that nothing lands in its parent.
    QString userFolder = dir.filePath("user/inner");
};

TEST_F(ImageZipTest, OneFolderWithMacOsExtrasGivesItsPicturesInNaturalOrder)
{
    const QString zip = zipFile(
        { { "pics/", {} }, { "pics/10.jpg", "ten" }, { "pics/1.jpg", "one" }, { "pics/2.JPG", "two" },
            { "pics/.DS_Store", "finder" }, { "pics/notes.txt", "text" }, { "__MACOSX/", {} },
            { "__MACOSX/pics/", {} }, { "__MACOSX/pics/._1.jpg", "fork" }, { "pics/._10.jpg", "fork" } });
    const auto unpacked = ImageCardImport::unpackZip(zip, userFolder);
    ASSERT_TRUE(unpacked.ok()) << unpacked.message.toStdString();
    // The list comes back in natural order (1, 2, 10), while the folder listing is by name,
    // putting "2.JPG" after "10.jpg". The Finder file, the "._" forks, the __MACOSX folder and the
    // text file are all left out.
    EXPECT_EQ(unpacked.data, (QStringList { "1.jpg", "2.JPG", "10.jpg" }));
    EXPECT_EQ(userFiles(), (QStringList { "1.jpg", "10.jpg", "2.JPG" }));
    EXPECT_EQ(readAll(userFolder + "/10.jpg"), "ten");
}

TEST_F(ImageZipTest, TopLevelPicturesCountAndSubFoldersDoNot)
{
    const QString zip = zipFile({ { "b.png", "b" }, { "a.png", "a" }, { "more/", {} }, { "more/c.png", "c" },
        { "clip.mov", "video" } });
    const auto unpacked = ImageCardImport::unpackZip(zip, userFolder);
    ASSERT_TRUE(unpacked.ok());
    // Here the top-level entries are taken, a video counts alongside the pictures, and the picture
    // in the subfolder is not extracted.
    EXPECT_EQ(unpacked.data, (QStringList { "a.png", "b.png", "clip.mov" }));
    EXPECT_FALSE(QFile::exists(userFolder + "/c.png"));
}

TEST_F(ImageZipTest, RefusedArchivesWriteNothingAndSayWhy)
{
    const struct {
        const char* name;
        QList<QPair<QString, QByteArray>> entries;
        const char* fileName;
        const char* message;
    } cases[] = {
        { "a member climbing out", { { "1.jpg", "one" }, { "../evil.jpg", "evil" } }, "a.zip",
            "压缩包含有不安全的文件名，未导入" },
        { "an absolute member", { { "1.jpg", "one" }, { "/tmp/evil.jpg", "evil" } }, "b.zip",
            "压缩包含有不安全的文件名，未导入" },
        { "a backslash member", { { "1.jpg", "one" }, { "..\\evil.jpg", "evil" } }, "c.zip",
            "压缩包含有不安全的文件名，未导入" },
        { "no pictures at all", { { "readme.txt", "hello" }, { "__MACOSX/._a.jpg", "fork" } }, "d.zip",
            "压缩包中没有图片或视频" },
        { "not a zip name", { { "1.jpg", "one" } }, "e.rar", "请导入ZIP文件~" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share the user folder, so it stays empty only if each refusal wrote nothing,
        // including the valid "1.jpg" that comes before the bad member.
        const auto unpacked = ImageCardImport::unpackZip(zipFile(c.entries, c.fileName), userFolder);
        EXPECT_FALSE(unpacked.ok());
        // The shown message is compared through changeLangeString, so it follows the current
        // language.
        EXPECT_EQ(unpacked.shownMessage(), changeLangeString(c.message));
        EXPECT_TRUE(userFiles().isEmpty()) << userFiles().join(",").toStdString();
        EXPECT_FALSE(QFile::exists(dir.filePath("user/evil.jpg")));
        EXPECT_FALSE(QFile::exists(dir.filePath("evil.jpg")));
    }

    const QString garbage = dir.filePath("broken.zip");
    writeFile(garbage, "not an archive");
    EXPECT_EQ(
        ImageCardImport::unpackZip(garbage, userFolder).shownMessage(), changeLangeString("压缩包无法解压"));
    // A missing file fails with ErrorKind::NotFound, whereas bytes that are not an archive fail
    // with a message.
    EXPECT_EQ(ImageCardImport::unpackZip(dir.filePath("missing.zip"), userFolder).kind, ErrorKind::NotFound);
}

TEST_F(ImageZipTest, TheZipSuffixIsReadInAnyCase)
{
    const auto unpacked = ImageCardImport::unpackZip(zipFile({ { "1.jpg", "one" } }, "PICS.ZIP"), userFolder);
    ASSERT_TRUE(unpacked.ok());
    EXPECT_EQ(unpacked.data, QStringList { "1.jpg" });
}

// Names without the UTF-8 flag: GBK from Chinese Windows (whose bytes can be valid UTF-8 too, as
// "图片" is), and CP437 (the format's own) where the bytes are not GBK. Flagged UTF-8 stays.
TEST_F(ImageZipTest, NamesWithoutTheUtf8FlagAreReadInTheirEncoding)
{
    // The name bytes are given in hex so the archive holds exactly those bytes, without the UTF-8
    // flag.
    const QByteArray gbkFolder = QByteArray::fromHex("cdbcc6ac") + "/"; // 图片/
    const struct {
        const char* name;
        bool flagged;
        QList<QPair<QByteArray, QByteArray>> entries;
        QStringList expected;
    } cases[] = {
        { "GBK", false,
            { { gbkFolder, {} }, { gbkFolder + QByteArray::fromHex("b5dab6fed2b3") + ".png", "two" },
                { gbkFolder + QByteArray::fromHex("b5dad2bbd2b3") + ".jpg", "one" } },
            { QStringLiteral("第一页.jpg"), QStringLiteral("第二页.png") } },
        { "CP437", false, { { "caf\x82.png", "one" } }, { QStringLiteral("café.png") } },
        { "UTF-8 with the flag", true, { { QStringLiteral("图片/中文.png").toUtf8(), "one" } },
            { QStringLiteral("中文.png") } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh user folder, because each one extracts different names.
        QTemporaryDir user;
        QList<QPair<QString, QByteArray>> flagged;
        for (const auto& [name, data] : c.entries)
            flagged.append({ QString::fromUtf8(name), data });
        const QString path = dir.filePath("raw.zip");
        // Flagged cases go through make with UTF-8 names, while the others keep their raw bytes
        // through makeWithRawNames.
        writeFile(path, c.flagged ? testzip::make(flagged) : testzip::makeWithRawNames(c.entries));
        const auto unpacked = ImageCardImport::unpackZip(path, user.path());
        ASSERT_TRUE(unpacked.ok()) << unpacked.message.toStdString();
        EXPECT_EQ(unpacked.data, c.expected);
        // The files on disk carry the decoded names, not the raw bytes.
        EXPECT_EQ(QDir(user.path()).entryList(QDir::Files, QDir::Name), c.expected);
    }
}

// Older notes keep their media: a different file under a name already in use gets its own name.
TEST_F(ImageZipTest, ATakenNameWithOtherBytesGetsANameOfItsOwn)
{
    QDir().mkpath(userFolder);
    writeFile(userFolder + "/1.jpg", "older note's picture");
    // "1.jpg" exists with other bytes and "2.jpg" with the same bytes the zip brings.
    writeFile(userFolder + "/2.jpg", "same");
    const auto unpacked = ImageCardImport::unpackZip(
        zipFile({ { "1.jpg", "new picture" }, { "2.jpg", "same" }, { "inline_play_button.png", "mine" } }),
        userFolder);
    ASSERT_TRUE(unpacked.ok());
    ASSERT_EQ(unpacked.data.size(), 3);
    EXPECT_EQ(readAll(userFolder + "/1.jpg"), "older note's picture");
    // The new name is "1_" plus some text plus ".jpg", with no fixed middle, so the test finds it
    // by its prefix.
    const QString renamed = unpacked.data.at(0).startsWith("1_") ? unpacked.data.at(0) : unpacked.data.at(1);
    EXPECT_TRUE(renamed.startsWith("1_") && renamed.endsWith(".jpg"))
        << unpacked.data.join(",").toStdString();
    EXPECT_EQ(readAll(userFolder + "/" + renamed), "new picture");
    // Identical bytes reuse the existing file under its own name.
    EXPECT_TRUE(unpacked.data.contains("2.jpg"));
    // The viewer's own files are never replaced.
    EXPECT_FALSE(unpacked.data.contains("inline_play_button.png"));
    EXPECT_FALSE(QFile::exists(userFolder + "/inline_play_button.png"));
}

TEST_F(ImageZipTest, APickedFileIsStoredUnderTheMd5OfTheMomentWithItsOwnSuffix)
{
    const QString source = dir.filePath("shot.final.JPG");
    writeFile(source, "picture");
    // The copy is named after the MD5 of the millisecond value passed in and keeps only the
    // source's last suffix as written, so "shot.final.JPG" gives ".JPG".
    const auto stored = ImageCardImport::storePicked(source, userFolder, 1700000000123);
    ASSERT_TRUE(stored.ok());
    EXPECT_EQ(stored.data, userFolder + "/" + CryptoUtil::generateMd5("1700000000123") + ".JPG");
    EXPECT_EQ(readAll(stored.data), "picture");

    // A dot in a folder's name is no suffix.
    QDir().mkpath(dir.filePath("a.b"));
    writeFile(dir.filePath("a.b/noext"), "other");
    const auto plain = ImageCardImport::storePicked(dir.filePath("a.b/noext"), userFolder, 5);
    ASSERT_TRUE(plain.ok());
    // A file name without a suffix gives the bare hash.
    EXPECT_EQ(plain.data, userFolder + "/" + CryptoUtil::generateMd5("5"));

    // Two picks in one moment keep both files.
    writeFile(dir.filePath("second.JPG"), "another picture");
    const auto second = ImageCardImport::storePicked(dir.filePath("second.JPG"), userFolder, 1700000000123);
    ASSERT_TRUE(second.ok());
    // A second pick in the same millisecond gets another path, and the first copy keeps its bytes.
    EXPECT_NE(second.data, stored.data);
    EXPECT_EQ(readAll(stored.data), "picture");
    EXPECT_EQ(readAll(second.data), "another picture");
}

class ImageCardsTest : public CollectionTest { };

TEST_F(ImageCardsTest, EachNameMakesABasicNoteWithOneCardInTheDeck)
{
    openCollection();
    // Later than the guide notes the new collection was given.
    setNow(now() + 3600 * 1000);
    // Note ids are base + i and card ids base + 34 + i, so the three names give notes base to base
    // + 2 and cards base + 34 to base + 36; mod is base in seconds.
    const qint64 base = now();
    const qint64 notesBefore = db().count("notes");
    const auto written = ImageCardImport::insertCards(db(), 1, { "1.jpg", "2.jpg", "clip.final.mp4" });
    ASSERT_TRUE(written.ok()) << written.message.toStdString();
    EXPECT_EQ(written.data, 3);
    EXPECT_EQ(db().count("notes"), notesBefore + 3);
    const QStringList names { "1.jpg", "2.jpg", "clip.final.mp4" };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto note = db().queryOne("notes", "id = ?", { base + i });
        ASSERT_TRUE(note);
        EXPECT_EQ(note->value("mid").toLongLong(), 1000000000000LL);
        // The field holds the name's front HTML, and the sort field holds the bare name.
        EXPECT_EQ(note->value("flds").toString(), ImageCardImport::frontHtml(names[i]));
        EXPECT_EQ(note->value("sfld").toString(), names[i]);
        EXPECT_EQ(note->value("tags").toString(), "");
        EXPECT_EQ(note->value("mod").toLongLong(), base / 1000);
        EXPECT_FALSE(note->value("guid").toString().isEmpty());
        const auto card = db().queryOne("cards", "nid = ?", { base + i });
        ASSERT_TRUE(card);
        EXPECT_EQ(card->value("id").toLongLong(), base + 34 + i);
        EXPECT_EQ(card->value("did").toLongLong(), 1);
        // Each card is a new card: ord, type and queue are all 0.
        EXPECT_EQ(card->value("ord").toInt(), 0);
        EXPECT_EQ(card->value("type").toInt(), 0);
        EXPECT_EQ(card->value("queue").toInt(), 0);
    }
}

TEST_F(ImageCardsTest, NoNamesIsNoSuccess)
{
    openCollection();
    const qint64 notesBefore = db().count("notes");
    // An empty name list fails with a message shown to the user and writes no notes.
    const auto written = ImageCardImport::insertCards(db(), 1, {});
    EXPECT_FALSE(written.ok());
    EXPECT_FALSE(written.shownMessage().isEmpty());
    EXPECT_EQ(db().count("notes"), notesBefore);
}

} // namespace

} // namespace image_card_import_test

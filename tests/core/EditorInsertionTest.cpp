/*
 * Tests the editor's insertion helpers: `EditorMedia` for media files, `CardLinkSearch` for links
 * to other cards, and `ImageLibrary` for picture-search requests. The `EditorMedia` tests work on
 * temporary folders, where `picked` stands for the user's source files and `media` for the user
 * folder. They check how names are chosen without overwriting files and which JavaScript call the
 * page receives. The `CardLinkSearch` tests use a collection fixture and edit notes directly in
 * the database. The `ImageLibrary` tests set host and key preferences, then check the built URL,
 * the reply parsing and which picture addresses may be fetched.
 */
#include "CollectionFixture.h"
#include "common/Preferences.h"
#include "common/Translations.h"
#include "service/editor/CardLinkSearch.h"
#include "service/editor/EditorMedia.h"
#include "service/editor/ImageLibrary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace editor_insertion_test {

namespace {

// The 0x1f character joins a note's fields inside its `flds` string, as the `noteWith` callers
// build them.
const QString kSep(QChar(0x1f));

// Returns an empty array when the file cannot be opened, so a missing file compares equal to empty
// content.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed open stops only this helper, because `ASSERT_TRUE` returns from the enclosing void
// function.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Each test gets two fresh temporary folders, which are removed when the fixture is destroyed.
class EditorMediaTest : public testing::Test
{
protected:
    QTemporaryDir picked; // where the user picks files
    QTemporaryDir media; // the user folder
    QString pick(const QString& name, const QByteArray& bytes)
    {
        const QString path = QDir(picked.path()).filePath(name);
        writeFile(path, bytes);
        return path;
    }
};

}

// Only the final suffix counts, and case is ignored. A name with no dot ("jpg", "photojpg") or
// with a media suffix that is not last ("archive.jpg.zip") is None.
TEST(EditorMediaKinds, SuffixesAreComparedWhateverTheirCase)
{
    using Kind = EditorMedia::Kind;
    const struct {
        const char* name;
        Kind kind;
    } cases[] = {
        { "photo.JPG", Kind::Image }, { "a.b.jpeg", Kind::Image }, { "x.Svg", Kind::Image }, { "p.webp", Kind::Image },
        { "song.MP3", Kind::Audio }, { "v.ogg", Kind::Audio }, { "take.M4A", Kind::Audio },
        { "clip.MKV", Kind::Video }, { "m.webm", Kind::Video }, { "old.3gp", Kind::Video },
        { "notes.txt", Kind::None }, { "jpg", Kind::None }, { "archive.jpg.zip", Kind::None }, { "", Kind::None },
        { "photojpg", Kind::None },
    };
    for (const auto& c : cases)
        EXPECT_EQ(EditorMedia::classify(QString::fromUtf8(c.name)), c.kind) << c.name;
}

// A name clash gets "-1" before the suffix, and the older file is left untouched.
TEST_F(EditorMediaTest, APickedFileNeverReplacesAnotherFileOfTheSameName)
{
    writeFile(QDir(media.path()).filePath("photo.jpg"), "used by another note");
    const auto placed = EditorMedia::placePickedFile(pick("photo.jpg", "new picture"), media.path());
    ASSERT_TRUE(placed.ok()) << placed.message.toStdString();
    EXPECT_EQ(placed.data, "photo-1.jpg");
    EXPECT_EQ(readFile(QDir(media.path()).filePath("photo.jpg")), "used by another note");
    EXPECT_EQ(readFile(QDir(media.path()).filePath("photo-1.jpg")), "new picture");

    // The same file picked again is the file already there.
    const auto again = EditorMedia::placePickedFile(pick("photo.jpg", "new picture"), media.path());
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again.data, "photo-1.jpg");
    EXPECT_EQ(QDir(media.path()).entryList(QDir::Files).size(), 2);
}

// An unsupported kind fails with a message, and the media folder stays empty.
TEST_F(EditorMediaTest, AFileOfNoKnownKindIsRefusedBeforeAnythingIsCopied)
{
    const auto placed = EditorMedia::placePickedFile(pick("report.pdf", "%PDF"), media.path());
    EXPECT_FALSE(placed.ok());
    EXPECT_EQ(placed.message, "不支持的文件格式");
    EXPECT_TRUE(QDir(media.path()).entryList(QDir::Files).isEmpty());
}

// Two writes with the same time get the same base name, so the second one takes the "-1" suffix.
TEST_F(EditorMediaTest, ImageBytesAndClipsGetNamesFromTheTimeWithoutOverwriting)
{
    const auto first = EditorMedia::writeImage("one", media.path(), 1700000000000);
    const auto second = EditorMedia::writeImage("two", media.path(), 1700000000000);
    ASSERT_TRUE(first.ok() && second.ok());
    EXPECT_EQ(first.data, "faa48af05e71e97fade8497f01a2bddf.jpg");
    EXPECT_EQ(second.data, "faa48af05e71e97fade8497f01a2bddf-1.jpg");
    EXPECT_EQ(readFile(QDir(media.path()).filePath(first.data)), "one");
    EXPECT_EQ(readFile(QDir(media.path()).filePath(second.data)), "two");

    // A clip is named by its millisecond time plus the source's final suffix, so the ".cache" part
    // of the source name is dropped.
    const auto clip = EditorMedia::placeClip(pick("speech.cache.mp3", "ID3"), media.path(), 1700000000123);
    ASSERT_TRUE(clip.ok());
    EXPECT_EQ(clip.data, "1700000000123.mp3");
    EXPECT_EQ(readFile(QDir(media.path()).filePath(clip.data)), "ID3");
    // A source file that does not exist makes the call fail.
    EXPECT_FALSE(EditorMedia::placeClip(QDir(picked.path()).filePath("gone.m4a"), media.path(), 1).ok());
}

// The recorder writes into the user folder itself: saving its file leaves the sound there once,
// under the inserted name; a file from elsewhere is copied and stays where it was.
TEST_F(EditorMediaTest, ARecordingInTheFolderIsTakenOverUnderItsNewName)
{
    struct Case {
        const char* name;
        bool inFolder;
        QStringList folderBefore;
        QString expected;
    };
    // When the time-based name is taken, the "-1" rule applies even to a recording that is already
    // in the folder.
    const Case cases[] = {
        { "the recorder's file", true, {}, "1700000000123.m4a" },
        { "the time's name already taken", true, { "1700000000123.m4a" }, "1700000000123-1.m4a" },
        { "a file from elsewhere", false, {}, "1700000000123.m4a" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        QTemporaryDir elsewhere;
        for (const QString& name : c.folderBefore)
            writeFile(QDir(folder.path()).filePath(name), "older");
        const QString source = QDir(c.inFolder ? folder.path() : elsewhere.path()).filePath("1699999999999.m4a");
        writeFile(source, "recorded sound");
        const auto taken = EditorMedia::takeRecording(source, folder.path(), 1700000000123);
        ASSERT_TRUE(taken.ok()) << taken.message.toStdString();
        EXPECT_EQ(taken.data, c.expected);
        EXPECT_EQ(readFile(QDir(folder.path()).filePath(taken.data)), "recorded sound");
        QStringList expectedFiles = c.folderBefore;
        expectedFiles << c.expected;
        expectedFiles.sort();
        // Hidden files are listed too, so any leftover temporary file would make this comparison
        // fail.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), expectedFiles);
        // A recording inside the folder is moved under its new name, while a file from elsewhere
        // is copied and stays in place.
        EXPECT_EQ(QFileInfo::exists(source), !c.inFolder);
        for (const QString& name : c.folderBefore)
            EXPECT_EQ(readFile(QDir(folder.path()).filePath(name)), "older");
    }
    EXPECT_FALSE(EditorMedia::takeRecording(QDir(media.path()).filePath("gone.m4a"), media.path(), 1).ok());
}

TEST(EditorMediaCalls, TheFileNameTravelsAsJsonNotAsMarkup)
{
    // The name is put into a JSON object, so the quote reaches the page escaped as \" and not as
    // raw markup; None gives an empty call.
    EXPECT_EQ(EditorMedia::pageCall(EditorMedia::Kind::Image, "a\"b.png"), R"(insertCustomImage({"imageUrl":"a\"b.png"}))");
    EXPECT_EQ(EditorMedia::pageCall(EditorMedia::Kind::Audio, "s.mp3"), R"(insertCustomAudio({"audio":"s.mp3"}))");
    EXPECT_EQ(EditorMedia::pageCall(EditorMedia::Kind::Video, "v.mp4"), R"(insertCustomVideo({"video":"v.mp4"}))");
    EXPECT_EQ(EditorMedia::pageCall(EditorMedia::Kind::None, "x"), QString());
}

class CardLinkSearchTest : public CollectionTest
{
protected:
    // Adds a card and then overwrites its note's `flds` and `sfld` directly, so a search sees
    // exactly these texts; returns the card id.
    qint64 noteWith(const QString& flds, const QString& sfld)
    {
        const qint64 cid = addCard(1, 0);
        const qint64 nid = db().queryOne("cards", "id = ?", { cid })->value("nid").toLongLong();
        db().update("notes", { { "flds", flds }, { "sfld", sfld } }, "id = ?", { nid });
        return cid;
    }
    // Reads the id column of the rows in their given order.
    static QList<qint64> ids(const QList<QVariantMap>& rows)
    {
        QList<qint64> out;
        for (const QVariantMap& row : rows)
            out << row.value("id").toLongLong();
        return out;
    }
};

TEST_F(CardLinkSearchTest, KeywordsMatchAsWrittenAndPagesFollowEachOther)
{
    openCollection();
    const qint64 percent = noteWith("100% sure" + kSep + "back", "100% sure");
    const qint64 hundred = noteWith("1000 sure" + kSep + "back", "1000");
    const qint64 quote = noteWith("it's" + kSep + "Back word", "it's");
    const qint64 under = noteWith("a_b" + kSep + "", "a_b");
    const qint64 plain = noteWith("axb" + kSep + "", "axb");

    // "0%" must not match "1000 sure" and "a_b" must not match "axb", so % and _ are matched as
    // literal characters, not as wildcards. A quote is searched as text, and SQL text finds
    // nothing.
    EXPECT_EQ(ids(CardLinkSearch::page(db(), "0%", 0)), QList<qint64>({ percent }));
    EXPECT_EQ(ids(CardLinkSearch::page(db(), "a_b", 0)), QList<qint64>({ under }));
    EXPECT_EQ(ids(CardLinkSearch::page(db(), "it's", 0)), QList<qint64>({ quote }));
    // The match ignores case and also looks in fields after the first one.
    EXPECT_EQ(ids(CardLinkSearch::page(db(), "back WORD", 0)), QList<qint64>({ quote }));
    EXPECT_EQ(ids(CardLinkSearch::page(db(), "'; DROP TABLE cards; --", 0)), QList<qint64>());

    QList<qint64> all;
    for (const QVariantMap& row : db().rawQuery("SELECT id FROM cards ORDER BY id"))
        all << row.value("id").toLongLong();
    ASSERT_TRUE(all.contains(hundred) && all.contains(plain));
    // An empty keyword returns every card in id order. Pages of two cards at offsets 0, 2, 4 join
    // back into the same list, and an offset at the end returns nothing.
    EXPECT_EQ(ids(CardLinkSearch::page(db(), "", 0)), all);
    QList<qint64> paged;
    for (int offset = 0; offset < all.size(); offset += 2)
        paged += ids(CardLinkSearch::page(db(), "", offset, 2));
    EXPECT_EQ(paged, all);
    EXPECT_TRUE(CardLinkSearch::page(db(), "", int(all.size()), 2).isEmpty());
}

TEST_F(CardLinkSearchTest, TheLinkCarriesTheCardAndAShortLabelOfItsNote)
{
    const struct {
        const char* sfld;
        const char* label;
    } labels[] = { { "apple@fruit tree", "apple" }, { "abcdefghijklmn", "abcdefghij" }, { "@lead", "" },
        { "短词", "短词" }, { "0123456789@x", "0123456789" } };
    for (const auto& c : labels)
        EXPECT_EQ(CardLinkSearch::linkLabel(QString::fromUtf8(c.sfld)), QString::fromUtf8(c.label)) << c.sfld;

    openCollection();
    const qint64 cid = noteWith("apple@fruit" + kSep + "b", "apple@fruit");
    const QVariantMap card = *db().queryOne("cards", "id = ?", { cid });
    const auto call = CardLinkSearch::linkCall(db(), card);
    ASSERT_TRUE(call.ok());
    // The card id travels as a JSON string, and the content is "@" plus the label taken from the
    // note's `sfld`.
    EXPECT_EQ(call.data, QStringLiteral(R"(insertHtmlContentView({"card_id":"%1","content":"@apple"}))").arg(cid));

    // With the note deleted, building the link fails with the translated not-found message.
    db().execute("DELETE FROM notes WHERE id = ?", { card.value("nid") });
    const auto gone = CardLinkSearch::linkCall(db(), card);
    EXPECT_FALSE(gone.ok());
    EXPECT_EQ(gone.message, changeLangeString("没找到对应的笔记"));
}

TEST(ImageLibraryRequest, TheQueryCarriesWhatTheServiceTakes)
{
    // Preferences are reset before and after the test, so the host and key set here do not reach
    // other tests.
    testenv::resetAppState();
    AppCore::instance().sp().setString(ImageLibrary::kHostKey, "http://127.0.0.1:9/");
    AppCore::instance().sp().setString(ImageLibrary::kApiKeyKey, "k-1");

    // Without a query, the URL carries the key, the language, ten results per page, safe search
    // and the given category, in that order.
    const QUrl start = ImageLibrary::searchUrl(std::nullopt, "en", QStringLiteral("education"));
    EXPECT_EQ(start.toString(QUrl::FullyEncoded),
        "http://127.0.0.1:9/api/?key=k-1&lang=en&per_page=10&safesearch=true&category=education");

    const QUrl search = ImageLibrary::searchUrl(QStringLiteral("猫 & dog+1#"), "jp", std::nullopt);
    const QUrlQuery query(search);
    EXPECT_EQ(query.queryItemValue("q", QUrl::FullyDecoded), "猫 & dog+1#");
    // The language code "jp" is sent as "ja".
    EXPECT_EQ(query.queryItemValue("lang"), "ja");
    EXPECT_FALSE(query.hasQueryItem("category"));
    // Spaces, &, + and # are percent-encoded in q, so the query string cannot be split or cut
    // short.
    EXPECT_TRUE(search.toString(QUrl::FullyEncoded).contains("q=%E7%8C%AB%20%26%20dog%2B1%23"));

    // An address that is not https (or loopback http) is not used.
    AppCore::instance().sp().setString(ImageLibrary::kHostKey, "http://images.example.com");
    EXPECT_TRUE(ImageLibrary::searchUrl(std::nullopt, "en", std::nullopt).toString().startsWith(ImageLibrary::kDefaultHost));
    testenv::resetAppState();
}

TEST(ImageLibraryRequest, RepliesAndPictureAddressesAreChecked)
{
    // A hit without `webformatURL` gets an empty thumbnail. A root that is not an object, or
    // `hits` that is not an array, gives no result, while an empty array gives an empty list.
    const auto hits = ImageLibrary::parseHits(
        R"({"total":2,"hits":[{"webformatURL":"https://a/1.jpg","largeImageURL":"https://a/1L.jpg"},{"largeImageURL":"https://a/2L.jpg"}]})");
    ASSERT_TRUE(hits);
    ASSERT_EQ(hits->size(), 2);
    EXPECT_EQ(hits->at(0).thumbnail, "https://a/1.jpg");
    EXPECT_EQ(hits->at(0).large, "https://a/1L.jpg");
    EXPECT_EQ(hits->at(1).thumbnail, "");
    EXPECT_FALSE(ImageLibrary::parseHits("[]"));
    EXPECT_FALSE(ImageLibrary::parseHits(R"({"hits":{}})"));
    EXPECT_TRUE(ImageLibrary::parseHits(R"({"hits":[]})")->isEmpty());

    const struct {
        const char* url;
        bool fetchable;
    } urls[] = { { "https://cdn.example.com/a.jpg", true }, { "HTTP://cdn.example.com/a.jpg", true },
        { "file:///etc/passwd", false }, { "data:image/png;base64,AAAA", false }, { "ftp://h/a.jpg", false },
        { "https:///nohost", false }, { "", false } };
    // Only http or https addresses with a host can be fetched, whatever the case of the scheme;
    // file, data, ftp, host-less and empty addresses are refused.
    for (const auto& c : urls)
        EXPECT_EQ(ImageLibrary::isFetchable(QUrl(QString::fromUtf8(c.url))), c.fetchable) << c.url;
}

} // namespace editor_insertion_test

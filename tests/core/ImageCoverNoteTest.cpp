/*
 * Tests the image-cover path from reading a page message and the cover geometry, through building
 * the front HTML, to storing a note and its card with the picture copied into the user folder. It
 * also tests the editor bundle install, page-picture writing and the deck a PDF import writes
 * into. readPageMessage and readGeometry turn JSON text into values that frontHtml and insertCard
 * consume. insertCard reads the picture from the bundle folder, which the store fixture places
 * inside the user folder. The collection fixtures share one database and a settable clock, so
 * expected ids are written as offsets from now().
 */
#include "CollectionFixture.h"

#include "common/Preferences.h"
#include "common/TimeUtil.h"
#include "common/Translations.h"
#include "service/decks/DecksService.h"
#include "service/files/FileService.h"
#include "service/edit/ImageCoverBundle.h"
#include "service/edit/ImageCoverNote.h"
#include "service/import/PdfImportTarget.h"
#include "service/import/PictureNoteWriter.h"
#include "support/TestZip.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace image_cover_note_test {

namespace {

// Separator between fields in a note's flds column; a stored cover note ends with it, so splitting
// gives two fields with the second one empty.
const QChar kSep(0x1F);

// One readPageMessage input and what it should yield; value is only compared when status holds a
// value.
struct MessageCase
{
    const char* name;
    const char* text;
    std::optional<int> status; // nothing: refused
    const char* value;
};

class PageMessageTest : public testing::TestWithParam<MessageCase>
{
};

TEST_P(PageMessageTest, OnlyAnObjectWithAnIntegerStatusIsRead)
{
    const MessageCase& c = GetParam();
    const auto message = ImageCoverNote::readPageMessage(QString::fromUtf8(c.text));
    // Acceptance must match before the fields are compared, so a refused case never dereferences
    // c.status.
    ASSERT_EQ(message.has_value(), c.status.has_value());
    if (message) {
        EXPECT_EQ(message->status, *c.status);
        EXPECT_EQ(message->value, QString::fromUtf8(c.value));
    }
}

// The message must be a JSON object whose status is an integer: text "1", 1.5, an array and
// non-JSON are each refused, while a missing value reads as an empty string.
INSTANTIATE_TEST_SUITE_P(Messages, PageMessageTest,
    testing::Values(MessageCase { "store", R"({"status":1,"value":"{\"width\":2}"})", 1, R"({"width":2})" },
        MessageCase { "cancel", R"({"status":0,"value":""})", 0, "" },
        MessageCase { "noValue", R"({"status":3})", 3, "" },
        MessageCase { "statusAsText", R"({"status":"1","value":"x"})", std::nullopt, "" },
        MessageCase { "fractionalStatus", R"({"status":1.5,"value":"x"})", std::nullopt, "" },
        MessageCase { "array", R"([1,2])", std::nullopt, "" },
        MessageCase { "notJson", "status=1", std::nullopt, "" }),
    [](const testing::TestParamInfo<MessageCase>& info) { return std::string(info.param.name); });

// One readGeometry input and the covers expected after clipping to the picture's width and height.
struct GeometryCase
{
    const char* name;
    const char* value;
    // The covers kept, as x,y,w,h; empty: refused.
    QList<QList<double>> covers;
};

class CoverGeometryTest : public testing::TestWithParam<GeometryCase>
{
};

TEST_P(CoverGeometryTest, CoversAreClippedToThePictureAndEmptyOnesRefused)
{
    const GeometryCase& c = GetParam();
    const auto geometry = ImageCoverNote::readGeometry(QString::fromUtf8(c.value));
    // Every refusal case expects the same translated message asking for at least one cover,
    // whether the covers or the picture size caused it.
    ASSERT_EQ(geometry.ok(), !c.covers.isEmpty()) << geometry.message.toStdString();
    if (!geometry.ok()) {
        EXPECT_EQ(geometry.message, changeLangeString("请先画出至少一个遮挡"));
        return;
    }
    QList<QList<double>> kept;
    for (const ImageCoverNote::Cover& cover : geometry.data.covers)
        kept.append({ cover.x, cover.y, cover.w, cover.h });
    EXPECT_EQ(kept, c.covers);
}

// Worked example for overTheEdges: x -10 with w 60 spans -10 to 50 and is clipped to x 0, w 50; y
// 150 with h 100 ends at 250, is cut at height 200 and gives h 50. A cover starting at x 400 on a
// 400-wide picture has nothing left, so onlyOutside is refused. A text coordinate or a zero width
// drops just that cover and keeps the others.
INSTANTIATE_TEST_SUITE_P(Values, CoverGeometryTest,
    testing::Values(
        GeometryCase { "inside", R"({"width":400,"height":200,"covers":[{"x":40,"y":20,"w":100,"h":50.5}]})",
            { { 40, 20, 100, 50.5 } } },
        GeometryCase { "overTheEdges",
            R"({"width":400,"height":200,"covers":[{"x":-10,"y":150,"w":60,"h":100}]})", { { 0, 150, 50, 50 } } },
        GeometryCase { "outsideDropped",
            R"({"width":400,"height":200,"covers":[{"x":500,"y":0,"w":10,"h":10},{"x":1,"y":2,"w":3,"h":4}]})",
            { { 1, 2, 3, 4 } } },
        GeometryCase { "malformedCoverSkipped",
            R"({"width":400,"height":200,"covers":[{"x":"1","y":0,"w":10,"h":10},{"x":0,"y":0,"w":0,"h":9},{"x":5,"y":5,"w":5,"h":5}]})",
            { { 5, 5, 5, 5 } } },
        GeometryCase { "noCovers", R"({"width":400,"height":200,"covers":[]})", {} },
        GeometryCase { "onlyOutside", R"({"width":400,"height":200,"covers":[{"x":400,"y":0,"w":10,"h":10}]})", {} },
        GeometryCase { "noSize", R"({"covers":[{"x":1,"y":2,"w":3,"h":4}]})", {} },
        GeometryCase { "zeroWidth", R"({"width":0,"height":200,"covers":[{"x":0,"y":0,"w":3,"h":4}]})", {} },
        GeometryCase { "absurdSize", R"({"width":400,"height":90000,"covers":[{"x":0,"y":0,"w":3,"h":4}]})", {} },
        GeometryCase { "notAnObject", R"("covers")", {} }),
    [](const testing::TestParamInfo<GeometryCase>& info) { return std::string(info.param.name); });

// Positions are percentages of the picture size with four decimals: 100/400 gives left 25%, 50/200
// top 25%, 200/400 width 50% and 25/200 height 12.5%. A full-picture cover becomes 0% and 100%,
// each cover gets one image-cover-box element, and & in the picture name is written as &amp;.
TEST(CoverFrontTest, CoversArePlacedInPercentOfThePictureAndTheNameIsEscaped)
{
    ImageCoverNote::Geometry geometry { 400, 200, { { 100, 50, 200, 25 }, { 0, 0, 400, 200 } } };
    const QString html = ImageCoverNote::frontHtml(QStringLiteral("a&b.png"), geometry);
    EXPECT_TRUE(html.contains(QStringLiteral("<img src=\"a&amp;b.png\""))) << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("left: 25.0000%; top: 25.0000%; width: 50.0000%; height: 12.5000%;")))
        << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("left: 0.0000%; top: 0.0000%; width: 100.0000%; height: 100.0000%;")));
    EXPECT_EQ(html.count(QStringLiteral("class=\"image-cover-box\"")), 2);
}

// Opens a collection and writes a small page.png into the editor bundle folder inside the user
// folder; insertCard reads the picture from there and copies it into the user folder.
class ImageCoverStoreTest : public CollectionTest
{
protected:
    void SetUp() override
    {
        CollectionTest::SetUp();
        openCollection();
        userFolder = FileService::getUserFilePath();
        bundleFolder = QDir(userFolder).filePath(ImageCoverBundle::folderName());
        QDir().mkpath(bundleFolder);
        QFile picture(QDir(bundleFolder).filePath("page.png"));
        ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
        picture.write("picture bytes");
    }

    QString userFolder;
    QString bundleFolder;
    // A 40 by 20 picture with one cover; its image member names the same file the tests pass to
    // insertCard.
    const QString value = QStringLiteral(R"({"image":"page.png","width":40,"height":20,"covers":[{"x":10,"y":5,"w":20,"h":10}]})");
};

TEST_F(ImageCoverStoreTest, TheNoteAndItsNewCardAreStoredWithThePictureAsMedia)
{
    const QVariantMap colBefore = colRow();
    // Deck 1 is the target; the picture name is looked up in bundleFolder and the copy goes to
    // userFolder.
    const auto saved = ImageCoverNote::insertCard(db(), 1, bundleFolder, userFolder, "page.png", value);
    ASSERT_TRUE(saved.ok()) << saved.message.toStdString();
    // Ids are fixed offsets from the fixture clock, so the test can assert them exactly.
    EXPECT_EQ(saved.data.noteId, now() + 10);
    EXPECT_EQ(saved.data.cardId, now() + 44);

    const QVariantMap note = *db().queryOne("notes", "id = ?", { saved.data.noteId });
    const QString front = ImageCoverNote::frontHtml("page.png", ImageCoverNote::readGeometry(value).data);
    // The first field is exactly frontHtml's output for the parsed value, and the second field is
    // empty.
    EXPECT_EQ(note["flds"].toString(), front + kSep);
    EXPECT_EQ(note["flds"].toString().split(kSep).size(), 2);
    EXPECT_EQ(note["mid"].toLongLong(), 1000000000000LL);
    EXPECT_EQ(note["sfld"].toString(), "page.png");
    // mod is stored in seconds, while now() counts milliseconds.
    EXPECT_EQ(note["mod"].toLongLong(), now() / 1000);
    for (const char* zero : { "usn", "csum", "flags" })
        EXPECT_EQ(note[zero].toLongLong(), 0) << zero;
    EXPECT_EQ(note["tags"].toString(), "");
    EXPECT_EQ(note["guid"].toString().size(), 10);

    const QVariantMap card = *db().queryOne("cards", "id = ?", { saved.data.cardId });
    EXPECT_EQ(card["nid"].toLongLong(), saved.data.noteId);
    EXPECT_EQ(card["did"].toLongLong(), 1);
    for (const char* zero : { "ord", "usn", "type", "queue", "due", "ivl", "factor", "reps", "lapses", "left", "odue",
             "odid", "flags" })
        EXPECT_EQ(card[zero].toLongLong(), 0) << zero;
    EXPECT_TRUE(QFile::exists(QDir(userFolder).filePath("page.png")));
    // Inserting the note and card leaves the collection row unchanged.
    EXPECT_EQ(colRow(), colBefore);
}

// Each case clears every page*.png from the user folder, creates the listed files, saves again and
// checks that the existing files kept their bytes. A name held by different bytes moves to the
// first free -N suffix, page-1.png and then page-2.png; identical bytes reuse the existing file
// and name.
TEST_F(ImageCoverStoreTest, APictureOfTheSameNameInTheUserFolderIsNeverReplaced)
{
    struct Case
    {
        const char* name;
        QList<QPair<QString, QByteArray>> present; // files in the user folder before the save
        QString stored;                            // the name the card uses
    };
    const QList<Case> cases {
        { "another picture holds the name", { { "page.png", "other bytes" } }, "page-1.png" },
        { "the next name is taken too", { { "page.png", "other bytes" }, { "page-1.png", "more bytes" } }, "page-2.png" },
        { "the same picture is already there", { { "page.png", "picture bytes" } }, "page.png" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString& name : QDir(userFolder).entryList({ "page*.png" }, QDir::Files))
            QFile::remove(QDir(userFolder).filePath(name));
        for (const auto& [name, bytes] : c.present) {
            QFile file(QDir(userFolder).filePath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        const auto saved = ImageCoverNote::insertCard(db(), 1, bundleFolder, userFolder, "page.png", value);
        ASSERT_TRUE(saved.ok()) << saved.message.toStdString();
        for (const auto& [name, bytes] : c.present) {
            QFile file(QDir(userFolder).filePath(name));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), bytes) << name.toStdString();
        }
        QFile copied(QDir(userFolder).filePath(c.stored));
        ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
        EXPECT_EQ(copied.readAll(), QByteArray("picture bytes"));
        const QVariantMap note = *db().queryOne("notes", "id = ?", { saved.data.noteId });
        EXPECT_EQ(note["flds"].toString(),
            ImageCoverNote::frontHtml(c.stored, ImageCoverNote::readGeometry(value).data) + kSep);
        EXPECT_EQ(note["sfld"].toString(), c.stored);
        // Ids are offsets from now(), so advancing the clock gives the next case's note and card
        // new ids.
        setNow(now() + 1000);
    }
}

// A value with no covers, a name missing from the bundle folder and a name that leads out of it
// must each fail without adding a note or a card.
TEST_F(ImageCoverStoreTest, NothingIsWrittenWhenTheValueTheNameOrThePictureIsRefused)
{
    struct Case
    {
        const char* name;
        QString fileName;
        QString value;
    };
    // ../outside.png from bundleFolder resolves to this copy, so that case fails because of the
    // path and not because the file is missing.
    QFile(QDir(bundleFolder).filePath("page.png")).copy(QDir(userFolder).filePath("outside.png"));
    const QList<Case> cases {
        { "no covers", "page.png", R"({"width":40,"height":20,"covers":[]})" },
        { "missing picture", "gone.png", value },
        { "path out of the folder", "../outside.png", value },
    };
    const qint64 notesBefore = db().count("notes");
    const qint64 cardsBefore = db().count("cards");
    for (const Case& c : cases) {
        const auto saved = ImageCoverNote::insertCard(db(), 1, bundleFolder, userFolder, c.fileName, c.value);
        EXPECT_FALSE(saved.ok()) << c.name;
        EXPECT_EQ(db().count("notes"), notesBefore) << c.name;
        EXPECT_EQ(db().count("cards"), cardsBefore) << c.name;
    }
}

TEST_F(ImageCoverStoreTest, ARefusedCardTakesItsNoteBackWithIt)
{
    const qint64 notesBefore = db().count("notes");
    const qint64 cardsBefore = db().count("cards");
    // The temporary trigger aborts every card insert; the note inserted before it must be rolled
    // back too, and the result carries the card-making failure message.
    db().execute("CREATE TEMP TRIGGER refuse_cards BEFORE INSERT ON cards BEGIN SELECT RAISE(ABORT, 'no'); END");
    const auto saved = ImageCoverNote::insertCard(db(), 1, bundleFolder, userFolder, "page.png", value);
    EXPECT_FALSE(saved.ok());
    EXPECT_EQ(saved.message, QStringLiteral("制卡失败"));
    EXPECT_EQ(db().count("notes"), notesBefore);
    EXPECT_EQ(db().count("cards"), cardsBefore);
}

TEST_F(ImageCoverStoreTest, PagePicturesGetIdsInPageOrderInOneDeck)
{
    setNow(now() + 86400000); // past the ids of the notes the collection starts with
    QList<PictureNoteWriter::Piece> pieces;
    for (const char* name : { "1.png", "2.png", "3.png" })
        pieces.append({ PictureNoteWriter::pictureFront(name), name });
    // With these arguments the test expects all three cards in deck 7, note ids now() plus 0 to 2
    // in piece order, and card ids 34 above them.
    const auto written = PictureNoteWriter::write(db(), 7, pieces, 0, 34);
    ASSERT_TRUE(written.ok());
    ASSERT_EQ(written.data.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(written.data[i].noteId, now() + i);
        EXPECT_EQ(written.data[i].cardId, now() + 34 + i);
    }
    const auto rows = db().rawQuery("SELECT n.flds, n.sfld, c.did FROM notes n JOIN cards c ON c.nid = n.id "
                                    "WHERE n.id >= ? ORDER BY n.id", { now() });
    ASSERT_EQ(rows.size(), 3);
    // A picture front is a figure wrapping the image and then a space, and sfld holds the picture
    // name.
    EXPECT_EQ(rows[1]["flds"].toString(), QStringLiteral("<figure class=\"image\"><img src=\"2.png\"></figure> ") + kSep);
    EXPECT_EQ(rows[1]["sfld"].toString(), "2.png");
    EXPECT_EQ(rows[2]["did"].toLongLong(), 7);
}

// Each test gets its own temporary install root; bundle() maps a name to its path inside the
// unpacked ImageCoverEditor folder.
class ImageCoverBundleTest : public CollectionTest
{
protected:
    void SetUp() override
    {
        CollectionTest::SetUp();
        ASSERT_TRUE(folder.isValid());
    }
    Preferences& sp() { return AppCore::instance().sp(); }
    QString bundle(const char* name) { return QDir(folder.path()).filePath(QStringLiteral("ImageCoverEditor/") + name); }

    QTemporaryDir folder;
    // A zip with index.html, a directory entry for js and js/a.js.
    const QByteArray zip = testzip::make({ { "index.html", "<p>v1</p>" }, { "js/", "" }, { "js/a.js", "a" } });
};

TEST_F(ImageCoverBundleTest, UnpacksOncePerVersionAndUser)
{
    sp().setInt("userId", 7);
    // install returns the ImageCoverEditor folder and records the version under a key prefixed
    // with the current userId.
    const auto installed = ImageCoverBundle::install(sp(), folder.path(), zip, "v1");
    ASSERT_TRUE(installed);
    EXPECT_EQ(*installed, QDir(folder.path()).filePath("ImageCoverEditor"));
    EXPECT_EQ(ImageCoverBundle::versionPreferenceKey(sp()), "7:currentImageEditorVersion");
    EXPECT_EQ(sp().getString("7:currentImageEditorVersion"), "v1");
    EXPECT_TRUE(QFile::exists(bundle("js/a.js")));

    // Same version: nothing is unpacked again (a removed file stays removed).
    QFile::remove(bundle("index.html"));
    // A file the bundle does not contain, used to show that a later unpack leaves the folder's
    // other files in place.
    QFile(bundle("mine.png")).open(QIODevice::WriteOnly);
    ASSERT_TRUE(ImageCoverBundle::install(sp(), folder.path(), zip, "v1"));
    EXPECT_FALSE(QFile::exists(bundle("index.html")));

    // Another user on this machine has no version stored: the bundle is unpacked again, and
    // files that are not in it stay.
    sp().setInt("userId", 8);
    ASSERT_TRUE(ImageCoverBundle::install(sp(), folder.path(), zip, "v1"));
    EXPECT_TRUE(QFile::exists(bundle("index.html")));
    EXPECT_TRUE(QFile::exists(bundle("mine.png")));
    EXPECT_EQ(sp().getString("8:currentImageEditorVersion"), "v1");
}

TEST_F(ImageCoverBundleTest, AnUnreadableBundleStoresNoVersion)
{
    // Text that is not a zip still yields the folder, but no version is recorded for the user.
    const auto installed = ImageCoverBundle::install(sp(), folder.path(), "not a zip", "v2");
    ASSERT_TRUE(installed); // the folder is there for the pictures
    EXPECT_FALSE(sp().getString(ImageCoverBundle::versionPreferenceKey(sp())).has_value());
}

class PdfTargetTest : public CollectionTest
{
protected:
    void SetUp() override
    {
        CollectionTest::SetUp();
        openCollection();
    }
    // Counts decks whose name matches exactly, so a test can tell a new deck from a reused one.
    int decksNamed(const QString& name)
    {
        int found = 0;
        for (const QVariant& deck : DecksService(db()).getAllDecks())
            found += deck.toMap().value("name").toString() == name;
        return found;
    }
};

TEST_F(PdfTargetTest, QuickRunsMakeADeckNamedAfterTheFileUnlessOneIsChosen)
{
    DecksService decks(db());
    const QVariantMap chosen { { "id", 1 }, { "name", "Default" } };
    // A chosen deck is returned unchanged and no deck named after the file is created.
    EXPECT_EQ(PdfImportTarget::forQuickRun(decks, chosen, "讲义.pdf"), chosen);
    EXPECT_EQ(decksNamed("讲义.pdf"), 0);

    const auto first = PdfImportTarget::forQuickRun(decks, std::nullopt, "讲义.pdf");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->value("name").toString(), "讲义.pdf");
    // Every run makes its own deck: a taken name gets the epoch seconds after it, and so does
    // the empty name of a run before any file was read.
    const struct {
        const char* file;
    } refused[] = { { "讲义.pdf" }, { "" } };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.file);
        const qint64 before = TimeUtil::nowSecond();
        const auto made = PdfImportTarget::forQuickRun(decks, std::nullopt, QString::fromUtf8(c.file));
        ASSERT_TRUE(made);
        EXPECT_NE(made->value("id"), first->value("id"));
        const QString name = made->value("name").toString();
        ASSERT_TRUE(name.startsWith(QString::fromUtf8(c.file)));
        // Whatever follows the file name must parse as seconds between the two clock reads; for
        // the empty file name, the whole deck name is that number.
        const qint64 seconds = name.mid(QString::fromUtf8(c.file).size()).toLongLong();
        EXPECT_GE(seconds, before);
        EXPECT_LE(seconds, TimeUtil::nowSecond());
        EXPECT_EQ(decksNamed(name), 1);
    }
    EXPECT_EQ(decksNamed("讲义.pdf"), 1);
}

TEST_F(PdfTargetTest, PageRunsKeepTheirDeckAndFindOneOfTheFilesName)
{
    DecksService decks(db());
    const auto made = PdfImportTarget::forPageRun(decks, std::nullopt, std::nullopt, "notes.pdf");
    ASSERT_TRUE(made.ok()) << made.message.toStdString();
    // Passing the deck from the previous run back returns it unchanged, without a lookup by name.
    EXPECT_EQ(PdfImportTarget::forPageRun(decks, std::nullopt, made.data, "notes.pdf").data, made.data);
    // A new screen on the same file finds the deck instead of making another.
    const auto found = PdfImportTarget::forPageRun(decks, std::nullopt, std::nullopt, "notes.pdf");
    ASSERT_TRUE(found.ok()) << found.message.toStdString();
    EXPECT_EQ(found.data.value("id"), made.data.value("id"));
    EXPECT_EQ(decksNamed("notes.pdf"), 1);
}

} // namespace

} // namespace image_cover_note_test

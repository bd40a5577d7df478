#include "service/import/WordDocumentCheck.h"
#include "common/ZipArchive.h"
#include "support/TestZip.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <QtEndian>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A value of /proc/self/status, in bytes.
qint64 statusBytes(const QByteArray& key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key + ':'))
            return line.mid(key.size() + 1).trimmed().split(' ').value(0).toLongLong() * 1024;
    return -1;
}

// Starts the process's peak resident size afresh at what it holds now (Linux: clear_refs 5).
bool resetPeakMemory()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

const QByteArray kContentTypes = R"(<?xml version="1.0" encoding="UTF-8"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
<Default Extension="xml" ContentType="application/xml"/></Types>)";
const QByteArray kDocumentHead
    = R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body><w:p><w:r><w:t>)";
const QByteArray kDocumentTail = "</w:t></w:r></w:p></w:body></w:document>";

struct DocumentCase {
    const char* name;
    QByteArray piece; // of the document's text, repeated
    qint64 times;
    WordDocumentCheck::Verdict verdict;
};

void PrintTo(const DocumentCase& c, std::ostream* out)
{
    *out << c.name;
}

class WordDocumentCheckTest : public testing::TestWithParam<DocumentCase> { };

// The check holds one small buffer whatever the document inflates to: a bomb is refused from
// the sizes the archive states, and the process's peak memory barely moves either way.
TEST_P(WordDocumentCheckTest, ReadsTheStatedSizesBeforeAnythingIsInflatedWhole)
{
    const DocumentCase& c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath("lesson.docx");
    testzip::writeFile(path, { { "[Content_Types].xml", kContentTypes } },
        { "word/document.xml", kDocumentHead, c.piece, c.times, kDocumentTail });
    const bool measured = resetPeakMemory();
    const qint64 before = statusBytes("VmRSS");

    EXPECT_EQ(WordDocumentCheck::check(path).verdict, c.verdict);

    if (!measured)
        GTEST_SKIP() << "this system cannot start the peak memory afresh";
    const qint64 growth = statusBytes("VmHWM") - before;
    RecordProperty("peak_growth_bytes", std::to_string(growth));
    EXPECT_LT(growth, 16LL * 1024 * 1024);
}

INSTANTIATE_TEST_SUITE_P(Documents, WordDocumentCheckTest,
    testing::Values(DocumentCase { "AShortDocument", "问答", 10, WordDocumentCheck::Verdict::Readable },
        // Near the limit of its text, and read: every member is inflated and counted.
        DocumentCase { "ALongDocument", QByteArray(64 * 1024, 'a'),
            WordDocumentCheck::kMaxXmlBytes / (64 * 1024) - 4, WordDocumentCheck::Verdict::Readable },
        // Past the limit of its text by a few megabytes, and as large as it says.
        DocumentCase { "ATextPastTheLimit", QByteArray(64 * 1024, 'a'),
            WordDocumentCheck::kMaxXmlBytes / (64 * 1024) + 6, WordDocumentCheck::Verdict::TooLarge },
        // A few megabytes of empty paragraphs, each a block of the page.
        DocumentCase { "ManyBlocks", "<w:p/>", WordDocumentCheck::kMaxXmlTags - 10'000,
            WordDocumentCheck::Verdict::Readable },
        DocumentCase { "TooManyBlocks", "<w:p/>", WordDocumentCheck::kMaxXmlTags + 10'000,
            WordDocumentCheck::Verdict::TooLarge },
        // 600 MB of one letter in a file of a few hundred KB.
        DocumentCase { "ABomb", QByteArray(64 * 1024, 'a'), 9600, WordDocumentCheck::Verdict::TooLarge }),
    [](const testing::TestParamInfo<DocumentCase>& info) { return std::string(info.param.name); });

// A file named as a Word document that holds plain text; empty when it cannot be written.
QString writeNotADocument(const QTemporaryDir& dir)
{
    QFile file(dir.filePath("lesson.docx"));
    const QByteArray text = "this is not a word document";
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        return QString();
    return file.fileName();
}

TEST(WordDocumentCheck, WhatIsNoArchiveIsUnreadable)
{
    QTemporaryDir dir;
    const QString notADocument = writeNotADocument(dir);
    ASSERT_FALSE(notADocument.isEmpty());
    EXPECT_EQ(WordDocumentCheck::check(notADocument).verdict, WordDocumentCheck::Verdict::Unreadable);
    EXPECT_EQ(WordDocumentCheck::check(dir.filePath("missing.docx")).verdict,
        WordDocumentCheck::Verdict::Unreadable);
}

// The size a member's local and central headers state, rewritten.
QByteArray withStatedSize(QByteArray zip, const QByteArray& name, quint32 size)
{
    const auto at16 = [&zip](qsizetype at) { return qFromLittleEndian<quint16>(zip.constData() + at); };
    for (qsizetype at = zip.indexOf("PK\x03\x04"); at >= 0; at = zip.indexOf("PK\x03\x04", at + 4))
        if (zip.mid(at + 30, at16(at + 26)) == name)
            qToLittleEndian<quint32>(size, zip.data() + at + 22);
    for (qsizetype at = zip.indexOf("PK\x01\x02"); at >= 0; at = zip.indexOf("PK\x01\x02", at + 4))
        if (zip.mid(at + 46, at16(at + 28)) == name)
            qToLittleEndian<quint32>(size, zip.data() + at + 24);
    return zip;
}

// A PNG's signature and header stating its size, then `padding` bytes.
QByteArray pngOf(quint32 width, quint32 height, qsizetype padding = 0)
{
    QByteArray png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    png.resize(24);
    qToBigEndian<quint32>(width, png.data() + 16);
    qToBigEndian<quint32>(height, png.data() + 20);
    return png + QByteArray(padding, '\0');
}

constexpr qsizetype kMB = 1024 * 1024;
const QByteArray kDocument = kDocumentHead + "问答" + kDocumentTail;
// How many pictures of 15 MB, and of 2048 x 2048 pixels, it takes to pass what all may take.
constexpr qint64 kPastTotalBytes = WordDocumentCheck::kMaxPicturesBytes / (15 * kMB) + 1;
constexpr qint64 kPastTotalPixels = WordDocumentCheck::kMaxPicturesPixels / (2048 * 2048) + 1;

struct PictureCase {
    const char* name;
    std::function<QByteArray()> archive;
    WordDocumentCheck::Verdict verdict;
    QList<WordDocumentCheck::LeftOut> leftOut;
};

void PrintTo(const PictureCase& c, std::ostream* out)
{
    *out << c.name;
}

class WordPictureCheckTest : public testing::TestWithParam<PictureCase> { };

// Each limit on its own: a member that inflates past what it states refuses the document; a
// picture too large, of too many pixels or past what all pictures together may take is left
// out and named. The copy the viewer gets holds a mark in each left-out picture's place, the
// rest as it was, and checks clean itself; the document picked is not changed.
TEST_P(WordPictureCheckTest, LeavesOutPicturesTooLargeToShowAndRefusesMembersPastTheirStatedSize)
{
    const PictureCase& c = GetParam();
    QTemporaryDir dir;
    const QByteArray bytes = c.archive();
    QFile picked(dir.filePath("picked.docx"));
    ASSERT_TRUE(picked.open(QIODevice::WriteOnly));
    picked.write(bytes);
    picked.close();

    const auto report = WordDocumentCheck::check(picked.fileName());
    EXPECT_EQ(report.verdict, c.verdict);
    EXPECT_EQ(report.leftOut, c.leftOut);

    const QString served = dir.filePath("served.docx");
    const auto prepared = WordDocumentCheck::prepare(picked.fileName(), served);
    EXPECT_EQ(prepared.verdict, c.verdict);
    EXPECT_EQ(prepared.leftOut, c.leftOut);
    ASSERT_TRUE(picked.open(QIODevice::ReadOnly));
    EXPECT_EQ(picked.readAll(), bytes);
    if (c.verdict != WordDocumentCheck::Verdict::Readable) {
        EXPECT_FALSE(QFile::exists(served));
        return;
    }
    const auto servedCheck = WordDocumentCheck::check(served);
    EXPECT_EQ(servedCheck.verdict, WordDocumentCheck::Verdict::Readable);
    EXPECT_TRUE(servedCheck.leftOut.isEmpty());
    QFile servedFile(served);
    ASSERT_TRUE(servedFile.open(QIODevice::ReadOnly));
    const auto original = ZipArchive::read(bytes);
    const auto copy = ZipArchive::read(servedFile.readAll());
    ASSERT_TRUE(original.ok() && copy.ok());
    ASSERT_EQ(copy.data.size(), original.data.size());
    for (qsizetype i = 0; i < copy.data.size(); ++i) {
        const auto& entry = copy.data.at(i);
        SCOPED_TRACE(entry.name.toStdString());
        EXPECT_EQ(entry.name, original.data.at(i).name);
        const auto left = std::find_if(c.leftOut.begin(), c.leftOut.end(),
            [&entry](const WordDocumentCheck::LeftOut& out) { return out.member == entry.name; });
        if (left != c.leftOut.end())
            EXPECT_EQ(entry.data, WordDocumentCheck::leftOutMark(*left));
        else
            EXPECT_EQ(entry.data, original.data.at(i).data);
    }
}

INSTANTIATE_TEST_SUITE_P(Documents, WordPictureCheckTest,
    testing::Values(PictureCase { "APictureOfAFewPixels",
                        [] {
                            return testzip::make({ { "word/document.xml", kDocument },
                                { "word/media/a.png", pngOf(2000, 2000, kMB) } });
                        },
                        WordDocumentCheck::Verdict::Readable, {} },
        // States 100 bytes of text, inflates to 8 MB.
        PictureCase { "AMemberPastItsStatedSize",
            [] {
                const QByteArray text = kDocumentHead + QByteArray(8 * kMB, 'a') + kDocumentTail;
                return withStatedSize(
                    testzip::make({ { "word/document.xml", text } }), "word/document.xml", 100);
            },
            WordDocumentCheck::Verdict::TooLarge, {} },
        PictureCase { "APicturePastItsLimit",
            [] {
                return testzip::make(
                    { { "word/document.xml", kDocument }, { "word/media/a.png", pngOf(10, 10) },
                        { "word/media/huge.png", pngOf(100, 100, 20 * kMB - 24) } });
            },
            WordDocumentCheck::Verdict::Readable, { { "word/media/huge.png", "20 MB" } } },
        // A few bytes that would decode to 50 million pixels.
        PictureCase { "APictureOfTooManyPixels",
            [] {
                return testzip::make(
                    { { "word/document.xml", kDocument }, { "word/media/wide.png", pngOf(10000, 5000) } });
            },
            WordDocumentCheck::Verdict::Readable, { { "word/media/wide.png", "10000×5000" } } },
        PictureCase { "PicturesPastWhatTheyMayTakeTogether",
            [] {
                QList<QPair<QString, QByteArray>> entries { { "word/document.xml", kDocument } };
                for (qint64 i = 1; i <= kPastTotalBytes; ++i)
                    entries.append(
                        { QStringLiteral("word/media/%1.png").arg(i), pngOf(100, 100, 15 * kMB - 24) });
                return testzip::make(entries);
            },
            WordDocumentCheck::Verdict::Readable,
            { { QStringLiteral("word/media/%1.png").arg(kPastTotalBytes), "15 MB",
                WordDocumentCheck::LeftOutReason::PastTotal } } },
        // Pictures of few bytes, each shown as it is, past what they may take together in pixels.
        PictureCase { "PicturesPastThePixelsTheyMayTakeTogether",
            [] {
                QList<QPair<QString, QByteArray>> entries { { "word/document.xml", kDocument } };
                for (qint64 i = 1; i <= kPastTotalPixels; ++i)
                    entries.append({ QStringLiteral("word/media/%1.png").arg(i), pngOf(2048, 2048) });
                return testzip::make(entries);
            },
            WordDocumentCheck::Verdict::Readable,
            { { QStringLiteral("word/media/%1.png").arg(kPastTotalPixels), "1 MB",
                WordDocumentCheck::LeftOutReason::PastTotal } } }),
    [](const testing::TestParamInfo<PictureCase>& info) { return std::string(info.param.name); });

// The package's relationships naming `main` as the main document.
QByteArray packageRelationships(const QByteArray& main)
{
    return R"(<?xml version="1.0" encoding="UTF-8"?>)"
           R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
           R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target=")"
        + main + R"("/></Relationships>)";
}

// The package's relationships as they are, with `extra` before their root element.
QByteArray packageRelationships(const QByteArray& main, const QByteArray& attributes, const QByteArray& extra)
{
    QByteArray rels = extra + packageRelationships(main);
    rels.replace("Target=", attributes + " Target=");
    return rels;
}

// Empty paragraphs past the limit of tags.
constexpr qint64 kPastTheTags = WordDocumentCheck::kMaxXmlTags + 10'000;

// A main document of `blocks` empty paragraphs, its first bytes `head`.
QByteArray documentOfBlocks(qint64 blocks, const QByteArray& head = {})
{
    QByteArray text = head + kDocumentHead;
    for (qint64 i = 0; i < blocks; ++i)
        text += "<w:p/>";
    return text + kDocumentTail;
}

struct PartCase {
    const char* name;
    QList<QPair<QString, QByteArray>> entries;
    WordDocumentCheck::Verdict verdict;
};

void PrintTo(const PartCase& c, std::ostream* out)
{
    *out << c.name;
}

class WordPartsCheckTest : public testing::TestWithParam<PartCase> { };

// The converter finds the main document and the parts beside it through the relationships,
// not by their names: markup under any name counts toward the limits of text, and so does
// whatever the relationships name as markup, even behind a picture's first bytes. A picture is
// known by its first bytes, whatever its name.
TEST_P(WordPartsCheckTest, CountsThePartsTheConverterReadsWhateverTheirNames)
{
    const PartCase& c = GetParam();
    QTemporaryDir dir;
    QFile file(dir.filePath("lesson.docx"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(testzip::make(c.entries));
    file.close();
    EXPECT_EQ(WordDocumentCheck::check(file.fileName()).verdict, c.verdict);
}

const QByteArray kPngHead("\x89PNG\r\n\x1a\n", 8);

INSTANTIATE_TEST_SUITE_P(Documents, WordPartsCheckTest,
    testing::Values(PartCase { "AMainDocumentUnderAnotherName",
                        { { "_rels/.rels", packageRelationships("word/body.bin") },
                            { "word/body.bin", documentOfBlocks(kPastTheTags) } },
                        WordDocumentCheck::Verdict::TooLarge },
        PartCase { "AMainDocumentNamedFromTheRoot",
            { { "_rels/.rels", packageRelationships("/content/main") },
                { "content/main", documentOfBlocks(kPastTheTags) } },
            WordDocumentCheck::Verdict::TooLarge },
        PartCase { "AMainDocumentBehindAPicturesFirstBytes",
            { { "_rels/.rels", packageRelationships("word/body.png") },
                { "word/body.png", documentOfBlocks(kPastTheTags, kPngHead) } },
            WordDocumentCheck::Verdict::TooLarge },
        PartCase { "StylesUnderAnotherNameBehindAPicturesFirstBytes",
            { { "_rels/.rels", packageRelationships("word/body.bin") }, { "word/body.bin", kDocument },
                { "word/_rels/body.bin.rels",
                    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
                    R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="looks.png"/>)"
                    R"(</Relationships>)" },
                { "word/looks.png", documentOfBlocks(kPastTheTags, kPngHead) } },
            WordDocumentCheck::Verdict::TooLarge },
        PartCase { "MarkupThatNoRelationshipNames",
            { { "word/document.xml", kDocument },
                { "word/media/notes.dat", documentOfBlocks(kPastTheTags) } },
            WordDocumentCheck::Verdict::TooLarge },
        PartCase { "TextUnderAnotherNamePastTheLimitOfBytes",
            { { "_rels/.rels", packageRelationships("word/body.bin") },
                { "word/body.bin",
                    kDocumentHead + QByteArray(WordDocumentCheck::kMaxXmlBytes + kMB, 'a')
                        + kDocumentTail } },
            WordDocumentCheck::Verdict::TooLarge },
        PartCase { "AMainDocumentUnderAnotherNameWithinTheLimits",
            { { "_rels/.rels", packageRelationships("word/body.bin") },
                { "word/body.bin", documentOfBlocks(90'000) } },
            WordDocumentCheck::Verdict::Readable },
        // The converter takes a relationship whatever its mode: an external main document is
        // counted as the main document.
        PartCase { "AnExternalMainDocument",
            { { "_rels/.rels", packageRelationships("word/body.bin", R"(TargetMode="External")", {}) },
                { "word/document.xml", kDocument },
                { "word/body.bin", documentOfBlocks(kPastTheTags, "GIF89a") } },
            WordDocumentCheck::Verdict::TooLarge },
        // Relationships that are not well-formed cannot be read as the converter reads them.
        PartCase { "TextBeforeTheRelationshipsRoot",
            { { "_rels/.rels", packageRelationships("word/body.bin", {}, "x") },
                { "word/document.xml", kDocument }, { "word/body.bin", documentOfBlocks(10, "GIF89a") } },
            WordDocumentCheck::Verdict::Unreadable },
        PartCase { "RelationshipsCutShort",
            { { "_rels/.rels", packageRelationships("word/body.bin").chopped(20) },
                { "word/document.xml", kDocument } },
            WordDocumentCheck::Verdict::Unreadable },
        PartCase { "TheMainDocumentsRelationshipsCutShort",
            { { "word/_rels/document.xml.rels", packageRelationships("styles.xml").chopped(20) },
                { "word/document.xml", kDocument } },
            WordDocumentCheck::Verdict::Unreadable },
        // Its first bytes make it a picture, so its bytes never count as tags.
        PartCase { "APictureUnderAnyName",
            { { "word/document.xml", kDocument },
                { "word/media/image.bin", kPngHead + QByteArray(2 * kMB, '<') } },
            WordDocumentCheck::Verdict::Readable }),
    [](const testing::TestParamInfo<PartCase>& info) { return std::string(info.param.name); });

// With picture files, every picture shown goes to a file of its own, byte for byte, and the copy
// holds the mark naming that file and the picture's size in its place; a picture left out gets
// no file but its own mark. A refused document leaves no file behind.
TEST(WordDocumentCheck, PicturesShownAreHandedOverInFilesOfTheirOwn)
{
    QTemporaryDir dir;
    const QByteArray small = pngOf(300, 200, 1000);
    const QByteArray tooLarge = pngOf(20000, 20000);
    const QByteArray bytes
        = testzip::make({ { "[Content_Types].xml", kContentTypes }, { "word/document.xml", kDocument },
            { "word/media/small.png", small }, { "word/media/huge.png", tooLarge } });
    const QString picked = dir.filePath("picked.docx");
    QFile file(picked);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    QDir(dir.path()).mkdir("viewer");
    const QString folder = dir.filePath("viewer");
    const WordDocumentCheck::PictureFiles pictures { folder, "picture-1-" };

    const QString served = dir.filePath("served.docx");
    const auto report = WordDocumentCheck::prepare(picked, served, nullptr, &pictures);
    ASSERT_EQ(report.verdict, WordDocumentCheck::Verdict::Readable);
    ASSERT_EQ(report.pictureFiles, QStringList { "picture-1-2.png" });
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), report.pictureFiles);
    QFile handed(QDir(folder).filePath("picture-1-2.png"));
    ASSERT_TRUE(handed.open(QIODevice::ReadOnly));
    EXPECT_EQ(handed.readAll(), small);
    QFile servedFile(served);
    ASSERT_TRUE(servedFile.open(QIODevice::ReadOnly));
    const auto copy = ZipArchive::read(servedFile.readAll());
    ASSERT_TRUE(copy.ok());
    QHash<QString, QByteArray> members;
    for (const auto& entry : copy.data)
        members.insert(entry.name, entry.data);
    EXPECT_EQ(members.value("word/document.xml"), kDocument);
    EXPECT_EQ(
        members.value("word/media/small.png"), QByteArray("brilo:picture-file:picture-1-2.png:300x200"));
    EXPECT_EQ(members.value("word/media/huge.png"), QByteArray("brilo:picture-left-out:20000×20000"));

    // Past the limit of tags: refused, and the picture's file goes with it.
    QDir(folder).removeRecursively();
    QDir(dir.path()).mkdir("viewer");
    QByteArray blocks;
    for (qint64 i = 0; i < WordDocumentCheck::kMaxXmlTags + 10; ++i)
        blocks += "<w:p/>";
    testzip::writeFile(picked, { { "word/media/small.png", small }, { "word/document.xml", blocks } });
    EXPECT_EQ(WordDocumentCheck::prepare(picked, served, nullptr, &pictures).verdict,
        WordDocumentCheck::Verdict::TooLarge);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList());
    EXPECT_FALSE(QFile::exists(served));
}

TEST(WordDocumentCheck, WhatCannotBeReadIsNeverServed)
{
    QTemporaryDir dir;
    const QString notADocument = writeNotADocument(dir);
    ASSERT_FALSE(notADocument.isEmpty());
    const QString served = dir.filePath("served.docx");
    EXPECT_EQ(
        WordDocumentCheck::prepare(notADocument, served).verdict, WordDocumentCheck::Verdict::Unreadable);
    EXPECT_FALSE(QFile::exists(served));
    EXPECT_EQ(WordDocumentCheck::prepare(dir.filePath("missing.docx"), served).verdict,
        WordDocumentCheck::Verdict::Unreadable);
    EXPECT_FALSE(QFile::exists(served));
}

} // namespace

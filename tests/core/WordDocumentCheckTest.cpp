#include "service/import/WordDocumentCheck.h"
#include "support/TestZip.h"

#include <QFile>
#include <QTemporaryDir>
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

    EXPECT_EQ(WordDocumentCheck::check(path), c.verdict);

    if (!measured)
        GTEST_SKIP() << "this system cannot start the peak memory afresh";
    const qint64 growth = statusBytes("VmHWM") - before;
    RecordProperty("peak_growth_bytes", std::to_string(growth));
    EXPECT_LT(growth, 16LL * 1024 * 1024);
}

INSTANTIATE_TEST_SUITE_P(Documents, WordDocumentCheckTest,
    testing::Values(DocumentCase { "AShortDocument", "问答", 10, WordDocumentCheck::Verdict::Readable },
        // Near the limit of its text, and read: every member is inflated and counted.
        DocumentCase {
            "ALongDocument", QByteArray(64 * 1024, 'a'), 900, WordDocumentCheck::Verdict::Readable },
        // 600 MB of one letter in a file of a few hundred KB.
        DocumentCase { "ABomb", QByteArray(64 * 1024, 'a'), 9600, WordDocumentCheck::Verdict::TooLarge }),
    [](const testing::TestParamInfo<DocumentCase>& info) { return std::string(info.param.name); });

TEST(WordDocumentCheck, WhatIsNoArchiveIsUnreadable)
{
    QTemporaryDir dir;
    QFile file(dir.filePath("lesson.docx"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("this is not a word document");
    file.close();
    EXPECT_EQ(WordDocumentCheck::check(file.fileName()), WordDocumentCheck::Verdict::Unreadable);
    EXPECT_EQ(WordDocumentCheck::check(dir.filePath("missing.docx")), WordDocumentCheck::Verdict::Unreadable);
}

} // namespace

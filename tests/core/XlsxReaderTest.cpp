#include "common/Translations.h"
#include "service/import/XlsxReader.h"
#include "support/TestZip.h"
#include "support/WorkbookWriter.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <xlsxwriter.h>

namespace {

class XlsxReaderTest : public testing::Test
{
protected:
    QByteArray workbook(const std::function<void(lxw_workbook*)>& fill, bool inlineStrings = false)
    {
        const QByteArray bytes =
            testsupport::writeWorkbook(m_dir.filePath(QStringLiteral("w%1.xlsx").arg(m_count++)), fill, inlineStrings);
        EXPECT_FALSE(bytes.isEmpty());
        return bytes;
    }

    QList<XlsxReader::Sheet> read(const QByteArray& bytes)
    {
        const auto sheets = XlsxReader::read(bytes);
        EXPECT_TRUE(sheets.ok()) << sheets.message.toStdString();
        return sheets.data;
    }

private:
    QTemporaryDir m_dir;
    int m_count = 0;
};

// A sheet with a gap row, a gap column and cells of every kind the writer makes.
void fillMixedSheet(lxw_workbook* book)
{
    lxw_worksheet* sheet = workbook_add_worksheet(book, "问答");
    worksheet_write_string(sheet, 0, 0, "问题", nullptr);
    worksheet_write_string(sheet, 0, 2, "答案", nullptr);
    worksheet_write_number(sheet, 1, 0, 3, nullptr);
    worksheet_write_number(sheet, 1, 1, 2.5, nullptr);
    worksheet_write_boolean(sheet, 1, 2, 1, nullptr);
    worksheet_write_string(sheet, 3, 0, "李白\n杜甫", nullptr);
    worksheet_write_formula_num(sheet, 3, 2, "=1+2", nullptr, 3);
    worksheet_write_string(sheet, 4, 1, "问题", nullptr); // the same text again: one shared entry
}

const QList<QStringList> kMixedRows {
    { "问题", "", "答案" },
    { "3", "2.5", "TRUE" },
    { "", "", "" },
    { "李白\n杜甫", "", "3" },
    { "", "问题", "" },
};

TEST_F(XlsxReaderTest, ReadsSharedAndInlineStringsNumbersAndGapsAlike)
{
    for (const bool inlineStrings : { false, true }) {
        SCOPED_TRACE(inlineStrings ? "inline strings" : "shared strings");
        const auto sheets = read(workbook(fillMixedSheet, inlineStrings));
        ASSERT_EQ(sheets.size(), 1);
        EXPECT_EQ(sheets.at(0).name, QStringLiteral("问答"));
        EXPECT_EQ(sheets.at(0).rows, kMixedRows);
    }
}

TEST_F(XlsxReaderTest, KeepsTheWorkbooksSheetOrderAndEmptySheets)
{
    const auto sheets = read(workbook([](lxw_workbook* book) {
        // Names that sort the other way round, and the third sheet written before the first's cells.
        lxw_worksheet* z = workbook_add_worksheet(book, "Z");
        lxw_worksheet* empty = workbook_add_worksheet(book, "Empty");
        lxw_worksheet* a = workbook_add_worksheet(book, "A");
        worksheet_write_string(a, 0, 0, "a1", nullptr);
        worksheet_write_string(z, 0, 0, "z1", nullptr);
        worksheet_write_string(z, 1, 0, "z2", nullptr);
        (void)empty;
    }));
    ASSERT_EQ(sheets.size(), 3);
    EXPECT_EQ(sheets.at(0).name, "Z");
    EXPECT_EQ(sheets.at(0).rows, (QList<QStringList> { { "z1" }, { "z2" } }));
    EXPECT_TRUE(sheets.at(1).rows.isEmpty());
    EXPECT_EQ(sheets.at(2).rows, (QList<QStringList> { { "a1" } }));
}

TEST_F(XlsxReaderTest, JoinsRichTextRunsAndKeepsSpaces)
{
    const auto sheets = read(workbook([](lxw_workbook* book) {
        lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
        lxw_format* bold = workbook_add_format(book);
        format_set_bold(bold);
        lxw_rich_string_tuple first { nullptr, const_cast<char*>("《静夜思》的作者是") };
        lxw_rich_string_tuple second { bold, const_cast<char*>(" 李白 ") };
        lxw_rich_string_tuple* runs[] = { &first, &second, nullptr };
        worksheet_write_rich_string(sheet, 0, 0, runs, nullptr);
        worksheet_write_string(sheet, 0, 1, "  padded  ", nullptr);
    }));
    ASSERT_EQ(sheets.size(), 1);
    EXPECT_EQ(sheets.at(0).rows, (QList<QStringList> { { "《静夜思》的作者是 李白 ", "  padded  " } }));
}

TEST_F(XlsxReaderTest, RefusesWhatIsNotAWorkbook)
{
    struct Case
    {
        const char* name;
        QByteArray bytes;
    };
    const QByteArray valid = workbook(fillMixedSheet);
    for (const Case& c : { Case { "plain text", QByteArray("a**b//c**d") }, Case { "empty", QByteArray() },
             Case { "truncated archive", valid.left(valid.size() / 2) } }) {
        SCOPED_TRACE(c.name);
        const auto result = XlsxReader::read(c.bytes);
        EXPECT_FALSE(result.ok());
        EXPECT_EQ(result.message, changeLangeString("不是有效的Excel文件（.xlsx）"));
    }
    const auto missing = XlsxReader::readFile(QStringLiteral("/nonexistent/book.xlsx"));
    EXPECT_EQ(missing.kind, ErrorKind::Storage);
}

// Workbooks made by hand, for what the writer never produces: cells without references, an
// absolute part path, escaped characters, and broken parts.
QByteArray handMadeWorkbook(const QByteArray& sheetXml, bool withSheet = true)
{
    const QByteArray book = R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"
        xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">
        <sheets><sheet name="S" sheetId="1" r:id="rId7"/></sheets></workbook>)";
    const QByteArray rels = R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
        <Relationship Id="rId7" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet"
        Target="/xl/worksheets/data.xml"/></Relationships>)";
    QList<QPair<QString, QByteArray>> entries { { "xl/workbook.xml", book }, { "xl/_rels/workbook.xml.rels", rels } };
    if (withSheet)
        entries.append({ "xl/worksheets/data.xml", sheetXml });
    return testzip::make(entries);
}

// A workbook of one sheet, xl/worksheets/sheet1.xml, for the sheets streamed into a file.
const QByteArray kOneSheetBook = R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"
    xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">
    <sheets><sheet name="S" sheetId="1" r:id="rId1"/></sheets></workbook>)";

// Its relationships, with `more` of them after the sheet's.
QByteArray oneSheetRels(const QByteArray& more = {})
{
    return R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
        <Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet"
        Target="worksheets/sheet1.xml"/>)"
        + more + "</Relationships>";
}

TEST(XlsxHandMadeTest, ReadsCellsWithoutReferencesAndEscapes)
{
    const auto sheets = XlsxReader::read(handMadeWorkbook(
        R"(<worksheet><sheetData><row><c t="inlineStr"><is><t>a_x000D_b</t></is></c><c><v>1E-3</v></c></row>)"
        R"(<row><c/></row><row><c t="e"><v>#DIV/0!</v></c></row></sheetData></worksheet>)"));
    ASSERT_TRUE(sheets.ok()) << sheets.message.toStdString();
    ASSERT_EQ(sheets.data.size(), 1);
    EXPECT_EQ(sheets.data.at(0).rows, (QList<QStringList> { { "a\rb", "1E-3" }, { "", "" }, { "#DIV/0!", "" } }));
}

TEST(XlsxHandMadeTest, RefusesBrokenParts)
{
    struct Case
    {
        const char* name;
        QByteArray workbook;
    };
    for (const Case& c : {
             Case { "shared string without a table",
                 handMadeWorkbook(R"(<worksheet><sheetData><row><c t="s"><v>0</v></c></row></sheetData></worksheet>)") },
             Case { "sheet XML cut short", handMadeWorkbook(R"(<worksheet><sheetData><row><c><v>1</v>)") },
             Case { "sheet part missing", handMadeWorkbook({}, false) },
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(XlsxReader::read(c.workbook).ok());
    }
}

// Workbooks past the limits of an import, each refused with the limit it passed named, before
// the sheet is read whole: by the sheet's dimension, or by counting while it streams, or by the
// sizes the archive states. The large ones are made while they are written, never held.
struct LimitCase
{
    const char* name;
    QByteArray sheetHead; // up to <sheetData>
    QByteArray row; // repeated
    qint64 rows;
    XlsxReader::Limits limits;
    bool pastInflatedSize = false; // else past the rows or the cells
};

class XlsxLimitTest : public testing::TestWithParam<LimitCase>
{
};

TEST_P(XlsxLimitTest, IsRefusedWithTheLimitNamed)
{
    const LimitCase& c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath("big.xlsx");
    testzip::writeFile(path, { { "xl/workbook.xml", kOneSheetBook }, { "xl/_rels/workbook.xml.rels", oneSheetRels() } },
        { "xl/worksheets/sheet1.xml", c.sheetHead + "<sheetData>", c.row, c.rows, "</sheetData></worksheet>" });
    int lastPercent = -1;
    bool forward = true;
    const auto result = XlsxReader::readFile(path, c.limits, [&](double share) {
        forward = forward && int(share * 100) >= lastPercent;
        lastPercent = int(share * 100);
    });
    ASSERT_FALSE(result.ok());
    if (c.pastInflatedSize) {
        EXPECT_EQ(result.message, XlsxReader::inflatedTooLargeText());
        EXPECT_TRUE(result.message.contains("256")) << result.message.toStdString();
    } else {
        EXPECT_EQ(result.message, XlsxReader::tooLargeText(c.limits));
        EXPECT_TRUE(result.message.contains(QString::number(c.limits.maxRows)));
        EXPECT_TRUE(result.message.contains(QString::number(c.limits.maxCells)));
    }
    EXPECT_TRUE(forward);
    // Just inside the limits the same sheet is read.
    if (c.rows <= 20) {
        XlsxReader::Limits roomy { 1000, 100000 };
        EXPECT_TRUE(XlsxReader::readFile(path, roomy).ok());
    }
}

INSTANTIATE_TEST_SUITE_P(Workbooks, XlsxLimitTest,
    testing::Values(
        // 15 million one-digit cells, in a few hundred KB, with no dimension to warn of them.
        LimitCase { "FifteenMillionTinyCells", "<worksheet>",
            "<row><c><v>1</v></c><c><v>1</v></c><c><v>1</v></c><c><v>1</v></c><c><v>1</v></c><c><v>1</v></c>"
            "<c><v>1</v></c><c><v>1</v></c><c><v>1</v></c><c><v>1</v></c><c><v>1</v></c><c><v>1</v></c>"
            "<c><v>1</v></c><c><v>1</v></c><c><v>1</v></c></row>",
            1'000'000, {} },
        // A million rows that say so in their dimension: refused before the first row.
        LimitCase { "AMillionRowsByTheDimension", R"(<worksheet><dimension ref="A1:B1000000"/>)",
            R"(<row><c t="inlineStr"><is><t>问</t></is></c><c t="inlineStr"><is><t>答</t></is></c></row>)",
            1'000'000, {} },
        // A million rows whose dimension lies: refused by counting.
        LimitCase { "AMillionRowsUnderAFalseDimension", R"(<worksheet><dimension ref="A1:B10"/>)",
            R"(<row><c t="inlineStr"><is><t>问</t></is></c><c t="inlineStr"><is><t>答</t></is></c></row>)",
            1'000'000, {} },
        // Cells listed without values still count.
        LimitCase { "CellsWithoutValues", "<worksheet>", "<row><c/><c/><c/><c/><c/></row>", 20, { 1000, 50 } },
        // Two far-apart cells make a grid the size of the space between them.
        LimitCase { "FarApartCells", "<worksheet>",
            R"(<row r="1"><c r="A1"><v>1</v></c></row><row r="9"><c r="Z9"><v>2</v></c></row>)", 1, { 1000, 100 } },
        LimitCase { "RowsPastASmallLimit", "<worksheet>", "<row><c><v>1</v></c></row>", 20, { 10, 1000 } },
        // A sheet of 320 MB of spaces in a file of a few hundred KB: no row at all, refused from
        // the sizes the archive states before any of it is inflated.
        LimitCase { "AnInflatingBomb", "<worksheet>", QByteArray(64 * 1024, ' '), 5000, {}, true }),
    [](const testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

TEST_F(XlsxReaderTest, SheetsTogetherAreHeldToTheLimits)
{
    const QByteArray book = workbook([](lxw_workbook* b) {
        for (const char* name : { "one", "two" }) {
            lxw_worksheet* sheet = workbook_add_worksheet(b, name);
            for (int r = 0; r < 6; ++r)
                worksheet_write_string(sheet, r, 0, "x", nullptr);
        }
    });
    EXPECT_TRUE(XlsxReader::read(book, { 12, 100 }).ok());
    const auto refused = XlsxReader::read(book, { 11, 100 });
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(refused.message, XlsxReader::tooLargeText({ 11, 100 }));
    // Many shared strings are no way around the cell limit.
    const QByteArray strings = workbook([](lxw_workbook* b) {
        lxw_worksheet* sheet = workbook_add_worksheet(b, nullptr);
        for (int r = 0; r < 30; ++r)
            worksheet_write_string(sheet, r, 0, QByteArray::number(r).constData(), nullptr);
    });
    EXPECT_EQ(XlsxReader::read(strings, { 1000, 20 }).message, XlsxReader::tooLargeText({ 1000, 20 }));
}

// Few shared strings of much text: refused for the size of the text, which is what is named.
TEST(XlsxSharedTextTest, TextPastItsLimitIsRefusedWithItsSizeNamed)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("wordy.xlsx");
    const QByteArray rels = oneSheetRels(
        R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings"
        Target="sharedStrings.xml"/>)");
    const QByteArray sheet = R"(<worksheet><sheetData><row><c t="s"><v>0</v></c></row></sheetData></worksheet>)";
    testzip::writeFile(path,
        { { "xl/workbook.xml", kOneSheetBook }, { "xl/_rels/workbook.xml.rels", rels }, { "xl/worksheets/sheet1.xml", sheet } },
        { "xl/sharedStrings.xml", "<sst>", "<si><t>" + QByteArray(1 << 20, 'x') + "</t></si>", 65, "</sst>" });
    const auto result = XlsxReader::readFile(path);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.message, XlsxReader::textTooLargeText());
    EXPECT_TRUE(result.message.contains("64")) << result.message.toStdString();
}

TEST(XlsxColumnTest, LettersCountFromZero)
{
    for (const auto& [reference, column] : QList<QPair<QString, int>> {
             { "A1", 0 }, { "Z9", 25 }, { "AA1", 26 }, { "az3", 51 }, { "XFD1", 16383 }, { "12", -1 } })
        EXPECT_EQ(XlsxReader::columnIndex(reference), column) << reference.toStdString();
}

} // namespace

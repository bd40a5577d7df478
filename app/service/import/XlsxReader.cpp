#include "service/import/XlsxReader.h"

#include "common/Log.h"
#include "common/Translations.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QIODevice>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <memory>
#include <optional>
#include <stdexcept>
#include <algorithm>
#include <zip.h>

namespace {

const QString kRelationshipsNs = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
// Sheets wider than the format allows are refused rather than padded without end.
constexpr int kMaxColumns = 16384;
constexpr int kMaxRows = 1048576;
// The small parts (workbook, relationships) are read whole; nothing real comes near this.
constexpr qint64 kMaxSmallPart = 16 << 20;
// The shared strings are kept while the sheets are read: their text is bounded too.
constexpr qint64 kMaxSharedText = 64 << 20;
// All members together, as the archive states them inflated: a workbook within the import's
// limits stays far below, and one past it is refused before anything is inflated.
constexpr qint64 kMaxInflatedWorkbook = 256LL << 20;

struct Malformed : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// Past one of the import's limits: refused before it is all read. What passed it is what the
// user is told.
struct TooLarge : std::runtime_error
{
    enum class Past { Grid, Inflated, Text };
    TooLarge(const char* reason, Past past = Past::Grid)
        : std::runtime_error(reason)
        , past(past)
    {
    }
    Past past;
};

struct ArchiveCloser
{
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct MemberCloser
{
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

// One member of the archive as a device: the XML reader inflates it piece by piece, so a sheet
// is never held whole. Counts what it has given, for the progress.
class MemberDevice : public QIODevice
{
public:
    MemberDevice(zip_t* archive, zip_int64_t index)
        : m_file(zip_fopen_index(archive, zip_uint64_t(index), 0))
    {
        if (!m_file)
            throw Malformed("a part cannot be opened");
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive, zip_uint64_t(index), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
            throw Malformed("a part without a size");
        m_stated = qint64(std::min<zip_uint64_t>(stat.size, zip_uint64_t(kMaxInflatedWorkbook)));
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }
    qint64 delivered() const { return m_delivered; }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        // A damaged part ends early: the XML reader then finds its document cut short.
        const zip_int64_t got = zip_fread(m_file.get(), data, zip_uint64_t(maxSize));
        if (got < 0)
            return -1;
        // A part that inflates past the size the archive states for it is cut there: its
        // document then ends early, and the total stays what was checked before reading.
        if (m_delivered + got > m_stated)
            return -1;
        m_delivered += got;
        return got;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    std::unique_ptr<zip_file_t, MemberCloser> m_file;
    qint64 m_delivered = 0;
    qint64 m_stated = 0;
};

// The archive's members by name, read on demand.
class Archive
{
public:
    explicit Archive(zip_t* archive)
        : m_archive(archive)
    {
    }
    bool isOpen() const { return m_archive != nullptr; }
    zip_t* handle() const { return m_archive.get(); }

    zip_int64_t indexOf(const QString& name) const
    {
        return name.isEmpty() ? -1 : zip_name_locate(m_archive.get(), name.toUtf8().constData(), 0);
    }
    bool contains(const QString& name) const { return indexOf(name) >= 0; }
    // What all members inflate to, as the archive states it.
    qint64 statedTotal() const
    {
        qint64 total = 0;
        const zip_int64_t count = zip_get_num_entries(m_archive.get(), 0);
        for (zip_int64_t i = 0; i < count; ++i) {
            total += std::min(sizeOf(i), kMaxInflatedWorkbook + 1);
            if (total > kMaxInflatedWorkbook)
                break;
        }
        return total;
    }
    // The inflated size the archive declares for the member.
    qint64 sizeOf(zip_int64_t index) const
    {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(m_archive.get(), zip_uint64_t(index), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
            throw Malformed("a part without a size");
        return qint64(stat.size);
    }
    // A small part whole; an absent one is empty.
    QByteArray small(const QString& name) const
    {
        const zip_int64_t index = indexOf(name);
        if (index < 0)
            return {};
        if (sizeOf(index) > kMaxSmallPart)
            throw Malformed("a workbook part is too large");
        MemberDevice device(m_archive.get(), index);
        QByteArray data;
        char buffer[16384];
        qint64 got = 0;
        while ((got = device.read(buffer, sizeof buffer)) > 0) {
            data.append(buffer, got);
            if (data.size() > kMaxSmallPart)
                throw Malformed("a workbook part inflates too far");
        }
        if (got < 0)
            throw Malformed("a workbook part is damaged");
        return data;
    }

private:
    std::unique_ptr<zip_t, ArchiveCloser> m_archive;
};

// Where the reading is and what it may still take: rows and cells of all sheets so far.
struct Budget
{
    XlsxReader::Limits limits;
    qint64 rows = 0;
    qint64 cells = 0;
    // Progress over the inflated bytes of all sheets.
    qint64 sheetBytes = 0;
    qint64 sheetBytesDone = 0;
    XlsxReader::Progress progress;
    int lastPercent = -1;

    void report(qint64 doneInSheet)
    {
        if (!progress || sheetBytes <= 0)
            return;
        const int percent = int(std::min<qint64>(100, (sheetBytesDone + doneInSheet) * 100 / sheetBytes));
        if (percent != lastPercent) {
            lastPercent = percent;
            progress(percent / 100.0);
        }
    }
};

// "C12" as (row 11, column 2); nothing for a reference without a row.
std::optional<QPair<qint64, int>> cellPosition(QStringView reference)
{
    qsizetype digits = 0;
    while (digits < reference.size() && !reference.at(digits).isDigit())
        ++digits;
    bool ok = false;
    const qint64 row = reference.mid(digits).toLongLong(&ok);
    if (!ok || row < 1)
        return std::nullopt;
    return QPair<qint64, int>(row - 1, XlsxReader::columnIndex(reference.left(digits).toString()));
}

// Text the file escapes as "_xHHHH_" (characters XML cannot hold, and "_x" itself).
QString unescapeText(QString text)
{
    if (!text.contains(QLatin1String("_x")))
        return text;
    static const QRegularExpression escape(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString out;
    qsizetype last = 0;
    auto it = escape.globalMatch(text);
    while (it.hasNext()) {
        const auto match = it.next();
        out += QStringView(text).mid(last, match.capturedStart() - last);
        out += QChar(char16_t(match.captured(1).toUShort(nullptr, 16)));
        last = match.capturedEnd();
    }
    out += QStringView(text).mid(last);
    return out;
}

void check(const QXmlStreamReader& xml, const QString& part)
{
    if (xml.hasError())
        throw Malformed(QStringLiteral("%1: %2").arg(part, xml.errorString()).toStdString());
}

// The text of a string item (<si> or <is>) whose start the reader is on: its <t> and the
// <t> of its runs, without phonetic runs (<rPh>).
QString readStringItem(QXmlStreamReader& xml)
{
    QString text;
    const QString end = xml.name().toString();
    int phonetic = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("rPh"))
                ++phonetic;
            else if (xml.name() == QLatin1String("t") && phonetic == 0)
                text += xml.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (xml.isEndElement()) {
            if (xml.name() == QLatin1String("rPh"))
                --phonetic;
            else if (xml.name() == end)
                break;
        }
    }
    return unescapeText(text);
}

struct Relationship
{
    QString type;
    QString target; // the member's path in the archive
};

// A relationships part: id -> relationship, targets resolved against `baseFolder`.
QHash<QString, Relationship> readRelationships(const QByteArray& data, const QString& baseFolder, const QString& part)
{
    QHash<QString, Relationship> relationships;
    QXmlStreamReader xml(data);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || xml.name() != QLatin1String("Relationship"))
            continue;
        const auto attributes = xml.attributes();
        if (attributes.value(QLatin1String("TargetMode")) == QLatin1String("External"))
            continue;
        const QString target = attributes.value(QLatin1String("Target")).toString();
        const QString path = target.startsWith(QLatin1Char('/')) || baseFolder.isEmpty()
            ? QDir::cleanPath(target).remove(QRegularExpression(QStringLiteral("^/+")))
            : QDir::cleanPath(baseFolder + QLatin1Char('/') + target);
        relationships.insert(attributes.value(QLatin1String("Id")).toString(),
            { attributes.value(QLatin1String("Type")).toString(), path });
    }
    check(xml, part);
    return relationships;
}

QString folderOf(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : path.left(slash);
}

QString relsPathOf(const QString& path)
{
    const QString folder = folderOf(path);
    const QString name = path.mid(folder.isEmpty() ? 0 : folder.size() + 1);
    return (folder.isEmpty() ? QString() : folder + QLatin1Char('/')) + QStringLiteral("_rels/") + name
        + QStringLiteral(".rels");
}

QStringList readSharedStrings(QIODevice* device, const Budget& budget)
{
    QStringList strings;
    qint64 characters = 0;
    QXmlStreamReader xml(device);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("si")) {
            strings.append(readStringItem(xml));
            characters += strings.last().size();
            // A cell names one string: more strings than cells can be imported is a bomb.
            if (strings.size() > budget.limits.maxCells)
                throw TooLarge("more shared strings than cells may be imported");
            if (characters > kMaxSharedText)
                throw TooLarge("the shared strings' text passes the limit", TooLarge::Past::Text);
        }
    }
    check(xml, QStringLiteral("shared strings"));
    return strings;
}

QList<QStringList> readSheetRows(MemberDevice* device, const QStringList& sharedStrings, const QString& part, Budget& budget)
{
    const qint64 maxRows = budget.limits.maxRows - budget.rows;
    const qint64 maxCells = budget.limits.maxCells - budget.cells;
    // Cells by row index, then column index; filled as read, padded at the end.
    QList<QList<QPair<int, QString>>> cellsByRow;
    QList<int> rowIndexes;
    int rowIndex = -1;
    int columnCount = 0;
    int rowCount = 0;
    qint64 listed = 0;
    QXmlStreamReader xml(device);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("dimension")) {
            // The sheet's own account of its extent: a sheet past the limits is refused here,
            // before its rows are read.
            const QString reference = xml.attributes().value(QLatin1String("ref")).toString();
            const auto last = cellPosition(QStringView(reference).mid(reference.lastIndexOf(u':') + 1));
            if (last && (last->first + 1 > maxRows || (last->first + 1) * qint64(last->second + 1) > maxCells))
                throw TooLarge("the sheet's dimension passes the limit");
            continue;
        }
        if (xml.name() == QLatin1String("row")) {
            bool ok = false;
            const int r = xml.attributes().value(QLatin1String("r")).toInt(&ok);
            rowIndex = ok && r >= 1 ? r - 1 : rowIndex + 1;
            if (rowIndex >= kMaxRows)
                throw Malformed("row beyond the sheet's limit");
            cellsByRow.emplaceBack();
            rowIndexes.append(rowIndex);
            budget.report(device->delivered());
            continue;
        }
        if (xml.name() != QLatin1String("c"))
            continue;
        if (++listed > maxCells)
            throw TooLarge("the sheet lists more cells than the limit");
        if (cellsByRow.isEmpty()) {
            cellsByRow.emplaceBack();
            rowIndexes.append(rowIndex = 0);
        }
        auto& cells = cellsByRow.last();
        const auto attributes = xml.attributes();
        const QString reference = attributes.value(QLatin1String("r")).toString();
        int column = XlsxReader::columnIndex(reference);
        if (column < 0)
            column = cells.isEmpty() ? 0 : cells.last().first + 1;
        if (column >= kMaxColumns)
            throw Malformed("column beyond the sheet's limit");
        const QString type = attributes.value(QLatin1String("t")).toString();
        QString raw;
        bool hasValue = false;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isEndElement() && xml.name() == QLatin1String("c"))
                break;
            if (!xml.isStartElement())
                continue;
            if (xml.name() == QLatin1String("v")) {
                raw = xml.readElementText();
                hasValue = true;
            } else if (xml.name() == QLatin1String("is")) {
                raw = readStringItem(xml);
                hasValue = true;
            } else {
                xml.skipCurrentElement(); // formulas and extensions
            }
        }
        check(xml, part);
        if (!hasValue)
            continue;
        QString text;
        if (type == QLatin1String("s")) {
            bool ok = false;
            const int index = raw.trimmed().toInt(&ok);
            if (!ok || index < 0 || index >= sharedStrings.size())
                throw Malformed("a cell refers to a shared string that does not exist");
            text = sharedStrings.at(index);
        } else if (type == QLatin1String("b")) {
            text = raw.trimmed() == QLatin1String("1") ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        } else if (type == QLatin1String("inlineStr") || type == QLatin1String("str")) {
            text = type == QLatin1String("str") ? unescapeText(raw) : raw;
        } else {
            text = raw; // numbers, dates and errors as written
        }
        cells.append({ column, text });
        columnCount = std::max(columnCount, column + 1);
        rowCount = std::max(rowCount, rowIndexes.last() + 1);
        // The padded grid is what the import takes: a few far-apart cells count as all between.
        if (rowCount > maxRows || qint64(rowCount) * columnCount > maxCells)
            throw TooLarge("the sheet passes the limit");
    }
    check(xml, part);
    budget.rows += rowCount;
    budget.cells += qint64(rowCount) * columnCount;

    QList<QStringList> rows(rowCount, QStringList(columnCount));
    for (qsizetype i = 0; i < cellsByRow.size(); ++i)
        for (const auto& [column, text] : cellsByRow.at(i))
            if (rowIndexes.at(i) < rowCount)
                rows[rowIndexes.at(i)][column] = text;
    return rows;
}

// The sheets of an opened archive, each streamed from its part.
QList<XlsxReader::Sheet> readSheets(const Archive& archive, Budget& budget)
{
    QString workbookPath = QStringLiteral("xl/workbook.xml");
    if (archive.contains(QStringLiteral("_rels/.rels"))) {
        const auto root = readRelationships(archive.small(QStringLiteral("_rels/.rels")), QString(), "_rels/.rels");
        for (const Relationship& relationship : root)
            if (relationship.type.endsWith(QLatin1String("/officeDocument")))
                workbookPath = relationship.target;
    }
    if (!archive.contains(workbookPath))
        throw Malformed("no workbook part");
    const QString relsPath = relsPathOf(workbookPath);
    const auto relationships = readRelationships(archive.small(relsPath), folderOf(workbookPath), relsPath);

    // The sheets' parts in the workbook's order, and their sizes for the progress.
    QList<QPair<QString, zip_int64_t>> parts;
    QXmlStreamReader xml(archive.small(workbookPath));
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || xml.name() != QLatin1String("sheet"))
            continue;
        const auto attributes = xml.attributes();
        QString id = attributes.value(kRelationshipsNs, QLatin1String("id")).toString();
        if (id.isEmpty()) // the strict variant of the format names another namespace
            for (const auto& attribute : attributes)
                if (attribute.name() == QLatin1String("id") && !attribute.namespaceUri().isEmpty())
                    id = attribute.value().toString();
        const zip_int64_t index = archive.indexOf(relationships.value(id).target);
        if (index < 0)
            throw Malformed("a sheet's part is missing");
        parts.append({ attributes.value(QLatin1String("name")).toString(), index });
        budget.sheetBytes += archive.sizeOf(index);
    }
    check(xml, workbookPath);

    QStringList sharedStrings;
    for (const Relationship& relationship : relationships) {
        const zip_int64_t index = archive.indexOf(relationship.target);
        if (relationship.type.endsWith(QLatin1String("/sharedStrings")) && index >= 0) {
            MemberDevice device(archive.handle(), index);
            sharedStrings = readSharedStrings(&device, budget);
        }
    }

    QList<XlsxReader::Sheet> sheets;
    for (const auto& [name, index] : parts) {
        MemberDevice device(archive.handle(), index);
        const QString part = QString::fromUtf8(zip_get_name(archive.handle(), zip_uint64_t(index), 0));
        sheets.append({ name, readSheetRows(&device, sharedStrings, part, budget) });
        budget.sheetBytesDone += archive.sizeOf(index);
        budget.report(0);
    }
    return sheets;
}

ResultOf<QList<XlsxReader::Sheet>> readArchive(
    const Archive& archive, const QString& openError, const XlsxReader::Limits& limits, const XlsxReader::Progress& progress)
{
    using Outcome = ResultOf<QList<XlsxReader::Sheet>>;
    const QString notAWorkbook = changeLangeString("不是有效的Excel文件（.xlsx）");
    if (!archive.isOpen()) {
        applog::e(QStringLiteral("workbook: not a readable archive: %1").arg(openError));
        return Outcome::error(notAWorkbook);
    }
    Budget budget;
    budget.limits = limits;
    budget.progress = progress;
    try {
        if (archive.statedTotal() > kMaxInflatedWorkbook)
            throw TooLarge("the members inflate past the limit", TooLarge::Past::Inflated);
        return Outcome::success(readSheets(archive, budget));
    } catch (const Malformed& e) {
        applog::e(QStringLiteral("workbook: %1").arg(QString::fromUtf8(e.what())));
        return Outcome::error(notAWorkbook);
    } catch (const TooLarge& e) {
        applog::e(QStringLiteral("workbook refused: %1").arg(QString::fromUtf8(e.what())));
        switch (e.past) {
        case TooLarge::Past::Inflated:
            return Outcome::error(XlsxReader::inflatedTooLargeText());
        case TooLarge::Past::Text:
            return Outcome::error(XlsxReader::textTooLargeText());
        case TooLarge::Past::Grid:
            break;
        }
        return Outcome::error(XlsxReader::tooLargeText(limits));
    }
}

} // namespace

int XlsxReader::columnIndex(const QString& cellReference)
{
    int column = 0;
    int letters = 0;
    for (const QChar c : cellReference) {
        const char16_t u = c.toUpper().unicode();
        if (u < u'A' || u > u'Z')
            break;
        column = column * 26 + (u - u'A' + 1);
        if (++letters > 3)
            return kMaxColumns; // beyond any sheet
    }
    return letters == 0 ? -1 : column - 1;
}

QString XlsxReader::tooLargeText(const Limits& limits)
{
    return changeLangeString("表格太大，无法导入：最多 %1 行、%2 个单元格，请拆分后再导入")
        .arg(limits.maxRows)
        .arg(limits.maxCells);
}

QString XlsxReader::inflatedTooLargeText()
{
    return changeLangeString("表格文件解压后超过 %1 MB，无法导入，请拆分后再导入").arg(kMaxInflatedWorkbook >> 20);
}

QString XlsxReader::textTooLargeText()
{
    return changeLangeString("表格中的文字超过 %1 MB，无法导入，请拆分后再导入").arg(kMaxSharedText >> 20);
}

ResultOf<QList<XlsxReader::Sheet>> XlsxReader::read(const QByteArray& xlsx, const Limits& limits, const Progress& progress)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_t* archive = nullptr;
    if (zip_source_t* source = zip_source_buffer_create(xlsx.constData(), zip_uint64_t(xlsx.size()), 0, &error)) {
        archive = zip_open_from_source(source, ZIP_RDONLY, &error);
        if (!archive)
            zip_source_free(source);
    }
    const QString reason = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    return readArchive(Archive(archive), reason, limits, progress);
}

ResultOf<QList<XlsxReader::Sheet>> XlsxReader::readFile(const QString& path, const Limits& limits, const Progress& progress)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        applog::e(QStringLiteral("workbook: cannot read the file: %1").arg(file.errorString()));
        return ResultOf<QList<Sheet>>::error(changeLangeString("无法读取该文件"), ErrorKind::Storage);
    }
    file.close();
    // The file is read through the archive, part by part: never whole into memory.
    int code = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString reason = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    return readArchive(Archive(archive), reason, limits, progress);
}

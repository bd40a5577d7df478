#include "service/import/XlsxReader.h"

#include "common/Log.h"
#include "common/Translations.h"
#include "common/ZipArchive.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <stdexcept>

namespace {

const QString kRelationshipsNs = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
// Sheets wider than the format allows are refused rather than padded without end.
constexpr int kMaxColumns = 16384;
constexpr int kMaxRows = 1048576;
// A few far-apart cells must not make a grid of billions of empty ones.
constexpr qint64 kMaxCells = 20'000'000;

struct Malformed : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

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

QStringList readSharedStrings(const QByteArray& data)
{
    QStringList strings;
    QXmlStreamReader xml(data);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("si"))
            strings.append(readStringItem(xml));
    }
    check(xml, QStringLiteral("shared strings"));
    return strings;
}

QList<QStringList> readSheetRows(const QByteArray& data, const QStringList& sharedStrings, const QString& part)
{
    // Cells by row index, then column index; filled as read, padded at the end.
    QList<QList<QPair<int, QString>>> cellsByRow;
    QList<int> rowIndexes;
    int rowIndex = -1;
    int columnCount = 0;
    int rowCount = 0;
    QXmlStreamReader xml(data);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("row")) {
            bool ok = false;
            const int r = xml.attributes().value(QLatin1String("r")).toInt(&ok);
            rowIndex = ok && r >= 1 ? r - 1 : rowIndex + 1;
            if (rowIndex >= kMaxRows)
                throw Malformed("row beyond the sheet's limit");
            cellsByRow.emplaceBack();
            rowIndexes.append(rowIndex);
            continue;
        }
        if (xml.name() != QLatin1String("c"))
            continue;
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
    }
    check(xml, part);
    if (qint64(rowCount) * columnCount > kMaxCells)
        throw Malformed("the sheet spans more cells than can be imported");

    QList<QStringList> rows(rowCount, QStringList(columnCount));
    for (qsizetype i = 0; i < cellsByRow.size(); ++i)
        for (const auto& [column, text] : cellsByRow.at(i))
            if (rowIndexes.at(i) < rowCount)
                rows[rowIndexes.at(i)][column] = text;
    return rows;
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

ResultOf<QList<XlsxReader::Sheet>> XlsxReader::read(const QByteArray& xlsx)
{
    using Outcome = ResultOf<QList<Sheet>>;
    const QString notAWorkbook = changeLangeString("不是有效的Excel文件（.xlsx）");
    QString zipError;
    const auto entries = ZipArchive::read(xlsx, &zipError);
    if (!entries) {
        applog::e(QStringLiteral("workbook: not a readable archive: %1").arg(zipError));
        return Outcome::error(notAWorkbook);
    }
    QHash<QString, QByteArray> members;
    for (const ZipArchive::Entry& entry : *entries)
        if (!entry.isDirectory)
            members.insert(entry.name, entry.data);

    try {
        QString workbookPath = QStringLiteral("xl/workbook.xml");
        if (members.contains(QStringLiteral("_rels/.rels"))) {
            const auto root = readRelationships(members.value(QStringLiteral("_rels/.rels")), QString(), "_rels/.rels");
            for (const Relationship& relationship : root)
                if (relationship.type.endsWith(QLatin1String("/officeDocument")))
                    workbookPath = relationship.target;
        }
        if (!members.contains(workbookPath))
            throw Malformed("no workbook part");
        const QString relsPath = relsPathOf(workbookPath);
        const auto relationships = readRelationships(members.value(relsPath), folderOf(workbookPath), relsPath);

        QStringList sharedStrings;
        for (const Relationship& relationship : relationships)
            if (relationship.type.endsWith(QLatin1String("/sharedStrings")) && members.contains(relationship.target))
                sharedStrings = readSharedStrings(members.value(relationship.target));

        QList<Sheet> sheets;
        QXmlStreamReader xml(members.value(workbookPath));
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
            const Relationship relationship = relationships.value(id);
            if (!members.contains(relationship.target))
                throw Malformed("a sheet's part is missing");
            sheets.append({ attributes.value(QLatin1String("name")).toString(),
                readSheetRows(members.value(relationship.target), sharedStrings, relationship.target) });
        }
        check(xml, workbookPath);
        return Outcome::success(sheets);
    } catch (const Malformed& e) {
        applog::e(QStringLiteral("workbook: %1").arg(QString::fromUtf8(e.what())));
        return Outcome::error(notAWorkbook);
    }
}

ResultOf<QList<XlsxReader::Sheet>> XlsxReader::readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        applog::e(QStringLiteral("workbook: cannot read the file: %1").arg(file.errorString()));
        return ResultOf<QList<Sheet>>::error(changeLangeString("无法读取该文件"), ErrorKind::Storage);
    }
    return read(file.readAll());
}

#pragma once

#include "common/Result.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Reads the cell texts of an .xlsx workbook (Office Open XML): every sheet in the workbook's
// order, every row from the first to the last one that holds a value, each row with one
// entry per column up to the sheet's last column that holds a value ("" for empty cells and
// whole empty rows). Strings come from the shared table (rich-text runs joined, phonetic runs
// left out) or inline; numbers, errors and cached formula results as the file writes them;
// booleans as "TRUE" or "FALSE".
class XlsxReader
{
public:
    struct Sheet
    {
        QString name;
        QList<QStringList> rows;
    };

    // A failure carries the text to show (Invalid for a file that is not a workbook).
    static ResultOf<QList<Sheet>> read(const QByteArray& xlsx);
    static ResultOf<QList<Sheet>> readFile(const QString& path);

    // "A" is 0, "Z" 25, "AA" 26; -1 when the reference starts with no letter.
    static int columnIndex(const QString& cellReference);
};

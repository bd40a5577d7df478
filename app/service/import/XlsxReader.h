#pragma once

#include "common/Result.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// Reads the cell texts of an .xlsx workbook (Office Open XML): every sheet in the workbook's
// order, every row from the first to the last one that holds a value, each row with one
// entry per column up to the sheet's last column that holds a value ("" for empty cells and
// whole empty rows). Strings come from the shared table (rich-text runs joined, phonetic runs
// left out) or inline; numbers, errors and cached formula results as the file writes them;
// booleans as "TRUE" or "FALSE". The workbook is read part by part and its sheets streamed,
// never held whole; one that passes the limits of an import (rows, cells) is refused as soon
// as that shows: from the sheet's stated dimension, else while its cells are counted.
// What one import takes: rows of all sheets together, and cells of the padded grid (rows
// times the sheet's columns) of all sheets together.
struct ImportLimits
{
    qint64 maxRows = 200'000;
    qint64 maxCells = 1'000'000;
};

class XlsxReader
{
public:
    using Limits = ImportLimits;
    // The share of the sheets read so far, 0 to 1; called on the reading thread.
    using Progress = std::function<void(double share)>;

    struct Sheet
    {
        QString name;
        QList<QStringList> rows;
    };

    // A failure carries the text to show (Invalid for a file that is not a workbook; for one past
    // a limit, the text naming that limit).
    static ResultOf<QList<Sheet>> read(const QByteArray& xlsx, const Limits& limits = {}, const Progress& progress = {});
    static ResultOf<QList<Sheet>> readFile(
        const QString& path, const Limits& limits = {}, const Progress& progress = {});
    // "Too large", naming the limits of rows and cells.
    static QString tooLargeText(const Limits& limits);
    // "Too large", naming the size the members may inflate to, or the size of the shared text.
    static QString inflatedTooLargeText();
    static QString textTooLargeText();

    // "A" is 0, "Z" 25, "AA" 26; -1 when the reference starts with no letter.
    static int columnIndex(const QString& cellReference);
};

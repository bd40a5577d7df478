#pragma once

#include "common/Result.h"
#include "service/import/BulkCardWriter.h"
#include "service/import/XlsxReader.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// The long steps of the text and spreadsheet imports, each whole in itself so that it can run
// off the window's thread (CardImportJob): reading the file within the import's limits, and
// writing the cards on a connection of its own in one transaction.
namespace CardImportRun {

// A text file larger than this is refused before it is read.
constexpr qint64 kMaxTextBytes = qint64(16) << 20;

// share: 0 to 1, or below 0 when unknown.
using Progress = std::function<void(const QString& text, double share)>;

// The file's text (TextFileDecoder::load), refused with textTooLargeText past kMaxTextBytes.
ResultOf<QString> readText(const QString& path, const Progress& progress = {});
// The rows of every sheet in order, refused with XlsxReader::tooLargeText past the limits.
ResultOf<QList<QStringList>> readWorkbook(
    const QString& path, const ImportLimits& limits = {}, const Progress& progress = {});
// The pieces written as new notes and cards into the collection file (BulkCardWriter), on a
// connection opened here. More pieces than the limit's rows are refused with tooManyText and
// nothing is written.
ResultOf<BulkCardWriter::Outcome> writeCards(const QString& collectionPath, const QList<QStringList>& pieces,
    qint64 modelId, qint64 deckId, const ImportLimits& limits = {}, const Progress& progress = {});

QString textTooLargeText();
QString tooManyText(const ImportLimits& limits);

} // namespace CardImportRun

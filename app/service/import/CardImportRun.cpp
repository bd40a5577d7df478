/*
 * Runs the slow steps of a text or spreadsheet import as plain functions that return ResultOf.
 * readText and readWorkbook turn a file into text or rows, and writeCards opens its own collection
 * connection and hands the pieces to BulkCardWriter. Each step takes an optional Progress callback
 * and turns the lower layer's progress into a label and a share. Refusals are logged and come back
 * as the translated messages built by textTooLargeText and tooManyText.
 */
#include "service/import/CardImportRun.h"

#include "common/Log.h"
#include "common/Translations.h"
#include "service/collection/DbService.h"
#include "service/import/TextFileDecoder.h"

#include <QFileInfo>

namespace CardImportRun {

QString textTooLargeText()
{
    // The shift gives the limit in whole megabytes: 16 << 20 shifted right by 20 is 16.
    return changeLangeString("文本太大，无法导入：最多 %1 MB，请拆分后再导入").arg(kMaxTextBytes >> 20);
}

QString tooManyText(const ImportLimits& limits)
{
    return changeLangeString("内容太多，无法导入：一次最多 %1 张卡片，请拆分后再导入").arg(limits.maxRows);
}

ResultOf<QString> readText(const QString& path, const Progress& progress)
{
    const QFileInfo info(path);
    // The size check applies only to a regular file; a missing path or a folder falls through to
    // TextFileDecoder::load, whose error is passed on with its kind.
    if (info.isFile() && info.size() > kMaxTextBytes) {
        applog::e(QStringLiteral("text import: %1 bytes refused").arg(info.size()));
        return ResultOf<QString>::error(textTooLargeText());
    }
    if (progress)
        progress(QStringLiteral("读取文件"), -1);
    const auto loaded = TextFileDecoder::load(path);
    if (!loaded.ok())
        return ResultOf<QString>::error(loaded.message, loaded.kind);
    // A file that grew between the look and the read is held to the same limit.
    if (loaded.data.text.size() > kMaxTextBytes)
        return ResultOf<QString>::error(textTooLargeText());
    return ResultOf<QString>::success(loaded.data.text);
}

ResultOf<QList<QStringList>> readWorkbook(const QString& path, const ImportLimits& limits, const Progress& progress)
{
    const QString reading = changeLangeString("读取表格");
    // The reader reports a share from 0 to 1, and it is shown as a whole percent; 0.457 shows as
    // "45%" because int() truncates 45.7.
    const auto sheets = XlsxReader::readFile(path, limits, [&](double share) {
        if (progress)
            progress(QStringLiteral("%1 %2%").arg(reading).arg(int(share * 100)), share);
    });
    if (!sheets.ok())
        return ResultOf<QList<QStringList>>::error(sheets.message, sheets.kind);
    QList<QStringList> rows;
    // Sheets are flattened in order, so the rows of the second sheet follow the last row of the
    // first with nothing between them.
    for (const XlsxReader::Sheet& sheet : sheets.data)
        rows.append(sheet.rows);
    return ResultOf<QList<QStringList>>::success(rows);
}

ResultOf<BulkCardWriter::Outcome> writeCards(const QString& collectionPath, const QList<QStringList>& pieces,
    qint64 modelId, qint64 deckId, const ImportLimits& limits, const Progress& progress)
{
    using Outcome = ResultOf<BulkCardWriter::Outcome>;
    // The row limit is checked before the collection is opened, so a refused import never touches
    // the database.
    if (pieces.size() > limits.maxRows) {
        applog::e(QStringLiteral("bulk cards: %1 pieces refused").arg(pieces.size()));
        return Outcome::error(tooManyText(limits));
    }
    const ResultOf<std::unique_ptr<DbService>> opened = DbService::open(collectionPath);
    // The reference is taken before the ok() check, but it is only dereferenced after that check.
    const std::unique_ptr<DbService>& db = opened.data;
    if (!opened.ok()) {
        applog::e(QStringLiteral("bulk cards: collection not opened: %1").arg(opened.message));
        // The opening error's text goes to the log only; the caller gets a fixed message with
        // ErrorKind::Storage.
        return Outcome::error(changeLangeString("制卡失败，没有写入任何卡片"), ErrorKind::Storage);
    }
    const QString making = changeLangeString("正在制卡");
    return BulkCardWriter::write(*db, pieces, modelId, deckId, {}, [&](qsizetype done, qsizetype total) {
        if (progress)
            progress(QStringLiteral("%1 %2/%3").arg(making).arg(done).arg(total), total ? double(done) / total : 1.0);
    });
}

} // namespace CardImportRun

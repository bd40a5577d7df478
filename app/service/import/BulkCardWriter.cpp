#include "service/import/BulkCardWriter.h"

#include "common/Log.h"
#include "common/TimeUtil.h"
#include "common/Translations.h"
#include "service/collection/DbService.h"

namespace {

const QChar kFieldSeparator(0x1F);

// A new note: usn, tags, csum, flags and data are those of every note made here.
const SqlText kInsertNote = "INSERT INTO notes (id, guid, mid, mod, usn, tags, flds, sfld, csum, flags, data) "
                            "VALUES (?, ?, ?, ?, 0, '', ?, ?, 0, 0, '')";
// Its one new card: ord 0 and every scheduling column 0.
const SqlText kInsertCard
    = "INSERT INTO cards (id, nid, did, ord, mod, usn, type, queue, due, ivl, factor, reps, lapses, left, odue, "
      "odid, flags, data) VALUES (?, ?, ?, 0, ?, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '')";

QString firstNonEmpty(const QStringList& fields)
{
    for (const QString& field : fields)
        if (!field.isEmpty())
            return field;
    return QString();
}

} // namespace

QString BulkCardWriter::Outcome::message() const
{
    if (skipped.isEmpty())
        return QStringLiteral("批量制卡成功");
    return changeLangeString("制卡完成，%1 条内容未能写入，已跳过").arg(skipped.size());
}

ResultOf<BulkCardWriter::Outcome> BulkCardWriter::write(
    DbService& db, const QList<QStringList>& pieces, qint64 modelId, qint64 deckId, const QStringList& sortFields)
{
    Outcome outcome;
    try {
        db.transaction([&](DbService& tx) {
            const qint64 base = TimeUtil::nowMilliseconds();
            // The stored guids are read once, not looked up for each of thousands of new notes.
            const QStringList guids = tx.newGuids(int(pieces.size()));
            for (qsizetype i = 0; i < pieces.size(); ++i) {
                const QStringList& fields = pieces.at(i);
                try {
                    tx.transaction([&](DbService& piece) {
                        const qint64 nowSecond = TimeUtil::nowSecond();
                        const qint64 noteId = piece.newId(QStringLiteral("notes"), base + i);
                        const qint64 cardId = piece.newId(QStringLiteral("cards"), base + 34 + i);
                        // Positional statements: thousands of rows go in, and the column maps of
                        // DbService::insert would cost more than the writes.
                        piece.execute(kInsertNote,
                            { noteId, guids.at(i), modelId, nowSecond, fields.join(kFieldSeparator),
                                i < sortFields.size() ? sortFields.at(i) : firstNonEmpty(fields) });
                        piece.execute(kInsertCard, { cardId, noteId, deckId, nowSecond });
                    });
                    ++outcome.written;
                } catch (const DbError& e) {
                    // A refused write stops the run: every other piece would fail the same way.
                    if (e.isReadOnly())
                        throw;
                    applog::e(QStringLiteral("bulk cards: piece %1 left out: %2").arg(i).arg(e.message()));
                    outcome.skipped.append(int(i));
                }
            }
        });
    } catch (const std::exception& e) {
        applog::e(QStringLiteral("bulk cards: the run failed: %1").arg(QString::fromUtf8(e.what())));
        return ResultOf<Outcome>::error(
            DbError::shownText(e, changeLangeString("制卡失败，没有写入任何卡片")), ErrorKind::Storage);
    }
    return ResultOf<Outcome>::success(outcome);
}

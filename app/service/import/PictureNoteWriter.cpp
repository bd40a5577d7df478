/*
 * Inserts picture notes directly into the notes and cards tables. The work runs inside
 * Operation::run, which provides the transaction handle and labels a failure with the pair it is
 * given. pictureFront builds the HTML used as each note's first field.
 */
#include "service/import/PictureNoteWriter.h"

#include "common/Log.h"
#include "common/TimeUtil.h"
#include "service/collection/DbService.h"
#include "service/collection/Operation.h"

QString PictureNoteWriter::pictureFront(const QString& imageName)
{
    // Escaping keeps a quote or ampersand in the file name from breaking the src attribute:
    // a&b.png becomes a&amp;b.png.
    return QStringLiteral("<figure class=\"image\"><img src=\"%1\"></figure> ")
        .arg(imageName.toHtmlEscaped());
}

ResultOf<QList<PictureNoteWriter::Written>> PictureNoteWriter::write(
    DbService& db, qint64 deckId, const QList<Piece>& pieces, qint64 noteOffset, qint64 cardOffset)
{
    return Operation::run<QList<Written>>(db, { "picture cards", "制卡失败" }, [&](DbService& tx) {
        QList<Written> rows;
        // One read of the stored guids for the whole run, not one scan of the notes per piece.
        const QStringList guids = tx.newGuids(int(pieces.size()));
        for (qsizetype i = 0; i < pieces.size(); ++i) {
            // The clock is read per piece, and again for each id, so mod and the id bases can
            // drift between pieces and between a note and its card.
            const qint64 nowSecond = TimeUtil::nowSecond();
            Written row;
            // Adding i spreads the ids of one run even when the milliseconds do not change; newId
            // moves an id up when it is already taken.
            row.noteId = tx.newId(QStringLiteral("notes"), TimeUtil::nowMilliseconds() + noteOffset + i);
            row.cardId = tx.newId(QStringLiteral("cards"), TimeUtil::nowMilliseconds() + cardOffset + i);
            // 0x1F is the field separator, so flds holds the front followed by an empty second
            // field.
            const QString flds = pieces.at(i).front + QChar(0x1F);
            tx.execute("INSERT INTO notes (id, guid, mid, mod, usn, tags, flds, sfld, csum, flags, data) "
                       "VALUES (?, ?, ?, ?, 0, '', ?, ?, 0, 0, '')",
                { row.noteId, guids.at(i), kQuestionAnswerModelId, nowSecond, flds, pieces.at(i).sfld });
            tx.execute(
                "INSERT INTO cards (id, nid, did, ord, mod, usn, type, queue, due, ivl, factor, reps, "
                "lapses, left, odue, "
                "odid, flags, data) VALUES (?, ?, ?, 0, ?, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '')",
                { row.cardId, row.noteId, deckId, nowSecond });
            rows.append(row);
        }
        return rows;
    });
}

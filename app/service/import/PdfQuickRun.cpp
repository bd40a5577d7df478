/*
 * Writes a quick PDF run. MediaStaging::commit places the staged pages and calls back with their
 * placed names. Inside that callback, one database transaction asks chooseDeck for the deck and
 * has PictureNoteWriter add one picture card per name. A failure inside the transaction is thrown
 * as Refused to unwind it, then caught and returned as the callback's error result, which commit
 * receives. The Written record, captured by reference, carries the deck and the card count back
 * out once commit succeeds.
 */
#include "service/import/PdfQuickRun.h"

#include "common/JobSteps.h"
#include "common/Log.h"
#include "common/Translations.h"
#include "service/collection/DbService.h"
#include "service/import/MediaStaging.h"
#include "service/import/PictureNoteWriter.h"

namespace PdfQuickRun {

namespace {
// Thrown inside the run's transaction to roll it back, the deck with it.
struct Refused {
    QString message;
    ErrorKind kind;
};
}

ResultOf<Written> write(DbService& db, MediaStaging& staging, const QStringList& pages, const QString& userFolder,
    qint64 cardOffset, const ChooseDeck& chooseDeck)
{
    Written written;
    const ResultOf<int> made = staging.commit(pages, userFolder, false, [&](const QStringList& placed) {
        try {
            db.transaction([&](DbService& tx) {
                const std::optional<QVariantMap> deck = chooseDeck();
                if (!deck)
                    throw Refused { changeLangeString("记忆库创建失败"), ErrorKind::Storage };
                jobsteps::reached("pdf run: deck chosen");
                QList<PictureNoteWriter::Piece> pieces;
                for (const QString& name : placed)
                    pieces.append({ PictureNoteWriter::pictureFront(name), name });
                // Note ids use offset 0 and card ids use cardOffset, so the caller's cardOffset
                // alone shifts the card ids of this run.
                const auto rows = PictureNoteWriter::write(tx, deck->value("id").toLongLong(), pieces, 0, cardOffset);
                if (!rows.ok())
                    throw Refused { rows.message, rows.kind };
                written.deck = *deck;
                written.cards = int(rows.data.size());
            });
        } catch (const Refused& refused) {
            return ResultOf<int>::error(refused.message, refused.kind);
        } catch (const std::exception& e) {
            applog::e(QStringLiteral("pdf run: cards not written: %1").arg(QString::fromUtf8(e.what())));
            return ResultOf<int>::error(changeLangeString("保存失败"), ErrorKind::Storage);
        }
        jobsteps::reached("pdf run: committed");
        return ResultOf<int>::success(written.cards);
    });
    if (!made.ok())
        return ResultOf<Written>::error(made.message, made.kind);
    return ResultOf<Written>::success(written);
}

}

#pragma once

#include "common/Result.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class DbService;

// Writes many new notes at once (text and spreadsheet imports): one note per piece of fields,
// each with one new card in the deck. The run is one transaction with two prepared statements
// used for every piece and the ids taken in one block; a piece the database refuses is left
// out (with its note, when only its card was refused) and the others are kept.
class BulkCardWriter
{
public:
    struct Outcome
    {
        int written = 0;
        QList<int> skipped; // indexes of the pieces left out

        // "批量制卡成功", or how many pieces were left out, in the language shown.
        QString message() const;
    };

    // Pieces handled so far, of all; called now and then during the run and once at its end.
    using Progress = std::function<void(qsizetype done, qsizetype total)>;

    // Note i gets the id base + i and its card base + 34 + i (base: now in epoch milliseconds),
    // moved up by the id allocator where those are taken. A note's sort field is its entry of
    // sortFields when given, else its first non-empty field. A failure of the whole run (nothing
    // written) carries the text to show.
    static ResultOf<Outcome> write(DbService& db, const QList<QStringList>& pieces, qint64 modelId, qint64 deckId,
        const QStringList& sortFields = {}, const Progress& progress = {});
};

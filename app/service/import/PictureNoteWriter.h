#pragma once

#include "common/Result.h"

#include <QList>
#include <QString>

class DbService;

// Writes question-and-answer notes whose front is a picture (the cover editor, the PDF import):
// each note with its one new card in the deck, all of them in one transaction.
class PictureNoteWriter
{
public:
    static constexpr qint64 kQuestionAnswerModelId = 1000000000000LL;

    struct Piece
    {
        QString front; // the first field; the second field stays empty
        QString sfld;
    };
    struct Written
    {
        qint64 noteId = 0;
        qint64 cardId = 0;
    };

    // Note i gets now (epoch milliseconds) + noteOffset + i and its card now + cardOffset + i,
    // moved up by the id allocator where those are taken. All or nothing: a failure writes no
    // row and carries the text to show.
    static ResultOf<QList<Written>> write(
        DbService& db, qint64 deckId, const QList<Piece>& pieces, qint64 noteOffset, qint64 cardOffset);

    // The front of a page picture: the picture in a figure, then one space.
    static QString pictureFront(const QString& imageName);
};

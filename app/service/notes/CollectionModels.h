#pragma once

#include "service/notes/NoteType.h"

#include <QHash>
#include <QString>
#include <memory>
#include <optional>

// The note types and deck names held as JSON text in the collection row. The last decoded
// text is remembered (per thread), so rendering card after card decodes only when the text
// has changed; a changed text is always decoded afresh.
class CollectionModels {
public:
    using NoteTypes = QHash<QString, NoteType>;
    using DeckNames = QHash<QString, QString>;

    // Keyed by the decimal text of the note type id (the member names of "models").
    static std::shared_ptr<const NoteTypes> noteTypes(const QString& modelsJson);
    // Deck names keyed by the decimal text of the deck id (the member names of "decks").
    static std::shared_ptr<const DeckNames> deckNames(const QString& decksJson);

    static NoteTypes decodeNoteTypes(const QString& modelsJson);
    static DeckNames decodeDeckNames(const QString& decksJson);
};

#pragma once

#include "service/cards/CompiledTemplate.h"
#include "service/notes/NoteType.h"

#include <memory>

// The compiled templates cards are rendered from, kept per thread: one entry per note type id
// and template, made from the note type as it stood at one `mod`. A note type edited since
// (another mod, other template texts or fields) gets a new entry in place of the old one.
class CardTemplateCache {
public:
    struct Entry {
        qint64 mod = 0;
        QString qfmt;
        QString afmt;
        QStringList fieldNames;
        CompiledTemplate question;
        CompiledTemplate answer;
    };

    // The compiled front and back of the note type's template at `templateIndex` (a valid index).
    static std::shared_ptr<const Entry> forTemplate(const NoteType& noteType, int templateIndex);
    // The keys of the dictionaries of the note type's cards, in their order.
    static QStringList dictionaryKeys(const NoteType& noteType);
};

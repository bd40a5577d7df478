#pragma once

#include "common/OrderedJson.h"

#include <QHash>
#include <QString>
#include <optional>

// Merges a package's deck records, note types and options groups into the collection row's
// JSON members. Pure: no database, no clock (now is given), so every case is a table entry.
class PackageMerge {
public:
    struct Members {
        OJson decks = OJson::object();
        OJson models = OJson::object();
        OJson dconf = OJson::object();
    };

    struct Outcome {
        Members merged;
        // Package deck id -> the id its cards go to: itself, the local deck of that name, or a
        // new id when a local deck of another name has its id.
        QHash<qint64, qint64> deckIdMap;
        // Package note type id -> the id its notes get: itself when the collection lacks it or
        // has the same type (same fields and templates), else a new id.
        QHash<qint64, qint64> modelIdMap;
        // The deck a marketplace cover belongs to: the last merged top-level deck other than
        // deck 1, preferring decks created for missing parents.
        std::optional<qint64> coverDeckId;
        // Ids of the deck records written (package decks and created parents).
        QList<qint64> writtenDeckIds;
        // Ids of the note type records written from the package (added, or a newer copy of the
        // collection's own); the collection's records it kept are not among them.
        QList<qint64> writtenModelIds;
    };

    // The built-in note types, which a package never replaces when the collection has them.
    static bool isBuiltInModelId(qint64 id);

    // Same id, same fields (by name, in order) and as many templates: the same note type.
    static bool isSameNoteType(const OJson& a, const OJson& b);

    // A record of the package replaces the collection's record of the same id only when it was
    // changed later ("mod"): re-importing an older export never rewinds the user's edits.
    // Throws std::invalid_argument when a member is not a JSON object.
    static Outcome merge(const Members& local, const Members& package, qint64 nowMilliseconds);

    // Every value of "new"."delays" of every group becomes an integer (truncated toward zero).
    static void truncateNewDelays(OJson& dconf);
};

#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

class Preferences;

// The cover of a marketplace deck after its package was imported: the imported top deck gets
// the resource's cover in "deckSet", and the server is told.
class ImportCover {
public:
    // With a cover and a deck: writes {"cover", "colorIndex"} under the deck's id in "deckSet"
    // (colorIndex 0, or 10086 when "deckSet" did not exist) and
    // posts "api/resource/ResourceCoverImageSetup" without waiting for it.
    static void apply(Preferences& preferences, const QString& cover, std::optional<qint64> deckId);
};

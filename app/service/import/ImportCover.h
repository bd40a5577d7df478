#pragma once

#include <QtGlobal>
#include <optional>

class Preferences;

// The cover of a marketplace deck after its package was imported: the imported top deck gets
// the resource's cover (globals::importCoverImage) in "deckSet", and the server is told.
class ImportCover {
public:
    // With a cover set and a deck: writes {"cover", "colorIndex"} under the deck's id in "deckSet"
    // (colorIndex 0, or 10086 when "deckSet" did not exist), reloads globals::deckSetJson and
    // posts "api/resource/ResourceCoverImageSetup" without waiting for it. The cover is cleared
    // in every case.
    static void apply(Preferences& preferences, std::optional<qint64> deckId);
};

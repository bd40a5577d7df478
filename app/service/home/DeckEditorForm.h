#pragma once

#include "common/Result.h"

#include <QString>
#include <QVariantMap>
#include <optional>

class DeckSetPreferences;
class DecksService;

// What the deck editor holds and saves: the name, the colour label and the cover of a new
// deck or of an existing top-level deck. The name goes to the deck service; label and cover go
// into the cover store, whose whole map the editor then uploads.
class DeckEditorForm {
public:
    static constexpr int kUploadedCover = 100;

    // Edit mode when a deck record is given: name, label and cover from the deck and its
    // stored entry. Create mode otherwise: nothing chosen yet.
    static DeckEditorForm open(const std::optional<QVariantMap>& deck, const DeckSetPreferences& looks);

    std::optional<QVariantMap> deck;
    QString name;
    int colorIndex = 10086; // 1-7 a label, 0 no label, 10086 nothing chosen
    int imageIndex = 10086; // 0-5 a built-in cover, 100 the uploaded picture, 10086 nothing chosen
    QString customCoverUrl;

    bool isEditing() const { return deck.has_value(); }
    // {"cover", "colorIndex"} as stored for the deck.
    QVariantMap entry() const;

    struct Saved {
        ResultOf<bool> result; // the deck service's refusal, shown by the editor
        qint64 deckId = 0;
        QString mapText; // the whole cover map to upload
    };
    // Creates or renames the deck, remembers a created deck among the user's own and stores
    // the entry. Nothing is stored when the deck service refuses.
    Saved save(DecksService& decks, DeckSetPreferences& looks) const;

    // The extension for the copy of a picked picture, from the file name only and in lower
    // case; null for a name that is not a known picture type.
    static std::optional<QString> pictureExtension(const QString& path);
};

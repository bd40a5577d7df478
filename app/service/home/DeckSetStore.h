#pragma once

#include "service/decks/DecksModel.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <optional>

// One deck's cover and colour label as the cover store keeps them.
struct DeckSetEntry {
    // "" or a five-character text: the default picture; "1" to "6": a built-in cover; "http...":
    // an uploaded picture.
    QString cover;
    // 1 to 7: a label of the colour table; anything else draws no label.
    int colorIndex = 0;
};

// The store of deck covers and colour labels: the preference "deckSet" (deck id as text ->
// {"cover", "colorIndex"}). Values keep the type they came
// with (the editor writes texts, the server may send numbers); every reader accepts both.
class DeckSetStore {
public:
    static constexpr int kColorCount = 7;
    static constexpr int kNoLabelYet = 10086;
    static constexpr const char* kNoCoverYet = "10087";

    // A number as it is, a text by its integer parse; 0 when missing or not a number.
    static int colorIndexOf(const QVariant& value);
    // The decoded map; empty when absent or not a JSON object.
    static QVariantMap decode(const std::optional<QString>& json);
    static QString encode(const QVariantMap& map);
    static DeckSetEntry entryOf(const QVariantMap& map, qint64 deckId);
    static DeckSetEntry entryOf(const std::optional<QString>& json, qint64 deckId);
    // Whether a cover text shows the default picture.
    static bool isDefaultCover(const QString& cover);
    // Whether the colour index draws a label.
    static bool isLabel(int colorIndex) { return colorIndex >= 1 && colorIndex <= kColorCount; }
    // Fill and border colour of a label, "#RRGGBB"; empty for an index outside 1 to 7.
    static QString fillColor(int colorIndex);
    static QString borderColor(int colorIndex);

    // The server's copy merged into the local map: each deck the server names takes the
    // server's entry (a later entry of the same deck wins), decks only the local map names
    // keep their entry and are listed in localOnly. Null when data is not an object.
    struct Merged {
        QVariantMap map;
        QStringList localOnly;
    };
    static std::optional<Merged> mergeDownload(const QVariantMap& local, const QVariant& data);

    // The preference as text (null when absent).
    static std::optional<QString> localText();
    // Writes the map to the preference.
    static void store(const QVariantMap& map);

    // The home list's colour filter: colour 0 lists every deck; another lists the decks whose
    // entry carries that label. The totals count the listed decks only.
    struct Listed {
        QList<DecksModel> decks;
        qint64 todayNewTotal = 0;
        qint64 todayReviewTotal = 0;
    };
    static Listed filterDecks(const QList<DecksModel>& decks, const QVariantMap& deckSet, int colorIndex);
};

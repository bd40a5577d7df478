#pragma once

#include <QString>
#include <nlohmann/json.hpp>
#include <vector>

// Today's study counters of a deck tree inside the decks member of the collection row: each
// deck record holds newToday and revToday as [day index, count].
class DeckCounters {
public:
    // Raises the counter of the deck named studiedName and of each of its sub-decks ("name::"),
    // not of its parents or of decks that merely share the prefix. A counter of another day
    // restarts at 1; a missing or malformed one counts as [today, 0]. Returns the member keys
    // of the records raised.
    static std::vector<std::string> raise(nlohmann::ordered_json& decks, const QString& studiedName,
        const char* counterKey, int today, qint64 nowSeconds);

    // Takes back one count from each of the given records when its counter still belongs to
    // the given day; a counter that has since rolled over is left alone.
    static void lower(nlohmann::ordered_json& decks, const std::vector<std::string>& deckKeys,
        const char* counterKey, int day, qint64 nowSeconds);

    static bool inTree(const QString& deckName, const QString& studiedName);
};

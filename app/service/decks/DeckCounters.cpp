/*
 * Keeps each deck record's per-day counters of the decks JSON object in step with study. raise
 * adds one to the counter of a deck and of every record under it, starting a fresh [today, 0]
 * first when the stored day differs. It returns the member keys it touched so that lower can later
 * take back exactly those counts, but only while they still carry the same day. Both stamp each
 * changed record's mod with the given time.
 */
#include "service/decks/DeckCounters.h"

namespace {

using json = nlohmann::ordered_json;

// Only the first two elements are checked, so [12, 3, 9] counts as a counter while [12] or ["12",
// 3] do not and get rewritten.
bool isCounter(const json& value)
{
    return value.is_array() && value.size() >= 2 && value[0].is_number_integer()
        && value[1].is_number_integer();
}

}

bool DeckCounters::inTree(const QString& deckName, const QString& studiedName)
{
    return deckName == studiedName || deckName.startsWith(studiedName + "::");
}

std::vector<std::string> DeckCounters::raise(
    json& decks, const QString& studiedName, const char* counterKey, int today, qint64 nowSeconds)
{
    std::vector<std::string> raised;
    if (!decks.is_object())
        return raised;
    for (auto& [key, record] : decks.items()) {
        if (!record.is_object() || !record.contains("name") || !record["name"].is_string())
            continue;
        if (!inTree(QString::fromStdString(record["name"].get<std::string>()), studiedName))
            continue;
        // operator[] creates the member as null when it is absent; null fails isCounter and
        // becomes [today, 0].
        json& counter = record[counterKey];
        if (!isCounter(counter) || counter[0].get<qint64>() != today)
            counter = json::array({ today, 0 });
        counter[1] = counter[1].get<qint64>() + 1;
        record["mod"] = nowSeconds;
        raised.push_back(key);
    }
    return raised;
}

void DeckCounters::lower(
    json& decks, const std::vector<std::string>& deckKeys, const char* counterKey, int day, qint64 nowSeconds)
{
    if (!decks.is_object())
        return;
    for (const std::string& key : deckKeys) {
        auto found = decks.find(key);
        if (found == decks.end() || !found->is_object())
            continue;
        json& counter = (*found)[counterKey];
        // Skipping a count of zero keeps the counter from going below 0 when a record is lowered
        // twice.
        if (!isCounter(counter) || counter[0].get<qint64>() != day || counter[1].get<qint64>() <= 0)
            continue;
        counter[1] = counter[1].get<qint64>() - 1;
        (*found)["mod"] = nowSeconds;
    }
}

#pragma once

#include "service/home/DeckSetStore.h"

#include <QString>
#include <QStringList>
#include <optional>

class Preferences;

// The deck covers, colour labels and the user's own decks as the preferences keep them:
// "deckSet" (deck id as text -> {"cover", "colorIndex"}) and "creatDeckIds" (the ids of the
// decks made on this device, as texts). Read from the store each time, so every screen sees
// what the last writer stored.
class DeckSetPreferences {
public:
    explicit DeckSetPreferences(Preferences& store)
        : m_store(store)
    {
    }

    // "deckSet" as stored; null when absent.
    std::optional<QString> text() const;
    QVariantMap map() const { return DeckSetStore::decode(text()); }
    // The deck's entry; an empty one when "deckSet" is absent or does not name the deck.
    DeckSetEntry entryOf(qint64 deckId) const;
    // Writes the whole map as "deckSet"; false when the store could not write it.
    bool store(const QVariantMap& map);

    // "creatDeckIds"; empty when absent.
    QStringList ownDeckIds() const;
    bool isOwnDeck(qint64 deckId) const { return ownDeckIds().contains(QString::number(deckId)); }
    // Adds the deck to "creatDeckIds" unless it is there already.
    void addOwnDeck(qint64 deckId);

private:
    Preferences& m_store;
};

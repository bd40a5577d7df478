/*
 * Reads and writes the "deckSet" and "creatDeckIds" preferences of the given store, using
 * DeckSetStore for the JSON.
 */
#include "service/home/DeckSetPreferences.h"

#include "common/Preferences.h"

std::optional<QString> DeckSetPreferences::text() const
{
    return m_store.getString(QStringLiteral("deckSet"));
}

DeckSetEntry DeckSetPreferences::entryOf(qint64 deckId) const
{
    const std::optional<QString> stored = text();
    // A missing preference yields a default entry without any decoding.
    return stored ? DeckSetStore::entryOf(stored, deckId) : DeckSetEntry();
}

bool DeckSetPreferences::store(const QVariantMap& map)
{
    return m_store.setString(QStringLiteral("deckSet"), DeckSetStore::encode(map));
}

QStringList DeckSetPreferences::ownDeckIds() const
{
    return m_store.getStringList(QStringLiteral("creatDeckIds")).value_or(QStringList());
}

void DeckSetPreferences::addOwnDeck(qint64 deckId)
{
    // The list is read, appended at the end and written back whole; an id that is already present
    // leaves the store untouched.
    QStringList own = ownDeckIds();
    const QString id = QString::number(deckId);
    if (own.contains(id))
        return;
    own.append(id);
    m_store.setStringList(QStringLiteral("creatDeckIds"), own);
}

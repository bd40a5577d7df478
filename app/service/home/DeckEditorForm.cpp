/*
 * Builds the deck editor's state from a deck record and the stored cover map, turns it back into
 * an entry, and saves it. save calls the deck service first and writes the cover map only once the
 * deck exists under its name, then returns the encoded map.
 */
#include "service/home/DeckEditorForm.h"

#include "service/decks/DecksService.h"
#include "service/home/DeckSetPreferences.h"
#include "service/home/DeckSetStore.h"

#include <QFileInfo>

DeckEditorForm DeckEditorForm::open(const std::optional<QVariantMap>& deck, const DeckSetPreferences& looks)
{
    DeckEditorForm form;
    if (!deck)
        return form;
    form.deck = deck;
    const QVariantMap map = looks.map();
    const qint64 id = deck->value("id").toLongLong();
    if (map.contains(QString::number(id))) {
        const DeckSetEntry entry = DeckSetStore::entryOf(map, id);
        if (!entry.cover.isEmpty()) {
            // A cover starting with "http" is the uploaded picture's address; a number is 1-based,
            // so "3" gives imageIndex 2, and other text gives 10086.
            if (entry.cover.startsWith(QLatin1String("http"))) {
                form.customCoverUrl = entry.cover;
                form.imageIndex = kUploadedCover;
            } else {
                bool ok = false;
                const int number = entry.cover.toInt(&ok);
                form.imageIndex = ok ? number - 1 : 10086;
            }
        }
        form.colorIndex = entry.colorIndex;
    }
    form.name = deck->value("name").toString();
    return form;
}

QVariantMap DeckEditorForm::entry() const
{
    // The inverse of open: imageIndex 2 is stored as "3" and kUploadedCover as the address; the
    // label is stored as text.
    const QString cover = imageIndex == kUploadedCover ? customCoverUrl : QString::number(imageIndex + 1);
    return { { "cover", cover }, { "colorIndex", QString::number(colorIndex) } };
}

DeckEditorForm::Saved DeckEditorForm::save(DecksService& decks, DeckSetPreferences& looks) const
{
    Saved saved;
    saved.result = ResultOf<bool>::success(true);
    if (deck) {
        const QString current = deck->value("name").toString();
        if (name != current) {
            saved.result = decks.renamedecks(current, name);
            // A positive code is a refusal, and nothing is written to the cover store.
            if (saved.result.code > 0)
                return saved;
        }
        saved.deckId = deck->value("id").toLongLong();
    } else {
        const ResultOf<QVariantMap> created = decks.createDecks(name, QString());
        saved.result = created.with(true);
        if (!created.ok())
            return saved;
        // The created record itself: the typed name may differ from the stored one (spaces).
        saved.deckId = created.data.value("id").toLongLong();
        // Without an id the entry could not be keyed, so the deck is neither remembered nor given
        // an entry.
        if (saved.deckId == 0)
            return saved;
        looks.addOwnDeck(saved.deckId);
    }

    // The map is read again just before writing, so entries stored meanwhile by other screens are
    // kept.
    QVariantMap map = looks.map();
    map.insert(QString::number(saved.deckId), entry());
    looks.store(map);
    saved.mapText = DeckSetStore::encode(map);
    return saved;
}

std::optional<QString> DeckEditorForm::pictureExtension(const QString& path)
{
    static const QStringList allowed { "png", "jpg", "jpeg", "gif", "webp", "bmp" };
    // The text after the last dot, in lower case: "Photo.JPG" gives "jpg", and "a.tar.gz" gives
    // "gz", which is refused.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (!allowed.contains(suffix))
        return std::nullopt;
    return suffix;
}

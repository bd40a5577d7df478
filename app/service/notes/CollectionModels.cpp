#include "service/notes/CollectionModels.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

template <typename T> struct Memo {
    QString text;
    std::shared_ptr<const T> value;
};

template <typename T, typename Decode>
std::shared_ptr<const T> remembered(Memo<T>& memo, const QString& text, Decode decode)
{
    // The same shared text is the common case; otherwise compare the contents.
    if (memo.value && memo.text.isSharedWith(text))
        return memo.value;
    if (!memo.value || memo.text != text)
        memo.value = std::make_shared<const T>(decode(text));
    // Equal text read afresh (the collection row read again after a commit) is kept too, so the
    // looks that follow compare a pointer instead of the whole text each time.
    memo.text = text;
    return memo.value;
}

QJsonObject decodeObject(const QString& json)
{
    return QJsonDocument::fromJson(json.toUtf8()).object();
}

} // namespace

CollectionModels::NoteTypes CollectionModels::decodeNoteTypes(const QString& modelsJson)
{
    NoteTypes types;
    const QJsonObject models = decodeObject(modelsJson);
    for (auto it = models.begin(); it != models.end(); ++it) {
        if (it.value().isObject())
            types.insert(it.key(), NoteType::fromJson(it.value().toObject()));
    }
    return types;
}

CollectionModels::DeckNames CollectionModels::decodeDeckNames(const QString& decksJson)
{
    DeckNames names;
    const QJsonObject decks = decodeObject(decksJson);
    for (auto it = decks.begin(); it != decks.end(); ++it) {
        if (it.value().isObject())
            names.insert(it.key(), it.value().toObject().value(QLatin1String("name")).toString());
    }
    return names;
}

std::shared_ptr<const CollectionModels::NoteTypes> CollectionModels::noteTypes(const QString& modelsJson)
{
    thread_local Memo<NoteTypes> memo;
    return remembered(memo, modelsJson, decodeNoteTypes);
}

std::shared_ptr<const CollectionModels::DeckNames> CollectionModels::deckNames(const QString& decksJson)
{
    thread_local Memo<DeckNames> memo;
    return remembered(memo, decksJson, decodeDeckNames);
}

#pragma once

#include "common/Result.h"
#include "service/notes/NoteType.h"

#include <QList>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>
#include <utility>

// Insertion-ordered keys and values a template is rendered against: the note type's fields,
// then "Tags", "Title", "Deck", "Subdeck" and "Card".
using FieldDictionary = QList<std::pair<QString, QString>>;

struct CardRenderOptions {
    bool backShowsFront = false;
    bool randomCoverMode = false;
    // Random cover takes one number from this generator (null: from the global one) and covers
    // each note field from a stream of that number and the field's position, so a field covers
    // the same words whichever other fields are covered.
    QRandomGenerator* random = nullptr;
};

// Renders one card from the rows as read. Touches no database and no global state, so the
// same inputs always give the same pages (random cover aside).
class CardRenderer {
public:
    struct RenderedTemplate {
        QString html;
        QStringList mediaList;
    };

    // The view card of a card: every member but "bAtCardsList", which needs the database.
    // deckName is empty when the collection has no record of the card's deck.
    static ResultOf<QVariantMap> renderViewCard(const QVariantMap& card, const QVariantMap& note,
        const NoteType& noteType, const std::optional<QString>& deckName,
        const CardRenderOptions& options = {});

    // `valueOf`, when given, receives per key the index in `values` of the value the key holds,
    // or -1 (a built-in key, a blanked or missing field).
    static FieldDictionary buildFieldDictionary(const NoteType& noteType, const QStringList& values, int ord,
        const QString& tags, const QString& deckName, const QString& templateName,
        QList<qsizetype>* valueOf = nullptr);
    static RenderedTemplate renderTemplate(
        const QString& templateText, const FieldDictionary& fields, const QVariantMap& card);
    // The front and back pages from the rendered front (Q) and back (A) templates.
    static std::pair<QString, QString> assemblePages(const QString& q, const QString& a, bool backShowsFront);

    // Ids of the cards linked from a note's fields, in order, duplicates kept.
    static QStringList findCardLinks(const QString& flds);
    // The text that marks a link to the card inside a note's fields.
    static QString cardLinkMarker(qint64 cardId);
    // The value with random pieces of its visible text covered, drawn from `seed`.
    static QString randomCover(const QString& value, quint64 seed);
    // The seed random cover uses for the note's field at `fieldIndex` on a card that took
    // `cardSeed`.
    static quint64 coverSeed(quint64 cardSeed, int fieldIndex);
    static QString coverClozes(const QString& value);
    static QString soundMarkup(const QString& text, QStringList* mediaList);
    // What "{{hint:key}}" shows for a non-empty value.
    static QString hintBlock(const QString& key, const QString& value);
    // What "{{type:key}}" shows: the answer box of the card.
    static QString typeInBox(const QVariantMap& card);
    // A media name that may be referenced: MediaName::isSafe, so it stays in the user folder.
    static bool isSafeMediaName(const QString& name);
};

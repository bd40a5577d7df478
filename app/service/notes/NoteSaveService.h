#pragma once

#include "common/Result.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

class DbService;
class Preferences;

// What the card editor writes: the field list it hands to its page, the reading of the page's
// answer, and the save of a new or an edited note with its card, the deck's stamp and the
// collection's stamps in one transaction.
class NoteSaveService
{
public:
    // Built-in note types whose "options" field is stored as plain text.
    static constexpr qint64 kChoiceModelId = 1000000000003LL;
    static constexpr qint64 kChoiceModelId2 = 1701364758755LL;

    // One entry per field of the note type: {"name", "value", "placeholder"}; the values are
    // the entries of flds split at 0x1F by position ("" where flds has none, and in create mode).
    static QVariantList fieldList(const QVariantMap& model, const std::optional<QString>& flds);
    // The argument of the page's passParametersApp: {"tplId", "tplName", "data"}.
    static QVariantMap pageParameters(const QVariantMap& model, const std::optional<QString>& flds);

    // The page's onSavedH5 answer, {"message": {"data": [{"name", "value"}, ...]}}, read as one
    // value per field of the note type (by position). A failure carries the text to show.
    static ResultOf<QStringList> readPageResult(const QVariant& result, int fieldCount);

    struct Fields
    {
        QString flds;
        QString sfld;
    };
    // flds joins the values with 0x1F (the choice types' "options" stripped of markup); sfld
    // is the plain text of the first non-empty value.
    static Fields composeFields(const QVariantMap& model, const QStringList& values);

    struct Request
    {
        QVariantMap model; // the note type the note is written with
        qint64 deckId = 0; // the deck the card goes to
        QStringList tags;
        QStringList values; // one per field of model
        // Edit mode: the card row and its note; create mode when cardId is 0.
        qint64 cardId = 0;
        qint64 noteId = 0;
    };
    struct Saved
    {
        qint64 noteId = 0;
        qint64 cardId = 0;
    };
    // Writes the note and card, stamps the deck record (read fresh, only its "mod" changes)
    // and the collection row, all or nothing; then marks the collection as waiting for sync
    // (in the given store) and refreshes the cached collection row.
    static ResultOf<Saved> save(DbService& db, Preferences& preferences, const Request& request);

    static QString joinTags(const QStringList& tags);
    static QStringList splitTags(const QString& tags);
};

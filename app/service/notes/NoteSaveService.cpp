/*
 * Converts between a note type's map and the editor page's field data, and writes notes to the
 * collection. pageParameters builds the page input from a model and the stored `flds` text;
 * readPageResult checks the page's JSON answer and takes one value per field; composeFields joins
 * those values back into `flds` and derives the sort field. save writes or updates the note and
 * its card, stamps the deck within one operation, and marks the preferences for sync when it
 * succeeds. Tags are stored joined by "::".
 */
#include "service/notes/NoteSaveService.h"

#include "service/notes/NoteTags.h"

#include "common/Log.h"
#include "common/OrderedJson.h"
#include "common/Preferences.h"
#include "common/StringUtil.h"
#include "common/TimeUtil.h"
#include "common/Translations.h"
#include "service/collection/DbService.h"
#include "service/collection/Operation.h"
#include "service/decks/DeckEditor.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Separates field values inside `flds`, so a value that holds this character is split there when
// read back.
const QChar kFieldSeparator(0x1f);
const QString kTagSeparator = QStringLiteral("::");

QVariantList modelFields(const QVariantMap& model) { return model.value("flds").toList(); }

qint64 modelId(const QVariantMap& model) { return model.value("id").toLongLong(); }

}

QString NoteSaveService::joinTags(const QStringList& tags) { return tags.join(kTagSeparator); }

QStringList NoteSaveService::splitTags(const QString& tags)
{
    // Text that NoteTags takes as blank-separated goes to its splitter; otherwise "::" splits it,
    // and empty text gives no tags rather than one empty tag.
    if (NoteTags::isBlankSeparated(tags))
        return NoteTags::split(tags);
    return tags.isEmpty() ? QStringList() : tags.split(kTagSeparator);
}

QVariantList NoteSaveService::fieldList(const QVariantMap& model, const std::optional<QString>& flds)
{
    // With no stored text every field gets an empty value; stored values beyond the model's field
    // count are dropped, and missing ones become empty. For example, two fields and "a" give "a"
    // and "".
    const QStringList values = flds ? flds->split(kFieldSeparator) : QStringList();
    QVariantList list;
    const QVariantList fields = modelFields(model);
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const QVariantMap field = fields.at(i).toMap();
        // A missing placeholder key falls back to the default prompt text; any value that is
        // present is turned into text, even an empty one.
        const QVariant placeholder = field.value("placeholder");
        list.append(QVariantMap {
            { "name", field.value("name").toString() },
            { "value", i < values.size() ? values.at(i) : QString() },
            { "placeholder", placeholder.isValid() ? placeholder.toString() : QStringLiteral("请输入内容") },
        });
    }
    return list;
}

QVariantMap NoteSaveService::pageParameters(const QVariantMap& model, const std::optional<QString>& flds)
{
    return {
        { "tplId", modelId(model) },
        { "tplName", model.value("name").toString() },
        { "data", fieldList(model, flds) },
    };
}

ResultOf<QStringList> NoteSaveService::readPageResult(const QVariant& result, int fieldCount)
{
    const QString unreadable = changeLangeString("保存失败");
    // Any answer that is not a QString, including an invalid QVariant, fails with the same shown
    // text; only the log line tells the cases apart.
    if (result.typeId() != QMetaType::QString) {
        applog::e(QStringLiteral("editor: the page's answer is not a text"));
        return ResultOf<QStringList>::error(unreadable);
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(result.toString().toUtf8(), &error);
    // On a failed parse this lookup yields an undefined value, so the parse error can be checked
    // afterwards together with the shape.
    const QJsonValue data = document.object().value("message").toObject().value("data");
    if (error.error != QJsonParseError::NoError || !data.isArray()) {
        applog::e(QStringLiteral("editor: the page's answer is not the expected JSON"));
        return ResultOf<QStringList>::error(unreadable);
    }
    const QJsonArray items = data.toArray();
    // Extra items are allowed; only the first fieldCount are read.
    if (items.size() < fieldCount) {
        applog::e(QStringLiteral("editor: the page answered %1 fields of %2").arg(items.size()).arg(fieldCount));
        return ResultOf<QStringList>::error(unreadable);
    }
    QStringList values;
    for (int i = 0; i < fieldCount; ++i) {
        const QJsonValue value = items.at(i).toObject().value("value");
        // A missing or null value counts as an empty field, while a number, boolean, array or
        // object refuses the whole answer.
        if (!value.isString() && !value.isUndefined() && !value.isNull())
            return ResultOf<QStringList>::error(unreadable);
        values.append(value.toString());
    }
    return ResultOf<QStringList>::success(values);
}

NoteSaveService::Fields NoteSaveService::composeFields(const QVariantMap& model, const QStringList& values)
{
    const qint64 id = modelId(model);
    const bool choiceType = id == kChoiceModelId || id == kChoiceModelId2;
    const QVariantList fields = modelFields(model);
    QStringList entries;
    QString sort;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        QString value = i < values.size() ? values.at(i) : QString();
        // Only for the two choice types, and only in the field named "options", are HTML tags
        // removed before storing.
        if (choiceType && fields.at(i).toMap().value("name").toString() == QLatin1String("options"))
            value = StringUtil::removeHtmlTags(value);
        // The sort field is the first non-empty value, and its tags are removed only afterwards;
        // given values "" and "b", sfld comes from "b".
        if (sort.isEmpty())
            sort = value;
        entries.append(value);
    }
    return { entries.join(kFieldSeparator), StringUtil::removeHtmlTags(sort) };
}

ResultOf<NoteSaveService::Saved> NoteSaveService::save(DbService& db, Preferences& preferences, const Request& request)
{
    const Fields fields = composeFields(request.model, request.values);
    const QString tags = joinTags(request.tags);
    const qint64 mid = modelId(request.model);
    // A cardId of 0 means a new note and card; any other id edits the existing pair.
    const bool editing = request.cardId != 0;
    Saved saved { request.noteId, request.cardId };
    ResultOf<Saved> outcome = Operation::run<Saved>(db, { "saving a note", "保存失败" }, [&](DbService& tx) {
        const qint64 nowSecond = TimeUtil::nowSecond();
        if (editing) {
            // The card row changes, and is stamped, only when it moves to another deck: a stamp
            // alone would make this device's copy, with the schedule it had, win the next sync
            // over an answer given to the card on another device.
            const std::optional<QVariantMap> card = tx.queryOne("cards", "id = ?", { request.cardId }, { "did" });
            if (card && card->value("did").toLongLong() != request.deckId)
                tx.update("cards", { { "mod", nowSecond }, { "did", request.deckId } }, "id = ?", { request.cardId });
            const int notes = tx.update("notes",
                { { "mod", nowSecond }, { "flds", fields.flds }, { "sfld", fields.sfld }, { "mid", mid },
                    { "tags", tags } },
                "id = ?", { request.noteId });
            // The check follows the writes, so throwing here fails the whole operation together
            // with the deck move and the note update.
            if (!card || notes != 1)
                throw DbError(QStringLiteral("the edited note or card no longer exists"));
        } else {
            saved.noteId = tx.newId("notes");
            saved.cardId = tx.newId("cards", TimeUtil::nowMilliseconds() + 34);
            tx.insert("notes",
                { { "id", saved.noteId }, { "guid", tx.newGuid() }, { "mid", mid }, { "mod", nowSecond },
                    { "usn", 0 }, { "tags", tags }, { "flds", fields.flds }, { "sfld", fields.sfld },
                    { "csum", 0 }, { "flags", 0 }, { "data", "" } });
            tx.insert("cards",
                { { "id", saved.cardId }, { "nid", saved.noteId }, { "did", request.deckId }, { "ord", 0 },
                    { "mod", nowSecond }, { "usn", 0 }, { "type", 0 }, { "queue", 0 }, { "due", 0 },
                    { "ivl", 0 }, { "factor", 0 }, { "reps", 0 }, { "lapses", 0 }, { "left", 0 },
                    { "odue", 0 }, { "odid", 0 }, { "flags", 0 }, { "data", "" } });
        }
        // The deck records are read here, inside the transaction: a copy read earlier may
        // predate an import, and writing it back would drop the decks it brought.
        bool deckFound = true;
        DeckEditor::editColDecks(tx, [&](ColDecksEdit& edit) {
            const std::string key = QString::number(request.deckId).toStdString();
            // The deck must exist as a JSON object among the collection's decks; returning false
            // leaves the deck records unwritten, and the flag carries the refusal out of the
            // callback.
            if (!edit.decks.contains(key) || !edit.decks[key].is_object()) {
                deckFound = false;
                return false;
            }
            edit.decks[key]["mod"] = nowSecond;
            edit.alsoWrite = { { "ls", edit.col.value("mod") }, { "scm", TimeUtil::nowMilliseconds() } };
            return true;
        });
        if (!deckFound) {
            // The note written above goes back with the refusal.
            applog::e(QStringLiteral("saving a note failed: the deck %1 no longer exists").arg(request.deckId));
            return ResultOf<Saved>::error(changeLangeString("记忆库不存在"), ErrorKind::Storage);
        }
        return ResultOf<Saved>::success(saved);
    });
    // Only a successful save sets syncStates; a refusal or a thrown error leaves the preference as
    // it was.
    if (outcome.ok())
        preferences.setBool("syncStates", true);
    return outcome;
}

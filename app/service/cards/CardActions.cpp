/*
 * Carries out the study pages' card actions on the database given at construction: state changes
 * on cards, tag edits on notes, remarks, and plain reads. Changes that span several rows run
 * inside db().transaction on the transaction's DbService, so their reads see their own writes. The
 * static helpers edit tag strings and today's in-memory lists without touching the database.
 */
#include "service/cards/CardActions.h"

#include "service/notes/NoteTags.h"

#include "common/TimeUtil.h"
#include "service/collection/DbService.h"
#include "service/collection/Operation.h"

#include <QRegularExpression>

namespace {
QStringList splitTags(const QString& tags) { return NoteTags::entries(tags); }

void removeById(QList<QVariantMap>& list, qint64 cardId)
{
    // Removes every row with that id, not only the first.
    list.removeIf([cardId](const QVariantMap& row) { return row.value("id").toLongLong() == cardId; });
}
}

CardActions::CardActions(DbService& db)
    : m_db(&db)
{
}

DbService& CardActions::db() const { return *m_db; }

std::optional<QVariantMap> CardActions::resetCard(qint64 cardId, bool stampMod)
{
    // odue goes too: a reset card must not carry the due day of an old lapse.
    QVariantMap values { { "queue", 0 }, { "type", 0 }, { "due", 0 }, { "ivl", 0 }, { "odue", 0 } };
    if (stampMod)
        values.insert("mod", TimeUtil::nowSecond());
    // The row is read again after the update, so a card that is gone comes back as nothing.
    db().update("cards", values, "id = ?", { cardId });
    return db().queryOne("cards", "id = ?", { cardId });
}

bool CardActions::suspendCard(qint64 cardId)
{
    // The number of updated rows tells whether the card existed.
    return db().update("cards", { { "queue", -1 }, { "mod", TimeUtil::nowSecond() } }, "id = ?", { cardId }) > 0;
}

bool CardActions::resumeCard(qint64 cardId)
{
    return db().transaction([cardId](DbService& tx) {
        const std::optional<QVariantMap> card = tx.queryOne("cards", "id = ?", { cardId }, { "type" });
        if (!card)
            return false;
        // The queue comes from the card's type: a card of type 2 goes back to queue 2.
        return tx.update("cards", { { "queue", card->value("type").toInt() }, { "mod", TimeUtil::nowSecond() } },
                   "id = ?", { cardId })
            > 0;
    });
}

bool CardActions::deleteCard(qint64 cardId)
{
    return db().transaction([cardId](DbService& tx) {
        const std::optional<QVariantMap> card = tx.queryOne("cards", "id = ?", { cardId });
        if (!card)
            return false;
        const qint64 noteId = card->value("nid").toLongLong();
        // The card is deleted before the count below, so that count sees only the note's other
        // cards.
        tx.deleteRows("cards", "id = ?", { cardId });
        tx.deleteRows("revlog", "cid = ?", { cardId });
        // A note with other cards keeps living; no card is ever left without its note.
        if (tx.count("cards", "nid = ?", { noteId }) == 0) {
            tx.deleteRows("notes", "id = ?", { noteId });
            tx.deleteRows("remarks", "nid = ?", { noteId });
        }
        return true;
    });
}

void CardActions::setFlag(qint64 cardId, int flag)
{
    // The update's row count is not returned, so a missing card is not reported.
    db().update("cards", { { "flags", flag } }, "id = ?", { cardId });
}

std::optional<QString> CardActions::setCollected(qint64 cardId, qint64 noteId, bool collected)
{
    return db().transaction([&](DbService& tx) -> std::optional<QString> {
        const qint64 now = TimeUtil::nowSecond();
        // The card's mod is stamped first, even when the tags end up unchanged.
        tx.update("cards", { { "mod", now } }, "id = ?", { cardId });
        const std::optional<QVariantMap> note = tx.queryOne("notes", "id = ?", { noteId }, { "tags" });
        if (!note)
            return std::nullopt;
        const QString tags = note->value("tags").toString();
        // Already in the wanted state: the note is neither written nor stamped.
        if (hasMarkedTag(tags) == collected)
            return tags;
        const QString updated = collected ? withMarkedTag(tags) : withoutMarkedTag(tags);
        tx.update("notes", { { "tags", updated }, { "mod", now } }, "id = ?", { noteId });
        return updated;
    });
}

bool CardActions::hasMarkedTag(const QString& tags) { return NoteTags::isFavourite(tags); }

QString CardActions::withMarkedTag(const QString& tags)
{
    if (hasMarkedTag(tags))
        return tags;
    const QString current = NoteTags::normalized(tags);
    // The tag goes in front of the normalized tags, and an empty result gives just "marked".
    return current.isEmpty() ? QStringLiteral("marked") : QStringLiteral("marked::") + current;
}

QString CardActions::withoutMarkedTag(const QString& tags)
{
    if (!hasMarkedTag(tags))
        return tags;
    // The "marked::" that collecting put in front of a tag comes off as it went on, so the other
    // tags keep their own form.
    static const QRegularExpression prefixed(QStringLiteral("(?:^|(?<=::)|(?<=\\s))marked::"));
    QString stripped = tags;
    stripped.remove(prefixed);
    if (!hasMarkedTag(stripped))
        return stripped;
    // When "marked" remains in a form the pattern does not reach, such as the last entry of
    // "a::marked", the tags are split, every "marked" entry is dropped, and the rest are rejoined
    // with "::".
    QStringList kept = splitTags(stripped);
    kept.removeAll(QStringLiteral("marked"));
    return kept.join(QStringLiteral("::"));
}

std::optional<QVariantMap> CardActions::remarkOfNote(qint64 noteId)
{
    return db().queryOne("remarks", "nid = ?", { noteId });
}

std::optional<QVariantMap> CardActions::card(qint64 cardId) { return db().queryOne("cards", "id = ?", { cardId }); }

std::optional<QVariantMap> CardActions::note(qint64 noteId) { return db().queryOne("notes", "id = ?", { noteId }); }

ResultOf<QVariantMap> CardActions::readExistingNote(qint64 noteId)
{
    return Operation::read<QVariantMap>({ "readNote", "数据出错" }, [&]() -> ResultOf<QVariantMap> {
        if (auto row = note(noteId))
            return ResultOf<QVariantMap>::success(std::move(*row));
        // A missing note becomes a NotFound result rather than an empty success.
        return ResultOf<QVariantMap>::error(QStringLiteral("找不到笔记"), ErrorKind::NotFound);
    });
}

std::optional<QVariantMap> CardActions::saveRemark(
    qint64 cardId, qint64 noteId, const std::optional<QVariantMap>& current, const QString& text)
{
    if (!current) {
        return db().transaction([&](DbService& tx) -> std::optional<QVariantMap> {
            // The remark takes the card's id; when another note's remark holds that id already,
            // it gets a fresh one instead of being lost.
            qint64 id = cardId;
            if (tx.queryOne("remarks", "id = ?", { id }, { "id" }))
                id = tx.newId("remarks");
            // The remark's mod is in milliseconds, unlike the seconds stamped on cards and notes.
            tx.insert("remarks",
                { { "id", id }, { "cid", cardId }, { "nid", noteId }, { "marks", text }, { "voices", "" },
                    { "data", "" }, { "mod", TimeUtil::nowMilliseconds() } });
            return tx.queryOne("remarks", "id = ?", { id });
        });
    }
    // An unchanged text writes nothing and returns the row the page already holds.
    if (text == current->value("marks").toString())
        return current;
    // A remark with neither text nor voices is deleted, and every remark of the note goes with it.
    if (text.isEmpty() && current->value("voices").toString().isEmpty()) {
        db().deleteRows("remarks", "nid = ?", { noteId });
        return std::nullopt;
    }
    const qint64 id = current->value("id").toLongLong();
    db().update("remarks", { { "marks", text }, { "mod", TimeUtil::nowMilliseconds() } }, "id = ?", { id });
    // Read again, so the caller holds the row as stored, with its new mod.
    return db().queryOne("remarks", "id = ?", { id });
}

void CardActions::removeFromTodayLists(DecksModel& model, qint64 cardId)
{
    removeById(model.todayNwCardList, cardId);
    removeById(model.todayRevCardList, cardId);
    removeById(model.todayLearningList, cardId);
}

void CardActions::removeFromReviewAndLearning(DecksModel& model, qint64 cardId)
{
    // The new-card list is left alone, because after a reset the card belongs there.
    removeById(model.todayRevCardList, cardId);
    removeById(model.todayLearningList, cardId);
}

ResultOf<std::optional<QVariantMap>> CardActions::readCard(qint64 cardId)
{
    return Operation::read<std::optional<QVariantMap>>({ "card read", "数据出错" }, [&] { return card(cardId); });
}

ResultOf<std::optional<QVariantMap>> CardActions::readNote(qint64 noteId)
{
    return Operation::read<std::optional<QVariantMap>>({ "note read", "数据出错" }, [&] { return note(noteId); });
}

/*
 * Runs each card action of CardActions in one logged Operation and turns its result into a
 * CardChange or Marks that the screen can store. run builds the log name and calls the action, and
 * stored re-reads the row after a queue change. A write that finds no card becomes a NotFound
 * failure with no text. Marks are read through Operation::read, then handed back in to
 * setCollected and saveRemark, which update and return them.
 */
#include "service/study/StudyCardActions.h"

#include "common/Log.h"
#include "common/Translations.h"
#include "service/cards/CardActions.h"
#include "service/collection/DbService.h"
#include "service/collection/Operation.h"

namespace {

qint64 idOf(const QVariantMap& card) { return card.value("id").toLongLong(); }

template <typename T> ResultOf<T> cardGone() { return ResultOf<T>::error(QString(), ErrorKind::NotFound); }

}

StudyCardActions::StudyCardActions(QString logName, DbService& db)
    : m_logName(std::move(logName))
    , m_db(&db)
{
}

template <typename T, typename F>
ResultOf<T> StudyCardActions::run(const char* action, const QVariantMap& card, F&& fn)
{
    // The UTF-8 bytes stay in name for the whole call, because only their pointer goes into the
    // operation; a line reads like "study: flag of card 42".
    const QByteArray name
        = QStringLiteral("%1: %2 of card %3").arg(m_logName, QString::fromLatin1(action)).arg(idOf(card)).toUtf8();
    // The DbService the operation passes in is not used; fn works through m_db.
    return Operation::run<T>(*m_db, { name.constData(), "操作失败，请重试" }, [&](DbService&) { return fn(); });
}

ResultOf<StudyCardActions::CardChange> StudyCardActions::stored(const QVariantMap& card, bool changed)
{
    if (!changed)
        return cardGone<CardChange>();
    // The caller's row keeps what it holds beyond the table's columns.
    CardChange change { card, false };
    // Stored columns overwrite the caller's values and other keys stay; when the row cannot be
    // read again the caller's row comes back unchanged, still as a success.
    if (const std::optional<QVariantMap> row = CardActions(*m_db).card(idOf(card)))
        change.card.insert(*row);
    return ResultOf<CardChange>::success(change);
}

ResultOf<StudyCardActions::CardChange> StudyCardActions::setFlag(const QVariantMap& card, int flag)
{
    return run<CardChange>("flag", card, [&] {
        CardActions(*m_db).setFlag(idOf(card), flag);
        // Only the flag: the rest of the row stays as the screen holds it.
        QVariantMap row = card;
        row["flags"] = flag;
        return CardChange { row, false };
    });
}

ResultOf<StudyCardActions::CardChange> StudyCardActions::reset(const QVariantMap& card, bool stampMod)
{
    return run<CardChange>("reset", card, [&] {
        const std::optional<QVariantMap> row = CardActions(*m_db).resetCard(idOf(card), stampMod);
        if (!row)
            return cardGone<CardChange>();
        QVariantMap merged = card;
        // Columns of the reset row replace the caller's, and keys the table lacks stay.
        merged.insert(*row);
        return ResultOf<CardChange>::success({ merged, false });
    });
}

ResultOf<StudyCardActions::CardChange> StudyCardActions::suspend(const QVariantMap& card)
{
    return run<CardChange>("suspend", card, [&] { return stored(card, CardActions(*m_db).suspendCard(idOf(card))); });
}

ResultOf<StudyCardActions::CardChange> StudyCardActions::toggleSuspended(const QVariantMap& card)
{
    if (!isSuspended(card))
        return suspend(card);
    // Resuming is logged under the same "suspend" name.
    return run<CardChange>("suspend", card, [&] { return stored(card, CardActions(*m_db).resumeCard(idOf(card))); });
}

ResultOf<StudyCardActions::CardChange> StudyCardActions::remove(const QVariantMap& card)
{
    return run<CardChange>("delete", card, [&] {
        if (!CardActions(*m_db).deleteCard(idOf(card)))
            return cardGone<CardChange>();
        // The caller's row comes back with gone set, so the screen knows which row to drop.
        return ResultOf<CardChange>::success({ card, true });
    });
}

ResultOf<StudyCardActions::Marks> StudyCardActions::marksOf(const QVariantMap& card)
{
    const QByteArray name = QStringLiteral("%1: note of card %2").arg(m_logName).arg(idOf(card)).toUtf8();
    return Operation::read<Marks>({ name.constData(), "操作失败，请重试" }, [&] {
        Marks marks;
        CardActions actions(*m_db);
        // The note is looked up by the card's nid, the remark by the note's own id.
        marks.note = actions.note(card.value("nid").toLongLong());
        // A card without its note shows as neither collected nor remarked.
        if (marks.note) {
            marks.collected = CardActions::hasMarkedTag(marks.note->value("tags").toString());
            marks.remark = actions.remarkOfNote(marks.note->value("id").toLongLong());
        }
        return marks;
    });
}

ResultOf<StudyCardActions::Marks> StudyCardActions::setCollected(
    const QVariantMap& card, Marks marks, bool collected)
{
    // Without a note nothing is written and the failure is NotFound with no text.
    if (!marks.note)
        return ResultOf<Marks>::error(QString(), ErrorKind::NotFound);
    return run<Marks>("collect", card, [&] {
        const std::optional<QString> tags
            = CardActions(*m_db).setCollected(idOf(card), marks.note->value("id").toLongLong(), collected);
        // The note's tags change only when the write returns them; collected takes the requested
        // value either way.
        if (tags)
            (*marks.note)["tags"] = *tags;
        marks.collected = collected;
        return marks;
    });
}

ResultOf<StudyCardActions::Marks> StudyCardActions::saveRemark(
    const QVariantMap& card, Marks marks, const QString& text)
{
    if (!marks.note)
        return ResultOf<Marks>::error(QString(), ErrorKind::NotFound);
    return run<Marks>("remark", card, [&] {
        // The held remark goes in with the new text, and whatever comes back replaces it in the
        // marks.
        marks.remark
            = CardActions(*m_db).saveRemark(idOf(card), marks.note->value("id").toLongLong(), marks.remark, text);
        return marks;
    });
}

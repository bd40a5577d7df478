#include "service/study/StudyCardActions.h"

#include "common/Log.h"
#include "common/Translations.h"
#include "service/cards/CardActions.h"
#include "service/collection/DbService.h"

namespace {

qint64 idOf(const QVariantMap& card) { return card.value("id").toLongLong(); }

template <typename T> ResultOf<T> cardGone() { return ResultOf<T>::error(QString(), ErrorKind::NotFound); }

}

StudyCardActions::StudyCardActions(QString logName, DbService& db)
    : m_logName(std::move(logName))
    , m_db(&db)
{
}

template <typename T>
ResultOf<T> StudyCardActions::failed(const char* action, const QVariantMap& card, const std::exception& e)
{
    applog::e(QStringLiteral("%1: %2 of card %3 failed: %4")
                  .arg(m_logName, QString::fromLatin1(action))
                  .arg(idOf(card))
                  .arg(QString::fromUtf8(e.what())));
    return ResultOf<T>::error(DbError::shownText(e, changeLangeString("操作失败，请重试")), ErrorKind::Storage);
}

ResultOf<StudyCardActions::CardChange> StudyCardActions::stored(const QVariantMap& card, bool changed)
{
    if (!changed)
        return cardGone<CardChange>();
    // The caller's row keeps what it holds beyond the table's columns.
    CardChange change { card, false };
    if (const std::optional<QVariantMap> row = CardActions(*m_db).card(idOf(card)))
        change.card.insert(*row);
    return ResultOf<CardChange>::success(change);
}

ResultOf<StudyCardActions::CardChange> StudyCardActions::setFlag(const QVariantMap& card, int flag)
{
    try {
        CardActions(*m_db).setFlag(idOf(card), flag);
    } catch (const std::exception& e) {
        return failed<CardChange>("flag", card, e);
    }
    // Only the flag: the rest of the row stays as the screen holds it.
    QVariantMap row = card;
    row["flags"] = flag;
    return ResultOf<CardChange>::success({ row, false });
}

ResultOf<StudyCardActions::CardChange> StudyCardActions::reset(const QVariantMap& card, bool stampMod)
{
    try {
        const std::optional<QVariantMap> row = CardActions(*m_db).resetCard(idOf(card), stampMod);
        if (!row)
            return cardGone<CardChange>();
        QVariantMap merged = card;
        merged.insert(*row);
        return ResultOf<CardChange>::success({ merged, false });
    } catch (const std::exception& e) {
        return failed<CardChange>("reset", card, e);
    }
}

ResultOf<StudyCardActions::CardChange> StudyCardActions::suspend(const QVariantMap& card)
{
    try {
        return stored(card, CardActions(*m_db).suspendCard(idOf(card)));
    } catch (const std::exception& e) {
        return failed<CardChange>("suspend", card, e);
    }
}

ResultOf<StudyCardActions::CardChange> StudyCardActions::toggleSuspended(const QVariantMap& card)
{
    if (!isSuspended(card))
        return suspend(card);
    try {
        return stored(card, CardActions(*m_db).resumeCard(idOf(card)));
    } catch (const std::exception& e) {
        return failed<CardChange>("suspend", card, e);
    }
}

ResultOf<StudyCardActions::CardChange> StudyCardActions::remove(const QVariantMap& card)
{
    try {
        if (!CardActions(*m_db).deleteCard(idOf(card)))
            return cardGone<CardChange>();
    } catch (const std::exception& e) {
        return failed<CardChange>("delete", card, e);
    }
    return ResultOf<CardChange>::success({ card, true });
}

ResultOf<StudyCardActions::Marks> StudyCardActions::marksOf(const QVariantMap& card)
{
    Marks marks;
    try {
        CardActions actions(*m_db);
        marks.note = actions.note(card.value("nid").toLongLong());
        // A card without its note shows as neither collected nor remarked.
        if (marks.note) {
            marks.collected = CardActions::hasMarkedTag(marks.note->value("tags").toString());
            marks.remark = actions.remarkOfNote(marks.note->value("id").toLongLong());
        }
    } catch (const std::exception& e) {
        applog::e(QStringLiteral("%1: note of card %2 not read: %3")
                      .arg(m_logName)
                      .arg(idOf(card))
                      .arg(QString::fromUtf8(e.what())));
        return ResultOf<Marks>::error(changeLangeString("操作失败，请重试"), ErrorKind::Storage);
    }
    return ResultOf<Marks>::success(marks);
}

ResultOf<StudyCardActions::Marks> StudyCardActions::setCollected(
    const QVariantMap& card, Marks marks, bool collected)
{
    if (!marks.note)
        return ResultOf<Marks>::error(QString(), ErrorKind::NotFound);
    try {
        const std::optional<QString> tags
            = CardActions(*m_db).setCollected(idOf(card), marks.note->value("id").toLongLong(), collected);
        if (tags)
            (*marks.note)["tags"] = *tags;
    } catch (const std::exception& e) {
        return failed<Marks>("collect", card, e);
    }
    marks.collected = collected;
    return ResultOf<Marks>::success(marks);
}

ResultOf<StudyCardActions::Marks> StudyCardActions::saveRemark(
    const QVariantMap& card, Marks marks, const QString& text)
{
    if (!marks.note)
        return ResultOf<Marks>::error(QString(), ErrorKind::NotFound);
    try {
        marks.remark
            = CardActions(*m_db).saveRemark(idOf(card), marks.note->value("id").toLongLong(), marks.remark, text);
    } catch (const std::exception& e) {
        return failed<Marks>("remark", card, e);
    }
    return ResultOf<Marks>::success(marks);
}

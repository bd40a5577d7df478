/*
 * Applies an answer to the shown card in one database operation, then updates today's lists, the
 * screen's card, the day counters and the mastery log, and keeps one undo record for it.
 * updateCardInfo rereads the card and refuses the answer when the stored schedule no longer
 * matches the one shown, rather than store the rating over another connection's change.
 * undoLastAnswer makes the same check against the answered state. m_busy rejects a second answer
 * or undo while one is running. The grasp and total counts are read once, and afterwards each
 * answer only adjusts them by its own change.
 */
#include "service/study/Scheduler.h"

#include "common/Log.h"
#include "common/OrderedJson.h"
#include "common/Preferences.h"
#include "common/TimeUtil.h"
#include "common/Translations.h"
#include "service/collection/DbService.h"
#include "service/collection/Operation.h"
#include "service/decks/DeckCounters.h"
#include "service/decks/DeckEditor.h"
#include "service/decks/DecksService.h"
#include "service/study/MasteryLog.h"
#include "service/study/SchedulingRules.h"

namespace {

using List = AnswerOutcome::List;

bool isGrasp(const CardSchedule& card)
{
    // Kept in step with the count query in saveCardGraspCount, whose cached grasp count is
    // adjusted by this test's change.
    return card.type == 2 && card.ivl >= 10;
}

int indexOfCard(const QList<QVariantMap>& list, qint64 cardId)
{
    for (int i = 0; i < list.size(); ++i) {
        if (list[i].value("id").toLongLong() == cardId)
            return i;
    }
    return -1;
}

// Used by undo: the copy an answer appended to the learning list is the last one with that id.
int lastIndexOfCard(const QList<QVariantMap>& list, qint64 cardId)
{
    for (int i = int(list.size()) - 1; i >= 0; --i) {
        if (list[i].value("id").toLongLong() == cardId)
            return i;
    }
    return -1;
}

}

Scheduler::Scheduler(DecksModel& deckModel, const QVariantMap& deckConf, DbService& db, Preferences& prefs)
    : m_deckModel(deckModel)
    , m_db(&db)
    , m_prefs(&prefs)
{
    setDeckConf(deckConf);
}

void Scheduler::setDeckConf(const QVariantMap& deckConf)
{
    m_deckConf = deckConf;
    // Options are parsed once here and reused for every answer until the next call.
    m_options = DeckOptions::fromMap(deckConf);
}

DbService& Scheduler::db() const
{
    return *m_db;
}

Preferences& Scheduler::prefs() const
{
    return *m_prefs;
}

QList<QVariantMap>* Scheduler::list(List which)
{
    switch (which) {
    case List::New:
        return &m_deckModel.todayNwCardList;
    case List::Review:
        return &m_deckModel.todayRevCardList;
    case List::Learning:
        return &m_deckModel.todayLearningList;
    case List::None:
        break;
    }
    // List::None gives no list; callers check for null.
    return nullptr;
}

ResultOf<QVariantMap> Scheduler::onAnswerSelected(
    QVariantMap& currentCard, qint64 seconds, const QString& label, qint64 rightMostSeconds)
{
    // A second tap (or key) while the first answer is still being applied.
    if (m_busy)
        return ResultOf<QVariantMap>::busy();
    // Recorded as the revlog row's lastIvl by the answer that follows.
    m_lastBtnIvl = rightMostSeconds;
    return updateCardInfo(currentCard, seconds, label);
}

ResultOf<QVariantMap> Scheduler::updateCardInfo(
    QVariantMap& currentCard, qint64 seconds, const QString& label)
{
    if (m_busy)
        return ResultOf<QVariantMap>::busy();
    // Each return below clears m_busy again.
    m_busy = true;

    const qint64 now = TimeUtil::nowSecond();
    const int today = db().studyDay().index;
    const qint64 cardId = currentCard.value("id").toLongLong();
    const CardSchedule shown = CardSchedule::fromRow(currentCard);

    AnswerOutcome out;
    const char* counterKey = nullptr;
    std::optional<QVariantMap> changedElsewhere;
    UndoRecord undo;
    undo.cardId = cardId;
    undo.counterDay = today;
    const ResultOf<bool> stored = Operation::run<bool>(db(), { "answering a card", "答案保存失败，请重试" }, [&](DbService& tx) {
        // Read inside the operation, so the comparison and the write see the same row.
        const std::optional<QVariantMap> stored = tx.queryOne("cards", "id = ?", { cardId });
        if (!stored)
            throw DbError(QStringLiteral("card %1 is not in the collection").arg(cardId));
        // Another connection (a sync, say) rescheduled the card while it was shown: the rating
        // was given to a state the card no longer has, and writing it would undo that change.
        const CardSchedule storedCard = CardSchedule::fromRow(*stored);
        // A suspended (or buried) card is not studied: rating it would store a state no card has.
        if (!storedCard.sameStateAs(shown) || storedCard.queue < 0) {
            changedElsewhere = *stored;
            return ResultOf<bool>::error(changeLangeString(kChangedElsewhere), ErrorKind::Invalid);
        }
        out = SchedulingRules::answer(storedCard, label, seconds, m_options, now, today);
        counterKey = out.counter == AnswerOutcome::Counter::New ? "newToday"
            : out.counter == AnswerOutcome::Counter::Review     ? "revToday"
                                                                : nullptr;
        undo.storedRow = *stored;
        undo.answered = out.card;
        // -1, 0 or +1: whether the answer takes the card into or out of the grasp count.
        undo.graspChange = int(isGrasp(out.card)) - int(isGrasp(storedCard));

        QVariantMap columns;
        out.card.writeTo(columns);
        tx.update("cards", columns, "id = ?", { cardId });
        // Unique even for two answers within one millisecond.
        undo.revlogId = tx.newId("revlog", TimeUtil::nowMilliseconds());
        tx.insert("revlog",
            { { "id", undo.revlogId }, { "cid", cardId }, { "usn", 0 }, { "ease", out.ease },
                { "ivl", out.card.ivl }, { "lastIvl", m_lastBtnIvl }, { "factor", out.card.factor },
                { "time", 0 }, { "type", out.revlogType } });
        // The names of the decks whose counter rose are kept, so undo lowers the same ones.
        if (counterKey)
            undo.raisedDecks = raiseCounters(counterKey);
        return ResultOf<bool>::success(true);
    });
    if (changedElsewhere) {
        // The card as stored is what the screen holds from now on, and today's lists only
        // while it is still to be studied today.
        currentCard.insert(*changedElsewhere);
        // kept tells whether the stored card still belongs in one of today's lists, which picks
        // between the two refusal messages.
        const bool kept = relistChanged(currentCard, today, TimeUtil::nowMilliseconds());
        m_busy = false;
        ResultOf<QVariantMap> refused = ResultOf<QVariantMap>::error(
            kept ? stored.message : changeLangeString(kChangedElsewhereSkipped), ErrorKind::Invalid);
        refused.data = currentCard;
        return refused;
    }
    if (!stored.ok()) {
        m_busy = false;
        // Forwards the operation's error with an empty card; the lists and the undo record stay as
        // they were.
        return stored.with(QVariantMap());
    }
    undo.counterKey = counterKey;
    undo.appendedToLearning = out.appendToLearning;
    undo.removedFrom = out.removeFrom;

    // Stored: now today's lists and the screen's card follow.
    QVariantMap updated = currentCard;
    // The stored row goes in first and the new schedule after it, so columns changed elsewhere
    // come from the database rather than the screen's copy.
    updated.insert(undo.storedRow);
    out.card.writeTo(updated);
    if (QList<QVariantMap>* from = list(out.removeFrom)) {
        undo.removedIndex = indexOfCard(*from, cardId);
        // A card rescheduled elsewhere while listed (shown again as stored) still sits in the
        // list of the state it was read in: it leaves that one.
        for (List other : { List::New, List::Learning, List::Review }) {
            if (undo.removedIndex >= 0)
                break;
            // Lists are tried in this order; removedFrom follows the list the card was found in,
            // so undo reinserts it there.
            undo.removedIndex = indexOfCard(*list(other), cardId);
            if (undo.removedIndex >= 0)
                undo.removedFrom = other;
        }
        if (undo.removedIndex >= 0)
            list(undo.removedFrom)->removeAt(undo.removedIndex);
    }
    if (out.appendToLearning)
        m_deckModel.todayLearningList.append(updated);
    currentCard = updated;
    if (m_cardCounts)
        m_cardCounts->grasp += undo.graspChange;
    // Replaces any earlier record: only the latest answer can be undone.
    m_undo = std::move(undo);

    Preferences& sp = prefs();
    // Written only when not already true, which saves a preference write on each answer.
    if (sp.getBool(kSyncStatesKey) != true)
        sp.setBool(kSyncStatesKey, true);
    // Runs after every stored answer, so today's mastery entry tracks the cached counts.
    saveCardGraspCount();

    m_busy = false;
    return ResultOf<QVariantMap>::success(updated);
}

bool Scheduler::relistChanged(const QVariantMap& row, int today, qint64 nowMs)
{
    const CardSchedule card = CardSchedule::fromRow(row);
    List target = List::None;
    if (card.queue == 0)
        target = List::New;
    // A learning card's due is in seconds: due today when its study day is not after today's.
    else if (card.queue == 1 && DecksService::computeTodayIndex(card.due, nowMs) >= 0)
        target = List::Learning;
    else if (card.queue == 2 && card.due <= today)
        target = List::Review;
    bool listed = false;
    for (List which : { List::New, List::Learning, List::Review }) {
        QList<QVariantMap>& entries = *list(which);
        // Walked backwards, so removeAt never shifts an index still to visit; the last copy in the
        // target list is the one kept and refreshed.
        for (qsizetype i = entries.size() - 1; i >= 0; --i) {
            if (entries[i].value("id").toLongLong() != card.id)
                continue;
            // Once, in the list of the state it has now.
            if (which == target && !listed) {
                entries[i] = row;
                listed = true;
            } else {
                entries.removeAt(i);
            }
        }
    }
    // A card that belongs to today but sat in none of the lists is appended at the end.
    if (target != List::None && !listed)
        list(target)->append(row);
    // True when the card still has a list today, even if it was only refreshed in place.
    return target != List::None;
}

std::vector<std::string> Scheduler::raiseCounters(const char* counterKey)
{
    const QString studiedName = m_deckModel.deckMap.value("name").toString();
    std::vector<std::string> raised;
    editDecks([&](OJson& decks) {
        // Given the studied deck's name; the returned deck names are what lowerCounters later
        // takes.
        raised = DeckCounters::raise(
            decks, studiedName, counterKey, db().studyDay().index, TimeUtil::nowSecond());
    });
    return raised;
}

void Scheduler::lowerCounters(const UndoRecord& undo)
{
    editDecks([&](OJson& decks) {
        // Lowers on undo.counterDay, the day of the answer, rather than the current study day.
        DeckCounters::lower(decks, undo.raisedDecks, undo.counterKey, undo.counterDay, TimeUtil::nowSecond());
    });
}

void Scheduler::editDecks(const std::function<void(OJson& decks)>& edit)
{
    DeckEditor::editColDecks(db(), [&](ColDecksEdit& change) {
        edit(change.decks);
        // The edit callback returns true on every call, whatever edit did.
        return true;
    });
}

ResultOf<bool> Scheduler::reduceNewCount()
{
    return standaloneRaise("newToday");
}

ResultOf<bool> Scheduler::reduceRevCount()
{
    return standaloneRaise("revToday");
}

ResultOf<bool> Scheduler::standaloneRaise(const char* counterKey)
{
    return Operation::run<bool>(db(), { "raising today's counter", "数据出错" }, [&](DbService&) {
        // The raised deck names are dropped: a counter raised this way is not part of any undo
        // record.
        raiseCounters(counterKey);
        return true;
    });
}

void Scheduler::saveCardGraspCount()
{
    // Counts are read from the database once; later answers and undos only adjust grasp.
    if (!m_cardCounts) {
        try {
            CardCounts counts;
            counts.grasp = db().count("cards", "type ==2 and ivl >=10");
            counts.total = db().count("cards");
            m_cardCounts = counts;
        } catch (const std::exception& e) {
            applog::e(QStringLiteral("mastery counts: %1").arg(QString::fromUtf8(e.what())));
            // A failed count leaves the cache empty, so the next call tries again; this call
            // writes no log entry.
            return;
        }
    }
    // The date of the shell's start; a session without a shell (tests, tools) uses today's.
    const QString& shellDay = db().studyDay().dateKey;
    const QString dateKey = shellDay.isEmpty() ? TimeUtil::format("yyyy-MM-dd") : shellDay;
    Preferences& sp = prefs();
    const QString text = sp.getString(MasteryLog::kPreferenceKey).value_or(QString());
    const QString next = MasteryLog::withEntry(text, dateKey, m_cardCounts->total, m_cardCounts->grasp);
    // An entry equal to the stored one leaves the text the same, and then nothing is written.
    if (next != text)
        sp.setString(MasteryLog::kPreferenceKey, next);
}

ResultOf<QVariantMap> Scheduler::undoLastAnswer(QVariantMap& currentCard)
{
    if (m_busy)
        return ResultOf<QVariantMap>::busy();
    const QString nothingToUndo = changeLangeString("没有可执行的操作");
    if (!m_undo)
        return ResultOf<QVariantMap>::error(nothingToUndo, ErrorKind::NotFound);
    m_busy = true;
    const UndoRecord undo = *m_undo;
    QVariantMap restored;
    bool changedElsewhere = false;
    const ResultOf<bool> restoredNow = Operation::run<bool>(db(), { "undoing an answer", "撤销失败，请重试" }, [&](DbService& tx) {
        const std::optional<QVariantMap> stored = tx.queryOne("cards", "id = ?", { undo.cardId });
        if (!stored)
            return ResultOf<bool>::error(nothingToUndo, ErrorKind::NotFound);
        // Rescheduled since by another connection: putting the old state back would undo that.
        if (!CardSchedule::fromRow(*stored).sameStateAs(undo.answered)) {
            changedElsewhere = true;
            return ResultOf<bool>::error(changeLangeString(kUndoChangedElsewhere), ErrorKind::Invalid);
        }
        // Only what the answer changed goes back; a flag set since stays.
        QVariantMap columns;
        CardSchedule::fromRow(undo.storedRow).writeTo(columns);
        // No row updated means the card vanished between the read and the write.
        if (tx.update("cards", columns, "id = ?", { undo.cardId }) == 0)
            return ResultOf<bool>::error(nothingToUndo, ErrorKind::NotFound);
        tx.deleteRows("revlog", "id = ?", { undo.revlogId });
        if (undo.counterKey)
            lowerCounters(undo);
        // Reread so the screen gets columns changed since the answer; the saved row stands in if
        // the read finds nothing.
        restored = tx.queryOne("cards", "id = ?", { undo.cardId }).value_or(undo.storedRow);
        return ResultOf<bool>::success(true);
    });
    if (!restoredNow.ok()) {
        m_busy = false;
        // The card is gone or was rescheduled since: there is nothing left to undo.
        if (restoredNow.kind == ErrorKind::NotFound || changedElsewhere)
            m_undo.reset();
        // Other failures keep the record, so the same undo can be tried again.
        return restoredNow.with(QVariantMap());
    }

    if (undo.appendedToLearning) {
        // The last copy is removed, since the answer appended it to the end.
        const int appended = lastIndexOfCard(m_deckModel.todayLearningList, undo.cardId);
        if (appended >= 0)
            m_deckModel.todayLearningList.removeAt(appended);
    }
    // Back at its old index, clamped to the list's current length when the list has shrunk since.
    if (QList<QVariantMap>* into = list(undo.removedFrom); into && undo.removedIndex >= 0)
        into->insert(std::min<qsizetype>(undo.removedIndex, into->size()), restored);
    currentCard = restored;
    // Reverses the answer's grasp change before the log entry is rewritten.
    if (m_cardCounts)
        m_cardCounts->grasp -= undo.graspChange;
    m_undo.reset();
    saveCardGraspCount();
    m_busy = false;
    return ResultOf<QVariantMap>::success(restored);
}


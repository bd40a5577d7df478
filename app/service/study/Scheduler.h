#pragma once

#include "common/Result.h"
#include "service/study/AnswerOutcome.h"
#include "service/decks/DeckOptions.h"
#include "service/decks/DecksModel.h"

#include <QString>
#include <QVariantMap>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

class DbService;
class Preferences;

// Applies the answers of one study session of a deck tree. Each answer is one transaction:
// the card row, its review-log row and today's counters of the studied deck and its
// sub-decks are stored together or not at all, and today's lists change only after the
// commit. The last answer can be taken back as a whole (card row, log row, counter and its
// place in today's lists). Every card of the session is scheduled with the studied deck's
// options group.
//
// The study session (StudySession) owns the deck model whose lists these edit and the current
// card row, which onAnswerSelected, updateCardInfo and undoLastAnswer update in place.
class Scheduler {
public:
    // Answers go into `db` and the sync mark and mastery log into `prefs`.
    Scheduler(DecksModel& deckModel, const QVariantMap& deckConf, DbService& db, Preferences& prefs);

    // The options group that every card of the session is scheduled with.
    void setDeckConf(const QVariantMap& deckConf);
    const QVariantMap& deckConf() const { return m_deckConf; }

    // The answer bar's callback. Keeps the right-most seconds for the review log and applies
    // the answer; a failure is shown as a toast and returned. Ignored while an answer is
    // still being applied.
    //
    // The answer is computed from the card's stored row, inside the write. When its scheduling
    // state differs from currentCard's (another connection, a sync say, changed the card since
    // it was read), nothing is written and currentCard becomes the stored row. The card stays in
    // today's lists, in the list of its stored state, only while that state is still studied
    // today (new, learning due by the end of the study day, review due by today); the result
    // is then an Invalid failure (kChangedElsewhere) carrying the row. Otherwise (suspended,
    // reviewed elsewhere until a later day) it leaves today's lists and the failure says
    // kChangedElsewhereSkipped. A card whose stored queue is below 0 is never answered.
    ResultOf<QVariantMap> onAnswerSelected(
        QVariantMap& currentCard, qint64 seconds, const QString& label, qint64 rightMostSeconds);
    ResultOf<QVariantMap> updateCardInfo(QVariantMap& currentCard, qint64 seconds, const QString& label);

    // Raise newToday / revToday of the studied deck and its sub-decks (an answer does this in
    // its own transaction; these stand alone).
    ResultOf<bool> reduceNewCount();
    ResultOf<bool> reduceRevCount();

    // Writes today's entry of the mastery log. The card counts are taken from the database
    // once per session and then follow this session's answers; call cardCountsChanged()
    // after anything else adds, deletes or reschedules cards.
    void saveCardGraspCount();
    void cardCountsChanged() { m_cardCounts.reset(); }

    // Takes back the last answer; on success currentCard is the card as it was before it.
    // With nothing to undo returns the error "没有可执行的操作" for the screen to show; a card
    // rescheduled elsewhere since the answer is left as it is (an Invalid failure,
    // kUndoChangedElsewhere) and there is nothing more to undo.
    ResultOf<QVariantMap> undoLastAnswer(QVariantMap& currentCard);
    bool canUndo() const { return m_undo.has_value(); }
    // Forgets the answer that undo would take back (the card was deleted or reset since).
    void clearUndo() { m_undo.reset(); }

    qint64 lastBtnIvl() const { return m_lastBtnIvl; }

    static inline const QString kSyncStatesKey = QStringLiteral("syncStates");
    static inline const QString kChangedElsewhere = QStringLiteral("卡片已在别处更改，已重新显示");
    static inline const QString kChangedElsewhereSkipped = QStringLiteral("卡片已在别处更改，已跳过");
    static inline const QString kUndoChangedElsewhere = QStringLiteral("卡片已在别处更改，无法撤销");

private:
    struct UndoRecord {
        qint64 cardId = 0;
        QVariantMap storedRow; // as stored before the answer
        CardSchedule answered; // as the answer wrote it
        qint64 revlogId = 0;
        AnswerOutcome::List removedFrom = AnswerOutcome::List::None;
        int removedIndex = -1;
        bool appendedToLearning = false;
        const char* counterKey = nullptr;
        std::vector<std::string> raisedDecks;
        int counterDay = 0;
        int graspChange = 0;
    };
    struct CardCounts {
        qint64 total = 0;
        qint64 grasp = 0;
    };

    DbService& db() const;
    Preferences& prefs() const;
    QList<QVariantMap>* list(AnswerOutcome::List which);
    // The card's entries in today's lists after it was changed elsewhere: `row` in the list of
    // its stored state when that is studied today, nowhere otherwise. True when it stays.
    bool relistChanged(const QVariantMap& row, int today, qint64 nowMs);
    // Raises one counter inside the caller's transaction; returns the records raised.
    std::vector<std::string> raiseCounters(const char* counterKey);
    void lowerCounters(const UndoRecord& undo);
    // Reads col.decks fresh, edits it and writes it back, inside the caller's transaction.
    void editDecks(const std::function<void(nlohmann::ordered_json& decks)>& edit);
    ResultOf<bool> standaloneRaise(const char* counterKey);

    DecksModel& m_deckModel;
    QVariantMap m_deckConf;
    DeckOptions m_options;
    DbService* m_db;
    Preferences* m_prefs;
    qint64 m_lastBtnIvl = 0;
    bool m_busy = false;
    std::optional<UndoRecord> m_undo;
    std::optional<CardCounts> m_cardCounts;
};

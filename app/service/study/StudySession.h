#pragma once

#include "common/Result.h"
#include "service/decks/DecksModel.h"
#include "service/study/StudyCardActions.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

class DbService;
class Preferences;
class Scheduler;

// One study session of a deck tree: today's lists of the studied deck, the card being studied,
// the options group it is scheduled with, the scheduler and the choice of the next card. Every
// operation on the card returns what the screen shows next: a card, "done" (nothing left to
// study), or the card it shows already, unchanged (nothing was stored; the reason is logged and,
// for a failure, returned). Cards that cannot be shown (their note or note type is missing, the
// note types do not read, the template fails) are never handed out: they leave today's lists,
// and the step names them with the reason.
class StudySession
{
public:
    struct Options
    {
        // A uniform integer in [0, bound); default: the system's random generator.
        std::function<int(int bound)> randomDraw;
        // The view card of a card id, only asked whether it can be shown; default: the template
        // engine (CardService).
        std::function<ResultOf<QVariantMap>(qint64 cardId)> viewCard;
    };

    struct Skipped
    {
        qint64 cardId = 0;
        QString reason;
    };

    struct Step
    {
        enum class Kind
        {
            Show,      // show `card`
            Done,      // today's lists are empty
            Unchanged, // the operation stored nothing; the shown card stays
        };
        Kind kind = Kind::Unchanged;
        QVariantMap card;
        // Unchanged after a failure: the text to show ("" when there is nothing to say).
        QString error;
        // Show: a text to show with the card ("" when there is nothing to say).
        QString notice;
        // Cards passed over on the way because they cannot be shown.
        QList<Skipped> skipped;

        bool shows() const { return kind == Kind::Show; }
        bool done() const { return kind == Kind::Done; }
        bool unchanged() const { return kind == Kind::Unchanged; }
    };

    // Reads and answers in `db`; the sync mark and mastery log go into `prefs`.
    StudySession(DecksModel deckModel, DbService& db, Preferences& prefs);
    StudySession(DecksModel deckModel, DbService& db, Preferences& prefs, Options options);
    ~StudySession();
    StudySession(const StudySession&) = delete;
    StudySession& operator=(const StudySession&) = delete;

    // The card the session opens with (a new or review card as the queue order says, else a
    // learning card, due or not), or done.
    Step start();
    // The next card after the current one has left today's lists or been rescheduled.
    Step next();

    // Rates the current card with the answer bar's values. A card deleted elsewhere meanwhile
    // is passed over; one rescheduled elsewhere is shown again as stored when it is still to
    // be studied today, else passed over, with a notice saying which; any other failure keeps
    // it, to be answered again.
    Step answer(qint64 seconds, const QString& label, qint64 rightMostSeconds);
    // Takes the last answer back: the card as it was before it, to be shown anew.
    Step undo();
    // The current card back to new; still the current card (shown as it is stored now).
    Step reset();
    Step suspend();
    Step deleteCard();
    Step setFlag(int flag);
    // The current card left today's lists outside the session (deleted by a sync, say).
    Step skipDeletedCard();

    // Reads the studied deck's options group again from the cached collection row; true when
    // it changed.
    bool reloadDeckConf();

    const DecksModel& deckModel() const { return m_model; }
    const QVariantMap& currentCard() const { return m_current; }
    qint64 currentCardId() const;
    const QVariantMap& deckConf() const { return m_deckConf; }
    bool isDone() const { return m_done; }
    bool canUndo() const;

private:
    void readTodayLists();
    Step show(QList<Skipped> skipped = {});
    Step finish(QList<Skipped> skipped = {});
    // Takes picks until one can be shown; the ones that cannot leave today's lists.
    Step showFirstShowable(bool first);
    Step failed(const QString& shown);
    StudyCardActions actions() const;
    bool cardExists(qint64 cardId) const;
    // In one of today's lists.
    bool isListed(qint64 cardId) const;
    void cardsChanged();
    DbService& db() const;

    DecksModel m_model;
    Options m_options;
    DbService& m_db;
    QVariantMap m_deckConf;
    QVariantMap m_current;
    bool m_done = false;
    std::unique_ptr<Scheduler> m_scheduler;
};

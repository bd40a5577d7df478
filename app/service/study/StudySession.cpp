/*
 * Runs one study session: today's three card lists in a DecksModel, the current card, the deck's
 * options group and a Scheduler that stores answers. The constructor loads the lists if they are
 * not loaded yet and builds the scheduler last. start() makes the first pick. Each card operation
 * then changes the stored card through the scheduler or StudyCardActions, edits the in-memory
 * lists to match, and either picks again or returns an Unchanged step. finish() sets m_done and
 * clears the current card, and the guarded operations then return Unchanged.
 */
#include "service/study/StudySession.h"

#include "service/decks/DecksService.h"

#include "common/Log.h"
#include "common/TimeUtil.h"
#include "common/Translations.h"
#include "service/cards/CardActions.h"
#include "service/cards/CardService.h"
#include "service/collection/ColSnapshot.h"
#include "service/collection/DbService.h"
#include "service/study/NextCardPicker.h"
#include "service/study/Scheduler.h"
#include "service/study/StudyDeckInfo.h"

#include <QRandomGenerator>

namespace {

// The collection row as it is now; empty when it cannot be read (logged).
QVariantMap colRow(DbService& db)
{
    // The row is read anew on each call, so settings changed elsewhere reach the next pick. A
    // failed read gives an empty map, and StudyDeckInfo then returns its fallbacks: queue order 0
    // and an empty options group.
    const ResultOf<std::shared_ptr<const ColSnapshot>> read = ColSnapshot::read(db);
    return read.ok() && read.data ? read.data->row : QVariantMap();
}

// Maps the picker's list tag to the model list it indexes; None has no list and gives null.
QList<QVariantMap>* listOf(DecksModel& model, AnswerOutcome::List which)
{
    switch (which) {
    case AnswerOutcome::List::New:
        return &model.todayNwCardList;
    case AnswerOutcome::List::Review:
        return &model.todayRevCardList;
    case AnswerOutcome::List::Learning:
        return &model.todayLearningList;
    case AnswerOutcome::List::None:
        break;
    }
    return nullptr;
}

}

StudySession::StudySession(DecksModel deckModel, DbService& db, Preferences& prefs)
    : StudySession(std::move(deckModel), db, prefs, Options())
{
}

StudySession::StudySession(DecksModel deckModel, DbService& db, Preferences& prefs, Options options)
    : m_model(std::move(deckModel))
    , m_options(std::move(options))
    , m_db(db)
{
    // Defaults are filled in only for options the caller left empty, so a caller can supply its
    // own draw or view.
    if (!m_options.randomDraw)
        m_options.randomDraw = [](int bound) { return int(QRandomGenerator::global()->bounded(bound)); };
    if (!m_options.viewCard)
        m_options.viewCard = [db = &db](qint64 cardId) { return CardService(*db).getViewCard(cardId); };
    if (!m_model.listsLoaded)
        readTodayLists();
    // The lists come first, then the options group, then the scheduler, which is handed both the
    // model and the group.
    m_deckConf = StudyDeckInfo::deckConf(colRow(db), m_model.deckMap);
    m_scheduler = std::make_unique<Scheduler>(m_model, m_deckConf, db, prefs);
}

StudySession::~StudySession() = default;

void StudySession::readTodayLists()
{
    // Counted by the deck list a moment ago; read now, so the lists are as fresh as the
    // session. A failure leaves them empty: the session is then done at once.
    QVariantMap deck = m_model.deckMap;
    try {
        // m_model is replaced as a whole, which is why the deck map was copied beforehand: the
        // copy names the deck in the log.
        m_model = DecksService(db()).todayDeckInfoMap(deck);
    } catch (const std::exception& error) {
        applog::e(QStringLiteral("study: today's lists of %1: %2")
                      .arg(deck.value("id").toString(), QString::fromUtf8(error.what())));
        m_model.todayNwCardList.clear();
        m_model.todayRevCardList.clear();
        m_model.todayLearningList.clear();
    }
    // This is set on failure too, so the model counts as loaded with empty lists.
    m_model.listsLoaded = true;
}

DbService& StudySession::db() const { return m_db; }

qint64 StudySession::currentCardId() const
{
    return m_current.value("id").toLongLong();
}

bool StudySession::canUndo() const
{
    return m_scheduler->canUndo();
}

bool StudySession::reloadDeckConf()
{
    const QVariantMap conf = StudyDeckInfo::deckConf(colRow(db()), m_model.deckMap);
    // The whole maps are compared; only a real change reaches the scheduler.
    if (conf == m_deckConf)
        return false;
    m_deckConf = conf;
    m_scheduler->setDeckConf(conf);
    return true;
}

StudySession::Step StudySession::start()
{
    return showFirstShowable(true);
}

StudySession::Step StudySession::next()
{
    // Once the session is over, next() stays at Done and reports no skipped cards.
    if (m_done)
        return finish();
    return showFirstShowable(false);
}

StudySession::Step StudySession::showFirstShowable(bool first)
{
    QList<Skipped> skipped;
    for (;;) {
        // Read on every pass, so a queue-order change made during the session applies to the next
        // pick.
        const int newSpread = StudyDeckInfo::newSpread(colRow(db()));
        // The first pick of a session uses pickFirst without the clock; later picks also pass the
        // current second.
        const auto pick = first ? NextCardPicker::pickFirst(m_model, newSpread, m_options.randomDraw)
                                : NextCardPicker::pick(m_model, newSpread, TimeUtil::nowSecond(), m_options.randomDraw);
        if (!pick)
            return finish(skipped);
        const QVariantMap card = listOf(m_model, pick->list)->at(pick->index);
        const qint64 id = card.value("id").toLongLong();
        // The view is only checked for success; the card shown is the list row, not the view.
        const ResultOf<QVariantMap> view = m_options.viewCard(id);
        if (view.ok()) {
            m_current = card;
            return show(skipped);
        }
        // Answering a card the user never saw would store a rating for nothing.
        applog::e(QStringLiteral("study: card %1 cannot be shown: %2").arg(id).arg(view.message));
        skipped.append({ id, view.message });
        // Removing the card from today's lists is what lets the loop reach another pick or Done;
        // skipped gathers every card passed over on the way.
        CardActions::removeFromTodayLists(m_model, id);
    }
}

StudySession::Step StudySession::show(QList<Skipped> skipped)
{
    Step step;
    step.kind = Step::Kind::Show;
    step.card = m_current;
    step.skipped = std::move(skipped);
    return step;
}

StudySession::Step StudySession::finish(QList<Skipped> skipped)
{
    m_done = true;
    // Cleared so that the m_current guards in answer, reset, suspend, deleteCard and setFlag
    // refuse further work.
    m_current.clear();
    Step step;
    step.kind = Step::Kind::Done;
    step.skipped = std::move(skipped);
    return step;
}

StudySession::Step StudySession::failed(const QString& shown)
{
    Step step;
    step.error = shown;
    return step;
}

StudyCardActions StudySession::actions() const
{
    // A new StudyCardActions for each operation, tagged "study" and bound to the session's
    // database.
    return StudyCardActions(QStringLiteral("study"), m_db);
}

StudySession::Step StudySession::answer(qint64 seconds, const QString& label, qint64 rightMostSeconds)
{
    // A default Step: Unchanged with no error text, since nothing was tried.
    if (m_done || m_current.isEmpty())
        return {};
    const ResultOf<QVariantMap> result
        = m_scheduler->onAnswerSelected(m_current, seconds, label, rightMostSeconds);
    if (result.ok())
        return next();
    // Rescheduled elsewhere while it was shown: shown again as it is stored now, to be rated
    // anew from there, while it is still studied today; otherwise on to the next card.
    if (result.kind == ErrorKind::Invalid && !result.data.isEmpty()) {
        // The current card is shown again while some list still holds its id, otherwise the next
        // pick; either way the scheduler's message becomes the notice.
        Step step = isListed(currentCardId()) ? show() : next();
        step.notice = result.message;
        return step;
    }
    // A card deleted meanwhile (by a sync, say) can never be stored: on without it.
    if (!cardExists(currentCardId()))
        return skipDeletedCard();
    // Any other failure, including a card whose existence cannot be checked, keeps the card
    // current and returns the message to show.
    Step step;
    step.error = result.shownMessage();
    return step;
}

StudySession::Step StudySession::undo()
{
    if (m_done)
        return {};
    // The scheduler takes the answer back from the current card; a failure gives an Unchanged step
    // with the message.
    const ResultOf<QVariantMap> result = m_scheduler->undoLastAnswer(m_current);
    if (!result.ok()) {
        Step step;
        step.error = result.shownMessage();
        return step;
    }
    return show();
}

StudySession::Step StudySession::reset()
{
    if (m_done || m_current.isEmpty())
        return {};
    // The id is kept before m_current is replaced, so the card can be found in the lists.
    const qint64 id = currentCardId();
    const auto changed = actions().reset(m_current);
    if (!changed.ok())
        return failed(changed.shownMessage());
    const QVariantMap& row = changed.data.card;
    m_current = row;
    // A new card now: listed once, among today's new cards.
    CardActions::removeFromReviewAndLearning(m_model, id);
    auto& fresh = m_model.todayNwCardList;
    const auto listed = std::find_if(
        fresh.begin(), fresh.end(), [id](const QVariantMap& c) { return c.value("id").toLongLong() == id; });
    // A row already among the new cards is updated in place and keeps its position; otherwise the
    // row is put first in the new list.
    if (listed != fresh.end())
        *listed = row;
    else
        fresh.prepend(row);
    cardsChanged();
    return show();
}

StudySession::Step StudySession::suspend()
{
    if (m_done || m_current.isEmpty())
        return {};
    const auto changed = actions().suspend(m_current);
    if (!changed.ok())
        return failed(changed.shownMessage());
    // The id is read from m_current, which still holds the suspended card until next() replaces
    // it.
    CardActions::removeFromTodayLists(m_model, currentCardId());
    cardsChanged();
    return next();
}

StudySession::Step StudySession::deleteCard()
{
    if (m_done || m_current.isEmpty())
        return {};
    const auto changed = actions().remove(m_current);
    if (!changed.ok())
        return failed(changed.shownMessage());
    CardActions::removeFromTodayLists(m_model, currentCardId());
    cardsChanged();
    return next();
}

StudySession::Step StudySession::setFlag(int flag)
{
    if (m_done || m_current.isEmpty())
        return {};
    const qint64 id = currentCardId();
    const auto changed = actions().setFlag(m_current, flag);
    if (!changed.ok())
        return failed(changed.shownMessage());
    m_current = changed.data.card;
    // Every list copy of the card gets the flag, so a later pick of the same card carries it.
    for (auto* list : { &m_model.todayNwCardList, &m_model.todayRevCardList, &m_model.todayLearningList })
        for (QVariantMap& row : *list)
            if (row.value("id").toLongLong() == id)
                row["flags"] = flag;
    return show();
}

StudySession::Step StudySession::skipDeletedCard()
{
    if (m_done)
        return {};
    CardActions::removeFromTodayLists(m_model, currentCardId());
    cardsChanged();
    return next();
}

void StudySession::cardsChanged()
{
    // What undo would take back, and the card counts of the mastery log, are out of date.
    m_scheduler->clearUndo();
    m_scheduler->cardCountsChanged();
}

bool StudySession::isListed(qint64 cardId) const
{
    for (const auto* list : { &m_model.todayNwCardList, &m_model.todayRevCardList, &m_model.todayLearningList })
        for (const QVariantMap& row : *list)
            if (row.value("id").toLongLong() == cardId)
                return true;
    return false;
}

bool StudySession::cardExists(qint64 cardId) const
{
    try {
        // A count above 0 means the row still exists, and answer() then reports the error instead
        // of skipping the card.
        return db().count("cards", "id = ?", { cardId }) > 0;
    } catch (const DbError&) {
        return true; // unknown: keep the card and let the user retry
    }
}


/*
 * Runs a practice over a fixed set of cards held by a SelectedStudyRun, inside the StudyFrame
 * chrome. Every constructor ends in the one that takes a run and options; card ids are read into
 * rows first. A run that is already finished shows a toast and leaves on the next turn of the
 * event loop. Answering, skipping, suspending and deleting move the run on through
 * showCurrentCard, or end it with finish; resetting keeps the card and only replaces its row.
 * Collection changes set m_cardsChanged, so the shown card is re-read from storage, and a card
 * deleted elsewhere is skipped.
 */
#include "page/study/LxSelectedStudyWidget.h"

#include "App.h"
#include "common/Global.h"
#include "common/OrderedJson.h"
#include "common/Translations.h"
#include "component/LookColours.h"
#include "component/Navigator.h"
#include "component/CardView.h"
#include "component/CardViewController.h"
#include "component/CollectionFollower.h"
#include "page/study/LxStudyReadSettingWidget.h"
#include "page/study/LxStudyeasyAnswerWidget.h"
#include "page/study/StudyChrome.h"
#include "service/cards/CardActions.h"
#include "service/collection/AppCore.h"
#include "service/collection/DbService.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kMoreSheetHeight = 576;

}

LxSelectedStudyWidget::LxSelectedStudyWidget(QList<QVariantMap> cards, QWidget* parent)
    : LxSelectedStudyWidget(std::move(cards), Options(), parent)
{
}

LxSelectedStudyWidget::LxSelectedStudyWidget(const QList<qint64>& cardIds, QWidget* parent)
    : LxSelectedStudyWidget(cardRows(cardIds), Options(), parent)
{
}

LxSelectedStudyWidget::LxSelectedStudyWidget(std::shared_ptr<const CardRows> cards, QWidget* parent)
    : LxSelectedStudyWidget(SelectedStudyRun::over(std::move(cards)), Options(), parent)
{
}

LxSelectedStudyWidget::LxSelectedStudyWidget(QList<QVariantMap> cards, Options options, QWidget* parent)
    : LxSelectedStudyWidget(SelectedStudyRun(std::move(cards)), options, parent)
{
}

LxSelectedStudyWidget::LxSelectedStudyWidget(SelectedStudyRun run, Options options, QWidget* parent)
    : StudyFrame(QStringLiteral("selected study"), options.readDelayMs, parent)
    , m_run(std::move(run))
{
    setObjectName("LxSelectedStudyWidget");
    Navigator::setBackAction(this, [this] { leave(); });

    buildUi();
    if (m_run.finished()) {
        // Nothing to practise: the opener pushes the page after building it.
        m_closing = true;
        app().toast(changeLangeString("当前无可练习卡片"));
        QTimer::singleShot(0, this, &LxSelectedStudyWidget::leave);
        redraw();
        return;
    }
    // Only change sets that touch cards reach followShownCard.
    new CollectionFollower(this, [this](const ChangeSet&) { followShownCard(); },
        [](const ChangeSet& changes) { return changes.cards; });
    loadNoteData();
}

LxSelectedStudyWidget::~LxSelectedStudyWidget()
{
    if (!m_left)
        globals::randomCoverMode = false;
}

QList<QVariantMap> LxSelectedStudyWidget::cardRows(const QList<qint64>& cardIds)
{
    QList<QVariantMap> rows;
    rows.reserve(cardIds.size());
    CardActions cards(app().db());
    for (qint64 id : cardIds) {
        const ResultOf<std::optional<QVariantMap>> row = cards.readCard(id);
        // A single failed read discards every row read so far. Ids that read fine but find no card
        // are skipped silently.
        if (!row.ok()) {
            // Nothing to practise: the screen says the read failed and closes.
            app().toast(row.shownMessage());
            return {};
        }
        if (row.data)
            rows.append(*row.data);
    }
    return rows;
}

QString LxSelectedStudyWidget::progressText() const
{
    return m_run.progressText(changeLangeString("答对"));
}

void LxSelectedStudyWidget::buildUi()
{
    auto* column = startColumn(LOOK_SHEET);
    m_progress = StudyChrome::statusLabel("selectedProgress");
    column->addWidget(buildTopBar({ "studyTopBar", "studyBack", LOOK_SHEET }, m_progress, [this] { turnAfterReading(); }));
    m_topContent->setFixedHeight(52);

    // Full-screen mode: the place in the list and the more button in a slim row over the card.
    m_fullScreenProgress = StudyChrome::statusLabel("fullScreenProgress");
    m_fullScreenRow = buildFullScreenRow(m_fullScreenProgress);
    column->addWidget(m_fullScreenRow);

    auto* cardArea = new QWidget;
    cardArea->setObjectName("cardArea");
    auto* cardMargins = new QVBoxLayout(cardArea);
    cardMargins->setContentsMargins(12, 0, 12, 0);
    m_cardViewController = new CardViewController(m_run.currentCardId(), this);
    m_cardView = newCardView(m_cardViewController);
    // A card that could not be read (or can be again) changes what the page offers.
    connect(m_cardView, &CardView::readFailedChanged, this, [this](bool) {
        if (!m_closing)
            redraw();
    });
    cardMargins->addWidget(m_cardView);
    column->addWidget(cardArea, 1);

    m_showAnswerButton = StudyChrome::showAnswerButton(changeLangeString("查看答案"));
    QVBoxLayout* answerLayout = addAnswerArea(column, m_showAnswerButton);
    // The answer bar calls back only while this page still exists.
    QPointer<LxSelectedStudyWidget> self(this);
    m_answerBar = new LxStudyeasyAnswerWidget([self](int index) {
        if (self)
            self->onAnswer(index);
    });
    m_answerBar->setObjectName("answerBar");
    answerLayout->addWidget(m_answerBar);

    column->addWidget(buildToolbar("studyToolbar"));
    m_toolContent->setFixedHeight(64);
}

void LxSelectedStudyWidget::redraw()
{
    // Full-screen mode swaps the top bar and toolbar for the slim row over the card.
    const bool fullScreen = globals::fullScreenStudyMode;
    m_topContent->setVisible(!fullScreen);
    m_toolContent->setVisible(!fullScreen);
    m_fullScreenRow->setVisible(fullScreen);
    m_progress->setText(progressText());
    m_fullScreenProgress->setText(QStringLiteral("%1/%2 ").arg(m_run.currentNumber()).arg(m_run.cardTotal()));

    // Neither answer control appears for a card that could not be read; the answer bar shows only
    // after the card is turned, and never while closing.
    m_showAnswerButton->setVisible(!m_answerShown && showsCard());
    m_answerBar->setVisible(m_answerShown && !m_closing && showsCard());
    showFrameState();
}

// ---- the card flow

void LxSelectedStudyWidget::loadNoteData()
{
    if (!acting())
        return;
    // A card of a deck that is gone keeps the decks found last; its note is still read, so that
    // collect and remark never act on the previous card's note.
    if (const std::optional<QVariantMap> deck = deckRecord(currentCard().value("did").toLongLong())) {
        m_cardDeck = deck;
        m_topDeck = SelectedStudyRun::topDeckOf(colRow(), deck->value("name").toString(), m_topDeck);
    }
    readMarks();
    redraw();
}

bool LxSelectedStudyWidget::showsCard() const
{
    return !m_cardView->readFailed();
}

void LxSelectedStudyWidget::onTapShowAnswer()
{
    if (acting() && showsCard())
        turnShownCard();
}

void LxSelectedStudyWidget::onAnswer(int index)
{
    // A card that could not be read is not answered: its failure is said in its place.
    if (!acting() || !m_answerShown || !showsCard())
        return;
    // A false result means the run is over.
    if (m_run.answer(index))
        showCurrentCard();
    else
        finish();
}

void LxSelectedStudyWidget::showNextCard()
{
    if (!acting())
        return;
    if (m_run.moveOn())
        showCurrentCard();
    else
        finish();
}

void LxSelectedStudyWidget::followShownCard()
{
    if (!acting())
        return;
    m_cardsChanged = true;
    // When the card was deleted elsewhere, takeStoredShownCard has already moved on, so loading
    // the note again is skipped.
    if (takeStoredShownCard())
        loadNoteData();
}

bool LxSelectedStudyWidget::takeStoredShownCard()
{
    const auto read = storedShownCard();
    if (!read.ok()) {
        // The shown row stays: nothing is skipped on a read that failed.
        app().toast(read.shownMessage());
        // The read failure is reported as a kept card, so callers carry on with the row already
        // shown.
        return true;
    }
    const std::optional<QVariantMap>& stored = read.data;
    if (!stored) {
        // Deleted since the list was read: on to the next, as after a delete here.
        showNextCard();
        return false;
    }
    // The run's row is replaced only when storage holds something different.
    if (*stored != currentCard())
        m_run.replaceCurrent(*stored);
    return true;
}

void LxSelectedStudyWidget::showCurrentCard()
{
    // After any collection change, the card about to be shown is refreshed from storage first; if
    // it was deleted, takeStoredShownCard has already moved on and this call stops.
    if (m_cardsChanged && !takeStoredShownCard())
        return;
    // A new card always starts on its question side.
    m_answerShown = false;
    m_cardViewController->changeToCard(m_run.currentCardId());
    redraw();
    loadNoteData();
}

void LxSelectedStudyWidget::finish()
{
    app().toast(changeLangeString("已经学完"));
    leave();
}

void LxSelectedStudyWidget::togglePlayBar()
{
    m_playBarVisible = !m_playBarVisible;
    redraw();
}

void LxSelectedStudyWidget::leave()
{
    // startLeaving decides whether to pop, so repeated back presses or a deferred leave pop the
    // page at most once.
    if (startLeaving())
        App::routerPop(this);
}

// ---- the card actions: the shown card leaves the practice as an answer would

void LxSelectedStudyWidget::resetCard()
{
    if (!acting())
        return;
    const auto changed = cardActions().reset(currentCard());
    if (!succeeded(changed))
        return;
    // Unlike the other actions, a reset keeps the card in place with its new row.
    m_run.replaceCurrent(changed.data.card);
    app().toast(changeLangeString("重置成功"));
    loadNoteData();
}

void LxSelectedStudyWidget::suspendCard()
{
    if (!acting())
        return;
    // The state is read before the toggle, so the toast names what the toggle did.
    const bool suspended = StudyCardActions::isSuspended(currentCard());
    if (!succeeded(cardActions().toggleSuspended(currentCard())))
        return;
    app().toast(suspended ? changeLangeString("恢复成功") : changeLangeString("暂停成功"));
    showNextCard();
}

void LxSelectedStudyWidget::deleteCard()
{
    if (!acting() || !succeeded(cardActions().remove(currentCard())))
        return;
    app().toast(changeLangeString("删除成功"));
    showNextCard();
}

void LxSelectedStudyWidget::undo()
{
    // Answers here are never stored: there is nothing to take back.
    app().toast(changeLangeString("没有可执行的操作"));
}

void LxSelectedStudyWidget::shareCard()
{
    if (m_closing)
        return;
    // Sharing needs a note from readMarks; without one it only shows a toast.
    if (!m_marks.note) {
        app().toast(changeLangeString("无笔记内容"));
        return;
    }
    // The share sheet comes later.
    app().toast(changeLangeString("敬请期待"));
}

void LxSelectedStudyWidget::editCard()
{
    // Without a known deck, editing does nothing.
    if (m_cardDeck)
        openEditor(*m_cardDeck);
}

void LxSelectedStudyWidget::openReadSettings()
{
    if (m_closing || !m_topDeck)
        return;
    StudyChrome::openSheet(
        this, new LxStudyReadSettingWidget(m_topDeck->value("id").toLongLong()), LxStudyReadSettingWidget::kSheetHeight);
}

void LxSelectedStudyWidget::openMoreSettings()
{
    openMoreSheet(kMoreSheetHeight, [this](LxStudyMoreSettingWidget::Callbacks& callbacks) {
        QPointer<LxSelectedStudyWidget> self(this);
        // Cancelling in the more sheet is routed to undo, unless the page is gone or closing.
        callbacks.cancelCallBack = [self] {
            if (self && !self->m_closing)
                self->undo();
        };
    });
}

/*
 * Runs the study page: a StudySession picks cards and stores answers, and this widget shows them
 * through a card view, an optional practice step, a show-answer button and an answer bar. Moves to
 * another card go through showStep, which does nothing on an unchanged step, leaves when the
 * session is done, and otherwise hides the answer and redraws. redraw builds the state-dependent
 * parts (full-screen chrome, the two counter rows, the practice widget, the answer bar) from
 * m_answerShown, m_practicePending and m_closing. Once m_closing is set, the flow methods return
 * at once.
 */
#include "page/study/LxStudyWidget.h"

#include "App.h"
#include "common/Global.h"
#include "common/Log.h"
#include "common/Preferences.h"
#include "common/StringUtil.h"
#include "common/Translations.h"
#include "component/LookColours.h"
#include "component/Navigator.h"
#include "component/AppLook.h"
#include "component/CardView.h"
#include "component/CardViewController.h"
#include "component/CollectionFollower.h"
#include "component/LxPlayAudioSectionWidget.h"
#include "component/LxPlayAudioWidget.h"
#include "page/edit/LxCreatCardsWidget.h"
#include "page/study/LxStudyFlagPopOverWidget.h"
#include "page/study/LxStudyMoreSettingWidget.h"
#include "page/study/LxStudyPracticeWidget.h"
#include "page/study/LxStudyReadSettingWidget.h"
#include "page/study/LxStudySelectAnswerWidget.h"
#include "page/study/LxStudyShareWidget.h"
#include "page/study/LxStudyStyleSettingWidget.h"
#include "page/study/StudyChrome.h"
#include "service/collection/DbService.h"
#include "service/study/StudyDeckInfo.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStackedLayout>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

// Colours only this file uses.
#define STUDY_HINT_TEXT "#A3A3A3"

namespace {

// The height handed to openMoreSheet for the more-settings sheet.
constexpr int kMoreSheetHeight = 576;
constexpr int kOverlayHeight = 48;

// The labels keyLabel gives the keys that handleKey and onKey compare against.
const QString kSpace = QStringLiteral("空格");
const QString kArrowUp = QStringLiteral("上箭头");
const QString kArrowDown = QStringLiteral("下箭头");

// The key's label as the study keys name it: space and arrows by name, letters upper-case.
QString keyLabel(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Space:
        return kSpace;
    case Qt::Key_Left:
        return QStringLiteral("左箭头");
    case Qt::Key_Right:
        return QStringLiteral("右箭头");
    case Qt::Key_Up:
        return kArrowUp;
    case Qt::Key_Down:
        return kArrowDown;
    default:
        break;
    }
    if (event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z)
        return QString(QChar(event.key()));
    return event.text().toUpper();
}

}

// Delegates with default Options.
LxStudyWidget::LxStudyWidget(DecksModel deckModel, std::function<void()> backCallBack, QWidget* parent)
    : LxStudyWidget(std::move(deckModel), std::move(backCallBack), Options(), parent)
{
}

LxStudyWidget::LxStudyWidget(
    DecksModel deckModel, std::function<void()> backCallBack, Options options, QWidget* parent)
    : StudyFrame(QStringLiteral("study"), options.readDelayMs, parent)
    , m_backCallBack(std::move(backCallBack))
    , m_options(std::move(options))
{
    setObjectName("LxStudyWidget");
    Navigator::setBackAction(this, [this] { leave(); });
    setFocusPolicy(Qt::StrongFocus);
    StudySession::Options sessionOptions;
    sessionOptions.randomDraw = m_options.randomDraw;
    // The session has to exist before buildUi, because the card view controller is made for
    // cardId().
    m_session = std::make_unique<StudySession>(std::move(deckModel), app().db(), app().sp(), std::move(sessionOptions));

    // The first card, before anything is shown; a page opened with nothing left never shows
    // an empty card.
    const StudySession::Step first = m_session->start();

    buildUi();
    // An application-wide filter, so eventFilter also sees the card view's and the card area's
    // events. leave and the destructor remove it.
    qApp->installEventFilter(this);

    // Nothing to show: m_closing stops the flow methods, and leave is put off one event-loop turn
    // because the opener pushes the page only after the constructor returns. redraw still runs, so
    // the counters are filled.
    if (first.done()) {
        m_closing = true;
        sayWhySkipped(first);
        if (first.skipped.isEmpty())
            app().toast(changeLangeString("今日任务已经完成"));
        // The opener pushes the page after building it.
        QTimer::singleShot(0, this, &LxStudyWidget::leave);
        redraw();
        return;
    }
    sayWhySkipped(first);
    logShownCard();
    // Follows collection changes. The second function reads each change set's cards part, and the
    // first re-checks whether the shown card is still stored.
    new CollectionFollower(this, [this](const ChangeSet&) { followShownCard(); },
        [](const ChangeSet& changes) { return changes.cards; });
    loadNoteData();
}

LxStudyWidget::~LxStudyWidget()
{
    // qApp can already be gone during shutdown.
    if (qApp)
        qApp->removeEventFilter(this);
    // Closed some other way than leave(): the opener still hears of it.
    if (!m_left) {
        m_left = true;
        globals::randomCoverMode = false;
        if (m_backCallBack)
            m_backCallBack();
    }
}

LxStudySelectAnswerWidget* LxStudyWidget::answerBar() const
{
    return m_answerBar;
}
LxStudyPracticeWidget* LxStudyWidget::practiceWidget() const
{
    return m_practice;
}

qint64 LxStudyWidget::cardId() const
{
    return m_session->currentCardId();
}

void LxStudyWidget::buildUi()
{
    // The order of these calls is the page's top-to-bottom order: top bar, card area, hint, answer
    // area, toolbar.
    auto* column = startColumn(LOOK_SHEET);
    column->addWidget(buildTopBar());

    m_cardArea = new QWidget;
    m_cardArea->setObjectName("cardArea");
    auto* cardMargins = new QVBoxLayout(m_cardArea);
    cardMargins->setContentsMargins(12, 0, 12, 0);
    auto* stackHolder = new QWidget;
    cardMargins->addWidget(stackHolder);
    m_cardStack = new QStackedLayout(stackHolder);
    // The controller starts on the session's current card, and later moves are made through
    // changeToCard.
    m_cardViewController = new CardViewController(cardId(), this);
    m_cardView = newCardView(m_cardViewController);
    m_cardStack->addWidget(m_cardView);
    column->addWidget(m_cardArea, 1);

    auto* hint = new QLabel(changeLangeString("空格切换正反面,P 朗读内容 E 编辑卡片"));
    hint->setObjectName("studyHint");
    hint->setAlignment(Qt::AlignCenter);
    hint->setStyleSheet("color: " STUDY_HINT_TEXT "; font-size: 12px; padding: 6px;");
    column->addWidget(hint);

    m_answerArea = new QWidget;
    // A fixed height, because the area holds either the show-answer button or the answer bar, and
    // the card must not jump when they swap.
    m_answerArea->setFixedHeight(65);
    auto* answerLayout = new QVBoxLayout(m_answerArea);
    answerLayout->setContentsMargins(0, 0, 0, 10);
    m_showAnswerButton = StudyChrome::showAnswerButton(changeLangeString("查看答案"));
    connect(m_showAnswerButton, &QPushButton::clicked, this, &LxStudyWidget::onTapShowAnswer);
    answerLayout->addWidget(m_showAnswerButton);
    // The buttons keep to the card's readable column on a wide window.
    m_answerArea->setMaximumWidth(AppLook::kReadableWidth);
    auto* answerRow = new QHBoxLayout;
    answerRow->addStretch(1);
    // Stretch factors of 1, 1000 and 1 let the area take almost the whole width up to its maximum
    // and keep it centred beyond that.
    answerRow->addWidget(m_answerArea, 1000);
    answerRow->addStretch(1);
    column->addLayout(answerRow);

    column->addWidget(buildToolbar());

    // Full-screen mode: the counters and the more button float over the top of the card.
    m_overlay = new QWidget(this);
    m_overlay->setObjectName("fullScreenOverlay");
    StudyChrome::fillFullScreenRow(this, m_overlay, QMargins(20, 0, 12, 0), buildCounters("overlay", m_overlayCounters),
        [this] { openMoreSettings(); });
    m_overlay->hide();
}

QWidget* LxStudyWidget::buildTopBar()
{
    auto* bar = new QWidget;
    bar->setFixedHeight(52);
    auto* barLayout = new QVBoxLayout(bar);
    barLayout->setContentsMargins(0, 0, 0, 0);
    barLayout->addWidget(StudyFrame::buildTopBar(
        { "studyTopBar", "studyBack", LOOK_SHEET }, buildCounters("count", m_counters), [this] { turnAfterReading(); }));
    return bar;
}

QWidget* LxStudyWidget::buildToolbar()
{
    auto* bar = new QWidget;
    bar->setFixedHeight(64);
    auto* barLayout = new QVBoxLayout(bar);
    barLayout->setContentsMargins(0, 0, 0, 0);
    barLayout->addWidget(StudyFrame::buildToolbar("studyToolbar"));
    return bar;
}

// Each number label is named prefix plus New, Learning or Review, for example countNew or
// overlayReview. The struct passed in receives the three labels.
QWidget* LxStudyWidget::buildCounters(const QString& prefix, Counters& counters)
{
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    auto add = [&](const char* key, const char* name) {
        auto* label = new QLabel(changeLangeString(QString::fromUtf8(key)) + " ");
        label->setStyleSheet("color: " LOOK_TEXT_TERTIARY "; font-size: 10pt;");
        auto* number = new QLabel;
        number->setObjectName(prefix + name);
        number->setStyleSheet("color: " LOOK_TEXT "; font-size: 12pt; margin-right: 6px;");
        row->addWidget(label);
        row->addWidget(number);
        return number;
    };
    counters.fresh = add("新", "New");
    counters.learning = add("学", "Learning");
    counters.review = add("复", "Review");
    return box;
}

void LxStudyWidget::redraw()
{
    const bool fullScreen = globals::fullScreenStudyMode;
    m_topContent->setVisible(!fullScreen);
    m_toolContent->setVisible(!fullScreen);
    m_overlay->setVisible(fullScreen);
    if (fullScreen)
        placeOverlay();

    // Both counter rows always show the same counts: the sizes of today's new, learning and review
    // lists.
    for (const Counters& c : { m_counters, m_overlayCounters }) {
        c.fresh->setText(QString::number(deckModel().todayNwCardList.size()));
        c.learning->setText(QString::number(deckModel().todayLearningList.size()));
        c.review->setText(QString::number(deckModel().todayRevCardList.size()));
    }

    if (m_playBar)
        m_playBar->setSide(m_readingText, m_readingVoice, !m_answerShown);

    // The practice step stands in place of the card view while its text is there.
    if (m_practicePending && !m_readingText.isEmpty()) {
        if (!m_practice) {
            QPointer<LxStudyWidget> self(this);
            // A QPointer, because the practice widget can outlive the page until its deleteLater
            // runs.
            m_practice = new LxStudyPracticeWidget(m_readingText, [self] {
                if (self)
                    self->onTapShowAnswer();
            });
            m_cardStack->addWidget(m_practice);
        }
        m_cardStack->setCurrentWidget(m_practice);
    } else {
        dropPractice();
        m_cardStack->setCurrentWidget(m_cardView);
    }

    // The answer bar comes anew with every showing of an answer side, so its layout and
    // previews are always those of the card shown.
    m_showAnswerButton->setVisible(!m_answerShown);
    // The bar is built only when none exists, so one answer showing keeps one bar; m_closing keeps
    // a closing page from building one.
    if (m_answerShown && !m_closing) {
        if (!m_answerBar) {
            QPointer<LxStudyWidget> self(this);
            m_answerBar = new LxStudySelectAnswerWidget(deckConf(), currentCard(),
                app().db().studyDay().index, [self](qint64 seconds, const QString& label, qint64 rightMost) {
                    if (self)
                        self->onAnswerSelected(seconds, label, rightMost);
                });
            m_answerBar->setObjectName("answerBar");
            m_answerBar->setFocusPolicy(Qt::NoFocus);
            m_answerArea->layout()->addWidget(m_answerBar);
            m_answerBar->show();
            // Shown from the keyboard: the ratings are one key away.
            if (m_flipByKey || AppLook::keyboardFocusShown())
                m_answerBar->focusFirstAnswer();
        }
        m_answerBar->show();
    } else {
        dropAnswerBar();
    }

    showFrameState();
}

void LxStudyWidget::placeOverlay()
{
    // Over the card's upper edge, in the room the top bar left, so it hides no card text.
    const QRect area = m_cardArea->geometry();
    m_overlay->setGeometry(
        area.x(), std::max(0, area.y() - kOverlayHeight + 8), area.width(), kOverlayHeight);
    m_overlay->raise();
}

void LxStudyWidget::dropAnswerBar()
{
    if (!m_answerBar)
        return;
    // A tap on the bar may be what is running now.
    m_answerBar->hide();
    m_answerBar->setParent(nullptr);
    m_answerBar->deleteLater();
    m_answerBar = nullptr;
}

void LxStudyWidget::dropPractice()
{
    if (!m_practice)
        return;
    // Taken out of the stacked layout first, so the stack keeps no pointer to a widget about to be
    // deleted.
    m_cardStack->removeWidget(m_practice);
    m_practice->hide();
    m_practice->deleteLater();
    m_practice = nullptr;
}

void LxStudyWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Keyboard focus once the page is on screen.
    QTimer::singleShot(0, this, &LxStudyWidget::refocus);
    if (globals::fullScreenStudyMode)
        placeOverlay();
}

void LxStudyWidget::refocus()
{
    if (isVisible() && !m_closing)
        setFocus(Qt::OtherFocusReason);
}

// ---- the card flow

// What the scripts that drive the program from outside wait for.
void LxStudyWidget::logShownCard() const
{
    applog::i(QStringLiteral("study: card %1 shown").arg(cardId()));
}

void LxStudyWidget::showNextCard()
{
    // showStep checks m_closing too; checking here also keeps the session from moving on.
    if (m_closing)
        return;
    showStep(m_session->next());
}

void LxStudyWidget::showStep(const StudySession::Step& step)
{
    if (m_closing)
        return;
    // An unchanged step leaves the card and its side as shown; only its error, if any, is said.
    if (step.unchanged()) {
        if (!step.error.isEmpty())
            app().toast(step.error);
        return;
    }
    sayWhySkipped(step);
    if (step.done()) {
        // Closing because nothing left could be shown: the reason was said instead.
        if (step.skipped.isEmpty())
            app().toast(changeLangeString("今日任务已经完成"));
        leave();
        return;
    }
    m_answerShown = false;
    logShownCard();
    // In practice mode the card view still holds the previous card: the practice widget takes its
    // place, and onTapShowAnswer finishes the switch.
    if (globals::practiceModeEnabled) {
        // The card view keeps the answered card until the practice step is passed.
        m_practicePending = true;
        redraw();
        return;
    }
    m_cardViewController->changeToCard(cardId());
    redraw();
    loadNoteData();
}

void LxStudyWidget::followShownCard()
{
    if (m_closing || currentCard().isEmpty())
        return;
    // A failed lookup keeps the card shown. A successful one that finds no card means the card is
    // gone, and the session skips to another.
    const auto stored = storedShownCard();
    if (!stored.ok()) {
        // The card stays as shown: the next change or answer tries again.
        app().toast(stored.shownMessage());
        return;
    }
    if (!stored.data)
        showStep(m_session->skipDeletedCard());
}

void LxStudyWidget::sayWhySkipped(const StudySession::Step& step)
{
    if (step.skipped.isEmpty())
        return;
    // Only the reason of the last card skipped is shown.
    app().toast(changeLangeString("卡片无法显示") + QStringLiteral("：") + step.skipped.last().reason);
}

void LxStudyWidget::loadNoteData()
{
    if (m_closing)
        return;
    // The deck settings are reloaded and the marks read before redraw, so an answer bar built next
    // sees the current settings.
    m_session->reloadDeckConf();
    readMarks();
    redraw();
}

void LxStudyWidget::onTapShowAnswer()
{
    if (m_closing || currentCard().isEmpty())
        return;
    // The first tap after practice only ends it and shows the card's front; a further tap turns
    // the card.
    if (m_practicePending) {
        m_practicePending = false;
        m_cardViewController->changeToCard(cardId());
        redraw();
        loadNoteData();
        return;
    }
    turnShownCard();
}

void LxStudyWidget::onAnswerSelected(qint64 seconds, const QString& label, qint64 rightMostSeconds)
{
    if (m_closing || !m_answerShown)
        return;
    // m_closing is checked again after the session stores the answer, before anything on the page
    // is touched.
    const StudySession::Step step = m_session->answer(seconds, label, rightMostSeconds);
    if (m_closing)
        return;
    if (step.unchanged()) {
        if (!step.error.isEmpty())
            app().toast(step.error);
        // Not stored: the same card can be answered again.
        if (m_answerShown && m_answerBar)
            m_answerBar->setCardMap(currentCard());
        return;
    }
    if (!step.notice.isEmpty())
        app().toast(step.notice);
    showStep(step);
}

void LxStudyWidget::undoLastAnswer()
{
    if (m_closing)
        return;
    const StudySession::Step step = m_session->undo();
    // Any step that shows no card counts as a failed undo; the page stays as it is.
    if (!step.shows()) {
        if (!step.error.isEmpty())
            app().toast(step.error);
        return;
    }
    // The undone card comes back on its front side, and any pending practice is dropped.
    m_answerShown = false;
    m_practicePending = false;
    m_cardViewController->changeToCard(cardId());
    redraw();
    loadNoteData();
}

void LxStudyWidget::togglePlayBar()
{
    m_playBarVisible = !m_playBarVisible;
    // The bar lives while it is shown: it holds the media-controls handler while it lives.
    if (m_playBarVisible && !m_playBar) {
        QPointer<LxStudyWidget> self(this);
        // The bar exists only while shown and is deleted when hidden. It goes in at index 1 of the
        // page's column layout.
        m_playBar = new LxPlayAudioSectionWidget(m_readingText, m_readingVoice, !m_answerShown, {}, std::nullopt, {}, [self] {
            if (self)
                self->turnAfterReading();
        });
        static_cast<QVBoxLayout*>(layout())->insertWidget(1, m_playBar);
    } else if (!m_playBarVisible && m_playBar) {
        delete m_playBar;
        m_playBar = nullptr;
    }
    redraw();
}

void LxStudyWidget::leave()
{
    // When startLeaving returns false, nothing else here runs.
    if (!startLeaving())
        return;
    qApp->removeEventFilter(this);
    if (m_backCallBack)
        m_backCallBack();
    App::routerPop(this);
}

// ---- the keyboard

bool LxStudyWidget::handleKey(QKeyEvent* event)
{
    // Keys with Control, Alt or Meta are left to others.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    static const QStringList keys { kSpace, kArrowUp, kArrowDown, QStringLiteral("P"), QStringLiteral("E") };
    const QString label = keyLabel(*event);
    if (!keys.contains(label))
        return false;
    // Only the release of a key acts, once however long it is held; the press is kept from the
    // card page, which would scroll on it.
    if (event->type() == QEvent::KeyRelease && !event->isAutoRepeat())
        onKey(label);
    return true;
}

void LxStudyWidget::onKey(const QString& label)
{
    if (label == kArrowUp)
        m_cardViewController->scrollUp();
    else if (label == kArrowDown)
        m_cardViewController->scrollDown();
    else if (label == kSpace) {
        // Set only during the flip, so the answer bar built by its redraw takes keyboard focus.
        m_flipByKey = true;
        onTapShowAnswer();
        m_flipByKey = false;
    }
    else if (label == QStringLiteral("P")) {
        readShownSide();
    } else if (label == QStringLiteral("E"))
        editCardInOwnDeck();
}

bool LxStudyWidget::eventFilter(QObject* watched, QEvent* event)
{
    // The card view's own events are handled first; a handled one goes no further.
    if (filterCardEvent(watched, event, m_cardView))
        return true;
    const bool moved = event->type() == QEvent::Resize || event->type() == QEvent::Move;
    // The overlay follows the card area whenever the area moves or changes size.
    if (moved && watched == m_cardArea && m_overlay->isVisible())
        placeOverlay();
    return QWidget::eventFilter(watched, event);
}

// ---- the card actions

void LxStudyWidget::resetCard()
{
    if (m_closing || currentCard().isEmpty())
        return;
    const StudySession::Step step = m_session->reset();
    if (!step.error.isEmpty()) {
        app().toast(step.error);
        return;
    }
    // A reset card gets a new answer bar: dropping the old one lets the redraw in loadNoteData
    // build it again.
    if (step.shows()) {
        app().toast(changeLangeString("重置成功"));
        // Its answer bar is that of a new card.
        dropAnswerBar();
    }
    loadNoteData();
}

void LxStudyWidget::suspendCard()
{
    if (m_closing || currentCard().isEmpty())
        return;
    const StudySession::Step step = m_session->suspend();
    // The success toast is shown only for a changed step; showStep still reports an error or
    // leaves when nothing is left.
    if (!step.unchanged())
        app().toast(changeLangeString("暂停成功"));
    showStep(step);
}

void LxStudyWidget::deleteCard()
{
    if (m_closing || currentCard().isEmpty())
        return;
    const StudySession::Step step = m_session->deleteCard();
    if (!step.unchanged())
        app().toast(changeLangeString("删除成功"));
    showStep(step);
}

bool LxStudyWidget::storeFlag(int flag)
{
    // Today's lists hold the flag too.
    const StudySession::Step step = m_session->setFlag(flag);
    // false tells the caller the flag was not stored.
    if (!step.error.isEmpty()) {
        app().toast(step.error);
        return false;
    }
    return true;
}

void LxStudyWidget::shareCard()
{
    // Only the last segment of a nested deck name is shown: "Lang::French" gives "French".
    shareNote(deckModel().deckMap.value("name").toString().split("::").last());
}

void LxStudyWidget::editCard()
{
    openEditor(deckModel().deckMap);
}

void LxStudyWidget::editCardInOwnDeck()
{
    // The card's own deck from its did, or the first deck that StudyDeckInfo::deckOrFirst returns.
    openEditor(StudyDeckInfo::deckOrFirst(colRow(), currentCard().value("did").toLongLong()));
}

void LxStudyWidget::openMoreSettings()
{
    openMoreSheet(kMoreSheetHeight, [this](LxStudyMoreSettingWidget::Callbacks& callbacks) {
        QPointer<LxStudyWidget> self(this);
        // The guarded callbacks stop once the page is gone or closing; cancel undoes the last
        // answer.
        callbacks.cancelCallBack = [self] {
            if (self && !self->m_closing)
                self->undoLastAnswer();
        };
        callbacks.showMediaCallBack = [self](bool) {
            if (self && !self->m_closing)
                self->redraw();
        };
    });
}

void LxStudyWidget::openReadSettings()
{
    if (m_closing)
        return;
    // The voices set are those the cards are read with: the top-level deck's.
    const qint64 voiceDeck = StudyDeckInfo::voiceDeckId(colRow(), deckModel().deckMap.value("id").toLongLong());
    StudyChrome::openSheet(this, new LxStudyReadSettingWidget(voiceDeck), LxStudyReadSettingWidget::kSheetHeight, [this] {
        refocus();
        // The side shown is read with the voice chosen meanwhile.
        playContentVoice();
    });
}

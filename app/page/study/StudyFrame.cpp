/*
 * Implements the base shared by the screens that show cards one at a time. It builds the top bar
 * and toolbar through StudyChrome and routes their clicks back to its own methods or to the
 * subclass's virtuals, and it keeps the card's marks and the read-aloud text in step with the side
 * shown. Reading aloud runs in two steps: a card view's refreshContent notice restarts a
 * single-shot timer, and its timeout asks the first controller for the shown side's text. That
 * text arrives later and is kept only if the same card and side are still shown. m_closing, set by
 * startLeaving, makes actions and late callbacks return early; callbacks that may outlive the
 * screen hold a QPointer to it.
 */
#include "page/study/StudyFrame.h"

#include "App.h"
#include "common/Global.h"
#include "common/OrderedJson.h"
#include "common/Preferences.h"
#include "common/StringUtil.h"
#include "common/Translations.h"
#include "component/CardView.h"
#include "component/CardViewController.h"
#include "component/LxPlayAudioWidget.h"
#include "page/edit/LxCreatCardsWidget.h"
#include "page/study/LxStudyShareWidget.h"
#include "page/study/LxStudyStyleSettingWidget.h"
#include "service/cards/CardActions.h"
#include "service/collection/ColSnapshot.h"
#include "service/collection/DbService.h"
#include "service/study/StudyDeckInfo.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Heights passed to StudyChrome::openSheet for the remark sheet and the style-settings sheet.
constexpr int kRemarkSheetHeight = 380;
constexpr int kStyleSheetHeight = 460;

}

StudyFrame::StudyFrame(const QString& logName, int readDelayMs, QWidget* parent)
    : QWidget(parent)
    , m_readingVoice(StudyDeckInfo::defaultVoice(globals::uiLanguageCode))
    , m_logName(logName)
{
    // Single-shot, and start() restarts a running timer, so a burst of refreshContent notices
    // leads to one text request, readDelayMs after the last notice.
    m_readTimer = new QTimer(this);
    m_readTimer->setObjectName("readAloudTimer");
    m_readTimer->setSingleShot(true);
    m_readTimer->setInterval(readDelayMs);
    connect(m_readTimer, &QTimer::timeout, this, [this] { playContentVoice(); });
}

void StudyFrame::toastText(const QString& text) { app().toast(text); }

QVariantMap StudyFrame::colRow()
{
    // Without an open database the row is empty, so lookups such as deckRecord find no decks.
    if (!app().hasDb())
        return {};
    // A failed read or a null snapshot also gives an empty map; callers cannot tell these cases
    // from a missing database.
    const ResultOf<std::shared_ptr<const ColSnapshot>> read = ColSnapshot::read(app().db());
    return read.ok() && read.data ? read.data->row : QVariantMap();
}

std::optional<QVariantMap> StudyFrame::deckRecord(qint64 deckId)
{
    // The decks column holds a JSON object keyed by the deck id as decimal text; deck 1234 is
    // looked up under "1234". Text that does not parse, a missing key or a non-object entry all
    // give nothing.
    const std::optional<OJson> decks = OrderedJson::parseObject(colRow().value("decks").toString());
    if (!decks)
        return std::nullopt;
    const auto own = decks->find(std::to_string(deckId));
    if (own == decks->end() || !own->is_object())
        return std::nullopt;
    return OrderedJson::toVariant(*own).toMap();
}

QVBoxLayout* StudyFrame::startColumn(const QString& background)
{
    // A plain QWidget subclass paints a style-sheet background only with WA_StyledBackground. The
    // selector uses the object name the widget has at this moment, so the name must be set before
    // this call, and the rule does not reach child widgets.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#%1 { background: %2; }").arg(objectName(), background));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return column;
}

QWidget* StudyFrame::buildFullScreenRow(QLabel* status)
{
    auto* row = new QWidget;
    row->setObjectName("fullScreenRow");
    // More in this row opens the same settings as the top bar's more button.
    StudyChrome::fillFullScreenRow(this, row, QMargins(20, 4, 12, 4), status, [this] { openMoreSettings(); });
    return row;
}

QVBoxLayout* StudyFrame::addAnswerArea(QVBoxLayout* column, QPushButton* showAnswer)
{
    auto* area = new QWidget;
    // The 75 px height minus the 10 px top and bottom margins leaves 55 px for the button and any
    // answer bar the screen adds to the returned layout.
    area->setFixedHeight(75);
    auto* layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 10, 0, 10);
    // With this as the context object, a click after the frame is gone reaches nothing.
    connect(showAnswer, &QPushButton::clicked, this, [this] { onTapShowAnswer(); });
    layout->addWidget(showAnswer);
    column->addWidget(area);
    return layout;
}

void StudyFrame::shareNote(const QString& deckName)
{
    if (m_closing)
        return;
    if (!m_marks.note) {
        app().toast(changeLangeString("无笔记内容"));
        return;
    }
    App::ModalOptions options;
    // The share page opens as a modal 44 px shorter than the window; the note's sfld and flds
    // columns become its content.
    options.height = window()->height() - 44;
    app().modalPage(this,
        new LxStudyShareWidget(m_marks.note->value("sfld").toString(), m_marks.note->value("flds").toString(), deckName),
        options);
}

bool StudyFrame::startLeaving()
{
    // Leaving runs only once: a second call returns false, so the subclass's teardown is not
    // repeated. The global random-cover flag is reset because it outlives this screen.
    if (m_left)
        return false;
    m_left = true;
    m_closing = true;
    m_readTimer->stop();
    globals::randomCoverMode = false;
    return true;
}

CardView* StudyFrame::newCardView(CardViewController* controller)
{
    // The card view may report after this frame is destroyed; the QPointer turns such late notices
    // into nothing.
    QPointer<StudyFrame> self(this);
    return new CardView(app().db(), controller, [self](const QString& option, const QString& value) {
        if (self)
            self->onCardOptionNotify(option, value);
    });
}

void StudyFrame::turnShownCard()
{
    // The first controller belongs to the shown card; value(0) gives null when there is none, and
    // the flag and redraw still change. Turning back sets the flag and redraws before flipFront,
    // while turning to the answer flips first and then sets the flag.
    CardViewController* controller = cardControllers().value(0);
    if (m_answerShown) {
        m_answerShown = false;
        redraw();
        if (controller)
            controller->flipFront();
        return;
    }
    if (controller)
        controller->flipBack();
    m_answerShown = true;
    redraw();
}

QWidget* StudyFrame::buildTopBar(
    const StudyChrome::TopBarNames& names, QWidget* status, std::function<void()> readingFinished)
{
    StudyChrome::TopBarActions actions;
    actions.back = [this] { leave(); };
    actions.memoryAid = [this] { openMemoryAid(); };
    actions.randomCover = [this] { toggleRandomCover(); };
    actions.readingFinished = std::move(readingFinished);
    actions.togglePlayBar = [this] { togglePlayBar(); };
    actions.more = [this] { openMoreSettings(); };
    const StudyChrome::TopBar top
        = StudyChrome::buildTopBar(this, names, status, m_readingText, m_readingVoice, actions);
    // The widgets are kept so that showFrameState can repaint the random-cover and read-aloud
    // buttons later.
    m_topContent = top.content;
    m_randomCoverButton = top.randomCover;
    m_playAudio = top.playAudio;
    return m_topContent;
}

QWidget* StudyFrame::buildToolbar(const QString& name)
{
    StudyChrome::ToolbarActions actions;
    actions.flagSelected = [this](int flag) { onFlagSelected(flag); };
    actions.remark = [this] { openRemark(); };
    actions.collect = [this] { toggleCollect(); };
    actions.edit = [this] { editCard(); };
    // The flag pop-over starts at the shown card's flags column; showCardMarks updates it
    // afterwards.
    m_toolbar = StudyChrome::buildToolbar(this, name, shownCard().value("flags").toInt(), actions);
    m_toolContent = m_toolbar.content;
    return m_toolContent;
}

void StudyFrame::showFrameState()
{
    // m_playAudio is dereferenced, so buildTopBar and buildToolbar must run before the first call.
    StudyChrome::showRandomCover(m_randomCoverButton, globals::randomCoverMode);
    // Until the side shown has handed its text over, the button has nothing to read: never the
    // text of the card or side before.
    m_playAudio->setSide(readingTextIsShown() ? m_readingText : QString(), m_readingVoice, !answerShown());
    StudyChrome::showCardMarks(m_toolbar, shownCard().value("flags").toInt(), m_marks.hasRemark(), m_marks.collected);
}

void StudyFrame::readMarks()
{
    // On a failed read m_marks keeps the previous card's marks.
    const auto marks = cardActions().marksOf(shownCard());
    if (marks.ok())
        m_marks = marks.data;
}

// ---- reading aloud

void StudyFrame::onCardOptionNotify(const QString& option, const QString&)
{
    // Only refreshContent counts, and only while the screen is not closing; each notice restarts
    // the wait.
    if (option == QStringLiteral("refreshContent") && !m_closing)
        m_readTimer->start();
}

bool StudyFrame::readingTextIsShown() const
{
    // Example: text taken from card 42's front gives m_readingCard 42 and m_readingFront true.
    // After a turn m_answerShown is true, so true == !true fails and the text no longer counts as
    // shown.
    return m_readingCard == shownCard().value("id").toLongLong() && m_readingFront == !m_answerShown;
}

void StudyFrame::readShownSide()
{
    if (m_closing)
        return;
    // When the text of the side shown is already known, the shortcut reads it at once.
    if (readingTextIsShown()) {
        globals::playShortcutCallback();
        return;
    }
    // Otherwise the request is remembered for the card and side and the text is fetched now rather
    // than after the timer's delay.
    m_readAsked = std::pair { shownCard().value("id").toLongLong(), !m_answerShown };
    m_readTimer->stop();
    playContentVoice();
}

void StudyFrame::playContentVoice()
{
    if (!acting())
        return;
    CardViewController* controller = cardControllers().value(0);
    if (!controller)
        return;
    const QVariantMap card = shownCard();
    const qint64 cardId = card.value("id").toLongLong();
    // The voice deck is worked out from the collection row and the card's own deck; it chooses the
    // voice below.
    const qint64 voiceDeck = StudyDeckInfo::voiceDeckId(colRow(), card.value("did").toLongLong());
    QPointer<StudyFrame> self(this);
    controller->getShownSideText([self, cardId, voiceDeck](const CardViewController::SideText& side) {
        if (!self || self->m_closing || !side.text)
            return;
        // The page turned meanwhile: the card or side now shown brings its own text.
        if (side.front == self->answerShown() || self->shownCard().value("id").toLongLong() != cardId)
            return;
        // Each reading field is replaced together so readingTextIsShown matches the new card and
        // side.
        self->m_readingVoice = StudyDeckInfo::sideVoice(app().sp(), voiceDeck, !side.front, globals::uiLanguageCode);
        self->m_readingText = StringUtil::removeHtmlTags(*side.text);
        self->m_readingCard = cardId;
        self->m_readingFront = side.front;
        // The request counts only if it was for exactly this card and side; it is cleared either
        // way, so a later fetch does not read by itself.
        const bool asked = self->m_readAsked == std::pair { cardId, bool(side.front) };
        self->m_readAsked.reset();
        self->redraw();
        // P asked for this side: read it, unless the button took it up by itself (auto reading).
        if (asked && self->m_playAudio && !self->m_playAudio->isPreparing()
            && !self->m_playAudio->isPlaying())
            globals::playShortcutCallback();
    });
}

void StudyFrame::turnAfterReading()
{
    // The automatic turn happens only while the question is shown, so a reading of the answer
    // never triggers it.
    if (app().sp().getBool("audioReadAutoToBackEnable") == true && !answerShown())
        onTapShowAnswer();
}

// ---- the card actions

bool StudyFrame::storeFlag(int flag)
{
    // The default path stores through the action set and hands the changed row to
    // replaceShownCard, which does nothing unless the screen overrides it.
    const auto changed = cardActions().setFlag(shownCard(), flag);
    if (!succeeded(changed))
        return false;
    replaceShownCard(changed.data.card);
    return true;
}

void StudyFrame::onFlagSelected(int flag)
{
    if (acting() && storeFlag(flag))
        redraw();
}

void StudyFrame::toggleCollect()
{
    // Collecting needs the note that readMarks found; without it the tap does nothing.
    if (!acting() || !m_marks.note)
        return;
    const auto changed = cardActions().setCollected(shownCard(), m_marks, !m_marks.collected);
    if (!succeeded(changed))
        return;
    m_marks = changed.data;
    redraw();
}

void StudyFrame::openRemark()
{
    if (!acting())
        return;
    // The sheet starts with the remark row's marks column, or empty when the card has no remark.
    const QString text = m_marks.remark ? m_marks.remark->value("marks").toString() : QString();
    StudyChrome::openRemarkSheet(
        this, kRemarkSheetHeight, text, [this](const QString& entered) { return saveRemark(entered); },
        [this] { refocus(); });
}

bool StudyFrame::saveRemark(const QString& text)
{
    // A screen on its way out has nothing to keep the sheet for.
    if (!acting())
        return true;
    // Without a note a remark cannot be stored; returning false keeps the sheet open with the text
    // entered.
    if (!m_marks.note) {
        app().toast(changeLangeString("操作失败，请重试"));
        return false;
    }
    const auto changed = cardActions().saveRemark(shownCard(), m_marks, text);
    if (!succeeded(changed))
        return false;
    m_marks = changed.data;
    redraw();
    return true;
}

// ---- the openers

void StudyFrame::openMemoryAid()
{
    // The memory-aid sheet needs the shown card's controller to fetch the side's content.
    CardViewController* controller = cardControllers().value(0);
    if (!acting() || !controller)
        return;
    StudyChrome::openMemoryAid(this, controller, shownCard().value("did").toLongLong(), answerShown(),
        [this] { return !m_closing; });
}

void StudyFrame::toggleRandomCover()
{
    if (m_closing)
        return;
    // The mode is a global, so it flips for every screen, and the button repaints through redraw.
    globals::randomCoverMode = !globals::randomCoverMode;
    redraw();
    // Every card view follows, so that a neighbour turned to shows the same mode.
    for (CardViewController* controller : cardControllers())
        controller->randomCover();
}

void StudyFrame::openStyleSettings()
{
    if (m_closing)
        return;
    QPointer<StudyFrame> self(this);
    // The panel may call back after the frame is gone; the guard skips the refresh then. Otherwise
    // every card view refreshes so the new style shows on all of them.
    auto* panel = new LxStudyStyleSettingWidget([self] {
        if (!self || self->m_closing)
            return;
        for (CardViewController* controller : self->cardControllers())
            controller->refresh();
    });
    StudyChrome::openSheet(this, panel, kStyleSheetHeight, [this] { refocus(); });
}

void StudyFrame::openEditor(const QVariantMap& deck)
{
    if (!acting())
        return;
    // The card view reads the saved note again when this screen is shown again.
    app().routerPush(this, new LxCreatCardsWidget(deck, shownCard(), {}));
}

void StudyFrame::openMoreSheet(int height, const std::function<void(LxStudyMoreSettingWidget::Callbacks&)>& extra)
{
    if (!acting())
        return;
    QPointer<StudyFrame> self(this);
    // act wraps a member function into a callback that runs only while the frame is alive and not
    // closing, since the sheet may outlive it.
    auto act = [self](void (StudyFrame::*action)()) {
        return [self, action] {
            if (self && !self->m_closing)
                (self.data()->*action)();
        };
    };
    LxStudyMoreSettingWidget::Callbacks callbacks;
    callbacks.shareCallBack = act(&StudyFrame::shareCard);
    callbacks.deleteCallBack = act(&StudyFrame::deleteCard);
    callbacks.suspendCallBack = act(&StudyFrame::suspendCard);
    callbacks.resetCallBack = act(&StudyFrame::resetCard);
    callbacks.readSettingCallBack = act(&StudyFrame::openReadSettings);
    callbacks.styleSettingCallBack = act(&StudyFrame::openStyleSettings);
    callbacks.refreshCallBack = act(&StudyFrame::redraw);
    // extra runs after the frame's own entries are set, so a screen can add callbacks or replace
    // these.
    if (extra)
        extra(callbacks);
    StudyChrome::openSheet(this, new LxStudyMoreSettingWidget(callbacks, shownCard()), height, [this] { refocus(); });
}

// ---- the keyboard

bool StudyFrame::isKeyTarget(QObject* watched) const
{
    // A hidden or closing screen takes no keys, and only widget events can be matched against the
    // page.
    if (m_closing || !watched->isWidgetType() || !isVisible())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (widget == this || isAncestorOf(widget))
        return true;
    // Nothing has the focus (a sheet just closed): the window's keys are the page's.
    return widget == window() && !QApplication::focusWidget();
}

bool StudyFrame::filterCardEvent(QObject* watched, QEvent* event, QWidget* cardArea)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        // Key events are consumed only when this screen is the target and handleKey took the key.
        return isKeyTarget(watched) && handleKey(static_cast<QKeyEvent*>(event));
    case QEvent::MouseButtonDblClick:
        // A double click is never consumed, so the card view still gets it.
        flipOnDoubleClick(watched, cardArea);
        return false;
    default:
        return false;
    }
}

void StudyFrame::flipOnDoubleClick(QObject* watched, QWidget* cardArea)
{
    // An unaccepted click travels up the card view's widgets: one flip per click.
    if (m_closing || !globals::doubleTapFlipEnabled || m_doubleTapQueued || !watched->isWidgetType()
        || !cardArea->isAncestorOf(static_cast<QWidget*>(watched)))
        return;
    // The filter sees the same unaccepted double click once for each ancestor it passes; the flag
    // lets only the first one queue a turn, and the zero-delay timer runs after the event has
    // finished travelling.
    m_doubleTapQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_doubleTapQueued = false;
        onTapShowAnswer();
    });
}

ResultOf<std::optional<QVariantMap>> StudyFrame::storedShownCard() const
{
    using Stored = ResultOf<std::optional<QVariantMap>>;
    QVariantMap row = shownCard();
    // With no shown card or no database the held row is returned unchanged as a success.
    if (row.isEmpty() || !app().hasDb())
        return Stored::success(row);
    const Stored stored = CardActions(app().db()).readCard(row.value("id").toLongLong());
    // A failed read, or a card no longer stored (empty data), is passed back to the caller as it
    // came.
    if (!stored.ok() || !stored.data)
        return stored;
    // Stored columns overwrite the held ones, while keys the screen added beyond the card's
    // columns stay.
    for (auto it = stored.data->begin(); it != stored.data->end(); ++it)
        row.insert(it.key(), it.value());
    return Stored::success(row);
}

// A new action set is built on each call from the log name and the database open at that moment.
StudyCardActions StudyFrame::cardActions() const { return StudyCardActions(m_logName, app().db()); }

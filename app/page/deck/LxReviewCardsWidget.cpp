/*
 * Pages through a shared list of card rows, one card at a time. Three reusable slots, each holding
 * a card view, its controller and its own media player, are given to the shown card and its two
 * neighbours and laid side by side on a strip that a slide offset shifts. Every turn, whether from
 * a key, a sideways wheel swipe, the end of a reading or the follow timer, goes through
 * animateToPage or jumpToPage to onPageChanged. That re-checks the shown row after collection
 * changes, reassigns the slots, returns the cards to their question sides, updates the play bar
 * and redraws. Deleting the shown card removes its row and shifts the slot indices before jumping
 * to the neighbour, and an emptied list closes the page.
 */
#include "page/deck/LxReviewCardsWidget.h"

#include "App.h"
#include "common/Global.h"
#include "common/OrderedJson.h"
#include "common/Preferences.h"
#include "common/StringUtil.h"
#include "common/TimeUtil.h"
#include "common/Translations.h"
#include "component/LookColours.h"
#include "component/Navigator.h"
#include "component/CardAudioPlayer.h"
#include "component/CardView.h"
#include "component/CardViewController.h"
#include "component/CollectionFollower.h"
#include "component/LxAudioHandler.h"
#include "component/LxPlayAudioSectionWidget.h"
#include "component/LxPlayAudioWidget.h"
#include "page/edit/LxCreatCardsWidget.h"
#include "page/study/LxStudyFlagPopOverWidget.h"
#include "page/study/LxStudyMoreSettingWidget.h"
#include "page/study/LxStudyReadSettingWidget.h"
#include "page/study/LxStudyShareWidget.h"
#include "page/study/LxStudyStyleSettingWidget.h"
#include "page/study/StudyChrome.h"
#include "service/collection/AppCore.h"
#include "service/cards/CardActions.h"
#include "service/collection/DbService.h"
#include "service/study/StudyDeckInfo.h"
#include "service/study/StudyPreferences.h"

#include <QApplication>
#include <QEasingCurve>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <QWheelEvent>

namespace {

// Height passed to openMoreSheet for the more-settings sheet.
constexpr int kMoreSheetHeight = 620;
// A sideways swipe of this much (one wheel notch) turns the page.
constexpr int kSwipeTurn = 120;

}

namespace reviewcards {

// The media a neighbour's page starts with waits until that card is the one shown.
class SlotMediaPlayer : public CardMediaPlayer
{
public:
    // The path is always remembered but played only while the slot is active, so a neighbour that
    // loads its card off screen stays silent and can replay it later through playLast.
    void play(const QString& filePath) override
    {
        m_last = filePath;
        if (m_active)
            m_player.play(filePath);
    }
    void stop() override { m_player.stop(); }
    // Deactivating stops any sound at once, so a card that leaves the shown place goes quiet.
    // Activating does not replay anything; onPageChanged calls playLast for that.
    void setActive(bool active)
    {
        m_active = active;
        if (!active)
            m_player.stop();
    }
    // Called whenever the slot takes a new row, so the previous card's media is never replayed for
    // the new card.
    void forget() { m_last.clear(); }
    void playLast()
    {
        if (m_active && !m_last.isEmpty())
            m_player.play(m_last);
    }

private:
    CardAudioPlayer m_player;
    QString m_last;
    bool m_active = false;
};

}

using reviewcards::SlotMediaPlayer;

// One of the three places on the strip. index, view and unread together decide whether the slot
// counts as showing a card (see slotOf).
struct LxReviewCardsWidget::Slot
{
    int index = -1; // the place in the list of the card it shows; -1 for none
    CardViewController* controller = nullptr;
    CardView* view = nullptr;
    // Each slot gets its own player when it is constructed. The player is handed to its CardView
    // through CardView::Options, which is why it is shared.
    std::shared_ptr<SlotMediaPlayer> player = std::make_shared<SlotMediaPlayer>();
    // The row at the index could not be read: the place shows why instead of a card, and the
    // row is read again when the pager next comes near it.
    bool unread = false;
    // Created lazily by assignSlots the first time this slot meets an unreadable row, parented to
    // the strip, and reused after that.
    QLabel* failure = nullptr;
};

// Delegates with default Options: a 1000 ms read delay and a 300 ms turn.
LxReviewCardsWidget::LxReviewCardsWidget(
    CardList cardList, int index, std::function<void()> closedCallback, QWidget* parent)
    : LxReviewCardsWidget(std::move(cardList), index, std::move(closedCallback), Options(), parent)
{
}

// Wraps a plain list in CardRows, so it is treated as a list held whole (see playBarRows).
LxReviewCardsWidget::LxReviewCardsWidget(
    std::shared_ptr<QList<QVariantMap>> cardList, int index, std::function<void()> closedCallback, QWidget* parent)
    : LxReviewCardsWidget(std::make_shared<CardRows>(std::move(cardList)), index, std::move(closedCallback), Options(),
          parent)
{
}

// A null list becomes an empty CardRows and a negative index becomes 0. An index past the end is
// kept, so hasCard() is false and only the empty state is drawn.
LxReviewCardsWidget::LxReviewCardsWidget(
    CardList cardList, int index, std::function<void()> closedCallback, Options options, QWidget* parent)
    : StudyFrame(QStringLiteral("review pager"), options.readDelayMs, parent)
    , m_options(options)
    , m_cardList(cardList ? std::move(cardList) : std::make_shared<CardRows>())
    , m_closedCallback(std::move(closedCallback))
    , m_currentIndex(std::max(0, index))
{
    setObjectName("LxReviewCardsWidget");
    // The navigator's back gesture goes through leave(), so the closed callback runs exactly as it
    // does for the back button.
    Navigator::setBackAction(this, [this] { leave(); });
    for (auto& slot : m_slots)
        slot = std::make_unique<Slot>();

    // Single shot, started by didChangeAppLifecycleState. For example, with m_playBarFirst 40 and
    // the handler at listIndex 5, the page goes to card 45, clamped to the last card. listIndex is
    // then reset to 0, so the same progress is not followed twice.
    m_followTimer = new QTimer(this);
    m_followTimer->setSingleShot(true);
    m_followTimer->setInterval(m_options.readDelayMs);
    connect(m_followTimer, &QTimer::timeout, this, [this] {
        LxAudioHandler* handler = globals::audioHandler;
        if (!alive() || !handler || m_cardList->isEmpty())
            return;
        // The list may have lost cards since the reading went on: stay inside it.
        const int reached = std::clamp(handler->listIndex + m_playBarFirst, 0, int(m_cardList->size()) - 1);
        handler->listIndex = 0;
        if (reached != m_currentIndex)
            animateToPage(reached);
    });

    // Animates m_slideOffset from its start value down to 0, and each frame re-places the slots.
    m_slide = new QVariantAnimation(this);
    m_slide->setDuration(m_options.turnMs);
    QEasingCurve easeOut(QEasingCurve::BezierSpline);
    // The standard ease-out cubic: a fast start that settles into place.
    easeOut.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
    m_slide->setEasingCurve(easeOut);
    connect(m_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_slideOffset = value.toInt();
        placeSlots();
    });

    buildUi();
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
        &LxReviewCardsWidget::didChangeAppLifecycleState);
    // Application-wide filter, so keys and wheel events aimed at any child, including the card
    // views, pass through eventFilter first. It is removed in the destructor.
    qApp->installEventFilter(this);

    // With no card at the index, no slot is assigned and nothing is read.
    if (hasCard()) {
        assignSlots();
        sayIfShownUnread();
        loadNoteData();
    }
    redraw();
    // The second lambda limits the follower to changes that touch cards. The follower is owned by
    // this widget.
    new CollectionFollower(this, [this](const ChangeSet&) { followShownCard(); },
        [](const ChangeSet& changes) { return changes.cards; });
}

LxReviewCardsWidget::~LxReviewCardsWidget()
{
    // Set first, so alive() is false for any callback fired while the views are torn down. The
    // view lambdas and followers all check it.
    m_closing = true;
    qApp->removeEventFilter(this);
    // Each view is deleted while m_closing is already set, so signals it emits on its way out are
    // ignored.
    for (auto& slot : m_slots)
        delete slot->view;
    // When m_left is not set, the teardown itself clears random-cover mode and runs the closed
    // callback.
    if (!m_left) {
        globals::randomCoverMode = false;
        if (m_closedCallback)
            m_closedCallback();
    }
}

// Only the upper bound needs checking: the constructor clamps the index to at least 0, and
// onPageChanged rejects negatives.
bool LxReviewCardsWidget::hasCard() const { return m_currentIndex < m_cardList->size(); }

QVariantMap LxReviewCardsWidget::currentCardMap() const
{
    return hasCard() && !m_shownUnread ? m_cardList->at(m_currentIndex) : QVariantMap();
}

bool LxReviewCardsWidget::showsCard() const
{
    if (!hasCard() || m_shownUnread)
        return false;
    // A card view whose card could not be read says so in its place: there is no card to turn.
    const Slot* shown = slotOf(m_currentIndex);
    // When no slot view holds the index, the row alone counts as shown. With a view, it also has
    // to have read its card.
    return !shown || !shown->view->readFailed();
}

QString LxReviewCardsWidget::failureText() const
{
    // Searches the slots directly because slotOf deliberately skips unread slots.
    for (const auto& slot : m_slots)
        if (slot->index == m_currentIndex && slot->unread && slot->failure)
            return slot->failure->text();
    return {};
}

qint64 LxReviewCardsWidget::currentCardId() const { return currentCardMap().value("id").toLongLong(); }

QString LxReviewCardsWidget::positionText() const
{
    return QStringLiteral("%1/%2").arg(m_currentIndex + 1).arg(m_cardList->size());
}

CardViewController* LxReviewCardsWidget::controllerAt(int index) const
{
    Slot* slot = slotOf(index);
    return slot ? slot->controller : nullptr;
}

QList<CardViewController*> LxReviewCardsWidget::cardControllers() const
{
    QList<CardViewController*> controllers;
    // The shown card's controller comes first, then those of neighbours with a read card. Empty
    // and unread slots are left out.
    if (CardViewController* shown = controllerAt(m_currentIndex))
        controllers << shown;
    for (const auto& slot : m_slots)
        if (slot->view && slot->index >= 0 && slot->index != m_currentIndex && !slot->unread)
            controllers << slot->controller;
    return controllers;
}

void LxReviewCardsWidget::replaceShownCard(const QVariantMap& row)
{
    // Writes only while a card is shown, so a row that failed to read is never overwritten.
    if (showsCard())
        (*m_cardList)[m_currentIndex] = row;
}

CardView* LxReviewCardsWidget::shownCardView() const
{
    Slot* slot = slotOf(m_currentIndex);
    return slot ? slot->view : nullptr;
}

bool LxReviewCardsWidget::isTurning() const { return m_slide->state() == QAbstractAnimation::Running; }

// Only a slot that has a view and a readable row answers for an index. Unread places and free
// slots (index -1) give nullptr.
LxReviewCardsWidget::Slot* LxReviewCardsWidget::slotOf(int index) const
{
    if (index < 0)
        return nullptr;
    for (const auto& slot : m_slots)
        if (slot->index == index && slot->view && !slot->unread)
            return slot.get();
    return nullptr;
}

// ---- the screen

void LxReviewCardsWidget::buildUi()
{
    // Top to bottom: top bar, full-screen row, card area, answer area, toolbar. redraw later
    // inserts the play bar at position 1 of the layout.
    auto* column = startColumn(LOOK_PAGE);
    column->addWidget(buildTopBar());

    // Full-screen mode: the place in the list and the more button in a slim row over the card.
    m_fullScreenPosition = StudyChrome::statusLabel("fullScreenPosition");
    m_fullScreenRow = buildFullScreenRow(m_fullScreenPosition);
    column->addWidget(m_fullScreenRow);

    m_cardArea = new QWidget;
    m_cardArea->setObjectName("cardArea");
    auto* cardColumn = new QVBoxLayout(m_cardArea);
    cardColumn->setContentsMargins(0, 0, 0, 0);
    cardColumn->setSpacing(6);
    m_strip = new QWidget;
    m_strip->setObjectName("cardStrip");
    // Lets eventFilter re-place the slots whenever the strip is resized.
    m_strip->installEventFilter(this);
    cardColumn->addWidget(m_strip, 1);
    // The hint names the keys that handleKey serves.
    m_hint = new QLabel(QStringLiteral("空格切换正反面,<-切换上一张 ->切换下一张,P 朗读内容 E 编辑卡片"));
    m_hint->setObjectName("keyHint");
    m_hint->setAlignment(Qt::AlignCenter);
    m_hint->setStyleSheet("color: " LOOK_TEXT_CAPTION "; font-size: 9pt;");
    cardColumn->addWidget(m_hint);
    column->addWidget(m_cardArea, 1);

    m_showAnswerButton = StudyChrome::showAnswerButton({}, "QPushButton:pressed { background: "
                                                           LOOK_GREEN "; }");
    addAnswerArea(column, m_showAnswerButton);

    column->addWidget(buildToolbar());
}

QWidget* LxReviewCardsWidget::buildTopBar()
{
    m_position = StudyChrome::statusLabel("reviewPosition");
    // The top bar's read-aloud button reports the end of its reading to onPlayButtonFinished.
    QWidget* bar = StudyFrame::buildTopBar(
        { "reviewTopBar", "reviewBack", LOOK_PAGE }, m_position, [this] { onPlayButtonFinished(); });
    bar->setFixedHeight(52);
    return bar;
}

QWidget* LxReviewCardsWidget::buildToolbar()
{
    QWidget* bar = StudyFrame::buildToolbar("reviewToolbar");
    bar->setFixedHeight(64);
    return bar;
}

void LxReviewCardsWidget::redraw()
{
    const bool fullScreen = globals::fullScreenStudyMode;
    const bool card = hasCard();
    m_topContent->setVisible(!fullScreen);
    m_toolContent->setVisible(!fullScreen);
    m_fullScreenRow->setVisible(fullScreen);
    m_position->setText(positionText());
    m_fullScreenPosition->setText(positionText());
    m_cardArea->setVisible(card);
    // Hidden while the index holds an unreadable row or a view whose card failed to read, because
    // there is nothing to turn.
    m_showAnswerButton->setVisible(showsCard());
    m_showAnswerButton->setText(changeLangeString(m_answerShown ? "显示问题" : "查看答案"));

    // The play bar exists only while both the preference and the toolbar toggle are on. It is
    // built once with rows from playBarRows and a position relative to m_playBarFirst, deleted
    // when switched off, and otherwise only told which side and text to read.
    const bool barShown = StudyPreferences(app().sp()).showMediaPlayControl() && m_showPlayBar;
    if (barShown && !m_playBar) {
        const QVariantList rows = playBarRows();
        // The bar's finished callback can outlive this widget; the QPointer turns a late call into
        // nothing.
        QPointer<LxReviewCardsWidget> self(this);
        m_playBar = new LxPlayAudioSectionWidget(m_readingText, m_readingVoice, !m_answerShown, rows,
            m_currentIndex - m_playBarFirst,
            [&db = app().db()](qint64 noteId) { return CardActions(db).readExistingNote(noteId); }, [self] {
            if (self)
                self->onPlayBarFinished();
        });
        m_playBar->setObjectName("reviewPlayBar");
        static_cast<QVBoxLayout*>(layout())->insertWidget(1, m_playBar);
    } else if (!barShown && m_playBar) {
        delete m_playBar;
        m_playBar = nullptr;
    } else if (m_playBar) {
        m_playBar->setSide(m_readingText, m_readingVoice, !m_answerShown);
    }
    showFrameState();
}

void LxReviewCardsWidget::updatePlayBarList()
{
    if (!m_playBar)
        return;
    const QVariantList rows = playBarRows();
    m_playBar->setCardList(rows, m_currentIndex - m_playBarFirst);
}

QVariantList LxReviewCardsWidget::playBarRows()
{
    // A paged list gives the bar at most 500 rows, starting at the shown card. For example, at
    // index 1200 of 5000 the rows are 1200 to 1699, m_playBarFirst is 1200 and the bar starts at
    // 0. The side effect on m_playBarFirst is what the follow timer uses to map the bar's position
    // back to the list.
    constexpr qint64 kPagedRows = 500;
    const bool whole = m_cardList->isWhole();
    m_playBarFirst = whole ? 0 : m_currentIndex;
    const qint64 end = whole ? m_cardList->size() : std::min<qint64>(m_cardList->size(), m_playBarFirst + kPagedRows);
    QVariantList rows;
    rows.reserve(end - m_playBarFirst);
    for (qint64 i = m_playBarFirst; i < end; ++i) {
        // The bar reads up to the first row that cannot be read.
        const auto row = m_cardList->read(i);
        // An unreadable row ends the list early, so the bar may hold fewer rows than the range
        // allows.
        if (!row.ok())
            break;
        rows << row.data;
    }
    return rows;
}

void LxReviewCardsWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Focus is taken on the next event-loop pass, once showing has finished, so arrow keys reach
    // handleKey.
    QTimer::singleShot(0, this, &LxReviewCardsWidget::refocus);
    // The strip may only now have its real size, and the slot geometry depends on it.
    placeSlots();
}

void LxReviewCardsWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeSlots();
}

void LxReviewCardsWidget::refocus()
{
    if (isVisible() && alive())
        setFocus(Qt::OtherFocusReason);
}

// ---- the card views

void LxReviewCardsWidget::assignSlots()
{
    if (!hasCard())
        return;
    QList<int> wanted;
    // Order matters: the first free slot goes to the shown card, then the next card, then the
    // previous one. At index 0 of 5, wanted is {0, 1} and the third slot ends up with -1 and is
    // hidden.
    for (int index : { m_currentIndex, m_currentIndex + 1, m_currentIndex - 1 })
        if (index >= 0 && index < m_cardList->size())
            wanted << index;
    // Views that show a wanted card keep it; the others are free for the rest. A row that could
    // not be read is read again, and so is the card of a kept view that could not be read when it
    // comes into view again.
    QList<Slot*> free;
    for (auto& slot : m_slots) {
        // A slot already showing a wanted, readable card keeps both its view and its card, so
        // turning by one reloads only one slot.
        if (wanted.contains(slot->index) && slot->view && !slot->unread) {
            wanted.removeOne(slot->index);
            // The kept shown view had failed to read its card, so it is asked to read the stored
            // card again.
            if (slot->index == m_currentIndex && slot->view->readFailed())
                slot->view->followStored();
        } else {
            free << slot.get();
        }
    }
    for (Slot* slot : free) {
        // More free slots than wanted rows happens at the ends of the list or with a list shorter
        // than three.
        const int index = wanted.isEmpty() ? -1 : wanted.takeFirst();
        slot->index = index;
        slot->unread = false;
        if (index < 0) {
            if (slot->view)
                slot->view->hide();
            continue;
        }
        const auto row = m_cardList->read(index);
        slot->player->forget();
        if (!row.ok()) {
            // Its place says so; the view keeps its card, hidden, for the next row it takes.
            slot->unread = true;
            if (!slot->failure) {
                slot->failure = new QLabel(m_strip);
                slot->failure->setObjectName("cardReadFailed");
                slot->failure->setAlignment(Qt::AlignCenter);
                slot->failure->setWordWrap(true);
                slot->failure->setStyleSheet("color: " LOOK_TEXT_CAPTION "; font-size: 12pt;");
            }
            slot->failure->setText(row.shownMessage());
            continue;
        }
        const qint64 id = row.data.value("id").toLongLong();
        // An existing view is reused by pointing its controller at the new card id; no widget is
        // rebuilt.
        if (slot->view) {
            slot->controller->changeToCard(id);
            continue;
        }
        // The controller is parented to this widget and the view to the strip. raw points at the
        // slot, which lives in m_slots as long as the widget does, while self covers the widget
        // itself.
        slot->controller = new CardViewController(id, this);
        QPointer<LxReviewCardsWidget> self(this);
        Slot* raw = slot;
        CardView::Options options;
        options.mediaPlayer = slot->player;
        slot->view = new CardView(
            app().db(), slot->controller,
            [self, raw](const QString& option, const QString& value) {
                // Only the shown card's side is read aloud; a neighbour loads unseen.
                if (self && self->alive() && raw->index == self->m_currentIndex)
                    self->onCardOptionNotify(option, value);
            },
            options, m_strip);
        // A card that could not be read (or can be again) changes what the page offers.
        connect(slot->view, &CardView::readFailedChanged, this, [self, raw](bool) {
            if (self && self->alive() && raw->index == self->m_currentIndex)
                self->redraw();
        });
    }
    // Recomputed after every assignment: only the shown, readable slot's player may sound, and
    // m_shownUnread reflects whether the shown place is a failure label.
    m_shownUnread = false;
    for (auto& slot : m_slots) {
        slot->player->setActive(slot->index == m_currentIndex && !slot->unread);
        if (slot->index == m_currentIndex && slot->unread)
            m_shownUnread = true;
    }
    placeSlots();
}

void LxReviewCardsWidget::placeSlots()
{
    if (!m_strip)
        return;
    const int width = m_strip->width();
    const int height = m_strip->height();
    constexpr int kMargin = 12;
    for (auto& slot : m_slots) {
        // Slots sit one strip width apart around the shown card, shifted by the slide. For
        // example, at width 400 and current index 5 with offset 0, card 6 sits at 400 and card 4
        // at -400. Both are hidden because inView is strict, so only slots overlapping the strip
        // are shown.
        const int x = (slot->index - m_currentIndex) * width + m_slideOffset;
        const bool inView = slot->index >= 0 && x > -width && x < width;
        // Leaves a 12-pixel margin on each side. A strip narrower than 24 pixels gives zero width
        // rather than a negative one.
        const QRect place(x + kMargin, 0, std::max(0, width - 2 * kMargin), height);
        if (slot->view) {
            slot->view->setGeometry(place);
            slot->view->setVisible(inView && !slot->unread);
        }
        if (slot->failure) {
            slot->failure->setGeometry(place);
            slot->failure->setVisible(inView && slot->unread);
        }
    }
}

void LxReviewCardsWidget::onPageChanged(int index)
{
    // Out-of-range requests are ignored, so callers may pass current ± 1 at the ends.
    if (!alive() || index < 0 || index >= m_cardList->size())
        return;
    m_currentIndex = index;
    m_shownUnread = false;
    // False means the shown card was deleted elsewhere. dropCard has already jumped to its
    // neighbour (or closed the page), so this stale pass must stop.
    if (!readShownRowIfChanged())
        return;
    m_answerShown = false;
    assignSlots();
    sayIfShownUnread();
    // A neighbour's view loaded its card before it was shown, and what it said then was not
    // heard: the card now shown hands over its text as a side just shown does.
    m_readTimer->start();
    // The card comes into view with its question, its media starting as it does.
    if (Slot* shown = slotOf(m_currentIndex)) {
        // A card loaded off screen on its front already recorded its media, which is replayed now.
        // Otherwise it is turned to its front.
        if (shown->controller->isFront() && shown->view->showingFront())
            shown->player->playLast();
        else
            shown->controller->showFront();
    }
    // A card left on its answer shows its question when it comes back.
    for (auto& slot : m_slots)
        if (slot->view && slot->index >= 0 && slot->index != m_currentIndex && !slot->controller->isFront())
            slot->controller->showFront();
    updatePlayBarList();
    redraw();
    loadNoteData();
}

void LxReviewCardsWidget::animateToPage(int index)
{
    if (!alive() || index < 0 || index >= m_cardList->size() || index == m_currentIndex)
        return;
    const int from = m_currentIndex;
    // Only a turn by one slides; longer jumps start at 0 and land at once. The offset still
    // running is added so the motion stays continuous. For example, at width 400, pressing Right
    // halfway through a slide (offset 200) starts the next slide at 600.
    const int startOffset = (std::abs(index - from) == 1 ? (index - from) * m_strip->width() : 0) + m_slideOffset;
    m_slide->stop();
    m_slideOffset = startOffset;
    onPageChanged(index);
    // onPageChanged can drop the card and close the page.
    if (!alive())
        return;
    // Without time to slide the card is in place at once (an animation of no length may never
    // report its end value).
    if (startOffset == 0 || m_options.turnMs <= 0) {
        m_slideOffset = 0;
        placeSlots();
        return;
    }
    m_slide->setStartValue(startOffset);
    m_slide->setEndValue(0);
    m_slide->start();
}

void LxReviewCardsWidget::jumpToPage(int index)
{
    // Cancels any slide and places the target card directly, with no animation.
    m_slide->stop();
    m_slideOffset = 0;
    onPageChanged(index);
}

// ---- the page flow

void LxReviewCardsWidget::loadNoteData()
{
    if (!alive() || !hasCard())
        return;
    // The shown place is a failure label, so marks and reading text are cleared rather than left
    // over from the previous card.
    if (m_shownUnread) {
        // Nothing of another card stays on the toolbar or in the reader.
        m_marks = {};
        m_readingText.clear();
        m_readingVoice.clear();
    } else {
        readMarks();
    }
    redraw();
}

void LxReviewCardsWidget::sayIfShownUnread()
{
    if (m_shownUnread)
        app().toast(failureText());
}

void LxReviewCardsWidget::onTapShowAnswer()
{
    if (alive() && showsCard())
        turnShownCard();
}

void LxReviewCardsWidget::playContentVoice()
{
    if (alive() && showsCard() && deckRecord(currentCardMap().value("did").toLongLong()))
        StudyFrame::playContentVoice();
}

void LxReviewCardsWidget::onPlayButtonFinished()
{
    // Only when auto-turning after reading is enabled does the button's reading turn the card.
    if (!alive() || app().sp().getBool("audioReadAutoToBackEnable") != true)
        return;
    afterReading(false);
}

void LxReviewCardsWidget::onPlayBarFinished()
{
    if (!alive())
        return;
    // The bar's reading moves on when auto-turning is enabled, or when it has just read an answer.
    if (app().sp().getBool("audioReadAutoToBackEnable") != true && !m_answerShown)
        return;
    afterReading(true);
}

void LxReviewCardsWidget::afterReading(bool)
{
    if (!showsCard())
        return;
    // On the question side the card is turned; if auto-play is enabled, the read timer starts so
    // the answer is read too. Otherwise the page moves to the next card, stopping at the last one.
    if (!m_answerShown) {
        onTapShowAnswer();
        if (app().sp().getBool("audioReadPlayEnable") == true)
            m_readTimer->start();
        return;
    }
    if (m_currentIndex < m_cardList->size() - 1)
        animateToPage(m_currentIndex + 1);
    redraw();
}

void LxReviewCardsWidget::togglePlayBar()
{
    m_showPlayBar = !m_showPlayBar;
    redraw();
}

void LxReviewCardsWidget::didChangeAppLifecycleState(Qt::ApplicationState state)
{
    if (!alive() || state != Qt::ApplicationActive)
        return;
    LxAudioHandler* handler = globals::audioHandler;
    // listIndex 0 means no progress is recorded (the follow timer resets it to 0). A bar already
    // at the shown card needs no turn either.
    if (!handler || handler->listIndex == 0 || handler->listIndex + m_playBarFirst == m_currentIndex)
        return;
    // The play bar read on while the program was in the background: follow it.
    m_followTimer->start();
}

void LxReviewCardsWidget::leave()
{
    // startLeaving refuses a second leave.
    if (!startLeaving())
        return;
    m_followTimer->stop();
    m_slide->stop();
    App::routerPop(this);
    // Calling a local copy keeps the callable alive even if running it destroys this widget along
    // with m_closedCallback.
    if (const std::function<void()> callback = m_closedCallback)
        callback();
}

// ---- the keyboard

bool LxReviewCardsWidget::handleKey(QKeyEvent* event)
{
    // Modified keys, such as shortcuts, pass on untouched.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    static const QList<int> keys { Qt::Key_Space, Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_P,
        Qt::Key_E };
    if (!keys.contains(event->key()))
        return false;
    // Only the release of a key acts, once however long it is held; the press is kept from the
    // card page, which would scroll on it.
    if (event->type() == QEvent::KeyRelease && !event->isAutoRepeat())
        onKey(event->key());
    // Both the press and the release of a listed key are consumed.
    return true;
}

void LxReviewCardsWidget::onKey(int key)
{
    if (!hasCard())
        return;
    // May be null when the shown place is a failure label; the scroll keys then do nothing.
    CardViewController* controller = controllerAt(m_currentIndex);
    switch (key) {
    case Qt::Key_Space:
        onTapShowAnswer();
        break;
    case Qt::Key_Left:
        if (m_currentIndex > 0)
            animateToPage(m_currentIndex - 1);
        break;
    case Qt::Key_Right:
        if (m_currentIndex < m_cardList->size() - 1)
            animateToPage(m_currentIndex + 1);
        break;
    case Qt::Key_Up:
        if (controller)
            controller->scrollUp();
        break;
    case Qt::Key_Down:
        if (controller)
            controller->scrollDown();
        break;
    case Qt::Key_P:
        readShownSide();
        break;
    case Qt::Key_E:
        editCard();
        break;
    default:
        break;
    }
}

bool LxReviewCardsWidget::eventFilter(QObject* watched, QEvent* event)
{
    // The frame's own card-event handling takes first pick.
    if (filterCardEvent(watched, event, m_strip))
        return true;
    switch (event->type()) {
    case QEvent::Wheel:
        // Only wheel events over the strip or its children are interpreted here.
        if (alive() && watched->isWidgetType() && m_strip->isAncestorOf(static_cast<QWidget*>(watched))) {
            const QPoint delta = static_cast<QWheelEvent*>(event)->angleDelta();
            // A sideways swipe turns the page, once per gesture; an upright one scrolls the card.
            if (std::abs(delta.x()) > std::abs(delta.y())) {
                // Swipes during a slide are swallowed without being counted, so one gesture turns
                // at most one page.
                if (isTurning())
                    return true;
                // Deltas accumulate until they reach one notch. For example, trackpad steps of
                // -40, -50 and -40 reach -130, which turns to the next card (a negative x means
                // the next card) and resets the sum. At the ends, animateToPage ignores the step
                // but the sum is still cleared.
                m_wheelDelta += delta.x();
                if (std::abs(m_wheelDelta) >= kSwipeTurn) {
                    const int step = m_wheelDelta < 0 ? 1 : -1;
                    m_wheelDelta = 0;
                    animateToPage(m_currentIndex + step);
                }
                return true;
            }
        }
        break;
    case QEvent::Resize:
        if (watched == m_strip)
            placeSlots();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// ---- the card actions

void LxReviewCardsWidget::editCard()
{
    if (!alive() || !showsCard())
        return;
    openEditor(StudyDeckInfo::deckOrFirst(colRow(), currentCardMap().value("did").toLongLong()));
}

void LxReviewCardsWidget::openMoreSettings()
{
    openMoreSheet(kMoreSheetHeight);
}

void LxReviewCardsWidget::shareCard()
{
    const std::optional<QVariantMap> deck = deckRecord(currentCardMap().value("did").toLongLong());
    // Takes the last part of the deck's "::" path; "A::B::C" shares as "C". There is no name when
    // the deck record is missing.
    shareNote(deck ? deck->value("name").toString().split(QStringLiteral("::")).last() : QString());
}

void LxReviewCardsWidget::deleteCard()
{
    // The row is dropped only after the removal succeeded; a failure leaves the list unchanged.
    if (!alive() || !showsCard() || !succeeded(cardActions().remove(currentCardMap())))
        return;
    app().toast(changeLangeString("删除成功"));
    dropCard(m_currentIndex);
}

void LxReviewCardsWidget::followShownCard()
{
    if (!alive() || !hasCard())
        return;
    // Every card is re-checked once against storage the next time it is shown, the shown one now.
    m_rowsMayBeOld = true;
    m_rowsReadSinceChange.clear();
    // A place whose row could not be read tries it again.
    if (m_shownUnread) {
        // Jumping to the same index frees the failed slot in assignSlots, so its row is read
        // again.
        jumpToPage(m_currentIndex);
        return;
    }
    if (readShownRowIfChanged())
        loadNoteData();
}

bool LxReviewCardsWidget::readShownRowIfChanged()
{
    // A row that cannot be read is said where its card would be (assignSlots).
    const auto row = m_cardList->read(m_currentIndex);
    // true lets the caller go on, so that assignSlots shows the failure in the card's place.
    if (!row.ok())
        return true;
    const qint64 id = row.data.value("id").toLongLong();
    // With no change since the page opened, or this card already re-checked since the last change,
    // the cached row is used.
    if (!m_rowsMayBeOld || m_rowsReadSinceChange.contains(id))
        return true;
    const auto read = storedShownCard();
    if (!read.ok()) {
        // The shown row stays and is read again at the next look.
        app().toast(read.shownMessage());
        return true;
    }
    const std::optional<QVariantMap>& stored = read.data;
    // No stored card means it was deleted elsewhere: its row leaves the list.
    if (!stored) {
        dropCard(m_currentIndex);
        return false;
    }
    if (*stored != currentCardMap())
        replaceShownCard(*stored);
    // The card is marked as checked only after a successful read, so a failed read is retried at
    // the next look.
    m_rowsReadSinceChange.insert(id);
    return true;
}

void LxReviewCardsWidget::dropCard(int removed)
{
    m_cardList->removeAt(removed);
    // Slot indices follow the list. Removing 5 turns slots {4, 5, 6} into {4, -1, 5}, so the views
    // of surviving cards are reused.
    for (auto& slot : m_slots) {
        if (slot->index == removed)
            slot->index = -1;
        else if (slot->index > removed)
            --slot->index;
    }
    if (m_cardList->isEmpty()) {
        leave();
        return;
    }
    // The card that followed takes the same index. Removing the last of 10 (index 9) shows index 8
    // instead.
    m_currentIndex = std::min(removed, int(m_cardList->size()) - 1);
    jumpToPage(m_currentIndex);
}

void LxReviewCardsWidget::suspendCard()
{
    if (!alive() || !showsCard())
        return;
    // The state is read before the toggle, so the toast names the action that was taken.
    const bool suspended = StudyCardActions::isSuspended(currentCardMap());
    const auto changed = cardActions().toggleSuspended(currentCardMap());
    if (!succeeded(changed))
        return;
    replaceShownCard(changed.data.card);
    app().toast(suspended ? changeLangeString("恢复成功") : changeLangeString("暂停成功"));
    redraw();
}

void LxReviewCardsWidget::resetCard()
{
    if (!alive() || !showsCard())
        return;
    const auto changed = cardActions().reset(currentCardMap(), true);
    if (!succeeded(changed))
        return;
    app().toast(changeLangeString("重置成功"));
    replaceShownCard(changed.data.card);
    // Marks and reading text are read again for the reset card.
    loadNoteData();
}

void LxReviewCardsWidget::openReadSettings()
{
    if (!alive() || !showsCard())
        return;
    // The voices set are those the card is read with: its top-level deck's.
    const qint64 voiceDeck = StudyDeckInfo::voiceDeckId(colRow(), currentCardMap().value("did").toLongLong());
    // Once the sheet closes, focus comes back for the keys and the shown side is read again,
    // provided the page is still open.
    StudyChrome::openSheet(this, new LxStudyReadSettingWidget(voiceDeck), LxStudyReadSettingWidget::kSheetHeight, [this] {
        if (!alive())
            return;
        refocus();
        // The side shown is read with the voice chosen meanwhile.
        playContentVoice();
    });
}

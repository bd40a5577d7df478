/*
 * Builds the two-tab sheet for a card's links. The first tab pages through the linked cards in a
 * single `CardView` driven by one `CardViewController`, which switches cards in place. It can flip
 * them and read the shown side aloud with `TTSPlayer`. The second tab shows back-links as a
 * two-column `CardGridView`, built only when the tab is first shown. The rows come from
 * `CardRows`, either already in memory or paged from the database through `CardListLoader`. All
 * state (tab, page index, loaded card, answer side, playing) lives in members, and
 * `refreshControls` is called after every change to bring the widgets in line with it.
 */
#include "page/card/CardAtWidget.h"

#include "page/deck/CardGridView.h"

#include "App.h"
#include "common/Global.h"
#include "common/Preferences.h"
#include "common/Translations.h"
#include "component/AppIcons.h"
#include "component/CardView.h"
#include "component/CardViewController.h"
#include "component/LookColours.h"
#include "component/OverlayRoute.h"
#include "component/TTSPlayer.h"
#include "service/cards/CardActions.h"
#include "service/cards/CardListLoader.h"
#include "service/cards/CardRows.h"
#include "service/collection/ColSnapshot.h"
#include "service/collection/DbService.h"
#include "service/study/StudyDeckInfo.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

// Colours only this file uses.
#define CARD_AT_TEXT "rgba(51,51,51,0.4)"
#define CARD_AT_HOVER_FILL "#E8EDF5"

namespace {

// A function-local static, so one opener is shared by every sheet. It stays empty until
// `setReviewOpener` is called, and tapping a back-link cell then only shows a toast.
CardAtWidget::ReviewOpener& reviewOpener()
{
    static CardAtWidget::ReviewOpener opener;
    return opener;
}

const char* kTabStyle = "QToolButton { border: none; border-radius: 8px; background: " LOOK_PAGE "; color: "
                        CARD_AT_TEXT ";"
                        " font-size: 14px; }"
                        "QToolButton:hover { background: " CARD_AT_HOVER_FILL "; }"
                        "QToolButton:checked { background: white; color: " LOOK_TEXT "; font-weight: 500; }";

const char* kPlainButtonStyle = "QToolButton { border: none; border-radius: 8px; background: transparent; color: " LOOK_TEXT ";"
                                " font-size: 16px; padding: 4px 6px; }"
                                "QToolButton:hover { background: " CARD_AT_HOVER_FILL "; }"
                                "QToolButton:pressed { background: " LOOK_PAGE_PRESSED "; }"
                                "QToolButton:disabled { color: " LOOK_INK_UNSELECTED "; }";

}

void CardAtWidget::setReviewOpener(ReviewOpener opener) { reviewOpener() = std::move(opener); }

// `m_links` is parsed first and the loader is created before `readBackLinks`, because reading a
// paged back-link list hands `m_loader` to the rows. The tab texts set below already need the
// back-link count.
CardAtWidget::CardAtWidget(
    const QStringList& linkIds, const BackLinkCards& backLinks, int startPage, QWidget* parent)
    : QWidget(parent)
    , m_links(LinkedCardsRules::parse(linkIds, startPage))
{
    setObjectName("cardAtSheet");
    setStyleSheet("#cardAtSheet { background: " LOOK_PAGE "; }");
    setAttribute(Qt::WA_StyledBackground);
    m_currentIndex = m_links.startPage;
    m_player = new TTSPlayer(this);
    m_loader = new CardListLoader(this);
    readBackLinks(backLinks);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // Header: an empty area balancing the cancel button, the tab switch, the cancel button.
    auto* header = new QHBoxLayout;
    header->setContentsMargins(16, 12, 16, 12);
    // 44 matches the cancel button's fixed width, so the tab switch stays centred between the two.
    header->addSpacing(44);
    header->addStretch(1);
    auto* tabSwitch = new QWidget;
    tabSwitch->setFixedSize(176, 32);
    auto* tabLayout = new QHBoxLayout(tabSwitch);
    tabLayout->setContentsMargins(0, 0, 0, 0);
    tabLayout->setSpacing(0);
    for (int tab = 0; tab < 2; ++tab) {
        auto* button = new QToolButton;
        button->setCheckable(true);
        button->setFixedSize(88, 32);
        button->setStyleSheet(kTabStyle);
        button->setCursor(Qt::PointingHandCursor);
        connect(button, &QToolButton::clicked, this, [this, tab] { selectTab(tab); });
        tabLayout->addWidget(button);
        m_tabs[tab] = button;
    }
    m_tabs[0]->setText(tabText(0));
    m_tabs[1]->setText(tabText(1));
    header->addWidget(tabSwitch);
    header->addStretch(1);
    auto* cancel = new QToolButton;
    cancel->setText(changeLangeString("取消"));
    cancel->setStyleSheet(kPlainButtonStyle);
    cancel->setCursor(Qt::PointingHandCursor);
    cancel->setFixedWidth(44);
    // Closes the overlay route that hosts the sheet; outside such a route the button does nothing.
    connect(cancel, &QToolButton::clicked, this, [this] {
        if (auto* route = OverlayRoute::of(this))
            route->close();
    });
    header->addWidget(cancel);
    layout->addLayout(header);

    m_content = new QStackedWidget;
    layout->addWidget(m_content, 1);

    // The "链接" tab: the link card in a white panel with the read-aloud button over it.
    auto* linkPage = new QWidget;
    auto* linkLayout = new QVBoxLayout(linkPage);
    linkLayout->setContentsMargins(16, 0, 16, 12);
    auto* panel = new QWidget;
    panel->setObjectName("linkPanel");
    panel->setStyleSheet("#linkPanel { background: white; border-radius: 12px; }");
    panel->setAttribute(Qt::WA_StyledBackground);
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(16, 2, 16, 12);
    m_linkStack = new QStackedWidget;
    m_emptyLink = new QWidget;
    m_linkStack->addWidget(m_emptyLink);
    // With no link ids there is no controller or card view. The read button then stays hidden, the
    // answer button does nothing, and `showPage` rejects every index before touching the
    // controller.
    if (!m_links.ids.isEmpty()) {
        // A negative start index (one naming no link) still creates the view on the first id.
        const int first = m_currentIndex >= 0 ? m_currentIndex : 0;
        m_controller = new CardViewController(m_links.ids.at(first), this);
        m_cardView = new CardView(app().db(), m_controller, [](const QString&, const QString&) {
            // The sheet reads aloud only when asked.
        });
        m_linkStack->addWidget(m_cardView);
    }
    panelLayout->addWidget(m_linkStack);
    linkLayout->addWidget(panel);
    // The read button is a child of the panel but is not in its layout. `refreshControls` places
    // it in the panel's top-right corner, and the event filter on the panel calls that again on
    // each resize.
    m_readButton = new QToolButton(panel);
    m_readButton->setObjectName("readAloud");
    m_readButton->setStyleSheet("QToolButton { border: none; border-radius: 8px; background: white; padding: 6px 10px; }"
                                "QToolButton:hover { background: " LOOK_PAGE "; }"
                                "QToolButton:pressed { background: " CARD_AT_HOVER_FILL "; }");
    m_readButton->setIconSize(QSize(24, 24));
    m_readButton->setCursor(Qt::PointingHandCursor);
    m_readButton->setToolTip(changeLangeString("朗读"));
    connect(m_readButton, &QToolButton::clicked, this, &CardAtWidget::playContentVoice);
    panel->installEventFilter(this);
    m_content->addWidget(linkPage);

    // The "被链接" tab: the grid of back-link cells, or the failure of reading them.
    // Two columns of the card lists' cells; only the rows in view have cells and only the pages
    // in view are read, so a card linked from thousands of notes opens its tab at once.
    auto* backLinkPage = new QWidget;
    auto* backLinkLayout = new QVBoxLayout(backLinkPage);
    backLinkLayout->setContentsMargins(0, 0, 0, 0);
    m_backLinkFailure = new QLabel(changeLangeString("数据出错"));
    m_backLinkFailure->setObjectName("backLinkReadFailed");
    m_backLinkFailure->setAlignment(Qt::AlignCenter);
    m_backLinkFailure->setStyleSheet("color: " LOOK_TEXT "; font-size: 16px;");
    // A null `m_backLinks` means reading them failed or there was no database. The failure label
    // then takes the grid's place.
    m_backLinkFailure->setVisible(!m_backLinks);
    backLinkLayout->addWidget(m_backLinkFailure, 1);
    m_grid = new CardGridView;
    m_grid->setObjectName("backLinkGrid");
    m_grid->setFixedColumns(2);
    m_grid->viewport()->setStyleSheet("background: " LOOK_PAGE ";");
    // The tapped cell's index is passed on with the shared rows, so the review opener can start at
    // that card.
    connect(m_grid, &CardGridView::cardTapped, this, [this](int index) {
        if (!m_backLinks)
            return;
        if (reviewOpener())
            reviewOpener()(this, m_backLinks, index);
        else
            app().toast(changeLangeString("敬请期待"));
    });
    m_grid->setVisible(m_backLinks != nullptr);
    backLinkLayout->addWidget(m_grid, 1);
    m_content->addWidget(backLinkPage);

    // The answer button and the pager under the card.
    m_answerButton = new QPushButton;
    m_answerButton->setFixedHeight(55);
    m_answerButton->setCursor(Qt::PointingHandCursor);
    m_answerButton->setStyleSheet(
        "QPushButton { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 " LOOK_GREEN_LIGHT
        ", stop:1 " LOOK_GREEN ");"
        " border: 1px solid " LOOK_TEXT "; border-radius: 27px; color: " LOOK_TEXT "; font-size: 18pt; }"
        "QPushButton:hover { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 "
        LOOK_GRADIENT_HOVER_START ", stop:1 " LOOK_GRADIENT_HOVER_END "); }"
        "QPushButton:pressed { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 "
        LOOK_GRADIENT_PRESSED_START ", stop:1 " LOOK_GRADIENT_PRESSED_END "); }");
    connect(m_answerButton, &QPushButton::clicked, this, &CardAtWidget::onTapShowAnswer);
    auto* answerRow = new QHBoxLayout;
    answerRow->setContentsMargins(36, 0, 36, 8);
    answerRow->addWidget(m_answerButton);
    layout->addLayout(answerRow);

    m_pager = new QWidget;
    auto* pagerLayout = new QHBoxLayout(m_pager);
    pagerLayout->setContentsMargins(0, 0, 0, 0);
    pagerLayout->addStretch(1);
    m_previous = new QToolButton;
    m_previous->setIcon(AppIcons::icon("chevron-left"));
    m_previous->setStyleSheet(kPlainButtonStyle);
    m_previous->setToolTip(changeLangeString("上一张"));
    connect(m_previous, &QToolButton::clicked, this, [this] { showPage(m_currentIndex - 1); });
    m_position = new QLabel;
    m_position->setStyleSheet("color: " LOOK_TEXT "; font-size: 16px;");
    m_position->setAlignment(Qt::AlignCenter);
    m_next = new QToolButton;
    m_next->setIcon(AppIcons::icon("chevron-right"));
    m_next->setStyleSheet(kPlainButtonStyle);
    m_next->setToolTip(changeLangeString("下一张"));
    connect(m_next, &QToolButton::clicked, this, [this] { showPage(m_currentIndex + 1); });
    pagerLayout->addWidget(m_previous);
    pagerLayout->addWidget(m_position);
    pagerLayout->addWidget(m_next);
    pagerLayout->addStretch(1);
    layout->addWidget(m_pager);
    layout->addSpacing(12);

    // Only a valid start index loads a card. Otherwise `m_linkCard` stays empty, and the answer
    // button and pager stay hidden until `showPage` loads one.
    if (m_currentIndex >= 0) {
        loadNoteData();
    } else {
        // The start page names no link: the first page, with no card loaded.
        m_currentIndex = 0;
    }
    // Strong focus lets the sheet receive the arrow and space keys handled in `keyPressEvent`.
    setFocusPolicy(Qt::StrongFocus);
    refreshControls();
}

CardAtWidget::~CardAtWidget()
{
    // Closing the sheet ends what it reads aloud.
    m_player->stop();
}

QString CardAtWidget::tabText(int tab) const
{
    // For example, 3 links give "链接3张". An unreadable back-link list gives "被链接-张" instead of a
    // count.
    return tab == 0 ? changeLangeString("链接") + QString::number(linkCount()) + changeLangeString("张")
        : m_backLinks
        ? changeLangeString("被链接") + QString::number(m_backLinks->size()) + changeLangeString("张")
        // A list that could not be read has no count to give.
        : changeLangeString("被链接") + QStringLiteral("-") + changeLangeString("张");
}

QString CardAtWidget::positionText() const
{
    // For example, index 1 of 5 links gives "2/5". It stays empty while no card is loaded.
    return m_linkCard.isEmpty() ? QString() : QStringLiteral("%1/%2").arg(m_currentIndex + 1).arg(linkCount());
}

// The grid is built the first time its tab is selected, not in the constructor.
void CardAtWidget::selectTab(int tab)
{
    m_tabIndex = tab;
    if (tab == 1)
        buildGrid();
    refreshControls();
}

void CardAtWidget::loadNoteData()
{
    // Out-of-range indexes, including the negative start index, load nothing.
    if (m_currentIndex < 0 || m_currentIndex >= linkCount())
        return;
    const std::optional<QVariantMap> card = CardActions(app().db()).readCard(m_links.ids.at(m_currentIndex)).data;
    if (!card) {
        // A card that no longer exists: its page shows nothing.
        m_linkStack->setCurrentWidget(m_emptyLink);
        return;
    }
    m_linkCard = *card;
    if (m_cardView)
        m_linkStack->setCurrentWidget(m_cardView);
}

void CardAtWidget::showPage(int index)
{
    // Repeating the current page is ignored only when a card is already loaded. That lets
    // `showPage(0)` load the first card after a start index that named no link.
    if (index < 0 || index >= linkCount() || (index == m_currentIndex && !m_linkCard.isEmpty()))
        return;
    m_currentIndex = index;
    // Every new page starts on the question side, matching the answer button's text.
    m_showingAnswer = false;
    m_controller->changeToCard(m_links.ids.at(index));
    loadNoteData();
    refreshControls();
}

// Toggles between the two sides. `m_showingAnswer` also decides which side `playContentVoice` and
// `voiceForShownSide` read.
void CardAtWidget::onTapShowAnswer()
{
    if (!m_controller)
        return;
    m_showingAnswer = !m_showingAnswer;
    if (m_showingAnswer) {
        app().i(QStringLiteral("onTapShowAnswer"));
        m_controller->flipBack();
    } else {
        m_controller->flipFront();
    }
    refreshControls();
}

QString CardAtWidget::voiceForShownSide() const
{
    QVariantMap colRow;
    // Without a database, or when the snapshot cannot be read, an empty collection row is passed,
    // and `deckOrFirst` falls back from there.
    if (const auto col = app().hasDb() ? ColSnapshot::read(app().db()).data : nullptr)
        colRow = col->row;
    const QVariantMap deck = StudyDeckInfo::deckOrFirst(colRow, m_linkCard.value("did").toLongLong());
    // The voice of the card's own deck, also when that is a sub-deck.
    return StudyDeckInfo::sideVoice(app().sp(), deck.value("id").toLongLong(), m_showingAnswer, globals::uiLanguageCode);
}

void CardAtWidget::playContentVoice()
{
    // The button works as a toggle: a press while playing stops the player and clears the playing
    // state at once.
    if (m_isPlaying) {
        m_player->stop();
        setPlaying(false);
        return;
    }
    if (!m_controller || m_linkCard.isEmpty())
        return;
    // The HTML arrives later through a callback. The `QPointer` drops the result if the sheet has
    // closed, and the captured side drops it if the card was flipped in the meantime.
    QPointer<CardAtWidget> self(this);
    const bool answer = m_showingAnswer;
    m_controller->getCardHtmlContent([self, answer](const std::optional<QString>& text) {
        if (!self || !text || self->m_showingAnswer != answer)
            return;
        // The front text is carried across calls, so reading the answer side can take into account
        // what was read from the front.
        const LinkedCardsRules::Reading reading = LinkedCardsRules::textToRead(*text, self->m_frontText, answer);
        self->m_frontText = reading.frontText;
        self->m_player->content = reading.text;
        // Progress reaching 1.0 marks the end of playback and switches the icon back.
        self->m_player->onProgress = [self](double progress) {
            if (self && progress >= 1.0)
                self->setPlaying(false);
        };
        const QString voice = self->voiceForShownSide();
        // A non-empty error from the player clears the playing state.
        self->m_player->play(voice.contains("streaming") ? 1 : 2, voice, [self](const QString& error) {
            if (self && !error.isEmpty())
                self->setPlaying(false);
        });
        self->setPlaying(true);
    });
}

void CardAtWidget::setPlaying(bool playing)
{
    m_isPlaying = playing;
    refreshControls();
}

// Updates every control from the member state; it does not change that state. It is safe to call
// repeatedly, and it is called after each state change and each panel resize.
void CardAtWidget::refreshControls()
{
    m_tabs[0]->setChecked(m_tabIndex == 0);
    m_tabs[1]->setChecked(m_tabIndex == 1);
    m_content->setCurrentIndex(m_tabIndex);
    // The answer button and pager show only on the link tab, and only when a card is loaded.
    const bool loaded = !m_linkCard.isEmpty() && m_tabIndex == 0;
    m_answerButton->setVisible(loaded);
    m_answerButton->setText(changeLangeString(m_showingAnswer ? "显示问题" : "查看答案"));
    m_pager->setVisible(loaded);
    m_position->setText(positionText());
    m_previous->setEnabled(m_currentIndex > 0);
    // For example, with 3 links at index 2, 3 < 3 is false, so the next button is disabled on the
    // last page.
    m_next->setEnabled(m_currentIndex + 1 < linkCount());
    m_readButton->setVisible(m_controller != nullptr);
    m_readButton->setIcon(AppIcons::icon(m_isPlaying ? "player-pause" : "volume", QColor(m_isPlaying ? LOOK_GREEN_DARK : LOOK_TEXT)));
    m_readButton->adjustSize();
    if (auto* panel = m_readButton->parentWidget())
        m_readButton->move(panel->width() - 22 - m_readButton->width(), 12);
    // Raising keeps the button above the card view that the layout places in the same area.
    m_readButton->raise();
}

// Rows already in memory are copied into a `CardRows` at once. A paged list needs the database and
// a successful start read. Without either, `m_backLinks` stays null and the tab shows the failure
// label.
void CardAtWidget::readBackLinks(BackLinkCards list)
{
    if (list.isHeld()) {
        QList<QVariantMap> rows;
        const QVariantList held = list.heldRows();
        rows.reserve(held.size());
        for (const QVariant& card : held)
            rows.append(card.toMap());
        m_backLinks = std::make_shared<CardRows>(std::move(rows));
        return;
    }
    if (!app().hasDb())
        return;
    // The count, where the list ends and its first page: a few bounded reads; the later pages
    // are read on the loader's workers as the grid comes to them.
    DbService& db = app().db();
    const ResultOf<CardListStart> start = list.start(db, CardRows::kPageSize);
    if (start.ok())
        m_backLinks = list.rows(db, start.data, m_loader, db.path());
}

// Sets the rows only once. A grid that already has cards, or a failed back-link read, leaves the
// grid alone.
void CardAtWidget::buildGrid()
{
    if (m_grid->cards() || !m_backLinks)
        return;
    m_grid->setCards(m_backLinks);
}

// Resizing while the back-link tab is shown also builds the grid, if it has not been built yet.
void CardAtWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_tabIndex == 1)
        buildGrid();
}

bool CardAtWidget::eventFilter(QObject* watched, QEvent* event)
{
    // Only resizes of the panel that holds the read button matter; the button must then be moved
    // back to the panel's corner.
    if (event->type() == QEvent::Resize && m_readButton && watched == m_readButton->parentWidget())
        refreshControls();
    return QWidget::eventFilter(watched, event);
}

// Left, Right and Space act only on the link tab. Other keys, and these keys on the back-link tab,
// go to the default handling.
void CardAtWidget::keyPressEvent(QKeyEvent* event)
{
    if (m_tabIndex == 0 && event->key() == Qt::Key_Left) {
        showPage(m_currentIndex - 1);
        return;
    }
    if (m_tabIndex == 0 && event->key() == Qt::Key_Right) {
        showPage(m_currentIndex + 1);
        return;
    }
    if (m_tabIndex == 0 && event->key() == Qt::Key_Space) {
        onTapShowAnswer();
        return;
    }
    QWidget::keyPressEvent(event);
}

/*
 * Shows the cards of one tag in a grid and opens the review pager at a tapped card. The same
 * shared_ptr to CardRows is handed to the grid and to the pager. When a tag is given, a
 * CollectionFollower rereads the cards whenever cards, decks or note types change, builds a new
 * list and passes it to the grid. When no tag is given, the grid is refreshed from the shared list
 * as the pager closes. While the pager is open, the sheet's overlay route is hidden, and it is
 * shown again afterwards.
 */
#include "page/tag/LxTagCardsWidget.h"

#include "App.h"
#include "common/Log.h"
#include "component/CollectionFollower.h"
#include "component/OverlayRoute.h"
#include "page/deck/CardGridView.h"
#include "page/deck/LxReviewCardsWidget.h"
#include "service/collection/DbService.h"
#include "service/notes/NoteTags.h"

#include "common/Translations.h"
#include "component/AppIcons.h"
#include "component/LookColours.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QPointer>
#include <QVBoxLayout>

// Colours only this file uses.
#define TAG_CARDS_HOVER_FILL "#F0F2F5"

LxTagCardsWidget::LxTagCardsWidget(const QList<QVariantMap>& cardsList, const QString& tag, QWidget* parent)
    : QWidget(parent)
    , m_tag(tag)
    , m_cardsList(std::make_shared<CardRows>(cardsList))
{
    setObjectName("LxTagCardsWidget");
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet("LxTagCardsWidget { background: " LOOK_PAGE "; }");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The header: the title over the tag and its card count, a close button at the right.
    auto* header = new QWidget;
    header->setObjectName("tagCardsHeader");
    header->setAttribute(Qt::WA_StyledBackground);
    header->setStyleSheet("QWidget#tagCardsHeader { background: " LOOK_SURFACE "; }");
    header->setFixedHeight(64);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(56, 6, 12, 6);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    auto* title = new QLabel(QStringLiteral("同标签卡片"));
    title->setObjectName("tagCardsTitle");
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet("QLabel { color: " LOOK_TEXT "; font-size: 16px; font-weight: 600; }");
    titles->addWidget(title);
    m_subtitle = new QLabel;
    m_subtitle->setObjectName("tagCardsSubtitle");
    m_subtitle->setAlignment(Qt::AlignCenter);
    m_subtitle->setStyleSheet("QLabel { color: " LOOK_TEXT_HINT "; font-size: 13px; }");
    // This needs m_subtitle, created above, and m_cardsList from the initializer. The tooltip
    // keeps the full tag readable after eliding.
    showCount();
    m_subtitle->setToolTip(tag);
    titles->addWidget(m_subtitle);
    headerRow->addLayout(titles, 1);
    m_close = new QToolButton;
    m_close->setObjectName("tagCardsClose");
    m_close->setIcon(AppIcons::icon("x"));
    m_close->setIconSize(QSize(20, 20));
    m_close->setFixedSize(36, 36);
    m_close->setCursor(Qt::PointingHandCursor);
    m_close->setToolTip(changeLangeString("关闭"));
    m_close->setStyleSheet("QToolButton { background: " LOOK_SURFACE "; border: none; border-radius: 18px; }"
                           "QToolButton:hover { background: " TAG_CARDS_HOVER_FILL
                           "; } QToolButton:pressed { background: " LOOK_PAGE_HOVER "; }");
    // Outside an overlay route the button does nothing.
    connect(m_close, &QToolButton::clicked, this, [this] {
        if (auto* route = OverlayRoute::of(this))
            route->close();
    });
    headerRow->addWidget(m_close, 0, Qt::AlignVCenter);
    layout->addWidget(header);
    m_grid = new CardGridView;
    m_grid->setCards(m_cardsList);
    connect(m_grid, &CardGridView::cardTapped, this, &LxTagCardsWidget::openCard);
    layout->addWidget(m_grid, 1);
    // A sheet over a list handed to it without its tag cannot read it again.
    if (!m_tag.isEmpty())
        m_changes = new CollectionFollower(this, [this](const ChangeSet&) { reloadCards(); },
            [](const ChangeSet& changes) { return changes.cards || changes.decks || changes.noteTypes; });
}

void LxTagCardsWidget::showCount()
{
    const QString count = changeLangeString("共 ") + QString::number(m_cardsList->size()) + " " + changeLangeString("张卡片");
    // For example, the tag "verb" with 12 cards gives "#verb  ·  共 12 张卡片" in the untranslated
    // wording, and a sheet without a tag shows only the count.
    const QString tagText = m_tag.isEmpty() ? count : QLatin1Char('#') + m_tag + QStringLiteral("  ·  ") + count;
    // The text is cut in the middle to 480 pixels, so the start of the tag and the count at the
    // end both stay visible.
    m_subtitle->setText(m_subtitle->fontMetrics().elidedText(tagText, Qt::ElideMiddle, 480));
}

void LxTagCardsWidget::reloadCards()
{
    // A sheet without a tag has nothing to read again.
    if (m_tag.isEmpty() || !app().hasDb())
        return;
    // A failed read is said; the shown cards stay.
    const ResultOf<QList<QVariantMap>> cards = NoteTags::readCardsWithTag(app().db(), m_tag);
    if (!cards.ok()) {
        app().toast(cards.shownMessage());
        return;
    }
    // This is a new list object, not an edit of the old one, so a pager opened on the old list
    // keeps that list.
    m_cardsList = std::make_shared<CardRows>(cards.data);
    m_grid->replaceCards(m_cardsList);
    showCount();
}

void LxTagCardsWidget::openCard(int index)
{
    // Taps outside the list are ignored.
    if (index < 0 || index >= m_cardsList->size())
        return;
    QPointer<LxTagCardsWidget> self(this);
    // Pages live below the sheets: the sheet steps aside while the pager is open and comes back
    // as it was when the pager closes.
    QPointer<OverlayRoute> route(OverlayRoute::of(this));
    if (route)
        route->hide();
    // Both captures are QPointers, because the sheet or its route may be gone when the pager
    // closes. Sheets with a tag get the pager's changes through the follower's reload instead of
    // refresh().
    app().routerPush(this, new LxReviewCardsWidget(m_cardsList, index, [self, route] {
        // A sheet without its tag shows the pager's changes to the list it shares.
        if (self && self->m_tag.isEmpty())
            self->m_grid->refresh();
        if (route) {
            // raise() puts the sheet back on top of anything opened in the meantime.
            route->show();
            route->raise();
        }
    }));
}

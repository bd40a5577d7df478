#include "page/tag/LxTagCardsWidget.h"

#include "App.h"
#include "component/OverlayRoute.h"
#include "page/deck/CardGridView.h"
#include "page/deck/LxReviewCardsWidget.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

LxTagCardsWidget::LxTagCardsWidget(const QList<QVariantMap>& cardsList, QWidget* parent)
    : QWidget(parent)
    , m_cardsList(std::make_shared<CardRows>(cardsList))
{
    setObjectName("LxTagCardsWidget");
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet("LxTagCardsWidget { background: #F3F6FB; }");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* title = new QLabel(QStringLiteral("同标签卡片"));
    title->setObjectName("tagCardsTitle");
    title->setAlignment(Qt::AlignCenter);
    title->setFixedHeight(56);
    title->setStyleSheet("QLabel { background: #FFFFFF; color: #333333; font-size: 16px; font-weight: 600; }");
    layout->addWidget(title);
    m_grid = new CardGridView;
    m_grid->setCards(m_cardsList);
    connect(m_grid, &CardGridView::cardTapped, this, &LxTagCardsWidget::openCard);
    layout->addWidget(m_grid, 1);
}

void LxTagCardsWidget::openCard(int index)
{
    if (index < 0 || index >= m_cardsList->size())
        return;
    QPointer<LxTagCardsWidget> self(this);
    // Pages live below the sheets: the sheet steps aside while the pager is open and comes back
    // as it was when the pager closes.
    QPointer<OverlayRoute> route(OverlayRoute::of(this));
    if (route)
        route->hide();
    app().routerPush(this, new LxReviewCardsWidget(m_cardsList, index, [self, route] {
        if (self)
            self->m_grid->refresh();
        if (route) {
            route->show();
            route->raise();
        }
    }));
}

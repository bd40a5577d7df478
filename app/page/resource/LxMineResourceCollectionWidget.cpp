/*
 * Shows the signed-in user's collected resources in a ResourceListView. The constructor builds a
 * bar with a back button and title above the list, wires the list's load-more, refresh and
 * cell-tap signals, and asks for the first page. Every fetch goes through getDecksList, which
 * hands the shared m_paging state to the list's fetchPage.
 */
#include "page/resource/LxMineResourceCollectionWidget.h"

#include "App.h"
#include "common/Global.h"
#include "common/Translations.h"
#include "common/net/Request.h"
#include "common/LoginSession.h"
#include "component/LookColours.h"
#include "component/PageBar.h"
#include "component/ReadableColumn.h"
#include "page/resource/LxResourceDeckDetailWidget.h"
#include "page/resource/ResourceListView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

LxMineResourceCollectionWidget::LxMineResourceCollectionWidget(QWidget* parent)
    : QWidget(parent)
    , m_list(new ResourceListView)
{
    setObjectName("LxMineResourceCollectionWidget");
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet("#LxMineResourceCollectionWidget { background: " LOOK_PAGE "; }");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // On a wide window the bar and the rows keep to the readable column.
    AppLook::keepPageReadable(this);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(8, 6, 44, 6);
    bar->addWidget(PageBar::backButton(this, "collectionBack"));
    auto* title = new QLabel(changeLangeString("我的收藏"));
    title->setObjectName("collectionTitle");
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet("color: " LOOK_TEXT "; font-size: 20px; font-weight: 600;");
    bar->addWidget(title, 1);
    column->addLayout(bar);
    column->addSpacing(20);
    column->addWidget(m_list, 1);
    connect(m_list, &ResourceListView::loadMoreRequested, this, [this] { getDecksList(true); });
    // A refresh is dropped while m_paging reports one already running; load-more has no such check
    // here.
    connect(m_list, &ResourceListView::refreshRequested, this, [this] {
        if (!m_paging.isRefreshing())
            getDecksList(false);
    });
    // Each tap pushes a new detail page for the tapped resource id.
    connect(m_list, &ResourceListView::cellTapped, this,
        [this](qint64 resourceId) { app().routerPush(this, new LxResourceDeckDetailWidget(resourceId)); });

    getDecksList(false);
}

void LxMineResourceCollectionWidget::getDecksList(bool isLoadMore)
{
    // The user id is read at call time, so each page uses whoever is signed in then.
    m_list->fetchPage(m_paging, isLoadMore, QStringLiteral("api/resource/CollectContent"),
        { { "user_id", LoginSession::current().userIdText() } });
}

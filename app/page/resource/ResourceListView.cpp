#include "page/resource/ResourceListView.h"

#include "common/Translations.h"
#include "common/UserToast.h"
#include "common/net/ReplyShape.h"
#include "common/net/Request.h"
#include "page/resource/LxResourceDeckCellWidget.h"
#include "service/resource/ResourcePaging.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

ResourceListView::ResourceListView(QWidget* parent)
    : QScrollArea(parent)
    , m_content(new QWidget)
    , m_column(new QVBoxLayout(m_content))
    , m_footerButton(new QPushButton)
{
    setObjectName("resourceList");
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    m_content->setObjectName("resourceListContent");
    m_content->setStyleSheet("#resourceListContent { background: #F3F6FB; }");
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_footerButton->setObjectName("resourceListFooter");
    m_footerButton->setFlat(true);
    m_footerButton->setCursor(Qt::PointingHandCursor);
    m_footerButton->setStyleSheet("QPushButton { border: none; background: #F3F6FB; color: #8A94A6; font-size: 13px;"
                                  " padding: 10px; }"
                                  "QPushButton:hover { background: #E9EEF7; } QPushButton:pressed { background: #DCE3EE; }"
                                  "QPushButton:disabled { background: #F3F6FB; color: #B0B8C6; }");
    connect(m_footerButton, &QPushButton::clicked, this, &ResourceListView::loadMoreRequested);
    m_column->addWidget(m_footerButton);
    m_column->addStretch(1);
    setWidget(m_content);
    setFooter(Footer::Idle);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &ResourceListView::checkBottom);
}

void ResourceListView::setRows(const QVariantList& rows)
{
    while (m_count > 0) {
        QLayoutItem* item = m_column->takeAt(0);
        if (QWidget* cell = item->widget()) {
            cell->hide();
            cell->setParent(nullptr);
            cell->deleteLater();
        }
        delete item;
        --m_count;
    }
    addCells(rows);
    verticalScrollBar()->setValue(0);
}

void ResourceListView::appendRows(const QVariantList& rows)
{
    addCells(rows);
}

void ResourceListView::addCells(const QVariantList& rows)
{
    for (const QVariant& row : rows) {
        auto* cell = new LxResourceDeckCellWidget(row.toMap());
        connect(cell, &LxResourceDeckCellWidget::tapped, this, &ResourceListView::cellTapped);
        m_column->insertWidget(m_count, cell);
        ++m_count;
    }
}

void ResourceListView::setFooter(Footer footer)
{
    m_footer = footer;
    switch (footer) {
    case Footer::Idle:
        m_footerButton->setText(changeLangeString("加载更多"));
        m_footerButton->setEnabled(true);
        break;
    case Footer::Loading:
        m_footerButton->setText(changeLangeString("加载中"));
        m_footerButton->setEnabled(false);
        break;
    case Footer::NoMore:
        m_footerButton->setText(changeLangeString("没有更多了"));
        m_footerButton->setEnabled(false);
        break;
    }
}

void ResourceListView::checkBottom()
{
    QScrollBar* bar = verticalScrollBar();
    if (m_footer == Footer::Idle && m_count > 0 && bar->maximum() > 0 && bar->value() >= bar->maximum())
        emit loadMoreRequested();
}

void ResourceListView::wheelEvent(QWheelEvent* event)
{
    QScrollBar* bar = verticalScrollBar();
    const int dy = event->angleDelta().y();
    if (dy > 0 && bar->value() == bar->minimum())
        emit refreshRequested();
    else if (dy < 0 && bar->maximum() == 0 && m_footer == Footer::Idle && m_count > 0)
        emit loadMoreRequested();
    QScrollArea::wheelEvent(event);
}

void ResourceListView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F5) {
        emit refreshRequested();
        return;
    }
    QScrollArea::keyPressEvent(event);
}

void ResourceListView::fetchPage(ResourcePaging& paging, bool isLoadMore, const QString& path, QVariantMap params)
{
    if (isLoadMore && !paging.canLoadMore())
        return;
    const ResourcePaging::Request request = paging.begin(isLoadMore);
    params.insert(QStringLiteral("page"), request.page);
    params.insert(QStringLiteral("limit"), request.limit);
    showFooterOf(paging);
    getRequestResponse(
        this, path, params,
        [this, &paging, request](const QVariantMap& reply) {
            const ResultOf<QVariantList> parsed = ResourceReplies::rows(reply.value("data"));
            if (!parsed.ok()) {
                if (paging.fail(request)) {
                    usertoast::show(parsed.message);
                    showFooterOf(paging);
                }
                return;
            }
            const QVariantList& rows = parsed.data;
            switch (paging.apply(request, rows)) {
            case ResourcePaging::Applied::Stale:
                return;
            case ResourcePaging::Applied::Replaced:
                setRows(rows);
                break;
            case ResourcePaging::Applied::Appended:
                appendRows(rows);
                break;
            }
            showFooterOf(paging);
        },
        [this, &paging, request] {
            if (paging.fail(request))
                showFooterOf(paging);
        });
}

void ResourceListView::showFooterOf(const ResourcePaging& paging)
{
    if (paging.isRefreshing() || paging.isLoadingMore())
        setFooter(Footer::Loading);
    else if (paging.noMoreData())
        setFooter(Footer::NoMore);
    else
        setFooter(Footer::Idle);
}

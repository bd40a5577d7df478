/*
 * Builds a scrolling column of resource cells, followed by a footer button, a hidden failure panel
 * and a stretch, and drives its paging through a ResourcePaging that the caller owns. fetchPage
 * adds the page and limit to the request. Its reply handler checks the data with rowsOf, asks the
 * paging whether the answer replaces, extends or is stale, and then rebuilds the cells through
 * setRows or appendRows; failures go through failed. The cells always fill layout slots 0 to
 * m_count-1, ahead of the footer, so m_count must change in step with every insertion and removal.
 * Reaching the bottom, wheel turns and F5 only emit signals; the holder decides whether to call
 * fetchPage.
 */
#include "page/resource/ResourceListView.h"

#include "common/Log.h"
#include "common/Translations.h"
#include "common/net/OfflineMark.h"
#include "common/net/Request.h"
#include "component/LookColours.h"
#include "page/resource/LxResourceDeckCellWidget.h"
#include "service/resource/ResourcePaging.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

// Colours only this file uses.
#define RESOURCE_LIST_VIEW_TEXT "#8A94A6"
#define RESOURCE_LIST_VIEW_DISABLED_TEXT "#B0B8C6"

ResourceListView::ResourceListView(QWidget* parent)
    : QScrollArea(parent)
    , m_content(new QWidget)
    , m_column(new QVBoxLayout(m_content))
    , m_footerButton(new QPushButton)
    , m_failure(new QWidget)
    , m_failureText(new QLabel)
{
    setObjectName("resourceList");
    setFrameShape(QFrame::NoFrame);
    // The content widget follows the viewport's size, so with the horizontal bar off the cells
    // always get the full visible width.
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    m_content->setObjectName("resourceListContent");
    m_content->setStyleSheet("#resourceListContent { background: " LOOK_PAGE "; }");
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_footerButton->setObjectName("resourceListFooter");
    m_footerButton->setFlat(true);
    m_footerButton->setCursor(Qt::PointingHandCursor);
    m_footerButton->setStyleSheet("QPushButton { border: none; background: " LOOK_PAGE "; color: "
                                  RESOURCE_LIST_VIEW_TEXT "; font-size: 13px;"
                                  " padding: 10px; }"
                                  "QPushButton:hover { background: " LOOK_BAR_HOVER
                                  "; } QPushButton:pressed { background: " LOOK_PAGE_PRESSED "; }"
                                  "QPushButton:disabled { background: " LOOK_PAGE "; color: "
                                  RESOURCE_LIST_VIEW_DISABLED_TEXT "; }");
    // A click counts the same as scrolling to the bottom; the button is disabled in Loading and
    // NoMore, so it only fires while Idle.
    connect(m_footerButton, &QPushButton::clicked, this, &ResourceListView::loadMoreRequested);
    m_column->addWidget(m_footerButton);

    m_failure->setObjectName("resourceListFailure");
    auto* failureColumn = new QVBoxLayout(m_failure);
    failureColumn->setContentsMargins(24, 48, 24, 24);
    failureColumn->setSpacing(14);
    m_failureText->setObjectName("resourceListFailureText");
    m_failureText->setAlignment(Qt::AlignCenter);
    m_failureText->setWordWrap(true);
    m_failureText->setTextFormat(Qt::PlainText);
    m_failureText->setStyleSheet("color: " LOOK_TEXT_EMPTY "; font-size: 15px;");
    failureColumn->addWidget(m_failureText);
    auto* retry = new QPushButton(changeLangeString("重试"));
    retry->setObjectName("resourceListRetry");
    retry->setCursor(Qt::PointingHandCursor);
    retry->setFixedSize(120, 40);
    retry->setStyleSheet("QPushButton { background: " LOOK_GREEN "; color: " LOOK_TEXT "; border: 1px solid "
                         LOOK_TEXT "; border-radius: 20px;"
                         " font-size: 15px; font-weight: 600; }"
                         "QPushButton:hover { background: " LOOK_GREEN_HOVER
                         "; } QPushButton:pressed { background: " LOOK_GREEN_PRESSED "; }");
    connect(retry, &QPushButton::clicked, this, &ResourceListView::refreshRequested);
    failureColumn->addWidget(retry, 0, Qt::AlignHCenter);
    // The panel stays hidden until showFailure receives non-empty text.
    m_failure->hide();
    m_column->addWidget(m_failure);
    // The stretch takes the spare height, so a short list stays packed at the top.
    m_column->addStretch(1);
    setWidget(m_content);
    // m_footer already starts as Idle, but this call is what gives the button its first text.
    setFooter(Footer::Idle);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &ResourceListView::checkBottom);
}

void ResourceListView::setRows(const QVariantList& rows)
{
    // Only the first m_count items are removed, and those are exactly the cells, so the footer,
    // failure panel and stretch survive. Hiding and unparenting take a cell off screen at once,
    // while deleteLater defers its destruction to the event loop.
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
    // A replaced list starts at the top; appendRows leaves the scroll position alone.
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
        // Inserting at m_count puts the cell after the existing cells and before the footer. For
        // example, with 3 cells the footer sits at index 3; the new cell takes index 3 and the
        // footer moves to 4.
        m_column->insertWidget(m_count, cell);
        ++m_count;
    }
}

QString ResourceListView::failureText() const
{
    // isVisibleTo(this) judges the panel relative to this view, so the text is reported even while
    // the view itself is hidden.
    return m_failure->isVisibleTo(this) ? m_failureText->text() : QString();
}

void ResourceListView::showFailure(const QString& text)
{
    m_failureText->setText(text);
    // The panel and the footer swap: non-empty text shows the panel instead of the footer, and
    // empty text restores the footer.
    m_failure->setVisible(!text.isEmpty());
    m_footerButton->setVisible(text.isEmpty());
}

std::optional<QVariantList> ResourceListView::rowsOf(const QVariant& data)
{
    // No data at all is an empty page.
    if (data.isNull())
        return QVariantList();
    // Any other top-level type, including a map, rejects the whole reply.
    if (data.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    const QVariantList rows = data.toList();
    for (const QVariant& row : rows) {
        if (row.typeId() != QMetaType::QVariantMap)
            return std::nullopt;
        const QVariantMap map = row.toMap();
        const QVariant id = map.value("resource_id");
        bool isInteger = false;
        // A string id must parse as an integer ("42" passes, "4.2" fails). A number passes only if
        // it is integral: 42.0 equals toLongLong's 42, while 42.5 does not. Bools and nulls are
        // excluded even though they convert. A single bad row rejects the whole page.
        if (id.typeId() == QMetaType::QString)
            id.toString().toLongLong(&isInteger);
        else if (id.canConvert<double>() && id.typeId() != QMetaType::Bool && !id.isNull())
            isInteger = id.toDouble() == double(id.toLongLong());
        if (!isInteger || map.value("title").typeId() != QMetaType::QString)
            return std::nullopt;
    }
    return rows;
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
    // Needs an Idle footer, at least one row, and content taller than the viewport. Without
    // m_count > 0 an empty list would keep asking; content that fits (maximum 0) is left to
    // wheelEvent.
    if (m_footer == Footer::Idle && m_count > 0 && bar->maximum() > 0 && bar->value() >= bar->maximum())
        emit loadMoreRequested();
}

void ResourceListView::wheelEvent(QWheelEvent* event)
{
    QScrollBar* bar = verticalScrollBar();
    const int dy = event->angleDelta().y();
    // Every upward notch at the top asks again. When the content fits, the scroll bar never moves,
    // so a downward notch stands in for reaching the bottom. The base call below still scrolls in
    // both cases.
    if (dy > 0 && bar->value() == bar->minimum())
        emit refreshRequested();
    else if (dy < 0 && bar->maximum() == 0 && m_footer == Footer::Idle && m_count > 0)
        emit loadMoreRequested();
    QScrollArea::wheelEvent(event);
}

void ResourceListView::keyPressEvent(QKeyEvent* event)
{
    // F5 is consumed; every other key keeps its normal scrolling behaviour.
    if (event->key() == Qt::Key_F5) {
        emit refreshRequested();
        return;
    }
    QScrollArea::keyPressEvent(event);
}

void ResourceListView::fetchPage(ResourcePaging& paging, bool isLoadMore, const QString& path, QVariantMap params)
{
    // Only a load-more can be refused; a refresh always goes out.
    if (isLoadMore && !paging.canLoadMore())
        return;
    const ResourcePaging::Request request = paging.begin(isLoadMore);
    params.insert(QStringLiteral("page"), request.page);
    params.insert(QStringLiteral("limit"), request.limit);
    // A refresh clears an old failure at once, so the footer reappears in its Loading state while
    // the retry runs.
    if (!isLoadMore)
        showFailure(QString());
    showFooterOf(paging);
    getRequestResponse(
        this, path, params,
        [this, &paging, request, path](const QVariantMap& reply) {
            const std::optional<QVariantList> rows = rowsOf(reply.value("data"));
            if (!rows) {
                applog::e(QStringLiteral("%1: the reply's data is not a list of resources").arg(path));
                // A reply of the wrong shape is handled like a network failure, but with its own
                // message.
                failed(paging, request, changeLangeString("服务器返回的数据有误，请稍后重试"));
                return;
            }
            switch (paging.apply(request, *rows)) {
            // A stale answer changes nothing, not even the footer, which follows the request that
            // superseded it.
            case ResourcePaging::Applied::Stale:
                return;
            case ResourcePaging::Applied::Replaced:
                showFailure(QString());
                setRows(*rows);
                break;
            case ResourcePaging::Applied::Appended:
                appendRows(*rows);
                break;
            }
            showFooterOf(paging);
        },
        [this, &paging, request] {
            // The message depends on whether the app is marked offline at the moment the request
            // fails.
            failed(paging, request,
                OfflineMark::instance()->isOffline() ? changeLangeString("无法连接服务器，请检查网络后重试")
                                                     : changeLangeString("加载失败，请重试"));
        });
}

void ResourceListView::failed(ResourcePaging& paging, const ResourcePaging::Request& request, const QString& text)
{
    // When the paging refuses the failure, nothing on screen changes.
    if (!paging.fail(request))
        return;
    // Rows already shown stay; an empty list says what failed.
    if (!request.loadMore && m_count == 0)
        showFailure(text);
    showFooterOf(paging);
}

void ResourceListView::showFooterOf(const ResourcePaging& paging)
{
    // Loading wins while either kind of request is in flight; after that the choice is NoMore or
    // Idle.
    if (paging.isRefreshing() || paging.isLoadingMore())
        setFooter(Footer::Loading);
    else if (paging.noMoreData())
        setFooter(Footer::NoMore);
    else
        setFooter(Footer::Idle);
}

#include "page/edit/LxTotalSearchCardWidget.h"

#include "App.h"
#include "common/Log.h"
#include "common/Translations.h"
#include "component/AppIcons.h"
#include "component/CollectionFollower.h"
#include "component/FlowLayout.h"
#include "component/LookColours.h"
#include "component/OverlayRoute.h"
#include "component/ReadableColumn.h"
#include "page/deck/LxDeckCardWidget.h"
#include "service/collection/DbService.h"
#include "service/editor/CardLinkSearch.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

LxTotalSearchCardWidget::LxTotalSearchCardWidget(std::function<void(const QVariantMap& card)> onCardPicked, QWidget* parent)
    : QWidget(parent)
    , m_onCardPicked(std::move(onCardPicked))
{
    setObjectName("LxTotalSearchCardWidget");
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet("#LxTotalSearchCardWidget { background: " LOOK_PAGE "; }"
                  "QLineEdit#cardSearchField { background: " LOOK_PANEL_TINT "; border: 1px solid " LOOK_TEXT
                  "; border-radius: 20px;"
                  " padding: 0 14px; font-size: 15px; color: " LOOK_TEXT "; min-height: 38px; }"
                  "QPushButton#cardSearchCancel { border: none; background: " LOOK_PAGE "; color: " LOOK_TEXT
                  "; font-size: 15px; }"
                  "QPushButton#cardSearchCancel:hover { background: " LOOK_TINT_HOVER "; }");
    auto* column = new QVBoxLayout(this);
    AppLook::keepPageReadable(this);
    column->setContentsMargins(16, 12, 16, 8);
    column->setSpacing(8);
    auto* top = new QHBoxLayout;
    m_field = new QLineEdit(this);
    m_field->setObjectName("cardSearchField");
    m_field->setPlaceholderText(changeLangeString("请输入关键词"));
    m_field->addAction(AppIcons::icon("search", QColor(LOOK_FIELD_ICON)), QLineEdit::LeadingPosition);
    connect(m_field, &QLineEdit::returnPressed, this, [this] { searchWithKeyWord(m_field->text()); });
    top->addWidget(m_field, 1);
    m_cancel = new QPushButton(changeLangeString("取消"), this);
    m_cancel->setObjectName("cardSearchCancel");
    m_cancel->setCursor(Qt::PointingHandCursor);
    connect(m_cancel, &QPushButton::clicked, this, &LxTotalSearchCardWidget::closeSheet);
    top->addWidget(m_cancel);
    column->addLayout(top);

    m_scroll = new QScrollArea(this);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setStyleSheet("QScrollArea, QScrollArea > QWidget > QWidget { background: " LOOK_PAGE "; }");
    m_gridArea = new QWidget;
    m_flow = new FlowLayout(m_gridArea, 16);
    m_scroll->setWidget(m_gridArea);
    column->addWidget(m_scroll, 1);
    // The next page comes when the list is scrolled near its end, or when it does not fill the view.
    auto maybeMore = [this] {
        QScrollBar* bar = m_scroll->verticalScrollBar();
        if (m_hasMore && bar->value() >= bar->maximum() - 200)
            loadMore();
    };
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, maybeMore);
    connect(m_scroll->verticalScrollBar(), &QScrollBar::rangeChanged, this, maybeMore);

    // The cells show card, note and deck rows.
    m_changes = new CollectionFollower(this, [this](const ChangeSet&) { reloadShown(); },
        [](const ChangeSet& changes) { return changes.cards || changes.decks || changes.noteTypes; });
    searchCardsList();
}

void LxTotalSearchCardWidget::reloadShown()
{
    const qsizetype shown = m_cards.size();
    QScrollBar* bar = m_scroll->verticalScrollBar();
    const int position = bar->value();
    restart(m_keyword);
    while (m_hasMore && m_cards.size() < shown)
        loadMore();
    bar->setValue(position);
}

void LxTotalSearchCardWidget::searchCardsList()
{
    restart(QString());
}

void LxTotalSearchCardWidget::searchWithKeyWord(const QString& keyword)
{
    restart(keyword);
}

void LxTotalSearchCardWidget::restart(const QString& keyword)
{
    m_changes->settled();
    if (!app().hasDb())
        return;
    // The first page is read before the shown cells go: a failed read leaves them.
    const ResultOf<QList<QVariantMap>> read = CardLinkSearch::readPage(app().db(), keyword, 0);
    if (!read.ok()) {
        app().toast(read.shownMessage());
        return;
    }
    m_keyword = keyword;
    m_cards.clear();
    for (QWidget* cell : std::as_const(m_cells))
        delete cell;
    m_cells.clear();
    addCells(read.data);
}

void LxTotalSearchCardWidget::loadMore()
{
    if (!m_hasMore || !app().hasDb())
        return;
    const ResultOf<QList<QVariantMap>> read = CardLinkSearch::readPage(app().db(), m_keyword, int(m_cards.size()));
    if (!read.ok()) {
        m_hasMore = false;
        app().toast(read.shownMessage());
        return;
    }
    addCells(read.data);
}

void LxTotalSearchCardWidget::addCells(const QList<QVariantMap>& rows)
{
    m_hasMore = rows.size() == CardLinkSearch::kPageSize;
    for (const QVariantMap& row : std::as_const(rows)) {
        auto* cell = new LxDeckCardWidget(row, false, false, 136, m_gridArea);
        cell->setCursor(Qt::PointingHandCursor);
        cell->setProperty("cardIndex", int(m_cards.size()));
        cell->installEventFilter(this);
        m_flow->addWidget(cell);
        m_cells.append(cell);
        m_cards.append(row);
    }
}

bool LxTotalSearchCardWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        const QVariant index = watched->property("cardIndex");
        if (index.isValid()) {
            pickCard(index.toInt());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void LxTotalSearchCardWidget::pickCard(int index)
{
    if (m_picked || index < 0 || index >= m_cards.size())
        return;
    m_picked = true;
    const QVariantMap card = m_cards.at(index);
    auto callback = m_onCardPicked;
    closeSheet();
    if (callback)
        callback(card);
}

void LxTotalSearchCardWidget::closeSheet()
{
    if (OverlayRoute* route = OverlayRoute::of(this))
        route->close();
}

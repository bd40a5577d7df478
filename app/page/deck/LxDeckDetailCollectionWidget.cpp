#include "page/deck/LxDeckDetailCollectionWidget.h"

#include "App.h"
#include "common/Translations.h"
#include "page/deck/CardListChrome.h"
#include "page/deck/DeckCardBatch.h"
#include "page/deck/LxDeckCardWidget.h"
#include "service/collection/DbService.h"
#include "service/decks/DecksService.h"
#include "service/decks/DeckPageData.h"

#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>

LxDeckDetailCollectionWidget::LxDeckDetailCollectionWidget(const QVariantMap& deckMap, QWidget* parent)
    : QWidget(parent)
    , m_deckMap(deckMap)
    , m_count(CardListChrome::countLabel(QStringLiteral("favouritesCount")))
    , m_gridBox(new QWidget)
    , m_grid(new QGridLayout(m_gridBox))
{
    setObjectName("favouritesTab");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 8, 0, 8);
    column->addWidget(m_count);
    auto* content = new QWidget;
    auto* inner = new QVBoxLayout(content);
    inner->setContentsMargins(0, 0, 0, 0);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(16);
    m_empty = CardListChrome::emptyLine(
        changeLangeString("还没有收藏的卡片，学习时点收藏的卡片会出现在这里"), QStringLiteral("favouritesEmpty"));
    m_empty->hide();
    inner->addWidget(m_empty);
    inner->addWidget(m_gridBox);
    inner->addStretch(1);
    column->addWidget(CardListChrome::listScroll(content, "favouritesContent"), 1);
    loadData();
}

QString LxDeckDetailCollectionWidget::countText() const
{
    if (m_readFailed)
        return changeLangeString("数据出错");
    return changeLangeString("共收藏了") + QString::number(m_cards.size()) + changeLangeString("张卡片");
}

void LxDeckDetailCollectionWidget::loadData()
{
    if (app().hasDb()) {
        // A failed read is said; the cards shown stay.
        const auto read = DeckPageData::readFavouritesOfDeck(app().db(), m_deckMap.value("id").toLongLong());
        m_readFailed = !read.ok();
        if (read.ok())
            m_cards = read.data;
        else
            app().toast(read.shownMessage());
    }
    m_count->setText(countText());
    m_empty->setVisible(m_cards.isEmpty() && !m_readFailed);
    while (QLayoutItem* item = m_grid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const int available = std::max(320, width());
    const int columns = std::max(2, (available - 32) / 148);
    const double cellWidth = std::max(120.0, (available - 32 - (columns - 1) * 16.0) / columns);
    for (int i = 0; i < m_cards.size(); ++i) {
        auto* cell = new LxDeckCardWidget(m_cards[i], false, false, cellWidth);
        cell->setObjectName(QStringLiteral("favourite%1").arg(i));
        cell->setProperty("cardIndex", i);
        cell->setCursor(Qt::PointingHandCursor);
        cell->installEventFilter(this);
        m_grid->addWidget(cell, i / columns, i % columns, Qt::AlignLeft | Qt::AlignTop);
    }
}

bool LxDeckDetailCollectionWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* cell = qobject_cast<QWidget*>(watched);
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (cell && mouse->button() == Qt::LeftButton && cell->rect().contains(mouse->position().toPoint())) {
            // What the pager changes is read again by the deck page when it is shown again.
            DeckCardBatch::openReview(this, m_cards, cell->property("cardIndex").toInt(), {});
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

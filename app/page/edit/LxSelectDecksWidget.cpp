#include "page/edit/LxSelectDecksWidget.h"

#include "App.h"
#include "common/Translations.h"
#include "component/AppIcons.h"
#include "service/DeckNameOrder.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

LxSelectDecksWidget::LxSelectDecksWidget(QVariantList decks, qint64 selectedId, std::optional<QVariantMap> currentDeck,
    std::function<void(QVariantMap)> callback, QWidget* parent)
    : QWidget(parent)
    , m_decks(std::move(decks))
    , m_selectedId(selectedId)
    , m_callback(std::move(callback))
{
    Q_UNUSED(currentDeck);
    setObjectName("LxSelectDecksWidget");
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor("#F3F3F3"));
    setPalette(palette);
    std::stable_sort(m_decks.begin(), m_decks.end(), [](const QVariant& a, const QVariant& b) {
        return DeckNameOrder::compareDecks(a.toMap().value("name").toString(), b.toMap().value("name").toString()) < 0;
    });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(8, 6, 8, 6);
    auto* back = new QToolButton;
    back->setObjectName("selectDecksBack");
    back->setIcon(AppIcons::icon("chevron-left"));
    back->setIconSize(QSize(24, 24));
    back->setStyleSheet("QToolButton { border: none; background: #F3F3F3; } QToolButton:hover { background: #E6E9F0; }");
    connect(back, &QToolButton::clicked, this, [this] { App::routerPop(this); });
    bar->addWidget(back);
    auto* title = new QLabel(changeLangeString("选择记忆库"));
    title->setStyleSheet("color: #333333; font-size: 18px; font-weight: 600;");
    bar->addWidget(title, 1, Qt::AlignCenter);
    bar->addSpacing(36);
    column->addLayout(bar);

    auto* list = new QWidget;
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(16, 8, 16, 16);
    rows->setSpacing(6);
    for (int i = 0; i < m_decks.size(); ++i) {
        const QVariantMap deck = m_decks[i].toMap();
        const QStringList levels = deck.value("name").toString().split(DeckNameOrder::kSeparator);
        auto* row = new QPushButton(levels.last());
        row->setObjectName(QStringLiteral("deck_%1").arg(deck.value("id").toLongLong()));
        row->setCursor(Qt::PointingHandCursor);
        row->setMinimumHeight(44);
        const bool ticked = deck.value("id").toLongLong() == m_selectedId;
        row->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding-left: %1px; border: none;"
                                          " border-radius: 10px; font-size: 15px; color: #333333; background: %2; }"
                                          "QPushButton:hover { background: #F7F8FA; }")
                               .arg(16 + 20 * (levels.size() - 1))
                               .arg(ticked ? "#EAF8DC" : "white"));
        connect(row, &QPushButton::clicked, this, [this, i] { choose(i); });
        rows->addWidget(row);
    }
    rows->addStretch(1);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(list);
    column->addWidget(scroll, 1);
}

void LxSelectDecksWidget::choose(int index)
{
    if (index < 0 || index >= m_decks.size())
        return;
    const QVariantMap deck = m_decks[index].toMap();
    const auto callback = m_callback;
    App::routerPop(this);
    if (callback)
        callback(deck);
}

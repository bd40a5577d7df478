#include "page/edit/LxCreatCardsWidget.h"

#include "App.h"
#include "common/Translations.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

LxCreatCardsWidget::LxCreatCardsWidget(
    std::optional<QVariantMap> deck, std::optional<QVariantMap> card, std::function<void()> callback, QWidget* parent)
    : QWidget(parent)
    , m_deck(std::move(deck))
    , m_card(std::move(card))
    , m_callback(std::move(callback))
{
    setObjectName("LxCreatCardsWidget");
    auto* column = new QVBoxLayout(this);
    auto* back = new QPushButton(changeLangeString("返回"));
    back->setObjectName("editorBack");
    connect(back, &QPushButton::clicked, this, &LxCreatCardsWidget::close);
    column->addWidget(back, 0, Qt::AlignLeft);
    auto* title = new QLabel(changeLangeString("制卡"));
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet("font-size: 20px; color: #333333;");
    column->addWidget(title, 1);
}

LxCreatCardsWidget::~LxCreatCardsWidget() = default;

void LxCreatCardsWidget::close()
{
    // The opener hears about every close, also when nothing was saved.
    if (m_callback)
        m_callback();
    App::routerPop(this);
}

#include "component/PlaceholderPage.h"

#include "common/Translations.h"
#include "component/AppIcons.h"
#include "component/Navigator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

PlaceholderPage::PlaceholderPage(const QString& title, QWidget* parent)
    : QWidget(parent)
    , m_body(new QVBoxLayout)
{
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet("PlaceholderPage { background: #F3F6FB; }");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 16);
    auto* bar = new QHBoxLayout;
    auto* back = new QPushButton;
    back->setObjectName("pageBack");
    back->setIcon(AppIcons::icon("chevron-left"));
    back->setIconSize(QSize(24, 24));
    back->setFixedSize(36, 36);
    back->setCursor(Qt::PointingHandCursor);
    back->setStyleSheet("QPushButton { border: none; background: transparent; border-radius: 18px; }"
                        "QPushButton:hover { background: #E6EBF3; } QPushButton:pressed { background: #DCE3EE; }");
    connect(back, &QPushButton::clicked, this, [this] {
        if (Navigator* navigator = Navigator::of(this))
            navigator->pop(this);
    });
    bar->addWidget(back);
    auto* heading = new QLabel(title);
    heading->setObjectName("pageTitle");
    heading->setStyleSheet("font-size: 18px; font-weight: 600; color: #333333;");
    bar->addWidget(heading, 1);
    column->addLayout(bar);
    column->addLayout(m_body, 1);
}

void PlaceholderPage::addComingSoon()
{
    auto* text = new QLabel(changeLangeString("此功能即将推出"));
    text->setObjectName("comingSoon");
    text->setAlignment(Qt::AlignCenter);
    text->setStyleSheet("font-size: 15px; color: #8A8F99;");
    m_body->addWidget(text, 1);
}

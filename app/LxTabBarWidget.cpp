#include "LxTabBarWidget.h"

#include "common/Translations.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

LxTabBarWidget::LxTabBarWidget(QWidget* parent)
    : QWidget(parent)
    , m_pages(new QStackedWidget)
{
    setObjectName("LxTabBarWidget");
    setStyleSheet("#LxTabBarWidget { background: #F3F6FB; }");
    setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_pages, 1);

    auto* bar = new QWidget;
    bar->setObjectName("tabBar");
    bar->setFixedHeight(60);
    bar->setStyleSheet("#tabBar { background: white; border-radius: 12px; }");
    bar->setAttribute(Qt::WA_StyledBackground);
    auto* row = new QHBoxLayout(bar);
    auto* group = new QButtonGroup(this);
    const QStringList titles { "首页", "资源", "统计", "我的" };
    for (int i = 0; i < titles.size(); ++i) {
        auto* page = new QLabel(changeLangeString(titles[i]));
        page->setAlignment(Qt::AlignCenter);
        m_pages->addWidget(page);
        auto* button = new QPushButton(changeLangeString(titles[i]));
        button->setCheckable(true);
        button->setFlat(true);
        button->setStyleSheet("QPushButton { color: #C5C5C5; font-size: 14px; border: none; }"
                              "QPushButton:checked { color: #333333; }");
        group->addButton(button, i);
        row->addWidget(button);
    }
    group->button(0)->setChecked(true);
    connect(group, &QButtonGroup::idClicked, this, &LxTabBarWidget::selectTab);
    column->addWidget(bar);
}

int LxTabBarWidget::currentIndex() const { return m_pages->currentIndex(); }

void LxTabBarWidget::selectTab(int index) { m_pages->setCurrentIndex(index); }

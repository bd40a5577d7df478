/*
 * Builds a page column with a header row (the back button and the title) above a body layout that
 * takes the remaining height; addComingSoon fills that body with a centred hint line.
 */
#include "component/PlaceholderPage.h"

#include "common/Translations.h"
#include "component/LookColours.h"
#include "component/PageBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

PlaceholderPage::PlaceholderPage(const QString& title, QWidget* parent)
    : QWidget(parent)
    , m_body(new QVBoxLayout)
{
    // Without this attribute a plain QWidget subclass does not paint its stylesheet background.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet("PlaceholderPage { background: " LOOK_PAGE "; }");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 16);
    auto* bar = new QHBoxLayout;
    bar->addWidget(PageBar::backButton(this));
    bar->addWidget(PageBar::title(title), 1);
    column->addLayout(bar);
    column->addLayout(m_body, 1);
}

void PlaceholderPage::addComingSoon()
{
    auto* text = new QLabel(changeLangeString("此功能即将推出"));
    text->setObjectName("comingSoon");
    text->setAlignment(Qt::AlignCenter);
    text->setStyleSheet("font-size: 15px; color: " LOOK_TEXT_HINT ";");
    m_body->addWidget(text, 1);
}

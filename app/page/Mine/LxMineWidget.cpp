#include "page/Mine/LxMineWidget.h"

#include "common/Translations.h"

#include <QLabel>
#include <QVBoxLayout>

LxMineWidget::LxMineWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("LxMineWidget");
    auto* column = new QVBoxLayout(this);
    auto* title = new QLabel(changeLangeString("我的"));
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet("font-size: 20px; color: #333333;");
    column->addWidget(title);
}

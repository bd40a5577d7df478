#include "page/home/Sarvi_HomeWidget.h"

#include "common/Translations.h"

#include <QLabel>
#include <QVBoxLayout>

Sarvi_HomeWidget::Sarvi_HomeWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("Sarvi_HomeWidget");
    auto* column = new QVBoxLayout(this);
    auto* title = new QLabel(changeLangeString("首页"));
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet("font-size: 20px; color: #333333;");
    column->addWidget(title);
}

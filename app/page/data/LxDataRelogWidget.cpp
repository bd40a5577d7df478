#include "page/data/LxDataRelogWidget.h"

#include "common/Translations.h"

#include <QLabel>
#include <QVBoxLayout>

LxDataRelogWidget::LxDataRelogWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("LxDataRelogWidget");
    auto* column = new QVBoxLayout(this);
    auto* title = new QLabel(changeLangeString("统计"));
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet("font-size: 20px; color: #333333;");
    column->addWidget(title);
}

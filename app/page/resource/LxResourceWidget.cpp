#include "page/resource/LxResourceWidget.h"

#include "common/Translations.h"

#include <QLabel>
#include <QVBoxLayout>

LxResourceWidget::LxResourceWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("LxResourceWidget");
    auto* column = new QVBoxLayout(this);
    auto* title = new QLabel(changeLangeString("资源"));
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet("font-size: 20px; color: #333333;");
    column->addWidget(title);
}

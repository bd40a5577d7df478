#include "page/Login/LxLoginWidget.h"

#include "common/Translations.h"

#include <QLabel>
#include <QVBoxLayout>

LxLoginWidget::LxLoginWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("LxLoginWidget");
    auto* column = new QVBoxLayout(this);
    column->addStretch(1);
    auto* title = new QLabel(changeLangeString("登录"));
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet("font-size: 24px; font-weight: 600; color: #333333;");
    column->addWidget(title);
    auto* note = new QLabel(changeLangeString("登录功能即将在这里提供"));
    note->setAlignment(Qt::AlignCenter);
    note->setStyleSheet("font-size: 16px; color: #333333;");
    column->addWidget(note);
    column->addStretch(1);
}

#include "page/Login/LxLoginWidget.h"

#include "App.h"
#include "common/EventBusUtils.h"
#include "common/Translations.h"

#include <QLabel>
#include <QPushButton>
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
    column->addSpacing(24);
    auto* skip = new QPushButton(changeLangeString("暂不登录"));
    skip->setObjectName("loginSkip");
    skip->setFixedSize(200, 48);
    skip->setStyleSheet("QPushButton { font-size: 16px; color: #333333; border: 1px solid #333333;"
                        " border-radius: 24px; background: qlineargradient(x1:0, y1:0, x2:1, y2:0,"
                        " stop:0 #CAFF6C, stop:1 #9DFF4A); }");
    connect(skip, &QPushButton::clicked, this, &LxLoginWidget::continueWithoutAccount);
    column->addWidget(skip, 0, Qt::AlignHCenter);
    column->addStretch(1);
}

void LxLoginWidget::continueWithoutAccount()
{
    if (isStartRoot)
        EventBusUtils::getInstance()->fire(EventFn(QStringLiteral("loginBack")));
    else
        App::routerPop(this);
}

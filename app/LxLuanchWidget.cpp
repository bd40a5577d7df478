/*
 * Shows the launch screen, a logo over a translated slogan on white. Once the delay has passed it
 * fires luancherBack on the event bus. The delay is a function-local static of 3000 ms that tests
 * can shorten before a widget is built.
 */
#include "LxLuanchWidget.h"

#include "common/EventBusUtils.h"
#include "common/Translations.h"
#include "component/AppIcons.h"
#include "component/LookColours.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace {
int& delayMs()
{
    // One value for the whole run; a test's change holds for every later screen.
    static int ms = 3000;
    return ms;
}
}

int LxLuanchWidget::launchDelayMs() { return delayMs(); }
void LxLuanchWidget::setLaunchDelayMsForTesting(int ms) { delayMs() = ms; }

LxLuanchWidget::LxLuanchWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("LxLuanchWidget");
    setStyleSheet("#LxLuanchWidget { background: white; }");
    setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(this);
    column->addStretch(1);
    auto* logo = new QLabel;
    logo->setObjectName("launchLogo");
    logo->setAlignment(Qt::AlignCenter);
    // Rendered at twice the scale or more, so the logo stays sharp when the screen's ratio is
    // below 2.
    logo->setPixmap(AppIcons::picture("luanch_logo.svg", QSize(120, 120), std::max(2.0, devicePixelRatioF())));
    column->addWidget(logo);
    column->addSpacing(12);
    auto* slogan = new QLabel(changeLangeString("解锁高效学习新境界"));
    slogan->setAlignment(Qt::AlignCenter);
    slogan->setStyleSheet("font-size: 18px; color: " LOOK_TEXT ";");
    column->addWidget(slogan);
    column->addStretch(1);

    // Tied to the bus, not to this screen: the message comes even after the screen is gone.
    QTimer::singleShot(delayMs(), EventBusUtils::getInstance(),
        [] { EventBusUtils::getInstance()->fire(EventFn(Events::luancherBack)); });
}

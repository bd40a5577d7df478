#include "page/study/LxStudyFlagPopOverWidget.h"

#include "common/Translations.h"
#include "component/LookColours.h"
#include "page/study/FlagIcons.h"
#include "page/study/LxStudyFlagMenuWidget.h"

#include <QEvent>
#include <algorithm>
#include <QFrame>
#include <QPainterPath>
#include <QRegion>
#include <QTimer>
#include <QVBoxLayout>

// Colours only this file uses.
#define STUDY_FLAG_POP_OVER_VEIL "#F9F9F9"

namespace {
// The veil at 75 % over the study page's grey.
QColor veilOverStudyPage()
{
    const QColor veil(STUDY_FLAG_POP_OVER_VEIL), page(LOOK_SHEET);
    const double a = 0.75;
    return QColor::fromRgbF(veil.redF() * a + page.redF() * (1 - a), veil.greenF() * a + page.greenF() * (1 - a),
        veil.blueF() * a + page.blueF() * (1 - a));
}
}

LxStudyFlagPopOverWidget::LxStudyFlagPopOverWidget(int flag, std::function<void(int)> onFlagChosen, QWidget* parent)
    : QToolButton(parent)
    , m_flag(flag)
    , m_onFlagChosen(std::move(onFlagChosen))
{
    setObjectName("LxStudyFlagPopOverWidget");
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setAutoRaise(true);
    setText(changeLangeString("标记"));
    setStyleSheet("QToolButton { font-size: 10pt; color: " LOOK_TEXT "; }");
    setIconSize(QSize(24, 24));
    setFlag(flag);
    connect(this, &QToolButton::clicked, this, &LxStudyFlagPopOverWidget::openMenu);
}

void LxStudyFlagPopOverWidget::setFlag(int flag)
{
    m_flag = flag;
    setIcon(FlagIcons::icon(flag));
}

void LxStudyFlagPopOverWidget::openMenu()
{
    auto* popOver = new QFrame(this, Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    popOver->setObjectName("flagPopOver");
    // A pop-up window cannot let the page show through without a compositor (plain X, remote
    // desktops): it is drawn opaque in the colour the light veil gives over the study page,
    // with its rounded shape cut by a mask.
    popOver->setStyleSheet(QStringLiteral("#flagPopOver { background: %1; }").arg(veilOverStudyPage().name()));
    auto* layout = new QVBoxLayout(popOver);
    layout->setContentsMargins(8, 8, 8, 8);
    // A tap outside only dismisses the pop-over: it is not passed on to what lies under it.
    popOver->setAttribute(Qt::WA_NoMouseReplay);
    QPointer<LxStudyFlagPopOverWidget> self(this);
    // The pop-over stays open after a choice, so the check mark shows what was stored and the
    // user can change it again; a choice made just before dismissing still arrives (see
    // eventFilter).
    auto* menu = new LxStudyFlagMenuWidget(m_flag, [self](int chosen) {
        if (self && self->m_onFlagChosen)
            self->m_onFlagChosen(chosen);
    });
    layout->addWidget(menu, 0, Qt::AlignCenter);
    popOver->installEventFilter(this);
    popOver->setFixedSize(menu->width() + 16, menu->height() + 16);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(popOver->rect()), 12, 12);
    popOver->setMask(QRegion(shape.toFillPolygon().toPolygon()));
    // Above the button, kept inside the window.
    QPoint above = mapToGlobal(QPoint((width() - popOver->width()) / 2, -popOver->height()));
    const QRect area = window()->geometry();
    above.setX(std::clamp(above.x(), area.left() + 4, std::max(area.left() + 4, area.right() - popOver->width() - 4)));
    above.setY(std::max(above.y(), area.top() + 4));
    popOver->move(above);
    popOver->show();
    m_popOver = popOver;
}

bool LxStudyFlagPopOverWidget::eventFilter(QObject* watched, QEvent* event)
{
    // Once dismissed, the menu lives a moment longer so that a choice made just before still arrives.
    if (event->type() == QEvent::Hide && watched->objectName() == QLatin1String("flagPopOver"))
        QTimer::singleShot(350, watched, &QObject::deleteLater);
    return QToolButton::eventFilter(watched, event);
}

/*
 * A button that shows the current speed (such as "1.0x") and, when tapped, opens a pop-up list of
 * the kSpeeds values with the current one ticked. Choosing a row sets the button's speed, closes
 * the pop-up and passes the speed to the host's callback; m_popover points at the open pop-up and
 * is cleared when it is destroyed.
 */
#include "component/LxPlaySpeedWidget.h"

#include "common/Log.h"
#include "common/LogValues.h"
#include "component/AppIcons.h"
#include "component/LookColours.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
QString speedText(double speed)
{
    // One decimal place, so 2 shows as "2.0" and 0.5 as "0.5"; the rows' object names use the same
    // text.
    return QString::number(speed, 'f', 1);
}
}

LxPlaySpeedWidget::LxPlaySpeedWidget(double speed, std::function<void(double)> onChanged, QWidget* parent)
    : QPushButton(parent)
    , m_onChanged(std::move(onChanged))
{
    setObjectName("LxPlaySpeedWidget");
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setStyleSheet("QPushButton { font-size: 10pt; color: " LOOK_TEXT "; border: 1px solid " LOOK_TEXT
                  "; border-radius: 3px;"
                  " padding: 1px 5px; background: transparent; }");
    setSpeed(speed);
    connect(this, &QPushButton::clicked, this, &LxPlaySpeedWidget::openPopover);
}

void LxPlaySpeedWidget::setSpeed(double speed)
{
    // Only the shown value changes and the host callback is not called, so a host can push its
    // speed here without it echoing back.
    m_speed = speed;
    setText(speedText(speed) + "x");
}

void LxPlaySpeedWidget::openPopover()
{
    // Only one pop-up at a time, until the destroyed handler below clears the pointer.
    if (m_popover)
        return;
    applog::i("selectedSpeed:", m_speed, "playSpeed:", m_speed);
    m_popover = new QFrame(window(), Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    m_popover->setObjectName("speedPopover");
    // Closing, by a choice or by a click outside the Qt::Popup, deletes the frame and so fires
    // destroyed.
    m_popover->setAttribute(Qt::WA_DeleteOnClose);
    // A plain white card with a hairline: a pop-up window is opaque without a compositor.
    m_popover->setStyleSheet("#speedPopover { background: white; border: 1px solid " LOOK_FRAME
                             "; border-radius: 8px; }");
    auto* rows = new QVBoxLayout(m_popover);
    rows->setContentsMargins(12, 4, 8, 4);
    rows->setSpacing(0);
    for (double speed : kSpeeds) {
        auto* row = new QPushButton;
        row->setObjectName("speed_" + speedText(speed));
        row->setFixedHeight(44);
        row->setFlat(true);
        row->setCursor(Qt::PointingHandCursor);
        row->setStyleSheet("QPushButton { border: none; text-align: left; background: transparent; }");
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(4, 0, 0, 0);
        auto* label = new QLabel(speedText(speed));
        label->setStyleSheet("font-size: 16pt; font-weight: 600; color: " LOOK_TEXT
                             "; background: transparent;");
        // The label lets clicks through to the row button underneath.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        line->addWidget(label);
        line->addStretch(1);
        // This is an exact double comparison, so a speed that is not in kSpeeds ticks no row.
        if (speed == m_speed) {
            auto* tick = new QLabel;
            tick->setObjectName("speedSelected");
            tick->setPixmap(AppIcons::icon("check", QColor(LOOK_GREEN_DEEP)).pixmap(24, 24));
            tick->setAttribute(Qt::WA_TransparentForMouseEvents);
            tick->setStyleSheet("background: transparent;");
            line->addWidget(tick);
        }
        connect(row, &QPushButton::clicked, this, [this, speed] { choose(speed); });
        rows->addWidget(row);
    }
    m_popover->setFixedWidth(176);
    // The height must be set before the placement below reads it.
    m_popover->adjustSize();
    // Above the chooser, its right edge at the chooser's; below it when the window has no room above.
    const QPoint topRight = mapToGlobal(QPoint(width(), 0));
    const int windowTop = window()->mapToGlobal(QPoint(0, 0)).y();
    // For example, with the chooser's top at 500 and the pop-up 300 high, y is 196; if the
    // window's top is 250, the pop-up goes below the chooser instead, at 500 plus its height plus
    // 4.
    int y = topRight.y() - m_popover->height() - 4;
    if (y < windowTop)
        y = topRight.y() + height() + 4;
    m_popover->move(topRight.x() - m_popover->width(), y);
    connect(m_popover, &QObject::destroyed, this, [this] { m_popover = nullptr; });
    m_popover->show();
}

void LxPlaySpeedWidget::choose(double speed)
{
    setSpeed(speed);
    if (m_popover)
        m_popover->close();
    // Reached only from a row tap, after the pop-up has closed.
    if (m_onChanged)
        m_onChanged(speed);
}

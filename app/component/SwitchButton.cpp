/*
 * Draws a check box as an on/off switch and wraps it in a clickable settings row. SwitchButton
 * keeps QCheckBox's checked state and click handling, fixes its size and paints a track and knob
 * from isChecked() and isEnabled(). row() puts a label and the button into a SwitchRow, whose
 * left-button release calls the button's click(), so the state toggles through the normal check
 * box path.
 */
#include "component/SwitchButton.h"

#include "component/AppLook.h"
#include "component/LookColours.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

// Colours only this file uses.
#define SWITCH_BUTTON_OFF_FILL "#DADFE8"

namespace {

// Holds a plain pointer to the button it forwards clicks to; row() adds that button to this row's
// layout, which makes the row its parent.
class SwitchRow : public QWidget
{
public:
    SwitchRow(SwitchButton* button)
        : m_button(button)
    {
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_StyledBackground);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // Only a release inside the row counts, so a press dragged out of the row and released
        // elsewhere does nothing.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_button->click();
    }

private:
    SwitchButton* m_button;
};

}

SwitchButton::SwitchButton(QWidget* parent)
    : QCheckBox(parent)
{
    setCursor(Qt::PointingHandCursor);
    setProperty("paintsOwnFocus", true);
    // The size is pinned to sizeHint (46x28), so layouts never stretch it and the painting below
    // can assume that shape.
    setFixedSize(sizeHint());
}

QSize SwitchButton::sizeHint() const { return QSize(46, 28); }

// Any point of the widget is a hit, not only the check box's usual indicator and label area.
bool SwitchButton::hitButton(const QPoint& pos) const { return rect().contains(pos); }

void SwitchButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // With the fixed 46x28 size the track is 44x24 at (1,2), leaving room around it for the focus
    // ring.
    const QRectF track = QRectF(rect()).adjusted(1, 2, -1, -2);
    const bool on = isChecked();
    QColor fill = on ? QColor(LOOK_GREEN_DARK) : QColor(SWITCH_BUTTON_OFF_FILL);
    if (!isEnabled())
        fill = fill.lighter(120);
    if (hasFocus() && AppLook::keyboardFocusShown()) {
        p.setPen(QPen(QColor(LOOK_ACCENT_BLUE), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), height() / 2.0, height() / 2.0);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    // Knob 24-4 = 20 px: on, x = 45-2-20 = 23; off, x = 1+2 = 3. A faint black copy 0.6 px lower
    // is painted first as a shadow.
    const qreal knob = track.height() - 4;
    const qreal x = on ? track.right() - 2 - knob : track.left() + 2;
    p.setBrush(QColor(0, 0, 0, 30));
    p.drawEllipse(QRectF(x, track.top() + 2.6, knob, knob));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(x, track.top() + 2, knob, knob));
}

QWidget* SwitchButton::row(const QString& label, SwitchButton* button)
{
    auto* row = new SwitchRow(button);
    row->setObjectName("switchRow");
    row->setMinimumHeight(48);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(16, 0, 12, 0);
    auto* text = new QLabel(label);
    text->setStyleSheet("font-size: 16px; color: " LOOK_TEXT ";");
    line->addWidget(text, 1);
    line->addWidget(button, 0, Qt::AlignVCenter);
    return row;
}

/*
 * Builds one tree row: a styled strip with an arrow button whose width grows with the depth's
 * indent, the name taking the spare width and, unless hidden, a count followed by a small chevron.
 * Only the arrow runs the caller's onTap. A left release anywhere else inside the row emits
 * rowTapped, so the caller decides what opening or selecting means.
 */
#include "page/resource/LxResourceDeckMenuWidget.h"

#include "component/AppIcons.h"
#include "component/LookColours.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

LxResourceDeckMenuWidget::LxResourceDeckMenuWidget(bool expanded, int level, std::function<void()> onTap,
    const QString& name, int number, std::optional<bool> hideNumber, QWidget* parent)
    : QWidget(parent)
{
    setObjectName("deckMenuRow");
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet("#deckMenuRow { background: " LOOK_SURFACE "; border-bottom: 1px solid "
                  LOOK_DIVIDER_LIGHT "; }"
                  "QPushButton#deckMenuArrow { border: none; background: transparent; }"
                  "QLabel#deckMenuName { color: " LOOK_TEXT "; font-size: 16px; font-weight: 600; }"
                  "QLabel#deckMenuCount { color: " LOOK_INK_UNSELECTED "; font-size: 12px; }");
    setMinimumHeight(48);
    setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 0, 12, 0);
    row->setSpacing(0);
    // The gaps either side of the arrow are part of its tap area.
    const int gap = std::max(0, indentFor(level));
    m_arrow = new QPushButton(AppIcons::icon(expanded ? "chevron-down" : "chevron-right"), QString(), this);
    m_arrow->setObjectName("deckMenuArrow");
    m_arrow->setIconSize(QSize(20, 20));
    m_arrow->setFixedSize(24 + 2 * gap, 40);
    m_arrow->setProperty("expanded", expanded);
    // The handler is moved into the closure. An empty std::function is checked, so a row built
    // without one ignores arrow taps.
    connect(m_arrow, &QPushButton::clicked, this, [onTap = std::move(onTap)] {
        if (onTap)
            onTap();
    });
    row->addWidget(m_arrow);
    auto* label = new QLabel(name, this);
    label->setObjectName("deckMenuName");
    label->setMinimumWidth(20);
    row->addWidget(label, 1);
    // An unset hideNumber counts as false, so the count shows by default.
    if (!hideNumber.value_or(false)) {
        auto* count = new QLabel(QString::number(number), this);
        count->setObjectName("deckMenuCount");
        row->addWidget(count);
        auto* more = new QLabel(this);
        more->setPixmap(AppIcons::icon("chevron-right", QColor(LOOK_INK_UNSELECTED)).pixmap(16, 16));
        row->addWidget(more);
    }
}

void LxResourceDeckMenuWidget::mouseReleaseEvent(QMouseEvent* event)
{
    // The release must land inside the row, so a press dragged off the row and released outside
    // emits nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit rowTapped();
    QWidget::mouseReleaseEvent(event);
}

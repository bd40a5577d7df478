/*
 * Shows a panel inside the anchor's top-level window. The pop-over is a child widget that covers
 * the whole window, places its panel relative to the anchor, paints a shaded rounded panel under
 * the content, and closes on a press outside the panel or on Escape. It watches the window for
 * resizes so it can place the panel again. `dismiss` hides the pop-over, emits `closed` and
 * schedules its deletion, all once.
 */
#include "component/LookColours.h"

#include "page/deck/CardListPopOver.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

CardListPopOver::CardListPopOver(QWidget* anchor, QWidget* content, QSize panelSize)
    : QWidget(anchor->window())
    , m_anchor(anchor)
    , m_content(content)
    , m_panelSize(panelSize)
{
    setObjectName("CardListPopOver");
    setFocusPolicy(Qt::StrongFocus);
    content->setParent(this);
    // `place` runs before `show`, so the first paint already uses the panel's final rect.
    window()->installEventFilter(this);
    place();
    show();
    raise();
    // Taking focus lets Escape reach keyPressEvent.
    setFocus(Qt::PopupFocusReason);
}

CardListPopOver* CardListPopOver::open(QWidget* anchor, QWidget* content, QSize panelSize)
{
    return new CardListPopOver(anchor, content, panelSize);
}

CardListPopOver* CardListPopOver::of(QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* popOver = qobject_cast<CardListPopOver*>(w))
            return popOver;
    }
    return nullptr;
}

void CardListPopOver::dismiss()
{
    // The flag makes `closed` fire only once, even when a press and Escape both arrive before the
    // deferred deletion.
    if (m_closed)
        return;
    m_closed = true;
    hide();
    emit closed();
    deleteLater();
}

void CardListPopOver::place()
{
    QWidget* host = parentWidget();
    setGeometry(host->rect());
    // The panel shrinks to leave 8 px on each side: a 400-wide panel in a 380-wide window becomes
    // 364 wide.
    const QSize size(std::min(m_panelSize.width(), host->width() - 16), std::min(m_panelSize.height(), host->height() - 16));
    // A deleted anchor gives an empty rect, and the clamps then put the panel at (8, 8).
    QRect anchorRect = m_anchor ? QRect(m_anchor->mapTo(host, QPoint(0, 0)), m_anchor->size()) : QRect();
    int x = anchorRect.center().x() - size.width() / 2;
    int y = anchorRect.bottom() + 6;
    // The panel moves above the anchor only when it would overrun the bottom margin and there is
    // room above; otherwise it stays below and the clamp pulls it up.
    if (y + size.height() > host->height() - 8 && anchorRect.top() - 6 - size.height() >= 8)
        y = anchorRect.top() - 6 - size.height();
    // std::max keeps the upper bound at least 8 when the panel fills the window, because
    // std::clamp needs low <= high.
    x = std::clamp(x, 8, std::max(8, host->width() - size.width() - 8));
    y = std::clamp(y, 8, std::max(8, host->height() - size.height() - 8));
    m_panel = QRect(QPoint(x, y), size);
    // The content is inset by one pixel inside the painted panel.
    m_content->setGeometry(m_panel.adjusted(1, 1, -1, -1));
}

bool CardListPopOver::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        place();
    return QWidget::eventFilter(watched, event);
}

void CardListPopOver::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A soft edge around the panel, then the panel itself; the page stays visible around it.
    for (int i = 3; i >= 1; --i) {
        QPainterPath edge;
        // Each ring is i px wider on every side and shifted down 1 px, so the three layers at
        // alpha 14 build a shade that is heavier below the panel.
        edge.addRoundedRect(QRectF(m_panel).adjusted(-i, -i + 1, i, i + 1), 10 + i, 10 + i);
        p.fillPath(edge, QColor(0, 0, 0, 14));
    }
    QPainterPath panel;
    panel.addRoundedRect(QRectF(m_panel), 10, 10);
    p.fillPath(panel, QColor(LOOK_SURFACE));
}

void CardListPopOver::mousePressEvent(QMouseEvent* event)
{
    if (!m_panel.contains(event->position().toPoint()))
        dismiss();
}

void CardListPopOver::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        dismiss();
        return;
    }
    QWidget::keyPressEvent(event);
}

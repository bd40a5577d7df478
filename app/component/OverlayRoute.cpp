/*
 * Shows content over a window: a child widget covering the whole window paints a dimmed barrier
 * and places the content by its placement. A 0 to 1 animation feeds layoutContent(), which slides
 * the content in and fades the barrier with it. The route filters the window's resizes and the
 * content's mouse drags, and, when Esc is configured, every key press in the application, so Esc
 * reaches the topmost open route. close() hides the route, emits closed once and schedules
 * deletion.
 */
#include "component/OverlayRoute.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

OverlayRoute::OverlayRoute(QWidget* context, QWidget* content, Options options)
    : QWidget(context ? context->window() : nullptr)
    , m_content(content)
    , m_options(options)
    , m_animation(new QVariantAnimation(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
    // The content is reparented, so it is deleted along with the route.
    content->setParent(this);
    content->installEventFilter(this);
    if (parentWidget()) {
        parentWidget()->installEventFilter(this);
        setGeometry(parentWidget()->rect());
    }
    m_animation->setDuration(options.transitionMs);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    connect(m_animation, &QVariantAnimation::valueChanged, this,
        [this](const QVariant& v) { layoutContent(v.toDouble()); });
    // The content starts at its progress-0 place before the first show, so it does not flash at
    // its final position.
    layoutContent(0);
    // Esc reaches the topmost route wherever the keyboard focus is in its window (a web view,
    // the page under the sheet).
    if (m_options.escapeCloses || m_options.escapeAction)
        qApp->installEventFilter(this);
    show();
    raise();
    // Focus on the route lets keyPressEvent see Esc while no other widget has focus.
    setFocus();
    m_animation->start();
}

OverlayRoute* OverlayRoute::of(QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* route = qobject_cast<OverlayRoute*>(w))
            return route;
    }
    return nullptr;
}

void OverlayRoute::close(const QVariant& value)
{
    if (m_closed)
        return;
    m_closed = true;
    // The route is hidden before closed is emitted, so handlers and isTopRoute() already see it
    // gone; deleteLater, since close() can run inside this route's own event filter.
    hide();
    emit closed(value);
    deleteLater();
}

void OverlayRoute::layoutContent(double progress)
{
    m_progress = progress;
    const QRect area = rect();
    if (m_options.placement == Placement::Bottom) {
        const int h = m_options.height > 0 ? std::min(m_options.height, area.height())
                                           : std::min(m_content->sizeHint().height(), area.height());
        // Bottom: with h 300 and progress 0.5, 150 px show above the bottom edge, shifted down by
        // any drag offset.
        const int shown = int(h * progress);
        m_content->setGeometry(0, area.height() - shown + m_dragOffset, area.width(), h);
    } else if (m_options.placement == Placement::Left) {
        const int w = std::min(m_options.width > 0 ? m_options.width : m_content->sizeHint().width(), area.width());
        // Left: with w 280 and progress 0.25 the drawer sits at x = 70 - 280 = -210.
        m_content->setGeometry(int(w * progress) - w, 0, w, area.height());
    } else {
        // A fixed-size box may hint larger than it can be: centre the size it will take.
        QSize size = m_content->sizeHint().boundedTo(m_content->maximumSize()).boundedTo(area.size());
        // The minimum size is applied after the maximum, and the area bounds it again, so the
        // content never exceeds the window.
        size = size.expandedTo(m_content->minimumSize()).boundedTo(area.size());
        // With a height of 400 and the default fraction 0.03 the box starts 12 px below centre and
        // ends centred.
        const int slide = int(size.height() * m_options.slideFraction * (1.0 - progress));
        m_content->setGeometry(
            (area.width() - size.width()) / 2, (area.height() - size.height()) / 2 + slide, size.width(), size.height());
    }
    // Repaints the barrier, whose alpha follows m_progress.
    update();
}

bool OverlayRoute::isTopRoute() const
{
    if (!parentWidget())
        return true;
    // The last visible, unclosed direct child route in the parent's children list counts as the
    // top one.
    const auto routes = parentWidget()->findChildren<OverlayRoute*>(Qt::FindDirectChildrenOnly);
    for (auto it = routes.rbegin(); it != routes.rend(); ++it) {
        if ((*it)->isVisible() && !(*it)->m_closed)
            return *it == this;
    }
    return false;
}

bool OverlayRoute::handleEscape()
{
    // Returns true only when this route took the key, so the key goes on to other routes and
    // filters otherwise.
    if (m_closed || !isVisible() || !isTopRoute())
        return false;
    if (m_options.escapeAction)
        m_options.escapeAction();
    else
        close();
    return true;
}

bool OverlayRoute::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape
        && static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
        auto* target = qobject_cast<QWidget*>(watched);
        // Esc from any widget in the same window counts, but not while a popup menu is open.
        if (target && target->window() == window() && !QApplication::activePopupWidget() && handleEscape())
            return true;
    }
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        layoutContent(m_progress);
    } else if (watched == m_content && m_options.draggable) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            m_dragStartY = int(mouse->globalPosition().y());
            break;
        case QEvent::MouseMove:
            if (m_dragStartY >= 0) {
                // Upward movement is clamped to 0, so the sheet never rises above its place.
                m_dragOffset = std::max(0, int(mouse->globalPosition().y()) - m_dragStartY);
                layoutContent(m_progress);
            }
            break;
        case QEvent::MouseButtonRelease:
            if (m_dragStartY >= 0) {
                m_dragStartY = -1;
                // A drag over a third of the sheet closes it; a shorter one snaps back.
                if (m_dragOffset > m_content->height() / 3) {
                    close();
                    return true;
                }
                m_dragOffset = 0;
                layoutContent(m_progress);
            }
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void OverlayRoute::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QColor barrier = m_options.barrierColor;
    // The default alpha 0x8A (138) is scaled by progress, e.g. 69 at halfway.
    barrier.setAlphaF(barrier.alphaF() * m_progress);
    painter.fillRect(rect(), barrier);
}

void OverlayRoute::mousePressEvent(QMouseEvent* event)
{
    // Presses on the content go to the content; only presses on the barrier arrive here.
    if (m_options.barrierDismissible && !m_content->geometry().contains(event->position().toPoint()))
        close();
}

void OverlayRoute::keyPressEvent(QKeyEvent* event)
{
    // Reached when the route itself has focus; handleEscape's checks keep a key already handled by
    // the application filter from closing twice.
    if (event->key() == Qt::Key_Escape && (m_options.escapeCloses || m_options.escapeAction))
        handleEscape();
}

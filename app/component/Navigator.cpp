#include "component/Navigator.h"

#include "common/Log.h"
#include "component/OverlayRoute.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWindow>
#include <QPointer>

namespace {
QPointer<Navigator>& rootNavigator()
{
    static QPointer<Navigator> navigator;
    return navigator;
}

QHash<const QWidget*, std::function<void()>>& backActions()
{
    static QHash<const QWidget*, std::function<void()>> actions;
    return actions;
}
}

Navigator::Navigator(QWidget* parent)
    : QStackedWidget(parent)
{
    if (!rootNavigator())
        rootNavigator() = this;
    // Installed before any sheet's filter: a sheet open over the page takes Esc first.
    qApp->installEventFilter(this);
}

Navigator::~Navigator()
{
    // The pages go with the window: nobody is told of their closing any more.
    for (int i = 0; i < count(); ++i)
        disconnect(widget(i), &QObject::destroyed, this, nullptr);
    m_onClosed.clear();
}

Navigator* Navigator::of(QWidget* context)
{
    for (QWidget* w = context; w; w = w->parentWidget()) {
        if (auto* navigator = qobject_cast<Navigator*>(w))
            return navigator;
    }
    return root();
}

Navigator* Navigator::root() { return rootNavigator(); }

namespace {
// Set on a page once it has left the stack, or asked to leave before it was on it.
constexpr const char* kLeftProperty = "navigatorPageLeft";
}

void Navigator::push(QWidget* page, OnClosed onClosed)
{
    if (!page)
        return;
    if (page->property(kLeftProperty).toBool() && indexOf(page) < 0) {
        // A page that has gone (or closed itself before its opener got to push it) never shows
        // again: it would be an empty page whose way back has already been taken.
        applog::w("navigator: a page that has left was pushed; it is not shown");
        page->hide();
        if (page->parentWidget() == nullptr || page->parentWidget() == this)
            page->deleteLater();
        if (onClosed)
            onClosed(QVariant());
        return;
    }
    if (const int index = indexOf(page); index >= 0) {
        // Already on the stack (asked twice): it comes to the top once, never as a second entry
        // that would be left behind as an empty page when the first one goes.
        applog::w("navigator: a page already on the stack was pushed again");
        if (index + 1 < count())
            pop(widget(index + 1));
        setCurrentWidget(page);
        page->setFocus();
        return;
    }
    addWidget(page);
    setCurrentWidget(page);
    ++m_pageChanges;
    if (onClosed)
        m_onClosed.insert(page, std::move(onClosed));
    // A page deleted while on the stack leaves it (the stack drops it itself), and its opener
    // still hears of it.
    connect(page, &QObject::destroyed, this, [this, page] {
        if (const OnClosed closed = m_onClosed.take(page))
            closed(QVariant());
    });
    page->setFocus();
}

const QWidget* Navigator::leftPageOf(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (w->property(kLeftProperty).toBool())
            return w;
        if (const auto* navigator = qobject_cast<const Navigator*>(w->parentWidget()))
            return navigator->indexOf(const_cast<QWidget*>(w)) < 0 ? w : nullptr;
    }
    return nullptr;
}

void Navigator::pop(QWidget* page, const QVariant& value)
{
    const int index = indexOf(page);
    if (index < 0 && page)
        page->setProperty(kLeftProperty, true); // not here yet: it stays gone when pushed
    if (index <= 0)
        return; // not here, or the root page, which stays
    // Every page that goes is marked before anyone hears of it: what a closing callback asks of
    // a page still to go (a push) finds it leaving.
    for (int i = index; i < count(); ++i)
        widget(i)->setProperty(kLeftProperty, true);
    ++m_pageChanges;
    while (count() > index) {
        QWidget* w = widget(count() - 1);
        removeWidget(w);
        // Until it is deleted it stays out of sight, whatever its own code shows (see eventFilter).
        w->setProperty(kLeftProperty, true);
        const OnClosed onClosed = m_onClosed.take(w);
        disconnect(w, &QObject::destroyed, this, nullptr);
        w->deleteLater();
        if (onClosed)
            onClosed(w == page ? value : QVariant());
    }
}

void Navigator::setBackAction(QWidget* page, std::function<void()> action)
{
    if (!backActions().contains(page))
        QObject::connect(page, &QObject::destroyed, [page] { backActions().remove(page); });
    backActions().insert(page, std::move(action));
}

bool Navigator::goBack()
{
    QWidget* page = top();
    if (!page || indexOf(page) <= 0)
        return false;
    if (const auto action = backActions().value(page))
        action();
    else
        pop(page);
    return true;
}

bool Navigator::isBackKey(QObject* watched, QEvent* event) const
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool back = (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier)
        || (key->key() == Qt::Key_Left && key->modifiers() == Qt::AltModifier) || key->key() == Qt::Key_Back;
    if (!back || count() <= 1 || !isVisible())
        return false;
    if (static_cast<QWidget*>(watched)->window() != window())
        return false;
    // Menus, modal dialogs and the sheets and dialogs shown over the window keep their own Esc.
    if (QApplication::activePopupWidget() || QApplication::activeModalWidget())
        return false;
    const auto routes = window()->findChildren<OverlayRoute*>();
    return std::none_of(routes.begin(), routes.end(), [](OverlayRoute* route) { return route->isVisible(); });
}

// Mouse events are looked at once, where they reach the window, before any widget has them.
bool Navigator::isClickForPageGone(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::MouseButtonRelease)
        return false;
    if (!watched->isWindowType() || !window() || watched != window()->windowHandle())
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const Qt::MouseButton button = mouse->button();
    if (type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonDblClick) {
        if (!m_dropping.testFlag(button))
            return false;
        if (type == QEvent::MouseButtonRelease)
            m_dropping.setFlag(button, false);
        return true;
    }
    const std::optional<Press> last = m_lastPress;
    m_lastPress = Press { mouse->timestamp(), mouse->globalPosition(), button, m_pageChanges };
    if (!last || last->button != button || last->pageChanges == m_pageChanges)
        return false;
    // Qt's own measure of a double click: within the interval and the distance.
    const QStyleHints* hints = QGuiApplication::styleHints();
    const bool quick = mouse->timestamp() - last->timestamp < ulong(hints->mouseDoubleClickInterval());
    const bool near = (mouse->globalPosition() - last->position).manhattanLength() <= hints->mouseDoubleClickDistance();
    if (!quick || !near)
        return false;
    m_lastPress.reset();
    m_dropping.setFlag(button, true);
    return true;
}

bool Navigator::eventFilter(QObject* watched, QEvent* event)
{
    if (isClickForPageGone(watched, event))
        return true;
    if (event->type() == QEvent::Show && watched->isWidgetType()
        && watched->property(kLeftProperty).toBool()) {
        auto* left = static_cast<QWidget*>(watched);
        if (left->parentWidget() == this && indexOf(left) < 0)
            QMetaObject::invokeMethod(left, &QWidget::hide, Qt::QueuedConnection);
    }
    if (isBackKey(watched, event) && goBack())
        return true;
    return QStackedWidget::eventFilter(watched, event);
}

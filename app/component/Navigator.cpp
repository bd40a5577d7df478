#include "component/Navigator.h"

#include <QPointer>

namespace {
QPointer<Navigator>& rootNavigator()
{
    static QPointer<Navigator> navigator;
    return navigator;
}
}

Navigator::Navigator(QWidget* parent)
    : QStackedWidget(parent)
{
    if (!rootNavigator())
        rootNavigator() = this;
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

void Navigator::push(QWidget* page, OnClosed onClosed)
{
    addWidget(page);
    setCurrentWidget(page);
    if (onClosed)
        m_onClosed.insert(page, std::move(onClosed));
    page->setFocus();
}

void Navigator::pop(QWidget* page, const QVariant& value)
{
    const int index = indexOf(page);
    if (index <= 0)
        return; // not here, or the root page, which stays
    while (count() > index) {
        QWidget* w = widget(count() - 1);
        removeWidget(w);
        const OnClosed onClosed = m_onClosed.take(w);
        w->deleteLater();
        if (onClosed)
            onClosed(w == page ? value : QVariant());
    }
}

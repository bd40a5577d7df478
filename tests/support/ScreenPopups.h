#pragma once

#include "component/OverlayRoute.h"
#include "support/QtWait.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QMenu>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

// The menus and confirmation dialogs a screen opens over the window, reached as a user does.
namespace testsupport {

// Sends the widget the event a right click, or a held press, at `at` sends.
inline void openContextMenu(QWidget* widget, QPoint at = QPoint(5, 5))
{
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
    QCoreApplication::sendEvent(widget, &event);
}

// The menu shown among the window's children, if any.
inline QMenu* shownMenu(const QWidget& window)
{
    for (QMenu* menu : window.findChildren<QMenu*>())
        if (menu->isVisible())
            return menu;
    return nullptr;
}

// The menu shown among the window's children, once one shows; null when none does.
inline QMenu* waitForShownMenu(const QWidget& window)
{
    QMenu* found = nullptr;
    waitUntil([&] { return (found = shownMenu(window)) != nullptr; });
    return found;
}

// The menu's entries, top to bottom.
inline QStringList menuEntries(const QMenu* menu)
{
    QStringList texts;
    for (QAction* action : menu->actions())
        texts << action->text();
    return texts;
}

// Runs the entry with the text and closes the menu, as a click on the entry does.
inline void chooseMenuEntry(QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions())
        if (action->text() == text) {
            action->trigger();
            menu->close();
            return;
        }
    ADD_FAILURE() << "no menu entry " << text.toStdString();
}

// Clicks the confirm button of the confirmation dialog over the window, once one shows.
inline bool confirmShownDialog(const QWidget& window)
{
    return waitUntil([&] {
        for (OverlayRoute* route : window.findChildren<OverlayRoute*>())
            if (route->isVisible())
                if (auto* ok = route->findChild<QPushButton*>("confirmOk")) {
                    QTest::mouseClick(ok, Qt::LeftButton);
                    return true;
                }
        return false;
    });
}

} // namespace testsupport

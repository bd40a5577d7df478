#pragma once

#include <QApplication>
#include <QFileDialog>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <optional>

#include "support/QtWait.h"

namespace testsupport {

// What a file dialog offered when it was shown.
struct ShownFileDialog {
    QString title;
    QStringList nameFilters;
    QString selectedNameFilter;
    QString folder;
};

// Runs `open`, which shows a file dialog (modal and blocking, or open and returning), reads what
// the dialog offers and cancels it. Nothing when no dialog came.
inline std::optional<ShownFileDialog> cancelFileDialog(const std::function<void()>& open)
{
    std::optional<ShownFileDialog> shown;
    const auto answer = [&shown] {
        if (shown)
            return;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QFileDialog*>(widget);
            if (!dialog || !dialog->isVisible())
                continue;
            shown = ShownFileDialog { dialog->windowTitle(), dialog->nameFilters(), dialog->selectedNameFilter(),
                dialog->directory().absolutePath() };
            dialog->reject();
            return;
        }
    };
    // A blocking dialog runs its own event loop: the timer answers it from there.
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, answer);
    poll.start();
    open();
    waitUntil([&] {
        answer();
        return shown.has_value();
    });
    return shown;
}

} // namespace testsupport

#include "component/Toast.h"

#include "component/LookColours.h"
#include "component/OverlayRoute.h"

#include <QLabel>
#include <QTimer>

#include <algorithm>

namespace {

// What the dialogs and sheets open over the window show, in the window's coordinates.
QList<QRect> shownDialogAreas(QWidget* window)
{
    QList<QRect> areas;
    for (OverlayRoute* route : window->findChildren<OverlayRoute*>()) {
        QWidget* content = route->content();
        if (route->isVisible() && content && content->isVisible())
            areas << QRect(content->mapTo(window, QPoint(0, 0)), content->size());
    }
    return areas;
}

// The centre of the window unless a dialog's text is there: then just below the dialog, or
// above it, or beside it, wherever the toast fits whole without covering one.
QPoint toastPosition(const QSize& window, const QSize& toast, const QList<QRect>& dialogs)
{
    const QRect bounds(QPoint(0, 0), window);
    const QRect centred(
        QPoint((window.width() - toast.width()) / 2, (window.height() - toast.height()) / 2), toast);
    const auto fits = [&](const QRect& place) {
        return bounds.adjusted(8, 8, -8, -8).contains(place)
            && std::none_of(dialogs.begin(), dialogs.end(),
                [&](const QRect& dialog) { return dialog.intersects(place); });
    };
    if (fits(centred))
        return centred.topLeft();
    constexpr int kGap = 16;
    QList<QRect> places;
    for (const QRect& dialog : dialogs) {
        if (!dialog.intersects(centred))
            continue;
        places << QRect(QPoint(centred.x(), dialog.bottom() + 1 + kGap), toast)
               << QRect(QPoint(centred.x(), dialog.top() - kGap - toast.height()), toast)
               << QRect(QPoint(dialog.right() + 1 + kGap, centred.y()), toast)
               << QRect(QPoint(dialog.left() - kGap - toast.width(), centred.y()), toast);
    }
    // Near the window's top or bottom edge when the dialogs leave no room beside them.
    places << QRect(QPoint(centred.x(), kGap), toast)
           << QRect(QPoint(centred.x(), window.height() - kGap - toast.height()), toast);
    for (const QRect& place : places) {
        if (fits(place))
            return place.topLeft();
    }
    return QPoint(centred.x(), kGap);
}

}

void Toast::show(QWidget* host, const QString& message, int durationMs)
{
    QWidget* window = host->window();
    // The same message again while it is shown (several requests failing at once, say) keeps
    // the one toast up for longer: stacked copies would darken into an unreadable block.
    for (QLabel* shown : window->findChildren<QLabel*>("toast", Qt::FindDirectChildrenOnly)) {
        auto* timer = shown->findChild<QTimer*>("toastTimer", Qt::FindDirectChildrenOnly);
        if (shown->text() == message && timer && timer->isActive()) {
            timer->start(std::max(timer->remainingTime(), durationMs));
            shown->raise();
            return;
        }
    }
    auto* label = new QLabel(message, window);
    label->setObjectName("toast");
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet("QLabel#toast { color: white; font-size: 16px; background: " LOOK_VEIL ";"
                         " border-radius: 8px; padding: 10px 16px; }");
    // A word-wrapped label guesses a narrow width of its own: one line when the text fits,
    // otherwise the widest box, wrapped.
    label->ensurePolished();
    label->setWordWrap(false);
    const int oneLine = label->sizeHint().width();
    label->setWordWrap(true);
    const int width = std::min(oneLine, std::max(200, window->width() * 2 / 3));
    label->resize(width, label->heightForWidth(width));
    label->move(toastPosition(window->size(), label->size(), shownDialogAreas(window)));
    label->show();
    label->raise();
    auto* timer = new QTimer(label);
    timer->setObjectName("toastTimer");
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, label, &QObject::deleteLater);
    timer->start(durationMs);
}

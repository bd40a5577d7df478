#include "component/Toast.h"

#include <QLabel>
#include <QTimer>

#include <algorithm>

void Toast::show(QWidget* host, const QString& message, int durationMs)
{
    QWidget* window = host->window();
    auto* label = new QLabel(message, window);
    label->setObjectName("toast");
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet("QLabel#toast { color: white; font-size: 16px; background: rgba(0, 0, 0, 186);"
                         " border-radius: 8px; padding: 10px 16px; }");
    // A word-wrapped label guesses a narrow width of its own: one line when the text fits,
    // otherwise the widest box, wrapped.
    label->ensurePolished();
    label->setWordWrap(false);
    const int oneLine = label->sizeHint().width();
    label->setWordWrap(true);
    const int width = std::min(oneLine, std::max(200, window->width() * 2 / 3));
    label->resize(width, label->heightForWidth(width));
    label->move((window->width() - label->width()) / 2, (window->height() - label->height()) / 2);
    label->show();
    label->raise();
    QTimer::singleShot(durationMs, label, &QObject::deleteLater);
}

#include "component/Toast.h"

#include "component/LookColours.h"
#include "component/Navigator.h"
#include "component/OverlayRoute.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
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

namespace {

int g_toastDisplayTimeForTesting = 0;
int g_longestWaitForTesting = 0;

// At most this many toasts wait behind the one shown: a burst of failures says what failed, not
// every failure one after the other for a minute.
constexpr int kMostWaiting = 3;
// A toast that could not be shown within this long after it was asked comes too late to say
// what it was about. Two toasts of their usual time fit before it: one failure followed by its
// consequence ("网络错误～", then what the run makes of it) is read whole.
constexpr int kLongestWaitMs = 5000;

// The toasts of one window: the one shown and those waiting their turn, oldest first.
class ToastLine : public QObject
{
public:
    explicit ToastLine(QWidget* window)
        : QObject(window)
        , m_window(window)
    {
        setObjectName("toastLine");
    }

    static ToastLine* of(QWidget* window)
    {
        if (auto* line = window->findChild<ToastLine*>("toastLine", Qt::FindDirectChildrenOnly))
            return line;
        return new ToastLine(window);
    }

    void add(const QString& message, int durationMs)
    {
        // Several requests failing at once say the same thing: one toast, kept up for longer.
        if (m_shown && m_shown->text() == message) {
            auto* timer = m_shown->findChild<QTimer*>("toastTimer", Qt::FindDirectChildrenOnly);
            if (timer && timer->isActive()) {
                timer->start(std::max(timer->remainingTime(), durationMs));
                m_shown->raise();
                return;
            }
        }
        // The same text waiting anywhere in the line is that toast, asked again now, from the
        // screen shown now.
        for (Waiting& waiting : m_waiting) {
            if (waiting.message == message) {
                waiting.durationMs = std::max(waiting.durationMs, durationMs);
                waiting.asked.start();
                waiting.screen = currentScreen();
                waiting.hadScreen = !waiting.screen.isNull();
                return;
            }
        }
        Waiting next { message, durationMs, {}, currentScreen() };
        next.hadScreen = !next.screen.isNull();
        next.asked.start();
        m_waiting.append(next);
        // The oldest waiting toast is the one most out of date.
        while (m_waiting.size() > kMostWaiting)
            m_waiting.removeFirst();
        if (!m_shown)
            showNext();
    }

private:
    struct Waiting
    {
        QString message;
        int durationMs;
        QElapsedTimer asked;
        // The page on top when the toast was asked; null when the window has no page stack.
        QPointer<QWidget> screen;
        bool hadScreen = false;
    };

    Navigator* navigator() const
    {
        Navigator* root = Navigator::root();
        if (root && root->window() == m_window)
            return root;
        return m_window->findChild<Navigator*>();
    }

    QWidget* currentScreen() const
    {
        Navigator* pages = navigator();
        return pages ? pages->top() : nullptr;
    }

    // Whether a waiting toast still has something to say when its turn comes: not after its
    // screen was left (a reply of the study screen has nothing to say on the home), nor once it
    // has waited past its moment.
    bool stillDue(const Waiting& waiting) const
    {
        const int longest = g_longestWaitForTesting > 0 ? g_longestWaitForTesting : kLongestWaitMs;
        if (waiting.asked.elapsed() > longest)
            return false;
        if (!waiting.hadScreen)
            return true;
        return waiting.screen && !Navigator::leftPageOf(waiting.screen) && currentScreen() == waiting.screen;
    }

    void showNext()
    {
        while (!m_waiting.isEmpty() && !stillDue(m_waiting.first()))
            m_waiting.removeFirst();
        if (m_waiting.isEmpty())
            return;
        const Waiting next = m_waiting.takeFirst();
        auto* label = new QLabel(next.message, m_window);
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
        const int width = std::min(oneLine, std::max(200, m_window->width() * 2 / 3));
        label->resize(width, label->heightForWidth(width));
        label->move(toastPosition(m_window->size(), label->size(), shownDialogAreas(m_window)));
        label->show();
        label->raise();
        m_shown = label;
        // Never early: the time is what it takes to read the message.
        auto* timer = new QTimer(label);
        timer->setObjectName("toastTimer");
        timer->setSingleShot(true);
        timer->setTimerType(Qt::PreciseTimer);
        connect(timer, &QTimer::timeout, this, [this, label] {
            label->hide();
            label->deleteLater();
            ended(label);
        });
        // A toast taken down by other means (its window's children cleared) lets the next one on.
        connect(label, &QObject::destroyed, this, [this, label] { ended(label); });
        timer->start(g_toastDisplayTimeForTesting > 0 ? g_toastDisplayTimeForTesting : next.durationMs);
    }

    void ended(const QLabel* label)
    {
        if (m_shown != label)
            return;
        m_shown = nullptr;
        showNext();
    }

    QWidget* m_window;
    QLabel* m_shown = nullptr; // cleared as soon as it is taken down
    QList<Waiting> m_waiting;
};

} // namespace

void Toast::show(QWidget* host, const QString& message, int durationMs)
{
    ToastLine::of(host->window())->add(message, durationMs);
}

void Toast::setDisplayTimeForTesting(int ms) { g_toastDisplayTimeForTesting = ms; }

void Toast::setLongestWaitForTesting(int ms) { g_longestWaitForTesting = ms; }

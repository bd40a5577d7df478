#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

// The wait after a one-time code was sent: a second a tick for 60 seconds, during which no
// second code may be asked for. The timer, not only the count, marks a running countdown: the
// count moves only at the first tick, and a tap before it must not send a second code.
class CodeCountdown : public QObject {
    Q_OBJECT
public:
    static constexpr int kSeconds = 60;

    explicit CodeCountdown(QObject* parent = nullptr);

    bool running() const { return m_left != kSeconds || m_timer.isActive(); }
    // Seconds left; kSeconds when idle.
    int secondsLeft() const { return m_left; }
    // idleText while idle, "%1S" with the seconds left while counting.
    QString buttonText(const QString& idleText) const;

    // Starts counting unless already counting.
    void start();
    // Stops the ticks where they are (the page is going).
    void stop() { m_timer.stop(); }
    void tick();

    static void setTickMsForTesting(int ms);

signals:
    void ticked();

private:
    int m_left = kSeconds;
    QTimer m_timer;
};

#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QVariantMap>

// The poll of a WeChat QR sign-in: once a second it asks the server whether the QR code with
// the given state was confirmed on a phone ("api/wechat/check"), until the server names the
// user, the poll is stopped, or 121 checks were sent (about two minutes).
//
// Replies belong to the round that asked: after stop() or a new start() no reply of an earlier
// round is acted on (their requests are aborted).
class WxQrPoll : public QObject {
    Q_OBJECT
public:
    static constexpr int kLastTick = 121;

    explicit WxQrPoll(QObject* parent = nullptr);

    // Starts a new round for this state, ending the one that runs.
    void start(const QString& state);
    void stop();
    bool isRunning() const { return m_timer.isActive(); }
    // Ticks of the current round.
    int count() const { return m_count; }
    const QString& state() const { return m_state; }

    // One second; tests shorten it, or make it long and tick the poll themselves.
    static void setIntervalMsForTesting(int ms);
    static int intervalMs();
    // What the interval's end does.
    void tickForTesting() { tick(); }

signals:
    // The server named the user: a map with at least one member (checked by the receiver).
    // The poll has stopped.
    void confirmed(const QVariantMap& user);

private:
    void tick();
    void checkQRLogin();

    QTimer m_timer;
    int m_count = 0;
    QString m_state;
    // Owner of the current round's requests; replaced at every start and stop.
    QPointer<QObject> m_round;
};

#include "service/account/WxQrPoll.h"

#include "common/Log.h"
#include "common/net/Request.h"

namespace {
int s_intervalMs = 1000;
}

void WxQrPoll::setIntervalMsForTesting(int ms)
{
    s_intervalMs = ms;
}
int WxQrPoll::intervalMs()
{
    return s_intervalMs;
}

WxQrPoll::WxQrPoll(QObject* parent)
    : QObject(parent)
{
    connect(&m_timer, &QTimer::timeout, this, &WxQrPoll::tick);
}

void WxQrPoll::start(const QString& state)
{
    stop();
    m_state = state;
    m_count = 0;
    m_round = new QObject(this);
    m_timer.start(s_intervalMs);
}

void WxQrPoll::stop()
{
    m_timer.stop();
    // Pending checks go with their round: aborted, their callbacks never run. Later, since
    // this may run inside one of the round's own callbacks.
    if (m_round)
        m_round->deleteLater();
    m_round = nullptr;
}

void WxQrPoll::tick()
{
    ++m_count;
    if (m_count >= kLastTick)
        m_timer.stop(); // this tick's check is still sent: the last one of the round
    checkQRLogin();
}

void WxQrPoll::checkQRLogin()
{
    QObject* round = m_round.data();
    if (!round)
        return;
    postRequestResponse(
        round, QStringLiteral("api/wechat/check"), { { QStringLiteral("state"), m_state } },
        [this, round](const QVariantMap& reply) {
            if (round != m_round.data())
                return;
            const int code = reply.value(QStringLiteral("result_code")).toInt();
            applog::i(QStringLiteral("CheckQR: result_code %1").arg(code));
            if (code != 1)
                return;
            const QVariant user = reply.value(QStringLiteral("data")).toMap().value(QStringLiteral("user"));
            if (user.typeId() != QMetaType::QVariantMap || user.toMap().isEmpty())
                return;
            stop();
            emit confirmed(user.toMap());
        },
        [] {}, RequestOrigin::Background);
}

/*
 * Keeps one process-wide offline flag, created on first use under the application object. changed
 * is emitted, and a log line written, only when the flag actually flips.
 */
#include "common/net/OfflineMark.h"

#include "common/Log.h"

#include <QCoreApplication>
#include <QPointer>

OfflineMark::OfflineMark(QObject* parent)
    : QObject(parent)
{
}

OfflineMark* OfflineMark::instance()
{
    static QPointer<OfflineMark> instance;
    if (!instance)
        instance = new OfflineMark(QCoreApplication::instance());
    return instance;
}

void OfflineMark::set(bool offline)
{
    if (m_offline == offline)
        return;
    m_offline = offline;
    applog::i(offline ? QStringLiteral("server out of reach") : QStringLiteral("server reached again"));
    emit changed(offline);
}

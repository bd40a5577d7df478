/*
 * Collects Qt log messages into a list kept in file-level statics behind one mutex. The
 * constructor installs record and keeps the handler it replaced. record appends each message, from
 * whichever thread logs it, and forwards it. The destructor restores the old handler and frees the
 * list. The assert allows one capture at a time.
 */
#include "support/LogCapture.h"

#include <mutex>

namespace testsupport {

namespace {
std::mutex logMutex;
QStringList* capturedLog = nullptr;
QtMessageHandler forwardTo = nullptr;
}

LogCapture::LogCapture()
{
    std::lock_guard lock(logMutex);
    Q_ASSERT(!capturedLog);
    capturedLog = new QStringList;
    m_previous = qInstallMessageHandler(&LogCapture::record);
    forwardTo = m_previous;
}

LogCapture::~LogCapture()
{
    qInstallMessageHandler(m_previous);
    std::lock_guard lock(logMutex);
    delete capturedLog;
    capturedLog = nullptr;
    forwardTo = nullptr;
}

void LogCapture::record(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    QtMessageHandler next = nullptr;
    {
        std::lock_guard lock(logMutex);
        if (capturedLog)
            capturedLog->append(message);
        next = forwardTo;
    }
    // Forwarding happens outside the lock, so a handler that logs again cannot deadlock on
    // logMutex; with no earlier handler, the formatted line goes to stderr.
    if (next)
        next(type, context, message);
    else
        fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

QStringList LogCapture::messages() const
{
    std::lock_guard lock(logMutex);
    return capturedLog ? *capturedLog : QStringList();
}

QStringList LogCapture::toasts() const
{
    const QString mark = QStringLiteral("errrorText:");
    QStringList shown;
    for (const QString& message : messages())
        if (message.startsWith(mark))
            shown << message.mid(mark.size());
    return shown;
}

QString LogCapture::text() const { return messages().join(QLatin1Char('\n')); }

void LogCapture::clear()
{
    std::lock_guard lock(logMutex);
    if (capturedLog)
        capturedLog->clear();
}

} // namespace testsupport

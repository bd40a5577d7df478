/*
 * Turns start arguments into absolute paths and sends each path's file URL to the application as
 * "openUrl", from a queue, with one call in flight at a time. A file is offered again while the
 * application answers notImplemented. It is dropped, with delivered emitted, once the application
 * answers otherwise or the attempts run out.
 */
#include "OpenFileForwarder.h"

#include <QFileInfo>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QtDebug>

OpenFileForwarder::OpenFileForwarder(engine::MethodChannel* channel, QObject* parent)
    : QObject(parent)
    , m_channel(channel)
{
}

QStringList OpenFileForwarder::filesFromArguments(const QStringList& arguments)
{
    QStringList files;
    bool optionsEnded = false;
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument.isEmpty())
            continue;
        // Only the first "--" ends the options and is dropped; a later one counts as a file name.
        // For example, "brilo -v a.apkg -- -v" gives the absolute paths of a.apkg and of -v.
        if (!optionsEnded && argument == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        // An option, unless it names a file that is there ("-1.apkg" from a file manager).
        if (!optionsEnded && argument.startsWith(u'-') && !QFileInfo(argument).isFile())
            continue;
        if (argument.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
            const QUrl url(argument);
            if (url.isLocalFile())
                files.append(QFileInfo(url.toLocalFile()).absoluteFilePath());
        } else if (!argument.contains(QStringLiteral("://"))) {
            files.append(QFileInfo(argument).absoluteFilePath());
        }
    }
    return files;
}

QString OpenFileForwarder::urlOf(const QString& path)
{
    // Encoded: "#", "?" and "%" in a file name are part of the name, not of the address.
    return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
}

void OpenFileForwarder::forward(const QStringList& paths)
{
    for (const QString& path : paths)
        m_queue.append(urlOf(path));
    sendNext();
}

void OpenFileForwarder::sendNext()
{
    if (m_sending || m_queue.isEmpty())
        return;
    m_sending = true;
    const QString url = m_queue.first();
    QPointer<OpenFileForwarder> self(this);
    m_channel->invokeMethod(QStringLiteral("openUrl"), url, [self, url](const engine::MethodResult& result) {
        if (!self)
            return;
        self->m_sending = false;
        if (result.kind == engine::MethodResult::Kind::NotImplemented
            && ++self->m_attempts < self->maxAttempts) {
            QTimer::singleShot(self->retryIntervalMs, self, &OpenFileForwarder::sendNext);
            return;
        }
        if (!result.isSuccess())
            qWarning().noquote() << "openUrl not accepted:" << result.errorCode << result.errorMessage;
        self->m_attempts = 0;
        self->m_queue.removeFirst();
        emit self->delivered(url);
        self->sendNext();
    });
}

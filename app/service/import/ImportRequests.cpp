/*
 * Queues package files handed in through the event bus's openUrl messages. listenToEventBus sends
 * each non-empty URL to add, which checks it with packagePath and then appends it and emits added,
 * or emits refused. Screens take the queued paths in arrival order.
 */
#include "service/import/ImportRequests.h"

#include "common/EventBusUtils.h"
#include "common/Log.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

ImportRequests& ImportRequests::instance()
{
    // The object is created once and never deleted, so the returned reference stays valid through
    // shutdown.
    static ImportRequests* requests = new ImportRequests; // lives for the whole run
    return *requests;
}

void ImportRequests::listenToEventBus()
{
    // The flag stops a second call from registering a second handler on the bus.
    if (m_listening)
        return;
    m_listening = true;
    EventBusUtils::getInstance()->listen(this, [this](const EventFn& event) {
        if (event.isMap() && event.is(Events::openUrl)) {
            const QString url = event.map().value(QStringLiteral("urlString")).toString();
            if (!url.isEmpty())
                add(url);
        }
    });
}

std::optional<QString> ImportRequests::packagePath(const QString& url)
{
    QString path;
    // A "file:" URL is decoded by QUrl; other schemes and relative paths return null.
    if (url.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
        const QUrl parsed(url);
        if (!parsed.isValid() || !parsed.isLocalFile())
            return std::nullopt;
        path = parsed.toLocalFile();
    } else if (QDir::isAbsolutePath(url)) {
        path = url;
    } else {
        return std::nullopt;
    }
    const QFileInfo file(path);
    const QString suffix = file.suffix().toLower();
    // The suffix is compared in lowercase, so "Deck.APKG" is accepted, but only if it names an
    // existing regular file.
    if ((suffix != QLatin1String("apkg") && suffix != QLatin1String("colpkg")) || !file.isFile())
        return std::nullopt;
    return file.absoluteFilePath();
}

void ImportRequests::add(const QString& url)
{
    // Only the previous URL is compared, and it is recorded even when refused. So "a", "b", "a"
    // queues "a" twice, while the same URL twice in a row is handled once until clear() resets it.
    if (url == m_lastUrl)
        return;
    m_lastUrl = url;
    const auto path = packagePath(url);
    if (!path) {
        applog::e(QStringLiteral("openUrl: not a package file: %1").arg(url));
        emit refused(url);
        return;
    }
    m_paths.append(*path);
    emit added();
}

std::optional<QString> ImportRequests::take()
{
    if (m_paths.isEmpty())
        return std::nullopt;
    // The oldest path is returned first.
    return m_paths.takeFirst();
}

#include "service/import/ImportRequests.h"

#include "common/EventBusUtils.h"

ImportRequests& ImportRequests::instance()
{
    static ImportRequests* requests = new ImportRequests; // lives for the whole run
    return *requests;
}

void ImportRequests::listenToEventBus()
{
    if (m_listening)
        return;
    m_listening = true;
    EventBusUtils::getInstance()->listen(this, [this](const EventFn& event) {
        if (event.isMap() && event.name() == QLatin1String("openUrl")) {
            const QString url = event.map().value(QStringLiteral("urlString")).toString();
            if (!url.isEmpty())
                add(url);
        }
    });
}

void ImportRequests::add(const QString& url)
{
    QString path = url;
    path.remove(QStringLiteral("file://"));
    m_paths.append(path);
    emit added();
}

std::optional<QString> ImportRequests::take()
{
    if (m_paths.isEmpty())
        return std::nullopt;
    return m_paths.takeFirst();
}

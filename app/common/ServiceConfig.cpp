#include "common/ServiceConfig.h"

#include "common/AppCore.h"
#include "common/Preferences.h"

#include <QHostAddress>

bool ServiceConfig::isAcceptableAddress(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    if (scheme != QLatin1String("http"))
        return false;
    if (url.host().compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(url.host());
    return !address.isNull() && address.isLoopback();
}

QString ServiceConfig::readAddress(const QString& key, const QString& fallback)
{
    const std::optional<QString> value = AppCore::instance().sp().getString(key);
    if (!value || value->trimmed().isEmpty())
        return fallback;
    const QString text = value->trimmed();
    if (!isAcceptableAddress(QUrl(text, QUrl::StrictMode))) {
        AppCore::instance().e(QStringLiteral("ignoring unusable service address in preference %1").arg(key));
        return fallback;
    }
    return text;
}

QString ServiceConfig::serverBaseUrl()
{
    QString url = readAddress(kServerBaseUrlKey, kDefaultServerBaseUrl);
    if (!url.endsWith(QLatin1Char('/')))
        url += QLatin1Char('/');
    return url;
}

QString ServiceConfig::aiHost()
{
    QString url = readAddress(kAiHostKey, kDefaultAiHost);
    while (url.endsWith(QLatin1Char('/')))
        url.chop(1);
    return url;
}

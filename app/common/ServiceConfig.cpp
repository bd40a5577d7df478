/*
 * Reads each service address and key from the preference store, falling back to built-in defaults.
 * Addresses go through readAddress, which trims the stored string, drops it when blank, and checks
 * it with isAcceptableAddress, logging and using the default when the check fails. Host-style
 * getters then strip trailing slashes, while the server base URL gains one. Secrets and ids go
 * through readSecret, which only trims and falls back on empty.
 */
#include "common/ServiceConfig.h"

#include "common/AppPreferences.h"
#include "common/Log.h"
#include "common/Preferences.h"

#include <QHostAddress>
#include <QRegularExpression>

bool ServiceConfig::isAcceptableAddress(const QUrl& url)
{
    // A URL carrying user info or lacking a host fails before the scheme is looked at.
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
    const std::optional<QString> value = appprefs::store().getString(key);
    if (!value || value->trimmed().isEmpty())
        return fallback;
    const QString text = value->trimmed();
    // StrictMode makes malformed text an invalid URL, which then fails the check.
    if (!isAcceptableAddress(QUrl(text, QUrl::StrictMode))) {
        applog::e(QStringLiteral("ignoring unusable service address in preference %1").arg(key));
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

QString ServiceConfig::filingNumber()
{
    return appprefs::store().getString(kFilingNumberKey).value_or(QString()).trimmed();
}

QString ServiceConfig::aiHost()
{
    QString url = readAddress(kAiHostKey, kDefaultAiHost);
    while (url.endsWith(QLatin1Char('/')))
        url.chop(1);
    return url;
}

QString ServiceConfig::azureRegion()
{
    static const QRegularExpression valid(QStringLiteral("^[a-z0-9]{1,40}$"));
    // An absent or non-string value gives the default; a stored value is not trimmed, so " eastus"
    // fails the pattern and also falls back.
    const QString region = appprefs::store().getString(kAzureRegionKey).value_or(kDefaultAzureRegion);
    return valid.match(region).hasMatch() ? region : kDefaultAzureRegion;
}

QString ServiceConfig::azureKey()
{
    const QString key = appprefs::store().getString(kAzureKeyKey).value_or(QString()).trimmed();
    return key.isEmpty() ? kDefaultAzureKey : key;
}

QString ServiceConfig::azureTokenUrl()
{
    return readAddress(kAzureTokenUrlKey,
        QStringLiteral("https://%1.api.cognitive.microsoft.com/sts/v1.0/issueToken").arg(azureRegion()));
}

QString ServiceConfig::azureTtsHost()
{
    QString url = readAddress(kAzureTtsHostKey, QStringLiteral("https://%1.tts.speech.microsoft.com").arg(azureRegion()));
    while (url.endsWith(QLatin1Char('/')))
        url.chop(1);
    return url;
}

QString ServiceConfig::readHost(const QString& key, const QString& fallback)
{
    QString url = readAddress(key, fallback);
    while (url.endsWith(QLatin1Char('/')))
        url.chop(1);
    return url;
}

QString ServiceConfig::readSecret(const QString& key, const QString& fallback)
{
    // Unlike readAddress there is no format check: any non-blank trimmed string replaces the
    // default.
    const QString value = appprefs::store().getString(key).value_or(QString()).trimmed();
    return value.isEmpty() ? fallback : value;
}

QString ServiceConfig::aiApiKey() { return readSecret(kAiApiKeyKey, kDefaultAiApiKey); }

QString ServiceConfig::aiSigningSecret() { return readSecret(kAiSigningSecretKey, kDefaultAiSigningSecret); }

QString ServiceConfig::volcanoTtsHost() { return readHost(kVolcanoTtsHostKey, kDefaultVolcanoTtsHost); }

QString ServiceConfig::volcanoAppId() { return readSecret(kVolcanoAppIdKey, kDefaultVolcanoAppId); }

QString ServiceConfig::volcanoToken() { return readSecret(kVolcanoTokenKey, kDefaultVolcanoToken); }

QString ServiceConfig::fileHost() { return readHost(kFileHostKey, kDefaultFileHost); }

QString ServiceConfig::ocrHost() { return readHost(kOcrHostKey, kDefaultOcrHost); }

QString ServiceConfig::ocrClientId() { return readSecret(kOcrClientIdKey, kDefaultOcrClientId); }

QString ServiceConfig::ocrClientSecret() { return readSecret(kOcrClientSecretKey, kDefaultOcrClientSecret); }

QString ServiceConfig::webEditorUrl() { return readHost(kWebEditorUrlKey, kDefaultWebEditorUrl); }

#pragma once

#include <QString>
#include <QUrl>

// Addresses and keys of every outside service the program talks to, in one place. Each has a
// built-in default and can be overridden by a string preference of the same name (tests point
// them at fake servers on 127.0.0.1). An override that is not a usable address is ignored.
//
// Preference keys:
//   "service.serverBaseUrl"  base URL of the maker's server API; always read back ending in "/"
//                            (default "https://api.brilo.app/")
//   "service.aiHost"         scheme and host of the AI open platform (chat completions, files)
//                            (default "https://open.bigmodel.cn")
//   "service.aiApiKey"       key id the AI study aids put in their signed token
//   "service.aiSigningSecret" secret that signs that token (HS256)
//   "service.azureRegion"    region of the Azure Speech service (default "southeastasia")
//   "service.azureKey"       subscription key of the Azure Speech service
//   "service.azureTokenUrl"  Azure token endpoint (default: the region's issueToken address)
//   "service.azureTtsHost"   Azure speech host, voice list and synthesis (default: the region's)
//   "service.volcanoTtsHost" Volcano Engine speech host (default "https://openspeech.bytedance.com")
//   "service.volcanoAppId"   Volcano Engine application id
//   "service.volcanoToken"   Volcano Engine access token
//   "service.fileHost"       the maker's file host (images such as the now-playing artwork)
//                            (default "https://file.brilo.app")
//   "service.ocrHost"        the text-recognition (OCR) service (default "https://aip.baidubce.com")
//   "service.ocrClientId"    client id of the OCR account's token request
//   "service.ocrClientSecret" client secret of that request
//   "service.webEditorUrl"   the web editing site the card editor names in its hint (only shown,
//                            never requested) (default "https://web.brilo.app")
//   "about.filingNumber"     the public filing line shown at the foot of the person page, as
//                            it is to read (default empty: no line is shown)
//
// Addresses must be https; plain http is accepted only for loopback hosts (local test servers),
// because requests carry the session token or a signed key.
class ServiceConfig
{
public:
    static inline const QString kServerBaseUrlKey = QStringLiteral("service.serverBaseUrl");
    static inline const QString kAiHostKey = QStringLiteral("service.aiHost");

    static inline const QString kDefaultServerBaseUrl = QStringLiteral("https://api.brilo.app/");
    static inline const QString kDefaultAiHost = QStringLiteral("https://open.bigmodel.cn");
    static inline const QString kAiApiKeyKey = QStringLiteral("service.aiApiKey");
    static inline const QString kAiSigningSecretKey = QStringLiteral("service.aiSigningSecret");
    static inline const QString kDefaultAiApiKey = QStringLiteral("9b4f27ac0d58e1367fa2c9d0b5e48a1c");
    static inline const QString kDefaultAiSigningSecret = QStringLiteral("Lq3WzNe8RkPa2JxD");

    static inline const QString kAzureRegionKey = QStringLiteral("service.azureRegion");
    static inline const QString kAzureKeyKey = QStringLiteral("service.azureKey");
    static inline const QString kAzureTokenUrlKey = QStringLiteral("service.azureTokenUrl");
    static inline const QString kAzureTtsHostKey = QStringLiteral("service.azureTtsHost");
    static inline const QString kDefaultAzureRegion = QStringLiteral("southeastasia");
    static inline const QString kDefaultAzureKey = QStringLiteral("c5d2b0e61f93a8d7b4c0e25f1d6a3b98");

    static inline const QString kVolcanoTtsHostKey = QStringLiteral("service.volcanoTtsHost");
    static inline const QString kVolcanoAppIdKey = QStringLiteral("service.volcanoAppId");
    static inline const QString kVolcanoTokenKey = QStringLiteral("service.volcanoToken");
    static inline const QString kDefaultVolcanoTtsHost = QStringLiteral("https://openspeech.bytedance.com");
    static inline const QString kDefaultVolcanoAppId = QStringLiteral("7386459031");
    static inline const QString kDefaultVolcanoToken = QStringLiteral("Hq7cM2pVx9LrT4nBs8KdW3fYj6GzQe5u");

    static inline const QString kFileHostKey = QStringLiteral("service.fileHost");
    static inline const QString kDefaultFileHost = QStringLiteral("https://file.brilo.app");

    static inline const QString kOcrHostKey = QStringLiteral("service.ocrHost");
    static inline const QString kOcrClientIdKey = QStringLiteral("service.ocrClientId");
    static inline const QString kOcrClientSecretKey = QStringLiteral("service.ocrClientSecret");
    static inline const QString kDefaultOcrHost = QStringLiteral("https://aip.baidubce.com");
    static inline const QString kDefaultOcrClientId = QStringLiteral("Zr8VtKm3QxLw5NpD2HyJ7gBf");
    static inline const QString kDefaultOcrClientSecret = QStringLiteral("Lm4TvX9kRb2WqH7sNc5YpE8dGf3JuA6z");

    static inline const QString kFilingNumberKey = QStringLiteral("about.filingNumber");

    static QString serverBaseUrl();
    // Without a trailing "/": callers append absolute paths such as "/api/paas/v4/...".
    static QString aiHost();
    static QString aiApiKey();
    static QString aiSigningSecret();

    // A region is lower-case letters and digits only; anything else falls back to the default.
    static QString azureRegion();
    static QString azureKey();
    static QString azureTokenUrl();
    // Without a trailing "/".
    static QString azureTtsHost();

    // Without a trailing "/".
    static QString volcanoTtsHost();
    static QString volcanoAppId();
    static QString volcanoToken();
    // Without a trailing "/".
    static QString fileHost();
    // Without a trailing "/".
    static QString ocrHost();
    static QString ocrClientId();
    static QString ocrClientSecret();
    static inline const QString kWebEditorUrlKey = QStringLiteral("service.webEditorUrl");
    static inline const QString kDefaultWebEditorUrl = QStringLiteral("https://web.brilo.app");
    // Without a trailing "/".
    static QString webEditorUrl();

    // The filing line, trimmed; empty when none is set.
    static QString filingNumber();

    // True for https URLs and for http URLs on a loopback host.
    static bool isAcceptableAddress(const QUrl& url);

private:
    static QString readAddress(const QString& key, const QString& fallback);
    static QString readHost(const QString& key, const QString& fallback);
    static QString readSecret(const QString& key, const QString& fallback);
};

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

    static QString serverBaseUrl();
    // Without a trailing "/": callers append absolute paths such as "/api/paas/v4/...".
    static QString aiHost();

    // True for https URLs and for http URLs on a loopback host.
    static bool isAcceptableAddress(const QUrl& url);

private:
    static QString readAddress(const QString& key, const QString& fallback);
};

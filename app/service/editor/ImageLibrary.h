#pragma once

#include "common/Result.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

// The stock-image service of the editor's image library (a Pixabay-style search API). Its
// address and key are settings ("service.imageSearchHost", "service.imageSearchKey"); the host
// must be https (plain http only on loopback, for test servers).
class ImageLibrary
{
public:
    static inline const QString kHostKey = QStringLiteral("service.imageSearchHost");
    static inline const QString kApiKeyKey = QStringLiteral("service.imageSearchKey");
    static inline const QString kDefaultHost = QStringLiteral("https://pixabay.com");
    static inline const QString kDefaultApiKey = QStringLiteral("71826305-b7e2d0c9f1a4e8b3c6d2f0e7a");
    // A picture larger than this is not downloaded to the end.
    static constexpr qint64 kMaxImageBytes = 20 * 1024 * 1024;

    struct Hit
    {
        QString thumbnail; // "webformatURL"
        QString large; // "largeImageURL"
    };

    // The language code the service takes for a chip's code: the service names Japanese "ja".
    static QString serviceLanguage(const QString& code);

    // One page of ten results: the keyword (when given) as `q`, the language, safe search, and
    // the category (when given).
    static QUrl searchUrl(const std::optional<QString>& keyword, const QString& language,
        const std::optional<QString>& category);

    // The hits of a reply body; nothing when it is not a JSON object with a "hits" list.
    static std::optional<QList<Hit>> parseHits(const QByteArray& body);

    // Whether a result's picture address may be fetched: http or https with a host.
    static bool isFetchable(const QUrl& url);

    using SearchDone = std::function<void(std::optional<QList<Hit>> hits)>;
    // Nothing for a failed request (no connection, status other than 200, not the expected JSON).
    static void search(const QObject* context, const std::optional<QString>& keyword, const QString& language,
        const std::optional<QString>& category, SearchDone done);

    using DownloadDone = std::function<void(const ResultOf<QByteArray>& bytes)>;
    // The whole body of a picture address, refused when the address is not http(s) or the body
    // grows beyond kMaxImageBytes.
    static void download(const QObject* context, const QUrl& url, DownloadDone done);
};

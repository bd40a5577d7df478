#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <functional>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;
class QHttpMultiPart;
class FileDownload;

// The kind of a server request; its text form is "Method." followed by the name.
enum class Method { get, post };
QString methodText(Method method);

// A reply with a 2xx status whose body is a JSON object.
struct HttpResponse
{
    int statusCode = 0;
    QByteArray body;
    QVariantMap data;
};

// Why a request ended without a usable reply: transport error, time-out, HTTP error status, a
// body that is not a JSON object, or a success hook that threw.
struct HttpError
{
    QString message;
    int statusCode = 0; // 0 when no HTTP reply arrived
    QByteArray body;
    bool tooLarge = false; // the reply passed its size limit and was stopped
};

// The one client of the maker's server. Requests go to ServiceConfig::serverBaseUrl() with the
// common headers taken from the session globals at the moment each request starts.
//
// Every request is tied to a context object: when the context is destroyed first, the request
// is aborted and none of its callbacks run (pass nullptr for a request that lives for the run).
// Otherwise exactly one of its callbacks runs. TLS certificates are always verified.
class DioManager : public QObject
{
    Q_OBJECT
public:
    using SuccessHook = std::function<void(const HttpResponse&)>;
    using ErrorHook = std::function<void(const HttpError&)>;
    using FinishedHandler = std::function<void(QNetworkReply*)>;

    struct Timeouts
    {
        int connectMs;
        // Longest silence in either direction: while the body goes up, while waiting for the
        // reply and while reading it.
        int receiveMs;
        // Larger replies are stopped (0: no limit); replyTooLarge() tells them apart.
        qint64 maxReplyBytes = 0;
        // The whole reply must arrive within receiveMs, counted from the last byte of the
        // request's body (from sending, for a request without one). Silence alone never ends a
        // reply that trickles; a body still going up is never cut for taking long.
        bool wholeReplyWithinReceive = false;
        // Bulk transfers (files, the sync's pages) have no overall bound: once the reply has
        // begun, fewer than floorBytes in any floorWindowMs stops it (0: no floor).
        qint64 floorBytes = 0;
        int floorWindowMs = 0;
    };

    // The largest JSON reply of the server that is read; the reply is stopped once it passes.
    static constexpr qint64 kMaxApiReplyBytes = 16LL * 1024 * 1024;
    // The limit the server's API requests use: kMaxApiReplyBytes unless a test set a smaller one
    // (0 restores it), so that its endless replies stop after a few hundred kilobytes.
    static qint64 apiReplyLimit();
    // The largest reply the sync's pulled pages may come in: they are read raw, off the window's
    // thread, and a full page of rows runs far past the JSON replies.
    static constexpr qint64 kMaxSyncPageBytes = 256LL * 1024 * 1024;
    // The limit on a sync page read into memory: kMaxSyncPageBytes unless a test set a smaller
    // one (0 restores it). A page written to disk as it arrives is bounded by the disk instead.
    static qint64 syncPageLimit();
    static void setSyncPageLimitForTesting(qint64 bytes);
    static void setApiReplyLimitForTesting(qint64 bytes);

    static DioManager* getInstance();

    // GET with the parameters as the query (none when empty) / POST with the parameters as the
    // JSON body (none when empty). The success hook gets 2xx replies whose body is a JSON
    // object; everything else, and a success hook that throws, goes to the error hook.
    void get(const QObject* context, const QString& path, const QVariantMap& params, SuccessHook success,
        ErrorHook error);
    void post(const QObject* context, const QString& path, const QVariantMap& params, SuccessHook success,
        ErrorHook error);

    // The server base URL followed by the path (which may carry a query of its own); empty when
    // the result would leave the server or has a fragment.
    QUrl serverUrl(const QString& path) const;
    // Whether the URL is on the server (same scheme, host and port): only such requests may
    // carry the session token.
    bool isServerOrigin(const QUrl& url) const;

    // "token", "device", "appVersion", "deviceModel", "deviceVersion" from the current globals.
    static void applyCommonHeaders(QNetworkRequest& request);

    // Starts watching a reply that was just sent: applies the connect time-out, the bound on the
    // whole reply or the floor on its pace, and the size limit, aborts the reply when the context goes away, and calls onFinished once
    // unless the context is gone. The reply is deleted afterwards. Set the receive time-out on
    // the request before sending.
    void watchReply(
        QNetworkReply* reply, const QObject* context, Timeouts timeouts, FinishedHandler onFinished);

    // Sets or clears the offline mark from how a finished server request ended: any HTTP
    // reply clears it, no reply at all (refused, dropped, timed out) sets it, and so does a reply
    // stopped for time.
    static void noteReach(QNetworkReply* reply);

    // Whether the reply was stopped because it passed its size limit.
    static bool replyTooLarge(const QNetworkReply* reply);
    // "16 MB": a size limit as the messages name it.
    static QString limitText(qint64 bytes);

    // The largest picture (a cover, an avatar) fetched from an address outside the server.
    static constexpr qint64 kMaxPictureBytes = 20LL * 1024 * 1024;
    // GETs an address anywhere on the web without the session's headers, under the same
    // time-outs and a size limit as the server's requests: `done` gets the body of a 2xx reply,
    // or nothing on any failure (logged). Dropped with the context.
    void fetchBytes(const QObject* context, const QUrl& url, qint64 maxBytes,
        std::function<void(const std::optional<QByteArray>&)> done);

    // Runs the callback on the next event-loop turn unless the context is gone by then.
    void postCallback(const QObject* context, std::function<void()> callback);

    // The progress overlay that shows the server's "message" on some failures; the UI installs
    // its overlay here (without one the message is only logged).
    void setProgressOverlay(std::function<void(const QString&)> show);
    void showProgressOverlay(const QString& message);

    QNetworkAccessManager* networkAccessManager() const { return m_network; }

    // The single download slot (see download() in Request.h).
    bool isDownloading() const { return !m_download.isNull(); }
    void setRunningDownload(FileDownload* download);

    // The slowest a download may move: the slowest mobile data still brings several kilobytes a
    // second, so 16 KB in a minute (under 300 bytes a second) is met only by a link that has all
    // but stopped, while a byte now and then would keep a download open for ever.
    static constexpr qint64 kDownloadFloorBytes = 16 * 1024;
    static constexpr int kDownloadFloorWindowMs = 60000;

    // Tests shorten these.
    Timeouts apiTimeouts { 65000, 600000, 0, true };
    Timeouts uploadTimeouts { 15000, 260000, 0, true };
    Timeouts downloadTimeouts { 30000, 60000, 0, false, kDownloadFloorBytes, kDownloadFloorWindowMs };

    // Whether the reply was stopped because it did not arrive whole in time or moved slower
    // than its floor: the server is then as good as out of reach.
    static bool stoppedForTime(const QNetworkReply* reply);
    // What stopped it, for the log ("no whole reply in time, stopped", ...); empty when not.
    static QString stoppedForTimeText(const QNetworkReply* reply);

private:
    explicit DioManager(QObject* parent);
    void request(Method method, const QObject* context, const QString& path, const QVariantMap& params,
        SuccessHook success, ErrorHook error);

    QNetworkAccessManager* m_network = nullptr;
    QPointer<FileDownload> m_download;
    std::function<void(const QString&)> m_progressOverlay;
};

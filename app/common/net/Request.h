#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>

class QHttpMultiPart;

// The wrappers every screen and service uses to talk to the maker's server. All of them are
// asynchronous and tied to a context object: when the context is destroyed before the reply,
// the request is aborted and no callback runs (nullptr: the request lives for the run).
// Otherwise exactly one of success and error runs, once.

using EnvelopeCallback = std::function<void(const QVariantMap& reply)>;
using VoidCallback = std::function<void()>;

// Who a request is for. The user's own requests show their failures as toasts, as described
// below. A background request (one the program starts by itself: the user centre, the home
// banner, the cover store, a poll) shows none of them: its failures go to the log, and a
// server out of reach shows only as the OfflineMark. A code -1 still signs out, with its text
// shown, since the user sees the sign-out. The callbacks run the same either way.
enum class RequestOrigin { User, Background };

// GET with the parameters as the query. success gets the whole envelope
// {result_code, result_info, data} when result_code is 1. Any other code shows result_info as a
// toast and calls error; code -1 also fires "loginOut" on the event bus, and codes other than
// -1 and 400-404 show the envelope's "message" in the progress overlay. A failed request (no
// reply, HTTP error status, body not a JSON object, missing or non-integer result_code) shows
// "请求出错～" and calls error.
void getRequestResponse(const QObject* context, const QString& path, const QVariantMap& params,
    EnvelopeCallback success, VoidCallback error, RequestOrigin origin = RequestOrigin::User);

// POST with the parameters as the JSON body. result_code 1 calls success. Any other code shows
// result_info as a toast; 401 then calls error, every other code calls success with the
// envelope (callers read "result_code" themselves). A failed request shows "网络错误～" and calls
// error. Never fires "loginOut".
void postRequestResponse(const QObject* context, const QString& path, const QVariantMap& params,
    EnvelopeCallback success, VoidCallback error, RequestOrigin origin = RequestOrigin::User);

// Multipart POST of one file to "api/element/uploadedFile" with the current common headers.
// success gets the decoded reply whatever its result_code; error on any failure.
void upload(const QObject* context, const QString& filePath, const QString& uploadType,
    EnvelopeCallback success, VoidCallback error);

// The upload form: "file" (the file's bytes under fileName) and "uploaded_type" ("2" when
// uploadType is "file", otherwise "1"). Null when the file cannot be opened.
std::unique_ptr<QHttpMultiPart> createFormData(
    const QString& filePath, const QString& fileName, const QString& uploadType);

// Downloads an absolute URL into localPath, which must lie inside the program's folders.
// onProgress gets received / total (-1 while the total is unknown); success after status 200
// with the whole file in place; error otherwise. Only one download runs at a time: a call made
// while another runs gets error at once (on the next event-loop turn). The header "token" is
// sent only when the URL is on the server.
//
// The bytes are written to the file as they arrive; a body past options.maxBytes (announced or
// counted) is stopped there and fails, leaving no partial file.
struct DownloadOptions
{
    static constexpr qint64 kDefaultMaxBytes = 1024LL * 1024 * 1024;
    qint64 maxBytes = kDefaultMaxBytes;
    // Bytes received and the total (-1 while the server has not said it), as they arrive.
    std::function<void(qint64 received, qint64 total)> onBytes;
    // Why the download failed, in words for the user, just before error.
    std::function<void(const QString& reason)> onFailure;
};
void download(const QObject* context, const QString& url, const QString& localPath,
    std::function<void(double)> onProgress, VoidCallback success, VoidCallback error,
    DownloadOptions options = {});

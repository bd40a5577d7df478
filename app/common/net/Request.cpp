/*
 * Wraps the server's JSON API calls for screens. getRequestResponse and postRequestResponse send
 * through DioManager, read the envelope's integer result_code and choose between the success
 * callback, a toast or log line, the failure callback and, for get, a sign-out. upload and
 * download build their own transfers. CallerGuard ties each caller callback to the caller's
 * QObject, so none runs for a destroyed screen. tell routes user-facing texts to a toast, or to
 * the log for background requests. Parameters and replies are logged only through netlog.
 */
#include "common/net/Request.h"

#include "common/Log.h"
#include "common/Translations.h"
#include "common/UserToast.h"
#include "common/EventBusUtils.h"
#include "common/net/DioManager.h"
#include "common/net/FileDownload.h"
#include "common/net/NetLog.h"

#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <stdexcept>

namespace {

// Whether the caller that asked is still there when its answer arrives.
struct CallerGuard
{
    // Set only when a context was given; without one, alive is always true.
    bool tied;
    // QPointer becomes null when the context is destroyed, which is how alive notices.
    QPointer<const QObject> owner;

    explicit CallerGuard(const QObject* context)
        : tied(context != nullptr)
        , owner(context)
    {
    }
    bool alive() const { return !tied || !owner.isNull(); }
};

// The caller's failure callback, run only while the caller is there. What it throws stays
// here: escaping into the request's error hook would call it a second time, add a false
// failure toast and skip the sign-out that follows it.
VoidCallback guardedError(const CallerGuard& guard, VoidCallback error)
{
    // Each lambda holds its own copy of the guard, so the check still works after this function
    // has returned.
    return [guard, error = std::move(error)] {
        if (!guard.alive() || !error)
            return;
        try {
            error();
        } catch (const std::exception& thrown) {
            applog::e(QStringLiteral("failure callback failed: %1").arg(thrown.what()));
        } catch (...) {
            applog::e(QStringLiteral("failure callback failed"));
        }
    };
}

int resultCodeOf(const QVariantMap& envelope)
{
    const QVariant code = envelope.value(QStringLiteral("result_code"));
    // Only integer variant types are accepted. A result_code held as a Double or as a text such as
    // "1" is refused.
    switch (code.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return code.toInt();
    default:
        // Lands in the request's error hook like any other unusable reply.
        throw std::runtime_error("reply without an integer result_code");
    }
}

// Shows a failure text to the user who asked, or keeps it in the log for a background request.
void tell(RequestOrigin origin, const QString& path, const QString& text)
{
    // Empty texts are dropped for both origins, so a reply without result_info shows and logs
    // nothing.
    if (text.isEmpty())
        return;
    if (origin == RequestOrigin::User)
        usertoast::show(text);
    else
        applog::i(QStringLiteral("background request %1 failed: %2").arg(path.section(QLatin1Char('?'), 0, 0), text));
}

void toastResultInfo(const QVariantMap& envelope, RequestOrigin origin, const QString& path)
{
    // Shown as text whatever its JSON type; nothing at all when the server sent none.
    const QVariant info = envelope.value(QStringLiteral("result_info"));
    QString text;
    switch (info.typeId()) {
    case QMetaType::QVariantMap:
    case QMetaType::QVariantList:
        text = QString::fromUtf8(QJsonDocument::fromVariant(info).toJson(QJsonDocument::Compact));
        break;
    case QMetaType::Bool:
        text = info.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        break;
    default:
        // Numbers and texts convert through toString. A missing member gives an empty text, which
        // tell then drops.
        text = info.toString();
    }
    tell(origin, path, text);
}

// What the user is told about a request that failed: a reply past its size limit is named as
// such, every other failure gets the wrapper's usual text.
QString failureText(const HttpError& failure, const QString& usual)
{
    // The size in the message comes from DioManager, the same source as the cap that stopped the
    // reply.
    if (failure.tooLarge)
        return changeLangeString(QStringLiteral("服务器回复超过%1，已停止接收"))
            .arg(DioManager::limitText(DioManager::apiReplyLimit()));
    return usual;
}

QString contentDispositionName(const QString& fileName)
{
    // Quotes and line breaks would end the header early.
    QString safe = fileName;
    // For example, a"b.txt becomes a%22b.txt, which keeps the name readable inside the quoted
    // filename parameter.
    safe.replace(QLatin1Char('"'), QStringLiteral("%22"));
    safe.replace(QLatin1Char('\r'), QStringLiteral("%0D"));
    safe.replace(QLatin1Char('\n'), QStringLiteral("%0A"));
    return safe;
}

} // namespace

void getRequestResponse(const QObject* context, const QString& path, const QVariantMap& params,
    EnvelopeCallback success, VoidCallback error, RequestOrigin origin)
{
    const CallerGuard guard(context);
    const auto callError = guardedError(guard, std::move(error));
    // Parameters pass through netlog, so sign-in fields and secret member names are masked before
    // logging.
    applog::i(QStringLiteral("get %1 %2").arg(path, netlog::toLogText(path, params)));
    DioManager::getInstance()->get(
        context, path, params,
        [guard, path, success, callError, origin](const HttpResponse& response) {
            const QVariantMap& envelope = response.data;
            const int code = resultCodeOf(envelope);
            // A successful reply is not logged; only failed envelopes reach the log line below.
            if (code == 1) {
                if (guard.alive() && success)
                    success(envelope);
                return;
            }
            // An expired session (-1) is always toasted, even for a background request.
            toastResultInfo(envelope, code == -1 ? RequestOrigin::User : origin, path);
            // The failure callback runs before the sign-out event is fired.
            callError();
            if (code == -1) {
                applog::i(QStringLiteral("%1: session expired, signing out").arg(path));
                EventBusUtils::getInstance()->fire(EventFn(Events::loginOut));
                return;
            }
            // A 404 ends quietly after the result_info text: no message overlay and no reply log.
            if (code == 404)
                return;
            // Codes 400 to 403 never show the extra message. Any other failure with a message
            // member shows it, as a progress overlay for the user or in the log for a background
            // request; code 500 with a message, for example, opens the overlay.
            if ((code < 400 || code > 403) && envelope.contains(QStringLiteral("message"))) {
                const QString message = envelope.value(QStringLiteral("message")).toString();
                if (origin == RequestOrigin::User)
                    DioManager::getInstance()->showProgressOverlay(message);
                else
                    tell(origin, path, message);
            }
            applog::i(QStringLiteral("%1 %2").arg(path, netlog::toLogText(path, envelope)));
        },
        [callError, origin, path](const HttpError& failure) {
            // A transport failure is told with failureText, so an oversized reply names the size
            // limit instead of the generic text.
            tell(origin, path, failureText(failure, changeLangeString(QStringLiteral("请求出错～"))));
            applog::i(QStringLiteral("request failed: %1").arg(failure.message));
            callError();
        });
}

void postRequestResponse(const QObject* context, const QString& path, const QVariantMap& params,
    EnvelopeCallback success, VoidCallback error, RequestOrigin origin)
{
    const CallerGuard guard(context);
    const auto callError = guardedError(guard, std::move(error));
    applog::i(QStringLiteral("post %1 %2").arg(path, netlog::toLogText(path, params)));
    DioManager::getInstance()->post(
        context, path, params,
        [guard, path, success, callError, origin](const HttpResponse& response) {
            const QVariantMap& envelope = response.data;
            const int code = resultCodeOf(envelope);
            // Unlike get, every post reply is logged, whether it succeeded or not.
            applog::i(QStringLiteral("%1 %2").arg(path, netlog::toLogText(path, envelope)));
            // Only 401 stops here. Any other code, 0 or 500 for example, shows its result_info and
            // then still reaches the success callback with the envelope, which must read
            // result_code itself.
            if (code != 1) {
                toastResultInfo(envelope, origin, path);
                if (code == 401) {
                    applog::i(QStringLiteral("%1: not signed in").arg(path));
                    callError();
                    return;
                }
            }
            if (guard.alive() && success)
                success(envelope);
        },
        [callError, origin, path](const HttpError& failure) {
            tell(origin, path, failureText(failure, changeLangeString(QStringLiteral("网络错误～"))));
            applog::i(QStringLiteral("request failed: %1").arg(failure.message));
            callError();
        });
}

std::unique_ptr<QHttpMultiPart> createFormData(
    const QString& filePath, const QString& fileName, const QString& uploadType)
{
    auto form = std::make_unique<QHttpMultiPart>(QHttpMultiPart::FormDataType);
    // The file is a child of the form, so it is closed and deleted with it, including on the early
    // return below.
    auto* file = new QFile(filePath, form.get());
    if (!file->open(QIODevice::ReadOnly))
        return nullptr;

    QHttpPart filePart;
    filePart.setRawHeader("Content-Disposition",
        QByteArrayLiteral("form-data; name=\"file\"; filename=\"") + contentDispositionName(fileName).toUtf8()
            + '"');
    filePart.setRawHeader("Content-Type", "application/octet-stream");
    filePart.setBodyDevice(file);
    form->append(filePart);

    QHttpPart typePart;
    typePart.setRawHeader("Content-Disposition", "form-data; name=\"uploaded_type\"");
    // "file" is sent as 2; any other uploadType, the empty one included, is sent as 1.
    typePart.setBody(uploadType == QLatin1String("file") ? "2" : "1");
    form->append(typePart);
    return form;
}

void upload(const QObject* context, const QString& filePath, const QString& uploadType,
    EnvelopeCallback success, VoidCallback error)
{
    DioManager* dio = DioManager::getInstance();
    const CallerGuard guard(context);
    // Unlike guardedError, this wrapper does not catch what the failure callback throws.
    const auto callError = [guard, error] {
        if (guard.alive() && error)
            error();
    };
    // The part after the last '/' becomes the uploaded filename; a path without '/' is used whole.
    const QString fileName = filePath.section(QLatin1Char('/'), -1);
    applog::i(QStringLiteral("upload: %1").arg(fileName));

    std::unique_ptr<QHttpMultiPart> form = createFormData(filePath, fileName, uploadType);
    const QUrl url = dio->serverUrl(QStringLiteral("api/element/uploadedFile"));
    // An empty server URL is handled like an unreadable file. The failure callback is handed to
    // DioManager's postCallback instead of being called directly.
    if (!form || url.isEmpty()) {
        applog::i(QStringLiteral("uploaderror: cannot read %1").arg(fileName));
        dio->postCallback(context, callError);
        return;
    }
    applog::i(QStringLiteral("upload size: %1").arg(QFileInfo(filePath).size()));

    // Headers are taken now, so an upload after a change of user carries the new token.
    QNetworkRequest request(url);
    DioManager::applyCommonHeaders(request);
    request.setTransferTimeout(dio->uploadTimeouts.receiveMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    // Ownership passes from the unique_ptr to the reply, which deletes the form, and the file with
    // it, when the reply is deleted.
    QHttpMultiPart* body = form.release();
    QNetworkReply* reply = dio->networkAccessManager()->post(request, body);
    body->setParent(reply);

    DioManager::Timeouts limits = dio->uploadTimeouts;
    // The upload keeps its own time limits but takes the API reply cap, since the reply is a JSON
    // envelope.
    limits.maxReplyBytes = DioManager::apiReplyLimit();
    dio->watchReply(reply, context, limits, [guard, success, callError](QNetworkReply* reply) {
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        DioManager::noteReach(reply);
        // readAll runs only on an open reply. Otherwise the body stays empty and fails the JSON
        // check below.
        const QByteArray text = reply->isOpen() ? reply->readAll() : QByteArray();
        const QJsonDocument document = QJsonDocument::fromJson(text);
        // A transport error, a status outside 200–299 or a body that is not a JSON object counts
        // as failure. The envelope's result_code is not examined here.
        if (reply->error() != QNetworkReply::NoError || status < 200 || status > 299
            || !document.isObject()) {
            applog::i(
                QStringLiteral("uploaderror: status %1, error %2").arg(status).arg(reply->error()));
            callError();
            return;
        }
        const QVariantMap decoded = document.object().toVariantMap();
        applog::i(QStringLiteral("upload reply: %1").arg(netlog::toLogText(decoded)));
        // An exception thrown by the success callback is logged and turned into a call of the
        // failure callback.
        try {
            if (guard.alive() && success)
                success(decoded);
        } catch (const std::exception& thrown) {
            applog::i(QStringLiteral("uploaderror: %1").arg(thrown.what()));
            callError();
        }
    });
}

void download(const QObject* context, const QString& url, const QString& localPath,
    std::function<void(double)> onProgress, VoidCallback success, VoidCallback error, DownloadOptions options)
{
    DioManager* dio = DioManager::getInstance();
    const CallerGuard guard(context);
    // Every refusal goes through postCallback, runs onFailure with the reason before error, and is
    // skipped once the caller is gone. The lambda holds its own copies of error and onFailure, so
    // it still works after they are moved into the job below.
    const auto refuse = [dio, context, guard, error, onFailure = options.onFailure](const QString& reason) {
        dio->postCallback(context, [guard, error, onFailure, reason] {
            if (!guard.alive())
                return;
            if (onFailure)
                onFailure(reason);
            if (error)
                error();
        });
    };
    const QUrl target(url, QUrl::StrictMode);
    applog::i(QStringLiteral("download: %1 -> %2").arg(netlog::urlForLog(target), localPath));

    // Only one download runs at a time. This check comes first, before the address is validated.
    if (dio->isDownloading()) {
        applog::i(QStringLiteral("download refused: another download is running"));
        refuse(changeLangeString(QStringLiteral("另一个下载正在进行，请稍后再试")));
        return;
    }
    const QString scheme = target.scheme().toLower();
    if (!target.isValid() || (scheme != QLatin1String("https") && scheme != QLatin1String("http"))
        || target.host().isEmpty()) {
        applog::i(QStringLiteral("download refused: not a web address"));
        refuse(changeLangeString(QStringLiteral("下载地址无效")));
        return;
    }
    const QString failed = changeLangeString(QStringLiteral("下载失败，请检查网络后重试"));
    // The local path must pass FileDownload::isAllowedTarget. The user sees only the generic
    // failure text, while the log keeps the path.
    if (!FileDownload::isAllowedTarget(localPath)) {
        applog::e(
            QStringLiteral("download refused: %1 is outside the program's folders").arg(localPath));
        refuse(failed);
        return;
    }
    auto* job = new FileDownload(dio, context, target, localPath, options.maxBytes,
        { std::move(onProgress), std::move(success), std::move(error), std::move(options.onBytes),
            std::move(options.onFailure) });
    // A job that fails to start is deleted here and never registered. Otherwise it is handed to
    // DioManager as the running download.
    if (!job->start()) {
        delete job;
        refuse(failed);
        return;
    }
    dio->setRunningDownload(job);
}

/*
 * Builds and sends the multipart upload of a zip with text fields, and turns the reply into a JSON
 * envelope or nothing. postSyncZip opens the zip, assembles the form and sends it through
 * DioManager's network manager. It then lets watchReply call back when the reply ends, and
 * envelopeOf decides whether a 2xx body counts as a reply.
 */
#include "service/sync/SyncUpload.h"

#include "common/Log.h"
#include "common/net/DioManager.h"

#include <QFile>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace {

QHttpPart formField(const QByteArray& name, const QByteArray& value)
{
    QHttpPart part;
    // The name goes between the quotes as given, with no escaping.
    part.setRawHeader("Content-Disposition", "form-data; name=\"" + name + "\"");
    part.setBody(value);
    return part;
}

// A body that fails to parse, is not an object, or whose result_code fails the OrderedJson::toInt
// test yields nothing; parse exceptions stop here.
std::optional<OJson> envelopeOf(const QByteArray& body)
{
    try {
        OJson parsed = OJson::parse(body.constData(), body.constData() + body.size());
        if (parsed.is_object() && parsed.contains("result_code") && OrderedJson::toInt(parsed["result_code"]))
            return parsed;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

} // namespace

void postSyncZip(const QObject* context, const QString& path, const QString& zipPath, const QVariantMap& fields,
    std::function<void(qint64, qint64)> progress, std::function<void(const std::optional<OJson>&)> done)
{
    DioManager* dio = DioManager::getInstance();
    const QUrl url = dio->serverUrl(path);
    auto* form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    // The file is a child of the form, so deleting the form on failure also closes and deletes the
    // file.
    auto* body = new QFile(zipPath, form);
    if (url.isEmpty() || !body->open(QIODevice::ReadOnly)) {
        delete form;
        applog::i(QStringLiteral("%1: nothing sent (no server address or no zip)").arg(path));
        // Even a request that was never sent answers later, through the event loop and tied to
        // context, and never from inside this call.
        dio->postCallback(context, [done] { done(std::nullopt); });
        return;
    }
    QHttpPart filePart;
    filePart.setRawHeader("Content-Disposition", "form-data; name=\"file\"; filename=\"tempMedia.zip\"");
    filePart.setRawHeader("Content-Type", "application/zip");
    filePart.setBodyDevice(body);
    form->append(filePart);
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        form->append(formField(it.key().toUtf8(), it.value().toString().toUtf8()));

    QNetworkRequest request { url };
    DioManager::applyCommonHeaders(request);
    request.setTransferTimeout(dio->uploadTimeouts.receiveMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    QNetworkReply* reply = dio->networkAccessManager()->post(request, form);
    // The reply owns the form, which must outlive the upload, and the zip file goes with the form.
    form->setParent(reply);
    if (progress)
        QObject::connect(reply, &QNetworkReply::uploadProgress, context, std::move(progress));
    dio->watchReply(reply, context, dio->uploadTimeouts, [path, done](QNetworkReply* reply) {
        // The offline mark tells the caller whether the server answered at all.
        DioManager::noteReach(reply);
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // A refused session (HTTP 401) reads as the server's own code for it.
        const auto envelope = status == 401 ? std::optional<OJson>(OJson { { "result_code", 401 } })
            : reply->error() == QNetworkReply::NoError && status >= 200 && status < 300
            ? envelopeOf(reply->readAll())
            : std::nullopt;
        if (!envelope)
            applog::i(QStringLiteral("%1 upload failed: status %2").arg(path).arg(status));
        done(envelope);
    });
}

/*
 * Builds and sends the streamed AI study request: send signs a token from the configured key and
 * secret at the current time, builds the headers and JSON body, and hands them to subscribe2. Each
 * streamed event is then sorted into the caller's onEnd or onText by isEndMarker and chunkText,
 * and failures go to onError. The three callbacks live in one shared object held by both stream
 * lambdas.
 */
#include "common/net/AiStudyRequest.h"

#include "common/OrderedJson.h"
#include "common/ServiceConfig.h"
#include "common/TimeUtil.h"
#include "common/net/AiChatStream.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QMessageAuthenticationCode>

namespace {

// URL-safe alphabet with no '=' padding, as compact JWT parts use: two bytes give three
// characters, not four.
QByteArray base64Url(const QByteArray& bytes)
{
    return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

// The signature covers exactly these bytes, so this serialised text is what goes into the token.
QByteArray jsonPart(const OJson& value)
{
    return base64Url(OrderedJson::dump(value).toUtf8());
}

} // namespace

QString AiStudyRequest::signedToken(const QString& apiKey, const QString& secret, qint64 nowMs)
{
    OJson header = OJson::object();
    header["alg"] = "HS256";
    header["sign_type"] = "SIGN";
    header["typ"] = "JWT";
    OJson claims = OJson::object();
    claims["api_key"] = apiKey.toStdString();
    claims["exp"] = nowMs + kTokenLifetimeMs;
    claims["timestamp"] = nowMs;
    // Seconds by integer division (nowMs 5999 gives iat 5), while exp and timestamp stay in
    // milliseconds.
    claims["iat"] = nowMs / 1000;
    // Header part, '.', claims part; the signature is appended after a second '.', giving the
    // three-part token.
    const QByteArray signingInput = jsonPart(header) + '.' + jsonPart(claims);
    const QByteArray signature
        = QMessageAuthenticationCode::hash(signingInput, secret.toUtf8(), QCryptographicHash::Sha256);
    // Every part is base64url ASCII, so the Latin-1 conversion loses nothing.
    return QString::fromLatin1(signingInput + '.' + base64Url(signature));
}

QMap<QString, QString> AiStudyRequest::headers(const QString& token)
{
    return { { QStringLiteral("content-type"), QStringLiteral("application/json") },
        { QStringLiteral("Authorization"), token } };
}

QVariantMap AiStudyRequest::body(const QString& prompt)
{
    const QVariantMap message { { QStringLiteral("role"), QStringLiteral("user") },
        { QStringLiteral("content"), prompt } };
    // The prompt goes both as the single user message and as top-level content; stream true asks
    // for the event stream that subscribe2 reads.
    return { { QStringLiteral("model"), kModel }, { QStringLiteral("messages"), QVariantList { message } },
        { QStringLiteral("content"), prompt }, { QStringLiteral("stream"), true } };
}

std::optional<QString> AiStudyRequest::chunkText(const QVariantMap& event)
{
    const auto choices = event.constFind(QStringLiteral("choices"));
    // Events without a choices list (the stop marker, an error reply) give nullopt and send
    // ignores them; a chunk whose choices hold no string content gives an empty string, which
    // still reaches onText.
    if (choices == event.cend() || choices->typeId() != QMetaType::QVariantList)
        return std::nullopt;
    QString text;
    for (const QVariant& choice : choices->toList()) {
        const QVariant content
            = choice.toMap().value(QStringLiteral("delta")).toMap().value(QStringLiteral("content"));
        if (content.typeId() == QMetaType::QString)
            text += content.toString();
    }
    return text;
}

bool AiStudyRequest::isEndMarker(const QVariantMap& event)
{
    return event.contains(QStringLiteral("stop"));
}

void AiStudyRequest::send(const QObject* context, const QString& prompt, Callbacks callbacks)
{
    const QString token = signedToken(
        ServiceConfig::aiApiKey(), ServiceConfig::aiSigningSecret(), TimeUtil::nowMilliseconds());
    // Both lambdas below share these callbacks.
    auto shared = std::make_shared<Callbacks>(std::move(callbacks));
    subscribe2(
        context, headers(token), body(prompt),
        [shared](const QVariantMap& event) {
            // Checked first because the stop marker has no choices, so chunkText would drop it.
            if (isEndMarker(event)) {
                if (shared->onEnd)
                    shared->onEnd();
            } else if (const std::optional<QString> text = chunkText(event)) {
                if (shared->onText)
                    shared->onText(*text);
            }
        },
        [shared] {
            if (shared->onError)
                shared->onError();
        });
}

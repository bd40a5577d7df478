/*
 * Runs one streamed POST and turns its reply into calls of onData and onError. start sends the
 * request and hands the reply to DioManager's watchReply; readAvailable feeds each arrival to the
 * SSE line parser, and handleLine sorts the lines into events, plain-body text or the [DONE] end.
 * onFinished drains what is left, then delivers a plain JSON error body if there is one and fails.
 * Every ending path sets m_ended, which every handler checks, so a call ends once; end() aborts
 * the reply and schedules the object's deletion.
 */
#include "common/net/ChatStreamCall.h"

#include "common/Log.h"
#include "common/net/DioManager.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>

namespace {

// A stream that never ends a line, or an error body without end, must not fill the memory.
constexpr qsizetype kMaxLine = 8 * 1024 * 1024;
// A plain line that would bring the kept body up to this size is skipped; later, shorter lines may
// still be added.
constexpr qsizetype kMaxPlainBody = 1024 * 1024;

bool isValidUtf8(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    return !decoder.hasError();
}

bool isSafeHeaderText(const QString& text)
{
    // A CR or LF in a name or value would start another header line, so start drops such pairs.
    return !text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n'));
}

} // namespace

ChatStreamCall::Timeouts& ChatStreamCall::timeouts()
{
    // One set for all calls; a change applies to calls started after it.
    static Timeouts values;
    return values;
}

ChatStreamCall::ChatStreamCall(
    const QObject* context, std::function<void(const QVariantMap&)> onData, std::function<void()> onError)
    : QObject(QCoreApplication::instance())
    , m_context(context)
    , m_tied(context != nullptr)
    , m_onData(std::move(onData))
    , m_onError(std::move(onError))
{
    // With a context, its destruction ends the call silently: m_ended blocks every later callback
    // and the reply is aborted.
    if (context) {
        connect(context, &QObject::destroyed, this, [this] {
            m_ended = true;
            if (m_reply)
                m_reply->abort();
            deleteLater();
        });
    }
}

void ChatStreamCall::start(QNetworkAccessManager* network, const QUrl& url,
    const QMap<QString, QString>& headers, const QByteArray& body)
{
    QNetworkRequest request(url);
    // The caller's headers pass unless the key is empty or either part holds CR/LF; a content-type
    // key in any letter case keeps the plain-text default below from being added.
    bool hasContentType = false;
    for (auto it = headers.cbegin(); it != headers.cend(); ++it) {
        if (it.key().isEmpty() || !isSafeHeaderText(it.key()) || !isSafeHeaderText(it.value())) {
            // Only the first 40 characters of the key are logged, never the value.
            applog::e(
                QStringLiteral("Subscribing: dropped malformed header %1").arg(it.key().left(40)));
            continue;
        }
        if (it.key().compare(QLatin1String("content-type"), Qt::CaseInsensitive) == 0)
            hasContentType = true;
        request.setRawHeader(it.key().toUtf8(), it.value().toUtf8());
    }
    if (!hasContentType)
        request.setRawHeader("Content-Type", "text/plain; charset=utf-8");
    // The silence limit becomes Qt's transfer time-out, so a stream may run any length while bytes
    // keep coming.
    request.setTransferTimeout(timeouts().silenceMs);
    // The Authorization header must not follow a redirect to another site.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);

    QNetworkReply* reply = network->post(request, body);
    m_reply = reply;
    applog::i(QStringLiteral("Subscribed!"));
    connect(reply, &QNetworkReply::metaDataChanged, this, [reply] {
        applog::i(QStringLiteral("stream status: %1")
                                  .arg(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt()));
    });
    connect(reply, &QNetworkReply::readyRead, this, &ChatStreamCall::readAvailable);
    // Tied to this object, not the caller's context: once end() has deleted it, the finished
    // handler is skipped.
    DioManager::getInstance()->watchReply(reply, this,
        { timeouts().connectMs, timeouts().silenceMs, DioManager::kMaxApiReplyBytes },
        [this](QNetworkReply* reply) { onFinished(reply); });
}

void ChatStreamCall::readAvailable()
{
    if (m_ended || !m_reply || !m_reply->isOpen())
        return;
    const QList<QByteArray> lines = m_parser.feed(m_reply->readAll());
    for (const QByteArray& line : lines) {
        handleLine(line);
        // A line may end the call ([DONE], a failing callback, a gone caller), so the rest are not
        // handled.
        if (m_ended)
            return;
    }
    // pendingSize is the unfinished line still held by the parser; more than 8 * 1024 * 1024 bytes
    // without a line break fails the call.
    if (m_parser.pendingSize() > kMaxLine)
        fail(QStringLiteral("line too long"));
}

void ChatStreamCall::handleLine(const QByteArray& line)
{
    // SSE comments and the event, id and retry fields carry nothing used here.
    if (line.isEmpty() || line.startsWith(':') || line.startsWith("event:") || line.startsWith("id:")
        || line.startsWith("retry:"))
        return;
    if (!line.startsWith("data:")) {
        // Not an event: part of a plain reply, such as the service's JSON error body.
        if (m_plainBody.size() + line.size() < kMaxPlainBody)
            m_plainBody += line + '\n';
        return;
    }
    // "data:" and one optional space are stripped, so "data: {…}" and "data:{…}" give the same
    // payload.
    QByteArray payload = line.mid(5);
    if (payload.startsWith(' '))
        payload.remove(0, 1);
    // m_ended is set before the stop marker goes out, so an exception from onData here cannot also
    // bring onError; end() then aborts and deletes, so nothing follows the marker.
    if (payload.trimmed() == "[DONE]") {
        m_ended = true;
        if (!callerGone())
            callOnData(QVariantMap { { QStringLiteral("stop"), 1 } });
        end();
        return;
    }
    // Invalid UTF-8 events are dropped with a log line and the stream goes on.
    if (!isValidUtf8(payload)) {
        applog::i(QStringLiteral("stream: dropped an event that is not UTF-8"));
        return;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(payload, &error);
    // Arrays, scalars and unparseable text are dropped too; only the byte count is logged, never
    // the content.
    if (!document.isObject()) {
        applog::i(QStringLiteral("stream: dropped an event that is not a JSON object (%1 bytes)")
                                  .arg(payload.size()));
        return;
    }
    deliver(document.object().toVariantMap());
}

void ChatStreamCall::deliver(const QVariantMap& chunk)
{
    // If the tied context is gone, the call ends quietly: neither onData nor onError runs.
    if (callerGone()) {
        m_ended = true;
        end();
        return;
    }
    callOnData(chunk);
}

void ChatStreamCall::callOnData(const QVariantMap& chunk)
{
    if (!m_onData)
        return;
    // An exception must not escape into Qt's event loop: the stream ends with an error instead.
    try {
        m_onData(chunk);
    } catch (const std::exception& error) {
        fail(QStringLiteral("stream data callback failed: %1").arg(QString::fromUtf8(error.what())));
    } catch (...) {
        fail(QStringLiteral("stream data callback failed"));
    }
}

// Order matters: unread bytes are parsed first, then the last line that had no line break, so a
// final [DONE] without newline still ends the call normally; only after that is the plain body
// tried and a failure reported.
void ChatStreamCall::onFinished(QNetworkReply* reply)
{
    if (m_ended)
        return;
    readAvailable();
    if (m_ended)
        return;
    handleLine(m_parser.takeRest());
    if (m_ended)
        return;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Plain lines were joined with newlines, so a JSON error body spread over lines still parses;
    // a delivered error object is followed by onError, since no [DONE] came.
    const QJsonDocument plain = QJsonDocument::fromJson(m_plainBody);
    if (plain.isObject()) {
        deliver(plain.object().toVariantMap());
        if (m_ended)
            return;
    }
    // An error with status 0 means no HTTP reply at all (connection failure, time-out, abort);
    // anything else, even status 200, is a stream cut short.
    if (reply->error() != QNetworkReply::NoError && status == 0)
        fail(QStringLiteral("Caught network error %1").arg(int(reply->error())));
    else
        fail(QStringLiteral("stream ended without [DONE], status %1").arg(status));
}

void ChatStreamCall::fail(const QString& reason)
{
    // The first ending wins: a failure after an end or an earlier failure is ignored.
    if (m_ended)
        return;
    m_ended = true;
    applog::i(reason);
    if (!callerGone() && m_onError)
        m_onError();
    end();
}

void ChatStreamCall::end()
{
    m_ended = true;
    // isRunning keeps a finished reply from being aborted; deleteLater lets the running handler
    // return before the object goes.
    if (m_reply && m_reply->isRunning())
        m_reply->abort();
    deleteLater();
}

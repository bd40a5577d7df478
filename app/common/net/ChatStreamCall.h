/*
 * The object behind subscribe2: it holds the caller's callbacks, a weak pointer to the context,
 * the running reply and the SSE line parser. The constructor ties it to the context, start sends
 * the request, and the private handlers run from the reply's signals until one ending path sets
 * m_ended.
 */
#pragma once

#include "common/net/SseLineParser.h"

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariantMap>
#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

// One streamed chat-completion request (see subscribe2). Deletes itself when it has ended.
class ChatStreamCall : public QObject
{
    Q_OBJECT
public:
    struct Timeouts
    {
        int connectMs = 30000;
        int silenceMs = 120000; // longest pause between two reads of the stream
    };

    ChatStreamCall(const QObject* context, std::function<void(const QVariantMap&)> onData,
        std::function<void()> onError);

    void start(QNetworkAccessManager* network, const QUrl& url, const QMap<QString, QString>& headers,
        const QByteArray& body);

    // Tests shorten these.
    static Timeouts& timeouts();

private:
    void readAvailable();
    void handleLine(const QByteArray& line);
    void onFinished(QNetworkReply* reply);
    void deliver(const QVariantMap& chunk);
    void callOnData(const QVariantMap& chunk);
    void fail(const QString& reason);
    void end();
    // m_tied tells "no context given" from "context destroyed", since both leave m_context null.
    bool callerGone() const { return m_tied && m_context.isNull(); }

    QPointer<const QObject> m_context;
    bool m_tied;
    std::function<void(const QVariantMap&)> m_onData;
    std::function<void()> m_onError;
    QPointer<QNetworkReply> m_reply;
    SseLineParser m_parser;
    QByteArray m_plainBody;
    bool m_ended = false;
};

#pragma once

#include <QMap>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

// The chat-completion request every AI study aid sends (memory aid, word lookup, quiz): a
// freshly signed token in "Authorization", the prompt both in "messages" and as "content",
// streamed. The key id and the signing secret are service settings (ServiceConfig).
class AiStudyRequest
{
public:
    static inline const QString kModel = QStringLiteral("glm-4-flashx");
    static constexpr qint64 kTokenLifetimeMs = 600000;

    struct Callbacks
    {
        // The text of one completion chunk (may be empty).
        std::function<void(const QString& text)> onText;
        // The end marker arrived: the answer is complete.
        std::function<void()> onEnd;
        // Connection failure, error reply or a stream that broke off.
        std::function<void()> onError;
    };

    // A compact JSON Web Token signed with HMAC-SHA256 over the secret's UTF-8 bytes. Header
    // {"alg":"HS256","sign_type":"SIGN","typ":"JWT"}; claims "api_key", "exp" (nowMs + ten
    // minutes), "timestamp" (nowMs) and "iat" (seconds).
    static QString signedToken(const QString& apiKey, const QString& secret, qint64 nowMs);
    static QMap<QString, QString> headers(const QString& token);
    static QVariantMap body(const QString& prompt);
    // The text of a completion chunk: the "content" of every choice's "delta", in order; nothing
    // for any other event (the end marker, an error reply).
    static std::optional<QString> chunkText(const QVariantMap& event);
    static bool isEndMarker(const QVariantMap& event);

    // Signs a token with the configured key at the current time and streams the answer. When
    // the context is destroyed first, the request is aborted and nothing more is called; with
    // no context the request runs to its end.
    static void send(const QObject* context, const QString& prompt, Callbacks callbacks);
};

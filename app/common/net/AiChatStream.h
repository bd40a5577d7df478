#pragma once

#include <QMap>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <functional>

using ChatDataCallback = std::function<void(const QVariantMap& chunk)>;

// Sends one streamed chat-completion request (POST ServiceConfig::aiHost() +
// "/api/paas/v4/chat/completions") with the caller's headers and the JSON body, and reads the
// server-sent events of the reply as they arrive.
//
// onData gets the decoded JSON object of every "data:" event, in order, and finally the stop
// marker {"stop": 1} when the event "[DONE]" arrives. A reply that is not an event stream (an
// error reply of the service) reaches onData as its JSON object. Every call ends in exactly one
// of: the stop marker, or onError (connection failed, time-out, error status, or the stream
// closed without "[DONE]"). When the context is destroyed first, the request is aborted and
// nothing more is called (nullptr: the stream lives until it ends).
//
// Header values (the Authorization token among them) are never logged.
void subscribe2(const QObject* context, const QMap<QString, QString>& headers, const QVariantMap& body,
    ChatDataCallback onData, std::function<void()> onError);

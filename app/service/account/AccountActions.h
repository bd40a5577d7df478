#pragma once

#include <QString>
#include <QVariantMap>
#include <functional>

class QObject;

// Requests that change the signed-in account on the server, each sent as the session's user.
namespace AccountActions {

// Tells the server the user signs out. ended runs once whatever happened (any result code, an
// expired session, no network), so the local session always ends; not when the context is gone.
void signOut(const QObject* context, std::function<void()> ended);

// Asks the server to delete the account. confirmed runs only when the server answered result
// code 1; any other answer or a failed request leaves the account and the session as they were.
void cancelAccount(const QObject* context, std::function<void()> confirmed);

// Saves the profile's avatar address and user name; done gets whether the server took it and
// the server's text (empty when the request failed: the request has said so).
void updateUserInfo(const QObject* context, const QString& avatar, const QString& userName,
    std::function<void(bool saved, const QString& info)> done);

// result_info of a reply as text, whatever its JSON type.
QString resultInfoText(const QVariantMap& reply);

} // namespace AccountActions

// What the About page's version check shows for the home endpoint's data.
namespace UpdateCheck {

enum class Notice {
    Nothing, // no version record: the check ends silently
    NoUpdate, // the toast that there is no newer version
    Optional, // the version notice, closable by a tap outside it
    Required, // the version notice, closable only by its own controls
};

struct Decision {
    Notice notice = Notice::Nothing;
    QString message;
};

Decision decide(const QVariantMap& data);

} // namespace UpdateCheck

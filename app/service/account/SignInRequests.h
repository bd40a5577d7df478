#pragma once

#include "service/account/LoginSession.h"

#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <functional>
#include <optional>

class QObject;

// The sign-in page's requests to the maker's server and how their replies are read. The
// request layer shows a refused request's result_info itself; what is read here is what the
// page does next.
namespace SignInRequests {

// How the code is sent: by text message to a phone number, or by e-mail.
enum class Channel { Phone, Email };

// A sign-in reply read: the session to store, or the text to show (empty: nothing more to say,
// the refusal's reason was shown already).
struct SignIn {
    std::optional<LoginSession> session;
    QString failure;
};

// The sign-in QR code's page and the state the poll asks about.
struct QrCode {
    int resultCode = 0;
    QUrl url;
    QString state;
};

// Whether a send-code reply says the code went out: result_code 1 as a number.
bool codeSent(const QVariantMap& reply);
// A code or e-mail sign-in reply.
SignIn readCodeSignIn(const QVariantMap& reply);
// A WeChat sign-in reply.
SignIn readWeChatSignIn(const QVariantMap& reply);
QrCode readQrCode(const QVariantMap& reply);

// Each runs its callback only while the context lives; `ended`, `done` and `failed` after a
// failed request as documented.
// Asks for a one-time code; ended(false) when refused or failed.
void sendCode(const QObject* context, Channel channel, const QString& account, std::function<void(bool sent)> ended);
// Signs in with the code; a failed request (the request layer said why) calls failed.
void signInWithCode(const QObject* context, Channel channel, const QString& account, const QString& code,
    std::function<void(const SignIn&)> done, std::function<void()> failed = {});
// Signs in with the code WeChat handed back; failed as above.
void signInWithWeChat(const QObject* context, const QString& wechatCode, std::function<void(const SignIn&)> done,
    std::function<void()> failed = {});
// Asks for a sign-in QR code.
void requestQrCode(const QObject* context, std::function<void(const QrCode&)> done, std::function<void()> failed);

} // namespace SignInRequests

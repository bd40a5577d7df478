#pragma once

#include <QString>
#include <QVariant>
#include <optional>

class Preferences;

// A signed-in user's session: the token sent with every server request and the user id.
struct LoginSession {
    QString token;
    qint64 userId = 0;

    // The session a sign-in reply carries: a map with a non-empty text "token" and an integer
    // "user_id". Anything else gives nothing, so a malformed reply never replaces a session.
    static std::optional<LoginSession> fromData(const QVariant& data);

    // Makes this the current session: the globals sessionToken and sessionUserId, then the
    // preferences "userId" and "authToken", in that order. False when a preference could not be
    // saved (the session still holds for this run).
    bool store(Preferences& sp) const;
};

// The sign-in page's input rules.
namespace LoginRules {

// The whole text is one or more ASCII digits.
bool isNumeric(const QString& text);
// A mainland mobile number as the server takes it: 11 digits.
bool isPhoneNumber(const QString& text);
// Codes pasted from the message arrive doubled (12 characters): only the first 6 are the code.
QString captchaToSend(const QString& code);

} // namespace LoginRules

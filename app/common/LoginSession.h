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

    // The user id as request parameters carry it; empty without one.
    QString userIdText() const { return userId != 0 ? QString::number(userId) : QString(); }
    // Both halves present: what a request on the user's behalf needs.
    bool isSignedIn() const { return !token.isEmpty() && userId != 0; }

    // Makes this the current session, then saves the preferences "userId" and "authToken", in
    // that order. False when a preference could not be saved (the session still holds for this
    // run).
    bool store(Preferences& sp) const;

    // This run's session: loaded from the preferences at start, replaced by a sign-in, emptied
    // by a sign-out. Read and written on the UI thread only.
    static const LoginSession& current();
    static void setCurrent(LoginSession session);
};

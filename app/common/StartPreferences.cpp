/*
 * Moves the stored session into LoginSession at start and after the launch screen, and wipes it at
 * sign-out. Each load starts from the current LoginSession and replaces only the fields whose
 * stored value exists with the right type, then logs whether token and user id are present.
 */
#include "common/StartPreferences.h"

#include "common/Log.h"
#include "common/LoginSession.h"
#include "common/Preferences.h"
#include "common/UserInfoSingleton.h"

namespace {
// The session values themselves never reach the log.
void logSession()
{
    applog::i(QStringLiteral("session: %1, user id %2")
                              .arg(LoginSession::current().token.isEmpty() ? "none" : "present",
                                  LoginSession::current().userId == 0 ? "none" : "present"));
}
}

StartPreferences loadStartPreferences(Preferences& sp)
{
    StartPreferences result;
    result.launchShown = sp.getBool("hasShowLuanch").value_or(false);

    const auto token = sp.getString("authToken");
    LoginSession session = LoginSession::current();
    if (token)
        session.token = *token;
    // A stored token counts even when empty; a userId stored as a non-integer is ignored.
    result.hasSession = token.has_value();

    // Absent or non-bool values get true; a stored false is kept, since getBool then holds a
    // value.
    if (!sp.getBool("backCoverShow"))
        sp.setBool("backCoverShow", true);
    if (!sp.getBool("audioReadAutoToBackEnable"))
        sp.setBool("audioReadAutoToBackEnable", true);
    if (auto v = sp.getInt("userId"))
        session.userId = *v;
    LoginSession::setCurrent(session);

    logSession();
    return result;
}

bool reloadSession(Preferences& sp)
{
    const auto token = sp.getString("authToken");
    LoginSession session = LoginSession::current();
    if (token)
        session.token = *token;
    if (auto id = sp.getInt("userId"))
        session.userId = *id;
    LoginSession::setCurrent(session);
    logSession();
    return token.has_value();
}

void clearSession(Preferences& sp)
{
    sp.remove("authToken");
    sp.remove("userId");
    LoginSession::setCurrent({});
    UserInfoSingleton::getInstance().userName = QString("");
    UserInfoSingleton::getInstance().loadFailure.clear();
}

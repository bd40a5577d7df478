/*
 * Validates sign-in replies into sessions, keeps this run's session in a function-local static and
 * saves it to the preferences.
 */
#include "common/LoginSession.h"

#include "common/Preferences.h"

namespace {
LoginSession& currentSession()
{
    static LoginSession session;
    return session;
}
}

std::optional<LoginSession> LoginSession::fromData(const QVariant& data)
{
    if (data.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap map = data.toMap();
    const QVariant token = map.value(QStringLiteral("token"));
    const QVariant userId = map.value(QStringLiteral("user_id"));
    if (token.typeId() != QMetaType::QString || token.toString().isEmpty())
        return std::nullopt;
    // Accepted ids are Int, LongLong or UInt variants. A ULongLong, or a Double such as 12.0, is
    // refused.
    switch (userId.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
        break;
    default:
        // Decimals, texts and numbers beyond 64 bits are not user ids.
        return std::nullopt;
    }
    return LoginSession { token.toString(), userId.toLongLong() };
}

bool LoginSession::store(Preferences& sp) const
{
    // Set first, so the session holds even when saving fails. Both preferences are written even if
    // the first write fails.
    setCurrent(*this);
    const bool idSaved = sp.setInt(QStringLiteral("userId"), userId);
    const bool tokenSaved = sp.setString(QStringLiteral("authToken"), token);
    return idSaved && tokenSaved;
}

const LoginSession& LoginSession::current() { return currentSession(); }

void LoginSession::setCurrent(LoginSession session) { currentSession() = std::move(session); }

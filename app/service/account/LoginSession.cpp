#include "service/account/LoginSession.h"

#include "common/Global.h"
#include "common/Preferences.h"

#include <QRegularExpression>

std::optional<LoginSession> LoginSession::fromData(const QVariant& data)
{
    if (data.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap map = data.toMap();
    const QVariant token = map.value(QStringLiteral("token"));
    const QVariant userId = map.value(QStringLiteral("user_id"));
    if (token.typeId() != QMetaType::QString || token.toString().isEmpty())
        return std::nullopt;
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
    globals::sessionToken = token;
    globals::sessionUserId = QString::number(userId);
    const bool idSaved = sp.setInt(QStringLiteral("userId"), userId);
    const bool tokenSaved = sp.setString(QStringLiteral("authToken"), token);
    return idSaved && tokenSaved;
}

namespace LoginRules {

bool isNumeric(const QString& text)
{
    static const QRegularExpression digits(QStringLiteral("\\A[0-9]+\\z"));
    return digits.match(text).hasMatch();
}

bool isPhoneNumber(const QString& text)
{
    return text.size() == 11 && isNumeric(text);
}

QString captchaToSend(const QString& code)
{
    return code.size() == 12 ? code.left(6) : code;
}

} // namespace LoginRules

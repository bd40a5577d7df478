/*
 * Checks sign-in input: digits only, 11-digit phone numbers, and halving a doubled pasted code.
 */
#include "service/account/LoginSession.h"

#include <QRegularExpression>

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
    // For example, "123456123456" is sent as "123456".
    return code.size() == 12 ? code.left(6) : code;
}

} // namespace LoginRules

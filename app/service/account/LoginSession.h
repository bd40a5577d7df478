#pragma once

#include "common/LoginSession.h"

#include <QString>

// The sign-in page's input rules.
namespace LoginRules {

// The whole text is one or more ASCII digits.
bool isNumeric(const QString& text);
// A mainland mobile number as the server takes it: 11 digits.
bool isPhoneNumber(const QString& text);
// Codes pasted from the message arrive doubled (12 characters): only the first 6 are the code.
QString captchaToSend(const QString& code);

} // namespace LoginRules

#pragma once

#include <QString>
#include <QUrl>
#include <QVariant>

// What the network code may write to the log. Session tokens, verification codes, keys,
// authorisation values, phone and identity numbers never reach it: map members with such names are masked, and URLs are
// logged without their query (download links may carry signatures there).
namespace netlog {

// Member names whose values are masked, case-insensitively: anything holding "token",
// "captcha", "password", "secret", "authorization", "signature", "key" or "alipay", phone and
// identity-card numbers ("mobile", "phone", "id_card", "idcard", "id_number", "identity"),
// the names "code", "account" and "real_name", and names ending in "_code" (except
// "result_code").
bool isSecretKey(const QString& name);

// A copy of the value with the values of secret members replaced by "***", at any depth.
QVariant redacted(const QVariant& value);

// Compact JSON text of the redacted value, cut to a readable length.
QString toLogText(const QVariant& value);

// Requests and replies of the sign-in endpoints carry the account, the new session and the QR
// sign-in's state (which hands the session to whoever polls with it).
bool isSignInPath(const QString& path);

// What a request's parameters or reply may show in the log: toLogText, except that for the
// sign-in endpoints a map keeps only its result_code and result_info and masks every other member.
QString toLogText(const QString& path, const QVariant& value);

// Scheme, host, port and path only.
QString urlForLog(const QUrl& url);

} // namespace netlog

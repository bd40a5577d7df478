/*
 * Turns request parameters, replies and URLs into log text with secret values masked. isSecretKey
 * judges a member by its name, redacted applies that judgement at every depth of maps and lists,
 * and toLogText serialises the masked copy and caps its length. The path-aware toLogText first
 * masks nearly every member of a sign-in map, then takes the same route. urlForLog keeps nothing
 * after the path.
 */
#include "common/net/NetLog.h"

#include <QJsonDocument>
#include <QJsonValue>

namespace netlog {

namespace {
constexpr qsizetype kMaxLogText = 2000;
}

// The name is lowercased and matched by substring, so "userToken" and "apiKey" are masked. The
// "_code" suffix rule masks "sms_code" but leaves "result_code" readable.
bool isSecretKey(const QString& name)
{
    const QString key = name.toLower();
    static const char* const fragments[]
        = { "token", "captcha", "password", "secret", "authorization", "signature", "key", "alipay",
              // personal numbers: phone numbers and identity-card numbers
              "mobile", "phone", "id_card", "idcard", "id_number", "identity" };
    for (const char* fragment : fragments) {
        if (key.contains(QLatin1String(fragment)))
            return true;
    }
    // Identity-card and payment-account numbers and the names that go with them.
    if (key == QLatin1String("code") || key == QLatin1String("account") || key == QLatin1String("real_name"))
        return true;
    return key.endsWith(QLatin1String("_code")) && key != QLatin1String("result_code");
}

// A secret member's value is replaced whole, even when it is a nested map or list. Other map
// values and every list item are walked recursively, and scalars come back unchanged.
QVariant redacted(const QVariant& value)
{
    if (value.typeId() == QMetaType::QVariantMap) {
        QVariantMap map = value.toMap();
        for (auto it = map.begin(); it != map.end(); ++it)
            it.value() = isSecretKey(it.key()) ? QVariant(QStringLiteral("***")) : redacted(it.value());
        return map;
    }
    if (value.typeId() == QMetaType::QVariantList) {
        QVariantList list = value.toList();
        for (QVariant& item : list)
            item = redacted(item);
        return list;
    }
    return value;
}

QString toLogText(const QVariant& value)
{
    const QVariant safe = redacted(value);
    QString text;
    if (safe.typeId() == QMetaType::QVariantMap || safe.typeId() == QMetaType::QVariantList)
        text = QString::fromUtf8(QJsonDocument::fromVariant(safe).toJson(QJsonDocument::Compact));
    else
        text = QJsonValue::fromVariant(safe).toVariant().toString();
    // A longer text keeps its first 2000 characters plus an ellipsis, so one large reply cannot
    // flood the log.
    if (text.size() > kMaxLogText)
        text = text.left(kMaxLogText) + QStringLiteral("…");
    return text;
}

bool isSignInPath(const QString& path)
{
    static const QStringList paths { QStringLiteral("api/user/sendSms"),
        QStringLiteral("api/user/sendVerificationCode"), QStringLiteral("api/user/smsLogin"),
        QStringLiteral("api/user/emailLogin"), QStringLiteral("api/user/wechatLogin"),
        QStringLiteral("api/wechat/loginQrcode"), QStringLiteral("api/wechat/check") };
    // Drops the query and any leading slashes, so "/api/user/smsLogin?x=1" compares as
    // "api/user/smsLogin". The comparison is exact and case-sensitive.
    QString bare = path.section(QLatin1Char('?'), 0, 0);
    while (bare.startsWith(QLatin1Char('/')))
        bare.remove(0, 1);
    return paths.contains(bare);
}

QString toLogText(const QString& path, const QVariant& value)
{
    if (!isSignInPath(path) || value.typeId() != QMetaType::QVariantMap)
        return toLogText(value);
    QVariantMap map = value.toMap();
    // Only the two status members keep their values here. The masked map still passes through
    // redacted inside toLogText.
    for (auto it = map.begin(); it != map.end(); ++it) {
        if (it.key() != QLatin1String("result_code") && it.key() != QLatin1String("result_info"))
            it.value() = QStringLiteral("***");
    }
    return toLogText(QVariant(map));
}

QString urlForLog(const QUrl& url)
{
    return url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo).toString();
}

} // namespace netlog

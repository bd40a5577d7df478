/*
 * Checks the user-centre reply, copies its profile members into UserInfoSingleton, and loads the
 * profile from the server. store checks the type of every listed member before writing any, so a
 * bad member never leaves a half-written profile. load captures the session token and the context
 * when it starts. Its callbacks record a failure only for that same session, and run loaded or
 * failed only while the context lives, or always when no context was given.
 */
#include "service/account/UserProfile.h"

#include "common/Log.h"
#include "common/UserInfoSingleton.h"
#include "common/Translations.h"
#include "common/net/NetLog.h"
#include "common/net/OfflineMark.h"
#include "common/net/ReplyShape.h"
#include "common/net/Request.h"
#include "common/LoginSession.h"

#include <QPointer>
#include <cmath>

namespace {

enum class Kind { Integer, Text };

bool isAbsent(const QVariant& value)
{
    return !value.isValid() || value.isNull();
}

bool hasKind(const QVariant& value, Kind kind)
{
    // An absent or null member passes for either kind; the writers below turn it into empty text
    // or no value.
    if (isAbsent(value))
        return true;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return kind == Kind::Integer;
    case QMetaType::Double: {
        const double number = value.toDouble();
        // JSON numbers may arrive as doubles: 3.0 counts as an integer, while 3.5 or infinity does
        // not. A double never counts as text.
        return kind == Kind::Integer && std::isfinite(number) && number == std::floor(number);
    }
    case QMetaType::QString:
        return kind == Kind::Text;
    default:
        return false;
    }
}

std::optional<int> integerOf(const QVariant& value)
{
    if (isAbsent(value))
        return std::nullopt;
    return int(value.toLongLong());
}

QString textOf(const QVariant& value)
{
    return isAbsent(value) ? QString() : value.toString();
}

} // namespace

bool UserProfile::store(const QVariant& data)
{
    if (data.typeId() != QMetaType::QVariantMap)
        return false;
    const QVariantMap map = data.toMap();
    static const std::pair<const char*, Kind> members[] = {
        { "id", Kind::Integer },
        { "username", Kind::Text },
        { "mobile", Kind::Text },
        { "avatar", Kind::Text },
        { "is_resource_creator", Kind::Integer },
        { "audit_status", Kind::Integer },
        { "wechat_qr_code", Kind::Text },
        { "invite_code", Kind::Text },
    };
    for (const auto& [name, kind] : members) {
        // id, mobile and invite_code are checked here but never stored below.
        if (!hasKind(map.value(QLatin1String(name)), kind)) {
            applog::i(QStringLiteral("profile member %1 has an unexpected type").arg(QLatin1String(name)));
            return false;
        }
    }
    UserInfoSingleton& user = UserInfoSingleton::getInstance();
    user.userName = textOf(map.value(QStringLiteral("username")));
    user.avatar = textOf(map.value(QStringLiteral("avatar")));
    user.isResourceCreator = integerOf(map.value(QStringLiteral("is_resource_creator")));
    user.auditStatus = integerOf(map.value(QStringLiteral("audit_status")));
    user.wechatQrCode = textOf(map.value(QStringLiteral("wechat_qr_code")));
    return true;
}

bool UserProfile::signedIn()
{
    return LoginSession::current().isSignedIn();
}

void UserProfile::load(const QObject* context, std::function<void()> loaded, std::function<void()> failed)
{
    // Without a session nothing is sent and neither callback runs.
    if (!signedIn())
        return;
    QPointer<const QObject> owner(context);
    // Tells a null context, whose callbacks always run, from one destroyed in the meantime, which
    // QPointer then shows as null.
    const bool tied = context != nullptr;
    const QString session = LoginSession::current().token;
    // A failure recorded for the session it belongs to only: a sign-out meanwhile ends it.
    auto fail = [owner, tied, failed, session](const QString& reason) {
        // The session has changed since the request was sent (signed out, or another user), so the
        // failure is dropped.
        if (LoginSession::current().token != session)
            return;
        UserInfoSingleton::getInstance().loadFailure = reason;
        if ((!tied || owner) && failed)
            failed();
    };
    getRequestResponse(
        context, QStringLiteral("api/user/userCenter"),
        { { QStringLiteral("user_id"), LoginSession::current().userIdText() } },
        [owner, tied, loaded, fail](const QVariantMap& reply) {
            applog::i(QStringLiteral("UserInfoContent:%1").arg(netlog::toLogText(reply)));
            if (!store(reply.value(QStringLiteral("data")))) {
                fail(changeLangeString(QStringLiteral("个人资料加载失败：%1")).arg(ReplyShape::refusedText()));
                return;
            }
            // A stored profile clears any failure left by an earlier load.
            UserInfoSingleton::getInstance().loadFailure.clear();
            if ((!tied || owner) && loaded)
                loaded();
        },
        [fail] {
            // The mark is set from this very reply just before its failure callback: no reply
            // at all is the network's failure, any reply the server's.
            const QString why = OfflineMark::instance()->isOffline()
                ? changeLangeString(QStringLiteral("无法连接服务器，请检查网络后重试"))
                : changeLangeString(QStringLiteral("服务器没有返回资料，请稍后重试"));
            // Both failure paths share the same outer text; only the reason differs.
            fail(changeLangeString(QStringLiteral("个人资料加载失败：%1")).arg(why));
        },
        RequestOrigin::Background);
}

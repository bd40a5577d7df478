/*
 * Sends the account requests through postRequestResponse, each tagged with the session's user id,
 * and turns their replies into callbacks. It also reads the home endpoint's version record into an
 * update notice. Only where a callback takes a success flag does result_code 1 decide the outcome;
 * signOut ignores the reply's content.
 */
#include "service/account/AccountActions.h"

#include "common/net/Request.h"
#include "common/LoginSession.h"

#include <QJsonDocument>
#include <memory>

namespace {

QVariantMap asUser(QVariantMap params)
{
    // insert replaces any user_id already in params, so the session's id is always the one sent.
    params.insert(QStringLiteral("user_id"), LoginSession::current().userIdText());
    return params;
}

int resultCode(const QVariantMap& reply)
{
    // A missing or non-numeric result_code reads as 0, which both callers treat as not succeeded.
    return reply.value(QStringLiteral("result_code")).toInt();
}

} // namespace

void AccountActions::signOut(const QObject* context, std::function<void()> ended)
{
    // The wrappers call exactly one of the two callbacks; both end the session.
    auto end = std::make_shared<std::function<void()>>(std::move(ended));
    postRequestResponse(
        context, QStringLiteral("api/user/logoutAccount"), asUser({}),
        [end](const QVariantMap&) {
            if (*end)
                (*end)();
        },
        [end] {
            if (*end)
                (*end)();
        });
}

void AccountActions::cancelAccount(const QObject* context, std::function<void()> confirmed)
{
    postRequestResponse(
        context, QStringLiteral("api/user/cancelAccount"), asUser({}),
        [confirmed](const QVariantMap& reply) {
            if (resultCode(reply) == 1 && confirmed)
                confirmed();
        },
        [] {});
}

void AccountActions::updateUserInfo(const QObject* context, const QString& avatar, const QString& userName,
    std::function<void(bool saved, const QString& info)> done)
{
    postRequestResponse(
        context, QStringLiteral("api/user/updateUserInfo"),
        asUser({ { QStringLiteral("avatar"), avatar }, { QStringLiteral("username"), userName } }),
        [done](const QVariantMap& reply) {
            if (done)
                done(resultCode(reply) == 1, resultInfoText(reply));
        },
        [done] {
            if (done)
                done(false, QString());
        });
}

QString AccountActions::resultInfoText(const QVariantMap& reply)
{
    const QVariant info = reply.value(QStringLiteral("result_info"));
    // Objects and arrays become compact JSON, e.g. {"code":3}. A missing result_info falls to
    // toString and gives an empty string.
    switch (info.typeId()) {
    case QMetaType::QVariantMap:
    case QMetaType::QVariantList:
        return QString::fromUtf8(QJsonDocument::fromVariant(info).toJson(QJsonDocument::Compact));
    case QMetaType::Bool:
        return info.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    default:
        return info.toString();
    }
}

UpdateCheck::Decision UpdateCheck::decide(const QVariantMap& data)
{
    const QVariant record = data.value(QStringLiteral("version_control"));
    if (record.typeId() != QMetaType::QVariantMap)
        return {};
    const QVariantMap version = record.toMap();
    bool ok = false;
    // ok stays false for a missing or non-numeric status, which then lands on NoUpdate.
    const int status = version.value(QStringLiteral("status")).toInt(&ok);
    const QString message = version.value(QStringLiteral("message")).toString();
    if (ok && status == 1)
        return { Notice::Optional, message };
    if (ok && status == 2)
        return { Notice::Required, message };
    // Any other status, 0 included, means there is no newer version, and the message is dropped.
    return { Notice::NoUpdate, QString() };
}

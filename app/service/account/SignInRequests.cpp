/*
 * Reads sign-in replies into SignIn and QrCode values, and sends the sign-in requests, passing
 * each reply through the matching reader before the page's callback. The readers decide what text,
 * if any, the page still has to show: retryText for an accepted reply without a usable session,
 * otherwise result_info or a fixed text. Phone and e-mail requests share their code and differ
 * only in the endpoint and the name of the account parameter.
 */
#include "service/account/SignInRequests.h"

#include "common/Log.h"
#include "common/Translations.h"
#include "common/net/Request.h"

namespace SignInRequests {

namespace {

// The text of result_info, whatever its JSON type.
QString resultInfoText(const QVariantMap& reply)
{
    const QVariant info = reply.value(QStringLiteral("result_info"));
    // Unlike AccountActions::resultInfoText, objects and arrays are not turned into JSON here;
    // toString gives them as empty text.
    return info.typeId() == QMetaType::Bool ? (info.toBool() ? QStringLiteral("true") : QStringLiteral("false"))
                                            : info.toString();
}

QString retryText() { return changeLangeString(QStringLiteral("登录失败，请重试")); }

std::optional<LoginSession> sessionOf(const QVariant& data)
{
    std::optional<LoginSession> session = LoginSession::fromData(data);
    if (!session)
        applog::i(QStringLiteral("sign-in reply without a usable session"));
    return session;
}

} // namespace

bool codeSent(const QVariantMap& reply)
{
    const QVariant code = reply.value(QStringLiteral("result_code"));
    // A string "1" does not count: {"result_code": "1"} gives false and {"result_code": 1} gives
    // true. A missing code reads as 0.
    return code.typeId() != QMetaType::QString && code.toInt() == 1;
}

SignIn readCodeSignIn(const QVariantMap& reply)
{
    if (!reply.contains(QStringLiteral("data"))) {
        const QString info = resultInfoText(reply);
        // With no data at all, the page shows the server's reason, or the retry text when the
        // server gave none.
        return { std::nullopt, info.isEmpty() ? retryText() : info };
    }
    SignIn read { sessionOf(reply.value(QStringLiteral("data"))), {} };
    // A refused sign-in has had its reason shown already; only an accepted one that carries no
    // usable session needs a word of its own.
    if (!read.session && reply.value(QStringLiteral("result_code")).toInt() == 1)
        read.failure = retryText();
    return read;
}

SignIn readWeChatSignIn(const QVariantMap& reply)
{
    // Unlike the code sign-in, a refused WeChat reply always yields the fixed text "Error".
    if (reply.value(QStringLiteral("result_code")).toInt() != 1)
        return { std::nullopt, QStringLiteral("Error") };
    if (!reply.contains(QStringLiteral("data")))
        return { std::nullopt, resultInfoText(reply) };
    SignIn read { sessionOf(reply.value(QStringLiteral("data"))), {} };
    if (!read.session)
        read.failure = retryText();
    return read;
}

QrCode readQrCode(const QVariantMap& reply)
{
    const QVariantMap data = reply.value(QStringLiteral("data")).toMap();
    // A reply without data yields an empty url and state and keeps only its result code.
    return { reply.value(QStringLiteral("result_code")).toInt(), QUrl(data.value(QStringLiteral("qrcode_url")).toString()),
        data.value(QStringLiteral("state")).toString() };
}

void sendCode(const QObject* context, Channel channel, const QString& account, std::function<void(bool sent)> ended)
{
    // The channel picks both the endpoint and whether the account is sent as mobile or as email.
    const bool phone = channel == Channel::Phone;
    postRequestResponse(
        context, phone ? QStringLiteral("api/user/sendSms") : QStringLiteral("api/user/sendVerificationCode"),
        { { phone ? QStringLiteral("mobile") : QStringLiteral("email"), account } },
        [ended](const QVariantMap& reply) { ended(codeSent(reply)); }, [ended] { ended(false); });
}

void signInWithCode(const QObject* context, Channel channel, const QString& account, const QString& code,
    std::function<void(const SignIn&)> done, std::function<void()> failed)
{
    // The code passes through captchaToSend, so a doubled 12-character paste is sent as its first
    // six characters.
    const bool phone = channel == Channel::Phone;
    postRequestResponse(
        context, phone ? QStringLiteral("api/user/smsLogin") : QStringLiteral("api/user/emailLogin"),
        { { phone ? QStringLiteral("mobile") : QStringLiteral("email"), account },
            { QStringLiteral("captcha"), LoginRules::captchaToSend(code) } },
        [done](const QVariantMap& reply) { done(readCodeSignIn(reply)); },
        [failed] {
            if (failed)
                failed();
        });
}

void signInWithWeChat(const QObject* context, const QString& wechatCode, std::function<void(const SignIn&)> done,
    std::function<void()> failed)
{
    postRequestResponse(
        context, QStringLiteral("api/user/wechatLogin"), { { QStringLiteral("wechat_code"), wechatCode } },
        [done](const QVariantMap& reply) { done(readWeChatSignIn(reply)); },
        [failed] {
            if (failed)
                failed();
        });
}

void requestQrCode(const QObject* context, std::function<void(const QrCode&)> done, std::function<void()> failed)
{
    getRequestResponse(
        context, QStringLiteral("api/wechat/loginQrcode"), {},
        [done](const QVariantMap& reply) {
            const QrCode code = readQrCode(reply);
            // The result code is logged before done runs, whatever its value; done gets the reply
            // even when the code is not 1.
            applog::i(QStringLiteral("QRlogin: result_code %1").arg(code.resultCode));
            done(code);
        },
        [failed] {
            if (failed)
                failed();
        });
}

} // namespace SignInRequests

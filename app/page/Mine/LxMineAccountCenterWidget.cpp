/*
 * Shows the account centre as three rows, for WeChat, Apple and mobile. Each row's label gets its
 * bound state from m_bindInfo, which stays empty until getBanningInfo's first successful reply.
 * While it is empty, WeChat and Apple taps do nothing. A tap on a bound row asks for confirmation,
 * unbinds through the server and reloads the state. An unbound WeChat row only checks whether
 * WeChat is installed, and an unbound Apple row only logs. A WeChat SDK subscriber added in the
 * constructor turns auth codes into bind requests, and the destructor clears the subscribers
 * again.
 */
#include "page/Mine/LxMineAccountCenterWidget.h"

#include "App.h"
#include "common/Global.h"
#include "common/Translations.h"
#include "common/WxSdk.h"
#include "common/net/NetLog.h"
#include "common/net/Request.h"
#include "common/LoginSession.h"
#include "page/Mine/LxMineBandingTelWidget.h"
#include "page/Mine/MineStyle.h"
#include "service/account/AccountActions.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// These keys index the bind-state data and are also sent as the type of an unbind request.
const QString kWeChat = QStringLiteral("wechat");
const QString kApple = QStringLiteral("apple");
const QString kMobile = QStringLiteral("mobile");

} // namespace

LxMineAccountCenterWidget::LxMineAccountCenterWidget(QWidget* parent)
    : PlaceholderPage(QStringLiteral("账号中心"), parent)
{
    setObjectName("LxMineAccountCenterWidget");
    body()->setSpacing(12);
    body()->addSpacing(12);
    m_weChat = MineStyle::row("accountWeChat", QString());
    m_apple = MineStyle::row("accountApple", QString());
    m_phone = MineStyle::row("accountPhone", QString());
    connect(m_weChat, &QPushButton::clicked, this, &LxMineAccountCenterWidget::onWeChatTapped);
    connect(m_apple, &QPushButton::clicked, this, &LxMineAccountCenterWidget::onAppleTapped);
    connect(m_phone, &QPushButton::clicked, this, &LxMineAccountCenterWidget::onPhoneTapped);
    body()->addWidget(m_weChat);
    body()->addWidget(m_apple);
    body()->addWidget(m_phone);
    body()->addStretch(1);
    // Runs before any reply arrives, so each label at first shows only the method's name.
    refresh();

    getBanningInfo();
    QPointer<LxMineAccountCenterWidget> self(this);
    WxSdk::wxIsInstalled(this, [self](std::optional<bool> installed) {
        if (!self)
            return;
        // An unknown answer (nullopt) is stored as not installed.
        self->m_weChatInstalled = installed.value_or(false);
        app().i(QStringLiteral("hasInstallWx:%1").arg(self->m_weChatInstalled ? "true" : "false"));
        self->refresh();
    });
    // The response kind is logged before the checks. Only auth responses with a non-empty code,
    // arriving while the page exists, lead to a bind request.
    WxSdk::fluWx()->addSubscriber(this, [self](const WxResponse& response) {
        app().i(QStringLiteral("weixicode00: %1").arg(response.isAuth ? "auth" : "other"));
        if (!self || !response.isAuth || response.code.isEmpty())
            return;
        self->onWeChatResponse(response.code);
    });
}

LxMineAccountCenterWidget::~LxMineAccountCenterWidget()
{
    // Clears every subscriber of the shared SDK object, which stops the lambda holding self from
    // running again.
    WxSdk::fluWx()->removeAllSubscribers();
}

// For example, {"wechat": {"is_bind": 1}} gives "(已绑定)" for wechat. A missing method or any
// is_bind other than 1 reads as 0 and gives "(未绑定)". With no map at all the result is an empty
// string.
QString LxMineAccountCenterWidget::bindStateText(
    const std::optional<QVariantMap>& bindInfo, const QString& method)
{
    if (!bindInfo)
        return QString();
    return bindInfo->value(method).toMap().value(QStringLiteral("is_bind")).toInt() == 1
        ? QStringLiteral("(已绑定)")
        : QStringLiteral("(未绑定)");
}

bool LxMineAccountCenterWidget::isBound(const QString& method) const
{
    // Same rule as bindStateText, reduced to a bool; it is false before the state arrives.
    return m_bindInfo && m_bindInfo->value(method).toMap().value(QStringLiteral("is_bind")).toInt() == 1;
}

void LxMineAccountCenterWidget::refresh()
{
    // Expects each row made by MineStyle::row to contain a QLabel named rowLabel.
    m_weChat->findChild<QLabel*>("rowLabel")
        ->setText(QStringLiteral("微信 ") + bindStateText(m_bindInfo, kWeChat));
    m_apple->findChild<QLabel*>("rowLabel")
        ->setText(QStringLiteral("Apple账号 ") + bindStateText(m_bindInfo, kApple));
    m_phone->findChild<QLabel*>("rowLabel")
        ->setText(QStringLiteral("手机号 ") + bindStateText(m_bindInfo, kMobile));
}

void LxMineAccountCenterWidget::getBanningInfo()
{
    QPointer<LxMineAccountCenterWidget> self(this);
    getRequestResponse(
        this, QStringLiteral("api/user/accountBindManagement"),
        { { QStringLiteral("user_id"), LoginSession::current().userIdText() } },
        [self](const QVariantMap& reply) {
            // The reply is logged even when the page is already gone.
            app().i(QStringLiteral("content:%1").arg(netlog::toLogText(reply)));
            if (!self)
                return;
            // On failure the server's message is shown and the previous bind state is kept.
            if (reply.value(QStringLiteral("result_code")).toInt() != 1) {
                app().toast(AccountActions::resultInfoText(reply));
                return;
            }
            self->m_bindInfo = reply.value(QStringLiteral("data")).toMap();
            self->refresh();
        },
        [] {});
}

void LxMineAccountCenterWidget::unbind(const QString& type, const QString& title, const QString& text)
{
    QPointer<LxMineAccountCenterWidget> self(this);
    // The request runs only if the user confirms; the text and title are passed in that order.
    app().confirm(
        this,
        [self, type] {
            if (!self)
                return;
            postRequestResponse(
                self, QStringLiteral("api/user/accountAuthorizationUnbind"),
                { { QStringLiteral("user_id"), LoginSession::current().userIdText() }, { QStringLiteral("type"), type } },
                [self](const QVariantMap& reply) {
                    if (reply.value(QStringLiteral("result_code")).toInt() != 1) {
                        // A failed unbind shows this fixed text rather than the server's message.
                        app().toast(QStringLiteral("解绑失败"));
                        return;
                    }
                    app().toast(changeLangeString("解绑成功"));
                    // Reloads the state so the row label changes to unbound.
                    if (self)
                        self->getBanningInfo();
                },
                [] {});
        },
        text, title);
}

void LxMineAccountCenterWidget::onWeChatTapped()
{
    // A tap before the bind state has arrived is ignored.
    if (!m_bindInfo)
        return;
    if (isBound(kWeChat)) {
        unbind(kWeChat, QStringLiteral("解绑微信登录"), QStringLiteral("解绑后不能再使用微信登录此账号"));
        return;
    }
    // Where the SDK is missing the installed check fails and the tap ends here.
    QPointer<LxMineAccountCenterWidget> self(this);
    WxSdk::wxIsInstalled(this, [self](std::optional<bool> installed) {
        // Nothing happens when the check fails, when the page is gone, or when WeChat is
        // installed; only "not installed" gets a log line and a toast.
        if (!self || !installed)
            return;
        if (!*installed) {
            app().i(QStringLiteral("您还没有安装微信"));
            app().toast(QStringLiteral("您还没有安装微信"));
        }
    });
}

void LxMineAccountCenterWidget::onWeChatResponse(const QString& code)
{
    // The code itself is masked in the log.
    app().i(QStringLiteral("weixinresponse.code: ***"));
    QPointer<LxMineAccountCenterWidget> self(this);
    postRequestResponse(
        this, QStringLiteral("api/user/accountBindWechat"),
        { { QStringLiteral("wechat_code"), code }, { QStringLiteral("user_id"), LoginSession::current().userIdText() } },
        [self](const QVariantMap& reply) {
            app().i(QStringLiteral("wechat_login_content:%1").arg(netlog::toLogText(reply)));
            if (reply.value(QStringLiteral("result_code")).toInt() != 1) {
                app().toast(AccountActions::resultInfoText(reply));
                return;
            }
            app().toast(changeLangeString("绑定成功"));
            if (self)
                self->getBanningInfo();
        },
        [] {});
}

void LxMineAccountCenterWidget::onAppleTapped()
{
    if (!m_bindInfo)
        return;
    if (isBound(kApple)) {
        unbind(kApple, QStringLiteral("解绑Apple登录"), QStringLiteral("解绑后不能再使用Apple登录此账号"));
        return;
    }
    banningApple();
}

void LxMineAccountCenterWidget::banningApple()
{
    // Sign in with Apple has no provider on this platform: the request fails before any
    // credential exists, and a failed request ends the tap without a message.
    app().i(QStringLiteral("Sign in with Apple is not available here"));
}

void LxMineAccountCenterWidget::onPhoneTapped()
{
    // Phone taps go straight to the binding page, whether or not a number is bound or the state
    // has loaded.
    app().routerPush(this, new LxMineBandingTelWidget);
}

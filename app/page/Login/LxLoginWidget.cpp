#include "page/Login/LxLoginWidget.h"

#include "App.h"
#include "common/EventBusUtils.h"
#include "common/Global.h"
#include "common/Translations.h"
#include "common/WxSdk.h"
#include "common/net/Request.h"
#include "component/OverlayRoute.h"
#include "page/Login/LoginArt.h"
#include "page/Login/RKLoginShowAgreeMentDialog.h"
#include "page/Login/WxQrDialog.h"
#include "service/account/LoginSession.h"
#include "service/account/WxQrPoll.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

int s_qrLoadDelayMs = 1000;

QLineEdit* makeField(const QString& name, const QString& hint)
{
    auto* field = new QLineEdit;
    field->setObjectName(name);
    field->setPlaceholderText(hint);
    field->setFrame(false);
    field->setFixedHeight(48);
    field->setStyleSheet(
        "QLineEdit { background: transparent; color: #333333; font-size: 15px; border: none; }");
    QPalette palette = field->palette();
    palette.setColor(QPalette::PlaceholderText, QColor("#C9D2EA"));
    field->setPalette(palette);
    return field;
}

QWidget* pill(QWidget* field, QWidget* trailing = nullptr)
{
    auto* box = new QFrame;
    box->setObjectName("loginPill");
    box->setStyleSheet("#loginPill { background: #F5F5F6; border-radius: 24px; }");
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(20, 0, 12, 0);
    row->addWidget(field, 1);
    if (trailing)
        row->addWidget(trailing);
    return box;
}

// The text of result_info, whatever its JSON type.
QString resultInfoText(const QVariantMap& reply)
{
    const QVariant info = reply.value(QStringLiteral("result_info"));
    return info.typeId() == QMetaType::Bool
        ? (info.toBool() ? QStringLiteral("true") : QStringLiteral("false"))
        : info.toString();
}

}

void LxLoginWidget::setCodeTickMsForTesting(int ms)
{
    CodeCountdown::setTickMsForTesting(ms);
}
void LxLoginWidget::setQrLoadDelayMsForTesting(int ms)
{
    s_qrLoadDelayMs = ms;
}

LxLoginWidget::LxLoginWidget(bool isRoot, QWidget* parent)
    : QWidget(parent)
    , m_isRoot(isRoot)
    , m_chinese(globals::uiLanguageCode == QLatin1String("zh"))
    , m_qrPoll(new WxQrPoll(this))
{
    setObjectName("LxLoginWidget");
    connect(&m_countdown, &CodeCountdown::ticked, this, &LxLoginWidget::refresh);
    connect(m_qrPoll, &WxQrPoll::confirmed, this, &LxLoginWidget::onQrConfirmed);

    // Start.
    if (!isChinese()) {
        globals::agreementAccepted = true;
        getDevicePackageInfo();
    }
    if (globals::agreementAccepted) {
        QTimer::singleShot(0, this, [this] {
            WxSdk::initWxSdk();
            addWeiXinSubscribe();
        });
    }

    // Layout.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea;
    scroll->setObjectName("loginScroll");
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setStyleSheet("QScrollArea#loginScroll, QWidget#loginBody { background: transparent; }");
    scroll->viewport()->setAutoFillBackground(false);
    outer->addWidget(scroll);

    auto* body = new QWidget;
    body->setObjectName("loginBody");
    scroll->setWidget(body);
    auto* centre = new QHBoxLayout(body);
    centre->setContentsMargins(24, 0, 24, 0);
    auto* panel = new QWidget;
    panel->setMaximumWidth(360);
    panel->setMinimumWidth(280);
    centre->addWidget(panel);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 48, 0, 24);
    column->setSpacing(0);
    column->addStretch(1);

    auto* heading = new QLabel(isChinese() ? QStringLiteral("手机号登录") : QStringLiteral("Email Sign-in"));
    heading->setObjectName("loginHeading");
    heading->setStyleSheet("color: #202020; font-size: 26px; font-weight: 900; font-style: italic;"
                           " font-family: monospace;");
    column->addWidget(heading);
    column->addSpacing(32);

    m_account = makeField("loginAccount",
        changeLangeString(isChinese() ? QStringLiteral("请输入手机号") : QStringLiteral("请输入邮箱")));
    m_account->setInputMethodHints(isChinese() ? Qt::ImhDigitsOnly : Qt::ImhEmailCharactersOnly);
    connect(m_account, &QLineEdit::textChanged, this, &LxLoginWidget::refresh);
    connect(m_account, &QLineEdit::returnPressed, this, [] { app().i(QStringLiteral("submit ")); });
    column->addWidget(pill(m_account));
    column->addSpacing(16);

    m_code = makeField("loginCode", changeLangeString(QStringLiteral("请输入验证码")));
    m_code->setInputMethodHints(Qt::ImhDigitsOnly);
    m_getCode = new QPushButton;
    m_getCode->setObjectName("loginGetCode");
    m_getCode->setFlat(true);
    m_getCode->setCursor(Qt::PointingHandCursor);
    m_getCode->setStyleSheet(
        "QPushButton { color: #76E00E; font-size: 15px; border: none; background: transparent;"
        " padding: 0 8px; }");
    connect(m_getCode, &QPushButton::clicked, this, &LxLoginWidget::getCode);
    column->addWidget(pill(m_code, m_getCode));
    column->addSpacing(40);

    auto* login = new QPushButton(isChinese() ? QStringLiteral("登录") : QStringLiteral("Log In"));
    login->setObjectName("loginButton");
    login->setFixedHeight(55);
    login->setCursor(Qt::PointingHandCursor);
    login->setStyleSheet(
        "QPushButton { color: #333333; font-size: 18px; font-weight: 600; border: 1px solid #333333;"
        " border-radius: 27px; background: qlineargradient(x1:0, y1:0, x2:1, y2:0,"
        " stop:0 #CAFF6C, stop:1 #9DFF4A); }");
    connect(login, &QPushButton::clicked, this, &LxLoginWidget::onLoginTapped);
    column->addWidget(login);
    column->addSpacing(12);

    auto* skip = new QPushButton(changeLangeString(QStringLiteral("暂不登录")));
    skip->setObjectName("loginSkip");
    skip->setFlat(true);
    skip->setCursor(Qt::PointingHandCursor);
    skip->setStyleSheet(
        "QPushButton { color: #666666; font-size: 14px; border: none; background: transparent; }");
    connect(skip, &QPushButton::clicked, this, &LxLoginWidget::continueWithoutAccount);
    column->addWidget(skip, 0, Qt::AlignHCenter);
    column->addSpacing(40);

    auto* divider = new QHBoxLayout;
    auto hairline = [] {
        auto* line = new QFrame;
        line->setFixedHeight(1);
        line->setStyleSheet("background: rgba(51, 51, 51, 16);");
        return line;
    };
    divider->addWidget(hairline(), 1);
    auto* other = new QLabel(changeLangeString(QStringLiteral("其他方式登录")));
    other->setStyleSheet("color: #999999; font-size: 13px; padding: 0 10px;");
    divider->addWidget(other);
    divider->addWidget(hairline(), 1);
    column->addLayout(divider);
    column->addSpacing(16);

    auto* weChat = new QPushButton;
    weChat->setObjectName("loginWeChat");
    weChat->setIcon(LoginArt::weChat());
    weChat->setIconSize(QSize(44, 44));
    weChat->setFixedSize(48, 48);
    weChat->setFlat(true);
    weChat->setCursor(Qt::PointingHandCursor);
    weChat->setStyleSheet("QPushButton { border: none; background: transparent; }");
    connect(weChat, &QPushButton::clicked, this, &LxLoginWidget::onWeChatTapped);
    column->addWidget(weChat, 0, Qt::AlignHCenter);
    column->addSpacing(24);

    auto* consent = new QHBoxLayout;
    consent->setSpacing(4);
    m_agreement = new QPushButton;
    m_agreement->setObjectName("loginAgreement");
    m_agreement->setFlat(true);
    m_agreement->setIconSize(QSize(16, 16));
    m_agreement->setFixedSize(22, 22);
    m_agreement->setCursor(Qt::PointingHandCursor);
    m_agreement->setStyleSheet("QPushButton { border: none; background: transparent; }");
    connect(m_agreement, &QPushButton::clicked, this, &LxLoginWidget::onAgreementTapped);
    consent->addWidget(m_agreement, 0, Qt::AlignTop);
    auto* terms
        = new QLabel(QStringLiteral("<span style='color:#333333'>%1</span>"
                                    "<a href='agreement' style='color:#357DF5; text-decoration:none'>%2</a>"
                                    "<span style='color:#333333'>%3</span>"
                                    "<a href='privacy' style='color:#357DF5; text-decoration:none'>%4</a>")
                         .arg(changeLangeString(QStringLiteral("我已阅读并同意")).toHtmlEscaped(),
                             changeLangeString(QStringLiteral("《用户协议》")).toHtmlEscaped(),
                             changeLangeString(QStringLiteral("和")).toHtmlEscaped(),
                             changeLangeString(QStringLiteral("《隐私协议》")).toHtmlEscaped()));
    terms->setObjectName("loginTerms");
    terms->setStyleSheet("font-size: 12px;");
    terms->setWordWrap(true); // longer in other languages than the page is wide
    terms->setContentsMargins(0, 2, 0, 0);
    terms->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    connect(terms, &QLabel::linkActivated, this, [this](const QString& link) {
        if (link == QLatin1String("agreement")) {
            app().i(QStringLiteral("进入用户协议～"));
            RKLoginShowAgreeMentDialog::openPage(this, QStringLiteral("/user_agreement"));
        } else {
            app().i(QStringLiteral("进入隐私协议～"));
            RKLoginShowAgreeMentDialog::openPage(this, QStringLiteral("/privacy_policy"));
        }
    });
    consent->addWidget(terms, 1);
    column->addLayout(consent);
    column->addStretch(2);

    m_progress = new QLabel(this);
    m_progress->setObjectName("loginProgress");
    m_progress->setAlignment(Qt::AlignCenter);
    m_progress->setStyleSheet(
        "QLabel#loginProgress { color: white; font-size: 15px; background: rgba(0, 0, 0, 186);"
        " border-radius: 10px; padding: 18px 24px; }");
    m_progress->hide();

    refresh();
}

LxLoginWidget::~LxLoginWidget()
{
    // dispose
    m_countdown.stop();
    m_qrPoll->stop();
    app().i(QStringLiteral("loginPage_disPose"));
    WxSdk::fluWx()->removeAllSubscribers();
    if (m_qrDialog)
        m_qrDialog->close();
}

void LxLoginWidget::refresh()
{
    m_getCode->setText(m_countdown.buttonText(changeLangeString(QStringLiteral("获取验证码"))));
    m_agreement->setIcon(LoginArt::agreement(globals::agreementAccepted));
    update();
}

void LxLoginWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    LoginArt::paintBackground(painter, rect());
}

void LxLoginWidget::mousePressEvent(QMouseEvent* event)
{
    // A tap outside the controls puts the keyboard away.
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
    QWidget::mousePressEvent(event);
}

void LxLoginWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_progress->isVisible())
        m_progress->move((width() - m_progress->width()) / 2, (height() - m_progress->height()) / 2);
}

bool LxLoginWidget::passConsentGate()
{
    if (globals::agreementAccepted)
        return true;
    // The tapped action is not resumed: the user taps again after agreeing.
    QPointer<LxLoginWidget> self(this);
    RKLoginShowAgreeMentDialog::show(this, RKLoginShowAgreeMentDialog::consentText(), [self] {
        if (self)
            self->acceptAgreement();
    });
    // After the dialog, so that the toast shows above its barrier.
    app().toast(changeLangeString(QStringLiteral("请同意用户协议和隐私协议")));
    return false;
}

void LxLoginWidget::acceptAgreement()
{
    getDevicePackageInfo();
    if (!globals::wechatRegistered) {
        WxSdk::initWxSdk();
        addWeiXinSubscribe();
    }
    globals::agreementAccepted = true;
    refresh();
}

void LxLoginWidget::onAgreementTapped()
{
    if (!globals::agreementAccepted) {
        getDevicePackageInfo();
        if (!globals::wechatRegistered) {
            WxSdk::initWxSdk();
            addWeiXinSubscribe();
        }
    }
    globals::agreementAccepted = !globals::agreementAccepted;
    refresh();
}

void LxLoginWidget::getCode()
{
    if (m_countdown.running() || m_codePending) {
        app().i(QStringLiteral("codingcoding123"));
        return;
    }
    const QString account = m_account->text();
    if (isChinese() && !LoginRules::isPhoneNumber(account)) {
        app().toast(changeLangeString(QStringLiteral("请输入正确的手机号～")));
        return;
    }
    const bool chinese = isChinese();
    // The wait starts only once the server said the code went out: a refused or failed request
    // leaves the button free for another try at once.
    m_codePending = true;
    QPointer<LxLoginWidget> self(this);
    const auto ended = [self](bool sent) {
        if (!self)
            return;
        self->m_codePending = false;
        if (sent && !self->m_finished)
            self->m_countdown.start();
        self->refresh();
    };
    postRequestResponse(
        this, chinese ? QStringLiteral("api/user/sendSms") : QStringLiteral("api/user/sendVerificationCode"),
        { { chinese ? QStringLiteral("mobile") : QStringLiteral("email"), account } },
        [chinese, ended](const QVariantMap& reply) {
            const QVariant code = reply.value(QStringLiteral("result_code"));
            const bool sent = code.typeId() != QMetaType::QString && code.toInt() == 1;
            if (sent && !chinese)
                app().toast(QStringLiteral("Code has been sent,check email"));
            ended(sent);
        },
        [ended] { ended(false); });
}

void LxLoginWidget::onLoginTapped()
{
    if (passConsentGate())
        loginBtnDidClicked();
}

void LxLoginWidget::loginBtnDidClicked()
{
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
    const QString account = m_account->text();
    if (isChinese() && !LoginRules::isPhoneNumber(account)) {
        app().toast(changeLangeString(QStringLiteral("请输入正确的手机号")));
        return;
    }
    const QString code = m_code->text();
    if (code.isEmpty()) {
        app().toast(changeLangeString(QStringLiteral("请输入验证码")));
        return;
    }
    const QString captcha = LoginRules::captchaToSend(code);
    const QString path
        = isChinese() ? QStringLiteral("api/user/smsLogin") : QStringLiteral("api/user/emailLogin");
    const QString accountKey = isChinese() ? QStringLiteral("mobile") : QStringLiteral("email");
    postRequestResponse(
        this, path, { { accountKey, account }, { QStringLiteral("captcha"), captcha } },
        [this](const QVariantMap& reply) {
            if (m_finished)
                return;
            if (!reply.contains(QStringLiteral("data"))) {
                const QString info = resultInfoText(reply);
                app().toast(info.isEmpty() ? changeLangeString(QStringLiteral("登录失败，请重试")) : info);
                return;
            }
            // A refused sign-in has had its reason shown already; only an accepted one that
            // carries no usable session needs a word of its own.
            if (!storeSessionAndFinish(reply.value(QStringLiteral("data")))
                && reply.value(QStringLiteral("result_code")).toInt() == 1)
                app().toast(changeLangeString(QStringLiteral("登录失败，请重试")));
        },
        [] {});
}

bool LxLoginWidget::storeSessionAndFinish(const QVariant& data)
{
    const std::optional<LoginSession> session = LoginSession::fromData(data);
    if (!session) {
        app().i(QStringLiteral("sign-in reply without a usable session"));
        return false;
    }
    if (!session->store(app().sp()))
        app().e(QStringLiteral("the session could not be saved: the next start asks to sign in again"));
    // Never the map itself: it holds the token.
    app().i(QStringLiteral("lofin_dataMap: user %1").arg(session->userId));
    finish();
    return true;
}

void LxLoginWidget::finish()
{
    m_finished = true;
    m_countdown.stop();
    m_qrPoll->stop();
    if (m_isRoot)
        EventBusUtils::getInstance()->fire(EventFn(Events::loginBack));
    else
        App::routerPop(this);
}

void LxLoginWidget::continueWithoutAccount()
{
    if (m_isRoot)
        EventBusUtils::getInstance()->fire(EventFn(Events::loginBack));
    else
        App::routerPop(this);
}

void LxLoginWidget::showProgress(const QString& text)
{
    m_progress->setText(text);
    m_progress->adjustSize();
    m_progress->move((width() - m_progress->width()) / 2, (height() - m_progress->height()) / 2);
    m_progress->show();
    m_progress->raise();
}

void LxLoginWidget::hideProgress()
{
    m_progress->hide();
}

void LxLoginWidget::onWeChatTapped()
{
    if (!passConsentGate())
        return;
    if (!globals::wechatRegistered)
        WxSdk::initWxSdk();
    addWeiXinSubscribe();
    wxQRLogin();
}

void LxLoginWidget::addWeiXinSubscribe()
{
    QPointer<LxLoginWidget> self(this);
    WxSdk::wxIsInstalled(this, [self](std::optional<bool> installed) {
        if (!self)
            return;
        self->m_weChatInstalled = installed.value_or(false);
        app().i(QStringLiteral("hasInstallWx:%1").arg(self->m_weChatInstalled ? "true" : "false"));
        self->refresh();
    });
    WxSdk::fluWx()->addSubscriber(this, [this](const WxResponse& response) {
        app().i(QStringLiteral("weixicode00: %1").arg(response.isAuth ? "auth" : "other"));
        if (!response.isAuth || response.code.isEmpty())
            return;
        // The code is a credential: logged only as present.
        app().i(QStringLiteral("weixinresponse.code: ***"));
        postRequestResponse(
            this, QStringLiteral("api/user/wechatLogin"),
            { { QStringLiteral("wechat_code"), response.code } },
            [this](const QVariantMap& reply) {
                if (m_finished)
                    return;
                if (reply.value(QStringLiteral("result_code")).toInt() != 1) {
                    app().toast(QStringLiteral("Error"));
                    return;
                }
                if (!reply.contains(QStringLiteral("data"))) {
                    app().toast(resultInfoText(reply));
                    return;
                }
                if (!storeSessionAndFinish(reply.value(QStringLiteral("data"))))
                    app().toast(changeLangeString(QStringLiteral("登录失败，请重试")));
            },
            [] {});
    });
}

void LxLoginWidget::wxQRLogin()
{
    showProgress(changeLangeString(QStringLiteral("获取登录二维码")));
    getRequestResponse(
        this, QStringLiteral("api/wechat/loginQrcode"), {},
        [this](const QVariantMap& reply) {
            hideProgress();
            app().i(QStringLiteral("QRlogin: result_code %1")
                        .arg(reply.value(QStringLiteral("result_code")).toInt()));
            const QVariantMap data = reply.value(QStringLiteral("data")).toMap();
            const QUrl url(data.value(QStringLiteral("qrcode_url")).toString());
            const QString state = data.value(QStringLiteral("state")).toString();
            if (m_finished)
                return;
            closeQrDialog();
            if (!WxQrDialog::isAllowedAddress(url)) {
                app().toast(changeLangeString(QStringLiteral("登录失败，请重试")));
                return;
            }
            m_qrPoll->start(state);
            auto* box = new WxQrDialog;
            box->loadQrPage(url, s_qrLoadDelayMs);
            m_qrDialog = app().dialog(this, box, true);
            // The poll belongs to its dialog: closing the dialog ends it.
            QPointer<OverlayRoute> route = m_qrDialog;
            connect(m_qrDialog, &OverlayRoute::closed, this, [this, route] {
                if (m_qrDialog == route)
                    m_qrPoll->stop();
            });
        },
        [this] { hideProgress(); });
}

void LxLoginWidget::closeQrDialog()
{
    m_qrPoll->stop();
    if (m_qrDialog)
        m_qrDialog->close();
    m_qrDialog = nullptr;
}

void LxLoginWidget::onQrConfirmed(const QVariantMap& user)
{
    if (m_finished)
        return;
    const std::optional<LoginSession> session = LoginSession::fromData(user);
    closeQrDialog();
    if (!session) {
        app().toast(changeLangeString(QStringLiteral("登录失败，请重试")));
        return;
    }
    storeSessionAndFinish(user);
}

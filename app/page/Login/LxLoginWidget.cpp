/*
 * Runs the sign-in page: a code sent to a phone or e-mail and then submitted with it, or a WeChat
 * QR code polled until it is confirmed. Both paths sit behind a consent gate kept in
 * globals::agreementAccepted. Replies and QR confirmations end in storeSessionAndFinish and
 * finish, and m_finished stops a later reply from finishing twice. Failed requests call
 * offerWayWithoutAccount, which reveals the skip button only while OfflineMark reports offline.
 * refresh runs after each state change to redraw the code button's countdown text and the consent
 * tick.
 */
#include "page/Login/LxLoginWidget.h"
#include "common/net/OfflineMark.h"

#include "App.h"
#include "common/EventBusUtils.h"
#include "common/Global.h"
#include "common/Translations.h"
#include "common/WxSdk.h"
#include "component/LookColours.h"
#include "component/OverlayRoute.h"
#include "page/Login/LoginArt.h"
#include "page/Login/LoginConsentRow.h"
#include "page/Login/LoginForm.h"
#include "page/Login/RKLoginShowAgreeMentDialog.h"
#include "page/Login/WxQrDialog.h"
#include "service/account/LoginSession.h"
#include "service/account/SignInRequests.h"
#include "service/account/WxQrPoll.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Milliseconds between opening the QR dialog and loading its page. It is file-wide so that a test
// setting it affects every later page.
int s_qrLoadDelayMs = 1000;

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
        // Outside "zh", no consent is asked. It counts as given at once, so passConsentGate lets
        // taps through.
        globals::agreementAccepted = true;
        getDevicePackageInfo();
    }
    if (globals::agreementAccepted) {
        // Deferred to the event loop so the WeChat setup runs after construction. With this as the
        // context, the call is dropped if the page is destroyed first.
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
    // The viewport stops filling itself, so the background drawn in paintEvent shows through the
    // scroll area.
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
    // With stretch 1 above and stretch 2 below, the spare height splits 1:2, so the form sits a
    // third of the way down rather than centred.
    column->addStretch(1);

    auto* heading = new QLabel(isChinese() ? QStringLiteral("手机号登录") : QStringLiteral("Email Sign-in"));
    heading->setObjectName("loginHeading");
    heading->setStyleSheet("color: " LOOK_TEXT_STRONG
                           "; font-size: 26px; font-weight: 900; font-style: italic;"
                           " font-family: monospace;");
    column->addWidget(heading);
    column->addSpacing(32);

    m_account = LoginForm::field("loginAccount",
        changeLangeString(isChinese() ? QStringLiteral("请输入手机号") : QStringLiteral("请输入邮箱")));
    // These are hints only: they shape an on-screen keyboard but do not limit what can be typed.
    m_account->setInputMethodHints(isChinese() ? Qt::ImhDigitsOnly : Qt::ImhEmailCharactersOnly);
    connect(m_account, &QLineEdit::textChanged, this, &LxLoginWidget::refresh);
    connect(m_account, &QLineEdit::returnPressed, this, [] { app().i(QStringLiteral("submit ")); });
    column->addWidget(LoginForm::pill(m_account));
    column->addSpacing(16);

    m_code = LoginForm::field("loginCode", changeLangeString(QStringLiteral("请输入验证码")));
    m_code->setInputMethodHints(Qt::ImhDigitsOnly);
    m_getCode = new QPushButton;
    m_getCode->setObjectName("loginGetCode");
    m_getCode->setFlat(true);
    m_getCode->setCursor(Qt::PointingHandCursor);
    m_getCode->setStyleSheet(
        "QPushButton { color: " LOOK_GREEN_DARK "; font-size: 15px; border: none; background: transparent;"
        " padding: 0 8px; }");
    connect(m_getCode, &QPushButton::clicked, this, &LxLoginWidget::getCode);
    column->addWidget(LoginForm::pill(m_code, m_getCode));
    column->addSpacing(40);

    auto* login = new QPushButton(isChinese() ? QStringLiteral("登录") : QStringLiteral("Log In"));
    login->setObjectName("loginButton");
    login->setFixedHeight(55);
    login->setCursor(Qt::PointingHandCursor);
    login->setStyleSheet(
        "QPushButton { color: " LOOK_TEXT
        "; font-size: 18px; font-weight: 600; border: 1px solid " LOOK_TEXT ";"
        " border-radius: 27px; background: qlineargradient(x1:0, y1:0, x2:1, y2:0,"
        " stop:0 " LOOK_GREEN_LIGHT ", stop:1 " LOOK_GREEN "); }");
    connect(login, &QPushButton::clicked, this, &LxLoginWidget::onLoginTapped);
    column->addWidget(login);
    column->addSpacing(12);

    m_skip = new QPushButton(changeLangeString(QStringLiteral("暂不登录")));
    m_skip->setObjectName("loginSkip");
    m_skip->setFlat(true);
    m_skip->setCursor(Qt::PointingHandCursor);
    m_skip->setStyleSheet(
        "QPushButton { color: " LOOK_TEXT_SECONDARY
        "; font-size: 14px; border: none; background: transparent; }");
    connect(m_skip, &QPushButton::clicked, this, &LxLoginWidget::continueWithoutAccount);
    // Signing in is the way in; going on without an account is offered once the server proved
    // out of reach.
    m_skip->hide();
    column->addWidget(m_skip, 0, Qt::AlignHCenter);
    column->addSpacing(40);

    column->addWidget(LoginForm::otherWaysDivider());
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

    m_consent = new LoginConsentRow;
    connect(m_consent, &LoginConsentRow::tickTapped, this, &LxLoginWidget::onAgreementTapped);
    // Any href other than "agreement" opens the privacy page.
    connect(m_consent, &LoginConsentRow::linkTapped, this, [this](const QString& link) {
        if (link == QLatin1String("agreement")) {
            app().i(QStringLiteral("进入用户协议～"));
            RKLoginShowAgreeMentDialog::openPage(this, QStringLiteral("/user_agreement"));
        } else {
            app().i(QStringLiteral("进入隐私协议～"));
            RKLoginShowAgreeMentDialog::openPage(this, QStringLiteral("/privacy_policy"));
        }
    });
    column->addWidget(m_consent);
    column->addStretch(2);

    // A child of the page itself, not of the column, so it floats over the form. Its position is
    // set by hand in showProgress and resizeEvent.
    m_progress = new QLabel(this);
    m_progress->setObjectName("loginProgress");
    m_progress->setAlignment(Qt::AlignCenter);
    m_progress->setStyleSheet(
        "QLabel#loginProgress { color: white; font-size: 15px; background: " LOOK_VEIL ";"
        " border-radius: 10px; padding: 18px 24px; }");
    m_progress->hide();

    // Sets the code button text and the tick icon before the page is first shown.
    refresh();
}

LxLoginWidget::~LxLoginWidget()
{
    // dispose
    m_countdown.stop();
    // The countdown and the poll are stopped so that no tick or confirmation reaches a page being
    // destroyed. removeAllSubscribers drops the WeChat callback that addWeiXinSubscribe registered
    // with this captured.
    m_qrPoll->stop();
    app().i(QStringLiteral("loginPage_disPose"));
    WxSdk::fluWx()->removeAllSubscribers();
    // m_qrDialog is a QPointer, so it is null if the dialog was already destroyed.
    if (m_qrDialog)
        m_qrDialog->close();
}

void LxLoginWidget::refresh()
{
    // CodeCountdown gets the plain label and decides from it the text shown, whether idle or
    // counting.
    m_getCode->setText(m_countdown.buttonText(changeLangeString(QStringLiteral("获取验证码"))));
    m_consent->showAccepted(globals::agreementAccepted);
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
    // Passed on so the base class still handles the press.
    QWidget::mousePressEvent(event);
}

void LxLoginWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Re-centred only while shown, because showProgress centres it again each time it appears.
    if (m_progress->isVisible())
        m_progress->move((width() - m_progress->width()) / 2, (height() - m_progress->height()) / 2);
}

bool LxLoginWidget::passConsentGate()
{
    if (globals::agreementAccepted)
        return true;
    // The tapped action is not resumed: the user taps again after agreeing.
    QPointer<LxLoginWidget> self(this);
    // The dialog can outlive the page. Through the QPointer, the agree callback does nothing once
    // the page is gone.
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
    // The same setup as ticking the box, except that the flag is always set to true here rather
    // than toggled.
    getDevicePackageInfo();
    // Skipped when WeChat is already registered, so the SDK is not set up again.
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
    // A toggle: a second tap withdraws consent. The setup above runs only on the change from off
    // to on.
    globals::agreementAccepted = !globals::agreementAccepted;
    refresh();
}

void LxLoginWidget::getCode()
{
    // Taps during the countdown are ignored, so at most one code goes out per countdown.
    if (m_countdown.running()) {
        app().i(QStringLiteral("codingcoding123"));
        return;
    }
    const QString account = m_account->text();
    // Only phone numbers are checked here. In the e-mail channel the address is passed to sendCode
    // without a check.
    if (isChinese() && !LoginRules::isPhoneNumber(account)) {
        app().toast(changeLangeString(QStringLiteral("请输入正确的手机号～")));
        return;
    }
    // Copied into the lambda so that the e-mail toast can still show after the page is gone.
    const bool chinese = isChinese();
    QPointer<LxLoginWidget> self(this);
    SignInRequests::sendCode(this, chinese ? SignInRequests::Channel::Phone : SignInRequests::Channel::Email, account,
        [chinese, self](bool sent) {
            if (sent && !chinese)
                app().toast(QStringLiteral("Code has been sent,check email"));
            if (!self)
                return;
            // The request's own failure toast has been shown; the countdown goes on.
            if (!sent)
                self->offerWayWithoutAccount();
            self->refresh();
        });
    // The wait starts as the request goes out, not when it is answered: one tap sends one code
    // however slow the server is.
    m_countdown.start();
    refresh();
}

void LxLoginWidget::onLoginTapped()
{
    if (passConsentGate())
        loginBtnDidClicked();
}

void LxLoginWidget::loginBtnDidClicked()
{
    // Clearing focus puts the keyboard away before the request goes out.
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
    const QString account = m_account->text();
    if (isChinese() && !LoginRules::isPhoneNumber(account)) {
        app().toast(changeLangeString(QStringLiteral("请输入正确的手机号")));
        return;
    }
    const QString code = m_code->text();
    // Only emptiness is checked; the code itself goes to the server.
    if (code.isEmpty()) {
        app().toast(changeLangeString(QStringLiteral("请输入验证码")));
        return;
    }
    // The first callback takes the reply, which holds a session or a failure text. The second runs
    // when the request failed and may reveal "暂不登录".
    SignInRequests::signInWithCode(this, isChinese() ? SignInRequests::Channel::Phone : SignInRequests::Channel::Email,
        account, code, [this](const SignInRequests::SignIn& reply) { signedIn(reply); },
        [this] { offerWayWithoutAccount(); });
}

void LxLoginWidget::signedIn(const SignInRequests::SignIn& reply)
{
    // Drops a reply that arrives after another path (code, WeChat or QR) has already finished the
    // page.
    if (m_finished)
        return;
    // A reply with neither a session nor a failure text shows nothing.
    if (reply.session)
        storeSessionAndFinish(*reply.session);
    else if (!reply.failure.isEmpty())
        app().toast(reply.failure);
}

void LxLoginWidget::storeSessionAndFinish(const LoginSession& session)
{
    // A failed save still finishes, so the user is in for this run. Only the next start asks
    // again.
    if (!session.store(app().sp()))
        app().e(QStringLiteral("the session could not be saved: the next start asks to sign in again"));
    // Never the map itself: it holds the token.
    app().i(QStringLiteral("lofin_dataMap: user %1").arg(session.userId));
    finish();
}

void LxLoginWidget::finish()
{
    // Set first so that any reply arriving during the navigation below is ignored.
    m_finished = true;
    m_countdown.stop();
    m_qrPoll->stop();
    // A root page has no route to pop, so it tells the start page through the event bus instead.
    if (m_isRoot)
        EventBusUtils::getInstance()->fire(EventFn(Events::loginBack));
    else
        App::routerPop(this);
}

void LxLoginWidget::offerWayWithoutAccount()
{
    // A refusal came from the server: signing in is still the way, so nothing more is offered.
    if (OfflineMark::instance()->isOffline())
        m_skip->show();
}

// Uses isHidden, not isVisible, so this is true once shown, even while the page itself is not on
// screen.
bool LxLoginWidget::offersWayWithoutAccount() const { return !m_skip->isHidden(); }

// The same exit as finish, but no session is stored, m_finished stays false and the countdown and
// poll are not stopped.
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
    // adjustSize fits the label to the new text before centring. For example, a 200 by 60 label on
    // a 400 by 800 page goes to (100, 370).
    m_progress->adjustSize();
    m_progress->move((width() - m_progress->width()) / 2, (height() - m_progress->height()) / 2);
    m_progress->show();
    // raise keeps it on top of the page's other children.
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
    // Sets up the SDK here too, for a run where consent was given without it being registered yet.
    if (!globals::wechatRegistered)
        WxSdk::initWxSdk();
    addWeiXinSubscribe();
    wxQRLogin();
}

void LxLoginWidget::addWeiXinSubscribe()
{
    QPointer<LxLoginWidget> self(this);
    // The install check answers later, and an unknown answer counts as not installed.
    WxSdk::wxIsInstalled(this, [self](std::optional<bool> installed) {
        if (!self)
            return;
        self->m_weChatInstalled = installed.value_or(false);
        app().i(QStringLiteral("hasInstallWx:%1").arg(self->m_weChatInstalled ? "true" : "false"));
        self->refresh();
    });
    // Only auth responses that carry a code go on, and the code is traded on the server for a
    // session through the same signedIn path as the phone code.
    WxSdk::fluWx()->addSubscriber(this, [this](const WxResponse& response) {
        app().i(QStringLiteral("weixicode00: %1").arg(response.isAuth ? "auth" : "other"));
        if (!response.isAuth || response.code.isEmpty())
            return;
        // The code is a credential: logged only as present.
        app().i(QStringLiteral("weixinresponse.code: ***"));
        SignInRequests::signInWithWeChat(
            this, response.code, [this](const SignInRequests::SignIn& reply) { signedIn(reply); },
            [this] { offerWayWithoutAccount(); });
    });
}

void LxLoginWidget::wxQRLogin()
{
    // Shown until requestQrCode answers, either way.
    showProgress(changeLangeString(QStringLiteral("获取登录二维码")));
    SignInRequests::requestQrCode(
        this,
        [this](const SignInRequests::QrCode& code) {
            // Hidden in both outcomes, before the m_finished check.
            hideProgress();
            if (m_finished)
                return;
            // Any earlier dialog and its poll are closed first, so only one QR session runs at a
            // time.
            closeQrDialog();
            // The address is checked before polling starts, so a refused address leaves nothing
            // running.
            if (!WxQrDialog::isAllowedAddress(code.url)) {
                app().toast(changeLangeString(QStringLiteral("登录失败，请重试")));
                return;
            }
            // Polling starts at once, while the page itself loads s_qrLoadDelayMs later.
            m_qrPoll->start(code.state);
            auto* box = new WxQrDialog;
            box->loadQrPage(code.url, s_qrLoadDelayMs);
            m_qrDialog = app().dialog(this, box, true);
            // The poll belongs to its dialog: closing the dialog ends it.
            QPointer<OverlayRoute> route = m_qrDialog;
            connect(m_qrDialog, &OverlayRoute::closed, this, [this, route] {
                // A closed signal from an earlier dialog must not stop the poll of the current
                // one, so the route is compared first.
                if (m_qrDialog == route)
                    m_qrPoll->stop();
            });
        },
        [this] {
            hideProgress();
            offerWayWithoutAccount();
        });
}

void LxLoginWidget::closeQrDialog()
{
    // The poll is stopped directly because the closed handler stops it only when the route still
    // matches m_qrDialog.
    m_qrPoll->stop();
    if (m_qrDialog)
        m_qrDialog->close();
    // Cleared even if close left the object alive, so the next QR login treats no dialog as open.
    m_qrDialog = nullptr;
}

void LxLoginWidget::onQrConfirmed(const QVariantMap& user)
{
    if (m_finished)
        return;
    const std::optional<LoginSession> session = LoginSession::fromData(user);
    // The dialog is closed whether or not the data made a session.
    closeQrDialog();
    if (!session) {
        app().toast(changeLangeString(QStringLiteral("登录失败，请重试")));
        return;
    }
    storeSessionAndFinish(*session);
}

#pragma once

#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <QWidget>

#include "component/OverlayRoute.h"
#include "service/account/CodeCountdown.h"
#include "service/account/SignInRequests.h"

class LoginConsentRow;
class QLabel;
class QLineEdit;
class QPushButton;
class WxQrPoll;
class WxQrDialog;

// The sign-in page: a one-time code sent to a phone number (UI language "zh") or to an e-mail
// address (every other language), or a WeChat QR code, once the user has accepted the user
// agreement and the privacy policy. A sign-in stores the session and then tells the start page
// ("loginBack") when the page is its root, or closes the page.
//
// "暂不登录" is shown once a sign-in request (a code, or WeChat) could not reach the server; it
// leads on without an account for this run, so a user with no network still gets to the
// collection on their own disk. Nothing is stored and the next start asks again.
class LxLoginWidget : public QWidget {
    Q_OBJECT
public:
    explicit LxLoginWidget(bool isRoot = false, QWidget* parent = nullptr);
    ~LxLoginWidget() override;

    bool isRoot() const { return m_isRoot; }
    int codeCountdown() const { return m_countdown.secondsLeft(); }
    bool codeCountdownRunning() const { return m_countdown.running(); }
    WxQrPoll* qrPoll() const { return m_qrPoll; }
    OverlayRoute* qrDialog() const { return m_qrDialog; }

    // Taps.
    void getCode();
    void onLoginTapped();
    void onWeChatTapped();
    void onAgreementTapped();
    void continueWithoutAccount();
    // Whether "暂不登录" is shown.
    bool offersWayWithoutAccount() const;

    // The sign-in itself, after the consent gate.
    void loginBtnDidClicked();
    void wxQRLogin();
    void addWeiXinSubscribe();

    // The countdown's one-second step; tests shorten it.
    static void setCodeTickMsForTesting(int ms);
    // The QR page loads this long after its dialog opened (one second).
    static void setQrLoadDelayMsForTesting(int ms);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool isChinese() const { return m_chinese; }
    // False (and the toast and consent dialog shown) while the agreement is not accepted.
    bool passConsentGate();
    void acceptAgreement();
    void refresh();
    void showProgress(const QString& text);
    void hideProgress();
    void onQrConfirmed(const QVariantMap& user);
    void closeQrDialog();
    // A sign-in reply: stores its session and leaves the page, or says why not.
    void signedIn(const SignInRequests::SignIn& reply);
    // Makes the session the current one and leaves the page.
    void storeSessionAndFinish(const LoginSession& session);
    void finish();
    // After a failed sign-in request: shows "暂不登录" when the server was out of reach.
    void offerWayWithoutAccount();

    const bool m_isRoot;
    const bool m_chinese;
    bool m_finished = false;
    CodeCountdown m_countdown;
    bool m_weChatInstalled = false;
    WxQrPoll* m_qrPoll;
    QPointer<OverlayRoute> m_qrDialog;

    QLineEdit* m_account;
    QLineEdit* m_code;
    QPushButton* m_getCode;
    QPushButton* m_skip;
    LoginConsentRow* m_consent;
    QLabel* m_progress;
};

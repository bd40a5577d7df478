/*
 * Builds the phone-binding page from two rounded "pill" fields, a get-code button driven by a
 * CodeCountdown, and a bind button. getCode checks the number, asks the server for an SMS whatever
 * the reply, and starts the countdown. bandingTelPhone checks the number and a non-empty code,
 * posts the binding, and on success leaves the page through the router. Each countdown tick and
 * each text change runs refresh, which rewrites only the code button's label.
 */
#include "page/Mine/LxMineBandingTelWidget.h"

#include "App.h"
#include "common/Global.h"
#include "common/Translations.h"
#include "common/net/NetLog.h"
#include "common/net/Request.h"
#include "component/LookColours.h"
#include "service/account/LoginSession.h"
#include "service/account/AccountActions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {


// Makes a frameless, transparent line edit 48 pixels high with the given object name and hint.
QLineEdit* field(const QString& name, const QString& hint)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    edit->setPlaceholderText(hint);
    edit->setFrame(false);
    edit->setFixedHeight(48);
    edit->setStyleSheet(
        "QLineEdit { background: transparent; color: " LOOK_TEXT "; font-size: 15px; border: none; }");
    return edit;
}

// Wraps content in a rounded white box; the content takes the spare width and an optional trailing
// widget sits on its right.
QWidget* pill(QWidget* content, QWidget* trailing = nullptr)
{
    auto* box = new QFrame;
    box->setObjectName("bindPill");
    box->setStyleSheet("#bindPill { background: white; border-radius: 24px; }");
    auto* line = new QHBoxLayout(box);
    line->setContentsMargins(20, 0, 12, 0);
    line->addWidget(content, 1);
    if (trailing)
        line->addWidget(trailing);
    return box;
}

} // namespace

// Forwards to CodeCountdown's static, as the creator form does.
void LxMineBandingTelWidget::setCodeTickMsForTesting(int ms)
{
    CodeCountdown::setTickMsForTesting(ms);
}

LxMineBandingTelWidget::LxMineBandingTelWidget(QWidget* parent)
    : PlaceholderPage(QStringLiteral("绑定手机号"), parent)
{
    setObjectName("LxMineBandingTelWidget");
    connect(&m_countdown, &CodeCountdown::ticked, this, &LxMineBandingTelWidget::refresh);
    body()->setSpacing(16);
    body()->addSpacing(24);
    auto* heading = new QLabel(QStringLiteral("绑定手机号"));
    heading->setStyleSheet("color: " LOOK_TEXT_STRONG "; font-size: 24px; font-weight: 800;");
    body()->addWidget(heading);
    body()->addSpacing(8);

    m_phone = field("bindPhone", QStringLiteral("请输入手机号"));
    m_phone->setInputMethodHints(Qt::ImhDigitsOnly);
    // Refresh reads only the countdown, so typing here does not change the button's text.
    connect(m_phone, &QLineEdit::textChanged, this, &LxMineBandingTelWidget::refresh);
    body()->addWidget(pill(m_phone));

    m_code = field("bindCode", QStringLiteral("请输入验证码"));
    m_code->setInputMethodHints(Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    connect(m_code, &QLineEdit::textChanged, this, &LxMineBandingTelWidget::refresh);
    m_getCode = new QPushButton;
    m_getCode->setObjectName("bindGetCode");
    m_getCode->setFlat(true);
    m_getCode->setCursor(Qt::PointingHandCursor);
    m_getCode->setStyleSheet(
        "QPushButton { color: " LOOK_GREEN_DARK "; font-size: 15px; border: none; background: transparent;"
        " padding: 0 8px; }");
    connect(m_getCode, &QPushButton::clicked, this, &LxMineBandingTelWidget::getCode);
    body()->addWidget(pill(m_code, m_getCode));
    body()->addSpacing(24);

    auto* bind = new QPushButton(QStringLiteral("绑定"));
    bind->setObjectName("bindSubmit");
    bind->setFixedHeight(52);
    bind->setCursor(Qt::PointingHandCursor);
    bind->setStyleSheet(
        "QPushButton { color: " LOOK_TEXT
        "; font-size: 17px; font-weight: 600; border: 1px solid " LOOK_TEXT ";"
        " border-radius: 26px; background: qlineargradient(x1:0, y1:0, x2:1, y2:0,"
        " stop:0 " LOOK_GREEN_LIGHT ", stop:1 " LOOK_GREEN "); }");
    connect(bind, &QPushButton::clicked, this, &LxMineBandingTelWidget::bandingTelPhone);
    body()->addWidget(bind);
    body()->addStretch(1);
    refresh();
}

void LxMineBandingTelWidget::refresh()
{
    m_getCode->setText(m_countdown.buttonText(QStringLiteral("获取验证码")));
}

// A click on the page outside the fields drops focus from whichever widget holds it, then normal
// handling continues.
void LxMineBandingTelWidget::mousePressEvent(QMouseEvent* event)
{
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
    PlaceholderPage::mousePressEvent(event);
}

void LxMineBandingTelWidget::getCode()
{
    // A tap while the countdown runs only writes a log line.
    if (m_countdown.running()) {
        app().i(QStringLiteral("codingcoding123"));
        return;
    }
    const QString phone = m_phone->text();
    // Unlike the creator form, this check applies in every interface language.
    if (!LoginRules::isPhoneNumber(phone)) {
        app().toast(changeLangeString("请输入正确的手机号～"));
        return;
    }
    // The reply is ignored, and the countdown starts whatever the server answers.
    postRequestResponse(
        this, QStringLiteral("api/user/sendSms"), { { QStringLiteral("mobile"), phone } },
        [](const QVariantMap&) {}, [] {});
    m_countdown.start();
}

void LxMineBandingTelWidget::bandingTelPhone()
{
    // Focus is dropped before the checks, as a click on the page would do.
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
    const QString phone = m_phone->text();
    // Checks run in order, number first and then a non-empty code; the first one that fails shows
    // its toast and stops.
    if (!LoginRules::isPhoneNumber(phone)) {
        app().toast(QStringLiteral("请输入正确的手机号"));
        return;
    }
    const QString code = m_code->text();
    if (code.isEmpty()) {
        app().toast(QStringLiteral("请输入验证码"));
        return;
    }
    QPointer<LxMineBandingTelWidget> self(this);
    postRequestResponse(
        this, QStringLiteral("api/user/accountBindMobile"),
        { { QStringLiteral("user_id"), LoginSession::current().userIdText() }, { QStringLiteral("mobile"), phone },
            { QStringLiteral("captcha"), LoginRules::captchaToSend(code) } },
        [self](const QVariantMap& reply) {
            app().i(QStringLiteral("wechat_login_content:%1").arg(netlog::toLogText(reply)));
            // A failure shows the server's result text and leaves the page open with its fields.
            if (reply.value(QStringLiteral("result_code")).toInt() != 1) {
                app().toast(AccountActions::resultInfoText(reply));
                return;
            }
            app().toast(changeLangeString("绑定成功"));
            // On success the page leaves through the router, but only if it still exists.
            if (self)
                App::routerPop(self);
        },
        [] {});
}

/*
 * Builds the creator application form inside a scroll area: an introductory note, six labelled
 * line edits made by addField, an SMS code button beside the code field, and a submit button.
 * requestCode checks the phone number, asks the server to send an SMS and starts a CodeCountdown.
 * Each tick of that countdown rewrites the code button through showCountdown. submit sends every
 * field to the server without checking it locally. On success it calls onApplied and then pops the
 * page from its Navigator.
 */
#include "page/Mine/LxAuthenWriterWidget.h"

#include "App.h"
#include "common/Global.h"
#include "common/ServiceConfig.h"
#include "common/Translations.h"
#include "common/net/Request.h"
#include "component/LookColours.h"
#include "component/Navigator.h"
#include "service/account/LoginSession.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {


// Converts the UTF-8 key and passes it through changeLangeString. Several captions below skip this
// helper and always show their fixed Chinese text.
QString lookedUp(const char* key)
{
    return changeLangeString(QString::fromUtf8(key));
}

} // namespace

// Forwards to a static of CodeCountdown, so the tick length is not tied to this page's own
// countdown object.
void LxAuthenWriterWidget::setCodeTickMsForTesting(int ms)
{
    CodeCountdown::setTickMsForTesting(ms);
}

LxAuthenWriterWidget::LxAuthenWriterWidget(std::function<void()> onApplied, QWidget* parent)
    : PlaceholderPage(lookedUp("申请成为创作者"), parent)
    , m_onApplied(std::move(onApplied))
{
    setObjectName("LxAuthenWriterWidget");
    auto* form = new QWidget;
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 16);
    column->setSpacing(0);
    // Must be set before the first addField call, because addField appends its caption and box to
    // m_form.
    m_form = column;

    // The note joins two looked-up texts with the server base URL, each part ending in a newline.
    auto* note = new QLabel(lookedUp("欢迎有原创能力的作者入驻平台，提供高质量知识卡片，平台不收取任何抽成！") + "\n"
        + lookedUp("平台资源发布网站：") + ServiceConfig::serverBaseUrl() + "\n");
    note->setObjectName("creatorNote");
    note->setWordWrap(true);
    note->setStyleSheet("color: " LOOK_TEXT_TERTIARY "; font-size: 12px;");
    column->addWidget(note);

    m_realName = addField(lookedUp("姓名"), lookedUp("请输入姓名"), "realName");
    m_introduction = addField(QStringLiteral("自我介绍"), QStringLiteral("请输入手机号或者微信号"), "introduction");
    m_idCard = addField(QStringLiteral("身份证号"), QStringLiteral("请输入身份证号"), "idCard");
    m_phone = addField(lookedUp("手机号"), lookedUp("请输入手机号"), "phone");
    // Created before the code field so it can be passed to addField as that field's trailing
    // widget; its text is set later by showCountdown.
    m_codeButton = new QPushButton;
    m_codeButton->setObjectName("codeButton");
    m_codeButton->setCursor(Qt::PointingHandCursor);
    m_codeButton->setStyleSheet("QPushButton { color: " LOOK_GREEN_DARK
                                "; font-size: 16px; border: none; background: " LOOK_PANEL_TINT "; }"
                                "QPushButton:hover { background: " LOOK_CHOICE_HOVER
                                "; } QPushButton:pressed { background: " LOOK_TINT_PRESSED "; }");
    connect(m_codeButton, &QPushButton::clicked, this, &LxAuthenWriterWidget::requestCode);
    m_code = addField(lookedUp("验证码"), lookedUp("请输入验证码"), "code", m_codeButton);
    // The order of the addField calls is the order in which the fields appear on screen.
    m_worksLink = addField(QStringLiteral("以往作品链接（选填）"), QStringLiteral("请输入以往作品链接"), "worksLink");

    auto* submitButton = new QPushButton(QStringLiteral("提交"));
    submitButton->setObjectName("submitButton");
    submitButton->setFixedHeight(48);
    submitButton->setStyleSheet(
        "QPushButton { color: " LOOK_TEXT "; font-size: 16px; border: 1px solid " LOOK_TEXT
        "; border-radius: 8px;"
        " background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 " LOOK_GREEN_LIGHT ", stop:1 "
        LOOK_GREEN "); }"
        "QPushButton:hover { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 "
        LOOK_PUSH_HOVER_START ", stop:1 " LOOK_PUSH_HOVER_END "); }"
        "QPushButton:pressed { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 "
        LOOK_PUSH_PRESSED_START ", stop:1 " LOOK_PUSH_PRESSED_END "); }");
    connect(submitButton, &QPushButton::clicked, this, &LxAuthenWriterWidget::submit);
    column->addSpacing(24);
    column->addWidget(submitButton);
    column->addStretch(1);

    // With widgetResizable set, the form takes the scroll area's width and scrolls vertically only
    // when it is taller than the page.
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(form);
    body()->addWidget(scroll, 1);

    // The connect comes first, and the direct showCountdown call gives the button its text before
    // the first tick.
    connect(&m_countdown, &CodeCountdown::ticked, this, &LxAuthenWriterWidget::showCountdown);
    showCountdown();
}

// Appends a caption and a bordered box holding a line edit to m_form and returns the edit. Every
// field is capped at 50 characters. A trailing widget, if given, sits to the right of the edit in
// the same box.
QLineEdit* LxAuthenWriterWidget::addField(
    const QString& label, const QString& hint, const char* name, QPushButton* trailing)
{
    QVBoxLayout* column = m_form;
    auto* caption = new QLabel(label);
    caption->setStyleSheet("color: " LOOK_TEXT "; font-size: 14px; padding: 12px 16px 9px 0;");
    column->addWidget(caption);
    auto* box = new QFrame;
    box->setObjectName("fieldBox");
    box->setStyleSheet("#fieldBox { background: " LOOK_PANEL_TINT "; border: 1px solid " LOOK_TEXT
                       "; border-radius: 8px; }");
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(12, 4, 12, 4);
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    edit->setMaxLength(50);
    edit->setPlaceholderText(hint);
    edit->setMinimumHeight(36);
    edit->setStyleSheet("QLineEdit { border: none; background: " LOOK_PANEL_TINT "; color: " LOOK_TEXT
                        "; font-size: 15px; }");
    row->addWidget(edit, 1);
    if (trailing)
        row->addWidget(trailing);
    column->addWidget(box);
    return edit;
}

void LxAuthenWriterWidget::showCountdown()
{
    // The countdown builds the label from the default text it is given, so the button always
    // reflects the countdown's state.
    m_codeButton->setText(m_countdown.buttonText(lookedUp("获取验证码")));
}

void LxAuthenWriterWidget::requestCode()
{
    // While the countdown runs, taps are ignored, so no second SMS is requested.
    if (m_countdown.running())
        return;
    const QString phone = m_phone->text();
    const bool chinese = globals::uiLanguageCode == QLatin1String("zh");
    // Only the Chinese interface checks the number: it must be all digits and exactly 11
    // characters long, so a 10-digit entry gets the toast. In any other language any text is sent.
    if (chinese && !(LoginRules::isNumeric(phone) && phone.size() == 11)) {
        app().toast(lookedUp("请输入正确的手机号～"));
        return;
    }
    postRequestResponse(this, "api/user/sendSms", { { "mobile", phone }, { "smsType", "smsCreator" } },
        [](const QVariantMap& reply) {
            // The success toast appears only outside the Chinese interface and points to email;
            // the Chinese interface shows nothing on success.
            if (reply.value("result_code").toInt() == 1 && globals::uiLanguageCode != QLatin1String("zh"))
                app().toast(QStringLiteral("Code has been sent,check email"));
        },
        {});
    // The countdown runs whatever the server answers.
    m_countdown.start();
}

void LxAuthenWriterWidget::submit()
{
    // No field is checked here; empty or malformed values go to the server as they are.
    QVariantMap params;
    params["user_id"] = LoginSession::current().userIdText();
    params["name"] = m_realName->text();
    params["introduction"] = m_introduction->text();
    params["phone"] = m_phone->text();
    params["identity_card"] = m_idCard->text();
    // The typed code is not sent raw but through LoginRules::captchaToSend.
    params["captcha"] = LoginRules::captchaToSend(m_code->text());
    // The form collects no identity-card pictures; the server takes these fixed texts.
    params["card_front_img"] = QStringLiteral("2");
    params["card_reverse_img"] = QStringLiteral("s");
    params["previous_works_link"] = m_worksLink->text();
    QPointer<LxAuthenWriterWidget> self(this);
    postRequestResponse(this, "api/resource/newApplyForResourceCreator", params,
        [self](const QVariantMap& reply) {
            // Other codes were shown as a toast by the request; the form keeps its texts.
            if (!self || reply.value("result_code").toInt() != 1)
                return;
            app().toast(QStringLiteral("提交成功，请等待审核"));
            // onApplied runs before the page pops. Self is checked again afterwards, because the
            // callback may lead to the page being destroyed.
            if (self->m_onApplied)
                self->m_onApplied();
            if (self)
                if (Navigator* navigator = Navigator::of(self))
                    navigator->pop(self);
        },
        {});
}

/*
 * Builds the withdrawal page: a row showing the bound payout account that opens an edit dialog, an
 * amount field and a submit button. The account lives in m_boundAccount, taken from the first of
 * the given withdraw types. Binding posts name and account to the server; on result code 1 it
 * updates m_boundAccount, reports it through m_onAccountBound and redraws through
 * onAccountChanged. Withdrawing posts the typed amount and keeps the button disabled until the
 * request answers.
 */
#include "page/Mine/LxWithDrawCenterWidget.h"

#include "App.h"
#include "common/Global.h"
#include "common/net/Request.h"
#include "common/LoginSession.h"
#include "component/AppIcons.h"
#include "component/LookColours.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

// Colours only this file uses.
#define WITH_DRAW_CENTER_TEXT "#1677FF"
#define WITH_DRAW_CENTER_DISABLED_FILL "#E3E8E0"

namespace {

// Shared look for the dialog's two fields. The text pre-fills the field, the hint shows while it
// is empty, and the name becomes its object name.
QLineEdit* dialogField(const QString& hint, const QString& text, const char* name)
{
    auto* edit = new QLineEdit(text);
    edit->setObjectName(name);
    edit->setPlaceholderText(hint);
    edit->setFixedHeight(44);
    edit->setStyleSheet("QLineEdit { background: " LOOK_PANEL_TINT "; border: 1px solid " LOOK_RULE
                        "; border-radius: 8px;"
                        " color: " LOOK_TEXT "; font-size: 15px; padding: 0 10px; }");
    return edit;
}

} // namespace

LxWithDrawCenterWidget::LxWithDrawCenterWidget(std::optional<QVariantList> withdrawTypes,
    std::function<void(const QVariantMap&)> onAccountBound, QWidget* parent)
    : PlaceholderPage(QStringLiteral("提现"), parent)
    , m_onAccountBound(std::move(onAccountBound))
    , m_accountText(new QLabel)
    , m_amount(new QLineEdit)
    , m_withdrawButton(new QPushButton(QStringLiteral("提现")))
{
    setObjectName("LxWithDrawCenterWidget");
    // Only the first withdraw type is used. An absent or empty list leaves no bound account, and
    // the row shows the unbound text.
    if (withdrawTypes && !withdrawTypes->isEmpty())
        m_boundAccount = withdrawTypes->first().toMap();
    QPointer<LxWithDrawCenterWidget> self(this);
    // The callback goes through a QPointer, so it does nothing once the page is gone.
    onAccountChanged = [self] {
        if (self)
            self->showAccount();
    };

    auto* accountRow = new QPushButton;
    accountRow->setObjectName("accountRow");
    accountRow->setMinimumHeight(52);
    accountRow->setCursor(Qt::PointingHandCursor);
    accountRow->setStyleSheet("QPushButton { border: none; border-radius: 8px; background: white; }"
                              "QPushButton:hover { background: " LOOK_LIST_HOVER
                              "; } QPushButton:pressed { background: " LOOK_LIST_PRESSED "; }");
    auto* row = new QHBoxLayout(accountRow);
    row->addWidget(new QLabel(QStringLiteral("提现至：")));
    auto* alipay = new QLabel(QStringLiteral("支付宝"));
    alipay->setStyleSheet("color: " WITH_DRAW_CENTER_TEXT "; font-weight: 600;");
    row->addWidget(alipay);
    m_accountText->setObjectName("accountText");
    m_accountText->setStyleSheet("color: " LOOK_INK_UNSELECTED ";");
    row->addWidget(m_accountText, 1);
    auto* arrow = new QLabel;
    arrow->setPixmap(AppIcons::icon("chevron-right", QColor(LOOK_TEXT_FAINT)).pixmap(18, 18));
    row->addWidget(arrow);
    connect(accountRow, &QPushButton::clicked, this, &LxWithDrawCenterWidget::openAccountDialog);
    body()->addWidget(accountRow);

    // The page is given the accounts only, not the amount the earnings centre shows.
    auto* available = new QLabel(QStringLiteral("可提现金额：¥0"));
    available->setStyleSheet("color: " LOOK_TEXT "; font-size: 14px; padding-top: 12px;");
    body()->addWidget(available);
    auto* amountRow = new QHBoxLayout;
    auto* yuan = new QLabel(QStringLiteral("¥"));
    yuan->setStyleSheet("color: " LOOK_TEXT "; font-size: 24px; font-weight: 600;");
    amountRow->addWidget(yuan);
    m_amount->setObjectName("withdrawAmount");
    m_amount->setPlaceholderText(QStringLiteral("请输入提现金额"));
    m_amount->setFixedHeight(48);
    m_amount->setStyleSheet("QLineEdit { border: none; border-bottom: 1px solid " LOOK_RULE
                            "; background: transparent;"
                            " color: " LOOK_TEXT "; font-size: 20px; }");
    amountRow->addWidget(m_amount, 1);
    body()->addLayout(amountRow);

    m_withdrawButton->setObjectName("withdrawSubmit");
    m_withdrawButton->setFixedHeight(48);
    m_withdrawButton->setStyleSheet(
        "QPushButton { color: " LOOK_TEXT "; font-size: 16px; border: 1px solid " LOOK_TEXT
        "; border-radius: 8px;"
        " background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 " LOOK_GREEN_LIGHT ", stop:1 "
        LOOK_GREEN "); }"
        "QPushButton:hover { background: " LOOK_GREEN_SOFT_HOVER "; } QPushButton:pressed { background: "
        LOOK_GREEN_SOFT_PRESSED "; }"
        "QPushButton:disabled { background: " WITH_DRAW_CENTER_DISABLED_FILL "; color: " LOOK_TEXT_TERTIARY
        "; border-color: " LOOK_FRAME_DISABLED "; }");
    connect(m_withdrawButton, &QPushButton::clicked, this, &LxWithDrawCenterWidget::withdraw);
    body()->addSpacing(24);
    body()->addWidget(m_withdrawButton);
    body()->addStretch(1);
    showAccount();
}

void LxWithDrawCenterWidget::showAccount()
{
    // A missing map and a map without an account key both give an empty string, which shows the
    // unbound text.
    const QString account = m_boundAccount ? m_boundAccount->value("account").toString() : QString();
    m_accountText->setText(account.isEmpty() ? QStringLiteral(" (未绑定)") : account);
}

void LxWithDrawCenterWidget::openAccountDialog()
{
    auto* content = new QWidget;
    // The content height is tied to ctxHeight below: 260 minus 120 leaves 140 pixels for the two
    // 44-pixel fields and the 16 pixels of vertical margins.
    content->setFixedHeight(260 - 120);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 8, 16, 8);
    auto* name = dialogField(QStringLiteral("请输入姓名"),
        m_boundAccount ? m_boundAccount->value("real_name").toString() : QString(), "accountName");
    auto* account = dialogField(QStringLiteral("请输入账号"),
        m_boundAccount ? m_boundAccount->value("account").toString() : QString(), "accountNumber");
    column->addWidget(name);
    column->addWidget(account);
    QPointer<LxWithDrawCenterWidget> self(this);
    App::ConfirmOptions options;
    options.ctxHeight = 260;
    // The fields are read before the dialog (and they with it) goes.
    auto texts = std::make_shared<QPair<QString, QString>>();
    QObject::connect(name, &QLineEdit::textChanged, name, [texts](const QString& t) { texts->first = t; });
    QObject::connect(account, &QLineEdit::textChanged, account, [texts](const QString& t) { texts->second = t; });
    texts->first = name->text();
    texts->second = account->text();
    app().confirm(
        this,
        [self, texts] {
            if (self)
                self->bindAccount(texts->first, texts->second);
        },
        content, QStringLiteral("请输入姓名和账户"), options);
}

// The name is checked first, then the account; each empty value stops with its own toast. Only
// when both are present is the bind request posted with the current user id.
void LxWithDrawCenterWidget::bindAccount(const QString& name, const QString& account)
{
    if (name.isEmpty()) {
        app().toast(QStringLiteral("请输入用户名"));
        return;
    }
    if (account.isEmpty()) {
        app().toast(QStringLiteral("请输入账号"));
        return;
    }
    postRequestResponse(this, "api/user/bindUserWithdrawAccount",
        { { "user_id", LoginSession::current().userIdText() }, { "alipay_account", account }, { "alipay_real_name", name } },
        [this, name, account](const QVariantMap& reply) {
            // Other codes were shown as a toast by the request.
            if (reply.value("result_code").toInt() != 1)
                return;
            app().toast(QStringLiteral("绑定成功！"));
            // A first binding creates the map; then both keys are overwritten. The callback and
            // the redraw therefore see the values the server just accepted.
            if (!m_boundAccount)
                m_boundAccount = QVariantMap();
            m_boundAccount->insert("account", account);
            m_boundAccount->insert("real_name", name);
            if (m_onAccountBound)
                m_onAccountBound(*m_boundAccount);
            if (onAccountChanged)
                onAccountChanged();
        },
        {});
}

void LxWithDrawCenterWidget::withdraw()
{
    // A second tap while the request is out would ask for the money twice.
    if (m_withdrawing)
        return;
    m_withdrawing = true;
    m_withdrawButton->setEnabled(false);
    // Passed both as the reply handler's last step and as the failure handler, so the button is
    // re-enabled either way. The success toast appears only for result code 1.
    const auto done = [this] {
        m_withdrawing = false;
        m_withdrawButton->setEnabled(true);
    };
    // The amount is sent as the field's raw text, together with the current user id.
    postRequestResponse(this, "api/user/userWithdrawSubmit",
        { { "user_id", LoginSession::current().userIdText() }, { "withdraw_amount", m_amount->text() } },
        [done](const QVariantMap& reply) {
            if (reply.value("result_code").toInt() == 1)
                app().toast(QStringLiteral("提现请求已经发送"));
            done();
        },
        done);
}

/*
 * Shows the earnings centre inside a scroll area under the page title: an amount card with a
 * withdraw button, two total boxes, the withdrawal rule and the income records. Two requests fill
 * it. getEarningData loads the revenue map that showAmounts turns into label texts, and
 * getEarningList loads the records that earningList turns into rows. A failure of either request
 * writes its message to one shared failure line. The withdraw button hands the map's withdraw_type
 * list to the withdrawal page, and an account bound there replaces that list.
 */
#include "page/Mine/LxMineEarningCenterWidget.h"

#include "App.h"
#include "common/Global.h"
#include "common/net/Request.h"
#include "common/LoginSession.h"
#include "component/LookColours.h"
#include "page/Mine/MinePageParts.h"
#include "page/Mine/LxWithDrawCenterWidget.h"
#include "page/Mine/LxWithDrawListWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

// Colours only this file uses.
#define MINE_EARNING_CENTER_HOVER_TEXT "#5FC000"
#define MINE_EARNING_CENTER_PRESSED_TEXT "#4FA000"

namespace {

// The object name is set only when one is given.
QLabel* text(const QString& value, const char* style, const char* name = nullptr)
{
    auto* label = new QLabel(value);
    label->setStyleSheet(QString::fromLatin1(style));
    if (name)
        label->setObjectName(name);
    return label;
}

QString shown(const QVariant& value)
{
    // Amounts are shown as the server sends them, no arithmetic.
    return value.toString();
}

} // namespace

// The value labels are made in the initialiser list so the layout code below can place them, and
// they read "0" until data arrives.
LxMineEarningCneterWidget::LxMineEarningCneterWidget(QWidget* parent)
    : PlaceholderPage(QStringLiteral("收益中心"), parent)
    , m_withdrawable(text("0", "color: " LOOK_TEXT "; font-size: 24px; font-weight: 600;", "withdrawAmount"))
    , m_totalIncome(text("0", "color: " LOOK_TEXT "; font-size: 12px; font-weight: 600;", "totalIncome"))
    , m_totalWithdrawn(text("0", "color: " LOOK_TEXT "; font-size: 12px; font-weight: 600;", "totalWithdrawn"))
    , m_rule(text({}, "color: " LOOK_TEXT_TERTIARY "; font-size: 12px;", "withdrawRule"))
    , m_records(new QVBoxLayout)
{
    setObjectName("LxMineEarningCneterWidget");
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 8, 0, 16);

    // Pushes the withdrawal records page onto the router.
    auto* records = new QPushButton(QStringLiteral("提现明细"));
    records->setObjectName("withdrawRecords");
    records->setStyleSheet("QPushButton { color: " LOOK_GREEN_DARK
                           "; font-size: 14px; font-weight: 600; border: none;"
                           " background: transparent; } QPushButton:hover { color: "
                           MINE_EARNING_CENTER_HOVER_TEXT "; }"
                           " QPushButton:pressed { color: " MINE_EARNING_CENTER_PRESSED_TEXT "; }");
    connect(records, &QPushButton::clicked, this, [this] { app().routerPush(this, new LxWithDrawListWidget); });
    column->addWidget(records, 0, Qt::AlignRight);
    // The line that showFailure fills and shows.
    m_failure = MinePageParts::failureLine("earningFailure");
    column->addWidget(m_failure);

    auto* card = new QFrame;
    card->setObjectName("amountCard");
    card->setStyleSheet("#amountCard { border: 1px solid " LOOK_TEXT "; border-radius: 12px;"
                        " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 " LOOK_GREEN_WASH
                        ", stop:1 white); }");
    auto* cardColumn = new QVBoxLayout(card);
    cardColumn->addWidget(text(QStringLiteral("可提现金额"), "color: " LOOK_TEXT "; font-size: 12px; font-weight: 600;"));
    auto* amountRow = new QHBoxLayout;
    amountRow->addWidget(text(QStringLiteral("¥ "), "color: " LOOK_TEXT "; font-size: 16px; font-weight: 600;"));
    amountRow->addWidget(m_withdrawable);
    amountRow->addStretch(1);
    auto* withdraw = new QPushButton(QStringLiteral("提现"));
    withdraw->setObjectName("withdrawButton");
    withdraw->setFixedSize(54, 24);
    withdraw->setStyleSheet(
        "QPushButton { color: " LOOK_TEXT "; font-size: 14px; font-weight: 600; border: 1px solid " LOOK_TEXT
        "; border-radius: 12px;"
        " background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 " LOOK_GREEN_LIGHT ", stop:1 "
        LOOK_GREEN "); }"
        "QPushButton:hover { background: " LOOK_GREEN_SOFT_HOVER "; } QPushButton:pressed { background: "
        LOOK_GREEN_SOFT_PRESSED "; }");
    connect(withdraw, &QPushButton::clicked, this, [this] {
        // Left empty (nullopt) when the map has no withdraw_type key, for example before the first
        // reply. In that case the withdrawal page gets no list at all, which is not the same as an
        // empty list.
        std::optional<QVariantList> types;
        if (m_revenueMap.contains("withdraw_type"))
            types = m_revenueMap.value("withdraw_type").toList();
        QPointer<LxMineEarningCneterWidget> self(this);
        // The bind callback holds this page through a QPointer because the withdrawal page can
        // outlive it.
        app().routerPush(this, new LxWithDrawCenterWidget(types, [self](const QVariantMap& account) {
            // The next visit of the withdrawal page starts with the account just bound.
            if (self)
                self->m_revenueMap["withdraw_type"] = QVariantList { account };
        }));
    });
    amountRow->addWidget(withdraw);
    cardColumn->addLayout(amountRow);
    column->addWidget(card);

    auto* totals = new QHBoxLayout;
    // One loop builds both total boxes, pairing each UTF-8 caption with a label from the
    // initialiser list; the boxes differ only in those two parts.
    for (const auto& [caption, value] : { std::pair { "累计收入", m_totalIncome }, std::pair { "已提现", m_totalWithdrawn } }) {
        auto* box = new QFrame;
        box->setObjectName("totalBox");
        box->setStyleSheet("#totalBox { border: 1px solid " LOOK_TEXT
                           "; border-radius: 8px; background: white; }");
        auto* boxColumn = new QVBoxLayout(box);
        boxColumn->addWidget(text(QString::fromUtf8(caption), "color: " LOOK_TEXT_FAINT "; font-size: 10px;"));
        auto* row = new QHBoxLayout;
        row->addWidget(text(QStringLiteral("¥ "), "color: " LOOK_TEXT "; font-size: 12px; font-weight: 600;"));
        row->addWidget(value);
        row->addStretch(1);
        boxColumn->addLayout(row);
        totals->addWidget(box);
    }
    column->addLayout(totals);
    m_rule->setWordWrap(true);
    column->addWidget(m_rule);
    column->addWidget(text(QStringLiteral("收入明细"), "color: " LOOK_TEXT "; font-size: 16px; font-weight: 600;"));
    column->addLayout(m_records);
    column->addStretch(1);

    // setWidgetResizable lets the content take the scroll area's width, and the scroll area takes
    // the spare height of the body.
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    body()->addWidget(scroll, 1);

    // Both requests start together; their replies can come in either order and fill separate parts
    // of the page.
    getEarningData();
    getEarningList();
}

// A missing key reads as "0", the same as the initial text. A present key is shown as the server's
// value turned to text, for example withdraw_amount 12.5 gives "12.5".
QString LxMineEarningCneterWidget::amount(const char* key) const
{
    const QString name = QString::fromLatin1(key);
    return m_revenueMap.contains(name) ? shown(m_revenueMap.value(name)) : QStringLiteral("0");
}

void LxMineEarningCneterWidget::getEarningData()
{
    // The reply's data field is parsed by EarningsReplies::revenueCenter. On failure only the
    // message is shown, and the earlier map and amounts stay.
    getRequestResponse(this, "api/user/revenueCenter", { { "user_id", LoginSession::current().userIdText() } },
        [this](const QVariantMap& reply) {
            const ResultOf<QVariantMap> parsed = EarningsReplies::revenueCenter(reply.value("data"));
            if (!parsed.ok()) {
                showFailure(parsed.message);
                return;
            }
            // The map is replaced as a whole, so a withdraw_type set by the bind callback is
            // overwritten by the next load.
            m_revenueMap = parsed.data;
            showAmounts();
        },
        {});
}

void LxMineEarningCneterWidget::getEarningList()
{
    MinePageParts::fetchRecords(
        this, "api/user/userRevenuesRecord", EarningsReplies::Records::Income,
        [this](QList<QVariantMap> records) {
            m_revenueList = std::move(records);
            earningList();
        },
        [this](const QString& failure) { showFailure(failure); });
}

void LxMineEarningCneterWidget::showFailure(const QString& text)
{
    // Both requests share this line, so the text of the latest failure replaces any earlier one.
    m_failure->setText(text);
    m_failure->show();
}

void LxMineEarningCneterWidget::showAmounts()
{
    m_withdrawable->setText(amount("withdraw_amount"));
    m_totalIncome->setText(amount("total_revenue_amount"));
    m_totalWithdrawn->setText(amount("total_withdrawn_amount"));
    // The rule has no default: a missing key gives empty text and the label shows nothing.
    m_rule->setText(m_revenueMap.value("withdrawal_rule").toString());
}

void LxMineEarningCneterWidget::earningList()
{
    // The old rows are cleared first, so repeated loads replace the records instead of appending
    // to them.
    MinePageParts::clearRows(m_records);
    for (const QVariantMap& record : m_revenueList)
        m_records->addWidget(MinePageParts::recordRow("incomeRow",
            text(record.value("title").toString(), "color: " LOOK_TEXT "; font-size: 16px; font-weight: 600;"),
            text(record.value("pay_time").toString(), "color: " LOOK_TEXT_FAINT "; font-size: 12px;"),
            text("+" + shown(record.value("total_fee")), "color: " LOOK_ERROR_TEXT
                                                         "; font-size: 16px; font-weight: 600;",
                "incomeFee")));
}

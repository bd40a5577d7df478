/*
 * Lists the signed-in user's withdrawal records. The constructor builds a heading, a hidden
 * failure line and an empty row column inside a scroll area, then starts the first fetch.
 * getMoneyData asks the server through MinePageParts::fetchRecords. On success it stores the
 * records, hides the failure line and has getMoneyList rebuild every row from the stored list. On
 * failure only the failure line changes, so rows from an earlier successful fetch stay on screen.
 */
#include "page/Mine/LxWithDrawListWidget.h"

#include "component/LookColours.h"
#include "page/Mine/MinePageParts.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

LxWithDrawListWidget::LxWithDrawListWidget(QWidget* parent)
    : PlaceholderPage(QStringLiteral("提现明细"), parent)
    , m_rows(new QVBoxLayout)
{
    setObjectName("LxWithDrawListWidget");
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    auto* heading = new QLabel(QStringLiteral("提现明细"));
    heading->setStyleSheet("color: " LOOK_TEXT "; font-size: 16px; font-weight: 600;");
    column->addWidget(heading);
    m_failure = MinePageParts::failureLine("withdrawFailure");
    column->addWidget(m_failure);
    column->addLayout(m_rows);
    column->addStretch(1);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    body()->addWidget(scroll, 1);
    // Each new page fetches once, from its constructor; nothing here fetches again unless
    // getMoneyData is called.
    getMoneyData();
}

// Only 1 and 2 have their own texts. Any other value gets the third text, including 0, which is
// what toInt() gives for a missing or non-numeric status.
QString LxWithDrawListWidget::statusText(int status)
{
    switch (status) {
    case 1:
        return QStringLiteral("审核中");
    case 2:
        return QStringLiteral("审核成功");
    default:
        return QStringLiteral("审核失败");
    }
}

void LxWithDrawListWidget::getMoneyData()
{
    MinePageParts::fetchRecords(
        this, "api/user/userWithdrawalRecord", EarningsReplies::Records::Withdrawals,
        [this](QList<QVariantMap> records) {
            m_withdrawList = std::move(records);
            m_failure->hide();
            getMoneyList();
        },
        [this](const QString& failure) {
            // Earlier rows are not cleared, so a failed refresh leaves the last good list visible
            // under the message.
            m_failure->setText(failure);
            m_failure->show();
        });
}

void LxWithDrawListWidget::getMoneyList()
{
    // Clearing first makes each successful fetch replace the rows instead of appending to them.
    MinePageParts::clearRows(m_rows);
    for (const QVariantMap& record : m_withdrawList) {
        auto* type = new QLabel(record.value("type_text").toString());
        type->setStyleSheet("color: " LOOK_TEXT "; font-size: 15px;");
        // The creation time, the status text and the remark are joined by single spaces. An empty
        // remark leaves a trailing space.
        auto* detail = new QLabel(record.value("created_at").toString() + " "
            + statusText(record.value("status").toInt()) + " " + record.value("remark").toString());
        detail->setObjectName("recordDetail");
        detail->setStyleSheet("color: " LOOK_TEXT_FAINT "; font-size: 12px;");
        // The minus sign is prefixed as text, so "50.00" shows as "-50.00" and a missing amount
        // shows as a lone "-".
        auto* amount = new QLabel("-" + record.value("withdraw_amount").toString());
        amount->setObjectName("recordAmount");
        amount->setStyleSheet("color: " LOOK_GREEN_DARK "; font-size: 16px; font-weight: 600;");
        m_rows->addWidget(MinePageParts::recordRow("withdrawRecord", type, detail, amount));
    }
}

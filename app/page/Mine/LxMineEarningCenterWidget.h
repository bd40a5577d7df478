#pragma once

#include "component/PlaceholderPage.h"

#include <QList>
#include <QVariantMap>

class QLabel;
class QVBoxLayout;

// The earnings centre: the withdrawable amount, total income and total withdrawn as the server
// sends them, the withdrawal rules and the income records (at most the first 200).
class LxMineEarningCneterWidget : public PlaceholderPage {
    Q_OBJECT
public:
    explicit LxMineEarningCneterWidget(QWidget* parent = nullptr);

    void getEarningData();
    void getEarningList();

private:
    void showAmounts();
    void showFailure(const QString& text);
    void earningList();
    QString amount(const char* key) const;

    QVariantMap m_revenueMap;
    QList<QVariantMap> m_revenueList;
    QLabel* m_withdrawable;
    QLabel* m_totalIncome;
    QLabel* m_totalWithdrawn;
    QLabel* m_rule;
    QVBoxLayout* m_records;
    QLabel* m_failure = nullptr;
};

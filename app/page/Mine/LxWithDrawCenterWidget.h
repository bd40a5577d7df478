#pragma once

#include "component/PlaceholderPage.h"

#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

// The withdrawal page: the bound Alipay account (tap to bind or change it) and the withdrawal
// request. A withdrawal in flight takes no second tap.
class LxWithDrawCenterWidget : public PlaceholderPage {
    Q_OBJECT
public:
    // withdrawTypes: the earnings centre's list of bound accounts ({account, real_name}), of
    // which the first is used. onAccountBound hears of a new binding, so that the opener shows
    // it next time without reloading.
    explicit LxWithDrawCenterWidget(std::optional<QVariantList> withdrawTypes,
        std::function<void(const QVariantMap& account)> onAccountBound = {}, QWidget* parent = nullptr);

    std::function<void()> onAccountChanged;

private:
    void openAccountDialog();
    void bindAccount(const QString& name, const QString& account);
    void withdraw();
    void showAccount();

    std::optional<QVariantMap> m_boundAccount;
    std::function<void(const QVariantMap&)> m_onAccountBound;
    QLabel* m_accountText;
    QLineEdit* m_amount;
    QPushButton* m_withdrawButton;
    bool m_withdrawing = false;
};

#pragma once

#include "component/PlaceholderPage.h"

#include <QVariantMap>
#include <optional>

class QPushButton;

// The account centre: which sign-in methods (WeChat, Apple, a phone number) are bound to the
// account, with binding and unbinding. WeChat and Sign in with Apple have no native side on
// this platform: binding them ends without a request; unbinding works through the server.
class LxMineAccountCenterWidget : public PlaceholderPage {
    Q_OBJECT
public:
    explicit LxMineAccountCenterWidget(QWidget* parent = nullptr);
    ~LxMineAccountCenterWidget() override;

    // Loads the bind state of the three methods.
    void getBanningInfo();
    const std::optional<QVariantMap>& bindInfo() const { return m_bindInfo; }

    // Taps.
    void onWeChatTapped();
    void onAppleTapped();
    void onPhoneTapped();
    // Binds the account to Sign in with Apple; unavailable here, so it ends without a request.
    void banningApple();

    // The text after a row's label: "" before the state arrived, then bound or not.
    static QString bindStateText(const std::optional<QVariantMap>& bindInfo, const QString& method);

private:
    void refresh();
    bool isBound(const QString& method) const;
    void unbind(const QString& type, const QString& title, const QString& text);
    void onWeChatResponse(const QString& code);

    std::optional<QVariantMap> m_bindInfo;
    bool m_weChatInstalled = true;
    QPushButton* m_weChat;
    QPushButton* m_apple;
    QPushButton* m_phone;
};

#pragma once

#include <QWidget>

class QPushButton;

// The consent line under the sign-in form: the tick of "我已阅读并同意" and the links to the
// user agreement and the privacy policy.
class LoginConsentRow : public QWidget {
    Q_OBJECT
public:
    explicit LoginConsentRow(QWidget* parent = nullptr);

    // Shows whether the user has agreed.
    void showAccepted(bool accepted);

signals:
    void tickTapped();
    // "agreement" or "privacy".
    void linkTapped(const QString& link);

private:
    QPushButton* m_tick;
};

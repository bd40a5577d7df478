#pragma once

#include "component/PlaceholderPage.h"

#include <QTimer>

class QLineEdit;
class QPushButton;

// Binds a mobile number to the account with a one-time code sent to it.
class LxMineBandingTelWidget : public PlaceholderPage {
    Q_OBJECT
public:
    explicit LxMineBandingTelWidget(QWidget* parent = nullptr);

    int codeCountdown() const { return m_codeCountdown; }
    bool countdownRunning() const { return m_codeTimer.isActive(); }

    void getCode();
    void bandingTelPhone();

    // The countdown's one-second step; long in tests, so that it moves only when the test ticks it.
    static void setCodeTickMsForTesting(int ms);
    void codeTickForTesting() { codeTick(); }

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void codeTick();
    void refresh();

    int m_codeCountdown = 60;
    QTimer m_codeTimer;
    QLineEdit* m_phone;
    QLineEdit* m_code;
    QPushButton* m_getCode;
};

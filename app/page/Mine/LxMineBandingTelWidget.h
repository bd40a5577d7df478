#pragma once

#include "component/PlaceholderPage.h"
#include "service/account/CodeCountdown.h"

class QLineEdit;
class QPushButton;

// Binds a mobile number to the account with a one-time code sent to it.
class LxMineBandingTelWidget : public PlaceholderPage {
    Q_OBJECT
public:
    explicit LxMineBandingTelWidget(QWidget* parent = nullptr);

    int codeCountdown() const { return m_countdown.secondsLeft(); }
    bool countdownRunning() const { return m_countdown.running(); }

    void getCode();
    void bandingTelPhone();

    // The countdown's one-second step; long in tests, so that it moves only when the test ticks it.
    static void setCodeTickMsForTesting(int ms);
    void codeTickForTesting() { m_countdown.tick(); }

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void refresh();

    CodeCountdown m_countdown;
    QLineEdit* m_phone;
    QLineEdit* m_code;
    QPushButton* m_getCode;
};

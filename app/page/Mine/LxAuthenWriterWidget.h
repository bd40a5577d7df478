#pragma once

#include "component/PlaceholderPage.h"
#include "service/account/CodeCountdown.h"

#include <functional>

class QLineEdit;
class QPushButton;
class QVBoxLayout;

// The form with which a user applies to become a deck creator: name, introduction, identity
// number, a mobile number confirmed by an SMS code and a link to earlier works. The page
// closes itself once the server took the application, after calling onApplied.
class LxAuthenWriterWidget : public PlaceholderPage {
    Q_OBJECT
public:
    explicit LxAuthenWriterWidget(std::function<void()> onApplied, QWidget* parent = nullptr);

    int codeCountdown() const { return m_countdown.secondsLeft(); }
    // The countdown's tick; long in tests, so that it moves only when the test ticks it.
    static void setCodeTickMsForTesting(int ms);
    void codeTickForTesting() { m_countdown.tick(); }

private:
    void requestCode();
    void submit();
    void showCountdown();
    QLineEdit* addField(const QString& label, const QString& hint, const char* name, QPushButton* trailing = nullptr);

    std::function<void()> m_onApplied;
    QVBoxLayout* m_form = nullptr;
    QLineEdit* m_realName = nullptr;
    QLineEdit* m_introduction = nullptr;
    QLineEdit* m_idCard = nullptr;
    QLineEdit* m_phone = nullptr;
    QLineEdit* m_code = nullptr;
    QLineEdit* m_worksLink = nullptr;
    QPushButton* m_codeButton = nullptr;
    // Stops with the page.
    CodeCountdown m_countdown;
};

#pragma once

#include <QPushButton>
#include <functional>

class QFrame;

// The speed chooser of the play bar: shows the speed ("1.0x") and, on a tap, a pop-over above
// it with the speeds 0.5, 1.0, 2.0 and 3.0, the current one ticked.
class LxPlaySpeedWidget : public QPushButton
{
    Q_OBJECT
public:
    static constexpr double kSpeeds[] = { 0.5, 1.0, 2.0, 3.0 };

    LxPlaySpeedWidget(double speed, std::function<void(double)> onChanged, QWidget* parent = nullptr);

    double speed() const { return m_speed; }
    // The host's rebuild with the speed it plays at.
    void setSpeed(double speed);
    // The pop-over while open, else nullptr.
    QFrame* popover() const { return m_popover; }
    void openPopover();
    // A tap on a row of the pop-over.
    void choose(double speed);

private:
    double m_speed = 1.0;
    std::function<void(double)> m_onChanged;
    QFrame* m_popover = nullptr;
};

#pragma once

#include <QFrame>
#include <functional>

class QLabel;

// The five-flag menu. A tap moves the check mark at once and reports the flag 300 ms later;
// the menu never closes itself and writes nothing: its host stores the choice.
class LxStudyFlagMenuWidget : public QFrame
{
    Q_OBJECT
public:
    LxStudyFlagMenuWidget(int flag, std::function<void(int)> onFlagChosen, QWidget* parent = nullptr);

    // The wait between a tap and its report (300 ms); tests make it longer or shorter.
    static int reportDelayMs();
    static void setReportDelayMsForTesting(int ms);

    int selectedFlag() const { return m_selectedFlag; }
    void choose(int flag);

private:
    void redraw();

    int m_flag;
    int m_selectedFlag;
    std::function<void(int)> m_onFlagChosen;
    QList<QLabel*> m_checks;
};

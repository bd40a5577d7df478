#pragma once

#include <QPointer>
#include <QToolButton>
#include <functional>

class QFrame;

// The 标记 button of the study toolbar: shows the card's flag and opens the flag menu in a
// pop-over above itself, which stays open until the user taps outside it. The host stores the
// chosen flag and calls setFlag.
class LxStudyFlagPopOverWidget : public QToolButton
{
    Q_OBJECT
public:
    LxStudyFlagPopOverWidget(int flag, std::function<void(int)> onFlagChosen, QWidget* parent = nullptr);

    int flag() const { return m_flag; }
    void setFlag(int flag);
    void openMenu();
    QFrame* popOver() const { return m_popOver; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int m_flag;
    std::function<void(int)> m_onFlagChosen;
    QPointer<QFrame> m_popOver;
};

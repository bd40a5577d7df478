#pragma once

#include <QPointer>
#include <QPushButton>
#include <functional>

class CardListPopOver;

// The 标记 button of the card lists: opens the flag menu (no flag ticked at first); the chosen
// flag (0 none to 4) is reported once, after the pop-over has closed.
class LxPopOvertextWidget : public QPushButton
{
    Q_OBJECT
public:
    explicit LxPopOvertextWidget(std::function<void(int)> flagCallBack, QWidget* parent = nullptr);

    void openPopOver();
    CardListPopOver* popOver() const { return m_popOver; }

private:
    std::function<void(int)> m_flagCallBack;
    QPointer<CardListPopOver> m_popOver;
};

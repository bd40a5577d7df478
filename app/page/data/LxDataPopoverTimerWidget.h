#pragma once

#include <QMenu>
#include <functional>

// The period chooser of the statistics page: day, week, month or year (0 to 3); the current
// choice carries a check.
class LxDataPopoverTimerWidget : public QMenu
{
    Q_OBJECT
public:
    explicit LxDataPopoverTimerWidget(std::function<void(int)> onSelect, QWidget* parent = nullptr);

private:
    void timeWidgets();

    std::function<void(int)> m_onSelect;
};

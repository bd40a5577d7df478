#pragma once

#include "service/cards/CardListQuery.h"

#include <QList>
#include <QPointer>
#include <QToolButton>
#include <QWidget>
#include <functional>

class QAbstractButton;

// The funnel panel: seven groups of options, at most one chosen in each (a second tap on the
// chosen option clears its group). 重置 clears all; 筛选 hands the choices to the host and closes
// the pop-over, or says "请选择筛选条件" when nothing is chosen. The choices travel as values;
// the card list query turns them into SQL.
class LxDeckSearchFunnelWidget : public QWidget
{
    Q_OBJECT
public:
    using Callback = std::function<void(const FunnelChoice&)>;
    explicit LxDeckSearchFunnelWidget(Callback funnelCallBack, QWidget* parent = nullptr);

    const FunnelChoice& choice() const { return m_choice; }
    // What a tap on option `value` (from 1) of group `group` (0 to 6, in screen order) does.
    void tapOption(int group, int value);
    void reset();
    void submit();

    // Screen order of the groups: created, lapses, mastery, study time, flag, answer, favourite.
    static constexpr int kGroups = 7;

private:
    int& member(int group);
    void redraw();

    Callback m_callback;
    FunnelChoice m_choice;
    QList<QList<QAbstractButton*>> m_options;
};

// The funnel button of the card search's top bar: opens a new, empty panel in a pop-over over
// nearly the whole window on every tap.
class LxDeckSearchFunnelBtnWidget : public QToolButton
{
    Q_OBJECT
public:
    explicit LxDeckSearchFunnelBtnWidget(LxDeckSearchFunnelWidget::Callback funnelCallBack, QWidget* parent = nullptr);

    void openPanel();
    LxDeckSearchFunnelWidget* panel() const { return m_panel; }

private:
    LxDeckSearchFunnelWidget::Callback m_callback;
    QPointer<LxDeckSearchFunnelWidget> m_panel;
};

#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>

// A single-choice list in a bottom sheet: one row per title with its subtitle, a tick on the
// chosen row. A tap moves the tick, reports the row a moment later and closes the sheet.
class LxChoiceMenuWidget : public QWidget
{
    Q_OBJECT
public:
    LxChoiceMenuWidget(QStringList titles, QStringList subTitles, int selectIndex,
        std::function<void(int)> choiceCallBack, QWidget* parent = nullptr);

    // Shows the menu as a bottom sheet of height 560 over the context's page; returns it.
    static LxChoiceMenuWidget* showMenu(QWidget* context, QStringList titles, QStringList subTitles,
        int selectIndex, std::function<void(int)> choiceCallBack);

private:
    void choose(int index);
    void redraw();

    QStringList m_titles;
    int m_selectIndex;
    std::function<void(int)> m_choiceCallBack;
    QList<QWidget*> m_ticks;
    bool m_reported = false;
};

#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>

class QTimer;
class QVBoxLayout;

// A single-choice list for a bottom sheet: one row per title with its grey second line and a
// tick on the chosen row. A tap moves the tick at once; 300 ms after the last tap the menu
// reports that row's index once and closes the sheet that holds it. Texts are shown as given
// (the caller translates them). Dismissing the sheet reports nothing.
class LxChoiceMenuWidget : public QWidget
{
    Q_OBJECT
public:
    LxChoiceMenuWidget(QStringList titles, QStringList subTitles, int selectIndex,
        std::function<void(int)> choiceCallBack, QWidget* parent = nullptr);

    // Shows the menu as a bottom sheet of height 560 over the context's page; returns it.
    static LxChoiceMenuWidget* showMenu(QWidget* context, QStringList titles, QStringList subTitles, int selectIndex,
        std::function<void(int)> choiceCallBack);

    int selectIndex() const { return m_selectIndex; }
    // What a tap on row `index` does.
    void choose(int index);

    static constexpr int kReportDelayMs = 300;
    static constexpr int kSheetHeight = 560;

private:
    void report();

    QStringList m_titles;
    QStringList m_subTitles;
    int m_selectIndex;
    std::function<void(int)> m_choiceCallBack;
    QList<QWidget*> m_rows;
    QTimer* m_reportTimer;
    bool m_reported = false;
};

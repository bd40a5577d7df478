#pragma once

#include <QWidget>
#include <functional>

// The two-button answer bar of the selected-card study: "忘记了" (index 0) and "学会了"
// (index 1). It keeps no state; a tap hands the index to the page.
class LxStudyeasyAnswerWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LxStudyeasyAnswerWidget(std::function<void(int index)> selectCallBack, QWidget* parent = nullptr);

private:
    void loadWidgets();

    std::function<void(int)> m_selectCallBack;
};

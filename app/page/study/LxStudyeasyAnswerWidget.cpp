/*
 * Builds a bar of two equal-width answer buttons and reports which one was tapped by handing its
 * index to the callback given at construction. The widget stores nothing else, so every choice is
 * left to the page that owns the callback.
 */
#include "page/study/LxStudyeasyAnswerWidget.h"

#include "common/Translations.h"
#include "component/LookColours.h"

#include <QHBoxLayout>
#include <QPushButton>

LxStudyeasyAnswerWidget::LxStudyeasyAnswerWidget(std::function<void(int index)> selectCallBack, QWidget* parent)
    : QWidget(parent)
    , m_selectCallBack(std::move(selectCallBack))
{
    loadWidgets();
}

void LxStudyeasyAnswerWidget::loadWidgets()
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 0, 16, 0);
    row->setSpacing(12);
    struct Choice
    {
        const char* name;
        const char* text;
        const char* fill;
        const char* border;
    };
    // The order here fixes the indices: the red button "forgotButton" is index 0 and the green
    // "learnedButton" is index 1. The page's callback depends on this order.
    const Choice choices[] = {
        { "forgotButton", "忘记了", LOOK_RED_SOFT, "#E35050" },
        { "learnedButton", "学会了", LOOK_GREEN_LEARNED, LOOK_GREEN_PALE },
    };
    for (int index = 0; index < 2; ++index) {
        const Choice& choice = choices[index];
        // The label text goes through changeLangeString before it is shown, so the button shows
        // the translated form.
        auto* button = new QPushButton(changeLangeString(QString::fromUtf8(choice.text)));
        button->setObjectName(choice.name);
        button->setFocusPolicy(Qt::NoFocus);
        button->setCursor(Qt::PointingHandCursor);
        button->setFixedHeight(55);
        button->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: 1px solid %2; border-radius: 8px;"
                                             " color: white; font-size: 16pt; font-weight: 600; }")
                                  .arg(choice.fill, choice.border));
        // The index is captured by value, so each button reports its own position: tapping the
        // second reports 1. With no callback set, a tap does nothing.
        connect(button, &QPushButton::clicked, this, [this, index] {
            if (m_selectCallBack)
                m_selectCallBack(index);
        });
        // A stretch factor of 1 on both buttons splits the row's width equally between them.
        row->addWidget(button, 1);
    }
}

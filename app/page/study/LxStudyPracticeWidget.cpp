#include "page/study/LxStudyPracticeWidget.h"

#include "common/Translations.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

LxStudyPracticeWidget::LxStudyPracticeWidget(
    const QString& readingText, std::function<void()> passCallBack, QWidget* parent)
    : QWidget(parent)
    , m_readingText(readingText)
    , m_passCallBack(std::move(passCallBack))
{
    setObjectName("LxStudyPracticeWidget");
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet("#LxStudyPracticeWidget { background: white; border-radius: 14px; }");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);

    auto* text = new QLabel(readingText);
    text->setObjectName("practiceText");
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    text->setStyleSheet("font-size: 16px; color: #333333;");
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(text);
    column->addWidget(scroll, 1);

    auto* next = new QPushButton(changeLangeString("继续"));
    next->setObjectName("practicePass");
    next->setFocusPolicy(Qt::NoFocus);
    next->setFixedHeight(44);
    next->setStyleSheet("QPushButton { border: 1px solid #333333; border-radius: 22px; font-size: 16px;"
                        " color: #333333; background: white; }");
    connect(next, &QPushButton::clicked, this, &LxStudyPracticeWidget::pass);
    column->addWidget(next);
}

void LxStudyPracticeWidget::pass()
{
    if (m_passCallBack)
        m_passCallBack();
}

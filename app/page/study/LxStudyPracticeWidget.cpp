/*
 * Builds an AI practice card for a reading text: a wait note, a question and four option boxes in
 * a scroll area, above a row with refresh, an AI notice and skip. An AiQuiz made from the text
 * does the requesting; its shownChanged signal redraws the question and options, and its
 * progressChanged signal sets the wait note to waiting, failed or hidden. The constructor asks for
 * a quiz at once, and refresh asks again. A right option toasts and passes the card as skip does;
 * a wrong one only toasts, so the user can try again.
 */
#include "page/study/LxStudyPracticeWidget.h"

#include "App.h"
#include "common/Translations.h"
#include "component/LookColours.h"
#include "page/study/AiWaitNote.h"
#include "service/ai/AiQuiz.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

// Colours only this file uses.
#define STUDY_PRACTICE_HOVER_FILL "rgba(255, 255, 255, 0.6)"
#define STUDY_PRACTICE_HOVER_TEXT "#D97F00"
#define STUDY_PRACTICE_PRESSED_TEXT "#B86B00"

namespace {

// An option box: wraps long options and reports a click.
class OptionLabel : public QLabel
{
public:
    OptionLabel(std::function<void()> onTap)
        : m_onTap(std::move(onTap))
    {
        setWordWrap(true);
        // Plain text, so any markup in the generated option is shown as written.
        setTextFormat(Qt::PlainText);
        setCursor(Qt::PointingHandCursor);
        setMinimumHeight(44);
        setStyleSheet("QLabel { border: 1px solid " LOOK_TEXT "; border-radius: 8px; padding: 10px 12px;"
                      " font-size: 15px; color: " LOOK_TEXT "; background: transparent; }"
                      " QLabel:hover { background: " STUDY_PRACTICE_HOVER_FILL "; }");
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // Only a left-button release inside the box counts as a tap.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

QPushButton* orangeButton(const QString& text, const char* name)
{
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet("QPushButton { border: none; background: transparent; color: " LOOK_WARNING
                          "; font-size: 15px;"
                          " padding: 6px 4px; } QPushButton:hover { color: " STUDY_PRACTICE_HOVER_TEXT "; }"
                          " QPushButton:pressed { color: " STUDY_PRACTICE_PRESSED_TEXT "; }");
    return button;
}

} // namespace

LxStudyPracticeWidget::LxStudyPracticeWidget(
    const QString& readingText, std::function<void()> passCallBack, QWidget* parent)
    : QWidget(parent)
    , m_readingText(readingText)
    , m_passCallBack(std::move(passCallBack))
    , m_quiz(new AiQuiz(readingText, this))
{
    setObjectName("LxStudyPracticeWidget");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 12);

    auto* body = new QWidget;
    body->setObjectName("practiceBody");
    body->setStyleSheet("#practiceBody { background: transparent; }");
    auto* list = new QVBoxLayout(body);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(12);
    m_waitNote = new AiWaitNote;
    list->addWidget(m_waitNote);
    m_question = new QLabel;
    m_question->setObjectName("practiceQuestion");
    m_question->setWordWrap(true);
    m_question->setTextFormat(Qt::PlainText);
    m_question->setStyleSheet("font-size: 16px; font-weight: 600; color: " LOOK_TEXT
                              "; background: transparent;");
    list->addWidget(m_question);
    for (int option = 1; option <= 4; ++option) {
        // The box checks that the page still exists before calling choose.
        QPointer<LxStudyPracticeWidget> self(this);
        auto* box = new OptionLabel([self, option] {
            if (self)
                self->choose(option);
        });
        box->setObjectName(QStringLiteral("practiceOption%1").arg(option));
        list->addWidget(box);
        // choose receives the option number 1 to 4, while m_options and the shown options are
        // indexed from 0.
        m_options[option - 1] = box;
    }
    list->addStretch(1);

    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // The scroll area and its viewport stay transparent so the gradient painted by paintEvent
    // shows through.
    scroll->setStyleSheet("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }");
    scroll->setWidget(body);
    column->addWidget(scroll, 1);

    auto* row = new QHBoxLayout;
    auto* refresh = orangeButton(changeLangeString("刷新"), "practiceRefresh");
    connect(refresh, &QPushButton::clicked, this, &LxStudyPracticeWidget::getDescripTion);
    auto* notice = new QLabel(changeLangeString("以上内容由AI生成，请注意甄别！"));
    notice->setObjectName("practiceNotice");
    notice->setAlignment(Qt::AlignCenter);
    notice->setStyleSheet("font-size: 12px; color: " LOOK_TEXT_TERTIARY "; background: transparent;");
    auto* skip = orangeButton(changeLangeString("跳过"), "practiceSkip");
    connect(skip, &QPushButton::clicked, this, &LxStudyPracticeWidget::pass);
    row->addWidget(refresh);
    row->addWidget(notice, 1);
    row->addWidget(skip);
    column->addLayout(row);

    connect(m_quiz, &AiQuiz::shownChanged, this, &LxStudyPracticeWidget::redraw);
    // Waiting and Failed map to the note's own states; any other progress hides the note.
    connect(m_quiz, &AiQuiz::progressChanged, this, [this] {
        const AiQuiz::Progress progress = m_quiz->progress();
        m_waitNote->setState(progress == AiQuiz::Progress::Waiting ? AiWaitNote::State::Waiting
                : progress == AiQuiz::Progress::Failed             ? AiWaitNote::State::Failed
                                                                   : AiWaitNote::State::Hidden);
    });
    // The boxes are filled from whatever the quiz shows before the request is made.
    redraw();
    getDescripTion();
}

void LxStudyPracticeWidget::getDescripTion()
{
    m_quiz->request();
}

void LxStudyPracticeWidget::redraw()
{
    const AiQuiz::Shown& shown = m_quiz->shown();
    m_question->setText(shown.question);
    for (int option = 0; option < 4; ++option)
        m_options[option]->setText(shown.options.value(option));
}

void LxStudyPracticeWidget::choose(int option)
{
    // A wrong answer returns here without passing the card.
    if (!m_quiz->isRight(option)) {
        app().toast(changeLangeString("答错了"));
        return;
    }
    app().toast(changeLangeString("答对了！"));
    pass();
}

void LxStudyPracticeWidget::pass()
{
    // Without a callback, both skip and a right answer do nothing further.
    if (m_passCallBack)
        m_passCallBack();
}

void LxStudyPracticeWidget::paintEvent(QPaintEvent*)
{
    // A card with rounded corners, white at the top turning light green.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // Only the rounded path is filled, so the corners outside it are left unpainted; the gradient
    // runs from white at the top to the green wash at the bottom edge.
    shape.addRoundedRect(QRectF(rect()), 14, 14);
    QLinearGradient fill(0, 0, 0, height());
    fill.setColorAt(0, Qt::white);
    fill.setColorAt(1, QColor(LOOK_GREEN_WASH));
    painter.fillPath(shape, fill);
}

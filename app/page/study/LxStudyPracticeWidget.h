#pragma once

#include <QWidget>
#include <functional>

class AiQuiz;
class AiWaitNote;
class QLabel;
class QPushButton;

// The quiz of learn-and-practise mode, between two cards: a multiple-choice question the AI
// asks about the card just answered. A right answer or 跳过 passes on; 刷新 asks another question.
class LxStudyPracticeWidget : public QWidget {
    Q_OBJECT
public:
    LxStudyPracticeWidget(
        const QString& readingText, std::function<void()> passCallBack, QWidget* parent = nullptr);

    const QString& readingText() const { return m_readingText; }
    // Requests a (new) question; the shown one stays until the new one is read.
    void getDescripTion();
    // Option 1 to 4 tapped.
    void choose(int option);
    void pass();
    const AiQuiz& quiz() const { return *m_quiz; }
    // The progress or failure of the question's request.
    AiWaitNote* waitNote() const { return m_waitNote; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void redraw();

    QString m_readingText;
    std::function<void()> m_passCallBack;
    AiQuiz* m_quiz = nullptr;
    QLabel* m_question = nullptr;
    AiWaitNote* m_waitNote = nullptr;
    QLabel* m_options[4] = {};
};

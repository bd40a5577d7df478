#pragma once

#include <QWidget>

class AiWaitNote;
class QLabel;
class QScrollArea;
class QVBoxLayout;

// The AI's explanation of a word or phrase selected in the memory aid, a bottom sheet: one
// request per opening, the answer shown as plain text while it streams in. Nothing is kept.
class LxStudyCheckWordWidget : public QWidget
{
    Q_OBJECT
public:
    LxStudyCheckWordWidget(const QString& deckName, const QString& word, QWidget* parent = nullptr);

    void getAIDescription();
    const QString& answer() const { return m_answer; }
    AiWaitNote* waitNote() const { return m_waitNote; }

private:
    void showAnswer();
    void requestEnded(bool complete);

    QString m_deckName;
    QString m_word;
    QString m_answer;
    QLabel* m_text = nullptr;
    QScrollArea* m_scroll = nullptr;
    AiWaitNote* m_waitNote = nullptr;
    QVBoxLayout* m_column = nullptr;
};

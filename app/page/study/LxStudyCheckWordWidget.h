#pragma once

#include <QWidget>

class QLabel;

// The AI's explanation of a word or phrase selected in the memory aid, a bottom sheet: one
// request per opening, the answer shown as plain text while it streams in. Nothing is kept.
class LxStudyCheckWordWidget : public QWidget
{
    Q_OBJECT
public:
    LxStudyCheckWordWidget(const QString& deckName, const QString& word, QWidget* parent = nullptr);

    void getAIDescription();
    const QString& answer() const { return m_answer; }

private:
    QString m_deckName;
    QString m_word;
    QString m_answer;
    QLabel* m_text = nullptr;
};

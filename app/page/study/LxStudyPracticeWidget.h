#pragma once

#include <QWidget>
#include <functional>

class QLabel;

// The practice step of learn-and-practise mode, between two cards. Until the AI quiz comes it
// shows the text of the card just answered and a button that passes on to the next card.
class LxStudyPracticeWidget : public QWidget {
    Q_OBJECT
public:
    LxStudyPracticeWidget(
        const QString& readingText, std::function<void()> passCallBack, QWidget* parent = nullptr);

    const QString& readingText() const { return m_readingText; }
    void pass();

private:
    QString m_readingText;
    std::function<void()> m_passCallBack;
};

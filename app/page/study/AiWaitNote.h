#pragma once

#include <QWidget>

class QLabel;

// What an AI sheet shows while its answer is awaited, and when it did not come: a turning
// ring beside "AI正在生成…", or the failure in the destructive ink. Hidden otherwise.
class AiWaitNote : public QWidget
{
    Q_OBJECT
public:
    enum class State { Hidden, Waiting, Failed };

    explicit AiWaitNote(QWidget* parent = nullptr);

    void setState(State state);
    State state() const { return m_state; }
    // The text shown now; empty while hidden.
    QString text() const;

    static QString waitingText();
    static QString failedText();

private:
    State m_state = State::Hidden;
    QWidget* m_ring = nullptr;
    QLabel* m_text = nullptr;
};

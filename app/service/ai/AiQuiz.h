#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <optional>

// What can be read from the answer collected so far for one quiz question.
struct ParsedQuiz
{
    QString question;
    // Four options, or none when the option lines are not (yet) all there.
    QStringList options;
    // The digit after "正确选项：" (0 to 9), once it has arrived; the first such line counts.
    std::optional<int> correct;

    bool operator==(const ParsedQuiz&) const = default;
};

// The multiple-choice question of learn-and-practise mode about one card's text, asked of the
// AI service and read from its streamed answer. Each request has a generation number: chunks
// of an earlier request (one still streaming when the user asked for another question) are
// dropped, and that request is aborted.
class AiQuiz : public QObject
{
    Q_OBJECT
public:
    // What the quiz shows: the placeholders until an answer with its correct option is read.
    struct Shown
    {
        QString question = QStringLiteral("问题");
        QStringList options { QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4") };
        int correct = 0;
    };

    // Where the latest request stands: waiting for a question, one was read, or none came (the
    // request failed, or ended without a question with its correct option).
    enum class Progress { Idle, Waiting, Answered, Failed };

    explicit AiQuiz(const QString& cardText, QObject* parent = nullptr);

    static ParsedQuiz parse(const QString& collected);

    // Asks for a (new) question. What is shown stays until the new answer is read.
    void request();
    const Shown& shown() const { return m_shown; }
    // Option 1 to 4 is right.
    bool isRight(int option) const { return option >= 1 && option <= 4 && option == m_shown.correct; }
    quint64 generation() const { return m_generation; }
    Progress progress() const { return m_progress; }
    const QString& collected() const { return m_collected; }

signals:
    // The shown question, options or correct option were read anew.
    void shownChanged();
    void progressChanged();

private:
    void onText(quint64 generation, const QString& text);
    void onEnded(quint64 generation, bool complete);
    void setProgress(Progress progress);

    QString m_cardText;
    QString m_collected;
    Shown m_shown;
    quint64 m_generation = 0;
    Progress m_progress = Progress::Idle;
    // Owns the running request: deleting it aborts that request.
    QPointer<QObject> m_requestContext;
};

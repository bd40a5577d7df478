#pragma once

#include <QObject>
#include <QString>
#include <optional>

// The AI memory aid of one card content: its saved answer, and the streamed request for it.
//
// Answers are saved in the documents folder as "<md5 of the content>.txt", one per distinct
// content, written in one step so that a reader never sees a partial file. Only a complete,
// non-empty answer is saved, and an empty file counts as no answer.
class AiMemoryAid : public QObject
{
    Q_OBJECT
public:
    static QString cachePath(const QString& cardContent);
    // The saved answer; nothing when there is none, it is empty or it cannot be read.
    static std::optional<QString> cachedAnswer(const QString& cardContent);
    // Replaces the saved answer; false (and nothing written) for an empty text or a write failure.
    static bool saveAnswer(const QString& cardContent, const QString& answer);

    // Asks the service about the content. The request belongs to no screen: it runs to its end
    // and saves a complete answer even when the sheet that started it has closed, then deletes
    // itself. Watch it through a QPointer.
    static AiMemoryAid* request(const QString& deckName, const QString& cardContent, const QString& uiLanguage);

    const QString& answer() const { return m_answer; }
    bool isFinished() const { return m_finished; }

signals:
    // The answer grew by one chunk.
    void answerChanged(const QString& answer);
    // The stream ended: complete (and saved when not empty) or broken off.
    void finished(bool complete);

private:
    explicit AiMemoryAid(const QString& cardContent);
    void finish(bool complete);

    QString m_cardContent;
    QString m_answer;
    bool m_finished = false;
};

#pragma once

#include <QString>
#include <QTextBrowser>

// Shows an AI answer written in Markdown (GitHub flavour, emoji short codes). HTML in the
// answer is shown as text, and nothing it names is loaded: no images, files or links followed.
class AiAnswerView : public QTextBrowser
{
    Q_OBJECT
public:
    explicit AiAnswerView(QWidget* parent = nullptr);

    // Renders the answer; the reading position stays where it was.
    void setAnswer(const QString& markdown);
    const QString& answer() const { return m_answer; }

    // ":name:" short codes replaced by their emoji outside code; unknown codes stay as written.
    static QString withEmoji(const QString& markdown);

protected:
    QVariant loadResource(int type, const QUrl& name) override;

private:
    void tidyLayout();

    QString m_answer;
};

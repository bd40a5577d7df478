/*
 * Asks the AI service for one multiple-choice question about a card and reads it out of the
 * streamed text. request() starts a new generation with a fresh owner object for the request; each
 * chunk of that generation is appended to the collected text, which parse() reads again from the
 * start. Once a correct-option digit appears, the question is shown and progress becomes Answered;
 * an end or error while still Waiting makes it Failed.
 */
#include "service/ai/AiQuiz.h"

#include "common/JsRegex.h"
#include "common/Log.h"
#include "common/net/AiStudyRequest.h"
#include "service/ai/AiStudyPrompts.h"

#include <QRegularExpression>

namespace {

// The service's format, "." not crossing a line break as the prompt's examples are read.
const QRegularExpression& questionPattern()
{
    // The lazy group stops at the first line break, so a question is only read once its line has
    // ended.
    static const QRegularExpression pattern(QStringLiteral("问题：(%1*?)\\n").arg(JsRegex::dot()));
    return pattern;
}

const QRegularExpression& optionsPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("选项1：(%1*?)\\n选项2：(%1*?)\\n选项3：(%1*?)\\n选项4：(%1*?)\\n").arg(JsRegex::dot()));
    return pattern;
}

const QRegularExpression& correctPattern()
{
    static const QRegularExpression pattern(QStringLiteral("正确选项：([0-9])"));
    return pattern;
}

} // namespace

AiQuiz::AiQuiz(const QString& cardText, QObject* parent)
    : QObject(parent)
    , m_cardText(cardText)
{
}

ParsedQuiz AiQuiz::parse(const QString& collected)
{
    ParsedQuiz parsed;
    const QRegularExpressionMatch question = questionPattern().match(collected);
    if (question.hasMatch()) {
        parsed.question = question.captured(1).trimmed();
    } else {
        // Without a finished question line, the text before the first "选项" stands in, or all of
        // it: "问题：A?" with no line break yet comes back whole and untrimmed.
        const qsizetype firstOption = collected.indexOf(QStringLiteral("选项"));
        parsed.question = firstOption < 0 ? collected : collected.left(firstOption);
    }
    const QRegularExpressionMatch options = optionsPattern().match(collected);
    if (options.hasMatch()) {
        for (int group = 1; group <= 4; ++group)
            parsed.options << options.captured(group).trimmed();
    }
    const QRegularExpressionMatch correct = correctPattern().match(collected);
    if (correct.hasMatch())
        parsed.correct = correct.captured(1).toInt();
    return parsed;
}

void AiQuiz::request()
{
    const quint64 generation = ++m_generation;
    m_collected.clear();
    // Deleting the previous owner aborts a request that is still streaming; any of its callbacks
    // that still arrive are shut out by the generation check.
    delete m_requestContext;
    m_requestContext = new QObject(this);

    QPointer<AiQuiz> self(this);
    AiStudyRequest::Callbacks callbacks;
    callbacks.onText = [self, generation](const QString& text) {
        if (self)
            self->onText(generation, text);
    };
    callbacks.onEnd = [self, generation] {
        if (self)
            self->onEnded(generation, true);
    };
    callbacks.onError = [self, generation] {
        if (self)
            self->onEnded(generation, false);
    };
    setProgress(Progress::Waiting);
    AiStudyRequest::send(m_requestContext, AiStudyPrompts::quiz(m_cardText), std::move(callbacks));
}

void AiQuiz::onEnded(quint64 generation, bool complete)
{
    // Once Answered, the stream's end changes nothing; a complete end while still Waiting means no
    // correct option was ever read.
    if (generation != m_generation || m_progress != Progress::Waiting)
        return;
    applog::i(complete ? QStringLiteral("AI quiz: the answer held no question") : QStringLiteral("AI quiz: request failed"));
    setProgress(Progress::Failed);
}

void AiQuiz::setProgress(Progress progress)
{
    if (m_progress == progress)
        return;
    m_progress = progress;
    emit progressChanged();
}

void AiQuiz::onText(quint64 generation, const QString& text)
{
    if (generation != m_generation)
        return;
    m_collected += text;
    const ParsedQuiz parsed = parse(m_collected);
    if (!parsed.correct)
        return;
    m_shown.question = parsed.question;
    // Without all four option lines, the options become four empty strings so the shown list keeps
    // four entries; a digit outside 1 to 4 makes no option right.
    m_shown.options = parsed.options.isEmpty() ? QStringList(4, QString()) : parsed.options;
    m_shown.correct = *parsed.correct;
    emit shownChanged();
    setProgress(Progress::Answered);
}

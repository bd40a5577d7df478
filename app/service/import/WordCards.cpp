/*
 * Turns the blocks reported by a document viewer into notes and writes them. parseReport validates
 * one JSON report into a Block. setHtmlMap stores it under its entry key, with m_entries keeping
 * the first-seen order and m_blocks the latest block for each key. notes() sorts by index, pairs
 * question and answer blocks by colour, and calls noteFor to choose a plain or choice note.
 * write() hands runs of same-type notes to BulkCardWriter.
 */
#include "service/import/WordCards.h"

#include "common/Translations.h"
#include "service/import/BulkCardWriter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <algorithm>

namespace {


// Absent or null gives an empty list. Any other non-array, or any non-string item, rejects the
// whole report.
std::optional<QStringList> textList(const QJsonValue& value)
{
    if (value.isUndefined() || value.isNull())
        return QStringList();
    if (!value.isArray())
        return std::nullopt;
    QStringList texts;
    for (const QJsonValue& item : value.toArray()) {
        if (!item.isString())
            return std::nullopt;
        texts.append(item.toString());
    }
    return texts;
}

// Same rule for one string: absent or null gives an empty string, and any other type rejects the
// report.
std::optional<QString> text(const QJsonValue& value)
{
    if (value.isUndefined() || value.isNull())
        return QString();
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

bool isEmbeddedPicture(const QString& source)
{
    return source.startsWith(QStringLiteral("data:image/"), Qt::CaseInsensitive);
}

// Example: {"x","y"} gives "1.x\n2.y\n"; every line ends with a newline, the last one included.
QString numberedLines(const QStringList& items)
{
    QString lines;
    for (qsizetype i = 0; i < items.size(); ++i)
        lines += QString::number(i + 1) + u'.' + items.at(i) + u'\n';
    return lines;
}

bool isChoiceAnswer(const QString& answer)
{
    static const QRegularExpression letters[] = {
        QRegularExpression(QStringLiteral("A\\s*\\.\\s*")),
        QRegularExpression(QStringLiteral("B\\s*\\.\\s*")),
        QRegularExpression(QStringLiteral("C\\s*\\.\\s*")),
        QRegularExpression(QStringLiteral("D\\s*\\.\\s*")),
    };
    return std::all_of(std::begin(letters), std::end(letters),
        [&answer](const QRegularExpression& letter) { return letter.match(answer).hasMatch(); });
}

// The marks are tried in list order, and the first one present cuts the option at its position;
// any trailing spaces stay.
QString cutBeforeAnswerMark(const QString& option)
{
    for (const QString& mark : { QStringLiteral("【答案】"), QStringLiteral("答案："), QStringLiteral("答案 ") }) {
        const qsizetype at = option.indexOf(mark);
        if (at >= 0)
            return option.left(at);
    }
    return option;
}

} // namespace

std::optional<WordCards::Block> WordCards::parseReport(const QString& json)
{
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8());
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    const auto textContent = text(object.value(QStringLiteral("textContent")));
    const auto images = textList(object.value(QStringLiteral("imageSrc")));
    const auto items = textList(object.value(QStringLiteral("listItems")));
    const auto colour = text(object.value(QStringLiteral("backgroundColor")));
    const QJsonValue index = object.value(QStringLiteral("index"));
    // A missing index, or a number that is not a whole qint64, becomes 0 through toInteger.
    if (!textContent || !images || !items || !colour || !(index.isDouble() || index.isUndefined()))
        return std::nullopt;
    Block block;
    block.textContent = *textContent;
    // If every image is dropped, the block falls back to its text in both entryFor and blockHtml.
    for (const QString& source : *images)
        if (isEmbeddedPicture(source))
            block.imageSrc.append(source);
    block.index = index.toInteger();
    block.listItems = *items;
    block.backgroundColor = *colour;
    return block;
}

QString WordCards::entryFor(const Block& block)
{
    // Only the first image feeds the key. Two blocks at one index that differ only in later images
    // share an entry, and the later block replaces the earlier one.
    QString content = block.imageSrc.isEmpty() ? block.textContent : block.imageSrc.first();
    if (!block.listItems.isEmpty())
        content += numberedLines(block.listItems);
    if (content.isEmpty())
        return QString();
    // Example: index 7 with text "Hi" gives "7" + kEntryMarker + "Hi". The index keeps equal
    // content at different positions apart.
    return QString::number(block.index) + kEntryMarker + content;
}

void WordCards::setHtmlMap(const Block& block)
{
    const QString entry = entryFor(block);
    if (entry.isEmpty())
        return;
    // Appending only new keys keeps m_entries free of duplicates, while insert always keeps the
    // newest block.
    if (!m_blocks.contains(entry))
        m_entries.append(entry);
    m_blocks.insert(entry, block);
}

QString WordCards::blockHtml(const Block& block)
{
    // List items take precedence over images, and images over text.
    if (!block.listItems.isEmpty()) {
        QStringList escaped;
        for (const QString& item : block.listItems)
            escaped.append(item.toHtmlEscaped());
        return numberedLines(escaped);
    }
    if (!block.imageSrc.isEmpty()) {
        QString html;
        for (const QString& source : block.imageSrc)
            html += QStringLiteral("<img src=\"") + source.toHtmlEscaped() + QStringLiteral("\">\n");
        return html;
    }
    return block.textContent.toHtmlEscaped();
}

WordCards::Note WordCards::noteFor(const QString& question, const QString& answer)
{
    if (!isChoiceAnswer(answer))
        return { kQuestionAnswerModel, { question, answer } };

    // Captures a letter from A to H, then its text up to the next letter-and-separator or the line
    // end. For example, "A.cat B.dog" yields A=cat and B=dog.
    static const QRegularExpression optionPattern(
        QStringLiteral("([A-H])\\s*[、\\.]\\s*([^\\n]+?)(?=\\s*[A-H]\\s*[、\\.]|$)"),
        QRegularExpression::MultilineOption);
    QStringList letters;
    QHash<QString, QString> options;
    auto matches = optionPattern.globalMatch(answer);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        const QString letter = match.captured(1);
        // A repeated letter keeps its first position in letters but gets its last text in options.
        if (!options.contains(letter))
            letters.append(letter);
        options.insert(letter, cutBeforeAnswerMark(match.captured(2)));
    }
    QString optionHtml;
    for (qsizetype i = 0; i < letters.size(); ++i)
        optionHtml += (i == 0 ? QString() : QStringLiteral("\n")) + QStringLiteral("<p>") + options.value(letters.at(i))
            + QStringLiteral("</p>");

    // The correct letters are every ASCII letter in the first run of letters, spaces and commas
    // that follows the answer mark.
    static const QRegularExpression correctPattern(QStringLiteral("答案.*?([A-Za-z ,]+)"));
    static const QRegularExpression letterPattern(QStringLiteral("[a-zA-Z]"));
    QStringList correct;
    const QRegularExpressionMatch found = correctPattern.match(answer);
    if (found.hasMatch()) {
        auto each = letterPattern.globalMatch(found.captured(1));
        while (each.hasNext())
            correct.append(each.next().captured(0));
    }
    QString numbers = correct.join(u',');
    // Example: letters {A,c} join to "A,c", then become "1,c"; only uppercase A to H are turned
    // into 1-based positions.
    for (char letter = 'A'; letter <= 'H'; ++letter)
        numbers.replace(QChar(letter), QString::number(letter - 'A' + 1));

    // The explanation runs from the first answer mark to the end, so it repeats the correct
    // letters. With no mark, it is empty.
    const qsizetype explanationAt = answer.indexOf(QStringLiteral("答案"));
    const QString explanation = explanationAt >= 0 ? answer.mid(explanationAt) : QString();
    return { kChoiceModel, { question, optionHtml, numbers, explanation } };
}

QList<WordCards::Note> WordCards::notes() const
{
    QStringList ordered = m_entries;
    // stable_sort keeps the first-report order among blocks that share an index.
    std::stable_sort(ordered.begin(), ordered.end(), [this](const QString& a, const QString& b) {
        return m_blocks.value(a).index < m_blocks.value(b).index;
    });
    QList<Note> notes;
    QString question;
    QString answer;
    auto flush = [&] {
        notes.append(noteFor(question, answer));
        question.clear();
        answer.clear();
    };
    for (const QString& entry : ordered) {
        const Block& block = *m_blocks.constFind(entry);
        if (block.backgroundColor == kQuestionColour) {
            // A question block that follows answer text closes the previous pair. Consecutive
            // question blocks therefore merge into one question, and answer blocks before any
            // question become a note with an empty question.
            if (!answer.isEmpty())
                flush();
            question += blockHtml(block);
        } else if (block.backgroundColor == kAnswerColour) {
            answer += blockHtml(block);
        }
    }
    // The final pair is emitted here too, including a question that has no answer.
    if (!question.isEmpty() || !answer.isEmpty())
        flush();
    return notes;
}

ResultOf<int> WordCards::write(DbService& db, const QList<Note>& notes, qint64 deckId)
{
    // Runs of notes of one type go in together, in document order.
    int written = 0;
    QString failure;
    // Example: note types QA, QA, Choice, QA give three batches of two, one and one.
    for (qsizetype start = 0; start < notes.size();) {
        qsizetype end = start;
        QList<QStringList> pieces;
        while (end < notes.size() && notes.at(end).modelId == notes.at(start).modelId)
            pieces.append(notes.at(end++).fields);
        const auto outcome = BulkCardWriter::write(db, pieces, notes.at(start).modelId, deckId);
        // A failed batch only records its message, with the last failure winning, and the later
        // batches still run.
        if (outcome.ok())
            written += outcome.data.written;
        else
            failure = outcome.shownMessage();
        start = end;
    }
    // An error is returned only when nothing was written; a partial success returns the count and
    // drops the failure text.
    if (written == 0)
        return ResultOf<int>::error(
            !failure.isEmpty() ? failure : changeLangeString("没有标记为问题或答案的内容"), ErrorKind::Invalid);
    return ResultOf<int>::success(written);
}

/*
 * Renders Markdown answers in a read-only text browser. withEmoji first swaps known ":name:" short
 * codes for emoji outside code blocks and code spans. setAnswer then hands the result to
 * QTextDocument's GitHub-dialect Markdown reader with HTML disabled, and tidyLayout adjusts the
 * heading and table formats. setAnswer keeps the vertical scroll value across the rebuild.
 * loadResource returns an empty value for every request, so nothing the answer names is ever
 * fetched.
 */
#include "component/LookColours.h"

#include "page/study/AiAnswerView.h"

#include <QHash>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextTable>

namespace {

const QHash<QString, QString>& emojiCodes()
{
    // Built once, on first use, as a function-local static; every key fits the short-code pattern,
    // including "+1", "-1" and "100".
    static const QHash<QString, QString> codes {
        { "smile", "😄" }, { "smiley", "😃" }, { "grinning", "😀" }, { "laughing", "😆" }, { "joy", "😂" },
        { "rofl", "🤣" }, { "wink", "😉" }, { "blush", "😊" }, { "heart_eyes", "😍" }, { "thinking", "🤔" },
        { "sunglasses", "😎" }, { "sweat_smile", "😅" }, { "cry", "😢" }, { "sob", "😭" }, { "scream", "😱" },
        { "sleeping", "😴" }, { "upside_down_face", "🙃" }, { "nerd_face", "🤓" }, { "star_struck", "🤩" },
        { "partying_face", "🥳" }, { "thumbsup", "👍" }, { "+1", "👍" }, { "thumbsdown", "👎" }, { "-1", "👎" },
        { "clap", "👏" }, { "wave", "👋" }, { "pray", "🙏" }, { "muscle", "💪" }, { "point_right", "👉" },
        { "point_up", "☝️" }, { "ok_hand", "👌" }, { "raised_hands", "🙌" }, { "eyes", "👀" }, { "brain", "🧠" },
        { "heart", "❤️" }, { "sparkles", "✨" }, { "star", "⭐" }, { "star2", "🌟" }, { "fire", "🔥" },
        { "boom", "💥" }, { "bulb", "💡" }, { "book", "📖" }, { "books", "📚" }, { "memo", "📝" },
        { "pencil", "✏️" }, { "pencil2", "✏️" }, { "key", "🔑" }, { "dart", "🎯" }, { "trophy", "🏆" },
        { "tada", "🎉" }, { "rocket", "🚀" }, { "zap", "⚡" }, { "rainbow", "🌈" }, { "sunny", "☀️" },
        { "apple", "🍎" }, { "green_apple", "🍏" }, { "cat", "🐱" }, { "dog", "🐶" }, { "musical_note", "🎵" },
        { "question", "❓" }, { "exclamation", "❗" }, { "warning", "⚠️" }, { "white_check_mark", "✅" },
        { "heavy_check_mark", "✔️" }, { "x", "❌" }, { "arrow_right", "➡️" }, { "arrow_left", "⬅️" },
        { "one", "1️⃣" }, { "two", "2️⃣" }, { "three", "3️⃣" }, { "four", "4️⃣" }, { "five", "5️⃣" },
        { "pushpin", "📌" }, { "mag", "🔍" }, { "link", "🔗" }, { "hourglass", "⌛" }, { "clock3", "🕒" },
        { "globe_with_meridians", "🌐" }, { "earth_asia", "🌏" }, { "speech_balloon", "💬" }, { "100", "💯" },
    };
    return codes;
}

QString replaceCodes(const QString& text)
{
    // Only lowercase letters, digits, "_", "+" and "-" may appear, so ":Smile:" is never replaced.
    static const QRegularExpression code(QStringLiteral(":([a-z0-9_+-]+):"));
    QString out;
    qsizetype last = 0;
    for (auto it = code.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const auto emoji = emojiCodes().constFind(match.captured(1));
        // Because last does not advance here, an unknown code is copied through unchanged with the
        // next slice: "hi :wave: :nope:" becomes "hi 👋 :nope:".
        if (emoji == emojiCodes().cend())
            continue;
        out += text.mid(last, match.capturedStart() - last) + *emoji;
        last = match.capturedEnd();
    }
    return out + text.mid(last);
}

} // namespace

AiAnswerView::AiAnswerView(QWidget* parent)
    : QTextBrowser(parent)
{
    // Clicking a link does not navigate anywhere.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setFrameShape(QFrame::NoFrame);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    document()->setDocumentMargin(16);
}

QString AiAnswerView::withEmoji(const QString& markdown)
{
    // Code blocks and code spans keep their colons.
    static const QRegularExpression code(QStringLiteral("(```[\\s\\S]*?(```|$)|`[^`\\n]*`)"));
    QString out;
    qsizetype last = 0;
    for (auto it = code.globalMatch(markdown); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        // Only the prose between code pieces goes through replaceCodes; each code piece is
        // appended verbatim.
        out += replaceCodes(markdown.mid(last, match.capturedStart() - last)) + match.captured(0);
        last = match.capturedEnd();
    }
    return out + replaceCodes(markdown.mid(last));
}

void AiAnswerView::setAnswer(const QString& markdown)
{
    // Unchanged text is not parsed again; the emptiness check still lets a cleared document be
    // rendered.
    if (markdown == m_answer && !document()->isEmpty())
        return;
    m_answer = markdown;
    QScrollBar* bar = verticalScrollBar();
    // setMarkdown rebuilds the document, which would otherwise leave the view at a different
    // place.
    const int position = bar->value();
    document()->setMarkdown(withEmoji(markdown),
        QTextDocument::MarkdownFeatures(QTextDocument::MarkdownNoHTML) | QTextDocument::MarkdownDialectGitHub);
    // Formatting is done before the scroll value is restored, so that value applies to the final
    // layout.
    tidyLayout();
    bar->setValue(position);
}

void AiAnswerView::tidyLayout()
{
    // The Markdown reader leaves headings without space above and tables without room in their cells.
    QTextCursor cursor(document());
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        const int level = block.blockFormat().headingLevel();
        // A heading on the first block gets no top margin, so the answer does not open with a gap.
        if (level == 0 || block == document()->begin())
            continue;
        QTextBlockFormat format = block.blockFormat();
        format.setTopMargin(14);
        format.setBottomMargin(6);
        cursor.setPosition(block.position());
        cursor.setBlockFormat(format);
    }
    // Only tables directly in the root frame are visited.
    for (QTextFrame* frame : document()->rootFrame()->childFrames()) {
        auto* table = qobject_cast<QTextTable*>(frame);
        if (!table)
            continue;
        QTextTableFormat format = table->format();
        format.setCellPadding(6);
        format.setCellSpacing(0);
        format.setBorder(1);
        format.setBorderBrush(QColor(LOOK_FIELD_BORDER));
        // Collapsed borders make neighbouring cells share one line instead of drawing two.
        format.setBorderCollapse(true);
        format.setTopMargin(6);
        format.setBottomMargin(6);
        table->setFormat(format);
        for (int row = 0; row < table->rows(); ++row) {
            for (int column = 0; column < table->columns(); ++column) {
                QTextTableCell cell = table->cellAt(row, column);
                QTextCharFormat cellFormat = cell.format();
                cellFormat.setVerticalAlignment(QTextCharFormat::AlignMiddle);
                cell.setFormat(cellFormat);
            }
        }
    }
}

QVariant AiAnswerView::loadResource(int, const QUrl&)
{
    return {};
}

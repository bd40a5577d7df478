#include "page/import/ImportTextBox.h"

#include "service/import/CardPieces.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>

namespace {

constexpr int kBoxBreakProperty = QTextFormat::UserProperty + 1;

// The format of the character that starts a block: every break the box makes carries one of
// these two, so no mark is taken over from the text around it.
QTextCharFormat breakFormat(bool soft)
{
    QTextCharFormat format;
    if (soft)
        format.setProperty(kBoxBreakProperty, true);
    return format;
}

} // namespace

ImportTextBox::ImportTextBox(TextTaker takeText, QWidget* parent)
    : QPlainTextEdit(parent)
    , m_takeText(std::move(takeText))
{
}

bool ImportTextBox::continuesLine(const QTextBlock& block)
{
    // A block's character format is the format of the break before it.
    return block.charFormat().boolProperty(kBoxBreakProperty);
}

void ImportTextBox::insertBreak(QTextCursor& cursor, bool soft)
{
    cursor.insertBlock(cursor.blockFormat(), breakFormat(soft));
}

void ImportTextBox::insertLines(QTextCursor& cursor, QStringView text)
{
    // Each "\n" becomes a break with the format the text is inserted with: that of a line break.
    cursor.insertText(text.toString(), breakFormat(false));
}

QString ImportTextBox::text() const
{
    return textBetween(0, document()->characterCount() - 1);
}

QString ImportTextBox::textBetween(int from, int to) const
{
    const QTextDocument* document = this->document();
    if (from > to)
        std::swap(from, to);
    from = std::max(from, 0);
    to = std::min(to, document->characterCount() - 1);
    QString text;
    if (from >= to)
        return text;
    text.reserve(to - from);
    // Breaks share a few formats: each is looked at once.
    int softFormat = -1;
    int lineFormat = -1;
    for (QTextBlock block = document->findBlock(from); block.isValid() && block.position() <= to;
         block = block.next()) {
        const int start = block.position();
        if (start > from) {
            const int format = block.charFormatIndex();
            const bool soft = format == softFormat || (format != lineFormat && continuesLine(block));
            (soft ? softFormat : lineFormat) = format;
            if (!soft)
                text += u'\n';
        }
        const int begin = std::max(from, start) - start;
        const int end = std::min(to, start + block.length() - 1) - start;
        if (end > begin)
            text += QStringView(block.text()).sliced(begin, end - begin);
    }
    // A line break inside a block (Shift+Enter) is a line break of the text too.
    for (QChar& c : text)
        if (c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u'\n';
    return text;
}

QMimeData* ImportTextBox::createMimeDataFromSelection() const
{
    // Exactly the selected text: pasted back, a long line stays one line.
    const QTextCursor cursor = textCursor();
    auto* data = new QMimeData;
    data->setText(textBetween(cursor.selectionStart(), cursor.selectionEnd()));
    return data;
}

void ImportTextBox::insertFromMimeData(const QMimeData* source)
{
    if (!source || !source->hasText() || isReadOnly()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    if (m_takeText(source->text()))
        return;
    // As the box inserts a text, every kind of line break one, in one undo step.
    const QString text = CardPieces::withLineFeeds(source->text());
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    insertLines(cursor, text);
    cursor.endEditBlock();
    setTextCursor(cursor);
    ensureCursorVisible();
}

void ImportTextBox::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (!isReadOnly()
        && ((enter && modifiers == Qt::NoModifier) || event->matches(QKeySequence::InsertParagraphSeparator))) {
        QTextCursor cursor = textCursor();
        cursor.beginEditBlock();
        cursor.removeSelectedText();
        insertBreak(cursor, false);
        cursor.endEditBlock();
        setTextCursor(cursor);
        ensureCursorVisible();
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

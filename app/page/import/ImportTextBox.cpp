#include "page/import/ImportTextBox.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>

namespace {

constexpr int kContinuesLineProperty = QTextFormat::UserProperty + 1;

} // namespace

ImportTextBox::ImportTextBox(TextTaker takeText, QWidget* parent)
    : QPlainTextEdit(parent)
    , m_takeText(std::move(takeText))
{
}

bool ImportTextBox::continuesLine(const QTextBlock& block)
{
    return block.blockFormat().boolProperty(kContinuesLineProperty);
}

void ImportTextBox::insertBreak(QTextCursor& cursor, bool soft)
{
    // A new block takes the format of the one it is split from: the mark is set or cleared here.
    QTextBlockFormat format = cursor.blockFormat();
    if (soft)
        format.setProperty(kContinuesLineProperty, true);
    else
        format.clearProperty(kContinuesLineProperty);
    cursor.insertBlock(format);
}

void ImportTextBox::insertLines(QTextCursor& cursor, QStringView text)
{
    const qsizetype firstBreak = text.indexOf(u'\n');
    if (firstBreak < 0) {
        cursor.insertText(text.toString());
        return;
    }
    if (firstBreak > 0)
        cursor.insertText(text.first(firstBreak).toString());
    // The blocks the rest makes take the format of this one, which has no mark.
    insertBreak(cursor, false);
    if (firstBreak + 1 < text.size())
        cursor.insertText(text.sliced(firstBreak + 1).toString());
}

QString ImportTextBox::withLineFeeds(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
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
    const QString text = withLineFeeds(source->text());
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
    if (enter && !isReadOnly() && modifiers == Qt::NoModifier) {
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

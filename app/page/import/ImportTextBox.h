#pragma once

#include <QPlainTextEdit>
#include <QStringView>
#include <QTextCursor>
#include <functional>

class QTextBlock;

// The text page's box. A pasted or dropped plain text is offered to the page first: the box
// lays out what it inserts in one go, which holds the window for minutes when the text is long.
//
// A long line is shown in several blocks; a block that goes on the line of the block before it
// carries a mark in its block format. The format is where the box's own editing keeps it right:
// joining two blocks keeps the first one's format, and undo brings a removed block back with its
// own. A break the user makes (Enter, a pasted or dropped text) starts a block without the mark.
class ImportTextBox : public QPlainTextEdit
{
public:
    // Returns true when the page has taken the text; the box inserts it itself otherwise.
    using TextTaker = std::function<bool(const QString& text)>;
    explicit ImportTextBox(TextTaker takeText, QWidget* parent = nullptr);

    // Whether the block goes on the line of the block before it.
    static bool continuesLine(const QTextBlock& block);
    // Starts a new block at the cursor: a break the box puts into a long line (soft), or a line
    // break of the text.
    static void insertBreak(QTextCursor& cursor, bool soft);
    // Inserts text whose line breaks are "\n", each one a line break of the text.
    static void insertLines(QTextCursor& cursor, QStringView text);
    // The text with each kind of line break ("\r\n", "\r") made "\n", as the box inserts it.
    static QString withLineFeeds(QString text);

protected:
    void insertFromMimeData(const QMimeData* source) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    TextTaker m_takeText;
};

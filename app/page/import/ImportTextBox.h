#pragma once

#include <QPlainTextEdit>
#include <QStringView>
#include <QTextCursor>
#include <functional>

class QTextBlock;

// The text page's box. A pasted or dropped plain text is offered to the page first: the box
// lays out what it inserts in one go, which holds the window for minutes when the text is long.
//
// A long line is shown in several blocks. Each break between two blocks is one character of the
// document, and a break the box put into a long line carries a mark in that character's format:
// whatever edit keeps the break keeps its mark, and an edit that removes it removes the mark with
// it (a mark on a block would go with whichever block Qt keeps when it joins two). A break the
// user makes (Enter, a pasted or dropped text) is one without the mark.
//
// What the box gives back (text(), the clipboard) is the text as typed or put in: the breaks the
// box put in are left out, every other break is "\n", and a no-break space stays one.
class ImportTextBox : public QPlainTextEdit
{
public:
    // Returns true when the page has taken the text; the box inserts it itself otherwise.
    using TextTaker = std::function<bool(const QString& text)>;
    explicit ImportTextBox(TextTaker takeText, QWidget* parent = nullptr);

    // The whole text, as the cards are cut from it.
    QString text() const;
    // The text between two positions of the document, in either order.
    QString textBetween(int from, int to) const;

    // Whether the block goes on the line of the block before it.
    static bool continuesLine(const QTextBlock& block);
    // Starts a new block at the cursor: a break the box puts into a long line (soft), or a line
    // break of the text.
    static void insertBreak(QTextCursor& cursor, bool soft);
    // Inserts text whose line breaks are "\n", each one a line break of the text.
    static void insertLines(QTextCursor& cursor, QStringView text);

protected:
    QMimeData* createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData* source) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    TextTaker m_takeText;
};

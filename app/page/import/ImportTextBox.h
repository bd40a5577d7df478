#pragma once

#include <QPlainTextEdit>
#include <functional>

// The text page's box. A pasted or dropped plain text is offered to the page first: the box
// lays out what it inserts in one go, which holds the window for minutes when the text is long.
class ImportTextBox : public QPlainTextEdit
{
public:
    // Returns true when the page has taken the text; the box inserts it itself otherwise.
    using TextTaker = std::function<bool(const QString& text)>;
    explicit ImportTextBox(TextTaker takeText, QWidget* parent = nullptr);

protected:
    void insertFromMimeData(const QMimeData* source) override;

private:
    TextTaker m_takeText;
};

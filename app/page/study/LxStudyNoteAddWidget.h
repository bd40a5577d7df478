#pragma once

#include <QWidget>
#include <functional>

class QPlainTextEdit;

// The "添加笔记" sheet: one text box for the user's remark on a note. The button hands the text
// to the opener and closes the sheet once it is stored; a save that failed leaves the sheet open
// with the text. Closing it any other way stores nothing.
class LxStudyNoteAddWidget : public QWidget
{
    Q_OBJECT
public:
    // onRemarkSaved returns whether the text was stored.
    LxStudyNoteAddWidget(const QString& remarkText, std::function<bool(const QString&)> onRemarkSaved,
        QWidget* parent = nullptr);

    QPlainTextEdit* textBox() const { return m_text; }
    void save();

private:
    std::function<bool(const QString&)> m_onRemarkSaved;
    QPlainTextEdit* m_text;
};

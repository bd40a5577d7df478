#pragma once

#include <QWidget>
#include <functional>

class QPlainTextEdit;

// The "添加笔记" sheet: one text box for the user's remark on a note. The button hands the text
// to the opener and closes the sheet; closing it any other way stores nothing.
class LxStudyNoteAddWidget : public QWidget
{
    Q_OBJECT
public:
    LxStudyNoteAddWidget(const QString& remarkText, std::function<void(const QString&)> onRemarkSaved,
        QWidget* parent = nullptr);

    QPlainTextEdit* textBox() const { return m_text; }
    void save();

private:
    std::function<void(const QString&)> m_onRemarkSaved;
    QPlainTextEdit* m_text;
};

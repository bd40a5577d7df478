#include "page/import/ImportTextBox.h"

#include <QMimeData>

ImportTextBox::ImportTextBox(TextTaker takeText, QWidget* parent)
    : QPlainTextEdit(parent)
    , m_takeText(std::move(takeText))
{
}

void ImportTextBox::insertFromMimeData(const QMimeData* source)
{
    if (source && source->hasText() && !isReadOnly() && m_takeText(source->text()))
        return;
    QPlainTextEdit::insertFromMimeData(source);
}

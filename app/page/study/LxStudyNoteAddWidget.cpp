/*
 * Builds the add-note sheet: a title, a 211-pixel-high text box filled with the existing remark,
 * and a save button. save hands the box's plain text to the opener's callback and closes the
 * surrounding overlay route only when the callback returns true or no callback was given.
 */
#include "page/study/LxStudyNoteAddWidget.h"

#include "common/Translations.h"
#include "component/LookColours.h"
#include "component/OverlayRoute.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

LxStudyNoteAddWidget::LxStudyNoteAddWidget(
    const QString& remarkText, std::function<bool(const QString&)> onRemarkSaved, QWidget* parent)
    : QWidget(parent)
    , m_onRemarkSaved(std::move(onRemarkSaved))
    , m_text(new QPlainTextEdit)
{
    setObjectName("LxStudyNoteAddWidget");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 16, 20, 16);
    column->setSpacing(12);
    auto* title = new QLabel(changeLangeString("添加笔记"));
    title->setStyleSheet("font-size: 16pt; font-weight: 600; color: " LOOK_TEXT ";");
    column->addWidget(title);

    m_text->setObjectName("remarkText");
    m_text->setFixedHeight(211);
    m_text->setPlaceholderText(changeLangeString("请输入笔记"));
    m_text->setStyleSheet("QPlainTextEdit { background: " LOOK_ROW_TINT
                          "; border: none; border-radius: 8px; padding: 8px;"
                          " font-size: 15pt; color: " LOOK_TEXT "; }");
    // An empty remark leaves the box empty, so its placeholder shows.
    if (!remarkText.isEmpty())
        m_text->setPlainText(remarkText);
    column->addWidget(m_text);

    auto* button = new QPushButton(changeLangeString("添加笔记"));
    button->setObjectName("remarkSave");
    button->setFixedHeight(55);
    button->setStyleSheet("QPushButton { font-size: 18pt; color: " LOOK_TEXT
                          "; border: 1px solid " LOOK_TEXT ";"
                          " border-radius: 27px; background: qlineargradient(x1:0, y1:0, x2:1, y2:0,"
                          " stop:0 " LOOK_GREEN_LIGHT ", stop:1 " LOOK_GREEN "); }");
    connect(button, &QPushButton::clicked, this, &LxStudyNoteAddWidget::save);
    column->addWidget(button);
    column->addStretch(1);
}

void LxStudyNoteAddWidget::save()
{
    // The text goes as typed, even empty or blank, so the callback decides what it accepts; a
    // false return keeps the sheet and the text.
    if (m_onRemarkSaved && !m_onRemarkSaved(m_text->toPlainText()))
        return;
    // Outside an overlay route nothing is closed.
    if (OverlayRoute* route = OverlayRoute::of(this))
        route->close();
}

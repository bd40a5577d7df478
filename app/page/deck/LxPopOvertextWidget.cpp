/*
 * Opens the study flag menu inside a pop-over on the 標記 button and turns the menu's report into
 * one call of the host's flag callback. A flag shared with the menu's callback blocks every report
 * after the first for that opening. Each opening makes a new menu and a new flag.
 */
#include "page/deck/LxPopOvertextWidget.h"

#include "common/Translations.h"
#include "component/LookColours.h"
#include "page/deck/CardListPopOver.h"
#include "page/study/LxStudyFlagMenuWidget.h"

#include <QVBoxLayout>
#include <memory>

// Colours only this file uses.
#define POP_OVERTEXT_PRESSED_FILL "#D6EAFD"

LxPopOvertextWidget::LxPopOvertextWidget(std::function<void(int)> flagCallBack, QWidget* parent)
    : QPushButton(parent)
    , m_flagCallBack(std::move(flagCallBack))
{
    setObjectName("LxPopOvertextWidget");
    setText(changeLangeString("标记"));
    setCursor(Qt::PointingHandCursor);
    setStyleSheet("QPushButton { border: none; padding: 4px 8px; font-size: 14px; color: " LOOK_ACCENT_BLUE
                  "; background: transparent; }"
                  "QPushButton:hover { background: " LOOK_BLUE_WASH "; border-radius: 6px; }"
                  "QPushButton:pressed { background: " POP_OVERTEXT_PRESSED_FILL "; border-radius: 6px; }");
    connect(this, &QPushButton::clicked, this, &LxPopOvertextWidget::openPopOver);
}

void LxPopOvertextWidget::openPopOver()
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(4, 4, 4, 4);
    // The menu reports each tap after its pause; a second tap within the pause must neither
    // report again nor close anything beyond this pop-over.
    auto reported = std::make_shared<bool>(false);
    QPointer<LxPopOvertextWidget> self(this);
    // Captures a guarded pointer to the button, so a late report that arrives after the button is
    // destroyed does nothing.
    auto* menu = new LxStudyFlagMenuWidget(0, [self, reported](int flag) {
        if (*reported || !self)
            return;
        *reported = true;
        if (self->m_popOver)
            self->m_popOver->dismiss();
        if (self->m_flagCallBack)
            self->m_flagCallBack(flag);
    });
    // Removes any graphics effect on the menu, so it draws plainly inside the pop-over.
    menu->setGraphicsEffect(nullptr);
    column->addWidget(menu, 0, Qt::AlignCenter);
    // The pop-over is the menu's size plus 10 in each direction, which covers the 4-pixel margins
    // on both sides.
    m_popOver = CardListPopOver::open(this, content, menu->size() + QSize(10, 10));
}

/*
 * Builds the primary button in one call: its size, cursor and a stylesheet whose colours come from
 * the shared look macros, with a disabled state that greys the fill, text and outline.
 */
#include "component/LookColours.h"

#include "component/PrimaryButton.h"

#include <QPushButton>

// Colours only this file uses.
#define PRIMARY_BUTTON_DISABLED_TEXT "#9AA3AF"

namespace PrimaryButton {

QPushButton* make(const QString& text, const QString& objectName, int height)
{
    auto* button = new QPushButton(text);
    button->setObjectName(objectName);
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedHeight(height);
    // Keeps short labels from shrinking the pill below 120 pixels.
    button->setMinimumWidth(120);
    // The corner radius is half the height, so the ends are full semicircles: at the default
    // height of 40 the radius is 20px.
    button->setStyleSheet(QStringLiteral("QPushButton { background: " LOOK_GREEN "; color: " LOOK_TEXT
                                         "; border: 1px solid " LOOK_TEXT ";"
                                         " border-radius: %1px; font-size: 15px; font-weight: 600; padding: 0 24px; }"
                                         "QPushButton:hover { background: " LOOK_GREEN_HOVER "; }"
                                         " QPushButton:pressed { background: " LOOK_GREEN_PRESSED "; }"
                                         " QPushButton:disabled { background: " LOOK_PAGE_HOVER "; color: "
                                         PRIMARY_BUTTON_DISABLED_TEXT "; border-color: "
                                         LOOK_INK_UNSELECTED "; }")
                              .arg(height / 2));
    return button;
}

}

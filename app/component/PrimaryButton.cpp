#include "component/PrimaryButton.h"

#include <QPushButton>

namespace PrimaryButton {

QPushButton* make(const QString& text, const QString& objectName, int height)
{
    auto* button = new QPushButton(text);
    button->setObjectName(objectName);
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedHeight(height);
    button->setMinimumWidth(120);
    button->setStyleSheet(QStringLiteral("QPushButton { background: #9DFF4A; color: #333333; border: 1px solid #333333;"
                                         " border-radius: %1px; font-size: 15px; font-weight: 600; padding: 0 24px; }"
                                         "QPushButton:hover { background: #B4FF75; }"
                                         " QPushButton:pressed { background: #8BEA3A; }"
                                         " QPushButton:disabled { background: #E6EBF3; color: #9AA3AF; border-color: #C5C5C5; }")
                              .arg(height / 2));
    return button;
}

}

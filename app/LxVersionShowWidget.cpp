/*
 * Builds the fixed-size new-version card as one vertical column of title, version badge, message
 * text and update button, all coloured from the shared look colours.
 */
#include "LxVersionShowWidget.h"

#include "common/Translations.h"
#include "component/LookColours.h"
#include "component/OverlayRoute.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

LxVersionShowWidget::LxVersionShowWidget(std::optional<QString> message, QWidget* parent)
    : QWidget(parent)
{
    setObjectName("LxVersionShowWidget");
    setFixedSize(294, 335);
    // A plain QWidget does not paint its style-sheet background without this attribute, so the
    // gradient and rounded corners would not show.
    setAttribute(Qt::WA_StyledBackground);
    // The selector names this widget's object name, so the gradient applies to the card alone and
    // not to the labels and button inside it.
    setStyleSheet("#LxVersionShowWidget { border-radius: 12px;"
                  " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 " LOOK_GREEN ", stop:1 "
                  LOOK_SURFACE "); }");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 24, 20, 20);
    auto* title = new QLabel(changeLangeString("发现新版本"));
    title->setStyleSheet("font-size: 22px; font-weight: 700; color: " LOOK_TEXT ";");
    column->addWidget(title);
    auto* badge = new QLabel("2.0.1");
    badge->setObjectName("versionBadge");
    badge->setStyleSheet("color: black; font-size: 18px; background: " LOOK_YELLOW
                         "; border: 1px solid " LOOK_TEXT ";"
                         " border-radius: 6px; padding: 2px 8px;");
    // Left alignment keeps the badge at its own size instead of stretching it across the column.
    column->addWidget(badge, 0, Qt::AlignLeft);
    column->addSpacing(12);
    // The built-in text is used only when no message is given; a given empty string is shown as
    // empty.
    auto* text = new QLabel(message.value_or(QStringLiteral("1.修复重要Bug")));
    text->setObjectName("versionMessage");
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    text->setStyleSheet("color: " LOOK_TEXT "; font-size: 16px; font-weight: 400;");
    // Stretch 1 gives the message all the spare height, which keeps the update button at the
    // bottom of the card.
    column->addWidget(text, 1);
    auto* update = new QPushButton(changeLangeString("立即更新"));
    update->setObjectName("versionUpdate");
    update->setFixedHeight(55);
    update->setStyleSheet("QPushButton { border: 2px solid " LOOK_TEXT
                          "; border-radius: 27px; background: white;"
                          " color: " LOOK_TEXT "; font-size: 18px; font-weight: 600; }");
    // Its only effect is to close the notice.
    connect(update, &QPushButton::clicked, this, [this] {
        // When no overlay route is found for the card, the click does nothing.
        if (OverlayRoute* route = OverlayRoute::of(this))
            route->close();
    });
    column->addWidget(update);
}

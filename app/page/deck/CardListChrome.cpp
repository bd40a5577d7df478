/*
 * Builds the widgets that the card list pages share. Each function makes a new widget with no
 * parent, sets its object name and style sheet, and hands it back for the caller to place and own.
 * The back button and the title come from PageBar. The chip functions work together: `chip` makes
 * each button, `chipRow` lays the buttons out in a horizontal scroll area, and `highlightChips`
 * restyles them whenever the chosen chip changes. The style colours are joined into the string
 * literals at compile time from the LookColours macros.
 */
#include "page/deck/CardListChrome.h"

#include "component/LookColours.h"
#include "component/PageBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

// Colours only this file uses.
#define CARD_LIST_CHROME_IDLE_BORDER "#E0E4EC"

namespace CardListChrome {

QPushButton* backButton(QWidget* page, const QString& toolTip)
{
    // Every card list page's back button gets the same object name "pageBack", and only the
    // tooltip varies.
    return PageBar::backButton(page, QStringLiteral("pageBack"), toolTip);
}

QLabel* pageTitle(const QString& text)
{
    return PageBar::title(text);
}

QPushButton* chip(const QString& text, const QString& objectName, QObject* context, std::function<void()> onClick)
{
    // The click is connected with `context` as the receiver, so the connection ends when `context`
    // is destroyed; the button has no parent until a layout takes it.
    auto* button = new QPushButton(text);
    button->setObjectName(objectName);
    button->setCursor(Qt::PointingHandCursor);
    QObject::connect(button, &QPushButton::clicked, context, std::move(onClick));
    return button;
}

QScrollArea* chipRow(const QList<QPushButton*>& chips, const QMargins& margins)
{
    auto* chipScroll = new QScrollArea;
    chipScroll->setFrameShape(QFrame::NoFrame);
    // A resizable widget fills the viewport but is kept at its minimum width, so chips wider than
    // the area scroll sideways; the vertical bar is off, so only the horizontal one can show.
    chipScroll->setWidgetResizable(true);
    chipScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    chipScroll->setFixedHeight(54); // the chips, then the thin scroll bar clear below them
    chipScroll->setStyleSheet("QScrollArea { background: transparent; }");
    auto* chipBox = new QWidget;
    chipBox->setObjectName("chipBox");
    chipBox->setStyleSheet("#chipBox { background: " LOOK_PAGE "; }");
    auto* row = new QHBoxLayout(chipBox);
    row->setContentsMargins(margins);
    row->setSpacing(8);
    for (QPushButton* chip : chips)
        row->addWidget(chip);
    // The stretch after the chips packs them at the left when they need less than the row's width.
    row->addStretch(1);
    chipScroll->setWidget(chipBox);
    return chipScroll;
}

void highlightChips(const QList<QPushButton*>& chips, int current, const QString& idleColor, bool pressedShade)
{
    // The current chip has no border and 6px 12px padding, while the idle style has a 1px border
    // and one pixel less padding on each side, so a chip keeps the same outer size when it becomes
    // current or stops being it. A `current` outside the list, such as -1, leaves every chip idle.
    const QString currentStyle = QStringLiteral(
        "QPushButton { background: " LOOK_GREEN_MARK "; color: " LOOK_TEXT
        "; border: none; border-radius: 4px; font-size: 16px; padding: 6px 12px; }");
    // Chips not chosen are offered, not off: dark text on white with a thin outline.
    QString idleStyle = QStringLiteral("QPushButton { background: " LOOK_SURFACE
                                       "; color: %1; border: 1px solid "
                                       CARD_LIST_CHROME_IDLE_BORDER "; border-radius: 4px; font-size: 16px;"
                                       " padding: 5px 11px; }"
                                       "QPushButton:hover { color: " LOOK_TEXT "; background: "
                                       LOOK_PAGE "; }")
                            .arg(idleColor);
    // The pressed rule goes on the idle style only, so the current chip never darkens when
    // pressed.
    if (pressedShade)
        idleStyle += QStringLiteral(" QPushButton:pressed { background: " LOOK_PAGE_HOVER "; color: "
                                    LOOK_TEXT "; }");
    // Setting a style sheet polishes the button again, even with the same text: a list shown
    // after each search would pay for every chip.
    for (int i = 0; i < chips.size(); ++i) {
        const QString& wanted = i == current ? currentStyle : idleStyle;
        if (chips[i]->styleSheet() != wanted)
            chips[i]->setStyleSheet(wanted);
    }
}

QLabel* countLabel(const QString& objectName)
{
    auto* count = new QLabel;
    count->setObjectName(objectName);
    count->setStyleSheet("font-size: 14px; color: " LOOK_TEXT_SECONDARY ";");
    return count;
}

QLabel* emptyLine(const QString& text, const QString& objectName)
{
    auto* line = new QLabel(text);
    line->setObjectName(objectName);
    line->setAlignment(Qt::AlignCenter);
    line->setWordWrap(true);
    line->setStyleSheet("font-size: 15px; color: " LOOK_TEXT_EMPTY "; padding: 40px 16px 0 16px;");
    return line;
}

QPushButton* directionButton(const QString& objectName, bool pressedShade)
{
    // The button is made with no text or icon; the caller sets what it shows.
    auto* direction = new QPushButton;
    direction->setObjectName(objectName);
    direction->setCursor(Qt::PointingHandCursor);
    QString style = QStringLiteral("QPushButton { border: none; background: transparent; font-size: 14px; color: " LOOK_TEXT "; padding: 4px 6px; }"
                                   "QPushButton:hover { background: " LOOK_PAGE_HOVER
                                   "; border-radius: 6px; }");
    if (pressedShade)
        style += QStringLiteral("QPushButton:pressed { background: " LOOK_PAGE_PRESSED
                                "; border-radius: 6px; }");
    direction->setStyleSheet(style);
    return direction;
}

QScrollArea* listScroll(QWidget* content, const QString& contentName)
{
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // With horizontal scrolling off and the widget resizable, the content keeps to the viewport's
    // width and scrolls only vertically.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet("QScrollArea { background: transparent; }");
    content->setObjectName(contentName);
    // The selector matches only the object name just set, so the page background paints the
    // content widget itself and not its children.
    content->setStyleSheet(QStringLiteral("#%1 { background: " LOOK_PAGE "; }").arg(contentName));
    scroll->setWidget(content);
    return scroll;
}

} // namespace CardListChrome

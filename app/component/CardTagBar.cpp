/*
 * Builds the row of tag chips for a card. A frameless scroll area with no scroll bars holds a
 * horizontal layout: the chips, then the add-tag button, then a stretch, with the link counter
 * button beside the scroll area. setTags rebuilds only the chips, placing them ahead of the add
 * button, and each chip's click becomes tagClicked with its own tag. A filter on the viewport
 * turns the mouse wheel into sideways scrolling, because the horizontal bar is never shown.
 */
#include "component/CardTagBar.h"

#include "common/Translations.h"
#include "component/AppIcons.h"
#include "component/LookColours.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QWheelEvent>

// Colours only this file uses.
#define CARD_TAG_BAR_HOVER_FILL "#FFF3E0"
#define CARD_TAG_BAR_PRESSED_FILL "#FFE0B2"

namespace {

const QColor kInk(LOOK_WARNING);

// Adjacent string literals join the colour macros into a single style sheet that every button in
// the row shares.
const char* kButtonStyle = "QToolButton { color: " LOOK_WARNING
                           "; font-size: 12pt; border: none; border-radius: 6px;"
                           " background: transparent; padding: 2px 4px; }"
                           "QToolButton:hover { background: " CARD_TAG_BAR_HOVER_FILL "; }"
                           "QToolButton:pressed { background: " CARD_TAG_BAR_PRESSED_FILL "; }"
                           "QToolButton:focus { outline: none; }";

}

CardTagBar::CardTagBar(QWidget* parent)
    : QWidget(parent)
{
    setFixedHeight(kHeight);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);

    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidgetResizable(true);
    // The scroll area and the chips widget inside it are both left transparent, so the card behind
    // shows through.
    m_scroll->setStyleSheet("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }");
    m_scroll->viewport()->setAutoFillBackground(false);
    m_chipsArea = new QWidget;
    m_chipsArea->setAutoFillBackground(false);
    m_chips = new QHBoxLayout(m_chipsArea);
    m_chips->setContentsMargins(0, 0, 0, 0);
    m_chips->setSpacing(6);
    // The add button sits at index 0 and the stretch at index 1 until setTags inserts chips ahead
    // of them.
    m_addButton = makeButton(changeLangeString("添加标签"), true);
    m_addButton->setObjectName("addTagButton");
    connect(m_addButton, &QToolButton::clicked, this, &CardTagBar::addTagClicked);
    m_chips->addWidget(m_addButton);
    m_chips->addStretch(1);
    m_scroll->setWidget(m_chipsArea);
    // A plain wheel scrolls the chips sideways.
    m_scroll->viewport()->installEventFilter(this);
    layout->addWidget(m_scroll, 1);

    m_counter = makeButton(QString(), false);
    m_counter->setObjectName("linkCounter");
    connect(m_counter, &QToolButton::clicked, this, &CardTagBar::linkCounterClicked);
    layout->addWidget(m_counter);
    // Zero links and zero backlinks give the counter text before any card has loaded.
    setLinkCounts(0, 0);
}

QToolButton* CardTagBar::makeButton(const QString& text, bool withIcon)
{
    auto* button = new QToolButton;
    button->setText(text);
    button->setCursor(Qt::PointingHandCursor);
    // Buttons take focus by tab only, so a mouse click does not move focus away from the page.
    button->setFocusPolicy(Qt::TabFocus);
    button->setStyleSheet(kButtonStyle);
    if (withIcon) {
        button->setIcon(AppIcons::icon("tag", kInk));
        button->setIconSize(QSize(14, 14));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
    return button;
}

void CardTagBar::setTags(const QStringList& tags)
{
    // Deleting a chip also takes it out of the layout. Only chips are dropped; the add button and
    // the stretch stay.
    for (QToolButton* button : std::as_const(m_tagButtons))
        delete button;
    m_tagButtons.clear();
    // Chips are inserted from index 0 upward in the given order. For tags a and b, a goes to 0, b
    // to 1, and the add button moves to 2.
    int at = 0;
    for (const QString& tag : tags) {
        QToolButton* button = makeButton(tag, true);
        // The tag is also kept as a property, so chip() matches on the tag rather than on the
        // displayed text.
        button->setProperty("tag", tag);
        connect(button, &QToolButton::clicked, this, [this, tag] { emit tagClicked(tag); });
        m_chips->insertWidget(at++, button);
        m_tagButtons.append(button);
    }
}

void CardTagBar::setLinkCounts(int links, int backLinks)
{
    // The counter shows a label and then both counts: 3 links and 1 backlink read as "<label> 3
    // 1".
    m_counter->setText(QStringLiteral("%1 %2 %3").arg(changeLangeString("双链")).arg(links).arg(backLinks));
}

QStringList CardTagBar::chipTexts() const
{
    QStringList texts;
    for (QToolButton* button : m_tagButtons)
        texts.append(button->text());
    return texts;
}

QString CardTagBar::counterText() const { return m_counter->text(); }

QToolButton* CardTagBar::chip(const QString& tag) const
{
    // A linear search. With duplicate tags the first chip wins, and no match gives nullptr.
    for (QToolButton* button : m_tagButtons)
        if (button->property("tag").toString() == tag)
            return button;
    return nullptr;
}

bool CardTagBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_scroll->viewport() && event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        const QPoint delta = wheel->angleDelta();
        QScrollBar* bar = m_scroll->horizontalScrollBar();
        // The horizontal delta is used when there is one, otherwise the vertical. The delta is
        // halved and subtracted: a wheel notch down (y = −120) moves the bar 60 to the right. The
        // event is consumed, so the area never scrolls vertically.
        bar->setValue(bar->value() - (delta.x() ? delta.x() : delta.y()) / 2);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

/*
 * Draws one deck of the home list as a white rounded row holding the deck's cell, with hidden edit
 * and delete buttons over its right half. A press records m_pressAt and m_dragged, and these
 * decide whether the release opens the deck, closes the actions or does nothing. A horizontal drag
 * of more than 24px shows or hides the actions. Left, Right and Escape do the same from the
 * keyboard, and Menu or Shift+F10 opens the same context menu as a right click. Edit and delete
 * run from both the slide-out buttons and the menu. Open runs on a left release or on Enter,
 * Return or Space.
 */
#include "page/home/HomeDeckRow.h"

#include "common/Translations.h"
#include "component/AppIcons.h"
#include "component/AppLook.h"
#include "component/LookColours.h"
#include "page/home/LxHomeDeckCellWidget.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QToolButton>

// Colours only this file uses.
#define HOME_DECK_ROW_EDIT_FILL "#21B7CA"

// m_edit and m_remove copy the callbacks before the same parameters are moved into the buttons
// below, so the context menu has them too.
HomeDeckRow::HomeDeckRow(const DecksModel& model, int position, std::function<void()> open, std::function<void()> edit,
    std::function<void()> remove)
    : m_open(std::move(open))
    , m_edit(edit)
    , m_remove(remove)
{
    setObjectName(QStringLiteral("deckRow%1").arg(position));
    setProperty("deckName", model.deckMap.value("name"));
    setAttribute(Qt::WA_StyledBackground);
    setFocusPolicy(Qt::StrongFocus);
    setProperty("paintsOwnFocus", true);
    setCursor(Qt::PointingHandCursor);
    // The ID selector matches only this widget, so the cell and buttons inside do not take the
    // white rounded background.
    setStyleSheet(QStringLiteral("#%1 { background: white; border-radius: 12px; }").arg(objectName()));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_cell = new LxHomeDeckCellWidget(model);
    row->addWidget(m_cell, 1);
    // Over the right half of the row, as if the row had slid aside.
    m_actions = new QWidget(this);
    // The actions are a child of the row but outside its layout, so they float over the cell where
    // setActionsShown places them.
    m_actions->setObjectName("rowActions");
    auto* actions = new QHBoxLayout(m_actions);
    actions->setContentsMargins(0, 0, 0, 0);
    actions->setSpacing(0);
    // Builds one slide-out button. corner gives the delete button, which sits at the row's right
    // edge, the row's rounded right corners.
    auto action = [&](const char* name, const char* text, const char* icon, const char* color,
                      std::function<void()> run, const char* corner) {
        auto* button = new QToolButton;
        button->setObjectName(QString::fromLatin1(name));
        button->setText(changeLangeString(text));
        button->setIcon(AppIcons::icon(icon, Qt::white));
        button->setIconSize(QSize(20, 20));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(QStringLiteral("QToolButton { background: %1; color: white; border: none; font-size: 13px;"
                                             " %2 } QToolButton:hover { background: %1; color: "
                                             LOOK_DIVIDER_LIGHT "; }")
                                  .arg(color, corner));
        // Clicking hides the actions before running the callback, so the row is back to normal
        // whatever the callback does.
        connect(button, &QToolButton::clicked, this, [this, run] {
            setActionsShown(false);
            run();
        });
        actions->addWidget(button);
    };
    action("editDeck", "编辑", "edit", HOME_DECK_ROW_EDIT_FILL, std::move(edit), "");
    action("deleteDeck", "删除", "trash", LOOK_DANGER, std::move(remove),
        "border-top-right-radius: 12px; border-bottom-right-radius: 12px;");
    // The actions stay hidden until a leftward drag or the Left key.
    m_actions->hide();
}

bool HomeDeckRow::actionsShown() const { return m_actions->isVisible(); }

void HomeDeckRow::setActionsShown(bool shown)
{
    // Together the two actions take half of the row.
    m_actions->setGeometry(width() - width() / 2, 0, width() / 2, height());
    m_actions->setVisible(shown);
    // Raising puts the actions above the cell, which sits in the layout under them.
    m_actions->raise();
}

void HomeDeckRow::mousePressEvent(QMouseEvent* event)
{
    // The press point is the origin that mouseMoveEvent measures drag distance from.
    m_pressAt = event->position().toPoint();
    // A right click is for the context menu only.
    m_dragged = event->button() == Qt::RightButton;
}

void HomeDeckRow::contextMenuEvent(QContextMenuEvent* event)
{
    setActionsShown(false);
    // A keyboard request has no pointer position, so the menu opens at the row's centre.
    const QPoint at = event->reason() == QContextMenuEvent::Mouse ? event->pos()
                                                                  : QPoint(width() / 2, height() / 2);
    auto* menu = new QMenu(this);
    menu->setObjectName("deckRowMenu");
    // A new menu is made on each request and freed when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* edit = menu->addAction(AppIcons::icon("edit"), changeLangeString("编辑"));
    edit->setObjectName("deckRowMenuEdit");
    QAction* remove = menu->addAction(AppIcons::icon("trash", QColor(LOOK_DANGER)), changeLangeString("删除"));
    remove->setObjectName("deckRowMenuDelete");
    // Run once the menu is gone. The row may be rebuilt meanwhile (a reload of the list): the
    // actions belong to the list, which they check for themselves.
    connect(edit, &QAction::triggered, this, [run = m_edit] { QTimer::singleShot(0, run); });
    connect(remove, &QAction::triggered, this, [run = m_remove] { QTimer::singleShot(0, run); });
    // popup does not block, so this returns while the menu is still open.
    menu->popup(mapToGlobal(at));
    event->accept();
}

void HomeDeckRow::mouseMoveEvent(QMouseEvent* event)
{
    // Leftward movement is negative. For a press at x = 200 and a move to 170, dx = −30, which
    // shows the actions. m_dragged then keeps the release from opening the deck.
    const int dx = event->position().toPoint().x() - m_pressAt.x();
    if (dx < -24 && !actionsShown()) {
        setActionsShown(true);
        m_dragged = true;
    } else if (dx > 24 && actionsShown()) {
        setActionsShown(false);
        m_dragged = true;
    }
}

void HomeDeckRow::mouseReleaseEvent(QMouseEvent* event)
{
    // A release that ended a drag or a right click, or a release of any button other than the left
    // one, does nothing.
    if (m_dragged || event->button() != Qt::LeftButton)
        return;
    // A tap while the actions are shown only hides them.
    if (actionsShown()) {
        setActionsShown(false);
        return;
    }
    // If the pointer was moved off the row before release, the deck is not opened.
    if (rect().contains(event->position().toPoint()) && m_open)
        m_open();
}

void HomeDeckRow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        if (m_open)
            m_open();
        return;
    }
    if (event->key() == Qt::Key_Menu || (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier)) {
        // Synthesises a keyboard context-menu event at the row's centre, so the key opens the same
        // menu as a right click.
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(width() / 2, height() / 2),
            mapToGlobal(QPoint(width() / 2, height() / 2)));
        contextMenuEvent(&menu);
        return;
    }
    if (event->key() == Qt::Key_Left && !actionsShown()) {
        setActionsShown(true);
        return;
    }
    if ((event->key() == Qt::Key_Right || event->key() == Qt::Key_Escape) && actionsShown()) {
        setActionsShown(false);
        return;
    }
    // Keys not handled above go to the base class.
    QFrame::keyPressEvent(event);
}

void HomeDeckRow::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    // The keyboard's row: Enter opens it, so it must be seen.
    if (hasFocus() && AppLook::keyboardFocusShown()) {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(LOOK_ACCENT_BLUE), 2));
        // The 2px pen is inset by 1px so the stroke stays inside the widget, and the radius of 12
        // matches the style sheet's corners.
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 12, 12);
    }
}

void HomeDeckRow::focusInEvent(QFocusEvent* event)
{
    QFrame::focusInEvent(event);
    // Repaints so the focus ring appears or disappears with focus.
    update();
}

void HomeDeckRow::focusOutEvent(QFocusEvent* event)
{
    QFrame::focusOutEvent(event);
    update();
}

void HomeDeckRow::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // While shown, the actions keep covering the right half as the width changes. Hidden ones are
    // placed again on the next show.
    if (actionsShown())
        m_actions->setGeometry(width() - width() / 2, 0, width() / 2, height());
}

/*
 * Builds the home's yellow message bar: a speaker icon, a word-wrapped text label that takes the
 * spare width, and a close button held to the top. Releasing the mouse anywhere on the bar outside
 * the close button emits tapped, and the close button emits closeTapped. The text lives only in
 * the label, so text() returns whatever setText last put there.
 */
#include "page/home/HomeMessageBar.h"

#include "component/AppIcons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>

// Colours only this file uses.
#define HOME_MESSAGE_BAR_FILL "#FFF7D6"
#define HOME_MESSAGE_BAR_ICON "#C98A00"
#define HOME_MESSAGE_BAR_TEXT "#6B4F00"
#define HOME_MESSAGE_BAR_CLOSE_ICON "#8A6D1F"
#define HOME_MESSAGE_BAR_HOVER_FILL "#F5E6A8"

HomeMessageBar::HomeMessageBar(QWidget* parent)
    : QFrame(parent)
{
    setObjectName("messageBar");
    setCursor(Qt::PointingHandCursor);
    // The selector by object name keeps the fill and rounded corners on the bar alone; a QFrame
    // type selector would also match the QLabel children, which are QFrames too.
    setStyleSheet("#messageBar { background: " HOME_MESSAGE_BAR_FILL "; border-radius: 10px; }");
    auto* message = new QHBoxLayout(this);
    message->setContentsMargins(12, 6, 6, 6);
    auto* speaker = new QLabel;
    speaker->setPixmap(AppIcons::icon("speakerphone", QColor(HOME_MESSAGE_BAR_ICON)).pixmap(18, 18));
    message->addWidget(speaker);
    m_text = new QLabel;
    m_text->setObjectName("messageText");
    m_text->setWordWrap(true);
    m_text->setStyleSheet("font-size: 13px; color: " HOME_MESSAGE_BAR_TEXT ";");
    message->addWidget(m_text, 1);
    auto* close = new QToolButton;
    close->setObjectName("messageClose");
    close->setIcon(AppIcons::icon("x", QColor(HOME_MESSAGE_BAR_CLOSE_ICON)));
    close->setIconSize(QSize(16, 16));
    close->setCursor(Qt::PointingHandCursor);
    close->setStyleSheet("QToolButton { border: none; background: transparent; border-radius: 12px; padding: 4px; }"
                         "QToolButton:hover { background: " HOME_MESSAGE_BAR_HOVER_FILL "; }");
    // The button takes its own clicks, so pressing close does not also reach the bar and emit
    // tapped.
    connect(close, &QToolButton::clicked, this, &HomeMessageBar::closeTapped);
    message->addWidget(close, 0, Qt::AlignTop);
}

void HomeMessageBar::setText(const QString& text) { m_text->setText(text); }

QString HomeMessageBar::text() const { return m_text->text(); }

// Accepting the press keeps it from passing to the parent, so the release that follows comes back
// to this bar and can emit tapped.
void HomeMessageBar::mousePressEvent(QMouseEvent* event) { event->accept(); }

void HomeMessageBar::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    emit tapped();
}

#include "page/home/HomeMessageBar.h"

#include "component/AppIcons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>

HomeMessageBar::HomeMessageBar(QWidget* parent)
    : QFrame(parent)
{
    setObjectName("messageBar");
    setCursor(Qt::PointingHandCursor);
    setStyleSheet("#messageBar { background: #FFF7D6; border-radius: 10px; }");
    auto* message = new QHBoxLayout(this);
    message->setContentsMargins(12, 6, 6, 6);
    auto* speaker = new QLabel;
    speaker->setPixmap(AppIcons::icon("speakerphone", QColor("#C98A00")).pixmap(18, 18));
    message->addWidget(speaker);
    m_text = new QLabel;
    m_text->setObjectName("messageText");
    m_text->setWordWrap(true);
    m_text->setStyleSheet("font-size: 13px; color: #6B4F00;");
    message->addWidget(m_text, 1);
    auto* close = new QToolButton;
    close->setObjectName("messageClose");
    close->setIcon(AppIcons::icon("x", QColor("#8A6D1F")));
    close->setIconSize(QSize(16, 16));
    close->setCursor(Qt::PointingHandCursor);
    close->setStyleSheet("QToolButton { border: none; background: transparent; border-radius: 12px; padding: 4px; }"
                         "QToolButton:hover { background: #F5E6A8; }");
    connect(close, &QToolButton::clicked, this, &HomeMessageBar::closeTapped);
    message->addWidget(close, 0, Qt::AlignTop);
}

void HomeMessageBar::setText(const QString& text) { m_text->setText(text); }

QString HomeMessageBar::text() const { return m_text->text(); }

void HomeMessageBar::mousePressEvent(QMouseEvent* event) { event->accept(); }

void HomeMessageBar::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    emit tapped();
}

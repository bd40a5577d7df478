#pragma once

#include "component/LookColours.h"

#include <QColor>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QString>
#include <QVBoxLayout>

// Small pieces the statistics pages share: legend entries, white summary cards and their lines.
namespace statslook {

inline QWidget* legendEntry(const QColor& colour, const QString& text)
{
    auto* entry = new QWidget;
    auto* row = new QHBoxLayout(entry);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    auto* square = new QFrame;
    square->setFixedSize(12, 12);
    square->setStyleSheet(QStringLiteral("background: %1; border-radius: 2px;").arg(colour.name()));
    auto* label = new QLabel(text);
    label->setStyleSheet(QStringLiteral("font-size: 13px; color: " LOOK_TEXT ";"));
    row->addWidget(square);
    row->addWidget(label);
    return entry;
}

inline QHBoxLayout* legendRow(std::initializer_list<QWidget*> entries)
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(16, 8, 16, 0);
    row->setSpacing(14);
    row->addStretch(1);
    for (QWidget* entry : entries)
        row->addWidget(entry);
    row->addStretch(1);
    return row;
}

inline QFrame* card(QVBoxLayout** lines)
{
    auto* frame = new QFrame;
    frame->setObjectName(QStringLiteral("statsCard"));
    frame->setStyleSheet(QStringLiteral("QFrame#statsCard { background: white; border-radius: 10px; }"));
    *lines = new QVBoxLayout(frame);
    (*lines)->setContentsMargins(16, 12, 16, 12);
    (*lines)->setSpacing(6);
    return frame;
}

inline QLabel* line(const QString& objectName, int pixelSize = 15)
{
    auto* label = new QLabel;
    label->setObjectName(objectName);
    label->setStyleSheet(QStringLiteral("font-size: %1px; color: " LOOK_TEXT ";").arg(pixelSize));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

inline QLabel* heading(const QString& text)
{
    auto* label = new QLabel(text);
    label->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 600; color: " LOOK_TEXT ";"));
    return label;
}

} // namespace statslook

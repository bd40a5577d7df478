/*
 * Inline builders shared by the statistics pages, all styled with the app's look colours: a legend
 * entry of a coloured square and label, a centred legend row, a white rounded card that returns
 * its inner column through an out parameter, text lines and headings. The builders return new
 * widgets or layouts without a parent for the caller to place. showReadFailure swaps a page's
 * direct child widgets for one note, marking with a property the widgets it hides so that
 * recovering shows only those again; showsReadFailure reports whether that note is visible.
 */
#pragma once

#include "common/Translations.h"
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
    // colour.name() gives the #RRGGBB form, so any alpha in the colour is dropped.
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
    // Stretches on both sides keep the entries together in the middle of the row.
    row->addStretch(1);
    for (QWidget* entry : entries)
        row->addWidget(entry);
    row->addStretch(1);
    return row;
}

// lines must point to a valid pointer; it receives the card's column, which the frame owns.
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
    // Lets the figures be selected with the mouse, though not edited.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

inline QLabel* heading(const QString& text)
{
    auto* label = new QLabel(text);
    label->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 600; color: " LOOK_TEXT ";"));
    return label;
}

// A page whose figures could not be read shows only a note that says so: none of its charts and
// lines, which would read as zeros. `failed` false shows the page again as it was.
inline void showReadFailure(QWidget* page, bool failed)
{
    const QLatin1String noteName("statsReadFailed");
    // Only direct children are searched, so a nested page's own note is not taken for this page's.
    auto* note = page->findChild<QLabel*>(noteName, Qt::FindDirectChildrenOnly);
    // A page that never failed has no note and nothing to restore.
    if (!note && !failed)
        return;
    if (!note) {
        note = new QLabel(changeLangeString(QStringLiteral("数据出错")), page);
        note->setObjectName(noteName);
        note->setAlignment(Qt::AlignCenter);
        note->setWordWrap(true);
        note->setStyleSheet(QStringLiteral("font-size: 16px; color: " LOOK_TEXT ";"));
        // The note goes first in a box layout with stretch 1, so it takes the freed space; with
        // any other layout it is only a child of the page.
        if (auto* column = qobject_cast<QBoxLayout*>(page->layout()))
            column->insertWidget(0, note, 1);
    }
    // The mark records which widgets this call hid: a widget already hidden when the read failed
    // gets no mark and stays hidden on recovery.
    const char* hiddenHere = "hiddenForReadFailure";
    // Only the page's direct children are hidden or shown; their own children follow them.
    for (QObject* child : page->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget || widget == note)
            continue;
        if (failed && !widget->isHidden()) {
            widget->setProperty(hiddenHere, true);
            widget->hide();
        } else if (!failed && widget->property(hiddenHere).toBool()) {
            widget->setProperty(hiddenHere, QVariant());
            widget->show();
        }
    }
    note->setVisible(failed);
}

// Whether the page shows the note of showReadFailure.
inline bool showsReadFailure(const QWidget* page)
{
    // A note that exists but is hidden means the page has recovered.
    const auto* note = page->findChild<QLabel*>(QLatin1String("statsReadFailed"), Qt::FindDirectChildrenOnly);
    return note && !note->isHidden();
}

} // namespace statslook

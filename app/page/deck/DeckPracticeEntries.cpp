/*
 * Builds a row of four buttons that share the width equally and turns their clicks into the
 * widget's two signals.
 */
#include "page/deck/DeckPracticeEntries.h"

#include "common/Translations.h"
#include "component/AppIcons.h"
#include "component/LookColours.h"

#include <QHBoxLayout>
#include <QPushButton>

// Colours only this file uses.
#define DECK_PRACTICE_ENTRIES_HOVER_FILL "#FAFBFD"

DeckPracticeEntries::DeckPracticeEntries(QWidget* parent)
    : QWidget(parent)
{
    auto* entries = new QHBoxLayout(this);
    entries->setContentsMargins(0, 0, 0, 0);
    entries->setSpacing(10);
    // The two arrays are read by the same index, so the title and the icon at one position belong
    // to one entry; the titles are translated once, when the row is built.
    const char* entryTitles[] = { "回答情况", "颜色标记", "掌握情况", "随机练习" };
    const char* entryIcons[] = { "check", "flag", "chart-pie", "repeat" };
    for (int i = 0; i < 4; ++i) {
        auto* entry = new QPushButton(changeLangeString(entryTitles[i]));
        // The object names run entry0 to entry3 in the order of the arrays.
        entry->setObjectName(QStringLiteral("entry%1").arg(i));
        entry->setIcon(AppIcons::icon(entryIcons[i]));
        entry->setIconSize(QSize(20, 20));
        entry->setCursor(Qt::PointingHandCursor);
        entry->setMinimumHeight(44);
        entry->setStyleSheet("QPushButton { background: " LOOK_SURFACE
                             "; border: none; border-radius: 12px; font-size: 14px;"
                             " color: " LOOK_TEXT "; padding: 0 8px; }"
                             "QPushButton:hover { background: " DECK_PRACTICE_ENTRIES_HOVER_FILL
                             "; } QPushButton:pressed { background: " LOOK_PAGE_HOVER "; }");
        // The first three entries report their position as the filter type (0, 1 or 2); the
        // fourth, at index 3, reports randomTapped instead.
        if (i < 3)
            connect(entry, &QPushButton::clicked, this, [this, i] { emit filterTapped(i); });
        else
            connect(entry, &QPushButton::clicked, this, &DeckPracticeEntries::randomTapped);
        entries->addWidget(entry, 1);
    }
}

/*
 * Builds a vertical menu of colour filters: an "all" entry at index 0, then one swatch for each
 * colour from 1 to DeckSetStore::kColorCount. The entry matching the app's shared
 * selectedDeckColorIndex gets a 2 px border, and a swatch also gets a white check. A click stores
 * its index in that shared screen state and runs the callback. The menu never redraws itself, so
 * its highlight shows the state at construction.
 */
#include "page/home/LxDeckColorMenuWidget.h"

#include "App.h"
#include "common/Translations.h"
#include "component/AppIcons.h"
#include "component/LookColours.h"
#include "service/home/DeckSetStore.h"

#include <QPushButton>
#include <QVBoxLayout>

LxDeckColorMenuWidget::LxDeckColorMenuWidget(std::function<void()> callback, QWidget* parent)
    : QFrame(parent)
    , m_callback(std::move(callback))
{
    setObjectName("LxDeckColorMenuWidget");
    setStyleSheet("#LxDeckColorMenuWidget { background: white; border: 1px solid " LOOK_FIELD_BORDER
                  "; border-radius: 10px; }");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(4);
    // The bound is inclusive: kColorCount colours give kColorCount + 1 entries, the first being
    // "all".
    for (int index = 0; index <= DeckSetStore::kColorCount; ++index) {
        auto* entry = new QPushButton;
        entry->setObjectName(QStringLiteral("colorEntry%1").arg(index));
        entry->setCursor(Qt::PointingHandCursor);
        entry->setFixedSize(44, 32);
        const bool selected = index == app().screenState().selectedDeckColorIndex;
        if (index == 0) {
            entry->setText(changeLangeString("全部"));
            // For the "all" entry only the border changes with selection; %1 takes the whole
            // border value.
            entry->setStyleSheet(QStringLiteral("QPushButton { border: %1; border-radius: 8px; background: white;"
                                                " font-size: 12px; color: " LOOK_TEXT "; }"
                                                "QPushButton:hover { background: " LOOK_PAGE "; }")
                                     .arg(selected ? "2px solid " LOOK_TEXT : "1px solid " LOOK_FIELD_BORDER));
        } else {
            if (selected) {
                entry->setIcon(AppIcons::icon("check", Qt::white));
                entry->setIconSize(QSize(16, 16));
            }
            // %3 is the width and %2 the colour, so a selected swatch keeps its own border colour
            // and only grows to 2 px.
            entry->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: %3 solid %2; border-radius: 8px; }"
                                                "QPushButton:hover { border: 2px solid " LOOK_TEXT "; }")
                                     .arg(DeckSetStore::fillColor(index), DeckSetStore::borderColor(index),
                                         selected ? "2px" : "1px"));
        }
        connect(entry, &QPushButton::clicked, this, [this, index] { choose(index); });
        column->addWidget(entry);
    }
}

void LxDeckColorMenuWidget::choose(int colorIndex)
{
    // The choice goes into app-wide screen state, so code run by the callback already reads the
    // new selectedDeckColorIndex.
    app().screenState().selectedDeckColorIndex = colorIndex;
    if (m_callback)
        m_callback();
}

/*
 * Builds four period rows; each row's index, from 0 for day to 3 for year, is what the callback
 * receives. The row whose index equals the screen state's stored period at construction carries
 * the check.
 */
#include "page/data/LxDataPopoverTimerWidget.h"

#include "App.h"
#include "common/Translations.h"
#include "component/AppIcons.h"
#include "component/LookColours.h"

LxDataPopoverTimerWidget::LxDataPopoverTimerWidget(std::function<void(int)> onSelect, QWidget* parent)
    : QMenu(parent)
    , m_onSelect(std::move(onSelect))
{
    setObjectName("LxDataPopoverTimerWidget");
    setStyleSheet("QMenu { background: white; border: 1px solid " LOOK_DIVIDER
                  "; border-radius: 8px; padding: 4px 0; }"
                  "QMenu::item { min-height: 44px; padding: 0 36px 0 16px; color: " LOOK_TEXT ";"
                  " border-bottom: 1px solid " LOOK_MENU_DIVIDER "; font-size: 15px; }"
                  "QMenu::item:selected { background: " LOOK_ROW_SELECTED "; }");
    timeWidgets();
}

void LxDataPopoverTimerWidget::timeWidgets()
{
    const char* rows[] = { "以天为周期", "以周为周期", "以月为周期", "以年为周期" };
    for (int period = 0; period < 4; ++period) {
        QAction* row = addAction(changeLangeString(rows[period]));
        if (period == app().screenState().selectShowDataPeriod)
            row->setIcon(AppIcons::icon("check", QColor(LOOK_GREEN_DARK)));
        // Here the callback runs before the menu closes, the reverse of the deck chooser's order.
        connect(row, &QAction::triggered, this, [this, period] {
            if (m_onSelect)
                m_onSelect(period);
            close();
        });
    }
}

#include "page/data/LxDataPopoverTimerWidget.h"

#include "common/Global.h"
#include "common/Translations.h"
#include "component/AppIcons.h"

LxDataPopoverTimerWidget::LxDataPopoverTimerWidget(std::function<void(int)> onSelect, QWidget* parent)
    : QMenu(parent)
    , m_onSelect(std::move(onSelect))
{
    setObjectName("LxDataPopoverTimerWidget");
    setStyleSheet("QMenu { background: white; border: 1px solid #E5E5E5; border-radius: 8px; padding: 4px 0; }"
                  "QMenu::item { min-height: 44px; padding: 0 36px 0 16px; color: #333333;"
                  " border-bottom: 1px solid rgba(32,32,32,16); font-size: 15px; }"
                  "QMenu::item:selected { background: #F5F5F5; }");
    timeWidgets();
}

void LxDataPopoverTimerWidget::timeWidgets()
{
    const char* rows[] = { "以天为周期", "以周为周期", "以月为周期", "以年为周期" };
    for (int period = 0; period < 4; ++period) {
        QAction* row = addAction(changeLangeString(rows[period]));
        if (period == globals::selectShowDataPeriod)
            row->setIcon(AppIcons::icon("check", QColor("#76E00E")));
        connect(row, &QAction::triggered, this, [this, period] {
            if (m_onSelect)
                m_onSelect(period);
            close();
        });
    }
}

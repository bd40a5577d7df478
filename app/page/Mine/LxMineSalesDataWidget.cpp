/*
 * Builds the creator's sales page as two tappable rows in the placeholder page's body. One row
 * pushes the earnings centre through the router; the other only shows a toast. The stretch added
 * last keeps both rows at the top of the page.
 */
#include "page/Mine/LxMineSalesDataWidget.h"

#include "App.h"
#include "component/AppIcons.h"
#include "component/LookColours.h"
#include "page/Mine/LxMineEarningCenterWidget.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Builds one full-width white row button, 52 pixels high. The right-to-left layout direction
// places the chevron icon at the right end. The name becomes the button's object name, so the row
// can be found and styled by it.
QPushButton* entryRow(const QString& text, const char* name)
{
    auto* row = new QPushButton(text);
    row->setObjectName(name);
    row->setLayoutDirection(Qt::RightToLeft); // the arrow at the right end
    row->setIcon(AppIcons::icon("chevron-right", QColor(LOOK_TEXT_FAINT)));
    row->setMinimumHeight(52);
    row->setCursor(Qt::PointingHandCursor);
    row->setStyleSheet("QPushButton { text-align: right; color: " LOOK_TEXT "; font-size: 16px; border: none;"
                       " border-radius: 8px; background: white; padding: 0 12px; }"
                       "QPushButton:hover { background: " LOOK_LIST_HOVER
                       "; } QPushButton:pressed { background: " LOOK_LIST_PRESSED "; }");
    return row;
}

} // namespace

LxMineSalesDataWidget::LxMineSalesDataWidget(QWidget* parent)
    : PlaceholderPage(QStringLiteral("销售数据"), parent)
{
    setObjectName("LxMineSalesDataWidget");
    auto* earnings = entryRow(QStringLiteral("收益中心"), "earningsRow");
    connect(earnings, &QPushButton::clicked, this, [this] { app().routerPush(this, new LxMineEarningCneterWidget); });
    auto* reviews = entryRow(QStringLiteral("用户评价"), "reviewsRow");
    connect(reviews, &QPushButton::clicked, this, [] { app().toast(QStringLiteral("暂无评价")); });
    body()->addWidget(earnings);
    body()->addWidget(reviews);
    body()->addStretch(1);
}

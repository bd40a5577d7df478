/*
 * Builds the shared pieces of a pushed page's title bar: a back arrow and a title label. Both are
 * returned without a parent, ready to be put into the caller's layout.
 */
#include "component/PageBar.h"

#include "component/AppIcons.h"
#include "component/LookColours.h"
#include "component/Navigator.h"

#include <QLabel>
#include <QPushButton>

namespace PageBar {

QPushButton* backButton(QWidget* page, const QString& objectName, const QString& toolTip)
{
    auto* back = new QPushButton;
    back->setObjectName(objectName);
    back->setIcon(AppIcons::icon("chevron-left"));
    back->setIconSize(QSize(24, 24));
    back->setFixedSize(36, 36);
    back->setCursor(Qt::PointingHandCursor);
    if (!toolTip.isEmpty())
        back->setToolTip(toolTip);
    back->setStyleSheet("QPushButton { border: none; background: transparent; border-radius: 18px; }"
                        "QPushButton:hover { background: " LOOK_PAGE_HOVER
                        "; } QPushButton:pressed { background: " LOOK_PAGE_PRESSED "; }");
    // The page is the connection's context, so the handler goes with the page; its navigator is
    // looked up at click time, not when the button is made.
    QObject::connect(back, &QPushButton::clicked, page, [page] {
        if (Navigator* navigator = Navigator::of(page))
            navigator->pop(page);
    });
    return back;
}

QLabel* title(const QString& text, const QString& objectName)
{
    auto* heading = new QLabel(text);
    heading->setObjectName(objectName);
    heading->setStyleSheet("font-size: 18px; font-weight: 600; color: " LOOK_TEXT ";");
    return heading;
}

}

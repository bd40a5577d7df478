/*
 * Adds to the shared MineFileCell row a rounded badge that says whether the collection uses the
 * file. The used and unused badges differ in object name and background, and the unused one gets
 * the green gradient.
 */
#include "page/Mine/LxMineMediaCellWidget.h"

#include "common/Translations.h"
#include "component/LookColours.h"

#include <QLabel>

LxMineMediaCellWidget::LxMineMediaCellWidget(const QString& fileName, const QString& fileSize, bool hasUse,
    bool selected, std::function<void(const QString&)> onSelect, QWidget* parent)
    : MineFileCell("LxMineMediaCellWidget", "mediaRow", fileName, fileSize, selected, std::move(onSelect), parent)
{
    auto* badge = new QLabel(hasUse ? changeLangeString("文件被使用") : changeLangeString("文件未使用"));
    badge->setObjectName(hasUse ? "usedBadge" : "unusedBadge");
    badge->setAlignment(Qt::AlignCenter);
    badge->setFixedHeight(28);
    badge->setStyleSheet(hasUse
            ? "QLabel { border: 1px solid " LOOK_TEXT "; border-radius: 14px; background: " LOOK_SURFACE
              "; color: " LOOK_TEXT ";"
              " font-size: 12px; padding: 0 10px; }"
            : "QLabel { border: 1px solid " LOOK_TEXT "; border-radius: 14px; color: " LOOK_TEXT
              "; font-size: 12px; padding: 0 10px;"
              " background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 " LOOK_GREEN_LIGHT ", stop:1 "
              LOOK_GREEN "); }");
    // The badge goes after the parts the base row built; selection and clicks stay with the base.
    addTrailing(badge);
}

#include "page/Mine/LxMineMediaCellWidget.h"

#include "common/Translations.h"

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
            ? "QLabel { border: 1px solid #333333; border-radius: 14px; background: #FFFFFF; color: #333333;"
              " font-size: 12px; padding: 0 10px; }"
            : "QLabel { border: 1px solid #333333; border-radius: 14px; color: #333333; font-size: 12px; padding: 0 10px;"
              " background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #CAFF6C, stop:1 #9DFF4A); }");
    addTrailing(badge);
}

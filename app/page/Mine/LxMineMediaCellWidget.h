#pragma once

#include "page/Mine/MineFileCell.h"

// One media file: the selection mark, its name and size, and whether the collection uses it.
class LxMineMediaCellWidget : public MineFileCell {
    Q_OBJECT
public:
    LxMineMediaCellWidget(const QString& fileName, const QString& fileSize, bool hasUse, bool selected,
        std::function<void(const QString&)> onSelect, QWidget* parent = nullptr);
};

#pragma once

#include "page/Mine/MineFileCell.h"

// One file of the read-aloud cache: the selection mark, its name and size, and a play button.
class LxMineAudioCellWidget : public MineFileCell {
    Q_OBJECT
public:
    LxMineAudioCellWidget(const QString& fileName, const QString& fileSize, bool selected,
        std::function<void(const QString&)> onSelect, std::function<void(const QString&)> onPlay,
        QWidget* parent = nullptr);
};

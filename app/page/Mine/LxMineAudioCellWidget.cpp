/*
 * Builds an audio-cache row from MineFileCell, with a selection mark, name and size, and adds a
 * green play button after them.
 */
#include "page/Mine/LxMineAudioCellWidget.h"

#include "common/Translations.h"
#include "page/Mine/MinePageParts.h"

#include <QPushButton>

LxMineAudioCellWidget::LxMineAudioCellWidget(const QString& fileName, const QString& fileSize, bool selected,
    std::function<void(const QString&)> onSelect, std::function<void(const QString&)> onPlay, QWidget* parent)
    : MineFileCell("LxMineAudioCellWidget", "audioRow", fileName, fileSize, selected, std::move(onSelect), parent)
{
    QPushButton* play = MinePageParts::greenButton(changeLangeString("播放"), "playAudio");
    // The callback is captured by value and given the cell's file name at click time.
    connect(play, &QPushButton::clicked, this, [this, onPlay] { onPlay(this->fileName()); });
    addTrailing(play);
}

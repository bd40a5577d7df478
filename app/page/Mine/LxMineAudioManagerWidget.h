#pragma once

#include "page/Mine/MineFileManagerPage.h"

#include <functional>
#include <memory>

class ClipPlayer;

// The read-aloud cache manager of the Mine tab: the files the speech player keeps, each with a
// play button; "导出" zips the selected files and offers the zip to be saved elsewhere.
class LxMineAudioManagerWidget : public MineFileManagerPage {
    Q_OBJECT
public:
    explicit LxMineAudioManagerWidget(QWidget* parent = nullptr);
    ~LxMineAudioManagerWidget() override;

    // "导出".
    void exportSelected();
    void play(const QString& fileName);
    ClipPlayer* audioPreviewPlayer() const { return m_player.get(); }

    // Where an exported zip goes: by default a save dialog; tests put their own.
    using ShareHandler = std::function<void(QWidget* context, const QString& zipPath)>;
    static void setShareHandler(ShareHandler handler);

protected:
    QString folder() const override;
    QString emptyText() const override;
    QList<LocalFiles::Entry> listFolder() const override;
    Row makeRow(const LocalFiles::Entry& entry, bool selected) override;

private:
    std::unique_ptr<ClipPlayer> m_player;
};

#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

class FlowLayout;
class ImportTargetRows;
class MediaStaging;
class QWidget;

// One card per picture or video: files come one by one from the photo sheet (a tile each) or
// all at once from a ZIP archive. The callback runs when the page is closed.
class LxImageImportWidget : public QWidget {
    Q_OBJECT
public:
    explicit LxImageImportWidget(std::function<void()> callback, QWidget* parent = nullptr);
    ~LxImageImportWidget() override;

    ImportTargetRows* targets() const { return m_targets; }
    // Full paths of the chosen files, kept in the page's staging folder until a run places them
    // in the user folder with their cards, in tile order.
    const QStringList& pickedFiles() const { return m_pickedFiles; }

    // What the photo sheet reported for a tile (-1: the add tile): the file is kept under a new
    // name and its tile added or replaced.
    void addPickedPath(int tileIndex, const QString& reportedPath);
    // Several files chosen at once: each becomes a tile (after the tile's own place when a file
    // tile was tapped, whose file the first one replaces).
    void addPickedPaths(int tileIndex, const QStringList& reportedPaths);
    // The ZIP row: picks an archive, then loadZip.
    void importFromZip();
    // Unpacks the archive's pictures and videos into the user folder, then makes their cards
    // (cardsMade tells when it ended).
    void loadZip(const QString& path);
    // "开始制卡": a run over the picked files.
    void creatImageCards();

signals:
    // A run ended: the number of notes written (0 when nothing was).
    void cardsMade(int count);

private:
    void openSheet(int tileIndex);
    void insertCards(MediaStaging& staging, const QStringList& names, bool keepStaged);
    MediaStaging* pickedStaging();
    void rebuildTiles();
    bool requireDeck(const QString& message);

    std::function<void()> m_callback;
    ImportTargetRows* m_targets = nullptr;
    QWidget* m_tileArea = nullptr;
    FlowLayout* m_tiles = nullptr;
    QStringList m_pickedFiles;
    std::unique_ptr<MediaStaging> m_pickedStaging;
    bool m_unpacking = false;
};

#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>

class FlowLayout;
class ImportTargetRows;
class QWidget;

// One card per picture or video: files come one by one from the photo sheet (a tile each) or
// all at once from a ZIP archive. The callback runs when the page is closed.
class LxImageImportWidget : public QWidget {
    Q_OBJECT
public:
    explicit LxImageImportWidget(std::function<void()> callback, QWidget* parent = nullptr);
    ~LxImageImportWidget() override;

    ImportTargetRows* targets() const { return m_targets; }
    // Full paths of the files already stored in the user folder, in tile order.
    const QStringList& pickedFiles() const { return m_pickedFiles; }

    // What the photo sheet reported for a tile (-1: the add tile): the file is stored in the
    // user folder under a new name and its tile added or replaced.
    void addPickedPath(int tileIndex, const QString& reportedPath);
    // The ZIP row: picks an archive, then loadZip.
    void importFromZip();
    void loadZip(const QString& path);
    // "开始制卡": a run over the picked files.
    void creatImageCards();

signals:
    // A run ended: the number of notes written (0 when nothing was).
    void cardsMade(int count);

private:
    void openSheet(int tileIndex);
    void insertCards(const QStringList& names);
    void rebuildTiles();
    bool requireDeck(const QString& message);

    std::function<void()> m_callback;
    ImportTargetRows* m_targets = nullptr;
    QWidget* m_tileArea = nullptr;
    FlowLayout* m_tiles = nullptr;
    QStringList m_pickedFiles;
};

#pragma once

#include "service/collection/CollectionBackups.h"

#include <QWidget>

class QLabel;
class QProgressBar;
class QVBoxLayout;

// The backups page of the Mine tab: the copies of the collection in the backups folder, newest
// first, with a button to make one, and per copy delete and restore. F5 reloads the list.
class LxMineDataBaseWidget : public QWidget {
    Q_OBJECT
public:
    explicit LxMineDataBaseWidget(QWidget* parent = nullptr);

    // Reloads the list from the folder.
    void getDataList();
    // Puts the backup in place of the collection (after a copy of the current state): the
    // copies and the check run on a worker while a progress panel shows how far it got.
    void backUpData(const QString& fileName);
    bool isRestoring() const;

    const QList<CollectionBackups::Entry>& backupList() const { return m_backupList; }

private:
    void createBackup();
    void confirmDelete(const QString& fileName);
    void confirmRestore(const QString& fileName);
    void showRestoreProgress(int percent);

    QList<CollectionBackups::Entry> m_backupList;
    QWidget* m_rows = nullptr;
    QVBoxLayout* m_rowLayout = nullptr;
    QWidget* m_restorePanel = nullptr;
    QLabel* m_restoreText = nullptr;
    QProgressBar* m_restoreBar = nullptr;
};

#pragma once

#include "service/collection/CollectionBackups.h"

#include <QWidget>

class QVBoxLayout;

// The backups page of the Mine tab: the copies of the collection in the backups folder, newest
// first, with a button to make one, and per copy delete and restore. F5 reloads the list.
class LxMineDataBaseWidget : public QWidget {
    Q_OBJECT
public:
    explicit LxMineDataBaseWidget(QWidget* parent = nullptr);

    // Reloads the list from the folder.
    void getDataList();
    // Puts the backup in place of the collection (after a copy of the current state).
    void backUpData(const QString& fileName);

    const QList<CollectionBackups::Entry>& backupList() const { return m_backupList; }

private:
    void createBackup();
    void confirmDelete(const QString& fileName);
    void confirmRestore(const QString& fileName);

    QList<CollectionBackups::Entry> m_backupList;
    QWidget* m_rows = nullptr;
    QVBoxLayout* m_rowLayout = nullptr;
};

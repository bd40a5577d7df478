#pragma once

#include <QWidget>

class QLabel;

// Shown instead of the program's screens when the collection database cannot be opened, so
// that nothing runs against a missing database. Says why, as far as SQLite's error tells,
// names the newest backup and, when the file is damaged, restores that backup after a
// confirmation (the damaged file is kept beside it).
class StartupErrorWidget : public QWidget {
    Q_OBJECT
public:
    // `code`: SQLite's primary result code of the failed open.
    StartupErrorWidget(const QString& detail, int code, QWidget* parent = nullptr);

    // The text that explains the failure with this code.
    static QString reasonText(int code);
    // Whether restoring a backup can mend a failure with this code (a damaged file).
    static bool restoreHelps(int code);

    // Restores the newest backup (what the button's confirmation does); true when the
    // collection opened afterwards.
    bool restoreNewestBackup();

signals:
    // A backup was restored and the collection is open now.
    void restored();

private:
    QString m_backup;
    QLabel* m_status = nullptr;
};

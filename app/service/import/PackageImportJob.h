#pragma once

#include "service/import/PackageImporter.h"

#include <QObject>
#include <QString>
#include <memory>

class AppCore;
class DbService;
class Preferences;

// One package import as a job: the importer runs on a thread of its own, its progress lines
// arrive as progress() on the job's thread (the newest line only, never a flood), and once it
// has ended the job refreshes what the program keeps of the collection (the cached collection
// row, the marketplace cover) and sends finished(result). A screen only shows what it hears.
class PackageImportJob : public QObject {
    Q_OBJECT
public:
    struct Setup {
        QString collectionPath;
        QString userFolder;
        QString workFolder = PackageImporter::defaultWorkFolder();
        // The program's own connection, to reload the cached collection row after the commit;
        // none in a test without a collection.
        DbService* db = nullptr;
        // Where the marketplace cover of the imported deck goes; none when it has no store.
        Preferences* preferences = nullptr;
        // The marketplace cover of the deck being imported; empty for any other package.
        QString coverImage;

        // The running program's: its collection (open or where it would be), connection and
        // preferences store, and the user folder given (the program's own when empty).
        static Setup forProgram(AppCore& program, const QString& userFolder);
    };

    PackageImportJob(QString filePath, Setup setup, QObject* parent = nullptr);
    // Waits for a running import: it finishes or rolls back, never stops half-way.
    ~PackageImportJob() override;

    void start();
    bool isRunning() const;
    const PackageImporter::Summary& result() const { return *m_result; }

signals:
    void progress(const QString& text);
    void finished(const PackageImporter::Summary& result);

private:
    struct ProgressSlot;

    void deliverProgress();
    void onWorkerDone();
    void refreshAfterCommit();

    QString m_filePath;
    Setup m_setup;
    QThread* m_worker = nullptr;
    std::shared_ptr<ProgressSlot> m_progress;
    std::shared_ptr<PackageImporter::Summary> m_result;
    QString m_lastText;
    bool m_finished = false;
};

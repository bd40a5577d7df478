#pragma once

#include "service/import/PackageImporter.h"

#include <QWidget>
#include <functional>
#include <memory>

class QLabel;
class QThread;

// The package import panel: a small white card with a picture and one line of progress. It
// runs the import on a worker thread (the window stays responsive on large packages) and
// calls finishCallback once at the end with whether the import succeeded; the opener closes it.
class ImportDialog : public QWidget {
    Q_OBJECT
public:
    using FinishCallback = std::function<void(bool succeeded)>;

    ImportDialog(FinishCallback finishCallback, QString filePath, QWidget* parent = nullptr);
    // Waits for a running import: it finishes or rolls back, never stops half-way.
    ~ImportDialog() override;

    QString importProgressText() const;
    bool isRunning() const;
    // Where the package is unpacked (tests give their own).
    void setWorkFolder(const QString& folder) { m_workFolder = folder; }

signals:
    void progressChanged(const QString& text);
    void importFinished(bool succeeded);

private:
    struct ProgressSlot;

    void initState();
    void onCreate();
    void showProgress();
    void onFinished(const PackageImporter::Result& result);

    FinishCallback m_finishCallback;
    QString m_filePath;
    QString m_workFolder = PackageImporter::defaultWorkFolder();
    QLabel* m_text;
    QThread* m_worker = nullptr;
    std::shared_ptr<ProgressSlot> m_progress;
    std::shared_ptr<PackageImporter::Result> m_result;
    bool m_finished = false;
};

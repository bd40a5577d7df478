#pragma once

#include "service/import/PackageImportJob.h"
#include "service/import/PackageImporter.h"

#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;

// The package import panel: a small white card with a picture and one line of progress while
// the import job runs, then a summary of what the import did (notes added, updated, skipped;
// media placed) with a button that calls finishCallback. A failure is toasted and calls it at
// once. The opener closes the panel in finishCallback; importFinished tells it sooner, when the
// collection already holds the import.
class ImportDialog : public QWidget {
    Q_OBJECT
public:
    using FinishCallback = std::function<void(bool succeeded)>;

    // `setup`: the collection, folders and store the import works on (the opener's).
    ImportDialog(PackageImportJob::Setup setup, FinishCallback finishCallback, QString filePath,
        QWidget* parent = nullptr);
    ~ImportDialog() override;

    QString importProgressText() const;
    bool isRunning() const;
    // The summary shown after a successful import; empty before.
    QString summaryText() const;
    // The deck the import brought: the top-level deck its cards went to.
    std::optional<qint64> importedDeckId() const { return m_importedDeck; }
    // Where the package is unpacked (tests give their own).
    void setWorkFolder(const QString& folder) { m_setup.workFolder = folder; }

    // The summary's lines for a result, in the order shown.
    static QStringList summaryLines(const PackageImporter::Summary& result);

signals:
    void progressChanged(const QString& text);
    void importFinished(bool succeeded);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void initState();
    void onCreate();
    void showProgress(const QString& text);
    void onFinished(const PackageImporter::Summary& result);
    void showSummary(const PackageImporter::Summary& result);
    void finish(bool succeeded);

    FinishCallback m_finishCallback;
    QString m_filePath;
    PackageImportJob::Setup m_setup;
    QLabel* m_text;
    QLabel* m_summary;
    QPushButton* m_done;
    PackageImportJob* m_job = nullptr;
    std::optional<qint64> m_importedDeck;
    bool m_succeeded = false;
};

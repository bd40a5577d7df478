#pragma once

#include "service/import/CardImportJob.h"

#include <QList>
#include <QStringList>
#include <QWidget>
#include <functional>

class ImportProgressPanel;
class ImportTargetRows;
class QLabel;

// Makes one note with one card from every row of every sheet of .xlsx workbooks: the columns
// of a row are the note's fields. Rows of every workbook loaded on the page add up. The
// callback runs when the page is closed.
class LxExcelImportWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LxExcelImportWidget(std::function<void()> callback, QWidget* parent = nullptr);
    ~LxExcelImportWidget() override;

    ImportTargetRows* targets() const { return m_targets; }
    const QList<QStringList>& rows() const { return m_rows; }
    QString fileName() const { return m_fileName; }

    ImportProgressPanel* progressPanel() const { return m_panel; }

    // What the upload row does with the picked workbook: its rows are added to those read before.
    // Read on a worker under the progress panel, within the import's limits; jobFinished after.
    void loadWorkbook(const QString& path);
    // One run over every row read: a note with one card per row, written on a worker under the
    // progress panel; jobFinished once it has been toasted.
    void creatCards();
    // A workbook is being read or cards written; the page takes no other action meanwhile.
    bool isBusy() const;

signals:
    void jobFinished();

private:
    void readExcel();
    // afterWork runs when the work has ended, also when the page is gone by then.
    void runJob(CardImportJob::Work work, const QString& firstText, std::function<void()> done,
        std::function<void()> afterWork = {});

    std::function<void()> m_callback;
    ImportTargetRows* m_targets = nullptr;
    QLabel* m_upload = nullptr;
    QList<QStringList> m_rows;
    QString m_fileName;
    ImportProgressPanel* m_panel = nullptr;
    CardImportJob* m_job = nullptr;
};

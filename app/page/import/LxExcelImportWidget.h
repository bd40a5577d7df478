#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>
#include <functional>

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

    // What the upload row does with the picked workbook: its rows are added to those read before.
    void loadWorkbook(const QString& path);
    // One run over every row read: a note with one card per row.
    void creatCards();

private:
    void readExcel();

    std::function<void()> m_callback;
    ImportTargetRows* m_targets = nullptr;
    QLabel* m_upload = nullptr;
    QList<QStringList> m_rows;
    QString m_fileName;
};

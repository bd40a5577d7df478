#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

// Covers an import page while a long step runs on a worker: a dimmed layer (the page takes no
// input meanwhile) with a white card holding one line of progress and a bar. It follows its
// page's size.
class ImportProgressPanel : public QWidget
{
    Q_OBJECT
public:
    explicit ImportProgressPanel(QWidget* page);

    // Shown over the page with the text; share 0 to 1, or below 0 for a bar that only moves.
    void showProgress(const QString& text, double share);
    QString text() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* m_text;
    QProgressBar* m_bar;
};

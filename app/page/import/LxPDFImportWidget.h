#pragma once

#include "page/import/PdfPageImages.h"
#include "service/collection/BackgroundWork.h"

#include <QVariantMap>
#include <QWidget>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class LxImageCoverEditorWidget;
class MediaStaging;
class QLabel;
class QPdfDocument;
class QPdfView;
class QProgressBar;
class QPushButton;

// Turns a PDF into picture cards. The picked file is shown page by page; "快速制卡" makes one
// question-and-answer card per page with the page's picture as its question, "逐页制作" hands the
// page on screen (cropped) to the picture cover editor. Cards go into the chosen deck, or into a
// new deck named after the file. The callback runs when the page is closed.
class LxPDFImportWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LxPDFImportWidget(std::function<void()> onClosed, QWidget* parent = nullptr);
    ~LxPDFImportWidget() override;

    // What the file picker does with the chosen file.
    void loadPdf(const QString& path);
    void setPickedDeck(const QVariantMap& deck);

    // The quick mode, without its confirmation. The pages are rendered on a worker into a
    // staging folder; their pictures go into the user folder with their cards at the end.
    void renderPdfImage();
    // Gives the quick run up: nothing of it is kept.
    void cancelQuickRun();
    // The page-by-page mode on the page on screen.
    void makeCurrentPageCard();
    void setCurrentPage(int page);

    const QString& pdfPath() const { return m_pdfPath; }
    const QString& pdfName() const { return m_pdfName; }
    int currentPage() const { return m_currentPage; }
    int pageCount() const { return m_pageCount; }
    bool isBusy() const { return m_busy; }
    const std::optional<QVariantMap>& pickedDeck() const { return m_pickedDeck; }
    const std::optional<QVariantMap>& targetDeck() const { return m_targetDeck; }

signals:
    // A quick run ended; cards is how many were written (0 when it failed).
    void quickRunFinished(int cards);
    // The progress overlay moved to value (0 to 1).
    void progressShown(double value);
    void coverEditorOpened(LxImageCoverEditorWidget* editor);

private:
    void readPDF();
    void confirmQuickRun();
    void openDeckPicker();
    void writeQuickRun(const PdfPageImages::Pages& pages);
    void finishQuickRun(const QString& message, int cards);
    std::optional<QString> renderCurrentPagePdfImage(const QString& folder);
    // Crops the picture with the platform's cropper; done gets the cropped picture's path, or
    // nothing when the user cancelled.
    void cropImage(const QString& path, std::function<void(const std::optional<QString>&)> done);
    void openCoverEditor(const QString& folder, const QString& renderedPath, const std::optional<QString>& cropped);
    void setBusy(bool busy);
    void showProgress(double value);
    void refresh();
    void resizeEvent(QResizeEvent* event) override;

    std::function<void()> m_onClosed;
    // Only ever the deck the user picked; a deck made for a file is the run's, not the page's.
    std::optional<QVariantMap> m_pickedDeck;
    std::optional<QVariantMap> m_targetDeck;
    QString m_pdfName;
    QString m_pdfPath;
    int m_currentPage = 0;
    int m_pageCount = 0;
    bool m_busy = false;

    // The quick run under way: its worker, whether the user gave it up, and the folder of its
    // pictures.
    background::Job m_runWorker;
    std::shared_ptr<std::atomic_bool> m_runCancel;
    std::shared_ptr<MediaStaging> m_runStaging;

    QPdfDocument* m_document = nullptr;
    QPdfView* m_view = nullptr;
    QPushButton* m_quickButton = nullptr;
    QPushButton* m_deckRow = nullptr;
    QLabel* m_deckName = nullptr;
    QLabel* m_pageIndicator = nullptr;
    QPushButton* m_previous = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_fileLabel = nullptr;
    QWidget* m_startBox = nullptr;
    QPushButton* m_startButton = nullptr;
    QPushButton* m_pageByPage = nullptr;
    QWidget* m_overlay = nullptr;
    QProgressBar* m_progressBar = nullptr;
    QLabel* m_progressStatus = nullptr;
    QPushButton* m_cancelButton = nullptr;
};

/*
 * Shows a chosen PDF one page at a time and turns it into picture cards in two ways. A quick run
 * asks for confirmation, then renders every page on a background job into a staging folder. Back
 * on this object, writeQuickRun hands the page pictures and a deck resolver to PdfQuickRun::write,
 * and finishQuickRun ends every outcome by hiding the overlay, clearing busy and emitting
 * quickRunFinished. The page-by-page way renders only the page on screen, passes it through the
 * platform cropper and opens the cover editor on the result. The user actions check m_busy first,
 * and refresh derives each control's text, visibility and enabled state from the path, page, deck
 * and busy fields, so the setters end by calling it.
 */
#include "page/import/LxPDFImportWidget.h"

#include "component/FileChooser.h"
#include "App.h"
#include "common/Log.h"
#include "common/TimeUtil.h"
#include "common/Translations.h"
#include "component/AppIcons.h"
#include "component/LookColours.h"
#include "component/PrimaryButton.h"
#include "component/PhotoPlatform.h"
#include "component/ReadableColumn.h"
#include "page/edit/LxImageCoverEditorWidget.h"
#include "page/edit/LxSelectDecksWidget.h"
#include "page/import/ImportTargetRows.h"
#include "page/import/PdfPageImages.h"
#include "service/collection/DbService.h"
#include "service/decks/DecksService.h"
#include "service/files/FileService.h"
#include "service/edit/ImageCoverBundle.h"
#include "service/import/MediaStaging.h"
#include "service/import/PdfImportTarget.h"
#include "service/import/PdfQuickRun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTransform>
#include <QVBoxLayout>

// Colours only this file uses.
#define PDF_IMPORT_PDF_PROGRESS_OVERLAY_FILL "#7F8A99"

namespace {

// The ids of the notes of a quick run: now + the page's place, and their cards 34 above.
constexpr qint64 kCardOffset = 34;

// Builds the flat, borderless button used for the page turns, the file name and the page-by-page
// action; colour and size fill %1 and %2 of the style sheet, and the disabled rule greys the text
// so refresh's setEnabled calls show.
QPushButton* textButton(const QString& name, const QString& colour, int size)
{
    auto* button = new QPushButton;
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; color: %1;"
                                         " font-size: %2px; font-weight: 600; padding: 6px 8px; border-radius: 6px; }"
                                         "QPushButton:hover { background: " LOOK_PAGE_HOVER
                                         "; } QPushButton:pressed { background: " LOOK_PAGE_PRESSED "; }"
                                         "QPushButton:disabled { color: " LOOK_INK_UNSELECTED "; }")
                              .arg(colour)
                              .arg(size));
    return button;
}

} // namespace

// Builds the top bar, the deck row, the page row, the view with the start button in the same box,
// and the progress overlay; refresh shows either the view or the start box, depending on whether a
// file is loaded.
LxPDFImportWidget::LxPDFImportWidget(std::function<void()> onClosed, QWidget* parent)
    : QWidget(parent)
    , m_onClosed(std::move(onClosed))
{
    setObjectName("LxPDFImportWidget");
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet("LxPDFImportWidget { background: " LOOK_PAGE "; }");
    auto* column = new QVBoxLayout(this);
    AppLook::keepPageReadable(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    QPushButton* quick = nullptr;
    // pageBar hands back its action button through the quick reference; the title is restyled only
    // when the bar holds a label named pageTitle.
    QWidget* bar = ImportTargetRows::pageBar(this, changeLangeString("PDF制卡"), quick);
    if (auto* title = bar->findChild<QLabel*>("pageTitle"))
        title->setStyleSheet("font-size: 20px; font-weight: 600; color: " LOOK_TEXT ";");
    m_quickButton = quick;
    m_quickButton->setObjectName("pdfQuickRun");
    m_quickButton->setText(changeLangeString("快速制卡"));
    m_quickButton->setStyleSheet(
        "QPushButton { border: none; background: transparent; color: " LOOK_GREEN_DARK
        "; font-size: 14px; font-weight: 600;"
        " padding: 6px 8px; border-radius: 6px; }"
        "QPushButton:hover { background: " LOOK_PAGE_HOVER "; } QPushButton:pressed { background: "
        LOOK_PAGE_PRESSED "; }"
        "QPushButton:disabled { color: " LOOK_INK_UNSELECTED "; }");
    connect(m_quickButton, &QPushButton::clicked, this, &LxPDFImportWidget::confirmQuickRun);
    column->addWidget(bar);

    auto* deckBox = new QWidget;
    auto* deckMargins = new QHBoxLayout(deckBox);
    deckMargins->setContentsMargins(16, 12, 16, 0);
    m_deckRow = new QPushButton;
    m_deckRow->setObjectName("pdfDeckRow");
    m_deckRow->setCursor(Qt::PointingHandCursor);
    m_deckRow->setFixedHeight(45);
    m_deckRow->setStyleSheet("#pdfDeckRow { background: white; border: none; border-radius: 12px; }"
                             "#pdfDeckRow:hover { background: " LOOK_ROW_HOVER
                             "; } #pdfDeckRow:pressed { background: " LOOK_ROW_PRESSED "; }");
    auto* deckLine = new QHBoxLayout(m_deckRow);
    deckLine->setContentsMargins(16, 0, 12, 0);
    m_deckName = new QLabel;
    m_deckName->setObjectName("pdfDeckName");
    m_deckName->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_deckName->setStyleSheet("color: " LOOK_TEXT "; font-size: 16px; font-weight: 600; background: transparent;");
    deckLine->addWidget(m_deckName, 1);
    auto* arrow = new QLabel;
    // Mirroring the left chevron with scale(-1, 1) gives the right-pointing arrow, here and on the
    // next-page button.
    arrow->setPixmap(
        AppIcons::icon("chevron-left", QColor(LOOK_INK_UNSELECTED)).pixmap(16, 16).transformed(QTransform().scale(-1, 1)));
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    arrow->setStyleSheet("background: transparent;");
    deckLine->addWidget(arrow);
    connect(m_deckRow, &QPushButton::clicked, this, &LxPDFImportWidget::openDeckPicker);
    deckMargins->addWidget(m_deckRow);
    column->addWidget(deckBox);

    auto* fileRow = new QWidget;
    fileRow->setFixedHeight(45);
    auto* fileLine = new QHBoxLayout(fileRow);
    fileLine->setContentsMargins(16, 0, 16, 0);
    m_previous = textButton("pdfPreviousPage", LOOK_TEXT, 16);
    m_previous->setIcon(AppIcons::icon("chevron-left", QColor(LOOK_TEXT)));
    m_previous->setToolTip(changeLangeString("上一页"));
    // setCurrentPage clamps the index, so a press past either end stays on the same page; refresh
    // also disables the button at each end.
    connect(m_previous, &QPushButton::clicked, this, [this] { setCurrentPage(m_currentPage - 1); });
    fileLine->addWidget(m_previous);
    m_pageIndicator = new QLabel;
    m_pageIndicator->setObjectName("pdfPageIndicator");
    m_pageIndicator->setStyleSheet("color: " LOOK_TEXT "; font-size: 14px;");
    fileLine->addWidget(m_pageIndicator);
    m_next = textButton("pdfNextPage", LOOK_TEXT, 16);
    m_next->setIcon(AppIcons::icon("chevron-left", QColor(LOOK_TEXT)).pixmap(16, 16).transformed(QTransform().scale(-1, 1)));
    m_next->setToolTip(changeLangeString("下一页"));
    connect(m_next, &QPushButton::clicked, this, [this] { setCurrentPage(m_currentPage + 1); });
    fileLine->addWidget(m_next);
    fileLine->addStretch(1);
    m_fileLabel = textButton("pdfFileLabel", LOOK_TEXT, 16);
    m_fileLabel->setFixedWidth(150);
    connect(m_fileLabel, &QPushButton::clicked, this, &LxPDFImportWidget::readPDF);
    fileLine->addWidget(m_fileLabel);
    fileLine->addStretch(1);
    m_pageByPage = textButton("pdfPageByPage", LOOK_GREEN_DARK, 14);
    connect(m_pageByPage, &QPushButton::clicked, this, &LxPDFImportWidget::makeCurrentPageCard);
    fileLine->addWidget(m_pageByPage);
    column->addWidget(fileRow);

    auto* viewBox = new QWidget;
    auto* viewMargins = new QVBoxLayout(viewBox);
    viewMargins->setContentsMargins(16, 12, 16, 10);
    // The document belongs to this widget and is reused across files: loadPdf closes and reloads
    // this same object.
    m_document = new QPdfDocument(this);
    m_view = new QPdfView(viewBox);
    m_view->setObjectName("pdfView");
    m_view->setDocument(m_document);
    m_view->setPageMode(QPdfView::PageMode::SinglePage);
    m_view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    m_view->setStyleSheet("QPdfView { background: " LOOK_GREY "; border: none; }");
    m_view->setBackgroundRole(QPalette::Dark);
    m_view->hide();
    // Moving pages inside the view itself also changes the page, so m_currentPage follows the
    // navigator and the indicator and buttons are refreshed.
    connect(m_view->pageNavigator(), &QPdfPageNavigator::currentPageChanged, this, [this](int page) {
        m_currentPage = page;
        refresh();
    });
    viewMargins->addWidget(m_view);
    // Before a file is chosen the page starts from one clear button.
    m_startBox = new QWidget;
    auto* startColumn = new QVBoxLayout(m_startBox);
    m_startButton = PrimaryButton::make(changeLangeString("上传PDF文件"), QStringLiteral("pdfPickFile"), 44);
    connect(m_startButton, &QPushButton::clicked, this, &LxPDFImportWidget::readPDF);
    startColumn->addStretch(1);
    startColumn->addWidget(m_startButton, 0, Qt::AlignHCenter);
    startColumn->addStretch(2);
    viewMargins->addWidget(m_startBox);
    column->addWidget(viewBox, 1);

    // The overlay is a direct child laid over the whole page, outside the column layout;
    // resizeEvent and showProgress keep its geometry equal to rect().
    m_overlay = new QWidget(this);
    m_overlay->setObjectName("pdfProgressOverlay");
    m_overlay->setAttribute(Qt::WA_StyledBackground);
    m_overlay->setStyleSheet("#pdfProgressOverlay { background: " PDF_IMPORT_PDF_PROGRESS_OVERLAY_FILL "; }"
                             "#pdfProgressBox { background: white; border-radius: 12px; }");
    auto* overlayColumn = new QVBoxLayout(m_overlay);
    auto* box = new QWidget;
    box->setObjectName("pdfProgressBox");
    box->setAttribute(Qt::WA_StyledBackground);
    box->setFixedSize(240, 150);
    auto* boxColumn = new QVBoxLayout(box);
    boxColumn->setContentsMargins(20, 16, 20, 16);
    boxColumn->setSpacing(12);
    m_progressStatus = new QLabel(changeLangeString("制作中～"));
    m_progressStatus->setObjectName("pdfProgressStatus");
    m_progressStatus->setAlignment(Qt::AlignCenter);
    m_progressStatus->setStyleSheet("color: " LOOK_TEXT "; font-size: 15px;");
    boxColumn->addWidget(m_progressStatus);
    m_progressBar = new QProgressBar;
    // The bar counts in thousandths, so showProgress maps 0 to 1 onto 0 to 1000; for example 0.375
    // becomes 375.
    m_progressBar->setRange(0, 1000);
    m_progressBar->setTextVisible(false);
    m_progressBar->setFixedHeight(8);
    m_progressBar->setStyleSheet("QProgressBar { background: " LOOK_PAGE_HOVER
                                 "; border: none; border-radius: 4px; }"
                                 "QProgressBar::chunk { background: " LOOK_GREEN_DARK
                                 "; border-radius: 4px; }");
    boxColumn->addWidget(m_progressBar);
    m_cancelButton = new QPushButton(changeLangeString("取消"));
    m_cancelButton->setObjectName("pdfCancelRun");
    m_cancelButton->setCursor(Qt::PointingHandCursor);
    m_cancelButton->setFixedHeight(34);
    m_cancelButton->setStyleSheet(
        "QPushButton { border: 1px solid " LOOK_TEXT
        "; border-radius: 17px; background: white; color: " LOOK_TEXT ";"
        " font-size: 14px; padding: 0 24px; }"
        "QPushButton:hover { background: " LOOK_PAGE "; } QPushButton:pressed { background: "
        LOOK_PAGE_HOVER "; }"
        "QPushButton:disabled { color: " LOOK_INK_UNSELECTED "; border-color: " LOOK_INK_UNSELECTED "; }");
    connect(m_cancelButton, &QPushButton::clicked, this, &LxPDFImportWidget::cancelQuickRun);
    boxColumn->addWidget(m_cancelButton, 0, Qt::AlignHCenter);
    overlayColumn->addWidget(box, 0, Qt::AlignCenter);
    m_overlay->hide();

    // With no file yet, this first refresh shows only the start box and hides the view, the page
    // buttons and the file label.
    refresh();
}

// Stopping and waiting for the render job comes before the staging folder is released, so no page
// is written after its folder is gone; the close callback runs last.
LxPDFImportWidget::~LxPDFImportWidget()
{
    // A run still rendering is given up; its staging folder goes with it.
    m_runWorker.stop();
    m_runWorker.wait();
    m_runStaging.reset();
    if (m_onClosed)
        m_onClosed();
}

void LxPDFImportWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_overlay->setGeometry(rect());
}

// Recomputes every control from state alone. The indicator is one-based: page index 0 of 12 reads
// 1/12. The file label holds the first 10 characters of the name, with the full name in its
// tooltip.
void LxPDFImportWidget::refresh()
{
    const bool picked = !m_pdfPath.isEmpty();
    m_deckName->setText(m_pickedDeck ? m_pickedDeck->value("name").toString()
                                     : changeLangeString("选择一个记忆库（不选择会新建）"));
    m_pageIndicator->setText(picked ? QStringLiteral("%1/%2").arg(m_currentPage + 1).arg(m_pageCount) : QString());
    m_fileLabel->setText(picked ? m_pdfName.left(10) : changeLangeString("上传PDF文件"));
    m_fileLabel->setToolTip(picked ? m_pdfName : QString());
    m_pageByPage->setText(picked ? changeLangeString("逐页制作") : QString());
    m_previous->setVisible(picked);
    m_next->setVisible(picked);
    m_previous->setEnabled(!m_busy && m_currentPage > 0);
    // Next is enabled only while a later page exists: on index 11 of 12 pages, 12 < 12 fails and
    // the button is disabled.
    m_next->setEnabled(!m_busy && m_currentPage + 1 < m_pageCount);
    m_pageByPage->setEnabled(!m_busy && picked);
    m_quickButton->setEnabled(!m_busy);
    m_fileLabel->setEnabled(!m_busy);
    m_deckRow->setEnabled(!m_busy);
    m_view->setVisible(picked);
    m_fileLabel->setVisible(picked);
    m_startBox->setVisible(!picked);
    m_startButton->setEnabled(!m_busy);
}

void LxPDFImportWidget::setBusy(bool busy)
{
    m_busy = busy;
    refresh();
}

// Setting the geometry again here covers a show that comes before any resize, and raise keeps the
// overlay above the page's other children.
void LxPDFImportWidget::showProgress(double value)
{
    m_progressBar->setValue(int(value * 1000));
    m_overlay->setGeometry(rect());
    m_overlay->show();
    m_overlay->raise();
    emit progressShown(value);
}

// An empty path means the chooser was dismissed, and the loaded file stays as it was.
void LxPDFImportWidget::readPDF()
{
    if (m_busy)
        return;
    const QString path = FileChooser::openFile(this, changeLangeString("上传PDF文件"), filekinds::Kind::Pdf);
    if (!path.isEmpty())
        loadPdf(path);
}

// Closing first drops the previous document. On a failed load every file field is reset, so the
// page goes back to its start state and shows no page count from the old file.
void LxPDFImportWidget::loadPdf(const QString& path)
{
    m_document->close();
    if (m_document->load(path) != QPdfDocument::Error::None) {
        applog::e(QStringLiteral("pdf import: the file cannot be opened"));
        app().toast(changeLangeString("PDF文件无法打开"));
        m_pdfPath.clear();
        m_pdfName.clear();
        m_pageCount = 0;
        m_currentPage = 0;
        refresh();
        return;
    }
    m_pdfPath = path;
    // The name is the last segment after '/', so /docs/notes.pdf gives notes.pdf.
    m_pdfName = path.split(QLatin1Char('/')).last();
    m_pageCount = m_document->pageCount();
    m_currentPage = 0;
    // The view is moved to the first page so that it matches m_currentPage.
    m_view->pageNavigator()->jump(0, QPointF());
    refresh();
}

void LxPDFImportWidget::setCurrentPage(int page)
{
    // With no pages there is no range to clamp into, since m_pageCount - 1 would be -1.
    if (m_pageCount <= 0)
        return;
    // With 5 pages, a request for 7 becomes 4 and -1 becomes 0.
    page = std::clamp(page, 0, m_pageCount - 1);
    m_view->pageNavigator()->jump(page, QPointF());
    m_currentPage = page;
    refresh();
}

void LxPDFImportWidget::setPickedDeck(const QVariantMap& deck)
{
    m_pickedDeck = deck;
    refresh();
}

void LxPDFImportWidget::openDeckPicker()
{
    if (m_busy)
        return;
    // When the deck records cannot be read, deckRecords gives nothing and the picker is not
    // opened.
    const std::optional<QVariantList> read = ImportTargetRows::deckRecords();
    if (!read)
        return;
    const QVariantList& decks = *read;
    // With nothing picked yet, the first listed deck becomes the pick before the picker opens, so
    // the picker starts with its id selected instead of 0.
    if (!m_pickedDeck && !decks.isEmpty())
        setPickedDeck(decks.first().toMap());
    // The picker's answer reaches setPickedDeck only while this page still exists.
    QPointer<LxPDFImportWidget> self(this);
    app().routerPush(this,
        new LxSelectDecksWidget(decks, m_pickedDeck ? m_pickedDeck->value("id").toLongLong() : 0, std::nullopt,
            [self](const QVariantMap& deck) {
                if (self)
                    self->setPickedDeck(deck);
            }));
}

// The no-file check is made before the dialog as well, so no confirmation is asked for a run that
// would be refused; only a confirmed answer reaches renderPdfImage.
void LxPDFImportWidget::confirmQuickRun()
{
    if (m_busy)
        return;
    if (m_pdfPath.isEmpty()) {
        app().toast(changeLangeString("请先上传PDF文件"));
        return;
    }
    QPointer<LxPDFImportWidget> self(this);
    App::ConfirmOptions options;
    options.confirmText = changeLangeString("确认制作");
    app().confirm(
        this,
        [self] {
            if (self)
                self->renderPdfImage();
        },
        changeLangeString("快速制卡会将PDF的内容每一页做成一张卡片学习"), changeLangeString("确定快速制卡吗？"), options);
}

// Each refusal after the busy check still emits quickRunFinished(0), so a listener waiting for the
// run gets an end; a busy page returns without emitting.
void LxPDFImportWidget::renderPdfImage()
{
    if (m_busy)
        return;
    // Refused before anything is made: no file, or one that cannot be read.
    if (m_pdfPath.isEmpty()) {
        app().toast(changeLangeString("请先上传PDF文件"));
        emit quickRunFinished(0);
        return;
    }
    if (!app().hasDb()) {
        emit quickRunFinished(0);
        return;
    }
    m_pdfName = m_pdfPath.split(QLatin1Char('/')).last();
    // A fresh staging folder per run; when it cannot be made, nothing has started and busy is
    // never set.
    m_runStaging = std::make_shared<MediaStaging>(QStringLiteral("pdf-import"));
    if (!m_runStaging->isValid()) {
        m_runStaging.reset();
        app().toast(changeLangeString("保存失败"));
        emit quickRunFinished(0);
        return;
    }
    // A fresh flag per run, so a cancel of an earlier run does not carry over into this one.
    m_runCancel = std::make_shared<std::atomic_bool>(false);
    m_progressStatus->setText(changeLangeString("制作中～"));
    m_cancelButton->setEnabled(true);
    setBusy(true);
    showProgress(0);

    // The pages are rendered on a worker, so the window answers and the run can be given up;
    // the cards are written here once it ends.
    QPointer<LxPDFImportWidget> self(this);
    // The first lambda runs on the worker with the job's stop flag; the second gets the result,
    // clears m_runWorker and then hands the pages on.
    m_runWorker = background::run<PdfPageImages::Pages>(
        this, { QStringLiteral("pdf pages") },
        [path = m_pdfPath, folder = m_runStaging->folder(), self](const std::atomic_bool& stop) {
            return PdfPageImages::renderAll(path, folder, stop, [self](int done, int total) {
                // Each progress report is queued back to this object. The guard drops reports that
                // arrive after the page is gone, after the run has ended or after a cancel, so a
                // late report cannot show the overlay again.
                QMetaObject::invokeMethod(
                    self.data(),
                    [self, done, total] {
                        if (!self || !self->m_busy || self->m_runCancel->load())
                            return;
                        // The bar moves little on a long document: the page count says how far.
                        self->m_progressStatus->setText(
                            changeLangeString("制作中～") + QStringLiteral(" %1/%2").arg(done).arg(total));
                        // For example, 3 of 12 pages gives 0.25, drawn as 250 of 1000.
                        self->showProgress(double(done) / total);
                    },
                    Qt::QueuedConnection);
            });
        },
        [this](const ResultOf<PdfPageImages::Pages>& rendered) {
            m_runWorker = {};
            // A failed render is reported as an error only when it was not cancelled; a cancelled
            // run goes on to writeQuickRun, which reports the cancel.
            if (!rendered.ok() && !m_runCancel->load()) {
                finishQuickRun(rendered.message, 0);
                return;
            }
            writeQuickRun(rendered.data);
        });
}

// Only a running job with a flag can be cancelled. The flag is set and the job asked to stop, and
// the run then ends through the result callback; the button is disabled so a second press does
// nothing.
void LxPDFImportWidget::cancelQuickRun()
{
    if (!m_runWorker.isRunning() || !m_runCancel)
        return;
    m_runCancel->store(true);
    m_runWorker.stop();
    m_progressStatus->setText(changeLangeString("正在取消…"));
    m_cancelButton->setEnabled(false);
}

// The checks run in order: cancel, unopened file, failed write, then pages with no picture; every
// path ends in finishQuickRun, so the overlay and busy state are always cleared.
void LxPDFImportWidget::writeQuickRun(const PdfPageImages::Pages& pages)
{
    // Given up by the user, or stopped with every job when the collection closed.
    if (m_runCancel->load() || pages.cancelled) {
        finishQuickRun(changeLangeString("已取消，没有制作卡片"), 0);
        return;
    }
    if (!pages.opened) {
        finishQuickRun(changeLangeString("PDF文件无法打开"), 0);
        return;
    }
    if (pages.writeFailed) {
        finishQuickRun(changeLangeString("保存失败"), 0);
        return;
    }
    // The count from the render replaces the one taken when the file was loaded.
    m_pageCount = pages.pageCount;
    // Pages that show nothing make no card, and the user hears which they were.
    QString blankNote;
    if (!pages.blankPages.isEmpty()) {
        QStringList numbers;
        // At most ten page numbers are listed, one-based: blank indexes 0, 4 and 9 read 1、5、10,
        // and an eleventh blank page adds an ellipsis.
        for (int page : pages.blankPages.mid(0, 10))
            numbers.append(QString::number(page + 1));
        QString list = numbers.join(QStringLiteral("、"));
        if (pages.blankPages.size() > 10)
            list += QStringLiteral("…");
        blankNote = changeLangeString("第%1页是空白页，没有制卡").arg(list);
    }
    // No picture at all means no card; the blank-page note, when there is one, is the message.
    if (pages.names.isEmpty()) {
        finishQuickRun(blankNote.isEmpty() ? changeLangeString("PDF没有可以制卡的页面") : blankNote, 0);
        return;
    }
    // DecksService reports through app().notice; the deck resolver is not called here but passed
    // to PdfQuickRun::write as a callback.
    DecksService decks(app().db(), [](const QString& text) { app().notice(text); });
    // The deck is made in the run's transaction, with the cards.
    const auto written = PdfQuickRun::write(app().db(), *m_runStaging, pages.names, FileService::getUserFilePath(),
        kCardOffset, [&] { return PdfImportTarget::forQuickRun(decks, m_pickedDeck, m_pdfName); });
    if (!written.ok()) {
        finishQuickRun(written.message, 0);
        return;
    }
    // The deck the run wrote into becomes the target, which the page-by-page mode then passes to
    // forPageRun.
    m_targetDeck = written.data.deck;
    const QString done = changeLangeString("批量制卡成功");
    finishQuickRun(blankNote.isEmpty() ? done : done + QStringLiteral("，") + blankNote, written.data.cards);
}

// The staging folder is released, the overlay hidden and busy cleared before the toast and the
// signal, so listeners see a page that is already idle.
void LxPDFImportWidget::finishQuickRun(const QString& message, int cards)
{
    // What the run staged and did not place goes with its folder.
    m_runStaging.reset();
    m_overlay->hide();
    setBusy(false);
    app().toast(message);
    emit quickRunFinished(cards);
}

// Renders from the loaded document, not the file, and names the PNG from the current milliseconds
// plus the page index; a null image gives nothing, and otherwise writePng's result is returned.
std::optional<QString> LxPDFImportWidget::renderCurrentPagePdfImage(const QString& folder)
{
    const QImage image = PdfPageImages::render(*m_document, m_currentPage);
    if (image.isNull())
        return std::nullopt;
    return PdfPageImages::writePng(image, folder, TimeUtil::nowMilliseconds() + m_currentPage);
}

void LxPDFImportWidget::cropImage(const QString& path, std::function<void(const std::optional<QString>&)> done)
{
    PhotoPlatform::current().cropImage(this, path, std::move(done));
}

// The target deck is resolved before any rendering, so a refused deck leaves no picture in the
// folder; the page is rendered into the ImageCoverBundle folder under the user folder.
void LxPDFImportWidget::makeCurrentPageCard()
{
    if (m_busy)
        return;
    if (m_pdfPath.isEmpty() || m_pageCount <= 0) {
        app().toast(changeLangeString("请先上传PDF文件"));
        return;
    }
    if (!app().hasDb())
        return;
    DecksService decks(app().db(), [](const QString& text) { app().notice(text); });
    // forPageRun gets both the picked deck and the deck of earlier runs, along with the file name.
    const ResultOf<QVariantMap> target = PdfImportTarget::forPageRun(decks, m_pickedDeck, m_targetDeck, m_pdfName);
    if (!target.ok()) {
        app().toast(target.shownMessage());
        return;
    }
    m_targetDeck = target.data;
    const QString folder = QDir(FileService::getUserFilePath()).filePath(ImageCoverBundle::folderName());
    const auto rendered = renderCurrentPagePdfImage(folder);
    if (!rendered) {
        app().toast(QStringLiteral("制卡失败"));
        return;
    }
    // Busy until the cropper answers: a second run cannot start over the first.
    setBusy(true);
    const QString renderedPath = QDir(folder).filePath(*rendered);
    QPointer<LxPDFImportWidget> self(this);
    // The cropper's answer is passed on only while this page still exists.
    cropImage(renderedPath, [self, folder, renderedPath](const std::optional<QString>& cropped) {
        if (self)
            self->openCoverEditor(folder, renderedPath, cropped);
    });
}

// Busy ends first, whatever the answer, so a cancel or a failure does not leave the page locked.
void LxPDFImportWidget::openCoverEditor(
    const QString& folder, const QString& renderedPath, const std::optional<QString>& cropped)
{
    setBusy(false);
    if (!cropped)
        return; // cancelled: the rendered page stays in the folder
    // The crop is saved again as PNG into the same folder under a new name taken from the clock.
    const auto name = PdfPageImages::writePng(QImage(*cropped), folder, TimeUtil::nowMilliseconds() + 20);
    // The cropper's own file is deleted unless it is the rendered page itself, compared by
    // canonical path so two spellings of one file count as the same.
    if (QFileInfo(*cropped).canonicalFilePath() != QFileInfo(renderedPath).canonicalFilePath())
        QFile::remove(*cropped);
    // Fails when the PNG could not be written or when there is no target deck.
    if (!name || !m_targetDeck) {
        app().toast(QStringLiteral("制卡失败"));
        return;
    }
    auto* editor = new LxImageCoverEditorWidget(*m_targetDeck, *name);
    app().routerPush(this, editor);
    // The editor is announced only after it has been pushed onto the router.
    emit coverEditorOpened(editor);
}

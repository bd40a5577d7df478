/*
 * Lets the user build notes from the rows of .xlsx workbooks. ImportTargetRows holds the chosen
 * deck and note type, the upload row feeds each picked workbook to loadWorkbook, and the bar's
 * start button calls creatCards. Both actions go through runJob, which keeps one CardImportJob in
 * m_job, shows its progress on m_panel and, when it finishes, clears m_job before running the
 * action's completion and emitting jobFinished. Because isBusy checks m_job, a second read or
 * write is ignored until the running one has finished. Rows from every workbook loaded on the page
 * pile up in m_rows, and one write uses all of them.
 */
#include "page/import/LxExcelImportWidget.h"

#include "component/FileChooser.h"
#include "App.h"
#include "common/Translations.h"
#include "component/AppIcons.h"
#include "component/LookColours.h"
#include "component/ReadableColumn.h"
#include "page/import/ImportProgressPanel.h"
#include "page/import/ImportTargetRows.h"
#include "service/collection/CollectionChanges.h"
#include "service/collection/DbService.h"
#include "service/import/CardImportRun.h"
#include "service/import/CardPieces.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

// Colours only this file uses.
#define EXCEL_IMPORT_HEADER_FILL "#EEF2F8"

namespace {

// One example table: the note type's name as its title, and in cells the header row followed by
// one example row.
struct Sample
{
    const char* title;
    QList<QStringList> cells; // the header row, then one example row
};

// A small table that shows how a sheet for one note type is laid out.
QWidget* sampleTable(const Sample& sample)
{
    // The title sits above a grid whose 1px spacing on a dark background shows as the lines
    // between the cells.
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto* title = new QLabel(QString::fromUtf8(sample.title));
    title->setStyleSheet("color: " LOOK_TEXT "; font-size: 14px; font-weight: 600;");
    column->addWidget(title);
    auto* table = new QWidget;
    table->setObjectName("sampleTable");
    table->setAttribute(Qt::WA_StyledBackground);
    table->setStyleSheet("#sampleTable { background: " LOOK_TRACK_DARK "; }");
    auto* grid = new QGridLayout(table);
    grid->setContentsMargins(1, 1, 1, 1);
    grid->setSpacing(1);
    // Each cell goes to grid position (row, column), so the choice sample gives a 2×4 table. A row
    // with fewer cells leaves the rest of its line empty.
    for (int r = 0; r < sample.cells.size(); ++r)
        for (int c = 0; c < sample.cells.at(r).size(); ++c) {
            auto* cell = new QLabel(sample.cells.at(r).at(c));
            cell->setWordWrap(true);
            // Only row 0 gets the header fill and the secondary text colour; every other row is
            // white.
            cell->setStyleSheet(r == 0 ? "background: " EXCEL_IMPORT_HEADER_FILL "; color: "
                                         LOOK_TEXT_SECONDARY "; font-size: 12px; padding: 4px 6px;"
                                       : "background: white; color: " LOOK_TEXT
                                         "; font-size: 12px; padding: 4px 6px;");
            grid->addWidget(cell, r, c);
        }
    column->addWidget(table);
    return box;
}

// Five example layouts, all about the same question. The two choice layouts differ only in the
// options cell: one separates the choices with line breaks, the other with "||".
QList<Sample> samples()
{
    const QString q = QStringLiteral("《静夜思》的作者是谁？");
    const QString options = QStringLiteral("李白\n杜甫\n屈原\n王维");
    return {
        { "问答题格式", { { "A", "B" }, { q, QStringLiteral("作者是李白") } } },
        { "选择题1格式", { { "A", "B", "C", "D" }, { q, options, "1", QStringLiteral("作者是李白") } } },
        { "挖空题格式", { { "A", "B" }, { QStringLiteral("《静夜思》的作者是{{c1::李白}}"), QStringLiteral("作者是李白") } } },
        { "选择题2格式",
            { { "A", "B", "C", "D" }, { q, QStringLiteral("李白||杜甫||屈原||王维"), "1", QStringLiteral("作者是李白") } } },
        { "知识点格式",
            { { "A", "B", "C" }, { q, QStringLiteral("作者是李白"), QStringLiteral("李白最出名的作品") } } },
    };
}

} // namespace

LxExcelImportWidget::LxExcelImportWidget(std::function<void()> callback, QWidget* parent)
    : QWidget(parent)
    , m_callback(std::move(callback))
{
    setObjectName("LxExcelImportWidget");
    // A plain QWidget paints a style-sheet background only when WA_StyledBackground is set. The
    // selector matches the class name.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet("LxExcelImportWidget { background: " LOOK_PAGE "; }");
    auto* column = new QVBoxLayout(this);
    AppLook::keepPageReadable(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // pageBar stores the bar's start button in start, so start can only be connected after that
    // call.
    QPushButton* start = nullptr;
    column->addWidget(ImportTargetRows::pageBar(this, changeLangeString("Excel制卡"), start));
    connect(start, &QPushButton::clicked, this, &LxExcelImportWidget::creatCards);

    auto* scroll = new QScrollArea;
    // With widgetResizable the body is stretched to the viewport's width instead of keeping its
    // size hint.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget;
    body->setObjectName("excelImportBody");
    body->setStyleSheet("#excelImportBody { background: " LOOK_PAGE "; }");
    auto* form = new QVBoxLayout(body);
    form->setContentsMargins(16, 8, 16, 16);
    form->setSpacing(12);
    m_targets = new ImportTargetRows;
    form->addWidget(m_targets);

    // The upload row is a button with its own layout. Its icon and label ignore mouse events, so a
    // click anywhere on the row reaches the button.
    auto* upload = new QPushButton;
    upload->setObjectName("uploadWorkbook");
    upload->setCursor(Qt::PointingHandCursor);
    upload->setMinimumHeight(45);
    upload->setStyleSheet("#uploadWorkbook { background: white; border: none; border-radius: 8px; }"
                          "#uploadWorkbook:hover { background: " LOOK_ROW_HOVER
                          "; } #uploadWorkbook:pressed { background: " LOOK_ROW_PRESSED "; }");
    auto* uploadLine = new QHBoxLayout(upload);
    uploadLine->setContentsMargins(16, 8, 16, 8);
    auto* icon = new QLabel;
    icon->setPixmap(AppIcons::icon("file-import", QColor(LOOK_TEXT)).pixmap(18, 18));
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    icon->setStyleSheet("background: transparent;");
    uploadLine->addWidget(icon);
    m_upload = new QLabel(changeLangeString("上传Excel文件"));
    m_upload->setObjectName("uploadName");
    m_upload->setStyleSheet("color: " LOOK_TEXT "; font-size: 15px; background: transparent;");
    m_upload->setAttribute(Qt::WA_TransparentForMouseEvents);
    uploadLine->addWidget(m_upload, 1);
    connect(upload, &QPushButton::clicked, this, &LxExcelImportWidget::readExcel);
    form->addWidget(upload);

    auto* instruction = new QLabel(changeLangeString("请按选择的模版类型，制作Excel表格，表格的列依次作为目标模版的各字段"));
    instruction->setWordWrap(true);
    instruction->setStyleSheet("color: " LOOK_TEXT_SECONDARY "; font-size: 13px;");
    form->addWidget(instruction);
    for (const Sample& sample : samples())
        form->addWidget(sampleTable(sample));
    form->addStretch(1);
    scroll->setWidget(body);
    column->addWidget(scroll, 1);
    // The panel is a child of the page but is never added to the column. runJob shows it while a
    // job runs and hides it when the job ends.
    m_panel = new ImportProgressPanel(this);
}

LxExcelImportWidget::~LxExcelImportWidget()
{
    // The owner's callback runs when the page is destroyed, that is, when it is closed.
    if (m_callback)
        m_callback();
}

void LxExcelImportWidget::readExcel()
{
    const QString path = FileChooser::openFile(this, changeLangeString("上传Excel文件"), filekinds::Kind::Workbook);
    // An empty path means the chooser was cancelled, and nothing changes.
    if (!path.isEmpty())
        loadWorkbook(path);
}

bool LxExcelImportWidget::isBusy() const
{
    // m_job is non-null only from runJob until its finished handler runs, so this covers both
    // reading and writing.
    return m_job && m_job->isRunning();
}

void LxExcelImportWidget::runJob(CardImportJob::Work work, const QString& firstText, std::function<void()> done,
    std::function<void()> afterWork)
{
    // The job is parented to the page. progress is routed straight to the panel.
    m_job = new CardImportJob(std::move(work), this);
    m_job->setAfterWork(std::move(afterWork));
    connect(m_job, &CardImportJob::progress, m_panel, &ImportProgressPanel::showProgress);
    // deleteLater is used because this handler runs from the job's own signal. m_job is cleared
    // before done and jobFinished, so isBusy is already false when they run and a handler can
    // start another job.
    connect(m_job, &CardImportJob::finished, this, [this, done = std::move(done)] {
        m_panel->hide();
        m_job->deleteLater();
        m_job = nullptr;
        done();
        emit jobFinished();
    });
    // The panel shows the first text before the worker has reported anything.
    m_panel->showProgress(firstText, -1);
    m_job->start();
}

void LxExcelImportWidget::loadWorkbook(const QString& path)
{
    if (isBusy())
        return;
    // The name is the part after the last '/', e.g. "/home/u/words.xlsx" gives "words.xlsx". A
    // path ending in '/' gives an empty name, and the label falls back to the upload text.
    m_fileName = path.split(QLatin1Char('/')).last();
    m_upload->setText(m_fileName.isEmpty() ? changeLangeString("上传Excel文件") : m_fileName);
    // The workbook is read on a worker, within the import's limits; its rows join the page's.
    auto read = std::make_shared<ResultOf<QList<QStringList>>>();
    runJob([path, read](const CardImportJob::Report& report) { *read = CardImportRun::readWorkbook(path, {}, report); },
        changeLangeString("读取表格"), [this, read] {
            // A failed read leaves the rows loaded before untouched.
            if (!read->ok()) {
                app().toast(read->shownMessage());
                return;
            }
            // The rows of all workbooks of the page make one run: together they keep to the limit.
            if (m_rows.size() + read->data.size() > ImportLimits().maxRows) {
                app().toast(XlsxReader::tooLargeText({}));
                return;
            }
            m_rows.append(read->data);
        });
}

// The checks run in a fixed order: a job running, then no deck, then no rows. The first that fails
// ends the call with at most one toast.
void LxExcelImportWidget::creatCards()
{
    if (isBusy())
        return;
    if (!m_targets->deck()) {
        app().toast(changeLangeString("请选择一个记忆库"));
        return;
    }
    if (m_rows.isEmpty()) {
        app().toast(QStringLiteral("请输入内容"));
        return;
    }
    // The write result is shared by the worker, the completion toast and afterWork.
    auto written = std::make_shared<ResultOf<BulkCardWriter::Outcome>>();
    // The worker captures copies of the rows, the type id, the deck id and the collection path, so
    // it reads no page member once it has started. m_rows is not cleared afterwards, so pressing
    // start again writes the same rows again.
    runJob(
        [rows = m_rows, modelId = m_targets->modelId(), deckId = m_targets->deck()->value("id").toLongLong(),
            collection = app().db().path(), written](const CardImportJob::Report& report) {
            *written = CardImportRun::writeCards(collection, CardPieces::fromRows(rows, modelId), modelId, deckId, {}, report);
        },
        changeLangeString("正在制卡"),
        [written] { app().toast(written->ok() ? written->data.message() : written->shownMessage()); },
        // Every screen follows what the write committed, whether or not this page is still there.
        [written] {
            // CollectionChanges is announced only for a write that succeeded and only while a
            // collection is open.
            if (written->ok() && app().hasDb())
                CollectionChanges::announceAll(app().db());
        });
}

/*
 * Shows a package import as a small panel. The constructor builds the picture, the progress text,
 * the hidden summary and the hidden button, then defers onCreate, which starts a PackageImportJob
 * parented to the dialog. The job's progress updates the text. When the job finishes, a failure
 * ends the dialog at once; a success grows the panel to show the summary and waits for the button,
 * Esc or Enter. finish hands the outcome to the caller's callback at most once.
 */
#include "component/ImportDialog.h"

#include "common/Translations.h"
#include "common/UserToast.h"
#include "component/LookColours.h"
#include "service/import/PackageImportJob.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

// Colours only this file uses.
#define IMPORT_DIALOG_HOVER_FILL "#4A4A4A"
#define IMPORT_DIALOG_PRESSED_FILL "#222222"

namespace {
// The panel's picture: a package with an arrow into it.
QPixmap importingPicture()
{
    // Drawn at twice the size with a device pixel ratio of 2, so the 64 x 64 picture stays sharp
    // on high-density screens.
    const qreal ratio = 2;
    QPixmap pixmap(QSize(64, 64) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(LOOK_GREEN));
    painter.drawRoundedRect(QRectF(8, 26, 48, 32), 6, 6);
    painter.setBrush(QColor(LOOK_GREEN_LIGHT));
    painter.drawRoundedRect(QRectF(4, 20, 56, 12), 4, 4);
    QPen pen(QColor(LOOK_TEXT), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawLine(QPointF(32, 4), QPointF(32, 40));
    QPainterPath head;
    head.moveTo(22, 30);
    head.lineTo(32, 40);
    head.lineTo(42, 30);
    painter.drawPath(head);
    return pixmap;
}

} // namespace

ImportDialog::ImportDialog(
    PackageImportJob::Setup setup, FinishCallback finishCallback, QString filePath, QWidget* parent)
    : QWidget(parent)
    , m_finishCallback(std::move(finishCallback))
    , m_filePath(std::move(filePath))
    , m_setup(std::move(setup))
    , m_text(new QLabel(QStringLiteral("Loading~")))
    , m_summary(new QLabel)
    , m_done(new QPushButton(changeLangeString(QStringLiteral("好的"))))
{
    setObjectName("ImportDialog");
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet("#ImportDialog { background: white; border-radius: 12px; }");
    setFixedSize(246, 160);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 16);
    column->setSpacing(16);
    column->addStretch(1);
    auto* picture = new QLabel;
    picture->setObjectName("importPicture");
    picture->setPixmap(importingPicture());
    picture->setAlignment(Qt::AlignCenter);
    column->addWidget(picture);
    m_text->setObjectName("importProgressText");
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setStyleSheet("color: black; font-size: 16px; font-weight: normal;");
    column->addWidget(m_text);
    m_summary->setObjectName("importSummary");
    m_summary->setAlignment(Qt::AlignCenter);
    m_summary->setStyleSheet("color: " LOOK_TEXT "; font-size: 14px; line-height: 150%;");
    m_summary->hide();
    column->addWidget(m_summary);
    m_done->setObjectName("importDone");
    m_done->setCursor(Qt::PointingHandCursor);
    m_done->setFixedHeight(36);
    m_done->setStyleSheet("QPushButton { background: " LOOK_TEXT
                          "; color: white; border: none; border-radius: 8px;"
                          " font-size: 15px; }"
                          "QPushButton:hover { background: " IMPORT_DIALOG_HOVER_FILL
                          "; } QPushButton:pressed { background: " IMPORT_DIALOG_PRESSED_FILL "; }"
                          "QPushButton:focus { outline: none; }");
    m_done->hide();
    // The button finishes with the stored outcome; it is shown only by showSummary, which runs
    // only after a successful import.
    connect(m_done, &QPushButton::clicked, this, [this] { finish(m_succeeded); });
    column->addWidget(m_done);
    column->addStretch(1);
    initState();
}

ImportDialog::~ImportDialog() = default;

QString ImportDialog::importProgressText() const
{
    return m_text->text();
}

bool ImportDialog::isRunning() const
{
    // False until onCreate has made the job.
    return m_job && m_job->isRunning();
}

QString ImportDialog::summaryText() const
{
    return m_summary->isVisible() || !m_summary->text().isEmpty() ? m_summary->text() : QString();
}

QStringList ImportDialog::summaryLines(const PackageImporter::Summary& result)
{
    QStringList lines { changeLangeString(QStringLiteral("新增笔记 %1 条")).arg(result.notesAdded),
        changeLangeString(QStringLiteral("更新笔记 %1 条")).arg(result.notesUpdated) };
    // The skipped line appears only when some notes were skipped. Example: 3 added, 1 updated, 0
    // skipped and 5 media files give three lines; any skipped notes add a fourth before the media
    // line.
    if (result.notesSkipped > 0)
        lines.append(changeLangeString(QStringLiteral("跳过 %1 条（本机的更新）")).arg(result.notesSkipped));
    lines.append(changeLangeString(QStringLiteral("媒体文件 %1 个")).arg(result.mediaCopied));
    return lines;
}

void ImportDialog::initState()
{
    // Started once the panel is on screen.
    QTimer::singleShot(0, this, &ImportDialog::onCreate);
}

void ImportDialog::onCreate()
{
    // The job is parented to the dialog, so it is deleted along with it.
    m_job = new PackageImportJob(m_filePath, m_setup, this);
    connect(m_job, &PackageImportJob::progress, this, &ImportDialog::showProgress);
    connect(m_job, &PackageImportJob::finished, this, &ImportDialog::onFinished);
    m_job->start();
}

void ImportDialog::showProgress(const QString& text)
{
    // Repeated text is ignored, so progressChanged fires only when the text changes.
    if (text == m_text->text())
        return;
    m_text->setText(text);
    emit progressChanged(text);
}

void ImportDialog::onFinished(const PackageImporter::Summary& result)
{
    // Stored for the summary's button and keys, which finish with it later.
    m_succeeded = result.ok();
    // A failed import shows its message and ends the dialog at once, without a summary.
    if (!result.ok()) {
        usertoast::show(changeLangeString(result.message));
        emit importFinished(false);
        finish(false);
        return;
    }
    // Media errors only warn; the import still counts as a success.
    if (result.mediaFailed > 0 || result.mediaMapBroken)
        usertoast::show(changeLangeString(QStringLiteral("有媒体导入出错~")));
    m_importedDeck = result.coverDeckId;
    showSummary(result);
    emit importFinished(true);
}

void ImportDialog::showSummary(const PackageImporter::Summary& result)
{
    m_summary->setText(summaryLines(result).join(u'\n'));
    // The panel grows from 160 to 300 px high to fit the summary lines and the button.
    setFixedSize(246, 300);
    m_summary->show();
    m_done->show();
    m_done->setFocus(Qt::OtherFocusReason);
}

void ImportDialog::keyPressEvent(QKeyEvent* event)
{
    // The summary closes on Esc and Enter like its button; a running import cannot be dismissed.
    if (m_done->isVisible()
        && (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        finish(m_succeeded);
        return;
    }
    QWidget::keyPressEvent(event);
}

void ImportDialog::finish(bool succeeded)
{
    if (!m_finishCallback)
        return;
    // A moved-from std::function is not guaranteed to be empty, so it is cleared explicitly before
    // the call. A second finish, even one reached from inside the callback, then returns at the
    // check above.
    FinishCallback callback = std::move(m_finishCallback);
    m_finishCallback = nullptr;
    callback(succeeded);
}

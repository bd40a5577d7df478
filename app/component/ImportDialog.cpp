#include "component/ImportDialog.h"

#include "App.h"
#include "common/Global.h"
#include "common/Translations.h"
#include "service/DbService.h"
#include "service/FileService.h"
#include "service/import/ImportCover.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMutex>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

// The newest progress line of the worker. The worker only posts a repaint when none is
// waiting, so a fast import never floods the event loop; the panel shows the latest line.
struct ImportDialog::ProgressSlot {
    QMutex mutex;
    QString text;
    bool posted = false;
};

namespace {

// The panel's picture: a package with an arrow into it.
QPixmap importingPicture()
{
    const qreal ratio = 2;
    QPixmap pixmap(QSize(64, 64) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor("#9DFF4A"));
    painter.drawRoundedRect(QRectF(8, 26, 48, 32), 6, 6);
    painter.setBrush(QColor("#CAFF6C"));
    painter.drawRoundedRect(QRectF(4, 20, 56, 12), 4, 4);
    QPen pen(QColor("#333333"), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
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

ImportDialog::ImportDialog(FinishCallback finishCallback, QString filePath, QWidget* parent)
    : QWidget(parent)
    , m_finishCallback(std::move(finishCallback))
    , m_filePath(std::move(filePath))
    , m_text(new QLabel(QStringLiteral("Loading~")))
    , m_progress(std::make_shared<ProgressSlot>())
{
    setObjectName("ImportDialog");
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet("#ImportDialog { background: white; border-radius: 12px; }");
    setFixedSize(246, 160);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 0, 8, 0);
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
    column->addStretch(1);
    initState();
}

ImportDialog::~ImportDialog()
{
    if (m_worker) {
        m_worker->wait();
        delete m_worker;
    }
}

QString ImportDialog::importProgressText() const
{
    return m_text->text();
}

bool ImportDialog::isRunning() const
{
    return m_worker && !m_finished;
}

void ImportDialog::initState()
{
    // Started once the panel is on screen.
    QTimer::singleShot(0, this, &ImportDialog::onCreate);
}

void ImportDialog::onCreate()
{
    PackageImporter::Options options;
    options.filePath = m_filePath;
    options.collectionPath = app().hasDb() ? app().db().path() : DbService::getUserDatabasePath();
    options.userFolder
        = globals::userFilePath.isEmpty() ? FileService::getUserFilePath() : globals::userFilePath;
    options.workFolder = m_workFolder;

    auto slot = m_progress;
    auto result = std::make_shared<PackageImporter::Result>();
    m_result = result;
    QPointer<ImportDialog> self(this);
    m_worker = QThread::create([options, slot, result, self] {
        PackageImporter importer(options);
        *result = importer.run([slot, self](const QString& text) {
            QMutexLocker lock(&slot->mutex);
            slot->text = text;
            if (slot->posted)
                return;
            slot->posted = true;
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [self] {
                    if (self)
                        self->showProgress();
                },
                Qt::QueuedConnection);
        });
    });
    connect(m_worker, &QThread::finished, this, [this] {
        showProgress();
        onFinished(*m_result);
    });
    m_worker->start();
}

void ImportDialog::showProgress()
{
    QString text;
    {
        QMutexLocker lock(&m_progress->mutex);
        m_progress->posted = false;
        text = m_progress->text;
    }
    if (text.isEmpty() || text == m_text->text())
        return;
    m_text->setText(text);
    emit progressChanged(text);
}

void ImportDialog::onFinished(const PackageImporter::Result& result)
{
    m_finished = true;
    App& a = app();
    if (result.ok()) {
        a.i(QStringLiteral("package imported: %1 notes, %2 cards, %3 media")
                .arg(result.notes)
                .arg(result.cards)
                .arg(result.mediaCopied));
        // Screens that read the cached collection row see the merged decks at once.
        if (a.hasDb()) {
            try {
                globals::cachedColRow = a.db().rawQuery(QStringLiteral("SELECT * FROM col LIMIT 1")).value(0);
            } catch (const DbError& error) {
                a.e(QStringLiteral("collection row not reloaded: %1").arg(error.message()));
            }
        }
        if (a.isInitialized())
            ImportCover::apply(a.sp(), result.coverDeckId);
        if (result.mediaFailed > 0 || result.mediaMapBroken)
            a.toast(changeLangeString(QStringLiteral("有媒体导入出错~")));
    } else {
        globals::importCoverImage.clear();
        a.toast(changeLangeString(result.message));
    }
    emit importFinished(result.ok());
    if (m_finishCallback) {
        FinishCallback callback = std::move(m_finishCallback);
        m_finishCallback = nullptr;
        callback(result.ok());
    }
}

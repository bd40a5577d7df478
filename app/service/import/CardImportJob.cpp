#include "service/import/CardImportJob.h"

#include "service/collection/BackgroundWork.h"

#include <QCoreApplication>
#include <QMutex>
#include <QPointer>
#include <QThread>

// The newest report of the work. The worker posts a delivery only when none is waiting.
struct CardImportJob::Slot {
    QMutex mutex;
    QString text;
    double share = -1;
    bool fresh = false;
    bool posted = false;
};

CardImportJob::CardImportJob(Work work, QObject* parent)
    : QObject(parent)
    , m_work(std::move(work))
    , m_slot(std::make_shared<Slot>())
{
}

CardImportJob::~CardImportJob() = default;

void CardImportJob::setAfterWork(std::function<void()> afterWork)
{
    m_afterWork = std::move(afterWork);
}

void CardImportJob::start()
{
    if (m_started)
        return;
    m_started = true;
    auto slot = m_slot;
    QPointer<CardImportJob> self(this);
    m_worker = QThread::create([work = m_work, slot, self] {
        work([slot, self](const QString& text, double share) {
            QMutexLocker lock(&slot->mutex);
            slot->text = text;
            slot->share = share;
            slot->fresh = true;
            if (slot->posted)
                return;
            slot->posted = true;
            // Posted to the application, never to the job, which may go while the work runs.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [self] {
                    if (self)
                        self->deliver();
                },
                Qt::QueuedConnection);
        });
    });
    m_worker->setObjectName(QStringLiteral("card import"));
    // The thread lives on the window's thread: this runs there, job or no job.
    if (m_afterWork)
        connect(m_worker, &QThread::finished, m_worker, m_afterWork);
    connect(m_worker, &QThread::finished, this, &CardImportJob::onWorkerDone);
    background::follow(m_worker, std::make_shared<std::atomic_bool>(false));
    m_worker->start();
}

void CardImportJob::deliver()
{
    QString text;
    double share = -1;
    {
        QMutexLocker lock(&m_slot->mutex);
        m_slot->posted = false;
        if (!m_slot->fresh)
            return;
        m_slot->fresh = false;
        text = m_slot->text;
        share = m_slot->share;
    }
    emit progress(text, share);
}

void CardImportJob::onWorkerDone()
{
    deliver();
    m_finished = true;
    emit finished();
}

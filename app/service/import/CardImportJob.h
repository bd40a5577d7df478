#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QThread;

// A step of the text and spreadsheet imports that may take long (reading a large file, writing
// many cards) run on a thread of its own, so the window keeps answering. The work reports its
// progress with report(text, share); the newest report arrives as progress() on the job's
// thread (never a flood), then finished(). The work keeps its results itself (captured state),
// read in a slot of finished().
class CardImportJob : public QObject {
    Q_OBJECT
public:
    // share: 0 to 1, or below 0 when the step cannot say how far it is.
    using Report = std::function<void(const QString& text, double share)>;
    using Work = std::function<void(const Report& report)>;

    explicit CardImportJob(Work work, QObject* parent = nullptr);
    // Waits for running work: a write finishes or rolls back, it never stops half-way.
    ~CardImportJob() override;

    void start();
    bool isRunning() const { return m_worker && !m_finished; }

signals:
    void progress(const QString& text, double share);
    void finished();

private:
    struct Slot;
    void deliver();
    void onWorkerDone();

    Work m_work;
    QThread* m_worker = nullptr;
    std::shared_ptr<Slot> m_slot;
    bool m_finished = false;
};

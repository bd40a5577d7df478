#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class QThread;

// A step of the text and spreadsheet imports that may take long (reading a large file, writing
// many cards) run on a thread of its own, so the window keeps answering. The work reports its
// progress with report(text, share); the newest report arrives as progress() on the job's
// thread (never a flood), then finished(). The work keeps its results itself (captured state),
// read in a slot of finished(). The work outlives the job: deleting the job (or the page that
// owns it) never waits for it, and what it writes is announced by setAfterWork's step.
class CardImportJob : public QObject {
    Q_OBJECT
public:
    // share: 0 to 1, or below 0 when the step cannot say how far it is.
    using Report = std::function<void(const QString& text, double share)>;
    using Work = std::function<void(const Report& report)>;

    explicit CardImportJob(Work work, QObject* parent = nullptr);
    // Leaves running work to end on its own: a write finishes or rolls back, it never stops
    // half-way; closing the collection and the program's end wait for it.
    ~CardImportJob() override;

    // Runs on the window's thread once the work has ended, before finished(), and also when the
    // job is gone by then: where a write announces what it committed. Set before start().
    void setAfterWork(std::function<void()> afterWork);

    void start();
    bool isRunning() const { return m_started && !m_finished; }

signals:
    void progress(const QString& text, double share);
    void finished();

private:
    struct Slot;
    void deliver();
    void onWorkerDone();

    Work m_work;
    std::function<void()> m_afterWork;
    QPointer<QThread> m_worker; // deleted once it has ended
    bool m_started = false;
    std::shared_ptr<Slot> m_slot;
    bool m_finished = false;
};

#pragma once

#include <QToolButton>
#include <functional>

class MediaSync;
class QVariantAnimation;

// The sync button of the home's top bar: a turning icon while a sync runs, the media progress
// or the pending-sync mark under it. It starts the collection sync through the home and runs
// the media sync when the home's phase becomes 2. While it exists it is the one
// globals::syncButtonCallback: the automatic sync goes through it.
class LxSyncBtnWidget : public QToolButton {
    Q_OBJECT
public:
    LxSyncBtnWidget(const QString& pendingSyncText, int syncProcessStep, std::function<void()> startSyncCallback,
        std::function<void()> mediaSyncDoneCallback, QWidget* parent = nullptr);
    ~LxSyncBtnWidget() override;

    // The home's state changed: a new mark, or the next phase of the sync (0 idle, 1 collection
    // sync, 2 media sync).
    void setState(const QString& pendingSyncText, int syncProcessStep);
    // The tap and the automatic sync: starts a sync, or says that one is running.
    void startSync();

    QString pendingSyncText() const { return m_pending; }
    QString progressText() const { return m_progress; }
    bool isSyncing() const { return m_syncing; }
    bool isTurning() const;

    // The pause between the collection sync and the media sync.
    static inline int mediaSyncDelayMs = 1000;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void uploadMediaFileList();
    void mediaSyncEnded();
    void stopTurning();

    QString m_pending;
    QString m_progress;
    bool m_syncing = false;
    int m_buttonStep = 0;
    double m_angle = 0;
    QVariantAnimation* m_turn;
    MediaSync* m_media;
    std::function<void()> m_start;
    std::function<void()> m_mediaDone;
};

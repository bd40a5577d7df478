#pragma once

#include <QToolButton>
#include <functional>

// The sync button of the home's top bar with the pending-sync mark. While it exists it is
// the one globals::syncButtonCallback: the automatic sync goes through it.
class LxSyncBtnWidget : public QToolButton {
    Q_OBJECT
public:
    LxSyncBtnWidget(const QString& pendingSyncText, int syncProcessStep, std::function<void()> startSyncCallback,
        std::function<void()> mediaSyncDoneCallback, QWidget* parent = nullptr);
    ~LxSyncBtnWidget() override;

    // The home's state changed: a new mark, or the next step of the sync.
    void setState(const QString& pendingSyncText, int syncProcessStep);
    QString pendingSyncText() const { return m_pending; }

private:
    void startSync();

    QString m_pending;
    int m_step = 0;
    std::function<void()> m_start;
    std::function<void()> m_mediaDone;
};

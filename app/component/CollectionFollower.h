#pragma once

#include "common/ChangeSet.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>

class QWidget;

// Keeps a screen in step with the collection. The change sets that `CollectionChanges`
// announces and the screen cares about are merged and refresh it once, a moment later: a burst
// of commits refreshes once. A screen hidden behind another page of a shown window waits until
// it is shown again. A screen's own refresh calls `settled()` so that what it has just read is
// not read again.
class CollectionFollower : public QObject {
    Q_OBJECT
public:
    using Wants = std::function<bool(const ChangeSet&)>;
    using Refresh = std::function<void(const ChangeSet&)>;

    // Without `wants`, every change refreshes the screen.
    CollectionFollower(QWidget* screen, Refresh refresh, Wants wants = {});

    // What the screen shows is what the collection holds now: nothing is pending.
    void settled() { m_pending = {}; }
    // Refreshes at once when a change is pending (before the screen looks something up in
    // what it shows).
    void catchUp();
    bool pending() const { return m_pending.any(); }

    // How long a change waits for others before the screen refreshes.
    static constexpr int kCoalesceMs = 100;

private:
    void changed(const ChangeSet& changes);
    void refreshIfShown();
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool waitsForShow() const;

    QPointer<QWidget> m_screen;
    Refresh m_refresh;
    Wants m_wants;
    ChangeSet m_pending;
    QTimer m_timer;
};

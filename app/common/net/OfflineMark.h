#pragma once

#include <QObject>

// Whether the maker's server was out of reach at the last request that ended: no reply came
// (refused, dropped, timed out). Failures of background requests are not toasted; a screen
// may show this quiet mark instead. Any reply from the server, whatever its status, clears it.
class OfflineMark : public QObject
{
    Q_OBJECT
public:
    static OfflineMark* instance();

    bool isOffline() const { return m_offline; }
    void noteUnreachable() { set(true); }
    void noteReached() { set(false); }

signals:
    void changed(bool offline);

private:
    explicit OfflineMark(QObject* parent);
    void set(bool offline);

    bool m_offline = false;
};

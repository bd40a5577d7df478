#pragma once

#include <QWidget>
#include <functional>

class CollectionSync;
class QLabel;
class QHBoxLayout;

// The collection sync dialog: runs one sync, shows its progress and asks for the mode when
// the server wants one.
class LxSynchProcessWidget : public QWidget {
    Q_OBJECT
public:
    LxSynchProcessWidget(std::function<void()> syncDoneCallback, std::function<void()> syncStopCallback,
        QWidget* parent = nullptr);
    ~LxSynchProcessWidget() override;

private:
    void chooseMode(const QString& heading, const QStringList& modes);

    CollectionSync* m_sync;
    QLabel* m_status;
    QHBoxLayout* m_choices;
    std::function<void()> m_done;
    std::function<void()> m_stop;
    bool m_reported = false;
};

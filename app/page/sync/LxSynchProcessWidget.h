#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

class CollectionSync;
class OverlayRoute;
class QLabel;
class QPushButton;
class QToolButton;
class SyncTurningIcon;

// The collection sync dialog: runs one sync as soon as it exists, shows a turning cloud with
// the run's status line, asks for the mode when the server wants one, and closes itself when
// the run is verified. A failed run stops the cloud and shows what failed, with the close
// button, and with the way to sign in when no one is. Closing the dialog in any way cancels a run still going (it writes nothing more)
// and reports the stop to the opener.
class LxSynchProcessWidget : public QWidget {
    Q_OBJECT
public:
    LxSynchProcessWidget(std::function<void()> syncDoneCallback, std::function<void()> syncStopCallback,
        QWidget* parent = nullptr);
    ~LxSynchProcessWidget() override;

    QString syncStatusText() const;
    bool showClose() const;
    // A run that needs a signed-in user offers the sign-in page.
    bool offersSignIn() const;
    bool isTurning() const;
    CollectionSync* run() const { return m_sync; }
    // The mode chooser while it is shown.
    QWidget* modeChooser() const;

private:
    void modelPageSelection(const QString& heading, const QStringList& modes);
    void setStatus(const QString& text);
    void endWith(const QString& text);
    void reportDone();
    void reportStop();
    void closeDialog();
    void openSignIn();

    CollectionSync* m_sync;
    SyncTurningIcon* m_cloud;
    QLabel* m_status;
    QToolButton* m_close;
    QPushButton* m_signIn;
    QPointer<OverlayRoute> m_chooser;
    std::function<void()> m_done;
    std::function<void()> m_stop;
    bool m_reported = false;
};

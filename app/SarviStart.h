#pragma once

#include <QPointer>
#include <QWidget>

class QStackedLayout;
struct EventFn;

// The start page: initialises the application, reads the settings kept in preferences, and
// shows the launch screen, the sign-in page or the tab shell as the root screen. It stays at
// the bottom of the page stack for the whole run.
class SarviStart : public QWidget
{
    Q_OBJECT
public:
    enum class Root { Launch, Login, TabBar, StartupError };

    explicit SarviStart(QWidget* parent = nullptr);

    Root currentRoot() const { return m_root; }
    QWidget* rootWidget() const { return m_rootWidget; }

private:
    void initState();
    void onCreate();
    void onEvent(const EventFn& event);
    void build();

    bool m_launchShownFlag = false;
    bool m_needLogin = false;
    bool m_created = false;
    Root m_root = Root::Launch;
    QStackedLayout* m_stack;
    QPointer<QWidget> m_rootWidget;
};

#pragma once

#include <QObject>
#include <QStringList>
#include <optional>

// Package files handed to the program from outside (the event-bus message "openUrl"). They
// wait here until a screen that imports them is shown, so that a file given while the sign-in
// page is up is imported once the tab shell comes; each is taken exactly once.
class ImportRequests : public QObject {
    Q_OBJECT
public:
    static ImportRequests& instance();

    // Collects the "openUrl" messages of the event bus from now on (once per run).
    void listenToEventBus();
    // Adds the file of a URL: every "file://" is removed.
    void add(const QString& url);
    bool hasPending() const { return !m_paths.isEmpty(); }
    std::optional<QString> take();
    void clear() { m_paths.clear(); }

signals:
    void added();

private:
    QStringList m_paths;
    bool m_listening = false;
};

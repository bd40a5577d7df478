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
    // Adds the file of a URL (a "file:" URL, percent-decoded, or a plain local path). The same
    // URL twice in a row is taken once; anything but an existing .apkg or .colpkg file is
    // refused.
    void add(const QString& url);
    // The local package file a URL names, or null.
    static std::optional<QString> packagePath(const QString& url);
    bool hasPending() const { return !m_paths.isEmpty(); }
    std::optional<QString> take();
    void clear()
    {
        m_paths.clear();
        m_lastUrl.clear();
    }

signals:
    void added();
    void refused(const QString& url);

private:
    QStringList m_paths;
    bool m_listening = false;
    QString m_lastUrl;
};

#pragma once

#include "engine/MethodChannel.h"

#include <QObject>
#include <QStringList>

// The files the program was started with (by a file manager, or a desktop file's %f): each
// goes to the application as "openUrl" with its file URL, one after the other. The
// application installs its handler once its start-up has run; until it answers, a file is
// offered again a moment later.
class OpenFileForwarder : public QObject {
    Q_OBJECT
public:
    explicit OpenFileForwarder(engine::MethodChannel* channel, QObject* parent = nullptr);

    // Absolute paths of the file arguments: the program name and options are skipped (after
    // "--" nothing is an option), and "file://" URLs become paths.
    static QStringList filesFromArguments(const QStringList& arguments);
    // The "file:" URL the application is given for a local path.
    static QString urlOf(const QString& path);

    void forward(const QStringList& paths);
    int pendingCount() const { return int(m_queue.size()); }
    // Offers of the current file so far.
    int attempts() const { return m_attempts; }

    int retryIntervalMs = 100;
    int maxAttempts = 600;

signals:
    void delivered(const QString& url);

private:
    void sendNext();

    engine::MethodChannel* m_channel;
    QStringList m_queue;
    bool m_sending = false;
    int m_attempts = 0;
};

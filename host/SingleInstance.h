#pragma once

#include <QObject>
#include <QStringList>

class QLocalServer;

// One program per collection. The first start listens on a local socket named after the
// collection's folder (in the runtime folder); a later start on the same collection hands its
// file arguments to it over that socket and exits, and the first raises its window and imports
// them. A socket left behind by a program that was killed answers nobody: it is removed and
// the start goes on as the first.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString& collectionFolder, QObject* parent = nullptr);
    ~SingleInstance() override;

    enum class Role { Primary, HandedOver, Failed };
    // Becomes the program of this collection, or hands `files` to the one that is.
    // Failed: another program holds the collection but did not take the files (logged).
    Role start(const QStringList& files);

    // The socket's name for a collection folder: a hash of its absolute path.
    static QString serverName(const QString& collectionFolder);
    QString serverName() const { return m_name; }

    // How long a later start waits for the running program's answer.
    int answerTimeoutMs = 10000;

signals:
    // A later start asked for the window, with the files it was given (maybe none).
    void activated(const QStringList& files);

private:
    void onConnection();

    QString m_name;
    QLocalServer* m_server = nullptr;
};

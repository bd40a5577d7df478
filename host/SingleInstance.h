#pragma once

#include <QObject>
#include <QStringList>
#include <memory>
#include <optional>

class QLocalServer;
class QLockFile;

// One program per collection. The first start listens on a local socket named after the
// collection's folder (in the runtime folder); a later start on the same collection hands its
// file arguments to it over that socket and exits, and the first raises its window and imports
// them. A socket left behind by a program that was killed answers nobody: it is removed and
// the start goes on as the first.
//
// The runtime folder differs between sessions (another login, a sandbox, a changed
// XDG_RUNTIME_DIR), so the collection's folder itself holds the claim: the first start keeps a
// lock file there for its whole run and writes its socket's address beside it. A later start
// that finds the lock held hands its files to that address, or gives up when nobody answers.
// A lock left by a killed program is taken over (its process is gone).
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
    // The lock file in the collection's folder, and the file naming the holder's socket.
    static QString lockPath(const QString& collectionFolder);
    static QString addressPath(const QString& collectionFolder);
    QString serverName() const { return m_name; }

    // How long a later start waits for the running program's answer.
    int answerTimeoutMs = 10000;

signals:
    // A later start asked for the window, with the files it was given (maybe none).
    void activated(const QStringList& files);

private:
    void onConnection();
    // Hands the files to the program listening at `name`: nothing when nobody listens there.
    std::optional<Role> handOver(const QString& name, const QStringList& files) const;
    // Takes the collection's lock, or hands the files to the program that holds it.
    std::optional<Role> claimCollection(const QStringList& files);

    QString m_folder;
    QString m_name;
    QLocalServer* m_server = nullptr;
    std::unique_ptr<QLockFile> m_collectionLock;
};

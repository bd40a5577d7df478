#pragma once

#include <QDeadlineTimer>
#include <QLockFile>
#include <QObject>
#include <QStringList>
#include <memory>
#include <optional>

class QLocalServer;

// One program per collection. The first start listens on a local socket named after the
// data folder (in the runtime folder); a later start on the same collection hands its
// file arguments to it over that socket and exits, and the first raises its window and imports
// them. A socket left behind by a program that was killed answers nobody: it is removed and
// the start goes on as the first.
//
// The runtime folder differs between sessions (another login, a sandbox, a changed
// XDG_RUNTIME_DIR), so the collection's own folder ("databases" in the data folder, which no
// media, sync, publishing or backup walks) holds the claim: the first start keeps a lock file
// there for its whole run and writes its socket's address beside it. A later start that finds
// the lock held hands its files to that address, or gives up when nobody answers. A lock that no
// process here keeps locked (its holder is gone, or it was written on another machine or before
// this machine's last start: a copy brought by a sync or a backup; or its record is unreadable)
// is taken over at once. The same holds for the lock an earlier version kept in the user
// folder: held and silent, it ends the start too. A lock that cannot be written (a full disk, a
// folder that cannot be written, a folder in the lock's place) ends the start: without it two
// programs could write the collection at once.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // `dataFolder` holds the collection (in its "databases" folder) and the user's media.
    explicit SingleInstance(const QString& dataFolder, QObject* parent = nullptr);
    ~SingleInstance() override;

    enum class Role { Primary, HandedOver, Failed, CannotLock };
    // Becomes the program of this collection, or hands `files` to the one that is.
    // Failed: another program holds the collection but did not take the files (logged).
    // CannotLock: the collection's lock could not be written (lockFailure() says why).
    Role start(const QStringList& files);

    // The system's reason the collection's lock could not be written, after CannotLock.
    QString lockFailure() const { return m_lockFailure; }

    // The socket's name for a data folder: a hash of its absolute path.
    static QString serverName(const QString& dataFolder);
    // The lock file beside the collection, and the file naming the holder's socket.
    static QString lockPath(const QString& dataFolder);
    static QString addressPath(const QString& dataFolder);
    // Where earlier versions kept the two, in the user folder among the media.
    static QString earlierLockPath(const QString& dataFolder);
    static QString earlierAddressPath(const QString& dataFolder);

    QString serverName() const { return m_name; }
    QString dataFolder() const { return m_folder; }

    // How long a later start waits for the running program's answer.
    int answerTimeoutMs = 10000;
    // How long an unreadable record nobody locks is left to its writer before it is taken over.
    static constexpr int kUnfinishedRecordMs = 200;

signals:
    // A later start asked for the window, with the files it was given (maybe none).
    void activated(const QStringList& files);

private:
    // What a lock file says of its holder, one line each: process id, program, host name,
    // machine id, boot id (QLockFile's record; the last two are missing from older ones).
    struct Holder {
        qint64 pid = 0;
        QString hostName;
        QByteArray machineId;
        QByteArray bootId;
    };
    static std::optional<Holder> readHolder(const QByteArray& record);
    // True when the holder was written on another machine or before this machine's last start:
    // whatever it says, no program here holds the lock.
    static bool writtenElsewhere(const Holder& holder);

    void onConnection();
    // Hands the files to the program listening at `name`: nothing when nobody listens there.
    std::optional<Role> handOver(const QString& name, const QStringList& files) const;
    // Hands the files to the program whose address the file names (none: nobody to ask yet).
    std::optional<Role> handOverAt(const QString& addressFile, const QStringList& files) const;
    // Takes the collection's lock, or hands the files to the program that holds it.
    std::optional<Role> claimCollection(const QStringList& files);
    // Removes the lock when no program here keeps it locked, whatever its record says; true
    // when it went. `unfinished` times an unreadable record, which may be one being written.
    bool takeOverUnheldLock(std::optional<QDeadlineTimer>& unfinished);
    // What an earlier version left in the user folder: handed the files when that version still
    // runs and answers there, else removed.
    std::optional<Role> settleEarlierLock(const QStringList& files);
    // Why the lock cannot be written, in the system's words (QLockFile keeps them to itself).
    QString whyUnwritable(QLockFile::LockError error) const;

    QString m_folder;
    QString m_name;
    QLocalServer* m_server = nullptr;
    std::unique_ptr<QLockFile> m_collectionLock;
    QString m_lockFailure;
};

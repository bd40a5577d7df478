#include "SingleInstance.h"

#include "service/files/MediaFolder.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QPointer>
#include <QSaveFile>
#include <QStandardPaths>
#include <QSysInfo>
#include <QThread>
#include <QtDebug>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

// One message each way, a line of JSON: {"files": [...]} from the later start, "ok" back.
const QByteArray kAnswer = "ok\n";
constexpr qsizetype kLongestRequest = 1 << 20;

QByteArray requestFor(const QStringList& files)
{
    return QJsonDocument(QJsonObject { { "files", QJsonArray::fromStringList(files) } })
               .toJson(QJsonDocument::Compact)
        + '\n';
}

QStringList filesOf(const QByteArray& line)
{
    QStringList files;
    for (const QJsonValue& value : QJsonDocument::fromJson(line).object().value("files").toArray())
        if (value.isString() && !value.toString().isEmpty())
            files.append(value.toString());
    return files;
}

} // namespace

SingleInstance::SingleInstance(const QString& dataFolder, QObject* parent)
    : QObject(parent)
    , m_folder(QFileInfo(dataFolder).absoluteFilePath())
    , m_name(serverName(dataFolder))
{
}

SingleInstance::~SingleInstance()
{
    if (m_collectionLock && m_collectionLock->isLocked()) {
        QFile::remove(addressPath(m_folder));
        m_collectionLock->unlock();
    }
}

namespace {

// The collection's own folder in the data folder: the program's, never the media's.
QString collectionFolderOf(const QString& dataFolder)
{
    return QDir(dataFolder).filePath(QStringLiteral("databases"));
}

} // namespace

QString SingleInstance::lockPath(const QString& dataFolder)
{
    return QDir(collectionFolderOf(dataFolder)).filePath(MediaFolder::kRunningLock);
}

QString SingleInstance::addressPath(const QString& dataFolder)
{
    return QDir(collectionFolderOf(dataFolder)).filePath(MediaFolder::kRunningAddress);
}

QString SingleInstance::earlierLockPath(const QString& dataFolder)
{
    return QDir(dataFolder).filePath(MediaFolder::kRunningLock);
}

QString SingleInstance::earlierAddressPath(const QString& dataFolder)
{
    return QDir(dataFolder).filePath(MediaFolder::kRunningAddress);
}

std::optional<SingleInstance::Holder> SingleInstance::readHolder(const QByteArray& record)
{
    const QList<QByteArray> lines = record.split('\n');
    bool ok = false;
    Holder holder;
    holder.pid = lines.value(0).trimmed().toLongLong(&ok);
    if (!ok || holder.pid < 1 || lines.size() < 3)
        return std::nullopt;
    holder.hostName = QString::fromUtf8(lines.value(2));
    holder.machineId = lines.value(3);
    holder.bootId = lines.value(4);
    return holder;
}

bool SingleInstance::writtenElsewhere(const Holder& holder)
{
    const auto differs
        = [](const auto& recorded, const auto& here) { return !recorded.isEmpty() && recorded != here; };
    return differs(holder.hostName, QSysInfo::machineHostName())
        || differs(holder.machineId, QSysInfo::machineUniqueId())
        || differs(holder.bootId, QSysInfo::bootUniqueId());
}

QString SingleInstance::serverName(const QString& dataFolder)
{
    QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        runtime = QDir::tempPath();
    const QByteArray folder = QFileInfo(dataFolder).absoluteFilePath().toUtf8();
    const QByteArray hash = QCryptographicHash::hash(folder, QCryptographicHash::Sha256).toHex().left(24);
    return runtime + "/brilo-" + QString::fromLatin1(hash);
}

SingleInstance::Role SingleInstance::start(const QStringList& files)
{
    // Two starts at the same moment: one looks and listens while the other waits its turn. A
    // lock left by a killed program is taken over (its process is gone).
    QLockFile turn(m_name + ".lock");
    if (!turn.tryLock(answerTimeoutMs))
        qWarning().noquote() << "single instance: the start lock stays taken; going on";

    if (const auto handed = handOver(m_name, files))
        return *handed;
    if (const auto handed = settleEarlierLock(files))
        return *handed;
    if (const auto claimed = claimCollection(files))
        return *claimed;
    // Nobody listens: a socket file left behind is stale.
    QLocalServer::removeServer(m_name);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_name)) {
        qWarning().noquote() << "single instance: cannot listen on" << m_name << m_server->errorString();
        return Role::Primary;
    }
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::onConnection);
    // Where a start with another runtime folder finds this program.
    QSaveFile address(addressPath(m_folder));
    if (!address.open(QIODevice::WriteOnly)
        || address.write(QFile::encodeName(m_server->fullServerName())) < 0 || !address.commit())
        qWarning().noquote() << "single instance: cannot leave the socket's address:"
                             << address.errorString();
    return Role::Primary;
}

std::optional<SingleInstance::Role> SingleInstance::handOverAt(
    const QString& addressFile, const QStringList& files) const
{
    QFile address(addressFile);
    if (!address.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QString name = QFile::decodeName(address.read(4096).trimmed());
    return name.isEmpty() ? std::nullopt : handOver(name, files);
}

std::optional<SingleInstance::Role> SingleInstance::handOver(
    const QString& name, const QStringList& files) const
{
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(2000))
        return std::nullopt;
    socket.write(requestFor(files));
    socket.waitForBytesWritten(answerTimeoutMs);
    QByteArray answer;
    while (!answer.endsWith('\n') && socket.waitForReadyRead(answerTimeoutMs))
        answer += socket.readAll();
    answer += socket.readAll();
    if (answer == kAnswer)
        return Role::HandedOver;
    // Closed without a word: the program there ended while the files were on their way (killed
    // as it started). Whether another holds the collection is for its lock to say.
    if (socket.state() == QLocalSocket::UnconnectedState) {
        qWarning().noquote()
            << "single instance: the running program closed the connection without answering";
        return std::nullopt;
    }
    qWarning().noquote() << "single instance: the running program did not answer";
    return Role::Failed;
}

std::optional<SingleInstance::Role> SingleInstance::claimCollection(const QStringList& files)
{
    const QString folder = collectionFolderOf(m_folder);
    if (!QFileInfo::exists(folder) && QDir().mkpath(folder))
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    m_collectionLock = std::make_unique<QLockFile>(lockPath(m_folder));
    // Held for as long as its program runs: only a holder that is gone makes it stale.
    m_collectionLock->setStaleLockTime(0);
    // The holder may have taken the lock a moment ago and not yet left its address.
    QDeadlineTimer deadline(answerTimeoutMs);
    std::optional<QDeadlineTimer> unfinished;
    while (!m_collectionLock->tryLock(0)) {
        // Only a lock file another start made refuses this one; anything else in its place, or a
        // lock that cannot be written, leaves the collection unguarded.
        const QFileInfo lock(lockPath(m_folder));
        if (m_collectionLock->error() != QLockFile::LockFailedError || (lock.exists() && !lock.isFile())) {
            m_lockFailure = whyUnwritable(m_collectionLock->error());
            qWarning().noquote() << "single instance: cannot write the collection's lock" << lock.filePath()
                                 << m_lockFailure;
            return Role::CannotLock;
        }
        if (takeOverUnheldLock(unfinished))
            continue;
        if (const auto handed = handOverAt(addressPath(m_folder), files))
            return handed;
        if (deadline.hasExpired()) {
            qint64 pid = 0;
            QString host, program;
            m_collectionLock->getLockInfo(&pid, &host, &program);
            qWarning().noquote() << "single instance: the collection is open in another program (process"
                                 << pid << ") that does not answer; close it and start again";
            return Role::Failed;
        }
        QThread::msleep(50);
    }
    return std::nullopt;
}

QString SingleInstance::whyUnwritable(QLockFile::LockError error) const
{
    const QFileInfo lock(lockPath(m_folder));
    if (lock.isDir())
        return QString::fromLocal8Bit(std::strerror(EISDIR));
    if (lock.exists() && !lock.isFile())
        return QString::fromLocal8Bit(std::strerror(EEXIST));
    // What QLockFile does, with a name of its own: create a file beside the lock and write a
    // record's worth into it.
    QByteArray probe = QFile::encodeName(lock.filePath()) + ".XXXXXX";
    int reason = 0;
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) {
        reason = errno;
    } else {
        const QByteArray record(256, '0');
        errno = 0;
        if (::write(fd, record.constData(), size_t(record.size())) != record.size())
            reason = errno ? errno : ENOSPC; // a short write: the disk filled up
        ::close(fd);
        ::unlink(probe.constData());
    }
    // The probe went through: the lock's own failure is all there is to tell.
    if (reason == 0)
        reason = error == QLockFile::PermissionError ? EACCES : EIO;
    return QString::fromLocal8Bit(std::strerror(reason));
}

bool SingleInstance::takeOverUnheldLock(std::optional<QDeadlineTimer>& unfinished)
{
    QFile file(lockPath(m_folder));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const std::optional<Holder> holder = readHolder(file.read(4096));
    file.close();
    // A program locks the file before it writes its record: an unreadable record may be one
    // being written this moment, so it is left a moment before it counts as nobody's.
    if (!holder) {
        if (!unfinished)
            unfinished = QDeadlineTimer(kUnfinishedRecordMs);
        if (!unfinished->hasExpired())
            return false;
    }
    // Refused while a process here keeps the file locked, whatever its record says (this
    // machine renamed since that program started, or its record rewritten).
    if (!m_collectionLock->removeStaleLockFile())
        return false;
    if (holder && writtenElsewhere(*holder))
        qWarning().noquote() << "single instance: took over a lock written on" << holder->hostName
                             << "or before this machine started";
    else
        qWarning().noquote() << "single instance: took over a lock file nobody held";
    unfinished.reset();
    return true;
}

std::optional<SingleInstance::Role> SingleInstance::settleEarlierLock(const QStringList& files)
{
    const QString lock = earlierLockPath(m_folder);
    if (!QFileInfo(lock).isFile()) {
        QFile::remove(earlierAddressPath(m_folder));
        return std::nullopt;
    }
    // An earlier version that runs on this collection keeps the lock: it takes the files when
    // it answers. One that keeps it and does not answer still writes the collection, so this
    // start ends as it does for a silent holder of the lock beside the collection.
    QDeadlineTimer deadline(answerTimeoutMs);
    for (;;) {
        // Nobody here keeps it locked: a leftover, or a copy from another device.
        if (QLockFile(lock).removeStaleLockFile() || !QFileInfo::exists(lock)) {
            QFile::remove(earlierAddressPath(m_folder));
            return std::nullopt;
        }
        if (const auto handed = handOverAt(earlierAddressPath(m_folder), files))
            return handed;
        if (deadline.hasExpired()) {
            qWarning().noquote() << "single instance: an earlier version keeps the collection and does not"
                                    " answer; close it and start again";
            return Role::Failed;
        }
        QThread::msleep(50);
    }
}

void SingleInstance::onConnection()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, buffer] {
            *buffer += socket->readAll();
            const qsizetype end = buffer->indexOf('\n');
            if (end < 0) {
                if (buffer->size() > kLongestRequest)
                    socket->abort();
                return;
            }
            const QStringList files = filesOf(buffer->left(end));
            buffer->clear();
            socket->write(kAnswer);
            socket->flush();
            emit activated(files);
        });
    }
}

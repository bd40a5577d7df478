#include "SingleInstance.h"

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
#include <QThread>
#include <QtDebug>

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

SingleInstance::SingleInstance(const QString& collectionFolder, QObject* parent)
    : QObject(parent)
    , m_folder(QFileInfo(collectionFolder).absoluteFilePath())
    , m_name(serverName(collectionFolder))
{
}

SingleInstance::~SingleInstance()
{
    if (m_collectionLock && m_collectionLock->isLocked()) {
        QFile::remove(addressPath(m_folder));
        m_collectionLock->unlock();
    }
}

QString SingleInstance::lockPath(const QString& collectionFolder)
{
    return QDir(collectionFolder).filePath(QStringLiteral("running.lock"));
}

QString SingleInstance::addressPath(const QString& collectionFolder)
{
    return QDir(collectionFolder).filePath(QStringLiteral("running.address"));
}

QString SingleInstance::serverName(const QString& collectionFolder)
{
    QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        runtime = QDir::tempPath();
    const QByteArray folder = QFileInfo(collectionFolder).absoluteFilePath().toUtf8();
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
    if (!address.open(QIODevice::WriteOnly) || address.write(QFile::encodeName(m_server->fullServerName())) < 0
        || !address.commit())
        qWarning().noquote() << "single instance: cannot leave the socket's address:" << address.errorString();
    return Role::Primary;
}

std::optional<SingleInstance::Role> SingleInstance::handOver(const QString& name, const QStringList& files) const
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
    if (answer == kAnswer)
        return Role::HandedOver;
    qWarning().noquote() << "single instance: the running program did not answer";
    return Role::Failed;
}

std::optional<SingleInstance::Role> SingleInstance::claimCollection(const QStringList& files)
{
    QDir().mkpath(m_folder);
    m_collectionLock = std::make_unique<QLockFile>(lockPath(m_folder));
    // Held for as long as its program runs: only a holder that is gone makes it stale.
    m_collectionLock->setStaleLockTime(0);
    // The holder may have taken the lock a moment ago and not yet left its address.
    QDeadlineTimer deadline(answerTimeoutMs);
    while (!m_collectionLock->tryLock(0)) {
        if (m_collectionLock->error() != QLockFile::LockFailedError) {
            qWarning().noquote() << "single instance: cannot lock the collection's folder; going on";
            return std::nullopt;
        }
        QFile address(addressPath(m_folder));
        if (address.open(QIODevice::ReadOnly)) {
            const QString name = QFile::decodeName(address.read(4096).trimmed());
            if (!name.isEmpty())
                if (const auto handed = handOver(name, files))
                    return handed;
        }
        if (deadline.hasExpired()) {
            qint64 pid = 0;
            QString host, program;
            m_collectionLock->getLockInfo(&pid, &host, &program);
            qWarning().noquote() << "single instance: the collection is open in another program (process" << pid
                                 << ") that does not answer; close it and start again";
            return Role::Failed;
        }
        QThread::msleep(50);
    }
    return std::nullopt;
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

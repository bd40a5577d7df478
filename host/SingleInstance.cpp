#include "SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QPointer>
#include <QStandardPaths>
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
    , m_name(serverName(collectionFolder))
{
}

SingleInstance::~SingleInstance() = default;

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

    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (socket.waitForConnected(2000)) {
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
    // Nobody listens: a socket file left behind is stale.
    QLocalServer::removeServer(m_name);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_name)) {
        qWarning().noquote() << "single instance: cannot listen on" << m_name << m_server->errorString();
        return Role::Primary;
    }
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::onConnection);
    return Role::Primary;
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

#pragma once

#include <QHostAddress>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>

namespace testsupport {

// A server on 127.0.0.1 that takes every connection, reads what arrives and closes the
// connection without a byte of reply: a request the network dropped on its way. Runs on the
// test's event loop.
class DroppingServer
{
public:
    DroppingServer()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    if (socket->property("dropped").toBool())
                        return;
                    socket->setProperty("dropped", true);
                    socket->readAll();
                    ++m_dropped;
                    socket->abort();
                    socket->deleteLater();
                });
            }
        });
    }

    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1/").arg(m_server.serverPort()); }
    // Requests dropped so far.
    int dropped() const { return m_dropped; }

private:
    QTcpServer m_server;
    int m_dropped = 0;
};

} // namespace testsupport

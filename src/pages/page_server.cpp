#include "pages/page_server.h"

#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <sys/socket.h>

namespace pages
{

namespace
{

constexpr qsizetype kMaxRequest = 64 * 1024;
// How long a connection may sit with nothing happening before it is dropped. A responder that
// waits on slower sources answers well within it.
constexpr int kIdleMs = 30000;

} // namespace

QByteArray httpReply(int code, const QByteArray& reason, const QByteArray& type,
                     const QByteArray& body, const QByteArray& server)
{
    return "HTTP/1.0 " + QByteArray::number(code) + ' ' + reason + "\r\nServer: " + server +
           "\r\nContent-Type: " + type + "\r\nContent-Length: " + QByteArray::number(body.size()) +
           "\r\n\r\n" + body;
}

QByteArray notFoundReply(const QByteArray& path, const QByteArray& server)
{
    const QByteArray shown = QString::fromLatin1(path).toHtmlEscaped().toLatin1();
    return httpReply(404, "Not Found", "text/html",
                     "<html><head><title>404 Not Found</title></head>\n<body><h1>Not Found</h1>\n"
                     "<p>The requested URL " +
                         shown + " was not found on this server.</p>\n</body></html>\n",
                     server);
}

PageServer::PageServer(Responder responder, QByteArray serverName, QObject* parent)
    : QObject(parent), m_responder(std::move(responder)), m_serverName(std::move(serverName))
{
}

quint16 PageServer::listen(quint16 port)
{
    if (!m_server) {
        m_server = new QTcpServer(this);
        connect(m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = m_server->nextPendingConnection())
                serve(s);
        });
    }
    if (!m_server->isListening() && !m_server->listen(QHostAddress::LocalHost, port)) return 0;
    m_port = m_server->serverPort();
    return m_port;
}

void PageServer::serve(QTcpSocket* socket)
{
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    // A client that neither finishes its request nor closes after the reply is dropped.
    auto* idle = new QTimer(socket);
    idle->setSingleShot(true);
    connect(idle, &QTimer::timeout, socket, [socket] {
        socket->abort();
        socket->deleteLater();
    });
    idle->start(kIdleMs);
    // Once the whole reply is with the system, only our side closes; the socket is let go when
    // the client closes too. Closing outright while request bytes were still unread would send
    // a reset, and the client could lose the end of the reply.
    connect(socket, &QTcpSocket::bytesWritten, socket, [socket, idle] {
        if (socket->property("answered").toBool() && socket->bytesToWrite() == 0) {
            ::shutdown(static_cast<int>(socket->socketDescriptor()), SHUT_WR);
            idle->start(kIdleMs);
        }
    });
    connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
        if (socket->property("taken").toBool()) {
            socket->readAll();
            return;
        }
        QByteArray request = socket->property("request").toByteArray() + socket->readAll();
        const bool complete = request.contains("\r\n\r\n") || request.contains("\n\n");
        if (!complete && request.size() < kMaxRequest) {
            socket->setProperty("request", request);
            return;
        }
        socket->setProperty("taken", true);
        socket->setProperty("request", QVariant());
        QPointer<QTcpSocket> client(socket);
        const Answer answer = [client](const QByteArray& reply) {
            if (!client || client->property("answered").toBool()) return;
            client->setProperty("answered", true);
            client->write(reply);
        };
        const QList<QByteArray> words = request.left(request.indexOf('\n')).simplified().split(' ');
        if (!complete)
            answer(httpReply(400, "Bad Request", "text/html",
                             "<html><body>Bad Request</body></html>\n", m_serverName));
        else if (words.size() < 2 || words[0] != "GET")
            answer(httpReply(501, "Not Implemented", "text/html",
                             "<html><body>Not Implemented</body></html>\n", m_serverName));
        else
            m_responder(words[1], answer);
    });
}

} // namespace pages

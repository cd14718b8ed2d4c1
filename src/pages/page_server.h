#pragma once
// The HTTP/1.0 side of the servers that speak the program's pages: listens on 127.0.0.1,
// reads one GET request a connection, hands its target to a responder and writes the reply
// it is given, then closes, like the servers the program was written for. A responder may
// answer at once or later (the live bridge waits for its upstream services); a client that
// has gone away by then is simply not answered.

#include <QByteArray>
#include <QObject>

#include <functional>

class QTcpServer;
class QTcpSocket;

namespace pages
{

// "HTTP/1.0 200 OK" with Server, Content-Type and Content-Length fields, then `body`.
QByteArray httpReply(int code, const QByteArray& reason, const QByteArray& type,
                     const QByteArray& body, const QByteArray& server = "Skyglass-Sample/1.0");
// The "404 Not Found" reply naming `path`.
QByteArray notFoundReply(const QByteArray& path, const QByteArray& server = "Skyglass-Sample/1.0");

class PageServer : public QObject
{
    Q_OBJECT
public:
    // Called on this object's thread with the whole reply; at most once.
    using Answer = std::function<void(const QByteArray& reply)>;
    using Responder = std::function<void(const QByteArray& target, const Answer& answer)>;

    // `serverName` goes in the Server field of the replies the server makes itself.
    explicit PageServer(Responder responder, QByteArray serverName = "Skyglass-Sample/1.0",
                        QObject* parent = nullptr);

    // Starts listening on 127.0.0.1 (port 0: a free port). Returns the port, 0 on failure.
    quint16 listen(quint16 port = 0);
    quint16 port() const { return m_port; }

private:
    void serve(QTcpSocket* socket);

    Responder m_responder;
    QByteArray m_serverName;
    QTcpServer* m_server = nullptr;
    quint16 m_port = 0;
};

} // namespace pages

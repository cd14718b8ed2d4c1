#include "sample_service.h"

#include "platform/clock.h"
#include "routes.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <sys/socket.h>

namespace sample
{

namespace
{

constexpr qsizetype kMaxRequest = 64 * 1024;
// How long a connection may sit with nothing happening before it is dropped.
constexpr int kIdleMs = 30000;

QByteArray reply(int code, const QByteArray& reason, const QByteArray& type, const QByteArray& body)
{
    return "HTTP/1.0 " + QByteArray::number(code) + ' ' + reason +
           "\r\nServer: Skyglass-Sample/1.0\r\nContent-Type: " + type +
           "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

QByteArray notFound(const QByteArray& path)
{
    const QByteArray shown = QString::fromLatin1(path).toHtmlEscaped().toLatin1();
    return reply(404, "Not Found", "text/html",
                 "<html><head><title>404 Not Found</title></head>\n<body><h1>Not Found</h1>\n"
                 "<p>The requested URL " +
                     shown + " was not found on this server.</p>\n</body></html>\n");
}

} // namespace

SampleService::SampleService(QObject* parent) : QObject(parent), m_namer(defaultPlaceName) {}

SampleService::~SampleService() = default;

quint16 SampleService::listen(quint16 port)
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

void SampleService::setPlaceNamer(std::function<QString(const ConditionsRequest&)> namer)
{
    m_namer = namer ? std::move(namer) : defaultPlaceName;
}

void SampleService::serve(QTcpSocket* socket)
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
        if (socket->property("answered").toBool()) {
            socket->readAll();
            return;
        }
        QByteArray request = socket->property("request").toByteArray() + socket->readAll();
        const bool complete = request.contains("\r\n\r\n") || request.contains("\n\n");
        if (!complete && request.size() < kMaxRequest) {
            socket->setProperty("request", request);
            return;
        }
        socket->setProperty("answered", true);
        socket->setProperty("request", QVariant());
        const QList<QByteArray> words = request.left(request.indexOf('\n')).simplified().split(' ');
        QByteArray response;
        if (!complete)
            response =
                reply(400, "Bad Request", "text/html", "<html><body>Bad Request</body></html>\n");
        else if (words.size() < 2 || words[0] != "GET")
            response = reply(501, "Not Implemented", "text/html",
                             "<html><body>Not Implemented</body></html>\n");
        else
            response = respond(words[1]);
        socket->write(response);
    });
}

QByteArray SampleService::respond(const QByteArray& target)
{
    QByteArray path = target;
    if (path.startsWith("http://")) {
        const qsizetype slash = path.indexOf('/', 7);
        path = slash < 0 ? QByteArray("/") : path.mid(slash);
    }
    if (path == "/")
        return reply(200, "OK", "text/html",
                     "<html><head><title>Skyglass sample service</title></head>\n<body>"
                     "<h1>Skyglass sample service</h1>\n<p>Pages for every place Skyglass asks "
                     "about.</p>\n</body></html>\n");
    if (path == "/assets/skyglassvs.txt")
        return reply(200, "OK", "text/plain", "Version#1.40.2.6\r\n");
    if (path == "/assets/SkyglassCount.txt")
        return reply(200, "OK", "text/plain",
                     "Count#" + QByteArray::number(++m_counterHits) + "\r\n");
    if (const auto request = parseConditionsPath(path)) {
        const QString place = m_namer(*request);
        if (place.isEmpty()) return notFound(path);
        return reply(200, "OK", "text/html",
                     conditionsPage(place, observe(*request, platform::now())));
    }
    for (auto route : {reportPage, imagePage, wallpaperPage, referencePage})
        if (const std::optional<Page> page = route(path))
            return reply(page->code, page->reason, page->type, page->body);
    return notFound(path);
}

SampleServiceThread::SampleServiceThread(quint16 port)
{
    m_service = new SampleService;
    m_service->moveToThread(&m_thread);
    m_thread.start();
    QMetaObject::invokeMethod(
        m_service, [this, port] { m_port = m_service->listen(port); },
        Qt::BlockingQueuedConnection);
}

SampleServiceThread::~SampleServiceThread()
{
    QMetaObject::invokeMethod(
        m_service, [this] { delete m_service; }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

QString SampleServiceThread::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:") + QString::number(m_port);
}

} // namespace sample

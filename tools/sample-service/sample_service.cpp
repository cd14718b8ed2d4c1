#include "sample_service.h"

#include "pages/page_server.h"
#include "platform/clock.h"
#include "routes.h"
#include "sample_observation.h"

namespace sample
{

namespace
{

QByteArray reply(int code, const QByteArray& reason, const QByteArray& type, const QByteArray& body)
{
    return pages::httpReply(code, reason, type, body);
}

QByteArray notFound(const QByteArray& path)
{
    return pages::notFoundReply(path);
}

} // namespace

SampleService::SampleService(QObject* parent) : QObject(parent), m_namer(defaultPlaceName) {}

SampleService::~SampleService() = default;

quint16 SampleService::listen(quint16 port)
{
    // The server is made once; a later listen reuses it on the new port.
    if (!m_server)
        m_server = new pages::PageServer(
            [this](const QByteArray& target, const pages::PageServer::Answer& answer) {
                answer(respond(target));
            },
            "Skyglass-Sample/1.0", this);
    m_port = m_server->listen(port);
    return m_port;
}

void SampleService::setPlaceNamer(std::function<QString(const ConditionsRequest&)> namer)
{
    // An empty function restores the default, so m_namer is always callable in respond.
    m_namer = namer ? std::move(namer) : defaultPlaceName;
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
        // A namer that returns no name turns the conditions path into not found.
        if (place.isEmpty()) return notFound(path);
        return reply(200, "OK", "text/html",
                     conditionsPage(place, observe(*request, platform::now())));
    }
    // The first family that returns a page answers; the others are not asked.
    for (auto route : {reportPage, imagePage, wallpaperPage, referencePage})
        if (const std::optional<Page> page = route(path))
            return reply(page->code, page->reason, page->type, page->body);
    return notFound(path);
}

SampleServiceThread::SampleServiceThread(quint16 port)
{
    m_service = new SampleService;
    // The service is moved before the thread starts, and the blocking call makes listen run on
    // that thread and sets m_port before the constructor returns.
    m_service->moveToThread(&m_thread);
    m_thread.start();
    QMetaObject::invokeMethod(
        m_service, [this, port] { m_port = m_service->listen(port); },
        Qt::BlockingQueuedConnection);
}

SampleServiceThread::~SampleServiceThread()
{
    // The service is deleted on its own thread, taking its child server with it, before the thread
    // is stopped.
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

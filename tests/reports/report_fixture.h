#pragma once
// What the report tests share: the sample service's pages behind the recording loopback
// server, with every endpoint pointed at it.

#include "loopback_http_server.h"
#include "net/endpoints.h"
#include "sample_service.h"

#include <QStringList>

class SamplePages
{
public:
    SamplePages()
    {
        server.setHandler([this](const QByteArray& target, const QByteArray&) {
            return LoopbackHttpServer::Reply::raw(pages.respond(target));
        });
        net::Endpoints::instance().setAll(QStringLiteral("http://") + server.hostPort());
    }
    ~SamplePages() { net::Endpoints::instance().reset(); }

    // The request targets received, in order ("/iwin/MA/zone.html").
    QStringList targets() const
    {
        QStringList out;
        for (const QByteArray& request : server.requests())
            out << QString::fromLatin1(
                request.left(request.indexOf('\n')).simplified().split(' ').value(1));
        return out;
    }

    sample::SampleService pages; // answers through the server; never listens itself
    LoopbackHttpServer server;
};

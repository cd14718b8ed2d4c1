#pragma once
// The bundled sample service: a small HTTP/1.0 server on 127.0.0.1 that answers the program's
// endpoint paths with realistic pages, closing the connection after each reply like the servers
// the program was written for. Every endpoint can point at it (`skyglass --demo`, end-to-end
// tests), since the path families of the parties do not overlap.
//
//     sample::SampleServiceThread demo;            // serves from its own thread
//     net::Endpoints::instance().setAll(demo.baseUrl());

#include "pages/conditions_page.h"
#include "pages/place_names.h"
#include "sample_observation.h"

#include <QObject>
#include <QThread>

#include <functional>
#include <memory>

namespace pages
{
class PageServer;
}

namespace sample
{

// The page formats are shared with the live bridge; the sample service fills them.
using pages::conditionsPage;
using pages::ConditionsRequest;
using pages::defaultPlaceName;
using pages::Observation;
using pages::parseConditionsPath;
using pages::postalPlace;
using pages::stationPlaceName;
using pages::usStateName;

class SampleService : public QObject
{
    Q_OBJECT
public:
    explicit SampleService(QObject* parent = nullptr);
    ~SampleService() override;

    // Starts listening on 127.0.0.1 (port 0: a free port). Returns the port, 0 on failure.
    // Connections are served by the thread this object lives in.
    quint16 listen(quint16 port = 0);
    quint16 port() const { return m_port; }

    // Names the place in a conditions page's title; defaultPlaceName() unless replaced. An
    // empty name answers the request with "404 Not Found".
    void setPlaceNamer(std::function<QString(const ConditionsRequest&)> namer);

    // The status line, fields and body for a request target (path or full URL).
    QByteArray respond(const QByteArray& target);
    // Number of requests for the usage counter so far.
    int counterHits() const { return m_counterHits; }

private:
    pages::PageServer* m_server = nullptr;
    quint16 m_port = 0;
    std::function<QString(const ConditionsRequest&)> m_namer;
    int m_counterHits = 0;
};

// A SampleService served by its own thread, for use inside the program or a test.
class SampleServiceThread
{
public:
    explicit SampleServiceThread(quint16 port = 0);
    ~SampleServiceThread();
    SampleServiceThread(const SampleServiceThread&) = delete;
    SampleServiceThread& operator=(const SampleServiceThread&) = delete;

    quint16 port() const { return m_port; }
    // "http://127.0.0.1:PORT"
    QString baseUrl() const;

private:
    QThread m_thread;
    SampleService* m_service = nullptr;
    quint16 m_port = 0;
};

} // namespace sample

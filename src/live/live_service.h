#pragma once
// skyglass-live: a loopback HTTP/1.0 server that answers the program's request paths with
// pages and pictures built from today's public weather services, the way the sample service
// answers them with made-up values. Conditions pages for the catalogue's places, warnings,
// zone forecasts and nowcasts for US states, and the catalogue pictures that have a public
// equivalent; every other path gets "404 Not Found". An upstream that fails costs the request a
// "503 Service Unavailable" naming the service and the failure; the bridge goes on serving.

#include "live/fetcher.h"
#include "live/stations.h"
#include "live/upstream.h"
#include "pages/page_server.h"

#include <QObject>
#include <QThread>

namespace live
{

class LiveService : public QObject
{
    Q_OBJECT
public:
    explicit LiveService(Upstream upstream, QObject* parent = nullptr);

    // Starts listening on 127.0.0.1 (0: a free port); the port, or 0 on failure.
    quint16 listen(quint16 port = 0);

    // Answers one request target (path or full URL) through `answer`, now or later.
    void respond(const QByteArray& target, const pages::PageServer::Answer& answer);

    const Fetcher& fetcher() const { return m_fetcher; }

    // How long each kind of reply is kept.
    static constexpr int kObservationAge = 10 * 60;
    static constexpr int kAlertsAge = 2 * 60;
    static constexpr int kForecastAge = 30 * 60;
    static constexpr int kPictureAge = 5 * 60;
    static constexpr int kPlaceAge = 24 * 3600; // points and county zones do not move
    // A page gathered from many upstream replies is written with what has come in by then,
    // well before the server drops a connection that has sat idle for 30 s.
    static constexpr int kAnswerWithinMs = 25000;

private:
    void conditions(const QByteArray& path, const pages::PageServer::Answer& answer);
    void warnings(const QString& state, const pages::PageServer::Answer& answer);
    // The zone forecast, or with `nowcast` the short-term forecast from the hourly ones.
    void zoneForecast(const QString& state, bool nowcast, const pages::PageServer::Answer& answer);
    void picture(const QByteArray& path, const pages::PageServer::Answer& answer);

    Upstream m_upstream;
    Fetcher m_fetcher;
    pages::PageServer m_server;
};

// "HTTP/1.0 503 Service Unavailable" with a short page naming what failed.
QByteArray unavailableReply(const QString& what);

} // namespace live

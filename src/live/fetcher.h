#pragma once
// The live bridge's one way out to the upstream services: HTTPS (or plain HTTP for a local
// test server) through libcurl, with a User-Agent naming Skyglass and its version as the NWS
// API asks, a bounded time and size, and a cache. A reply is kept for as long as its caller
// allows; while a resource is being fetched, every other caller that wants it waits for the
// same request, so there is at most one upstream request in flight per resource.

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QString>
#include <QThreadPool>

#include <atomic>
#include <functional>

namespace live
{

struct FetchResult {
    bool ok = false;
    QByteArray body;
    QString error; // for the user: "api.weather.gov: HTTP 503", "...: Timeout was reached"
};

class Fetcher : public QObject
{
    Q_OBJECT
public:
    using Done = std::function<void(const FetchResult&)>;

    explicit Fetcher(QObject* parent = nullptr);
    ~Fetcher() override;

    // Calls `done` on this object's thread with the body of `url`: from the cache when a
    // successful reply is younger than `maxAgeSeconds`, else from one upstream request shared
    // by everyone waiting for the same URL. Failures are not kept. `accept` is sent as the
    // Accept field.
    void get(const QString& url, int maxAgeSeconds, const Done& done,
             const QByteArray& accept = "*/*");

    // Upstream requests started so far.
    int requestsStarted() const { return m_started; }

    // Longest an upstream request may take, from connecting to the last byte.
    static constexpr int kTimeoutSeconds = 10;
    // Largest reply accepted.
    static constexpr qint64 kMaxBody = 16 * 1024 * 1024;

private:
    struct Cached {
        QElapsedTimer age;
        QByteArray body;
    };
    void finish(const QString& url, const FetchResult& result);
    void dropStale();

    QHash<QString, Cached> m_cache;
    QHash<QString, QList<Done>> m_waiting;
    QThreadPool m_pool;
    std::atomic<bool> m_stopping{false};
    int m_started = 0;
};

// "Skyglass/1.40.2.6 (skyglass-live; live weather bridge)"
QByteArray userAgent();

} // namespace live

/*
 * Runs HTTP(S) requests through libcurl on a thread pool and hands each result back on the
 * Fetcher's own thread. get serves a fresh cached body at once; otherwise it adds the caller to
 * the waiting list for that URL, and only the first waiter starts a transfer. The worker posts
 * finish through a queued call, which caches a successful body, prunes entries older than a day
 * and calls every waiter in arrival order. The destructor raises m_stopping, so running transfers
 * abort through the progress callback and workers that end afterwards post nothing.
 */
#include "live/fetcher.h"

#include <QMetaObject>
#include <QUrl>

#include <curl/curl.h>

namespace live
{

namespace
{

// The longest a cached reply is kept at all; the callers' ages are shorter.
constexpr qint64 kLongestKeepMs = 24 * 3600 * 1000LL;

// State shared with libcurl's callbacks for one transfer: the body so far, whether the size limit
// was hit, and the flag polled to abort.
struct Transfer {
    QByteArray body;
    bool tooLarge = false;
    const std::atomic<bool>* stopping = nullptr;
};

size_t collect(char* data, size_t size, size_t count, void* user)
{
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    // The limit is checked on bytes actually received, whatever size the reply announced; with 16
    // MiB already collected, any further non-empty chunk is refused.
    if (t->body.size() + qint64(n) > Fetcher::kMaxBody) {
        t->tooLarge = true;
        return 0; // makes libcurl stop with a write error
    }
    t->body.append(data, qsizetype(n));
    return n;
}

// A nonzero return makes libcurl abort the transfer, so the destructor ends a running request
// without waiting for the timeout; libcurl only calls this because NOPROGRESS is cleared below.
int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<Transfer*>(user)->stopping->load() ? 1 : 0;
}

// One blocking transfer on a worker thread.
FetchResult transfer(const QString& url, const QByteArray& accept,
                     const std::atomic<bool>& stopping)
{
    const QString host = QUrl(url).host();
    FetchResult result;
    CURL* curl = curl_easy_init();
    if (!curl) {
        result.error = host + QStringLiteral(": cannot start a transfer");
        return result;
    }
    Transfer t;
    t.stopping = &stopping;
    const QByteArray address = url.toUtf8();
    const QByteArray agent = userAgent();
    // The header list must outlive curl_easy_perform; it is freed only after the transfer and
    // getinfo.
    curl_slist* fields = curl_slist_append(nullptr, ("Accept: " + accept).constData());
    curl_easy_setopt(curl, CURLOPT_URL, address.constData());
    // Redirects are followed at most five times and only to http or https, so a Location field
    // cannot switch the request to another scheme.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, agent.constData());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, fields);
    // An empty string offers every encoding libcurl supports and decodes the reply, so collect and
    // kMaxBody see decoded bytes.
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    // Timeouts must not rely on signals on pool threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 5L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, long(Fetcher::kTimeoutSeconds));
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(Fetcher::kMaxBody));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    const CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_slist_free_all(fields);
    curl_easy_cleanup(curl);

    // Checked first because collect's refusal surfaces as a plain write error, which would
    // otherwise be reported as such.
    if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
        result.error = host + QStringLiteral(": the reply is larger than %1 MiB")
                                  .arg(Fetcher::kMaxBody / (1024 * 1024));
    else if (code != CURLE_OK)
        result.error = host + QStringLiteral(": ") + QString::fromUtf8(curl_easy_strerror(code));
    else if (status != 200)
        result.error = host + QStringLiteral(": HTTP ") + QString::number(status);
    else {
        result.ok = true;
        result.body = std::move(t.body);
    }
    return result;
}

} // namespace

QByteArray userAgent()
{
    return QByteArrayLiteral("Skyglass/" SKYGLASS_VERSION
                             " (skyglass-live; live weather bridge of the Skyglass desktop "
                             "weather client)");
}

Fetcher::Fetcher(QObject* parent) : QObject(parent)
{
    // A function-local static runs the global init exactly once per process, before the first
    // handle is made.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    Q_UNUSED(initialised);
    // Enough workers that one slow service does not hold up the others.
    m_pool.setMaxThreadCount(8);
}

Fetcher::~Fetcher()
{
    // Set before waiting, so running transfers abort and finished workers skip posting finish to
    // an object being destroyed.
    m_stopping = true;
    m_pool.waitForDone();
}

void Fetcher::get(const QString& url, int maxAgeSeconds, const Done& done, const QByteArray& accept)
{
    const auto cached = m_cache.constFind(url);
    // With maxAgeSeconds 60, a body younger than 60000 ms is served; zero or less never hits the
    // cache, and failures are never cached, so they are retried.
    if (cached != m_cache.constEnd() && cached->age.elapsed() < qint64(maxAgeSeconds) * 1000) {
        done(FetchResult{true, cached->body, {}});
        return;
    }
    auto waiting = m_waiting.find(url);
    // A request for this URL is already in flight: the caller joins it, and m_started does not
    // grow.
    if (waiting != m_waiting.end()) {
        waiting->append(done);
        return;
    }
    m_waiting.insert(url, {done});
    ++m_started;
    m_pool.start([this, url, accept] {
        const FetchResult result = transfer(url, accept, m_stopping);
        if (m_stopping) return;
        // The queued call runs finish on this object's thread, so m_cache and m_waiting are
        // touched by get and finish alone, never by pool threads.
        QMetaObject::invokeMethod(
            this, [this, url, result] { finish(url, result); }, Qt::QueuedConnection);
    });
}

void Fetcher::finish(const QString& url, const FetchResult& result)
{
    if (result.ok) {
        // Pruning happens only when something is added, and storing over an existing entry
        // restarts its age.
        dropStale();
        Cached& entry = m_cache[url];
        entry.age.start();
        entry.body = result.body;
    }
    // The list is removed before the callbacks run, so a callback that asks for the same URL again
    // starts afresh instead of joining a list already being dispatched.
    const QList<Done> callers = m_waiting.take(url);
    for (const Done& done : callers)
        done(result);
}

void Fetcher::dropStale()
{
    for (auto it = m_cache.begin(); it != m_cache.end();)
        it = it->age.elapsed() > kLongestKeepMs ? m_cache.erase(it) : std::next(it);
}

} // namespace live

#include "reference/usage_counter.h"

#include "context/app_context.h"
#include "net/endpoints.h"
#include "net/http_client.h"
#include "net/http_status.h"
#include "net/request.h"

#include <QTimer>

#include <utility>

namespace reference
{

namespace
{

// Keeps the status panel as it is while the counter runs: its texts would only tell of an
// exchange the user did not ask for, and would be left standing when it fails.
class QuietStatus
{
public:
    explicit QuietStatus(net::HttpStatusReporter& status)
        : m_status(status), m_main(std::exchange(status.mainStatus, {})),
          m_report(std::exchange(status.reportStatus, {}))
    {
    }
    ~QuietStatus()
    {
        m_status.mainStatus = std::move(m_main);
        m_status.reportStatus = std::move(m_report);
    }
    QuietStatus(const QuietStatus&) = delete;
    QuietStatus& operator=(const QuietStatus&) = delete;

private:
    net::HttpStatusReporter& m_status;
    net::HttpStatusReporter::Sink m_main;
    net::HttpStatusReporter::Sink m_report;
};

} // namespace

void usage_counter(context::AppContext& ctx)
{
    context::SharedState& state = ctx.state;
    net::THttpClient& client = ctx.client();
    if (!state.counter_done) {
        state.counter_done = true; // before the request: a failure is not repeated
        {
            QuietStatus quiet(ctx.status());
            // The client's time-out bounds the look-up and the connection only; a server that
            // accepts and then says nothing must not hold the user's command up either.
            QTimer deadline;
            deadline.setSingleShot(true);
            deadline.setTimerType(Qt::PreciseTimer);
            QObject::connect(&deadline, &QTimer::timeout, &client, [&client] { client.Abort(); });
            deadline.start(net::kCounterTimeOut);
            // Whatever the outcome, the user's command goes on without it.
            net::fetch(client,
                       net::Endpoints::instance().url(QStringLiteral("maker"),
                                                      QLatin1String(kCounterPath)),
                       {.TimeOut = net::kCounterTimeOut,
                        .ReportLevel = 0,
                        .Referer = net::kProgramReferer,
                        .DiscardBody = true});
        }
    }
    // What the requests after it inherit.
    net::applyOptions(client,
                      {.TimeOut = net::kReportTimeOut, .ReportLevel = 2, .Referer = net::kKeep});
}

} // namespace reference

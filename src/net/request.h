#pragma once
// One way to download: every caller describes its request in one RequestOptions value, and
// fetch sets every one of the client's request properties from it before the Get. The
// properties stay on the client afterwards, but no request depends on what the previous caller
// left there unless it asks for that with kKeep.

#include "net/socket_client.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace net
{

class THttpClient;

// Time-outs of the look-up and the connection set-up, in milliseconds.
inline constexpr int kPageTimeOut = 120000;   // pages, pictures, the version file
inline constexpr int kReportTimeOut = 90000;  // text reports, country pages and their pictures
inline constexpr int kListTimeOut = 60000;    // the country list
inline constexpr int kCounterTimeOut = 12000; // the usage counter

// The identity texts sent in the "Referer" field.
inline const QString kPageReferer = QStringLiteral("Skyglass_by_Brightfold");
inline const QString kProgramReferer = QStringLiteral("Skyglass by Brightfold");
inline const QString kForecastLinkReferer = kPageReferer + QStringLiteral("-html_forecast_link");

// For ReportLevel and Referer: leave the client's value as the previous request set it.
inline constexpr std::nullopt_t kKeep = std::nullopt;

// TimeOut, ReportLevel and Referer have no default: the build (missing-field-initializers)
// makes every request name them, kKeep included.
struct RequestOptions {
    int TimeOut;
    // True: the body goes to the file BodyFile (a relative name lives in the working
    // directory); false: it is kept in memory.
    bool InputFileMode = false;
    QString BodyFile = {};
    // True: the header goes to the file the client's Header names. No caller wants this.
    bool OutputFileMode = false;
    std::optional<int> ReportLevel;
    // An empty text sends no "Referer" field.
    std::optional<QString> Referer;
    // True: the client does not keep the body once the Get is over (the result still has it).
    bool DiscardBody = false;
};

struct FetchResult {
    // True when the transaction succeeded: the last reply's status was below 300 (or carried
    // no number). A reply of 400 or more is no success, but its body is still delivered.
    bool ok = false;
    // The body kept in memory; with InputFileMode, the name of the file it was written to.
    QByteArray body;
    // Set when the client raised an error (look-up, connection, abort, a malformed reply):
    // the request did not complete and `ok` is false.
    std::optional<HttpError> error;

    bool raised() const { return error.has_value(); }
};

// Sets every request property of `client` from `options` without a request: what the next
// caller that keeps a value inherits.
void applyOptions(THttpClient& client, const RequestOptions& options);

// Sets every request property of `client` from `options`, runs one Get of `url` and reports
// how it went. Never throws an HttpError; a caller whose command ends on a client error
// returns (or rethrows) at once when `raised()`.
FetchResult fetch(THttpClient& client, const QString& url, const RequestOptions& options);

// The one presentation of a client error in a window: the connection's cause (when there is
// one) in the status panel, when the window has one for it, then the message in an error box.
void showError(const HttpError& error, const std::function<void(const QString&)>& status);

} // namespace net

/*
 * Turns one RequestOptions value into client properties and runs a single Get, catching the
 * client's HttpError into a FetchResult. showError presents such an error. fetch always calls
 * applyOptions first, so each Get sees its own caller's options apart from the values left with
 * kKeep.
 */
#include "net/request.h"

#include "net/http_client.h"
#include "platform/dialogs.h"

namespace net
{

void applyOptions(THttpClient& client, const RequestOptions& options)
{
    client.TimeOut = options.TimeOut;
    client.InputFileMode = options.InputFileMode;
    client.OutputFileMode = options.OutputFileMode;
    if (options.ReportLevel) client.ReportLevel = *options.ReportLevel;
    if (options.Referer) client.HeaderInfo.Referer = *options.Referer;
    if (options.InputFileMode) client.setBodyFile(options.BodyFile);
}

FetchResult fetch(THttpClient& client, const QString& url, const RequestOptions& options)
{
    applyOptions(client, options);

    FetchResult result;
    // Only this Get's own success counts: the flag starts false for every call.
    const QMetaObject::Connection success = QObject::connect(
        &client, &THttpClient::OnSuccess, &client, [&result](int) { result.ok = true; });
    try {
        client.Get(url);
    } catch (const HttpError& e) {
        result.error = e;
        result.ok = false;
    }
    // Disconnecting after the Get, whether it threw or not, keeps this lambda from firing on a
    // later request, since it holds a reference to the local result.
    QObject::disconnect(success);

    // The body is copied out before DiscardBody empties the client's copy.
    result.body = client.Body;
    if (options.DiscardBody) client.Body.clear();
    return result;
}

void showError(const HttpError& error, const std::function<void(const QString&)>& status)
{
    // The socket text goes to the status panel only when both the text and a callback exist; the
    // error box follows in every case.
    if (!error.socketText.isEmpty() && status) status(error.socketText);
    platform::dialogs().error(error.message);
}

} // namespace net

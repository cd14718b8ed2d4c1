// URL analysis and request composition of the HTTP client.
//
// Input: one byte of options, then the URL as UTF-8.
//   bit 0  the request goes through a proxy (the whole URL is the request target)
//   bit 1  the request carries a Referer and proxy credentials taken from the URL's text
//
// Nothing is sent: once the request is composed the connection is pointed at port 0, which
// fails at once without a look-up. What is checked is the request as it would go out: one
// line per field, no control character a URL could smuggle in, exactly one Host field naming
// the host found, a port in range, and a direct request's path starting with "/" and no
// longer than the client's limit (THttpClient::kMaxRequestPath).

#include "fuzz_check.h"
#include "net/http_client.h"
#include "text/cut.h"

using net::HttpError;
using net::THttpClient;

namespace
{

QList<QByteArray> requestLines(const QByteArray& request)
{
    QList<QByteArray> lines;
    qsizetype from = 0;
    for (;;) {
        const qsizetype end = request.indexOf("\r\n", from);
        if (end < 0) break;
        lines << request.mid(from, end - from);
        from = end + 2;
    }
    return lines;
}

QString withoutControls(const QString& s)
{
    QString out;
    for (const QChar c : s)
        if (c.unicode() >= 32 && c.unicode() != 127) out += c;
    return out;
}

bool isAnalysisError(const QString& message)
{
    return message == QLatin1String("Empty URL") ||
           message.endsWith(QLatin1String("' is not a valid integer value")) ||
           message.startsWith(QLatin1String("Invalid port number: "));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::ensureApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    const bool viaProxy = data[0] & 1;
    const bool withFields = data[0] & 2;
    const QString url = QString::fromUtf8(reinterpret_cast<const char*>(data + 1),
                                          static_cast<qsizetype>(size - 1));

    THttpClient client;
    if (viaProxy) {
        client.Proxy = QStringLiteral("127.0.0.1");
        client.ProxyPort = 0;
    }
    if (withFields) {
        client.HeaderInfo.Referer = url;
        client.HeaderInfo.UserId = url;
        client.HeaderInfo.Password = url;
    }
    bool composed = false;
    QByteArray request;
    QString host;
    int port = 0;
    QObject::connect(&client, &THttpClient::OnAboutToSend, [&] {
        composed = true;
        request = client.lastRequest();
        host = client.Host;
        port = client.Port;
        client.Proxy = QStringLiteral("127.0.0.1");
        client.ProxyPort = 0;
    });

    QString error;
    try {
        client.Get(url);
    } catch (const HttpError& e) {
        error = e.message;
    }
    FUZZ_CHECK(!client.busy());
    if (!composed) {
        if (!isAnalysisError(error)) fuzz::show("error", error);
        FUZZ_CHECK(isAnalysisError(error));
        return 0;
    }
    FUZZ_CHECK(error == QLatin1String("Connection Failed"));

    FUZZ_CHECK(port >= 1 && port <= 65535);
    FUZZ_CHECK(!host.contains(QLatin1Char('/')) && !host.contains(QLatin1Char(':')));

    // One empty line ends the request, and only there.
    FUZZ_CHECK(request.endsWith("\r\n\r\n"));
    FUZZ_CHECK(request.indexOf("\r\n\r\n") == request.size() - 4);
    const QList<QByteArray> lines = requestLines(request.chopped(2));
    FUZZ_CHECK(lines.size() >= 4);
    int hostLines = 0;
    for (const QByteArray& line : lines) {
        for (const char c : line) {
            const auto u = static_cast<unsigned char>(c);
            if (u < 32 || u == 127) fuzz::show("line", line);
            FUZZ_CHECK(u >= 32 && u != 127);
        }
        if (line.toLower().startsWith("host:")) {
            ++hostLines;
            FUZZ_CHECK(line == "Host: " + text::toPage(withoutControls(host)));
        }
    }
    FUZZ_CHECK(hostLines == 1);
    FUZZ_CHECK(lines.last() == "Content-type: application/x-www-form-urlencoded");

    const QByteArray& requestLine = lines.first();
    FUZZ_CHECK(requestLine.startsWith("GET ") && requestLine.endsWith(" HTTP/1.0"));
    const QByteArray target = requestLine.mid(4, requestLine.size() - 4 - 9);
    if (viaProxy) {
        FUZZ_CHECK(lines.at(1) == "Proxy-Connection: Keep-Alive");
        FUZZ_CHECK(lines.at(2).startsWith("Host: "));
        FUZZ_CHECK(target == text::toPage(withoutControls(client.currentUrl())));
    } else {
        FUZZ_CHECK(lines.at(1).startsWith("Host: "));
        FUZZ_CHECK(target.startsWith('/') && target.size() <= net::THttpClient::kMaxRequestPath);
    }
    return 0;
}

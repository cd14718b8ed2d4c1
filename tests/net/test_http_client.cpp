#include "context/app_context.h"
#include "loopback_http_server.h"
#include "net/http_client.h"
#include "net/http_status.h"
#include "net/request.h"
#include "net/winsock_errors.h"
#include "test_env.h"

#include <algorithm>

#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

using net::HttpError;
using net::HttpStatusReporter;
using net::THttpClient;
using Reply = LoopbackHttpServer::Reply;

namespace
{

const QByteArray kAccept =
    "Accept: www/source, text/html, video/mpeg, image/jpeg, image/x-tiff\r\n"
    "Accept: image/x-rgb, image/x-xbm, image/gif, */*, application/postscript\r\n";
const QByteArray kContentType = "Content-type: application/x-www-form-urlencoded\r\n";

// Runs Get and returns the error text it raised, or "" when it returned normally.
QString getError(THttpClient& client, const QString& url)
{
    try {
        client.Get(url);
    } catch (const HttpError& e) {
        return e.message;
    }
    return {};
}

// CPU time of the calling thread, in milliseconds.
double threadCpuMs()
{
    rusage u{};
    getrusage(RUSAGE_THREAD, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000.0 +
           (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000.0;
}

// A client with the main window's reporter, recording every text of the status panel.
// The client as the program has it: inside the application context.
struct Watched {
    context::AppContext ctx;
    THttpClient& client = ctx.client();
    HttpStatusReporter& reporter = ctx.status();
    QStringList panel;
    QStringList reportLine;
    QString kind;
    Watched()
    {
        reporter.mainStatus = [this](const QString& t) { panel << t; };
        reporter.reportStatus = [this](const QString& t) { reportLine << t; };
        reporter.reportKind = [this] { return kind; };
    }
    // Whether the last fetch succeeded.
    bool ok = false;
    // Runs one guarded Get with the client's properties as the test set them; returns the
    // error text it caught, or "".
    QString fetch(const QString& url)
    {
        const net::FetchResult r = net::fetch(client, url,
                                              {.TimeOut = client.TimeOut,
                                               .InputFileMode = client.InputFileMode,
                                               .BodyFile = client.bodyFile(),
                                               .ReportLevel = net::kKeep,
                                               .Referer = net::kKeep});
        ok = r.ok;
        return r.error ? r.error->message : QString();
    }
};

} // namespace

class TestHttpClient : public QObject
{
    Q_OBJECT
private slots:
    void requestBytes_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("viaProxy");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("referer");
        QTest::addColumn<QByteArray>("expected"); // with HOST standing for the server's host

        QTest::newRow("direct") << "/US/MA/Boston.html" << false << ""
                                << ""
                                << "Skyglass_by_Brightfold"
                                << QByteArray("GET /US/MA/Boston.html HTTP/1.0\r\nHost: HOST\r\n" +
                                              kAccept + "Referer: Skyglass_by_Brightfold\r\n" +
                                              kContentType + "\r\n");
        QTest::newRow("no referer") << "/x.gif" << false << ""
                                    << ""
                                    << ""
                                    << QByteArray("GET /x.gif HTTP/1.0\r\nHost: HOST\r\n" +
                                                  kAccept + kContentType + "\r\n");
        QTest::newRow("basic authorization")
            << "/a" << false << "Aladdin"
            << "open sesame"
            << ""
            << QByteArray("GET /a HTTP/1.0\r\nHost: HOST\r\n" + kAccept +
                          "Authorization: Basic QWxhZGRpbjpvcGVuIHNlc2FtZQ==\r\n" + kContentType +
                          "\r\n");
        QTest::newRow("user without password")
            << "/a" << false << "Aladdin"
            << ""
            << ""
            << QByteArray("GET /a HTTP/1.0\r\nHost: HOST\r\n" + kAccept + kContentType + "\r\n");
        QTest::newRow("through proxy")
            << "/US/MA/Boston.html" << true << "u"
            << "p"
            << "Skyglass by Brightfold"
            << QByteArray("GET http://www.wunderground.com/US/MA/Boston.html HTTP/1.0\r\n"
                          "Proxy-Connection: Keep-Alive\r\nHost: www.wunderground.com\r\n" +
                          kAccept +
                          "Referer: Skyglass by Brightfold\r\nAuthorization: Basic dTpw\r\n" +
                          kContentType + "\r\n");
        const QString longPath = "/" + QString(2100, 'p');
        QTest::newRow("path cut to 2048")
            << longPath << false << ""
            << ""
            << ""
            << QByteArray("GET /" + QByteArray(2047, 'p') + " HTTP/1.0\r\nHost: HOST\r\n" +
                          kAccept + kContentType + "\r\n");
        QTest::newRow("line breaks in a value are dropped")
            << "/a" << false << ""
            << ""
            << "evil\r\nX-Injected: 1"
            << QByteArray("GET /a HTTP/1.0\r\nHost: HOST\r\n" + kAccept +
                          "Referer: evilX-Injected: 1\r\n" + kContentType + "\r\n");
    }
    void requestBytes()
    {
        QFETCH(QString, path);
        QFETCH(bool, viaProxy);
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, referer);
        QFETCH(QByteArray, expected);

        LoopbackHttpServer server;
        server.setFallback(Reply::ok("<html>ok</html>"));
        THttpClient client;
        client.HeaderInfo.UserId = user;
        client.HeaderInfo.Password = password;
        client.HeaderInfo.Referer = referer;
        QString url = server.url(path);
        if (viaProxy) {
            client.Proxy = "127.0.0.1";
            client.ProxyPort = server.port();
            url = "http://www.wunderground.com" + path;
        }
        QCOMPARE(getError(client, url), QString());
        expected.replace("HOST", viaProxy ? "www.wunderground.com" : "127.0.0.1");
        QCOMPARE(server.lastRequest(), expected);
        QCOMPARE(client.lastRequest(), expected);
        QCOMPARE(client.Body, QByteArray("<html>ok</html>"));
    }

    // The port and host a URL selects, seen through a proxy so no server is needed there.
    void urlAnalysis_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<QByteArray>("requestLine");
        QTest::newRow("http") << "http://www.a.com/x"
                              << "www.a.com" << 80 << QByteArray("GET http://www.a.com/x HTTP/1.0");
        QTest::newRow("explicit port")
            << "http://www.a.com:8080/x"
            << "www.a.com" << 8080 << QByteArray("GET http://www.a.com:8080/x HTTP/1.0");
        QTest::newRow("gopher") << "gopher://g.org/1"
                                << "g.org" << 70 << QByteArray("GET gopher://g.org/1 HTTP/1.0");
        QTest::newRow("ftp") << "FTP://f.org/pub"
                             << "f.org" << 21 << QByteArray("GET FTP://f.org/pub HTTP/1.0");
        QTest::newRow("no path") << "http://www.a.com"
                                 << "www.a.com" << 80
                                 << QByteArray("GET http://www.a.com/ HTTP/1.0");
        QTest::newRow("no scheme") << "www.b.com/y"
                                   << "www.b.com" << 80 << QByteArray("GET www.b.com/y HTTP/1.0");
    }
    void urlAnalysis()
    {
        QFETCH(QString, url);
        QFETCH(QString, host);
        QFETCH(int, port);
        QFETCH(QByteArray, requestLine);
        LoopbackHttpServer proxy;
        proxy.setFallback(Reply::ok("x"));
        THttpClient client;
        client.Proxy = "127.0.0.1";
        client.ProxyPort = proxy.port();
        QCOMPARE(getError(client, url), QString());
        QCOMPARE(client.Host, host);
        QCOMPARE(client.Port, port);
        QCOMPARE(proxy.lastRequest().left(proxy.lastRequest().indexOf("\r\n")), requestLine);
    }

    void explicitPortConnectsThere()
    {
        LoopbackHttpServer server;
        server.on("/here.html", Reply::ok("right server"));
        THttpClient client;
        QCOMPARE(getError(client, server.url("/here.html")), QString());
        QCOMPARE(client.Port, int(server.port()));
        QCOMPARE(client.Body, QByteArray("right server"));
        QCOMPARE(server.connectionCount(), 1);
    }

    void badUrls_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("error");
        QTest::newRow("empty") << ""
                               << "Empty URL";
        QTest::newRow("port not a number") << "http://h:8x/"
                                           << "'8x' is not a valid integer value";
        QTest::newRow("port out of range") << "http://h:70000/"
                                           << "Invalid port number: 70000";
    }
    void badUrls()
    {
        QFETCH(QString, url);
        QFETCH(QString, error);
        THttpClient client;
        QCOMPARE(getError(client, url), error);
        QVERIFY(!client.busy());
    }

    void notFoundStatusTexts_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("shown");
        QTest::newRow("level 4") << 4 << true;
        QTest::newRow("level 2") << 2 << false;
    }
    void notFoundStatusTexts()
    {
        QFETCH(int, level);
        QFETCH(bool, shown);
        LoopbackHttpServer server;
        Watched w;
        w.client.ReportLevel = level;
        QCOMPARE(w.fetch(server.url("/missing.html")), QString());
        QCOMPARE(w.client.ReplyCode, quint16(404));
        QVERIFY(w.client.Body.contains("404 Not Found")); // the error page is still delivered
        QVERIFY(!w.ok);
        QVERIFY(w.panel.contains("Get Failed"));
        const qsizetype close = w.panel.indexOf("Status = Request Close Socket");
        if (shown) {
            QVERIFY(close > 0);
            QCOMPARE(w.panel.value(close + 1), QString("Error 404 - Object Not Found"));
        } else {
            QCOMPARE(close, -1);
            QVERIFY(!w.panel.contains("Error 404 - Object Not Found"));
        }
    }

    void successTextsAndOrder()
    {
        LoopbackHttpServer server;
        server.on("/a.html", Reply::ok("hello"));
        Watched w;
        w.client.ReportLevel = 2;
        QCOMPARE(w.fetch(server.url("/a.html")), QString());
        QCOMPARE(w.panel, QStringList({"Sending request...", "Connected...", "Packet sent...",
                                       "5 of 5 bytes retrieved", "Get Succeeded",
                                       "Status = Transaction Completed", "Disconnected..."}));
        QVERIFY(w.ok);
        QVERIFY(w.client.Header.startsWith("HTTP/1.0 200 OK\r\n"));
        QVERIFY(w.client.Header.endsWith("Content-Length: 5\r\n\r\n"));
    }

    void reportWindowRouting()
    {
        LoopbackHttpServer server;
        Watched w;
        w.kind = "f";
        w.client.ReportLevel = 4;
        getError(w.client, server.url("/nope"));
        // Sent packets, failures and the 404 text always go to the main window.
        QCOMPARE(w.panel,
                 QStringList({"Packet sent...", "Get Failed", "Error 404 - Object Not Found"}));
        QVERIFY(w.reportLine.contains("Status = Request Close Socket"));
        QVERIFY(w.reportLine.contains("Connected..."));
    }

    void progressTexts_data()
    {
        QTest::addColumn<bool>("withLength");
        QTest::addColumn<bool>("toFile");
        QTest::addColumn<QString>("last");
        QTest::newRow("memory, no length") << false << false << "100000 bytes retrieved...";
        QTest::newRow("memory, length") << true << false << "100000 of 100000 bytes retrieved";
        QTest::newRow("file, no length") << false << true << "100000 bytes retrieved...";
        QTest::newRow("file, length") << true << true << "100000 of 100000 bytes retrieved";
    }
    void progressTexts()
    {
        QFETCH(bool, withLength);
        QFETCH(bool, toFile);
        QFETCH(QString, last);
        TestEnv env;
        QByteArray body(100000, '\0');
        for (int i = 0; i < body.size(); ++i)
            body[i] = char(i * 31 % 251);
        LoopbackHttpServer server;
        Reply reply = Reply::ok(body, withLength, "image/gif");
        reply.chunkSize = 7000; // several pieces, some arriving with the header
        reply.chunkDelayMs = 2;
        server.on("/pic.gif", reply);
        Watched w;
        int packets = 0;
        qint64 largest = 0;
        qint64 previous = 0;
        connect(&w.client, &THttpClient::OnPacketRecvd, this, [&] {
            ++packets;
            // To a file, the bytes that came with the header are counted before the first
            // event, so only the steps between events are pieces.
            if (!toFile || packets > 1) largest = qMax(largest, w.client.BytesReceived - previous);
            previous = w.client.BytesReceived;
        });
        w.client.InputFileMode = toFile;
        if (toFile) w.client.setBodyFile("pic.gif");
        QCOMPARE(getError(w.client, server.url("/pic.gif")), QString());
        QCOMPARE(w.panel.filter("bytes retrieved").last(), last);
        QCOMPARE(w.client.BytesReceived, qint64(body.size()));
        QVERIFY(packets >= body.size() / THttpClient::kPieceSize);
        QVERIFY(largest <= THttpClient::kPieceSize);
        if (toFile) {
            QCOMPARE(w.client.Body, QByteArray("pic.gif"));
            QFile f(env.root() + "/xdg_cache_home/Skyglass/pic.gif");
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), body);
        } else {
            QCOMPARE(w.client.Body, body);
        }
    }

    void replyWithoutStatusNumberIsSuccess()
    {
        LoopbackHttpServer server;
        server.on("/odd", Reply::raw("Hello there\r\nX: y\r\n\r\nthe body"));
        Watched w;
        QCOMPARE(w.fetch(server.url("/odd")), QString());
        QCOMPARE(w.client.ReplyCode, quint16(0));
        QVERIFY(w.ok);
        QCOMPARE(w.client.Body, QByteArray("the body"));
    }

    void redirectToBareFileNameStaysOnServer()
    {
        LoopbackHttpServer server;
        QByteArray head =
            "HTTP/1.0 302 Found\r\nSet-Cookie: session=42\r\nLocation: new.html\r\n\r\n";
        server.on("/dir/old.html", Reply::raw(head));
        server.on("/new.html", Reply::ok("moved here"));
        Watched w;
        QCOMPARE(w.fetch(server.url("/dir/old.html")), QString());
        QCOMPARE(w.client.Body, QByteArray("moved here"));
        QCOMPARE(w.client.currentUrl(), server.url("/new.html"));
        const QList<QByteArray> requests = server.requests();
        QCOMPARE(requests.size(), 2);
        QVERIFY(requests[1].startsWith("GET /new.html HTTP/1.0\r\nHost: 127.0.0.1\r\n"));
        QVERIFY(requests[1].contains("\r\nCookie: session=42\r\n"));
        QVERIFY(w.panel.contains("Redirected..."));
        QVERIFY(w.ok);
    }

    void redirectHandledStopsTheLoop()
    {
        LoopbackHttpServer server;
        server.on("/a", Reply::redirect("/b"));
        THttpClient client;
        connect(&client, &THttpClient::OnRedirect, this, [](bool& handled) { handled = true; });
        QCOMPARE(getError(client, server.url("/a")), QString());
        QCOMPARE(server.requests().size(), 1);
    }

    void redirectLoopEnds()
    {
        LoopbackHttpServer server;
        server.on("/loop", Reply::redirect("/loop"));
        THttpClient client;
        QCOMPARE(getError(client, server.url("/loop")),
                 QString("Too many redirections (more than 20)"));
        QCOMPARE(server.requests().size(), 21);
        // Also when the redirection names no new place at all.
        LoopbackHttpServer other;
        other.on("/stay", Reply::raw("HTTP/1.0 399 Odd\r\n\r\n"));
        QCOMPARE(getError(client, other.url("/stay")),
                 QString("Too many redirections (more than 20)"));
    }

    void lookUpAndConnectionErrors()
    {
        Watched w;
        QCOMPARE(getError(w.client, "http://no-such-host.invalid/x.html"),
                 QString("Host Lookup Failed"));

        int failed = 0;
        connect(&w.client, &THttpClient::OnConnectionFailed, this, [&] { ++failed; });
        const QString url = "http://127.0.0.1:" + QString::number(closedLoopbackPort()) + "/";
        try {
            w.client.Get(url);
            QFAIL("no error");
        } catch (const HttpError& e) {
            QCOMPARE(e.message, QString("Connection Failed"));
            QCOMPARE(e.socketText, QString("10061:Connection refused"));
        }
        QCOMPARE(failed, 1);
        QVERIFY(w.panel.contains("Connection Failed..."));
        QVERIFY(!w.client.busy());
        QVERIFY(!w.client.isConnected());
    }

    void abandonedLookUpIsDropped()
    {
        // An Abort during a look-up ends it at once; the look-up's late answer reaches nobody,
        // even once its client is gone.
        for (int i = 0; i < 10; ++i) {
            auto* client = new THttpClient;
            client->ReportLevel = 8;
            connect(client, &THttpClient::OnStatus, client, [client](const QString& text) {
                if (text == "Resolve Host") client->Abort();
            });
            QCOMPARE(getError(*client, "http://localhost:1/x.html"),
                     QString("Host Lookup Canceled"));
            delete client;
        }
        QTest::qWait(200); // the abandoned answers arrive now, and are dropped
    }

    void invalidHost()
    {
        LoopbackHttpServer server;
        server.on("/p", Reply::ok("found"));
        THttpClient client;
        client.Port = server.port();
        // No host anywhere: no address.
        QCOMPARE(getError(client, "/p"), QString("Null Remote Address"));
        // A handler that supplies the host gets a second look-up.
        connect(&client, &THttpClient::OnInvalidHost, this, [&](bool& handled) {
            client.Host = "localhost";
            handled = true;
        });
        QCOMPARE(getError(client, "/p"), QString());
        QCOMPARE(client.Body, QByteArray("found"));
    }

    void connectionTimesOut()
    {
        // A listener whose queue is full drops further connection requests, so connect waits.
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        QCOMPARE(::bind(fd, reinterpret_cast<sockaddr*>(&a), len), 0);
        QCOMPARE(::listen(fd, 0), 0);
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
        QList<QTcpSocket*> fillers;
        for (int i = 0; i < 4; ++i) {
            fillers << new QTcpSocket(this);
            fillers.last()->connectToHost(QHostAddress::LocalHost, ntohs(a.sin_port));
        }
        // The backlog is full once the first filler is through; the others stay waiting.
        QTRY_VERIFY(std::any_of(fillers.cbegin(), fillers.cend(), [](QTcpSocket* s) {
            return s->state() == QAbstractSocket::ConnectedState;
        }));
        THttpClient client;
        client.TimeOut = 300;
        int failed = 0;
        connect(&client, &THttpClient::OnConnectionFailed, this, [&] { ++failed; });
        QElapsedTimer t;
        t.start();
        const QString url = "http://127.0.0.1:" + QString::number(ntohs(a.sin_port)) + "/";
        const QString error = getError(client, url);
        qDeleteAll(fillers);
        ::close(fd);
        if (error.isEmpty() || error.startsWith("100"))
            QSKIP("this kernel accepted the connection despite the full queue");
        QCOMPARE(error, QString("Connection Timed out"));
        QCOMPARE(failed, 1);
        QVERIFY2(t.elapsed() >= 250 && t.elapsed() < 3000,
                 qPrintable(QString::number(t.elapsed())));
    }

    void abortEndsEachStage_data()
    {
        QTest::addColumn<int>("stage"); // 0 silent server, 1 slow body, 2 body never closed
        QTest::addColumn<QString>("error");
        QTest::newRow("reading the header") << 0 << "Socket readln aborted";
        QTest::newRow("slow body") << 1 << "Socket capture aborted";
        QTest::newRow("server never closes") << 2 << "Socket capture aborted";
    }
    void abortEndsEachStage()
    {
        QFETCH(int, stage);
        QFETCH(QString, error);
        LoopbackHttpServer server;
        Reply reply = Reply::silence();
        if (stage == 1) {
            reply = Reply::generated(10'000'000);
            reply.chunkSize = 100;
            reply.chunkDelayMs = 20;
        } else if (stage == 2) {
            reply = Reply::ok("all of it");
            reply.end = Reply::End::Hold;
        }
        server.on("/x", reply);
        Watched w;
        QElapsedTimer t;
        QTimer::singleShot(1000, &w.client, [&] {
            t.start();
            w.panel << net::abortConnection(w.client);
        });
        const double cpuBefore = threadCpuMs();
        QCOMPARE(getError(w.client, server.url("/x")), error);
        const double cpu = threadCpuMs() - cpuBefore;
        QVERIFY2(t.elapsed() < 200, qPrintable(QString::number(t.elapsed())));
        QVERIFY(w.panel.contains("Connection Aborted..."));
        QVERIFY(!w.client.busy());
        if (stage != 1) // an idle wait of one second costs (next to) no CPU
            QVERIFY2(cpu < 50, qPrintable(QString::number(cpu)));
        // The next Get is not affected by the abort.
        server.on("/y", Reply::ok("fine"));
        QCOMPARE(getError(w.client, server.url("/y")), QString());
        QCOMPARE(w.client.Body, QByteArray("fine"));
    }

    void abortBeforeGetDoesNotCount()
    {
        LoopbackHttpServer server;
        server.on("/y", Reply::ok("fine"));
        THttpClient client;
        client.Abort();
        QCOMPARE(getError(client, server.url("/y")), QString());
    }

    void secondGetWhileBusy()
    {
        LoopbackHttpServer server;
        Reply slow = Reply::ok("first");
        slow.delayMs = 300;
        server.on("/first", slow);
        server.on("/second", Reply::ok("second"));
        THttpClient client;
        QString nested = "not run";
        QTimer::singleShot(100, &client, [&] { nested = getError(client, server.url("/second")); });
        QCOMPARE(getError(client, server.url("/first")), QString());
        QCOMPARE(nested, QString("Already connected"));
        QCOMPARE(client.Body, QByteArray("first"));
    }

    void hostileServers_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("toFile");
        QTest::addColumn<QString>("error");
        QTest::newRow("header line never ends")
            << 0 << false << "Header line too long (more than 64 KiB)";
        QTest::newRow("too many header lines")
            << 1 << false << "Too many header lines (more than 100)";
        QTest::newRow("10 GB body into memory")
            << 2 << false << "Reply too large (more than 64 MiB in memory)";
        QTest::newRow("endless body into a file")
            << 3 << true << "Reply too large (more than 256 MiB for a file)";
        QTest::newRow("reset in mid-body") << 4 << false << "10054:Connection reset by peer";
        QTest::newRow("reset in mid-body, file") << 4 << true << "10054:Connection reset by peer";
    }
    void hostileServers()
    {
        QFETCH(int, kind);
        QFETCH(bool, toFile);
        QFETCH(QString, error);
        TestEnv env;
        LoopbackHttpServer server;
        Reply reply;
        switch (kind) {
        case 0:
            reply.head = "HTTP/1.0 200 OK\r\nX-Long: ";
            reply.streamBytes = -1;
            break;
        case 1:
            reply.head = "HTTP/1.0 200 OK\r\n";
            for (int i = 0; i < 150; ++i)
                reply.head += "X-Field-" + QByteArray::number(i) + ": v\r\n";
            reply.head += "\r\n";
            break;
        case 2:
            reply = Reply::generated(10'000'000'000LL);
            break;
        case 3:
            reply = Reply::generated(-1);
            break;
        case 4:
            reply = Reply::generated(1'000'000);
            reply.body = "start";
            reply.streamBytes = 200'000;
            reply.end = Reply::End::Reset;
            break;
        }
        server.on("/h", reply);
        THttpClient client;
        client.InputFileMode = toFile;
        client.setBodyFile("hostile.bin");
        QCOMPARE(getError(client, server.url("/h")), error);
        QVERIFY(!client.busy());
        if (!toFile) QVERIFY(client.Body.size() <= THttpClient::kMaxMemoryBody);
        if (kind == 3) {
            const qint64 size =
                QFileInfo(env.root() + "/xdg_cache_home/Skyglass/hostile.bin").size();
            QVERIFY(size <= THttpClient::kMaxFileBody);
            // The read that would pass the limit is refused whole; one read is at most
            // kReadSize bytes, however many pieces the socket had waiting.
            QVERIFY(size > THttpClient::kMaxFileBody - THttpClient::kReadSize);
        }
    }

    void headerToFile()
    {
        TestEnv env;
        LoopbackHttpServer server;
        server.on("/h.html", Reply::ok("body"));
        THttpClient client;
        client.OutputFileMode = true;
        client.Header = "temphdr.txt";
        QCOMPARE(getError(client, server.url("/h.html")), QString());
        QCOMPARE(client.Header, QByteArray("temphdr.txt"));
        QFile f(env.root() + "/xdg_cache_home/Skyglass/temphdr.txt");
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n"
                                         "Content-Length: 4\r\n\r\n"));
        QCOMPARE(client.Body, QByteArray("body"));
    }

    void unwritableBodyFile()
    {
        LoopbackHttpServer server;
        server.on("/f", Reply::ok("data"));
        THttpClient client;
        client.InputFileMode = true;
        client.setBodyFile("/nonexistent-dir/x.gif");
        QCOMPARE(getError(client, server.url("/f")),
                 QString("Cannot create file /nonexistent-dir/x.gif"));
    }

    void winsockTexts()
    {
        QCOMPARE(net::winsockErrorText(10004), QString("10004:Interrupted system call"));
        QCOMPARE(net::winsockErrorText(10060), QString("10060:Connection timed out"));
        QCOMPARE(net::winsockErrorText(10065), QString("10065:No route to Host"));
        QCOMPARE(net::winsockErrorText(11001), QString("11001:Host not found"));
        QCOMPARE(net::winsockErrorText(11004),
                 QString("11004:Valid name, no data record of requested type"));
        QCOMPARE(net::winsockErrorText(10035), QString("10035:Operation would block"));
        QCOMPARE(net::winsockErrorText(12345), QString("Unknown Error No. 12345"));
        QCOMPARE(net::winsockCode(ECONNREFUSED), 10061);
        QCOMPARE(net::winsockCode(ECONNRESET), 10054);
        int known = 0;
        for (int code = 10000; code < 11010; ++code)
            known += net::winsockDescription(code).isEmpty() ? 0 : 1;
        QCOMPARE(known, 50);
    }
};

QTEST_GUILESS_MAIN(TestHttpClient)
#include "test_http_client.moc"

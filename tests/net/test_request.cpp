// The one request path: every call sets each request property from its own options, so no
// caller inherits another's file mode, time-out or identity unless it asks to keep them, and
// each call reports its own outcome.

#include "loopback_http_server.h"
#include "net/http_client.h"
#include "net/request.h"
#include "platform/dialogs.h"
#include "test_env.h"

#include <QFile>
#include <QtTest>

using net::FetchResult;
using net::RequestOptions;
using net::THttpClient;
using Reply = LoopbackHttpServer::Reply;

namespace
{

RequestOptions memoryOptions(int timeOut = net::kPageTimeOut)
{
    return {.TimeOut = timeOut, .ReportLevel = net::kKeep, .Referer = net::kKeep};
}

QByteArray refererLine(const QByteArray& request)
{
    for (const QByteArray& line : request.split('\n'))
        if (line.startsWith("Referer: ")) return line.trimmed();
    return {};
}

} // namespace

class TestRequest : public QObject
{
    Q_OBJECT

private slots:
    // A picture downloaded to a file, then a page asked for without saying where its body
    // goes: the page comes back in memory and the picture's file is left alone.
    void fileModeDoesNotLeakIntoTheNextCall()
    {
        TestEnv env;
        LoopbackHttpServer server;
        server.on("/pic.gif", Reply::ok("GIF89a-picture", true, "image/gif"));
        server.on("/page.html", Reply::ok("<html>page</html>"));
        THttpClient client;

        const FetchResult picture = net::fetch(client, server.url("/pic.gif"),
                                               {.TimeOut = net::kPageTimeOut,
                                                .InputFileMode = true,
                                                .BodyFile = "pic.gif",
                                                .ReportLevel = 2,
                                                .Referer = net::kProgramReferer});
        QVERIFY(picture.ok);
        QCOMPARE(picture.body, QByteArray("pic.gif"));
        QVERIFY(client.InputFileMode); // the properties stay on the client afterwards

        const FetchResult page = net::fetch(client, server.url("/page.html"), memoryOptions());
        QVERIFY(page.ok);
        QVERIFY(!client.InputFileMode);
        QCOMPARE(page.body, QByteArray("<html>page</html>"));
        QFile file(env.root() + "/xdg_cache_home/Skyglass/pic.gif");
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("GIF89a-picture"));
    }

    // Each property is set from the options; kKeep alone leaves the previous value.
    void everyPropertyIsSetEachCall_data()
    {
        QTest::addColumn<bool>("keep");
        QTest::addColumn<int>("timeOut");
        QTest::addColumn<int>("reportLevel");
        QTest::addColumn<QByteArray>("referer");
        QTest::newRow("set") << false << net::kReportTimeOut << 4 << QByteArray("Referer: x");
        QTest::newRow("kept") << true << net::kReportTimeOut << 2
                              << QByteArray("Referer: Skyglass by Brightfold");
    }
    void everyPropertyIsSetEachCall()
    {
        QFETCH(bool, keep);
        QFETCH(int, timeOut);
        QFETCH(int, reportLevel);
        QFETCH(QByteArray, referer);
        LoopbackHttpServer server;
        server.on("/a", Reply::ok("a"));
        THttpClient client;
        client.OutputFileMode = true; // whatever an earlier user left
        client.Header = "temphdr.txt";
        net::fetch(
            client, server.url("/a"),
            {.TimeOut = net::kPageTimeOut, .ReportLevel = 2, .Referer = net::kProgramReferer});
        QVERIFY(!client.OutputFileMode);

        RequestOptions next = memoryOptions(timeOut);
        if (!keep) {
            next.ReportLevel = 4;
            next.Referer = QStringLiteral("x");
        }
        QVERIFY(net::fetch(client, server.url("/a"), next).ok);
        QCOMPARE(client.TimeOut, timeOut);
        QCOMPARE(client.ReportLevel, reportLevel);
        QCOMPARE(refererLine(server.lastRequest()), referer);

        // An empty identity sends no field at all.
        net::fetch(client, server.url("/a"),
                   {.TimeOut = timeOut, .ReportLevel = net::kKeep, .Referer = QString()});
        QCOMPARE(refererLine(server.lastRequest()), QByteArray());
    }

    // Success belongs to one call: a failed reply after a good one is no success, and a
    // client error comes back in the result instead of escaping the call.
    void outcomeIsPerCall()
    {
        LoopbackHttpServer server;
        server.on("/good", Reply::ok("fine"));
        THttpClient client;
        QVERIFY(net::fetch(client, server.url("/good"), memoryOptions()).ok);

        const FetchResult missing = net::fetch(client, server.url("/missing"), memoryOptions());
        QVERIFY(!missing.ok);
        QVERIFY(!missing.raised());
        QVERIFY(missing.body.contains("404")); // the error page is still delivered

        const FetchResult refused =
            net::fetch(client, "http://127.0.0.1:" + QString::number(closedLoopbackPort()) + "/x",
                       memoryOptions());
        QVERIFY(!refused.ok);
        QVERIFY(refused.raised());
        QCOMPARE(refused.error->message, QString("Connection Failed"));
        QCOMPARE(refused.error->socketText, QString("10061:Connection refused"));

        // Its presentation: the cause in the status panel, the message in an error box.
        platform::RecordingDialogs dialogs;
        platform::ScopedDialogs guard(&dialogs);
        QStringList panel;
        net::showError(*refused.error, [&panel](const QString& text) { panel << text; });
        QCOMPARE(panel, QStringList{"10061:Connection refused"});
        QCOMPARE(dialogs.log, QStringList{"error: Connection Failed"});
    }

    // Only the answer matters: the client keeps no body, the caller still gets it.
    void discardedBody()
    {
        LoopbackHttpServer server;
        server.on("/link", Reply::ok("home page"));
        THttpClient client;
        RequestOptions options = memoryOptions();
        options.DiscardBody = true;
        const FetchResult r = net::fetch(client, server.url("/link"), options);
        QVERIFY(r.ok);
        QCOMPARE(r.body, QByteArray("home page"));
        QVERIFY(client.Body.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestRequest)
#include "test_request.moc"

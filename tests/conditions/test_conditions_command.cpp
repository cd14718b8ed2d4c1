// skyglass --conditions KEY, run as the real program with no display and empty settings,
// against the sample service on 127.0.0.1: it prints what the main window shows for the same
// key, and tells its outcome by its exit status.

#include "app/form1.h"
#include "conditions/parse_conditions.h"
#include "context/app_context.h"
#include "loopback_http_server.h"
#include "net/endpoints.h"
#include "net/http_client.h"
#include "platform/dialogs.h"
#include "program_run.h"
#include "sample_fixture.h"
#include "sample_service.h"
#include "test_env.h"

#include <QLabel>
#include <QTcpServer>
#include <QtTest>

namespace
{

// The fixed time seen both by the child program and, through init, by the window in this process,
// so both work from the same moment.
const char* const kNow = "2026-03-14T10:30:00";

// The program's --conditions mode against `base`.
ProgramRun runConditions(const QString& key, const QString& base)
{
    return runProgram(SKYGLASS_EXE, {"--conditions", key}, base, kNow);
}

QString lines(const QStringList& texts)
{
    // Each text ends in a newline, and no texts give an empty string rather than a lone newline.
    // This is the shape the program's output is compared against.
    return texts.isEmpty() ? QString() : texts.join('\n') + '\n';
}

} // namespace

class TestConditionsCommand : public QObject
{
    Q_OBJECT
private slots:
    // init and cleanup wrap every test, so the in-process window sees the same time as the child
    // program.
    void init() { qputenv("SKYGLASS_NOW", kNow); }
    void cleanup() { qunsetenv("SKYGLASS_NOW"); }

    // The terminal prints exactly what the window shows after the same request.
    void printsWhatTheWindowShows()
    {
        sample::SampleServiceThread service;
        QVERIFY(service.port() != 0);
        const ProgramRun run = runConditions("Boston, MA", service.baseUrl());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.err, QByteArray());

        TestEnv env;
        platform::RecordingDialogs rec;
        platform::ScopedDialogs guard(&rec);
        net::Endpoints::instance().setAll(service.baseUrl());
        context::AppContext ctx;
        app::TForm1 f(ctx);
        f.ctx.state.auto_fetch = true; // as the terminal does, remember nothing
        QCOMPARE(f.Get_the_Stats("Boston, MA"), conditions::RequestOutcome::Shown);
        // The endpoints are reset right after the request, so the rest of the test and later tests
        // use their defaults.
        net::Endpoints::instance().reset();
        // The expected output is built from the window: the title, the conditions line, one
        // "caption value" line per value label, then the name of the moon picture left visible.
        QStringList expected{f.windowTitle(), f.panel->lblConditions->text()};
        const QList<QLabel*> captions = f.panel->captionLabels(), values = f.panel->valueLabels();
        for (int i = 0; i < values.size(); ++i)
            expected << captions[i]->text() + ' ' + values[i]->text();
        QString moon;
        for (const QLabel* picture : f.panel->moonPictures)
            if (!picture->isHidden()) moon = picture->objectName();
        expected << "Moon Phase: " + moon;

        QCOMPARE(QString::fromUtf8(run.out), lines(expected));
        const QStringList got = QString::fromUtf8(run.out).split('\n');
        QCOMPARE(got.value(0), QString("Skyglass - Boston, MA"));
        // Indexes 3 and 13 pin the order of the value rows in the printed text.
        QVERIFY(got.value(3).startsWith("Temperature: "));
        QVERIFY(got.value(13).startsWith("Heat Index: "));
        QVERIFY(run.out.contains("\xC2\xB0"
                                 "F")); // the degree sign in UTF-8
        QVERIFY(!moon.isEmpty());
    }

    void exitStatus_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("server"); // "sample", "refused" or "broken"
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QStringList>("stderrLines"); // empty: the client's own error text
        QTest::addColumn<bool>("printed");
        QTest::newRow("unknown city")
            << "Atlantis, France (O)"
            << "sample" << 3
            << QStringList{"Sorry, invalid City found for France:Atlantis",
                           "Error - Invalid city:n/a"}
            << false;
        QTest::newRow("refused connection") << "Boston, MA"
                                            << "refused" << 1 << QStringList{} << false;
        QTest::newRow("missing page")
            << "00001, Nowhere"
            << "sample" << 1 << QStringList{"Error retrieving data... (404)"} << false;
        QTest::newRow("page without markers")
            << "Boston, MA"
            << "broken" << 2 << QStringList{conditions::kMessageP1, conditions::kMessageP2} << true;
    }
    void exitStatus()
    {
        QFETCH(QString, key);
        QFETCH(QString, server);
        QFETCH(int, exitCode);
        QFETCH(QStringList, stderrLines);
        QFETCH(bool, printed);

        sample::SampleServiceThread sample;
        LoopbackHttpServer broken;
        broken.setFallback(LoopbackHttpServer::Reply::ok("<html><body>Down for maintenance"
                                                         "</body></html>\n"));
        // "sample" uses the sample service, "broken" uses a server whose only page lacks the
        // markers, and "refused" uses a closed loopback port.
        QString base = sample.baseUrl();
        if (server == "broken") base = "http://" + broken.hostPort();
        if (server == "refused") {
            base = "http://127.0.0.1:" + QString::number(closedLoopbackPort());
            // The same client in this process names the same failure.
            net::THttpClient client;
            try {
                client.Get(base + "/US/MA/Boston.html");
                QFAIL("no error from a refused connection");
            } catch (const net::HttpError& e) {
                stderrLines << e.message + " (" + e.socketText + ')';
            }
            QCOMPARE(stderrLines.first(), QString("Connection Failed (10061:Connection refused)"));
        }

        const ProgramRun run = runConditions(key, base);
        // The rows give the exit codes: 0 shown, 1 fetch failure, 2 page without markers, 3
        // unknown city. A page without markers still prints all 15 lines.
        QCOMPARE(run.exitCode, exitCode);
        QCOMPARE(QString::fromUtf8(run.err), lines(stderrLines));
        QCOMPARE(run.out.count('\n'), printed ? 15 : 0);
    }
};

QTEST_MAIN(TestConditionsCommand)

#include "test_conditions_command.moc"

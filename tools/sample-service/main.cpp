// skyglass-sample-service: serves the sample pages on 127.0.0.1 and prints the port.
//     skyglass-sample-service [--port N]

#include "sample_service.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

// Parses --port N (default 0) and exits with status 2 when the value is not an unsigned number up
// to 65535. It then asks a SampleService to listen on that port, and a result of 0 means listening
// failed (status 1). Otherwise the port it returns is written alone on a line to stdout, flushed
// by Qt::endl, before the event loop starts, so a caller that passed 0 learns the port from that
// line.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("skyglass-sample-service"));
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Serves Skyglass's sample pages on 127.0.0.1 and prints the port."));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"),
                                        QStringLiteral("Port to listen on (0: a free port)."),
                                        QStringLiteral("N"), QStringLiteral("0"));
    parser.addOption(portOption);
    parser.process(app);

    bool ok = false;
    const uint port = parser.value(portOption).toUInt(&ok);
    QTextStream err(stderr);
    if (!ok || port > 65535) {
        err << "skyglass-sample-service: not a port number: " << parser.value(portOption) << "\n";
        return 2;
    }
    sample::SampleService service;
    const quint16 bound = service.listen(static_cast<quint16>(port));
    if (bound == 0) {
        err << "skyglass-sample-service: cannot listen on 127.0.0.1:" << port << "\n";
        return 1;
    }
    QTextStream(stdout) << bound << Qt::endl;
    return app.exec();
}

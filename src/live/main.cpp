// skyglass-live: today's public weather in the pages Skyglass reads, on 127.0.0.1.
//     skyglass-live [--port N] [--upstream FILE]

#include "live/live_service.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("skyglass-live"));
    QCoreApplication::setApplicationVersion(QStringLiteral(SKYGLASS_VERSION));
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Serves today's weather in the pages Skyglass reads on 127.0.0.1 and "
                       "prints the port."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption portOption(QStringLiteral("port"),
                                        QStringLiteral("Port to listen on (0: a free port)."),
                                        QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption upstreamOption(
        QStringLiteral("upstream"),
        QStringLiteral("Read upstream service addresses from FILE (INI, group [Upstream]); "
                       "overrides ~/.config/Skyglass/upstream.ini."),
        QStringLiteral("FILE"));
    parser.addOption(portOption);
    parser.addOption(upstreamOption);
    parser.process(app);

    QTextStream err(stderr);
    bool ok = false;
    const uint port = parser.value(portOption).toUInt(&ok);
    // "70000" parses but is refused here, so the quint16 cast below never wraps it to 4464.
    if (!ok || port > 65535) {
        err << "skyglass-live: not a port number: " << parser.value(portOption) << "\n";
        return 2;
    }
    live::Upstream upstream;
    if (QFileInfo::exists(live::Upstream::userFile()))
        if (const QString error = upstream.loadOverride(live::Upstream::userFile());
            !error.isEmpty())
            err << "skyglass-live: " << error << "\n";
    if (parser.isSet(upstreamOption)) {
        const QString error = upstream.loadOverride(parser.value(upstreamOption));
        if (!error.isEmpty()) {
            err << "skyglass-live: " << error << "\n";
            return 2;
        }
    }
    live::LiveService service(upstream);
    const quint16 bound = service.listen(static_cast<quint16>(port));
    if (bound == 0) {
        err << "skyglass-live: cannot listen on 127.0.0.1:" << port << "\n";
        return 1;
    }
    // Qt::endl flushes, so a process reading the pipe sees the port before exec blocks.
    QTextStream(stdout) << bound << Qt::endl;
    return app.exec();
}

#include "app/backing_service.h"

#include "app/command_line.h"
#include "net/endpoints.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <csignal>
#include <sys/prctl.h>

namespace app
{

BackingService::BackingService() = default;

BackingService::~BackingService()
{
    if (m_server && m_server->state() != QProcess::NotRunning) {
        m_server->terminate();
        if (!m_server->waitForFinished(3000)) {
            m_server->kill();
            m_server->waitForFinished(1000);
        }
    }
}

QString BackingService::serverProgram(const QString& name, const QString& buildFolder)
{
    const QString here = QCoreApplication::applicationDirPath();
    // For a program in /opt/x/bin and build folder ../live, this tries /opt/x/bin/NAME, then
    // /opt/x/live/NAME after cleanPath, then PATH. It returns an empty string when none is found.
    for (const QString& candidate : {here + '/' + name, here + '/' + buildFolder + '/' + name})
        if (QFileInfo(candidate).isExecutable()) return QDir::cleanPath(candidate);
    return QStandardPaths::findExecutable(name);
}

QString BackingService::liveProgram()
{
    return serverProgram(QStringLiteral("skyglass-live"), QStringLiteral("../live"));
}

QString BackingService::sampleProgram()
{
    return serverProgram(QStringLiteral("skyglass-sample-service"),
                         QStringLiteral("../../tools/sample-service"));
}

QString BackingService::start(const CommandLine& cmd)
{
    QString error;
    if (cmd.demo) {
        error = startServer(sampleProgram(), {},
                            QStringLiteral("The sample service (skyglass-sample-service) could "
                                           "not be started: "));
    } else if (cmd.live) {
        QStringList args;
        if (!cmd.upstreamFile.isEmpty()) args << QStringLiteral("--upstream") << cmd.upstreamFile;
        error = startServer(liveProgram(), args,
                            QStringLiteral("The live weather bridge (skyglass-live) could not be "
                                           "started: "));
    } else {
        return {};
    }
    // Endpoints change only after a successful start. Without either flag nothing starts, and the
    // endpoints stay as configured.
    if (!error.isEmpty()) return error;
    net::Endpoints::instance().setAll(m_base);
    return {};
}

QString BackingService::startServer(const QString& program, QStringList args, const QString& failed)
{
    if (program.isEmpty()) return failed + QStringLiteral("it is not installed.");
    // Port 0 leaves the choice of a free port to the server, which is why its reply must be read.
    args << QStringLiteral("--port") << QStringLiteral("0");
    m_server = std::make_unique<QProcess>();
    // The server's error output reaches this program's stderr, while its standard output stays
    // readable for the port line.
    m_server->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The server ends with this program, however this program ends.
    m_server->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    m_server->start(program, args, QIODevice::ReadOnly);
    if (!m_server->waitForStarted(kStartTimeoutMs)) return failed + m_server->errorString() + '.';
    // Its first line is the port it listens on.
    QElapsedTimer waited;
    waited.start();
    // Waits for a complete line. The loop ends early if the child exits, and never waits beyond 15
    // seconds in total, because each wait gets only the time that remains.
    while (!m_server->canReadLine() && m_server->state() == QProcess::Running &&
           waited.elapsed() < kStartTimeoutMs)
        m_server->waitForReadyRead(int(kStartTimeoutMs - waited.elapsed()));
    bool ok = false;
    const uint port = m_server->readLine().trimmed().toUInt(&ok);
    // With no full line, readLine returns what is buffered or nothing, the number fails to parse
    // and the start is refused. Ports outside 1 to 65535 are refused too. The message tells a
    // silent but running server apart from one that exited, and gives its exit code.
    if (!ok || port == 0 || port > 65535)
        return failed +
               (m_server->state() == QProcess::Running
                    ? QStringLiteral("it did not report its port.")
                    : QStringLiteral("it stopped with exit status %1.").arg(m_server->exitCode()));
    m_base = QStringLiteral("http://127.0.0.1:") + QString::number(port);
    return {};
}

} // namespace app

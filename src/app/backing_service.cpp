#include "app/backing_service.h"

#include "app/command_line.h"
#include "net/endpoints.h"
#include "sample_service.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace app
{

BackingService::BackingService() = default;

BackingService::~BackingService()
{
    if (m_live && m_live->state() != QProcess::NotRunning) {
        m_live->terminate();
        if (!m_live->waitForFinished(3000)) {
            m_live->kill();
            m_live->waitForFinished(1000);
        }
    }
}

QString BackingService::liveProgram()
{
    const QString here = QCoreApplication::applicationDirPath();
    for (const QString& candidate :
         {here + QStringLiteral("/skyglass-live"), here + QStringLiteral("/../live/skyglass-live")})
        if (QFileInfo(candidate).isExecutable()) return QDir::cleanPath(candidate);
    return QStandardPaths::findExecutable(QStringLiteral("skyglass-live"));
}

QString BackingService::start(const CommandLine& cmd)
{
    if (cmd.demo) {
        m_sample = std::make_unique<sample::SampleServiceThread>();
        if (m_sample->port() == 0)
            return QStringLiteral("The sample service could not listen on 127.0.0.1.");
        m_base = m_sample->baseUrl();
    } else if (cmd.live) {
        if (const QString error = startLive(cmd.upstreamFile); !error.isEmpty()) return error;
    } else {
        return {};
    }
    net::Endpoints::instance().setAll(m_base);
    return {};
}

QString BackingService::startLive(const QString& upstreamFile)
{
    const QString program = liveProgram();
    const QString failed = QStringLiteral("The live weather bridge (skyglass-live) could not be "
                                          "started: ");
    if (program.isEmpty()) return failed + QStringLiteral("it is not installed.");
    QStringList args{QStringLiteral("--port"), QStringLiteral("0")};
    if (!upstreamFile.isEmpty()) args << QStringLiteral("--upstream") << upstreamFile;
    m_live = std::make_unique<QProcess>();
    m_live->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_live->start(program, args, QIODevice::ReadOnly);
    if (!m_live->waitForStarted(kStartTimeoutMs)) return failed + m_live->errorString() + '.';
    // Its first line is the port it listens on.
    QElapsedTimer waited;
    waited.start();
    while (!m_live->canReadLine() && m_live->state() == QProcess::Running &&
           waited.elapsed() < kStartTimeoutMs)
        m_live->waitForReadyRead(int(kStartTimeoutMs - waited.elapsed()));
    bool ok = false;
    const uint port = m_live->readLine().trimmed().toUInt(&ok);
    if (!ok || port == 0 || port > 65535)
        return failed +
               (m_live->state() == QProcess::Running
                    ? QStringLiteral("it did not report its port.")
                    : QStringLiteral("it stopped with exit status %1.").arg(m_live->exitCode()));
    m_base = QStringLiteral("http://127.0.0.1:") + QString::number(port);
    return {};
}

} // namespace app

#pragma once
// The server behind --demo or --live, for the length of a run: the bundled sample service on
// its own thread, or the live bridge (skyglass-live) as a child process. Either way it listens
// on a free loopback port and every remote party is pointed at it. The GUI and every terminal
// mode start it the same way.

#include <QString>

#include <memory>

class QProcess;

namespace sample
{
class SampleServiceThread;
}

namespace app
{

struct CommandLine;

class BackingService
{
public:
    BackingService();
    ~BackingService();
    BackingService(const BackingService&) = delete;
    BackingService& operator=(const BackingService&) = delete;

    // Starts what the command line asks for (nothing without --demo or --live) and points
    // every party at it. Returns an error text when it could not start.
    QString start(const CommandLine& cmd);
    // "http://127.0.0.1:PORT", empty when nothing runs.
    QString baseUrl() const { return m_base; }

    // Where skyglass-live is looked for: beside this program (installed, or the build tree's
    // src/live), then on PATH.
    static QString liveProgram();
    // How long the bridge may take to report its port.
    static constexpr int kStartTimeoutMs = 15000;

private:
    QString startLive(const QString& upstreamFile);

    std::unique_ptr<sample::SampleServiceThread> m_sample;
    std::unique_ptr<QProcess> m_live;
    QString m_base;
};

} // namespace app

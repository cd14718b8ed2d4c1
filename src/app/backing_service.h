#pragma once
// The server behind --demo or --live, for the length of a run: the bundled sample service
// (skyglass-sample-service) or the live bridge (skyglass-live), started as a child process that
// listens on a free loopback port and reports it; every remote party is pointed at it. The GUI
// and every terminal mode start it the same way. Running the server beside the program rather
// than in it keeps its libraries (Qt Network, the picture encoders) out of the program.

#include <QString>

#include <memory>

class QProcess;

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

    // Where a server program is looked for: beside this program (installed), in the build
    // tree (`buildFolder`, relative to src/app), then on PATH.
    static QString serverProgram(const QString& name, const QString& buildFolder);
    static QString liveProgram();
    static QString sampleProgram();
    // How long a server may take to report its port.
    static constexpr int kStartTimeoutMs = 15000;

private:
    // Starts `program` with `args` and reads the port it reports on its first line; returns
    // an error text that begins with `failed` when it cannot.
    QString startServer(const QString& program, QStringList args, const QString& failed);

    std::unique_ptr<QProcess> m_server;
    QString m_base;
};

} // namespace app

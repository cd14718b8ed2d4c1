#pragma once
// Runs the real program once, as the terminal-mode tests do: its own empty XDG directories,
// no display, an endpoints file naming `base` for every party and a fixed clock.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QPair>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

struct ProgramRun {
    int exitCode = -1; // -1 when it crashed or did not finish in time
    QByteArray out, err;
};

// Runs `exe` with its own empty XDG directories in `dir`, no display, and `vars` added to its
// environment; killed after `timeoutMs`.
inline ProgramRun runInEmptyHome(const QString& exe, const QStringList& args,
                                 const QTemporaryDir& dir,
                                 const QList<QPair<QString, QString>>& vars, int timeoutMs)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    env.insert("XDG_CONFIG_HOME", dir.filePath("config"));
    env.insert("XDG_CACHE_HOME", dir.filePath("cache"));
    env.insert("XDG_DATA_HOME", dir.filePath("data"));
    for (const auto& [name, value] : vars)
        env.insert(name, value);
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(exe, args);
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    ProgramRun r;
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

inline ProgramRun runProgram(const QString& exe, const QStringList& args, const QString& base,
                             const QString& now)
{
    QTemporaryDir dir;
    QFile endpoints(dir.filePath("endpoints.ini"));
    if (!endpoints.open(QIODevice::WriteOnly)) return {};
    endpoints.write("[Endpoints]\nall=" + base.toLatin1() + "\n");
    endpoints.close();
    return runInEmptyHome(exe, args + QStringList{"--endpoints", endpoints.fileName()}, dir,
                          {{"SKYGLASS_NOW", now}}, 60000);
}

/*
 * Chooses which Dialogs object serves the program and implements the terminal and recording
 * variants. An override installed in g_dialogs always wins. Otherwise the window one registered by
 * the Qt library is used while a QApplication exists, else a static stderr object. Pauses in both
 * variants run blockingPause's nested event loop.
 */
#include "platform/dialogs.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <cstdio>

namespace platform
{

namespace
{
Dialogs* g_dialogs = nullptr;
Dialogs* g_windowDialogs = nullptr;
} // namespace

Dialogs& dialogs()
{
    if (g_dialogs) return *g_dialogs;
    // Built on the first call and kept for the whole run, so the reference returned stays valid.
    static StderrDialogs err;
    const QCoreApplication* app = QCoreApplication::instance();
    // The inherits check rejects a plain QCoreApplication, where Qt message boxes cannot be shown.
    if (g_windowDialogs && app && app->inherits("QApplication")) return *g_windowDialogs;
    return err;
}

void setWindowDialogs(Dialogs* d)
{
    g_windowDialogs = d;
}

Dialogs* setDialogs(Dialogs* d)
{
    Dialogs* previous = g_dialogs;
    g_dialogs = d;
    return previous;
}

void StderrDialogs::message(const QString& text)
{
    std::fprintf(stderr, "%s\n", text.toUtf8().constData());
}

void StderrDialogs::error(const QString& text)
{
    message(text);
}
bool StderrDialogs::askYesNo(const QString& text)
{
    message(text);
    return false;
}
void StderrDialogs::pause(int ms)
{
    blockingPause(ms);
}

bool RecordingDialogs::askYesNo(const QString& text)
{
    log << "ask: " + text;
    // An empty script answers Yes; otherwise answers are taken front to back, e.g. answers {false}
    // gives No, then Yes for every later question.
    return answers.isEmpty() ? true : answers.takeFirst();
}

void RecordingDialogs::pause(int ms)
{
    log << QStringLiteral("pause: %1").arg(ms);
    if (realPauses) blockingPause(ms);
}

QStringList RecordingDialogs::messages() const
{
    QStringList out;
    for (const QString& entry : log) {
        if (entry.startsWith("message: "))
            out << entry.mid(9);
        else if (entry.startsWith("error: "))
            out << entry.mid(7);
    }
    return out;
}

void blockingPause(int ms)
{
    if (ms <= 0) return;
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace platform

#include "platform/dialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>

namespace platform
{

namespace
{
Dialogs* g_dialogs = nullptr;

QString title()
{
    return QCoreApplication::applicationName().isEmpty() ? QStringLiteral("Skyglass")
                                                         : QCoreApplication::applicationName();
}
} // namespace

Dialogs& dialogs()
{
    if (g_dialogs) return *g_dialogs;
    static QtDialogs qt;
    static StderrDialogs err;
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) return qt;
    return err;
}

Dialogs* setDialogs(Dialogs* d)
{
    Dialogs* previous = g_dialogs;
    g_dialogs = d;
    return previous;
}

void QtDialogs::message(const QString& text)
{
    QMessageBox::information(QApplication::activeWindow(), title(), text);
}

void QtDialogs::error(const QString& text)
{
    QMessageBox::critical(QApplication::activeWindow(), title(), text);
}

bool QtDialogs::askYesNo(const QString& text)
{
    return QMessageBox::question(QApplication::activeWindow(), title(), text,
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void QtDialogs::beep()
{
    QApplication::beep();
}
void QtDialogs::pause(int ms)
{
    blockingPause(ms);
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

// Writes the manual page skyglass(1) from the program's own --help, so the page always lists
// the options the program has:
//
//   manpage-writer PROGRAM TEMPLATE OUTPUT
//
// PROGRAM is run with --help. TEMPLATE is a roff page in which the line "%OPTIONS%" becomes one
// tagged paragraph per option and "%EXIT_STATUS%" one per terminal mode that names its exit
// statuses.

#include "help_text.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSaveFile>

#include <cstdio>

namespace
{

int fail(const QString& text)
{
    std::fprintf(stderr, "manpage-writer: %s\n", text.toLocal8Bit().constData());
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: manpage-writer PROGRAM TEMPLATE OUTPUT\n");
        return 2;
    }

    QProcess program;
    program.start(args[1], {QStringLiteral("--help")});
    if (!program.waitForFinished(30000)) {
        program.kill();
        program.waitForFinished();
        return fail(args[1] + QStringLiteral(" --help did not finish: ") + program.errorString());
    }
    if (program.exitStatus() != QProcess::NormalExit || program.exitCode() != 0)
        return fail(args[1] + QStringLiteral(" --help failed"));
    const manpage::HelpText help =
        manpage::parseHelp(QString::fromUtf8(program.readAllStandardOutput()));
    if (help.options.isEmpty())
        return fail(QStringLiteral("no options found in the output of --help"));

    QFile templ(args[2]);
    if (!templ.open(QIODevice::ReadOnly))
        return fail(args[2] + QStringLiteral(": ") + templ.errorString());
    QString error;
    const QString page = manpage::fillTemplate(QString::fromUtf8(templ.readAll()), help, &error);
    if (!error.isEmpty()) return fail(args[2] + QStringLiteral(": ") + error);

    QSaveFile out(args[3]);
    if (!out.open(QIODevice::WriteOnly) || out.write(page.toUtf8()) < 0 || !out.commit())
        return fail(args[3] + QStringLiteral(": ") + out.errorString());
    return 0;
}

#pragma once
// The program's --help text read back as parts, and written out as roff for its manual page.

#include <QList>
#include <QString>
#include <QStringList>

namespace manpage
{

struct HelpOption {
    QString synopsis;    // "--report KIND --location KEY [--county NAME]"
    QString description; // its lines joined into one paragraph
};

struct HelpText {
    QString usage;             // after "Usage: "
    QString intro;             // the paragraph before the options
    QList<HelpOption> options; // in the order --help gives them
    QStringList trailer;       // the lines after the options, blank lines left out
};

// --help lays out an option as two blanks, the option and its arguments, two or more blanks
// and the start of its description; further description lines are indented deeper.
HelpText parseHelp(const QString& text);

// The exit statuses an option's description names ("exit status 0 shown, 1 ..." or "exit 0
// when ..."), from the first status to the end of that clause; empty when it names none.
QString exitStatusClause(const QString& description);

// Text for a roff text line: backslashes escaped, options in bold with their dashes as
// \-, the words of `arguments` in italics, and a leading dot or quote made harmless.
QString roffText(const QString& text, const QStringList& arguments = {});

// The template with its lines "%USAGE%", "%INTRO%", "%OPTIONS%" and "%EXIT_STATUS%" replaced.
// Sets `error` when a placeholder is missing or --help names no exit status.
QString fillTemplate(const QString& templ, const HelpText& help, QString* error);

} // namespace manpage

/*
 * Turns a program's --help text into roff for a man page. parseHelp splits the text into usage,
 * intro paragraph, options and trailer lines. roffText escapes text and marks it up: argument
 * words in italics, option names in bold. The private helpers build each section from that split,
 * and fillTemplate swaps them in for whole placeholder lines of a template. It fails with an error
 * message when no option names an exit status or any placeholder line is missing.
 */
#include "help_text.h"

#include <QRegularExpression>

namespace manpage
{

namespace
{

bool isOptionLine(const QString& line)
{
    // Exactly two spaces before the dash; a line with three spaces before a dash counts as a
    // continuation.
    return line.startsWith(QLatin1String("  -"));
}

bool isContinuationLine(const QString& line)
{
    // Blank lines are excluded, so a blank line ends the option block.
    return line.startsWith(QLatin1String("   ")) && !line.trimmed().isEmpty();
}

void appendWords(QString& paragraph, const QString& line)
{
    const QString words = line.simplified();
    if (words.isEmpty()) return;
    if (!paragraph.isEmpty()) paragraph += QLatin1Char(' ');
    paragraph += words;
}

HelpOption splitOptionLine(const QString& line)
{
    // The first run of two spaces separates synopsis from description: "  -v, --verbose  Print
    // more" gives "-v, --verbose" and "Print more". With no such gap, the whole line is the
    // synopsis.
    const QString body = line.mid(2);
    const int gap = body.indexOf(QLatin1String("  "));
    if (gap < 0) return {body.trimmed(), QString()};
    return {body.left(gap).trimmed(), body.mid(gap).simplified()};
}

// The placeholder line `name` of the template replaced by `roff`; false when it is missing.
bool replacePlaceholder(QStringList& lines, const QString& name, const QString& roff)
{
    // Matches a whole line exactly, and only the first such line is replaced.
    const int at = lines.indexOf(name);
    if (at < 0) return false;
    lines[at] = roff;
    return true;
}

QStringList argumentWords(const QString& synopsis)
{
    // Picks words that start with a capital and hold only capitals, digits and underscores, such
    // as FILE or MAX_SIZE.
    static const QRegularExpression word(QStringLiteral("\\b[A-Z][A-Z0-9_]*\\b"));
    QStringList words;
    for (auto it = word.globalMatch(synopsis); it.hasNext();)
        words << it.next().captured();
    return words;
}

QString optionsRoff(const HelpText& help)
{
    QStringList out;
    for (const HelpOption& o : help.options) {
        const QStringList args = argumentWords(o.synopsis);
        out << QStringLiteral(".TP") << roffText(o.synopsis, args);
        if (!o.description.isEmpty()) out << roffText(o.description, args);
    }
    if (!help.trailer.isEmpty()) {
        out << QStringLiteral(".PP");
        QStringList lines;
        for (const QString& l : help.trailer)
            lines << roffText(l);
        // Trailer lines stay on separate output lines, with .br between them.
        out << lines.join(QStringLiteral("\n.br\n"));
    }
    return out.join(QLatin1Char('\n'));
}

QString exitStatusRoff(const HelpText& help)
{
    // Only the first option becomes the tag, e.g. "-q" from "-q, --quiet".
    static const QRegularExpression firstOption(QStringLiteral("^-[-\\w]*"));
    QStringList out;
    for (const HelpOption& o : help.options) {
        const QString clause = exitStatusClause(o.description);
        if (clause.isEmpty()) continue;
        out << QStringLiteral(".TP") << roffText(firstOption.match(o.synopsis).captured())
            << roffText(clause, argumentWords(o.synopsis));
    }
    return out.join(QLatin1Char('\n'));
}

// "skyglass [OPTION]..." with the program's name in bold.
QString usageRoff(const QString& usage)
{
    const int space = usage.indexOf(QLatin1Char(' '));
    const QString name = space < 0 ? usage : usage.left(space);
    const QString rest = space < 0 ? QString() : usage.mid(space);
    return QStringLiteral("\\fB") + roffText(name) + QStringLiteral("\\fR") +
           roffText(rest, argumentWords(rest));
}

} // namespace

HelpText parseHelp(const QString& text)
{
    HelpText help;
    const QStringList lines = text.split(QLatin1Char('\n'));
    // The state only moves forward. In Options, any line that is neither an option nor a
    // continuation, even a blank one, starts the trailer. From then on, option lines go to the
    // trailer as well.
    enum { Intro, Options, Trailer } part = Intro;
    for (const QString& line : lines) {
        if (part == Intro && line.startsWith(QLatin1String("Usage: "))) {
            help.usage = line.mid(7).trimmed();
        } else if (part != Trailer && isOptionLine(line)) {
            part = Options;
            help.options << splitOptionLine(line);
        } else if (part == Options && isContinuationLine(line)) {
            // last() exists because only an option line moves the state into Options.
            appendWords(help.options.last().description, line);
        } else if (part == Options) {
            part = Trailer;
            if (!line.trimmed().isEmpty()) help.trailer << line.trimmed();
        } else if (part == Trailer) {
            if (!line.trimmed().isEmpty()) help.trailer << line.trimmed();
        } else {
            appendWords(help.intro, line);
        }
    }
    return help;
}

QString exitStatusClause(const QString& description)
{
    // Only the first match counts: "Check only; exit status 1 if stale." gives "1 if stale" once
    // the trailing dot is chopped.
    static const QRegularExpression statuses(QStringLiteral("\\bexit(?: status)? (\\d[^;]*)"));
    QString clause = statuses.match(description).captured(1).trimmed();
    while (clause.endsWith(QLatin1Char('.')))
        clause.chop(1);
    return clause;
}

QString roffText(const QString& text, const QStringList& arguments)
{
    static const QRegularExpression option(QStringLiteral("(^|[\\s\\[(|])(--?[A-Za-z][-\\w]*)"));
    QString out = text;
    // Backslashes are escaped first, so the \f sequences added afterwards are not doubled.
    out.replace(QLatin1Char('\\'), QLatin1String("\\e"));
    if (!arguments.isEmpty()) {
        // Argument words hold only capitals, digits and underscores, so joining them with | makes
        // a safe alternation.
        const QRegularExpression args(QStringLiteral("\\b(%1)\\b").arg(arguments.join('|')));
        out.replace(args, QStringLiteral("\\fI\\1\\fR"));
    }
    QString result;
    int from = 0;
    // An option must follow the start, whitespace, "[", "(" or "|", so hyphens inside words are
    // not bolded; the preceding character is copied through unchanged.
    for (auto it = option.globalMatch(out); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        result += out.mid(from, m.capturedStart(2) - from);
        result += QStringLiteral("\\fB") +
                  m.captured(2).replace(QLatin1Char('-'), QLatin1String("\\-")) +
                  QStringLiteral("\\fR");
        from = m.capturedEnd(2);
    }
    result += out.mid(from);
    // A leading "." or "'" would be read as a roff request; the zero-width \& stops that.
    if (result.startsWith(QLatin1Char('.')) || result.startsWith(QLatin1Char('\'')))
        result.prepend(QLatin1String("\\&"));
    return result;
}

QString fillTemplate(const QString& templ, const HelpText& help, QString* error)
{
    QStringList lines = templ.split(QLatin1Char('\n'));
    const QString exits = exitStatusRoff(help);
    // The exit-status check runs before any placeholder is replaced.
    if (exits.isEmpty()) {
        *error = QStringLiteral("--help names no exit status");
        return {};
    }
    const std::pair<QString, QString> parts[] = {
        {QStringLiteral("%USAGE%"), usageRoff(help.usage)},
        {QStringLiteral("%INTRO%"), roffText(help.intro)},
        {QStringLiteral("%OPTIONS%"), optionsRoff(help)},
        {QStringLiteral("%EXIT_STATUS%"), exits},
    };
    for (const auto& [name, roff] : parts) {
        // Every placeholder must be present; the first missing one stops the fill.
        if (!replacePlaceholder(lines, name, roff)) {
            *error = QStringLiteral("no line ") + name;
            return {};
        }
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace manpage

// The manual page skyglass(1) as built: the same options, in the same order and with the same
// descriptions as the program's --help, and a page that man renders without a warning.

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

namespace
{

struct Entry {
    QString synopsis;
    QString description;
    bool operator==(const Entry&) const = default;
};

char* toString(const Entry& e)
{
    return QTest::toString(e.synopsis + " | " + e.description);
}

QByteArray run(const QString& exe, const QStringList& args, QByteArray* err = nullptr)
{
    QProcess p;
    p.start(exe, args);
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    if (err) *err = p.readAllStandardError();
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 ? p.readAllStandardOutput()
                                                                       : QByteArray();
}

// --help: an option line starts with two blanks and a dash; its synopsis ends at the first
// run of two blanks; lines indented deeper continue its description.
QList<Entry> helpEntries(const QString& help)
{
    QList<Entry> entries;
    for (const QString& line : help.split('\n')) {
        if (line.startsWith("  -")) {
            const QString body = line.mid(2);
            const int gap = body.indexOf("  ");
            entries << Entry{body.left(gap).trimmed(), gap < 0 ? QString() : body.mid(gap)};
        } else if (!entries.isEmpty() && line.startsWith("   ")) {
            entries.last().description += ' ' + line;
        } else if (!entries.isEmpty()) {
            break;
        }
    }
    for (Entry& e : entries)
        e.description = e.description.simplified();
    return entries;
}

QString plainText(QString roff)
{
    static const QRegularExpression font(R"(\\f[BIRP])");
    roff.remove(font);
    roff.remove("\\&");
    roff.replace("\\-", "-");
    roff.replace("\\e", "\\");
    return roff;
}

// The roff source of one section: the lines after ".SH NAME" up to the next section.
QStringList section(const QString& page, const QString& name)
{
    QStringList lines;
    bool inside = false;
    for (const QString& line : page.split('\n')) {
        if (line.startsWith(".SH "))
            inside = line.mid(4).remove('"') == name;
        else if (inside)
            lines << line;
    }
    return lines;
}

// Tagged paragraphs: the line after ".TP" is the tag, the text lines up to the next macro
// line its body.
QList<Entry> taggedParagraphs(const QStringList& lines)
{
    QList<Entry> entries;
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i] != ".TP" || i + 1 >= lines.size()) continue;
        Entry e{plainText(lines[++i]), QString()};
        while (i + 1 < lines.size() && !lines[i + 1].startsWith('.'))
            e.description += ' ' + plainText(lines[++i]);
        e.description = e.description.simplified();
        entries << e;
    }
    return entries;
}

} // namespace

class TestManpage : public QObject
{
    Q_OBJECT

    QString m_help;
    QString m_page;

private slots:
    void initTestCase()
    {
        m_help = QString::fromUtf8(run(SKYGLASS_EXE, {"--help"}));
        QVERIFY2(!m_help.isEmpty(), "skyglass --help failed");
        QFile page(SKYGLASS_MANPAGE);
        QVERIFY2(page.open(QIODevice::ReadOnly), qPrintable(page.fileName() + " is missing"));
        m_page = QString::fromUtf8(page.readAll());
    }

    void optionsAreThoseOfHelp()
    {
        const QList<Entry> help = helpEntries(m_help);
        QVERIFY(help.size() >= 10);
        QCOMPARE(taggedParagraphs(section(m_page, "OPTIONS")), help);
    }

    // Every option that names exit statuses has an entry under EXIT STATUS.
    void everyModeHasItsExitStatuses()
    {
        static const QRegularExpression statuses(R"(\bexit(?: status)? \d)");
        QStringList expected;
        for (const Entry& e : helpEntries(m_help)) {
            if (statuses.match(e.description).hasMatch()) expected << e.synopsis.section(' ', 0, 0);
        }
        QVERIFY(expected.contains("--conditions"));
        QStringList listed;
        for (const Entry& e : taggedParagraphs(section(m_page, "EXIT STATUS"))) {
            QVERIFY2(!e.description.isEmpty(), qPrintable(e.synopsis));
            listed << e.synopsis;
        }
        QCOMPARE(listed, expected);
    }

    // What `man` shows: rendered without a warning, every option and section on it.
    void rendersEveryOption()
    {
        const QString groff = QStandardPaths::findExecutable("groff");
        QVERIFY2(!groff.isEmpty(), "groff is not installed (scripts/setup test installs it)");
        QByteArray err;
        const QString text = QString::fromUtf8(
            run(groff, {"-man", "-Tascii", "-ww", "-rLL=250n", "-P-cbou", SKYGLASS_MANPAGE}, &err));
        QVERIFY2(err.isEmpty(), err.constData());
        QVERIFY(!text.isEmpty());
        for (const char* heading :
             {"NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "EXIT STATUS", "ENVIRONMENT", "FILES"})
            QVERIFY2(text.contains(QRegularExpression(QStringLiteral("^%1$").arg(heading),
                                                      QRegularExpression::MultilineOption)),
                     heading);
        for (const Entry& e : helpEntries(m_help))
            QVERIFY2(text.contains(e.synopsis), qPrintable(e.synopsis));
        QVERIFY(text.contains("SKYGLASS_NOW"));
        QVERIFY(text.contains("Skyglass " SKYGLASS_VERSION));
    }
};

QTEST_GUILESS_MAIN(TestManpage)
#include "test_manpage.moc"

#include "net/endpoints.h"
#include "test_env.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using net::Endpoints;

namespace
{
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}
} // namespace

class TestEndpoints : public QObject
{
    Q_OBJECT
private slots:
    void builtInDefaults()
    {
        const Endpoints table;
        QCOMPARE(table.base("conditions"), QString("http://www.wunderground.com"));
        QCOMPARE(table.webRoot(), QString("http://www.wunderground.com/"));
        QCOMPARE(table.url("maker", "/assets/skyglassvs.txt"),
                 QString("http://www.brightfold.com/assets/skyglassvs.txt"));
        for (const char* id : {"iwin", "epa", "nass", "neic", "census", "census_lookup", "factbook",
                               "firecenter", "purdue", "noaa_sat", "flight", "travel", "ski"})
            QVERIFY2(table.base(id).startsWith("http://"), id);
        for (const QString& id : table.ids()) {
            QVERIFY2(!table.base(id).endsWith('/'), qPrintable(id));
            QCOMPARE(Endpoints::normalisedBase(table.base(id)), table.base(id));
        }
        QCOMPARE(table.base("no-such-party"), QString());
    }

    // Defaults, then the user file, then the command-line file; "all" covers every party the
    // same file does not name.
    void precedenceAndAll()
    {
        TestEnv env;
        // A comment may follow a value, as in the README's example.
        writeFile(Endpoints::userFile(), "[Endpoints]\n"
                                         "all=http://127.0.0.1:9000/      ; every party\n"
                                         "maker=http://maker.local:81\n");
        const QString commandLine = env.root() + "/mine.ini";
        writeFile(commandLine, "; mine\n[Other]\nconditions=http://ignored\n"
                               "[Endpoints]\nConditions = http://127.0.0.1:9100\n");
        Endpoints table;
        QCOMPARE(table.reset(), QString());
        QCOMPARE(table.base("iwin"), QString("http://127.0.0.1:9000"));
        QCOMPARE(table.base("maker"), QString("http://maker.local:81"));
        QCOMPARE(table.base("conditions"), QString("http://127.0.0.1:9000"));
        QCOMPARE(table.base("a-party-added-later"), QString("http://127.0.0.1:9000"));

        QCOMPARE(table.loadOverride(commandLine), QString());
        QCOMPARE(table.base("conditions"), QString("http://127.0.0.1:9100"));
        QCOMPARE(table.base("iwin"), QString("http://127.0.0.1:9000"));
        QCOMPARE(table.base("maker"), QString("http://maker.local:81"));

        // A later file's "all" overrides the earlier user file for the parties it does not name.
        writeFile(commandLine, "[Endpoints]\nall=http://demo:8\niwin=http://iwin.local\n");
        QCOMPARE(table.loadOverride(commandLine), QString());
        QCOMPARE(table.base("maker"), QString("http://demo:8"));
        QCOMPARE(table.base("iwin"), QString("http://iwin.local"));
        QCOMPARE(table.webRoot(), QString("http://demo:8/"));
    }

    void badFilesChangeNothingElse()
    {
        TestEnv env;
        Endpoints table;
        const QString missing = env.root() + "/missing.ini";
        QVERIFY(
            table.loadOverride(missing).startsWith("Cannot read the endpoints file " + missing));
        QCOMPARE(table.base("conditions"), QString("http://www.wunderground.com"));

        const QString path = env.root() + "/bad.ini";
        writeFile(path, "[Endpoints]\nconditions=ftp://x\nepa=http://epa.local\n"
                        "iwin=http://a b\nnass\ncensus=http://h:0\n");
        const QString error = table.loadOverride(path);
        QVERIFY(
            error.contains("line 2: \"ftp://x\" is not an address of the form http://host[:port]"));
        QVERIFY(error.contains("line 4"));
        QVERIFY(error.contains("line 5"));
        QVERIFY(error.contains("line 6"));
        QCOMPARE(table.base("conditions"), QString("http://www.wunderground.com"));
        QCOMPARE(table.base("epa"), QString("http://epa.local"));

        // A user file of garbage names no party: the defaults stay.
        writeFile(Endpoints::userFile(), QByteArray(300, '\x01'));
        QCOMPARE(table.reset(), QString());
        QCOMPARE(table.base("conditions"), QString("http://www.wunderground.com"));
    }

    void setAllForTheDemo()
    {
        Endpoints table;
        QVERIFY(table.setAll("http://127.0.0.1:5555"));
        QCOMPARE(table.base("conditions"), QString("http://127.0.0.1:5555"));
        QCOMPARE(table.base("anything"), QString("http://127.0.0.1:5555"));
        QVERIFY(!table.setAll("127.0.0.1:5555"));
        QVERIFY(table.set("maker", "HTTP://maker:1/"));
        QCOMPARE(table.base("maker"), QString("http://maker:1"));
    }
};

QTEST_GUILESS_MAIN(TestEndpoints)
#include "test_endpoints.moc"

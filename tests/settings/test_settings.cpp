#include "platform/dialogs.h"
#include "settings/colour_text.h"
#include "settings/settings_store.h"
#include "test_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPalette>
#include <QProcess>
#include <QtTest>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace settings;

class TestSettings : public QObject
{
    Q_OBJECT
private slots:
    void absentEmptyAndCase()
    {
        TestEnv env;
        QCOMPARE(read_setting("Settings", "Xpos"), QString("n/a"));
        write_setting("Settings", "Labelfcolor", "clRed");
        QCOMPARE(read_setting("Settings", "labelfcolor"), QString("clRed"));
        QCOMPARE(read_setting("settings", "LABELFCOLOR"), QString("clRed"));
        // One value, kept under the spelling first written.
        write_setting("Settings", "labelfcolor", "clBlue");
        QCOMPARE(read_setting("Settings", "Labelfcolor"), QString("clBlue"));
        QFile f(env.settingsFile());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QVERIFY(bytes.contains("Labelfcolor=clBlue"));
        QVERIFY(!bytes.contains("labelfcolor"));
        // Empty is a value of its own; "n/a" stored reads like absence.
        write_setting("Settings", "AutoWarn", "");
        QCOMPARE(read_setting("Settings", "AutoWarn"), QString(""));
        write_setting("Settings", "StartupLoc", "n/a");
        QCOMPARE(read_setting("Settings", "StartupLoc"), kAbsent);
        // The other section is independent, and reading creates nothing.
        QCOMPARE(read_setting("Locations", "Labelfcolor"), kAbsent);
        QVERIFY(!bytes.contains("[Locations]"));
    }

    // Yes/no options: only "y" is on, whatever else a hand-edited file holds; both states are
    // written back in their stored form.
    void flags()
    {
        TestEnv env;
        QVERIFY(!read_flag("Settings", "Metric")); // absent
        for (const char* off : {"", "n", "Y", "yes", "n/a"}) {
            write_setting("Settings", "Metric", off);
            QVERIFY2(!read_flag("Settings", "Metric"), off);
        }
        write_setting("Settings", "Metric", "y");
        QVERIFY(read_flag("settings", "metric"));
        write_flag("Settings", "Metric", false);
        QCOMPARE(read_setting("Settings", "Metric"), QString("n"));
        write_flag("Settings", "Metric", true);
        QCOMPARE(read_setting("Settings", "Metric"), QString("y"));
        // A flag that is on until set: only its absence reads otherwise.
        QVERIFY(read_flag("Settings", "AutoUpdate", true));
        write_flag("Settings", "AutoUpdate", false);
        QVERIFY(!read_flag("Settings", "AutoUpdate", true));
        write_setting("Settings", "AutoUpdate", "");
        QVERIFY(!read_flag("Settings", "AutoUpdate", true));
    }

    void valuesSurviveOddCharacters()
    {
        TestEnv env;
        const QString odd = " lead = trail \\ [x]\nsecond line\r ; é°";
        write_setting("Locations", "loc0", odd);
        QCOMPARE(read_setting("Locations", "loc0"), odd);
        write_setting("Locations", "loc1", "Boston, MA");
        delete_section("Locations");
        QCOMPARE(read_setting("Locations", "loc1"), kAbsent);
    }

    // Whatever characters a value holds, it reads back as written and does not mark the file
    // damaged.
    void valuesWithNulAndReplacementCharacter()
    {
        TestEnv env;
        const QString values[] = {QString("a") + QChar(0) + "b\\0", QString::fromUtf8("x\uFFFDy")};
        for (const QString& v : values) {
            write_setting("Locations", "loc0", v);
            QCOMPARE(read_setting("Locations", "loc0"), v);
        }
        write_setting("Locations", "loc1", "z");
        QVERIFY(!QFile::exists(env.settingsFile() + ".damaged"));
    }

    // A line that could not be written back as read counts as damage; what is read always
    // writes out to a file that reads back the same, keeping the good lines.
    void readThenWrittenReadsBackTheSame_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("damaged");
        QTest::newRow("blank name") << QByteArray("[s]\n =x\nb=1\n") << true;
        QTest::newRow("name like a section") << QByteArray("[s]\n[x=y]\\ \nb=1\n") << true;
        QTest::newRow("not UTF-8") << QByteArray("[s]\na=\xc0\xbf\nb=1\n") << false;
        QTest::newRow("U+FFFD as text") << QByteArray("[s]\na=\xef\xbf\xbd\nb=1\n") << false;
        QTest::newRow("escaped NUL") << QByteArray("[s]\na=x\\0y\nb=1\n") << false;
    }
    void readThenWrittenReadsBackTheSame()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, damaged);
        const Document read = parseDocument(file);
        QCOMPARE(read.damaged, damaged);
        const Document reread = parseDocument(serialiseDocument(read));
        QVERIFY(!reread.damaged);
        QCOMPARE(reread.sections.size(), 1);
        QCOMPARE(reread.sections[0].name, read.sections[0].name);
        QCOMPARE(reread.sections[0].values, read.sections[0].values);
        QCOMPARE(reread.sections[0].values.last(), qMakePair(QString("b"), QString("1")));
    }

    // A place name in Latin-1 or Windows-1252 written by another tool is kept: read as
    // Windows-1252 and written back as UTF-8, with nothing put aside as damage.
    void eightBitLinesAreKept()
    {
        TestEnv env;
        env.writeSettingsFile("[Locations]\nloc0=S\xe3o Paulo, Brazil (O)\nloc1=Z\x9erich \x80\n");
        QCOMPARE(read_setting("Locations", "loc0"), QString::fromUtf8("São Paulo, Brazil (O)"));
        QCOMPARE(read_setting("Locations", "loc1"), QString::fromUtf8("Zžrich €"));
        write_setting("Locations", "loc2", "Boston, MA");
        QFile f(env.settingsFile());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QVERIFY(bytes.isValidUtf8());
        QVERIFY(bytes.contains(QString::fromUtf8("loc0=São Paulo").toUtf8()));
        QCOMPARE(read_setting("Locations", "loc1"), QString::fromUtf8("Zžrich €"));
        QVERIFY(!QFile::exists(env.settingsFile() + ".damaged"));
    }

    // A settings file that is a symbolic link stays one: writes go to its target, atomically.
    void writesGoThroughASymlink()
    {
        TestEnv env;
        const QString target = env.root() + "/dotfiles/skyglass.ini";
        QVERIFY(QDir().mkpath(QFileInfo(target).path()));
        QVERIFY(QDir().mkpath(QFileInfo(env.settingsFile()).path()));
        {
            QFile t(target);
            QVERIFY(t.open(QIODevice::WriteOnly));
            t.write("[Settings]\nXpos=1\n");
        }
        QVERIFY(QFile::link(target, env.settingsFile()));
        write_setting("Settings", "Xpos", "42");
        QVERIFY(QFileInfo(env.settingsFile()).isSymLink());
        QCOMPARE(read_setting("Settings", "Xpos"), QString("42"));
        QFile t(target);
        QVERIFY(t.open(QIODevice::ReadOnly));
        QCOMPARE(t.readAll(), QByteArray("[Settings]\nXpos=42\n"));
        struct stat st {
        };
        QCOMPARE(::stat(QFile::encodeName(target).constData(), &st), 0);
        QCOMPARE(st.st_mode & 0777, 0600u);
        QCOMPARE(QDir(QFileInfo(target).path()).entryList(QDir::Files),
                 QStringList{"skyglass.ini"});
    }

    // A large file is parsed once and read again only when it changes on disk: a hundred reads
    // of an unchanged 10 MB file read it from disk once (bytes counted by the kernel).
    void unchangedFileIsNotReadAgain()
    {
        TestEnv env;
        QByteArray big = "[Settings]\nAutoUpdate=y\nNote=" + QByteArray(10 << 20, 'x') + "\n";
        env.writeSettingsFile(big);
        auto bytesRead = [] {
            QFile io("/proc/self/io");
            if (!io.open(QIODevice::ReadOnly)) return qint64(-1);
            for (const QByteArray& line : io.readAll().split('\n'))
                if (line.startsWith("rchar:")) return line.mid(6).trimmed().toLongLong();
            return qint64(-1);
        };
        QCOMPARE(read_setting("Settings", "AutoUpdate"), QString("y"));
        const qint64 before = bytesRead();
        QVERIFY(before >= 0);
        for (int i = 0; i < 100; ++i)
            QCOMPARE(read_setting("Settings", "AutoUpdate"), QString("y"));
        QVERIFY2(bytesRead() - before < big.size(),
                 qPrintable(QString::number(bytesRead() - before)));
        // Another process's change is seen at the next read, also at the same size.
        big.replace("AutoUpdate=y", "AutoUpdate=n");
        QFile next(env.settingsFile() + ".new");
        QVERIFY(next.open(QIODevice::WriteOnly));
        next.write(big);
        next.close();
        QVERIFY(::rename(QFile::encodeName(next.fileName()).constData(),
                         QFile::encodeName(env.settingsFile()).constData()) == 0);
        QCOMPARE(read_setting("Settings", "AutoUpdate"), QString("n"));
    }

    void fileModeAndNoCache()
    {
        TestEnv env;
        write_setting("Settings", "ProxyPass", "secret");
        struct stat st {
        };
        QCOMPARE(::stat(QFile::encodeName(env.settingsFile()).constData(), &st), 0);
        QCOMPARE(st.st_mode & 0777, 0600u);
        // Another writer changes the file: the next read sees it.
        env.writeSettingsFile("[Settings]\nProxyPass=changed\n");
        QCOMPARE(read_setting("Settings", "ProxyPass"), QString("changed"));
    }

    // Several values go in one rewrite; a write that changes nothing leaves the file alone
    // (the window closing where it opened costs no rewrite and no wait for the disk).
    void severalValuesAndUnchangedWrites()
    {
        TestEnv env;
        write_settings("Settings", {{"Xpos", "10"}, {"ypos", "20"}});
        write_settings("Settings", {{"Xpos", "11"}, {"Ypos", "21"}, {"Zpos", "1"}});
        QCOMPARE(read_setting("Settings", "Xpos"), QString("11"));
        QCOMPARE(read_setting("Settings", "ypos"), QString("21"));
        QCOMPARE(read_setting("Settings", "Zpos"), QString("1"));
        auto inode = [&] {
            struct stat st {
            };
            return ::stat(QFile::encodeName(env.settingsFile()).constData(), &st) == 0 ? st.st_ino
                                                                                       : 0;
        };
        const ino_t before = inode();
        QVERIFY(before != 0);
        write_settings("Settings", {{"Xpos", "11"}, {"YPOS", "21"}});
        QCOMPARE(inode(), before);
        write_setting("Settings", "Xpos", "12");
        QVERIFY(inode() != before);
        QCOMPARE(read_setting("Settings", "Xpos"), QString("12"));
    }

    void garbageReadsAsEmptyAndIsKeptAside()
    {
        TestEnv env;
        QByteArray garbage(4096, '\0');
        for (int i = 0; i < garbage.size(); ++i)
            garbage[i] = static_cast<char>((i * 7919) % 256);
        env.writeSettingsFile(garbage);
        QCOMPARE(read_setting("Settings", "Xpos"), kAbsent);
        write_setting("Settings", "Xpos", "10");
        QCOMPARE(read_setting("Settings", "Xpos"), QString("10"));
        QFile kept(env.settingsFile() + ".damaged");
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), garbage);
    }

    void unreadableFileIsNeverReplaced()
    {
        // A file that exists but cannot be read must come out byte for byte as it was: the
        // writes fail, and the user is told once. Root reads any file, so as root the child
        // drops to an ordinary user first.
        TestEnv env;
        write_setting("Settings", "Xpos", "40");
        write_setting("Locations", "loc0", "Boston, MA");
        QFile f(env.settingsFile());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray original = f.readAll();
        f.close();
        const QByteArray path = QFile::encodeName(env.settingsFile());
        QCOMPARE(::chmod(path.constData(), 0), 0);
        if (::geteuid() == 0) {
            // Every folder on the way must be open to the ordinary user.
            for (QDir d(env.root()); d.path().startsWith(env.root()); d.cdUp())
                ::chmod(QFile::encodeName(d.path()).constData(), 0777);
            ::chmod(QFile::encodeName(QFileInfo(env.settingsFile()).path()).constData(), 0777);
        }
        const pid_t pid = ::fork();
        if (pid == 0) {
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(10);
            platform::RecordingDialogs rec;
            platform::setDialogs(&rec);
            write_setting("Settings", "Xpos", "99");
            write_setting("Settings", "Ypos", "99");
            delete_section("Locations");
            ::_exit(rec.messages().size() == 1 && rec.messages().value(0).contains("Skyglass.ini")
                        ? 0
                        : 11);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        QCOMPARE(::chmod(path.constData(), 0600), 0);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0); // exactly one message, naming the file
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), original);
    }

    void killedWriterLeavesOldOrNewFile()
    {
        // A child process rewrites the file in a tight loop and is killed at random moments;
        // every snapshot must parse cleanly with one of the values written.
        TestEnv env;
        write_setting("Settings", "Big", QString(20000, 'a'));
        for (int round = 0; round < 20; ++round) {
            const pid_t pid = ::fork();
            if (pid == 0) {
                for (int i = 0;; ++i)
                    write_setting("Settings", "Big", QString(20000 + i % 50, QChar('a' + i % 26)));
            }
            ::usleep(2000 + round * 500);
            ::kill(pid, SIGKILL);
            int status = 0;
            ::waitpid(pid, &status, 0);
            QFile f(env.settingsFile());
            QVERIFY(f.open(QIODevice::ReadOnly));
            const Document doc = parseDocument(f.readAll());
            QVERIFY(!doc.damaged);
            const QString v = read_setting("Settings", "Big");
            QVERIFY(v.size() >= 20000);
            QVERIFY(v.count(v.at(0)) == v.size());
        }
    }

    void colourTextRoundTrip()
    {
        for (const QString& name : colourNames())
            QCOMPARE(colourToText(textToColour(name)), name);
        QCOMPARE(colourNames().size(), 41);
        QCOMPARE(textToColour("$00FF8040"), 0x00FF8040u);
        QCOMPARE(colourToText(0x00FF8040u), QString("$00FF8040"));
        QCOMPARE(textToColour("255"), 0xFFu);
        QCOMPARE(colourToText(0xFFu), QString("clRed"));
        QCOMPARE(toQColor(0x00FF8040u), QColor(0x40, 0x80, 0xFF));
    }

    // This test runs without a GUI application: system colours still resolve, to the
    // default palette.
    void systemColoursWithoutGui()
    {
        for (const char* name : {"clBtnFace", "clWindowText", "clInfoBk"})
            QVERIFY(toQColor(textToColour(name)).isValid());
        QCOMPARE(toQColor(textToColour("clBtnFace")), QPalette().color(QPalette::Button));
    }

    void colourTextErrors_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("short hex") << "$FF";
        QTest::newRow("bare dollar") << "$";
        QTest::newRow("not hex") << "$0000GG00";
        QTest::newRow("word") << "clPink";
        QTest::newRow("empty") << "";
    }
    void colourTextErrors()
    {
        QFETCH(QString, text);
        try {
            textToColour(text);
            QFAIL("no error");
        } catch (const ConversionError& e) {
            QCOMPARE(e.message, QString("'%1' is not a valid integer value").arg(text));
        }
    }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "test_settings.moc"

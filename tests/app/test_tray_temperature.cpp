// The temperature in the notification-area icon: the pictures at the sizes panels ask for, and
// the option in the real main window (offscreen, real settings file in a temporary directory)
// against conditions pages served on 127.0.0.1.

#include "app/form1.h"
#include "app/icon_list.h"
#include "app/tray_icon.h"
#include "app/tray_picture.h"
#include "context/app_context.h"
#include "loopback_http_server.h"
#include "net/endpoints.h"
#include "platform/dialogs.h"
#include "reports/reports.h"
#include "reports/warnings.h"
#include "sample_fixture.h"
#include "settings/settings_store.h"
#include "test_env.h"
#include "text/cut.h"

#include <QLabel>
#include <QMenu>
#include <QMutex>
#include <QtTest>

using namespace app;
using settings::read_setting;
using settings::write_setting;

namespace
{

// The degree sign as the panel writes it after a figure. Expected labels are built from it so they
// match the window's text character for character.
const QString kDeg = QStringLiteral("\u00b0");
// The typographic minus sign. The degreeSignWhereItFits rows expect trayFigures to put it where
// the label has a hyphen, as in "-12" becoming kMinus + "12".
const QString kMinus = QStringLiteral("\u2212");

// Renders an icon at exactly size × size pixels at device-pixel ratio 1.0 and converts it to one
// fixed format. Two icons then compare equal only when their pixels match, however each was
// stored.
QImage pixels(const QIcon& icon, int size)
{
    return icon.pixmap(QSize(size, size), 1.0)
        .toImage()
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The bare sky picture for a picture number, with no figures drawn. Tests compare against it to
// show that the temperature was or was not added.
QImage skyAlone(int picture, int size)
{
    return pixels(IconList(picture), size);
}

// The expected tray image, drawn by the same renderer the window uses for the same sky, label and
// mode. The window's icon can therefore be compared with it pixel for pixel.
QImage picture(int sky, const QString& temperature, TrayTemperature mode, int size)
{
    return renderTrayPicture(TrayPicture{sky, temperature, mode}, size);
}

// A conditions page with this temperature cell and sky, in the service's layout.
QByteArray page(const QString& temperatureCell, const QString& sky = "Mostly Cloudy")
{
    // Encoded with text::toPage, as the fixtures' cp1252 helper does. The temperature cell is
    // spliced in raw, so a row can give markup such as "<b>45</b>&#176;F" or "N/A&#176;F". For the
    // default sky the tests below expect picture 3.
    return text::toPage(
        "<html><head><title>Weather Underground: Boston, Massachusetts Forecast</title></head>\n"
        "<body>\n<p>Conditions at Logan Airport</p>\n"
        "<p>Updated: <b>3:51 PM EST on January 5, 1998</b></p>\n<table>\n"
        "<tr><td>Temperature</td>\n<td>" +
        temperatureCell +
        "</td></tr>\n"
        "<tr><td>Humidity</td>\n<td><b>65%</b></td></tr>\n"
        "<tr><td>Wind</td>\n<td>NW at <b>10</b> mph</td></tr>\n"
        "<tr><td>Pressure</td>\n<td><b>30.12</b> in</td></tr>\n"
        "<tr><td>Conditions</td>\n<td><b>" +
        sky +
        "</b></td></tr>\n"
        "<tr><td>Visibility</td>\n<td><b>10</b> miles</td></tr>\n"
        "<tr><td>Sunrise</td>\n<td>7:13 AM EST</td></tr>\n"
        "</table>\n</body></html>\n");
}

// The main window, its menus and a server whose conditions page the test sets.
struct Window {
    TestEnv env;
    platform::RecordingDialogs rec;
    // Declared after rec, so it is built after rec and destroyed before it. Dialogs stay recorded
    // in rec.log, which tests search for error text, for the whole life of the window.
    platform::ScopedDialogs guard{&rec};
    LoopbackHttpServer server;
    // fetch writes body and the server's handler reads it. The lock keeps those two accesses
    // apart.
    QMutex lock;
    QByteArray body;
    // Declared before f, so by member order the window is destroyed before the context it was
    // built from.
    std::unique_ptr<context::AppContext> ctx;
    std::unique_ptr<TForm1> f;

    Window()
    {
        // Every request gets the current body whatever its path, so the one page answers whichever
        // URL the window asks for.
        server.setHandler([this](const QByteArray&, const QByteArray&) {
            QMutexLocker hold(&lock);
            return LoopbackHttpServer::Reply::ok(body);
        });
        // Points every service endpoint at this server, using its URL with the final character
        // dropped as the base.
        net::Endpoints::instance().setAll(server.url().chopped(1));
        open();
    }
    ~Window()
    {
        // The window is destroyed while the endpoints still point at the server. After that the
        // endpoints go back to their defaults for later tests.
        f.reset();
        net::Endpoints::instance().reset();
    }
    // A fresh start of the program's window, as after a restart.
    void open()
    {
        // The old window is destroyed before its context is replaced, since it was built from that
        // context. Its settings, stored in the TestEnv file, are what the new window reads.
        f.reset();
        ctx = std::make_unique<context::AppContext>();
        f = std::make_unique<TForm1>(*ctx);
        // Stopping both timers keeps any startup fetch or timed refresh from changing the icon
        // between the test's own steps.
        f->timer_startup->stop();
        f->Timer1->stop();
    }
    void fetch(const QByteArray& page)
    {
        {
            // The body is swapped under the lock. The lock is released before Get_the_Stats so the
            // handler can take it while serving that request.
            QMutexLocker hold(&lock);
            body = page;
        }
        f->Get_the_Stats("Boston, MA");
    }
    // 22 pixels is the size compared throughout unless a test asks for another.
    QImage icon(int size = 22) const { return pixels(f->tray_icon->Icon(), size); }
    QAction* entry(const QString& name) const { return f->menuAction(name); }
};

} // namespace

// Lets TrayTemperature serve as a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(app::TrayTemperature)

class TestTrayTemperature : public QObject
{
    Q_OBJECT

private slots:
    void readsTheTemperatureLabel_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("found");
        QTest::addColumn<int>("degrees");
        QTest::addColumn<QString>("unit");
        // Labels as the panel shows them, trailing blanks included. "71.6°F" rounds to 72, and
        // "-0.4°F" rounds to 0.
        QTest::newRow("page Fahrenheit") << "45" + kDeg + "F " << true << 45 << "F";
        QTest::newRow("converted") << "7" + kDeg + " C  " << true << 7 << "C";
        QTest::newRow("below zero") << "-12" + kDeg + " C  " << true << -12 << "C";
        QTest::newRow("tenths rounded") << "71.6" + kDeg + "F" << true << 72 << "F";
        QTest::newRow("negative tenths") << "-0.4" + kDeg + "F" << true << 0 << "F";
        QTest::newRow("no unit") << "45" << true << 45 << "";
        QTest::newRow("n/a") << "n/a" << false << 0 << "";
        // An empty label, "n/a" and "?" all carry no figure, so no value is returned.
        QTest::newRow("empty (parse stopped)") << "" << false << 0 << "";
        QTest::newRow("while worked out") << "?" << false << 0 << "";
        // The parser keeps the whole page text when it finds no unit: a number far into it is
        // no temperature.
        QTest::newRow("page text") << "Temperature unknown, see 45 below" << false << 0 << "";
        // Five figures are more than a thermometer reads, so the label yields no temperature.
        QTest::newRow("digits beyond a thermometer") << "12345" << false << 0 << "";
    }
    void readsTheTemperatureLabel()
    {
        QFETCH(QString, label);
        QFETCH(bool, found);
        const auto r = readTemperature(label);
        // When no value is expected, the test stops before fetching the degrees and unit columns.
        QCOMPARE(r.has_value(), found);
        if (!found) return;
        QFETCH(int, degrees);
        QFETCH(QString, unit);
        QCOMPARE(r->degrees, degrees);
        // A null unit, as when the label has no unit letter, is compared as an empty QString so it
        // matches the empty column.
        QCOMPARE(r->unit.isNull() ? QString() : QString(r->unit), unit);
    }

    // At each size a panel asks for, the figures change the picture, a different temperature
    // gives different pixels, and the figures are white with a dark outline (readable on light
    // and dark panels). At device-pixel ratio 2 the icon is drawn at the device pixels.
    void picturesCarryTheTemperature_data()
    {
        QTest::addColumn<int>("size");
        // Sizes that panels commonly ask for, from the smallest to a large one.
        for (int size : {16, 22, 32, 64})
            QTest::addRow("%d px", size) << size;
    }
    void picturesCarryTheTemperature()
    {
        QFETCH(int, size);
        const int sky = 4; // partly cloudy
        const QString t45 = "45" + kDeg + "F ", t46 = "46" + kDeg + "F ";
        const QImage alone = skyAlone(sky, size);
        // With the option off, the rendered picture equals the bare sky even though a label is
        // given.
        QCOMPARE(picture(sky, t45, TrayTemperature::Off, size), alone);
        for (TrayTemperature mode : {TrayTemperature::WithSky, TrayTemperature::Alone}) {
            const QImage p45 = picture(sky, t45, mode, size);
            QCOMPARE(p45.size(), QSize(size, size));
            QVERIFY(p45 != alone);
            // In each showing mode, 45, 46 and -12 give three distinct images, and each differs
            // from the bare sky.
            QVERIFY(p45 != picture(sky, t46, mode, size));
            QVERIFY(p45 != picture(sky, "-12" + kDeg + " C  ", mode, size));
        }

        const QImage figures = picture(sky, t45, TrayTemperature::Alone, size);
        // Counts nearly opaque pixels (alpha above 200) that are very light (lightness above 230)
        // or very dark (below 40). The figures alone must give at least size / 2 of each, for
        // example 8 of each at 16 px. This shows that both the white fill and the dark outline are
        // drawn.
        int light = 0, dark = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const QColor c = figures.pixelColor(x, y);
                if (c.alpha() > 200 && c.lightness() > 230) ++light;
                if (c.alpha() > 200 && c.lightness() < 40) ++dark;
            }
        QVERIFY2(light >= size / 2 && dark >= size / 2,
                 qPrintable(QString("%1 light, %2 dark").arg(light).arg(dark)));

        const TrayPicture p{sky, t45, TrayTemperature::WithSky};
        // At ratio 2.0 a 16 px request yields a 32 × 32 pixmap. Once its ratio is reset to 1.0,
        // the image must equal a direct 32 px render, so the icon is drawn at device pixels rather
        // than scaled up from the small one.
        const QPixmap sharp = trayIcon(p).pixmap(QSize(size, size), 2.0);
        QCOMPARE(sharp.size(), QSize(2 * size, 2 * size));
        QCOMPARE(sharp.devicePixelRatio(), 2.0);
        QImage drawn = sharp.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        drawn.setDevicePixelRatio(1.0);
        QCOMPARE(drawn, renderTrayPicture(p, 2 * size));
    }

    // The degree sign stays with one or two figures and goes only where a long figure would
    // otherwise be too small to read.
    void degreeSignWhereItFits_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<TrayTemperature>("mode");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("figures");
        const QString c12 = "-12" + kDeg + " C  ", f105 = "105" + kDeg + "F ";
        const QString f5 = "5" + kDeg + "F ";
        for (int size : {16, 22, 32, 64}) {
            QTest::addRow("45 over the sky, %d px", size)
                << "45" + kDeg + "F " << TrayTemperature::WithSky << size << "45" + kDeg;
            QTest::addRow("5 alone, %d px", size)
                << f5 << TrayTemperature::Alone << size << "5" + kDeg;
        }
        // A three-character reading keeps its degree sign at 64 px when shown alone and at 22 px
        // over the sky. At 16 px over the sky, -12 and 105 lose it.
        QTest::newRow("-12 alone, 64 px")
            << c12 << TrayTemperature::Alone << 64 << kMinus + "12" + kDeg;
        QTest::newRow("-12 over the sky, 22 px")
            << c12 << TrayTemperature::WithSky << 22 << kMinus + "12" + kDeg;
        QTest::newRow("-12 over the sky, 16 px")
            << c12 << TrayTemperature::WithSky << 16 << kMinus + "12";
        QTest::newRow("105 over the sky, 16 px") << f105 << TrayTemperature::WithSky << 16 << "105";
    }
    void degreeSignWhereItFits()
    {
        QFETCH(QString, label);
        QFETCH(TrayTemperature, mode);
        QFETCH(int, size);
        QFETCH(QString, figures);
        // Picture 4 is passed as the sky. trayFigures returns only the text that would be drawn,
        // so the choice of figures is checked without comparing pixels.
        QCOMPARE(trayFigures(TrayPicture{4, label, mode}, size), figures);
    }

    // Off by default: the icon is the sky picture as before. The Options menu and the tray
    // icon's menu share the entries; choosing one stores it and redraws the icon at once.
    void optionFromEitherMenu()
    {
        Window w;
        // Before any fetch, the tray shows the application's own icon.
        QCOMPARE(w.icon(), pixels(applicationIcon(), 22));
        w.fetch(page("<b>45</b>&#176;F"));
        QCOMPARE(w.f->panel->lblTemp2->text(), "45" + kDeg + "F ");
        // A page of 45 °F and Mostly Cloudy fills the label, but with the option off the icon
        // stays sky picture 3 with no figures.
        QCOMPARE(w.icon(), skyAlone(3, 22));
        QVERIFY(!w.entry("mnuTrayTemperature")->isChecked());
        // The "with sky" style is checked from the start, so switching the option on first uses
        // that style.
        QVERIFY(w.entry("mnuTrayTemperatureWithSky")->isChecked());

        const QList<QAction*> trayEntries = w.f->pmnRight->actions();
        // Each of the three entries appears once in the tray menu, and it is the same QAction that
        // menuAction finds. The Options menu and the tray menu therefore share one checked state.
        for (const char* name :
             {"mnuTrayTemperature", "mnuTrayTemperatureWithSky", "mnuTrayTemperatureAlone"})
            QCOMPARE(trayEntries.count(w.entry(name)), 1);
        QStringList captions;
        // Separators are written as "-" so the whole order of tray menu captions can be compared
        // as one list.
        for (QAction* a : trayEntries)
            captions << (a->isSeparator() ? "-" : a->text());
        QCOMPARE(captions,
                 QStringList({"Restore window...", "Hide window...", "-",
                              "Show &temperature in tray icon", "&Sky picture and temperature",
                              "&Temperature alone", "-", "Exit"}));

        w.entry("mnuTrayTemperature")->trigger(); // as from the tray icon's menu
        // The setting is stored and the icon redrawn at once: no fetch happens between the trigger
        // and these checks.
        QCOMPARE(read_setting("Settings", "TrayTemperature"), QString("y"));
        QVERIFY(w.entry("mnuTrayTemperature")->isChecked());
        QCOMPARE(w.icon(), picture(3, "45" + kDeg + "F ", TrayTemperature::WithSky, 22));

        w.entry("mnuTrayTemperatureAlone")->trigger();
        // The style is stored under its own key, apart from the on/off setting.
        QCOMPARE(read_setting("Settings", "TrayTemperatureStyle"), QString("alone"));
        QCOMPARE(w.icon(), picture(3, "45" + kDeg + "F ", TrayTemperature::Alone, 22));

        w.entry("mnuTrayTemperature")->trigger();
        QCOMPARE(read_setting("Settings", "TrayTemperature"), QString("n"));
        // After switching off, the icon is back to the bare sky, while the stored style stays
        // "alone".
        QVERIFY(!w.entry("mnuTrayTemperature")->isChecked());
        QVERIFY(w.entry("mnuTrayTemperatureAlone")->isChecked()); // the choice is kept
        QCOMPARE(w.icon(), skyAlone(3, 22));
        // Choosing what the icon shows switches the temperature on.
        w.entry("mnuTrayTemperatureWithSky")->trigger();
        QVERIFY(w.entry("mnuTrayTemperature")->isChecked());
        QCOMPARE(w.icon(), picture(3, "45" + kDeg + "F ", TrayTemperature::WithSky, 22));
        // Matching "rror" catches both "Error" and "error" in any recorded dialog text.
        QCOMPARE(w.rec.log.filter("rror"), QStringList());
    }

    void optionSurvivesRestart_data()
    {
        QTest::addColumn<QByteArray>("stored"); // the settings file before the start
        QTest::addColumn<bool>("checked");
        QTest::addColumn<TrayTemperature>("mode");
        // An empty value means the option is set from the menu in a running window, which is then
        // closed, instead of writing a settings file.
        QTest::newRow("chosen from the menu") << QByteArray() << true << TrayTemperature::Alone;
        // A control byte before "yes" and a lone 0xff byte must not switch the option on or choose
        // a style.
        QTest::newRow("damaged values")
            << QByteArray("[Settings]\nTrayTemperature=\x01yes\nTrayTemperatureStyle=\xff\n")
            << false << TrayTemperature::Off;
        // Setting names written in other letter case are still read.
        QTest::newRow("names in other case")
            << QByteArray("[Settings]\ntraytemperature=y\nTRAYTEMPERATURESTYLE=alone\n") << true
            << TrayTemperature::Alone;
    }
    void optionSurvivesRestart()
    {
        QFETCH(QByteArray, stored);
        QFETCH(bool, checked);
        QFETCH(TrayTemperature, mode);
        Window w;
        if (stored.isEmpty()) {
            w.entry("mnuTrayTemperatureAlone")->trigger();
            w.f->close();
        } else {
            w.env.writeSettingsFile(stored);
        }
        // Either way, open builds a new context and window, which must read the option back from
        // the settings file.
        w.open();
        QCOMPARE(w.entry("mnuTrayTemperature")->isChecked(), checked);
        QCOMPARE(w.entry("mnuTrayTemperatureAlone")->isChecked(), mode == TrayTemperature::Alone);
        w.fetch(page("<b>45</b>&#176;F"));
        // Compares at 32 px, not the default, in the mode the restart should have restored.
        QCOMPARE(w.icon(32), picture(3, "45" + kDeg + "F ", mode, 32));
        QCOMPARE(w.rec.log.filter("rror"), QStringList());
    }

    // The icon follows every refresh and the panel's units; "n/a" leaves the sky picture alone.
    // The hint keeps its text; the accessible description carries the temperature.
    void followsRefreshUnitsAndMissingValue()
    {
        Window w;
        w.entry("mnuTrayTemperatureAlone")->trigger();
        w.fetch(page("<b>45</b>&#176;F"));
        QCOMPARE(w.icon(), picture(3, "45" + kDeg + "F ", TrayTemperature::Alone, 22));
        // The hint doubles the ampersand and keeps the label's trailing blank. The accessible
        // description drops that blank and names the sky and temperature.
        QCOMPARE(w.f->tray_icon->Hint(), "Mostly Cloudy && 45" + kDeg + "F ");
        QCOMPARE(w.f->tray_icon->AccessibleDescription(),
                 "Skyglass: Mostly Cloudy, temperature 45" + kDeg + "F");
        // The tray menu carries the same accessible description as the icon.
        QCOMPARE(w.f->pmnRight->accessibleDescription(), w.f->tray_icon->AccessibleDescription());

        write_setting("Settings", "Metric", "y");
        // With Metric on, a page giving 10 °F is shown as -12 °C (10 °F is about -12.2 °C). The
        // icon draws that converted label, not the page's Fahrenheit figure.
        w.fetch(page("<b>10</b>&#176;F", "Light Snow"));
        QCOMPARE(w.f->panel->lblTemp2->text(), "-12" + kDeg + " C  ");
        QCOMPARE(w.icon(), picture(10, "-12" + kDeg + " C  ", TrayTemperature::Alone, 22));
        QVERIFY(w.icon() != picture(10, "10" + kDeg + "F", TrayTemperature::Alone, 22));
        QCOMPARE(w.f->tray_icon->AccessibleDescription(),
                 "Skyglass: Light Snow, temperature -12" + kDeg + "C");

        w.fetch(page("N/A&#176;F", "Sunny"));
        // The "N/A" cell becomes the label "n/a", which readTemperature rejects. The icon
        // therefore falls back to sky picture 11 for Sunny, while the hint and description still
        // carry "n/a".
        QCOMPARE(w.f->panel->lblTemp2->text(), QString("n/a"));
        QCOMPARE(w.icon(), skyAlone(11, 22));
        QCOMPARE(w.f->tray_icon->Hint(), QString("Sunny && n/a"));
        QCOMPARE(w.f->tray_icon->AccessibleDescription(),
                 QString("Skyglass: Sunny, temperature n/a"));
    }

    // A warning raised by the timed refresh shows the warning picture, not the temperature;
    // the next refresh without a warning brings the temperature back.
    void warningPictureWins()
    {
        // The fixed time is set only around the first timed refresh and cleared right after it.
        qputenv("SKYGLASS_NOW", "2026-12-12T10:30:00");
        TestEnv env;
        platform::RecordingDialogs rec;
        platform::ScopedDialogs guard(&rec);
        SampleBehindLoopback sample;
        context::AppContext ctx;
        reports::registerCommands(ctx);
        TForm1 f(ctx);
        f.timer_startup->stop();
        f.Timer1->stop();
        write_setting("Settings", "TrayTemperature", "y");
        write_setting("Settings", "AutoUpdate", "y");
        write_setting("Settings", "AutoWarn", "y");
        // The title is set the same way before each timed refresh, so both refreshes run for the
        // same city.
        f.setWindowTitle("Skyglass - Boston, MA");
        f.Timer1Timer();
        qunsetenv("SKYGLASS_NOW");
        // The warning is raised and the temperature label is still filled. Even so, the icon is
        // the warning picture and the description opens with the warning.
        QCOMPARE(f.statusPanel1->text(), reports::kWarningText);
        QVERIFY(!f.panel->lblTemp2->text().isEmpty());
        QCOMPARE(pixels(f.tray_icon->Icon(), 22), skyAlone(kWarningIcon, 22));
        QVERIFY(f.tray_icon->AccessibleDescription().startsWith("Skyglass: weather warning; "));

        // With warnings off, the second refresh must return to a picture that draws the
        // temperature, different from the bare sky.
        write_setting("Settings", "AutoWarn", "n");
        f.setWindowTitle("Skyglass - Boston, MA");
        f.Timer1Timer();
        QVERIFY(f.trayPicture().showsTemperature());
        QCOMPARE(pixels(f.tray_icon->Icon(), 22), renderTrayPicture(f.trayPicture(), 22));
        QVERIFY(pixels(f.tray_icon->Icon(), 22) != skyAlone(f.trayPicture().picture, 22));
    }
};

QTEST_MAIN(TestTrayTemperature)
#include "test_tray_temperature.moc"

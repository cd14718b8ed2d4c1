// The image catalogue: its data (counts, telling rows, the rules across entries), the menus
// built from it, the entry procedure's display options and notes, the web page and link
// entries, and the terminal modes run as the real program against the sample service.

#include "app/form1.h"
#include "app/main_menus.h"
#include "app/skyglass_app.h"
#include "imagery/catalogue.h"
#include "imagery/do_image.h"
#include "imagery/image_window.h"
#include "imagery/imagery.h"
#include "imagery/picture_decoder.h"
#include "imagery_fixture.h"
#include "sample_service.h"

#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QRegularExpression>
#include <QUrl>
#include <QtTest>

using namespace imagery;

namespace
{

// Joins the segments of an entry's path with " / " and compares the result to the whole argument.
// The argument must therefore give every level, with access-key ampersands exactly as stored.
// Returns the first match, or nullptr if there is none.
const CatalogueEntry* byPath(const QString& path)
{
    for (const CatalogueEntry& e : catalogue())
        if (e.path.join(" / ") == path) return &e;
    return nullptr;
}

// Records, with each message, whether the image window was on screen at the time.
struct WindowAwareDialogs : platform::RecordingDialogs {
    // When unset, messages are logged without the window marker.
    std::function<bool()> windowShown;
    // Replaces the recorded line with one that adds " [window shown]" if the window was visible
    // when the message arrived.
    void message(const QString& text) override
    {
        log << QStringLiteral("message: ") + text +
                   (windowShown && windowShown() ? " [window shown]" : "");
    }
};

} // namespace

// Covers the catalogue data, the menus built from it, entry behaviour inside a context, and the
// program run as a separate process.
class TestCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void countsAndRules()
    {
        // Only the image entries are counted here; notes, web pages and links are counted
        // separately below.
        const auto images = imageEntries();
        QCOMPARE(images.size(), 123);
        int jpeg = 0;
        QSet<QString> locals;
        for (const CatalogueEntry* e : images) {
            const QString lower = e->localFile.toLower();
            // The boolean adds 0 or 1, so jpeg ends up as the number of .jpg and .jpeg files.
            jpeg += lower.endsWith(".jpg") || lower.endsWith(".jpeg");
            QVERIFY2(lower.endsWith(".jpg") || lower.endsWith(".jpeg") || lower.endsWith(".gif"),
                     qPrintable(e->localFile));
            QVERIFY2(e->title.startsWith("Skyglass - "), qPrintable(e->title));
            // Uses a fresh Endpoints object rather than instance(), so the provider must have a
            // base address by default, not only through a test override.
            QVERIFY2(!net::Endpoints().base(e->provider).isEmpty(),
                     qPrintable(e->provider)); // a known party
            QVERIFY2(e->source.startsWith('/'), qPrintable(e->source));
            locals << e->localFile;
            // Weather-cam entries must carry the longer title prefix, not just "Skyglass - ".
            if (e->path.contains("&Weather Cams"))
                QVERIFY2(e->title.startsWith("Skyglass - Weather Cam - "), qPrintable(e->title));
        }
        QCOMPARE(jpeg, 34);
        // A set as large as the entry count means no two image entries share a local file.
        QCOMPARE(locals.size(), 123); // one command per local file
        int notes = 0, webs = 0, links = 0;
        // This loop runs over the whole catalogue, not only the image entries.
        for (const CatalogueEntry& e : catalogue()) {
            notes += e.kind == CatalogueEntry::Kind::Note;
            webs += e.kind == CatalogueEntry::Kind::Web;
            links += e.kind == CatalogueEntry::Kind::Link;
        }
        QCOMPARE(notes, 1);
        QCOMPARE(webs, 3);
        QCOMPARE(links, 3);
    }

    void tellingRows_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("provider");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("local");
        QTest::addColumn<QString>("title");
        // R and S are path prefixes for radar and satellite entries, and G nests one level further
        // under S.
        const QString R = "&Images / &Radar Images / ", S = "&Images / &Satellite Images / ";
        const QString G = S + "GMS-5   more -> / ";
        auto row = [](const QString& p, const char* prov, const char* src, const char* local,
                      const char* title) {
            // The path doubles as the row name, so a failure names the entry.
            QTest::newRow(qPrintable(p)) << p << prov << src << local << title;
        };
        row(R + "&2 - US Radar Image - Purdue", "purdue", "/radar/rad_comp.gif", "rad_comp.gif",
            "Skyglass - US Radar Image - Purdue University");
        // In paths, && is a literal ampersand in the menu text. Titles are compared character for
        // character, so "&" and "&&" in the expected titles must match what each entry stores.
        row(R + "&1 - US MDR Radar - Texas A&&M", "tamu", "/mcsat/mcimages/MDR/MDR.GIF", "MDR.gif",
            "Skyglass - US MDR Radar Image - Texas A&M University");
        row(R + "&3 - US Radar Image - WeatherBank", "weatherbank", "/free/hrad/hr00us.gif",
            "hr00us.gif", "Skyglass - US Radar Image - WeatherBank, Inc.");
        row(R + "&Animated - US Last 12 hours", "plymouth", "/psc_usrad_an12.gif",
            "psc_usrad_an12.gif",
            "Skyglass - Animated U.S. Last 12 hours - by Plymouth State College");
        row(S + "GMS Infrared - Australia, east Asia, west Pacific Ocean", "noaa_goes",
            "/FULLDISK/GGIR.JPG", "GGIR.JPG",
            "Skyglass - GMS Infrared satellite - Australia, east Asia, west Pacific Ocean");
        // The local file name may differ from the source in case or spelling, as it does here and
        // for the fire-danger and population rows.
        row(G + "GMS-5 - Japan and Far East Infrared", "kochi", "/FE/00Latest.jpg", "00Latest.JPG",
            "Skyglass - GMS-5 - Japan and Far East colored Infrared Image");
        row(G + "GMS-5 - China and Korea - UOW", "wollongong", "/weather/CHINC.JPG", "CHINC.JPG",
            "Skyglass - China and Korea enhanced satellite image - Univ. of Wollongong");
        row(S + "GOES-8 US Nighttime Fog/Low Cloud Images - NOAA", "noaa_sat",
            "/arad/fpdt/ltstfog/LTSTFG8.GIF", "LTSTFG8.gif",
            "Skyglass - GOES-8 US Nighttime Fog/Low Cloud - NOAA");
        row("&Images / S&olar Images / SOHO EIT fe IX (blue)", "soho", "/images/latest_eit_171.gif",
            "latest_eit_171.gif", "Skyglass - Latest SOHO EIT Fe IX 171 - NASA");
        row("&Images / U.S. &Plots / Upper Air - 500 ht/temp map", "purdue",
            "/upper_air/ua_500_comp.gif", "ua_500_comp.gif",
            "Skyglass - U.S. Upper Air Plot - 500 mb map - Purdue");
        row("&Images / &Weather Cams / Canada - Alberta, Banff - Banff Ctr. Arts", "cam_banff_arts",
            "/BanffCam/banffcam.jpeg", "banffcam.jpeg",
            "Skyglass - Weather Cam - Banff, Canada (Banff Centre for the Arts)");
        row("&Images / &Weather Cams / Texas - College Station, A&&M", "cam_tamu",
            "/webcam/view.gif", "view.gif", "Skyglass - Weather Cam - College Station - A&&M");
        row("&Images / Current Earthquakes / Current U.S. Seismicity Image", "usgs",
            "/neis/gifs/usa.gif", "usa.gif", "Skyglass - Current U.S. Seismicity - USGS");
        row("&Forecasts / US Fire Danger/Potential", "usfs_wfas", "/land/wfas/fd_cls_f.gif",
            "exp_fp_f.gif", "Skyglass - Current US Fire Danger - USDA/WFAS/NFDRS");
        row("&Forecasts / &1 - 10-day Temperature Outlook / &1 - Africa", "iges", "/pix/temp10.gif",
            "temp10.gif", "Skyglass - 10-Day Outlook for Africa");
        row("&Forecasts / &2 - 10-day Precipitation Outlook / &1 - Africa", "iges",
            "/pix/prec10.gif", "prec10.gif", "Skyglass - 10-Day Precipitation Outlook for Africa");
        row("&Forecasts / &2 - 10-day Precipitation Outlook / &3 - Canada && Alaska", "iges",
            "/pix/prec2.gif", "prec2.gif",
            "Skyglass - 10-Day Precipitation Outlook for Canada && Alaska");
        row("&Forecasts / &3 - 1 and 3-month US Temper. && Precip. Outlook", "noaa_cpc",
            "/products/predictions/multi_season/13_seasonal_outlooks/color/page2.gif", "page2.gif",
            "Skyglass - 1 and 3-Month US Temperature & Precipitation Outlook");
        row("&Reports / USDA Reports / Crop Timetables - Soybeans, Rice, S-Wheat", "usda",
            "/nass/graphics/cwtable7.gif", "cwtable7.gif",
            "Skyglass - Crop Timetables - Soybeans, Rice, Spring Wheat - USDA");
        // Script-generated sources still need a local file with a picture extension.
        row("&Reports / Current World Population...", "census", "/cgi-bin/ipc/pcwgif", "pcwgif.gif",
            "Skyglass - Current World Population");
        row("&Reports / Current US Population...", "census", "/cgi-bin/pcugifd.pl?1", "pcugif.gif",
            "Skyglass - Current US Population");
    }
    void tellingRows()
    {
        QFETCH(QString, path);
        const CatalogueEntry* e = byPath(path);
        QVERIFY2(e, qPrintable(path));
        QCOMPARE(e->kind, CatalogueEntry::Kind::Image);
        // QTEST compares the value with the column of the given name in the current row.
        QTEST(e->provider, "provider");
        QTEST(e->source, "source");
        QTEST(e->localFile, "local");
        QTEST(e->title, "title");
    }

    void menusFromTheCatalogue()
    {
        TestEnv env;
        context::AppContext ctx;
        // Menus are added in this order, and the top-level order checked below follows it.
        app::addLeadingMenus(ctx.menus());
        registerCommands(ctx);
        addCatalogueMenus(ctx.menus());
        app::addHelpMenu(ctx.menus());
        QMenuBar bar;
        app::buildMenuBar(&bar, ctx);
        QStringList tops;
        for (QAction* a : bar.actions())
            tops << a->text();
        QCOMPARE(tops, QStringList({"&Options", "&Get Stats", "&Images", "&Forecasts", "&Reports",
                                    "&Help"}));
        // Five user weather-cam slots exist but are hidden, and each sits under the Weather Cams
        // menu.
        for (int i = 1; i <= 5; ++i) {
            QAction* cam = ctx.menus().action(QStringLiteral("mnuUserCam%1").arg(i));
            QVERIFY(cam && !cam->isVisible());
            QCOMPARE(cam->parent()->property("title").toString(), QString("&Weather Cams"));
        }
        QVERIFY(!ctx.menus().action("LocalTVStationRadars1")->isVisible());
        QVERIFY(ctx.menus().action("StateLevelRadarNEW1")->isVisible());
        // Every entry's command exists or belongs to a subsystem named for it.
        for (const CatalogueEntry& e : catalogue()) {
            const QString c = e.command();
            // Entries without a command are skipped.
            if (c.isEmpty()) continue;
            // A command must either be registered or carry a "report:" or "web:" prefix.
            QVERIFY2(ctx.commands().has(c) || c.startsWith("report:") || c.startsWith("web:"),
                     qPrintable(c));
        }
        // The radar menu in its order, separator included.
        QMenu* radar = bar.actions()[2]->menu()->actions()[0]->menu();
        QStringList captions;
        for (QAction* a : radar->actions())
            captions << (a->isSeparator() ? "-" : a->text());
        QCOMPARE(captions,
                 QStringList({"&State && Regional Radar - NEW!", "&1 - US MDR Radar - Texas A&&M",
                              "&1 - US RCM Radar Image - NOAA/NWS", "&2 - US Radar Image - Purdue",
                              "&3 - US Radar Image - Yahoo", "&3 - US Radar Image - WeatherBank",
                              "-", "&4 - US Frontal Positions - Purdue",
                              "&5 - US Monthly Precipitation - Purdue",
                              "&6 - US Surface Data Plot - Purdue",
                              "&7 - N.A. Surface Temperature Contour",
                              "&Animated - US Last 12 hours", "Local TV Station Radars..."}));
    }

    // White background and no maximize button last one image; a chosen entry reuses an open
    // window; a note comes after the window is shown.
    void entryOptionsAndNotes()
    {
        ImageryFixture f;
        // This inner ScopedDialogs takes over from the fixture's recorder for the rest of the
        // slot, so the log checked below is this object's own.
        WindowAwareDialogs dialogs;
        platform::ScopedDialogs guard(&dialogs);
        // Every request gets the same two-frame GIF, padded to at least 900 bytes.
        f.server.setHandler([](const QByteArray&, const QByteArray&) {
            return LoopbackHttpServer::Reply::ok(padded(testGif(2), 900), true, "image/gif");
        });
        TfrmImage& w = imageWindow(f.ctx);
        dialogs.windowShown = [&w] { return w.isVisible(); };

        // This entry is the one listed with the white,nomax options.
        QVERIFY(runImageEntry(f.ctx, *byPath("&Reports / Current US Population...")));
        QVERIFY(w.isVisible());
        QCOMPARE(w.windowColour(), QColor(Qt::white));
        QVERIFY(!w.hasMaximizeButton());
        // Chosen while the window is open: the same window, title and picture replaced.
        QVERIFY(runImageEntry(
            f.ctx, *byPath("&Images / Current Earthquakes / Current U.S. Seismicity Image")));
        // The open window was reused, with its title and the state's image file both replaced.
        QCOMPARE(w.title(), QString("Skyglass - Current U.S. Seismicity - USGS"));
        QCOMPARE(f.ctx.state.image_file, QString("usa.gif"));
        // Closing the window restores the maximize button and the black background, and removes
        // the downloaded file.
        w.close();
        QVERIFY(w.hasMaximizeButton());
        QCOMPARE(w.windowColour(), QColor(Qt::black));
        QVERIFY(!QFile::exists(f.localFile("usa.gif")));

        QVERIFY(runImageEntry(f.ctx,
                              *byPath("&Images / &Radar Images / &Animated - US Last 12 hours")));
        // The animated entry turns animation on, and closing the window turns it off again.
        QVERIFY(w.animate());
        QCOMPARE(w.windowColour(), QColor(Qt::black));
        w.close();
        QVERIFY(!w.animate());

        dialogs.log.clear();
        QVERIFY(runImageEntry(f.ctx, *byPath("&Forecasts / &4 - 12-month US Temperature Outlook")));
        // The note is logged once, and the marker shows the window was already visible when it
        // came.
        QCOMPARE(
            dialogs.log,
            QStringList{"message: Note: The letters above the purple bars indicate the respective "
                        "months. [window shown]"});
    }

    void noteWebAndLinkEntries()
    {
        ImageryFixture f;
        QList<QUrl> opened;
        // setUrlOpener returns the previous opener, which is put back at the end of the slot.
        const UrlOpener previous = setUrlOpener([&opened](const QUrl& u) { opened << u; });
        registerCommands(f.ctx);
        f.server.on("/ski/", LoopbackHttpServer::Reply::ok("<html>snow</html>"));
        auto run = [&](const QString& path) {
            // Runs the command that the named entry carries.
            QVERIFY(f.ctx.commands().run(byPath(path)->command()));
        };

        run("&Images / U.S. &Plots /    - about the 300mb Wind Speeds");
        QCOMPARE(f.dialogs.messages().size(), 1);
        // A note entry shows its text in an about box.
        QVERIFY(f.dialogs.messages()[0].startsWith(
            "About box: 300 mb Wind Speeds\r\nThis is a contour plot"));
        QVERIFY(f.dialogs.messages()[0].endsWith("strong precipitation producing system."));

        run("&Images / U.S. &Plots /    - how to read Constant Plots");
        run("&Images / &Satellite Images /      - details about the above image...");
        run("&Reports / Ski Reports...");
        // The two web entries open server pages with their fragments kept, and the link entry
        // opens the ski page.
        QCOMPARE(opened, QList<QUrl>({QUrl(f.server.url("/upper_air/details.html#height")),
                                      QUrl(f.server.url("/arad/fpdt/fog.html#more")),
                                      QUrl(f.server.url("/ski/"))}));
        // The ski request carries the Referer header shown here.
        QVERIFY(f.server.lastRequest().contains(
            "\r\nReferer: Skyglass_by_Brightfold-ski_reports_link\r\n"));
        // Following the link leaves the client in its normal mode with an empty body.
        QVERIFY(!f.ctx.client().InputFileMode);
        QVERIFY(f.ctx.client().Body.isEmpty());

        // A site that cannot be reached still opens in the browser.
        net::Endpoints::instance().set(
            "flight", QStringLiteral("http://127.0.0.1:%1").arg(closedLoopbackPort()));
        run("&Reports / Airport and Flight Details...");
        // The unreachable site is still handed to the opener, and no error is reported.
        QCOMPARE(opened.size(), 4);
        QVERIFY(f.dialogs.log.filter("error").isEmpty());
        setUrlOpener(previous);
    }

    // The whole program: a click on a catalogue entry of the main window's menu shows its
    // picture from the sample service, and the main window goes down while it is shown.
    void menuClickInTheProgram()
    {
        TestEnv env;
        platform::RecordingDialogs rec;
        platform::ScopedDialogs guard(&rec);
        sample::SampleServiceThread service;
        net::Endpoints::instance().setAll(service.baseUrl());
        {
            app::SkyglassApp sg;
            sg.start();
            QAction* entry = nullptr;
            // The entry is found by its caption; if several actions match, the last one found is
            // used.
            for (QAction* a : sg.Form1()->findChildren<QAction*>())
                if (a->text() == "SOHO EIT fe XII (green)") entry = a;
            QVERIFY(entry);
            entry->trigger();
            TfrmImage* w = sg.context().existingWindow<TfrmImage>();
            QVERIFY(w && w->isVisible());
            QCOMPARE(w->title(), QString("Skyglass - Latest SOHO EIT Fe XII 195 - NASA"));
            // QTRY_VERIFY keeps checking until the condition holds or the wait runs out, because
            // minimizing and restoring happen asynchronously.
            QTRY_VERIFY(sg.Form1()->isMinimized());
            w->close();
            QTRY_VERIFY(!sg.Form1()->isMinimized());
            QVERIFY(rec.log.filter("error").isEmpty());
        }
        net::Endpoints::instance().reset();
    }

    void captionLookup()
    {
        // Single & characters are removed and && becomes &.
        QCOMPARE(withoutAccessKeys("&1 - US MDR Radar - Texas A&&M"),
                 QString("1 - US MDR Radar - Texas A&M"));
        QCOMPARE(findImageEntry("2 - US Radar Image - Purdue")->localFile, QString("rad_comp.gif"));
        // The lookup gives the same result with or without access keys.
        QCOMPARE(findImageEntry("&2 - US Radar Image - Purdue")->localFile,
                 QString("rad_comp.gif"));
        // A path that starts below the top menu bar also resolves.
        QCOMPARE(
            findImageEntry("Forecasts / 2 - 10-day Precipitation Outlook / 1 - Africa")->localFile,
            QString("prec10.gif"));
        // State & Regional Radar opens a window rather than an image, so it is not an image entry.
        QVERIFY(!findImageEntry("&State && Regional Radar - NEW!")); // a window entry
    }

    void listImagesAsTheProgram()
    {
        QProcess p;
        p.start(SKYGLASS_EXE, {"--list-images"});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 0);
        const QStringList lines =
            QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        // The program prints one line per image entry.
        QCOMPARE(lines.size(), 123);
        // The tab-separated fields are path, provider, source, local file, title and options. The
        // options field is empty for entries that have none.
        QVERIFY(lines.contains(
            "&Images / &Radar Images / &3 - US Radar Image - WeatherBank\tweatherbank\t"
            "/free/hrad/hr00us.gif\thr00us.gif\tSkyglass - US Radar Image - WeatherBank, "
            "Inc.\tframe2"));
        QVERIFY(lines.contains(
            "&Reports / Current US Population...\tcensus\t/cgi-bin/pcugifd.pl?1\tpcugif.gif\t"
            "Skyglass - Current US Population\twhite,nomax"));
        QVERIFY(lines.contains(
            "&Images / &Radar Images / &2 - US Radar Image - Purdue\tpurdue\t/radar/rad_comp.gif\t"
            "rad_comp.gif\tSkyglass - US Radar Image - Purdue University\t"));
    }

    // The terminal mode against the sample service: the served picture comes back as PNG.
    void imageAsTheProgram_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("title");
        QTest::newRow("Purdue") << "2 - US Radar Image - Purdue"
                                << "Skyglass - US Radar Image - Purdue University";
        QTest::newRow("WeatherBank") << "&3 - US Radar Image - WeatherBank"
                                     << "Skyglass - US Radar Image - WeatherBank, Inc.";
        QTest::newRow("JPEG cam")
            << "Canada - Alberta, Banff - Banff Ctr. Arts"
            << "Skyglass - Weather Cam - Banff, Canada (Banff Centre for the Arts)";
    }
    void imageAsTheProgram()
    {
        QFETCH(QString, caption);
        QFETCH(QString, title);
        TestEnv env;
        sample::SampleServiceThread service;
        QTemporaryDir dir;
        // The endpoints file sets "all" to the sample service, so every party resolves to it.
        QFile endpoints(dir.filePath("endpoints.ini"));
        QVERIFY(endpoints.open(QIODevice::WriteOnly));
        endpoints.write("[Endpoints]\nall=" + service.baseUrl().toLatin1() + "\n");
        endpoints.close();
        QProcess p;
        p.start(SKYGLASS_EXE, {"--image", caption, "--output", dir.filePath("out.png"),
                               "--endpoints", endpoints.fileName()});
        QVERIFY(p.waitForFinished(60000));
        const QString err = QString::fromUtf8(p.readAllStandardError());
        QVERIFY2(p.exitCode() == 0, qPrintable(err));
        // Standard output holds only the entry's title; the progress text goes to standard error.
        QCOMPARE(QString::fromUtf8(p.readAllStandardOutput()).trimmed(), title);
        const QImage png(dir.filePath("out.png"));
        QVERIFY(!png.isNull());
        QVERIFY(png.width() >= 400);
        QVERIFY(err.contains("Image retrieved..."));
        // The downloaded copy is not left behind.
        QVERIFY(QDir(env.root() + "/xdg_cache_home/Skyglass").entryList(QDir::Files).isEmpty());
    }

    // Every catalogue path has its picture in the sample service, in the entry's format; the
    // loops have a second frame that differs from the first.
    void samplePicturesForEveryEntry()
    {
        TestEnv env;
        context::AppContext ctx;
        // The window is used only to decode pictures and is never shown.
        TfrmImage w(ctx);
        sample::SampleService service;
        QTemporaryDir dir;
        for (const CatalogueEntry* e : imageEntries()) {
            const QByteArray reply = service.respond(e->source.toLatin1());
            QVERIFY2(reply.startsWith("HTTP/1.0 200 OK\r\n"), qPrintable(e->source));
            // The body starts after the blank line that ends the HTTP headers.
            const QByteArray body = reply.mid(reply.indexOf("\r\n\r\n") + 4);
            QVERIFY2(body.size() >= 500, qPrintable(e->source));
            QFile file(dir.filePath(e->localFile));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(body);
            file.close();
            if (pictureTypeFor(e->localFile) == PictureType::Gif) {
                w.showGifControl();
                w.loadGif(file.fileName());
                // Entries with animate or frame2 need a second frame whose pixels differ from the
                // first.
                if (e->has("animate") || e->has("frame2")) {
                    QVERIFY2(w.frameCount() >= 2, qPrintable(e->source));
                    const QImage first = w.shownPicture();
                    w.setCurrentFrame(2);
                    QVERIFY2(w.shownPicture() != first, qPrintable(e->source));
                }
            } else {
                // Pictures that are not GIFs must load as still images.
                QVERIFY2(!loadStillPicture(file.fileName()).isNull(), qPrintable(e->source));
            }
        }
        // The state and regional radars, and the older Purdue composite (always full size).
        for (const QByteArray& path : {QByteArray("/assets/images/wbank/CT_radar.GIF"),
                                       QByteArray("/assets/images/wbank/R3_radar.GIF"),
                                       QByteArray("/radar/previous/rad_comp-2.gif")}) {
            const QByteArray reply = service.respond(path);
            QVERIFY2(reply.startsWith("HTTP/1.0 200 OK\r\n"), path.constData());
            QVERIFY(reply.size() > 10000);
        }
        // A path missing its part before "_radar.GIF" is not served.
        QVERIFY(service.respond("/assets/images/wbank/_radar.GIF").startsWith("HTTP/1.0 404"));
    }

    void imageWithUnknownCaption()
    {
        QProcess p;
        p.start(SKYGLASS_EXE, {"--image", "No Such Picture"});
        QVERIFY(p.waitForFinished(30000));
        // An unknown caption makes the program exit with code 3.
        QCOMPARE(p.exitCode(), 3);
    }
};

QTEST_MAIN(TestCatalogue)
#include "test_catalogue.moc"

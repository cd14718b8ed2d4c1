// The location chooser in the real program's windows, offscreen, against the sample service's
// pages on 127.0.0.1: the selection checks and their messages, OK end to end for a place
// outside the US, a US city and ZIP codes, Find and Next, and the window's life from the menu.

#include "sample_fixture.h"

#include "app/form1.h"
#include "app/please_wait.h"
#include "app/skyglass_app.h"
#include "conditions/parse_conditions.h"
#include "context/app_context.h"
#include "locations/catalogue.h"
#include "locations/location_form.h"
#include "locations/location_tree_model.h"
#include "locations/presets.h"
#include "net/http_client.h"
#include "platform/dialogs.h"
#include "running_program.h"
#include "settings/settings_store.h"
#include "test_env.h"
#include "text/cut.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QtTest>

using locations::TfrmLocation;

namespace
{

const QString kCounterTarget = QStringLiteral("/assets/SkyglassCount.txt");

// The node reached by following `path` from the root's children ("Africa", "Kenya", ...).
int nodeAt(const QList<locations::TreeNode>& tree, const QStringList& path)
{
    int node = 0;
    for (const QString& name : path) {
        int next = -1;
        for (const int child : tree[node].children)
            if (tree[child].text == name) next = child;
        if (next < 0) return -1;
        node = next;
    }
    return node;
}

QString notFound(const QString& sorry, const QString& text)
{
    return sorry + '"' + text + '"' +
           " was not found. Please try to find it in the treeview.  If you still cannot find "
           "your location, please e-mail me and I'll see if I can add it for you.";
}

} // namespace

class TestChooser : public QObject
{
    Q_OBJECT

    // Empty settings and the sample service, in place before the program starts.
    struct Surroundings {
        TestEnv env;
        SampleBehindLoopback service;
    };
    // The whole program against the sample service, with the chooser opened from its menu.
    struct Program : Surroundings, RunningProgram {
        TfrmLocation& open()
        {
            f->menuAction("mnuChooseLocation")->trigger();
            TfrmLocation* w = sg.context().existingWindow<TfrmLocation>();
            Q_ASSERT(w);
            return *w;
        }
        int node(const QStringList& path) const
        {
            return nodeAt(locations::Catalogue::builtIn().tree(), path);
        }
        // Clicks the node in the tree, as a user does once it is scrolled into view.
        void click(TfrmLocation& w, const QStringList& path)
        {
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            const QModelIndex index = w.tree().indexOfNode(node(path));
            w.findChild<QTreeView*>("TreeView1")->scrollTo(index);
            QTest::mouseClick(w.findChild<QTreeView*>("TreeView1")->viewport(), Qt::LeftButton, {},
                              w.findChild<QTreeView*>("TreeView1")->visualRect(index).center());
            QCOMPARE(w.selectedNode(), node(path));
        }
    };

private slots:
    void init() { qputenv("SKYGLASS_NOW", "2026-03-14T10:30:00"); }
    void cleanup() { qunsetenv("SKYGLASS_NOW"); }

    // A node above the cities stops OK with its message and the warning beep; the chooser stays
    // open, nothing is fetched, and the walk up the tree leaves nothing selected.
    void selectionAboveCities_data()
    {
        QTest::addColumn<QStringList>("path");
        QTest::addColumn<QString>("message");
        QTest::newRow("root") << QStringList{} << "Error - please select a Continent.";
        QTest::newRow("area") << QStringList{"Africa"} << "Error - please select a Country.";
        QTest::newRow("country") << QStringList{"Africa", "Kenya"}
                                 << "Error - please select a State.";
        QTest::newRow("US country")
            << QStringList{"North America", "United States"} << "Error - please select a State.";
    }
    void selectionAboveCities()
    {
        QFETCH(QStringList, path);
        QFETCH(QString, message);
        Program p;
        TfrmLocation& w = p.open();
        p.click(w, path);
        w.findChild<QPushButton*>("btnOkay")->click();
        QCOMPARE(p.rec.log, QStringList({"beep", "message: " + message}));
        QVERIFY(w.isVisible());
        QCOMPARE(w.selectedNode(), -1);
        QVERIFY(p.service.targets().isEmpty());
    }

    // Nothing selected and no ZIP code: both messages, and the chooser comes back.
    void nothingChosen()
    {
        Program p;
        TfrmLocation& w = p.open();
        w.findChild<QPushButton*>("btnOkay")->click();
        QCOMPARE(p.rec.log,
                 QStringList({"message: Error - parsing pathStr.", "beep",
                              "message: Please select your location for weather conditions."}));
        QVERIFY(w.isVisible());
        QVERIFY(p.service.targets().isEmpty());
    }

    // A US state node is three parts deep, so it is read as a city named after the state in a
    // country named "United States": no station list, and the chooser closes.
    void stateNodeIsNoCity()
    {
        Program p;
        TfrmLocation& w = p.open();
        p.click(w, {"North America", "United States", "Alabama"});
        w.findChild<QPushButton*>("btnOkay")->click();
        QCOMPARE(p.rec.messages(),
                 QStringList({"Sorry, this foreign country info is not added yet...North America",
                              "Error - Invalid station:"}));
        QVERIFY(!w.isVisible());
        QCOMPARE(p.service.targets(), QStringList{kCounterTarget});
    }

    // OK fetches the page of the choice, shows it in the main window, remembers the place as a
    // preset and names it in the caption. The key remembered leads back to the same page.
    void okFetchesAndRemembers_data()
    {
        QTest::addColumn<QStringList>("path");
        QTest::addColumn<QString>("zip");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("key");
        QTest::newRow("city in Kenya") << QStringList{"Africa", "Kenya", "Eldoret"} << ""
                                       << "/global/stations/63686.html"
                                       << "Eldoret, Kenya (O)";
        QTest::newRow("province city")
            << QStringList{"North America", "Canada", "Alberta", "Calgary"} << ""
            << "/global/stations/71877.html"
            << "Calgary, Alberta (O)";
        QTest::newRow("US city") << QStringList{"North America", "United States", "Alabama",
                                                "Muscle_Shoals"}
                                 << ""
                                 << "/US/AL/Muscle_Shoals.html"
                                 << "Muscle_Shoals, AL";
        QTest::newRow("ZIP") << QStringList() << "02134"
                             << "/cgi-bin/findweather/getForecast?query=02134"
                             << "02134 - Boston, MA";
        QTest::newRow("ZIP over a selection")
            << QStringList{"Africa", "Kenya", "Eldoret"} << "60601"
            << "/cgi-bin/findweather/getForecast?query=60601"
            << "60601 - Chicago, IL";
        QTest::newRow("ZIP of a prefix") << QStringList() << "35660"
                                         << "/cgi-bin/findweather/getForecast?query=35660"
                                         << "35660 - Birmingham, AL";
    }
    void okFetchesAndRemembers()
    {
        QFETCH(QStringList, path);
        QFETCH(QString, zip);
        QFETCH(QString, target);
        QFETCH(QString, key);
        Program p;
        TfrmLocation& w = p.open();
        if (!path.isEmpty()) p.click(w, path);
        QTest::keyClicks(w.findChild<QLineEdit*>("txtzipcode"), zip);
        w.findChild<QPushButton*>("btnOkay")->click();

        QCOMPARE(p.service.targets(), QStringList({target, kCounterTarget}));
        QVERIFY(p.service.server.requests().first().contains(
            "\r\nReferer: Skyglass_by_Brightfold\r\n"));
        QCOMPARE(p.rec.log, QStringList{"message: Location added to Get_Stats presets: " + key});
        QCOMPARE(locations::presetKeys(), QStringList{key});
        QCOMPARE(p.f->windowTitle(), "Skyglass - " + key);
        QVERIFY(!p.f->panel->lblTemp2->text().isEmpty());
        QVERIFY(p.f->statusPanel1->text().isEmpty());
        QVERIFY(!w.isVisible());
        QCOMPARE(w.selectedNode(), -1);
        QCOMPARE("/" + locations::resolveLocationKey(key).path, target);

        // The preset entry fetches the same page again.
        p.rec.log.clear();
        p.f->menuAction("mnuViewstats0")->trigger();
        QCOMPARE(p.service.targets().last(), target);
        QCOMPARE(p.f->windowTitle(), "Skyglass - " + key);
        QVERIFY(p.rec.log.isEmpty());
    }

    // The server has no page for the choice: the message, nothing remembered, chooser closed.
    void pageMissing()
    {
        Program p;
        TfrmLocation& w = p.open();
        QTest::keyClicks(w.findChild<QLineEdit*>("txtzipcode"), "00001");
        w.findChild<QPushButton*>("btnOkay")->click();
        QCOMPARE(p.rec.messages(), QStringList{"Error retrieving data...(Unit_Location)"});
        QVERIFY(locations::presetKeys().isEmpty());
        QCOMPARE(p.f->windowTitle(), QString("Skyglass"));
        QVERIFY(!w.isVisible());
        QCOMPARE(p.service.targets().last(), kCounterTarget);
    }

    // A place whose name a path cannot carry as it stands is requested percent-encoded.
    void okEncodesThePath()
    {
        const locations::Catalogue catalogue = locations::Catalogue::fromTexts(
            "Continent\n\tNorth America\n\t\tUnited States\n\t\t\tAlabama\n"
            "\t\t\t\tSaint Mary's #2\n",
            {}, {}, "state\tcode\nAlabama\tAL\n", {});
        Program p;
        TfrmLocation& w = p.open();
        w.setCatalogue(catalogue);
        QCOMPARE(w.tree().nodeText(4), QString("Saint Mary's #2"));
        w.selectNode(4);
        w.findChild<QPushButton*>("btnOkay")->click();
        QCOMPARE(p.service.targets(),
                 QStringList({"/US/AL/Saint%20Mary%27s%20%232.html", kCounterTarget}));
        QCOMPARE(p.rec.messages(),
                 QStringList{"Location added to Get_Stats presets: Saint Mary's #2, AL"});
        QVERIFY(!w.isVisible());
    }

    // A short ZIP code is used after its warning; a ZIP box takes nothing but digits.
    void shortAndForeignZip()
    {
        Program p;
        TfrmLocation& w = p.open();
        QTest::keyClicks(w.findChild<QLineEdit*>("txtzipcode"), "0a2b1-3 4&5");
        QCOMPARE(w.findChild<QLineEdit*>("txtzipcode")->text(), QString("02134"));
        w.findChild<QLineEdit*>("txtzipcode")->setText("021");
        w.findChild<QPushButton*>("btnOkay")->click();
        QCOMPARE(p.rec.messages(), QStringList({"Error - parsing pathStr.",
                                                "Error retrieving data...(Unit_Location)"}));
        QCOMPARE(p.service.targets().first(),
                 QString("/cgi-bin/findweather/getForecast?query=021"));
    }

    // The server cannot be reached: the client's error ends OK with the chooser hidden.
    void serverRefused()
    {
        Program p;
        net::Endpoints::instance().setAll("http://127.0.0.1:" +
                                          QString::number(closedLoopbackPort()));
        TfrmLocation& w = p.open();
        w.selectNode(p.node({"Africa", "Kenya", "Eldoret"}));
        w.findChild<QPushButton*>("btnOkay")->click();
        QCOMPARE(p.rec.log.size(), 1);
        QVERIFY2(p.rec.log.first().startsWith("error: "), qPrintable(p.rec.log.first()));
        QVERIFY(!w.isVisible());
        QVERIFY(locations::presetKeys().isEmpty());
    }

    void findIsWholeTextWithoutCase_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("found"); // empty: not found
        QTest::newRow("lower case") << "muscle_shoals"
                                    << "Muscle_Shoals";
        QTest::newRow("blank for _") << "muscle shoals"
                                     << "";
        QTest::newRow("part of a name") << "Muscle"
                                        << "";
        QTest::newRow("trailing blank") << "Eldoret "
                                        << "";
        QTest::newRow("country") << "KENYA"
                                 << "Kenya";
        QTest::newRow("root is skipped") << "continent"
                                         << "";
    }
    void findIsWholeTextWithoutCase()
    {
        QFETCH(QString, typed);
        QFETCH(QString, found);
        Program p;
        TfrmLocation& w = p.open();
        w.findChild<QLineEdit*>("txtSearchfor")->setText(typed);
        w.findChild<QPushButton*>("btnSearchGo")->click();
        if (found.isEmpty()) {
            QCOMPARE(p.rec.messages(), QStringList{notFound("Sorry, ", typed)});
            QCOMPARE(w.selectedNode(), -1);
            QCOMPARE(w.searchPosition(), 0);
            return;
        }
        QCOMPARE(p.rec.messages(), QStringList{"found it!"});
        const int node = w.selectedNode();
        QCOMPARE(w.tree().nodeText(node), found);
        QCOMPARE(w.searchPosition(), node);
        // Shown: every node above it is expanded.
        for (int up = w.tree().parentNode(node); up >= 0; up = w.tree().parentNode(up))
            QVERIFY(w.findChild<QTreeView*>("TreeView1")->isExpanded(w.tree().indexOfNode(up)));
    }

    // Next walks the later matches in stored order, then says so; Find starts over.
    void nextWalksEveryMatch()
    {
        Program p;
        TfrmLocation& w = p.open();
        QList<int> matches;
        for (int i = 1; i < w.tree().nodeCount(); ++i)
            if (w.tree().nodeText(i) == "Richmond") matches << i;
        QCOMPARE(matches.size(), 3);

        w.findChild<QLineEdit*>("txtSearchfor")->setText("richmond");
        w.findChild<QPushButton*>("btnSearchGo")->click();
        QList<int> walked{w.selectedNode()};
        for (int i = 1; i < matches.size(); ++i) {
            w.findChild<QPushButton*>("btnSearchNext")->click();
            walked << w.selectedNode();
            QCOMPARE(w.searchPosition(), walked.last());
        }
        QCOMPARE(walked, matches);
        w.findChild<QPushButton*>("btnSearchNext")->click();
        QCOMPARE(p.rec.messages().last(), notFound("Sorry, next ", "richmond"));
        QCOMPARE(w.searchPosition(), matches.last());
        QCOMPARE(w.selectedNode(), matches.last());

        w.findChild<QPushButton*>("btnSearchGo")->click();
        QCOMPARE(w.selectedNode(), matches.first());
    }

    // Every US city of the tree has its page, and the page's title names the city and a state
    // whose code is the state node's: the place is the one chosen.
    void everyUsCityHasItsPage()
    {
        const QList<locations::TreeNode>& tree = locations::Catalogue::builtIn().tree();
        const int us = nodeAt(tree, {"North America", "United States"});
        sample::SampleService service;
        QStringList faults;
        int cities = 0;
        for (const int state : tree[us].children) {
            const QString code = locations::stateCodeInPlace(tree[state].text);
            if (code.size() != 2) faults << tree[state].text + ": no state code";
            for (const int city : tree[state].children) {
                ++cities;
                const QString path = "/US/" + code + "/" + tree[city].text + ".html";
                const QByteArray reply = service.respond(path.toLatin1());
                const conditions::TConditions c = conditions::parse_conditions(
                    reply.mid(reply.indexOf("\r\n\r\n") + 4), false, 999);
                const QString place = c.place ? text::fromPage(*c.place) : QString();
                const locations::TitleState title = locations::stateCodeFromTitle(place);
                if (!reply.startsWith("HTTP/1.0 200 ") || title.code != code ||
                    title.city != QString(tree[city].text).replace('_', ' '))
                    faults << path + " -> " + place;
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
        QCOMPARE(cities, 583);
    }

    // Made once, on first use, behind the busy window; later uses show the same window, which
    // keeps its search position, and the count label is never added to.
    void windowLife()
    {
        Program p;
        TfrmLocation& w = p.open();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(!w.isModal());
        QVERIFY(!p.sg.frmPleaseWait()->isVisible());
        QCOMPARE(w.windowTitle(), QString("Skyglass - Choose Location"));
        const QModelIndex root = w.tree().indexOfNode(0);
        QVERIFY(w.findChild<QTreeView*>("TreeView1")->isExpanded(root));
        QVERIFY(!w.findChild<QTreeView*>("TreeView1")->isExpanded(w.tree().indexOfNode(1)));
        QCOMPARE(w.findChild<QTreeView*>("TreeView1")->model()->rowCount(root), 8);

        w.findChild<QLineEdit*>("txtSearchfor")->setText("Eldoret");
        w.findChild<QPushButton*>("btnSearchGo")->click();
        const int found = w.searchPosition();
        for (int i = 0; i < 5; ++i) {
            w.findChild<QPushButton*>("btnCancel")->click();
            QVERIFY(!w.isVisible());
            QCOMPARE(&p.open(), &w);
            QVERIFY(w.isVisible());
        }
        const QString count = QString::number(locations::Catalogue::builtIn().tree().size());
        QCOMPARE(w.findChild<QLabel*>("lblTotalitems")->text(),
                 "Total locations available above: " + count);
        QCOMPARE(w.searchPosition(), found);
        // The main window stays usable while the chooser is open.
        QVERIFY(QApplication::activeModalWidget() == nullptr);

        // Its keys: F1 opens the help, Escape closes it.
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&w, Qt::Key_F1);
        QTRY_VERIFY(p.f->findChild<QWidget*>("HelpWindow") &&
                    p.f->findChild<QWidget*>("HelpWindow")->isVisible());
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(!w.isVisible());
    }

    // Large fonts make the window larger once, not at every showing.
    void largeFontsGrowOnce()
    {
        Program p;
        settings::write_setting("Settings", "AdjustLargeFonts", "y");
        TfrmLocation& w = p.open();
        const QSize first = w.size();
        w.findChild<QPushButton*>("btnCancel")->click();
        p.open();
        QCOMPARE(w.size(), first);
    }
};

QTEST_MAIN(TestChooser)
#include "test_chooser.moc"

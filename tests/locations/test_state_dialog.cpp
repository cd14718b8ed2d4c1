// The state radar dialog: its lists, the state-over-region rule, the refusal of "None" twice,
// the radar picture requested from the maker's server, and the preferences mode.

#include "imagery/do_image.h"
#include "imagery/image_window.h"
#include "imagery/imagery.h"
#include "imagery_fixture.h"
#include "locations/select_state_dialog.h"
#include "settings/settings_store.h"

#include <QComboBox>
#include <QPushButton>
#include <QtTest>

using locations::TSelectState_dlg;

class TestStateDialog : public QObject
{
    Q_OBJECT

private slots:
    void listsInOrderWithNothingChosen()
    {
        ImageryFixture f;
        imagery::registerCommands(f.ctx);
        QVERIFY(f.ctx.commands().run("window:state-radar"));
        TSelectState_dlg& dlg = f.ctx.window<TSelectState_dlg>();
        QVERIFY(dlg.isVisible());
        QCOMPARE(dlg.windowTitle(), QString("Select Radar Area Coverage"));
        QCOMPARE(dlg.findChild<QComboBox*>("cboState")->count(), 53);
        QCOMPARE(dlg.findChild<QComboBox*>("cboState")->itemText(20), QString("CT-Massachusetts"));
        QCOMPARE(dlg.findChild<QComboBox*>("cboState")->itemText(52), QString("None"));
        QCOMPARE(dlg.findChild<QComboBox*>("cboRegion")->itemText(3),
                 QString("R3-US North Central"));
        QCOMPARE(dlg.findChild<QComboBox*>("cboRegion")->count(), 8);
        QCOMPARE(dlg.findChild<QComboBox*>("cboState")->currentIndex(), -1);
        QCOMPARE(dlg.findChild<QComboBox*>("cboRegion")->currentIndex(), -1);
    }

    void choiceRequestsTheRadar_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("region");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("shared code")
            << "CT-Massachusetts"
            << ""
            << "/assets/images/wbank/CT_radar.GIF"
            << "Skyglass - Massachusetts Radar - Courtesy of WeatherBank, Inc.";
        QTest::newRow("state over region")
            << "NT-Texas - North"
            << "R6-US Southwest"
            << "/assets/images/wbank/NT_radar.GIF"
            << "Skyglass - Texas - North Radar - Courtesy of WeatherBank, Inc.";
        QTest::newRow("region when the state is None")
            << "None"
            << "US-United States"
            << "/assets/images/wbank/US_radar.GIF"
            << "Skyglass - United States Radar - Courtesy of WeatherBank, Inc.";
        QTest::newRow("no choice at all") << ""
                                          << ""
                                          << "/assets/images/wbank/_radar.GIF"
                                          << "Skyglass -  Radar - Courtesy of WeatherBank, Inc.";
    }
    void choiceRequestsTheRadar()
    {
        QFETCH(QString, state);
        QFETCH(QString, region);
        QFETCH(QString, path);
        QFETCH(QString, title);
        ImageryFixture f;
        imagery::registerCommands(f.ctx);
        f.server.setHandler([](const QByteArray&, const QByteArray&) {
            return LoopbackHttpServer::Reply::ok(padded(testGif(3), 900), true, "image/gif");
        });
        f.ctx.commands().run("window:state-radar");
        TSelectState_dlg& dlg = f.ctx.window<TSelectState_dlg>();
        dlg.findChild<QComboBox*>("cboState")
            ->setCurrentIndex(dlg.findChild<QComboBox*>("cboState")->findText(state));
        dlg.findChild<QComboBox*>("cboRegion")
            ->setCurrentIndex(dlg.findChild<QComboBox*>("cboRegion")->findText(region));
        dlg.findChild<QPushButton*>("OKBtn")->click();
        QVERIFY(!dlg.isVisible());
        QCOMPARE(f.targets(), QStringList{path});
        imagery::TfrmImage& w = imagery::imageWindow(f.ctx);
        QCOMPARE(w.title(), title);
        QVERIFY(w.isVisible());
        QVERIFY(w.animate());
        QCOMPARE(f.ctx.state.image_file, path.mid(path.lastIndexOf('/') + 1));
    }

    void noneTwiceIsRefused()
    {
        ImageryFixture f;
        imagery::registerCommands(f.ctx);
        f.ctx.commands().run("window:state-radar");
        TSelectState_dlg& dlg = f.ctx.window<TSelectState_dlg>();
        dlg.findChild<QComboBox*>("cboState")
            ->setCurrentIndex(dlg.findChild<QComboBox*>("cboState")->findText("None"));
        dlg.findChild<QComboBox*>("cboRegion")
            ->setCurrentIndex(dlg.findChild<QComboBox*>("cboRegion")->findText("None"));
        dlg.findChild<QPushButton*>("OKBtn")->click();
        QCOMPARE(f.dialogs.log,
                 QStringList({"beep", "message: Sorry, you chose None for both selections. Please "
                                      "select a valid location."}));
        QVERIFY(dlg.isVisible());
        QVERIFY(f.server.requests().isEmpty());
    }

    void preferencesModeStoresTheChoice()
    {
        ImageryFixture f;
        imagery::registerCommands(f.ctx);
        f.ctx.commands().run("window:state-pref");
        TSelectState_dlg& dlg = f.ctx.window<TSelectState_dlg>();
        QCOMPARE(f.ctx.state.state_dialog_mode, QString("pref"));
        dlg.findChild<QComboBox*>("cboRegion")
            ->setCurrentIndex(
                dlg.findChild<QComboBox*>("cboRegion")->findText("R3-US North Central"));
        dlg.findChild<QPushButton*>("OKBtn")->click();
        QCOMPARE(settings::read_setting("Settings", "AutoWallpaper"),
                 QString("Regional/State Radar=R3"));
        QCOMPARE(f.ctx.state.state_dialog_mode, QString());
        QVERIFY(f.server.requests().isEmpty());
        QVERIFY(!dlg.isVisible());
    }
};

QTEST_MAIN(TestStateDialog)
#include "test_state_dialog.moc"

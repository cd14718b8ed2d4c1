// The General Preferences window on the offscreen platform with the real settings store in a
// temporary directory: what a showing loads (and writes), the values stored at a click, what OK
// stores and in which order it stops, Cancel, and the proxy handed to the one client.

#include "context/app_context.h"
#include "locations/select_state_dialog.h"
#include "loopback_http_server.h"
#include "net/http_client.h"
#include "net/proxy_settings.h"
#include "platform/dialogs.h"
#include "prefs/preferences_window.h"
#include "prefs/prefs_commands.h"
#include "settings/settings_store.h"
#include "test_env.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using prefs::TfrmPref;

namespace
{
QString setting(const char* name)
{
    return settings::read_setting("Settings", name);
}
QStringList items(const QComboBox* box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}
} // namespace

class TestPref : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestEnv> env;
    std::unique_ptr<context::AppContext> ctx;
    platform::RecordingDialogs dialogs;
    std::unique_ptr<platform::ScopedDialogs> dialogsGuard;

    TfrmPref& show()
    {
        ctx->commands().run("prefs:general");
        return ctx->window<TfrmPref>();
    }

private slots:
    void init()
    {
        env = std::make_unique<TestEnv>();
        ctx = std::make_unique<context::AppContext>();
        prefs::registerCommands(*ctx);
        locations::registerStateDialogCommands(*ctx);
        dialogs.log.clear();
        dialogsGuard = std::make_unique<platform::ScopedDialogs>(&dialogs);
    }
    void cleanup()
    {
        ctx.reset();
        dialogsGuard.reset();
        env.reset();
    }

    void freshStoreShowsDefaultsAndWritesNothing()
    {
        TfrmPref& pref = show();
        QVERIFY(pref.isVisible());
        QCOMPARE(pref.windowTitle(), QStringLiteral("Skyglass - Preferences"));
        QVERIFY(pref.radioYesupstat->isChecked());
        QVERIFY(pref.cboStartupLoc->isEnabled() && pref.cboAutoWallpaper->isEnabled());
        QVERIFY(pref.ckAutoWarnNo->isChecked() && !pref.ckAutoWarnYes->isChecked());
        QVERIFY(pref.radioEnglish->isChecked());
        QVERIFY(!pref.ckMinimized->isChecked() && !pref.CheckBox1->isChecked());
        QVERIFY(!pref.EditProxy->isEnabled() && !pref.txtProxyPass->isEnabled());
        QCOMPARE(pref.cboWallpaperStyles->currentText(), QStringLiteral("Tile"));
        QCOMPARE(pref.cboAutoWallpaper->currentText(), QStringLiteral("None"));
        QCOMPARE(pref.cboPauseTime->currentText(), QStringLiteral("1 second"));
        QCOMPARE(pref.cboStartupLoc->currentText(), QString());
        QCOMPARE(items(pref.cboStartupLoc), QStringList{"None"});
        QCOMPARE(items(pref.cboPauseTime).size(), 6);
        QCOMPARE(items(pref.cboWallpaperStyles),
                 QStringList({"Tile", "Center", "SizeToFit", "Choose X,Y:"}));
        // The wallpaper choices: 21, sorted without regard to letter case.
        const QStringList choices = items(pref.cboAutoWallpaper);
        QCOMPARE(choices.size(), 21);
        QStringList sorted = TfrmPref::autoWallpaperChoices();
        std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
            return a.compare(b, Qt::CaseInsensitive) < 0;
        });
        QCOMPARE(choices, sorted);
        QCOMPARE(pref.cboAutoWallpaper->maxVisibleItems(), 10);
        QVERIFY(!QFile::exists(env->settingsFile()));
        QVERIFY(dialogs.log.isEmpty());
    }

    void storedValuesShown()
    {
        env->writeSettingsFile(
            "[Settings]\nAutoUpdate=n\nStartMinimized=y\nMetric=y\nStartupLoc=Boston, MA\n"
            "PauseTime=15000\nAutoWallpaper=Regional/State Radar=CT\nWallpaperloc=5,7\n"
            "AutoWarn=y\nProxyUse=y\nProxy=proxy.example\nProxyPort=8080\n"
            "ProxyUserid=amy\nProxyPass=secret\n"
            "[Locations]\nloc0=Worcester, MA\nloc1=Albany, NY\nloc3=Skipped, VT\n");
        TfrmPref& pref = show();
        QVERIFY(pref.radioNoupstat->isChecked());
        QVERIFY(!pref.cboStartupLoc->isEnabled() && !pref.cboAutoWallpaper->isEnabled());
        QVERIFY(pref.ckMinimized->isChecked());
        QVERIFY(pref.radioMetric->isChecked());
        QCOMPARE(pref.cboStartupLoc->currentText(), QStringLiteral("Boston, MA"));
        QCOMPARE(items(pref.cboStartupLoc), QStringList({"Albany, NY", "None", "Worcester, MA"}));
        QCOMPARE(pref.cboPauseTime->currentText(), QStringLiteral("15 seconds"));
        QCOMPARE(pref.cboAutoWallpaper->currentText(), QStringLiteral("Regional/State Radar=CT"));
        QCOMPARE(pref.cboWallpaperStyles->currentText(), QStringLiteral("Choose X,Y:"));
        QCOMPARE(pref.txtXloc->text(), QStringLiteral("5"));
        QCOMPARE(pref.txtYloc->text(), QStringLiteral("7"));
        QVERIFY(pref.ckAutoWarnYes->isChecked() && !pref.ckAutoWarnNo->isChecked());
        QVERIFY(pref.CheckBox1->isChecked());
        QVERIFY(pref.EditProxy->isEnabled() && pref.txtProxyPass->isEnabled());
        QCOMPARE(pref.EditProxy->text(), QStringLiteral("proxy.example"));
        QCOMPARE(pref.EditProxyPort->text(), QStringLiteral("8080"));
        QCOMPARE(pref.txtProxyUserid->text(), QStringLiteral("amy"));
        QCOMPARE(pref.txtProxyPass->text(), QStringLiteral("secret"));

        // OK keeps the regional radar choice: the box's text names it.
        pref.btnOkay->click();
        QCOMPARE(setting("AutoWallpaper"), QStringLiteral("Regional/State Radar=CT"));
        QCOMPARE(setting("Wallpaperloc"), QStringLiteral("5,7"));
        QCOMPARE(setting("PauseTime"), QStringLiteral("15000"));
        QCOMPARE(setting("Metric"), QStringLiteral("y"));
        QVERIFY(!pref.isVisible());
    }

    // A box changed while loading runs its handler, which stores the value again in its
    // normal form; a showing that changes no box stores nothing.
    void showingNormalisesChangedBoxes()
    {
        env->writeSettingsFile("[Settings]\nAutoWarn=y\nStartMinimized=y\n");
        TfrmPref& pref = show();
        QCOMPARE(setting("AutoWarn"), QStringLiteral("y"));
        pref.close();
        env->writeSettingsFile("[Settings]\nAutoWarn=yes\nStartMinimized=maybe\n");
        show();
        QCOMPARE(setting("AutoWarn"), QString()); // "No" checked again: stored as off
        QCOMPARE(setting("StartMinimized"), QStringLiteral("n"));
    }

    void warningBoxes()
    {
        env->writeSettingsFile("[Settings]\nAutoWarn=y\n");
        TfrmPref& pref = show();
        pref.ckAutoWarnYes->click(); // unchecking "Yes" leaves both off and the value alone
        QVERIFY(!pref.ckAutoWarnYes->isChecked() && !pref.ckAutoWarnNo->isChecked());
        QCOMPARE(setting("AutoWarn"), QStringLiteral("y"));
        pref.ckAutoWarnNo->click();
        QCOMPARE(setting("AutoWarn"), QString());
        pref.ckAutoWarnYes->click();
        QVERIFY(pref.ckAutoWarnYes->isChecked() && !pref.ckAutoWarnNo->isChecked());
        QCOMPARE(setting("AutoWarn"), QStringLiteral("y"));
    }

    // Cancel closes: values stored at a click stay, nothing else is stored.
    void cancelKeepsClickedValues()
    {
        TfrmPref& pref = show();
        pref.ckMinimized->click();
        pref.ckAutoWarnYes->click();
        pref.radioMetric->click();
        pref.ckAdjustLargeFonts->click(); // shares the minimise box's handler
        pref.btnCancel->click();
        QVERIFY(!pref.isVisible());
        QCOMPARE(setting("StartMinimized"), QStringLiteral("y"));
        QCOMPARE(setting("AutoWarn"), QStringLiteral("y"));
        QCOMPARE(setting("Metric"), settings::kAbsent);
        QCOMPARE(setting("AdjustLargeFonts"), settings::kAbsent);
        // The next showing reloads from the store.
        show();
        QVERIFY(pref.radioEnglish->isChecked() && !pref.ckAdjustLargeFonts->isChecked());
    }

    void okStoresEverything()
    {
        TfrmPref& pref = show();
        pref.cboStartupLoc->setEditText("None");
        pref.cboPauseTime->setEditText("30 seconds");
        pref.cboAutoWallpaper->setEditText("Europe Satellite Image");
        pref.cboWallpaperStyles->setCurrentText("SizeToFit");
        pref.ckAdjustLargeFonts->setChecked(true);
        pref.btnOkay->click();
        // "None" is shorter than a place: the warning, and the values all the same.
        QCOMPARE(
            dialogs.messages(),
            QStringList{"Warning - you chose auto-update but didn't choose a startup location."});
        QCOMPARE(setting("AutoUpdate"), QStringLiteral("y"));
        QCOMPARE(setting("StartupLoc"), QStringLiteral("None"));
        QCOMPARE(setting("PauseTime"), QStringLiteral("30000"));
        QCOMPARE(setting("AdjustLargeFonts"), QStringLiteral("y"));
        QCOMPARE(setting("ProxyUse"), QStringLiteral("n"));
        QCOMPARE(setting("Proxy"), settings::kAbsent);
        QCOMPARE(setting("Metric"), QStringLiteral("n"));
        QCOMPARE(setting("AutoWallpaper"), QStringLiteral("Europe Satellite Image"));
        QCOMPARE(setting("Wallpaperloc"), QStringLiteral("2"));
    }

    // X and Y are whole numbers from 0 to 99999; others are pointed out and stored anyway.
    void wallpaperOffset_data()
    {
        QTest::addColumn<QString>("x");
        QTest::addColumn<QString>("y");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("messages");
        const QString xMsg =
            "Input error - you didn't enter a valid X value for Wallpaper location.";
        const QString yMsg =
            "Input error - you didn't enter a valid Y value for Wallpaper location.";
        QTest::newRow("95 and 7") << "95"
                                  << "7"
                                  << "95,7" << QStringList{};
        QTest::newRow("100 and 0") << "100"
                                   << "0"
                                   << "100,0" << QStringList{};
        QTest::newRow("blanks trimmed") << " 12 "
                                        << "  3"
                                        << "12,3" << QStringList{};
        QTest::newRow("empty X") << ""
                                 << "7"
                                 << ",7" << QStringList{xMsg};
        QTest::newRow("negative X") << "-5"
                                    << "3"
                                    << "-5,3" << QStringList{xMsg};
        QTest::newRow("letters in both") << "9a"
                                         << "y"
                                         << "9a,y" << QStringList{xMsg, yMsg};
    }
    void wallpaperOffset()
    {
        QFETCH(QString, x);
        QFETCH(QString, y);
        QFETCH(QString, stored);
        QFETCH(QStringList, messages);
        env->writeSettingsFile("[Settings]\nStartupLoc=Boston, MA\nWallpaperloc=1,1\n");
        TfrmPref& pref = show();
        pref.txtXloc->setText(x);
        pref.txtYloc->setText(y);
        pref.btnOkay->click();
        QCOMPARE(dialogs.messages(), messages);
        QCOMPARE(setting("Wallpaperloc"), stored);
        QCOMPARE(pref.txtXloc->text(), x.trimmed());
    }

    void styleChoiceSwitchesOffsetFields()
    {
        TfrmPref& pref = show();
        QVERIFY(!pref.txtXloc->isEnabled());
        pref.cboWallpaperStyles->setCurrentText("Choose X,Y:");
        emit pref.cboWallpaperStyles->activated(3);
        QVERIFY(pref.txtXloc->isEnabled() && pref.txtYloc->isEnabled());
        pref.cboWallpaperStyles->setCurrentText("Center");
        emit pref.cboWallpaperStyles->activated(1);
        QVERIFY(!pref.txtXloc->isEnabled() && !pref.txtYloc->isEnabled());
    }

    // "Regional/State Radar" opens the state dialog for the preferences: its OK stores the
    // choice at once and the box shows it; its Cancel stores nothing, and neither does OK here.
    void regionalRadarChoice_data()
    {
        QTest::addColumn<QString>("region"); // empty: the state dialog is cancelled
        QTest::addColumn<QString>("stored");
        QTest::newRow("cancelled") << ""
                                   << "Europe Satellite Image";
        QTest::newRow("R3 chosen") << "R3-US North Central"
                                   << "Regional/State Radar=R3";
    }
    void regionalRadarChoice()
    {
        QFETCH(QString, region);
        QFETCH(QString, stored);
        env->writeSettingsFile(
            "[Settings]\nStartupLoc=Boston, MA\nAutoWallpaper=Europe Satellite Image\n");
        TfrmPref& pref = show();
        const int index = pref.cboAutoWallpaper->findText("Regional/State Radar");
        pref.cboAutoWallpaper->setCurrentIndex(index);
        emit pref.cboAutoWallpaper->activated(index);
        auto* dialog = ctx->existingWindow<locations::TSelectState_dlg>();
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(ctx->state.state_dialog_mode, QStringLiteral("pref"));
        if (region.isEmpty()) {
            dialog->CancelBtn->click();
        } else {
            dialog->cboRegion->setCurrentText(region);
            dialog->OKBtn->click();
        }
        QVERIFY(!dialog->isVisible());
        QCOMPARE(setting("AutoWallpaper"), stored);
        QCOMPARE(pref.cboAutoWallpaper->currentText(),
                 region.isEmpty() ? "Regional/State Radar" : stored);
        pref.btnOkay->click();
        QCOMPARE(setting("AutoWallpaper"), stored);
        QVERIFY(dialogs.log.isEmpty());
    }

    // The large-font adjustment grows the window once, not at every showing.
    void largeFontsGrowOnce()
    {
        env->writeSettingsFile("[Settings]\nAdjustLargeFonts=y\n");
        TfrmPref& pref = show();
        const QSize first = pref.size();
        QVERIFY(first.width() >= 583 + 30 && first.height() >= 408 + 15);
        pref.close();
        show();
        QCOMPARE(pref.size(), first);
    }

    // A port that is not a number stops OK at the proxy step: what came before is stored, the
    // rest is not, and the window stays open.
    void proxyPortNotANumber()
    {
        TfrmPref& pref = show();
        pref.cboStartupLoc->setEditText("Boston, MA");
        pref.CheckBox1->click();
        QVERIFY(pref.EditProxy->isEnabled());
        pref.EditProxy->setText("proxy.example");
        pref.EditProxyPort->setText("80a");
        pref.radioMetric->setChecked(true);
        pref.btnOkay->click();
        QCOMPARE(dialogs.log, QStringList{"error: '80a' is not a valid integer value"});
        QVERIFY(pref.isVisible());
        QCOMPARE(setting("AutoUpdate"), QStringLiteral("y"));
        QCOMPARE(setting("StartupLoc"), QStringLiteral("Boston, MA"));
        QCOMPARE(setting("ProxyUse"), settings::kAbsent);
        QCOMPARE(setting("Proxy"), settings::kAbsent);
        QCOMPARE(setting("Metric"), settings::kAbsent);
        QCOMPARE(setting("Wallpaperloc"), settings::kAbsent);
    }

    // The proxy switched on takes effect at OK, and switched off stops being used at once.
    void proxyOnAndOffAtOnce()
    {
        LoopbackHttpServer proxy;
        proxy.setFallback(LoopbackHttpServer::Reply::ok("via proxy"));
        LoopbackHttpServer direct;
        direct.setFallback(LoopbackHttpServer::Reply::ok("direct"));
        net::THttpClient& client = ctx->client();

        TfrmPref& pref = show();
        pref.cboStartupLoc->setEditText("Boston, MA");
        pref.CheckBox1->click();
        pref.EditProxy->setText("127.0.0.1");
        pref.EditProxyPort->setText(QString::number(proxy.port()));
        pref.txtProxyUserid->setText("amy");
        pref.txtProxyPass->setText("secret");
        pref.btnOkay->click();
        QCOMPARE(setting("ProxyUse"), QStringLiteral("y"));
        QCOMPARE(setting("ProxyPass"), QStringLiteral("secret"));
        client.Get(direct.url("/page.html"));
        QCOMPARE(client.Body, QByteArray("via proxy"));
        QVERIFY(proxy.lastRequest().startsWith("GET " + direct.url("/page.html").toLatin1() +
                                               " HTTP/1.0"));

        show();
        QVERIFY(pref.CheckBox1->isChecked());
        pref.CheckBox1->click();
        QVERIFY(!pref.EditProxy->isEnabled());
        pref.btnOkay->click();
        QCOMPARE(setting("ProxyUse"), QStringLiteral("n"));
        client.Get(direct.url("/page.html"));
        QCOMPARE(client.Body, QByteArray("direct"));
        QVERIFY(direct.lastRequest().startsWith("GET /page.html HTTP/1.0"));
        QVERIFY(!direct.lastRequest().contains("Authorization"));
        QCOMPARE(proxy.requests().size(), 1);
    }
};

QTEST_MAIN(TestPref)
#include "test_pref.moc"

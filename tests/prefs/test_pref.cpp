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
// Reads one key from the "Settings" section of the settings store, so checks see what the window
// actually stored rather than what its widgets show.
QString setting(const char* name)
{
    return settings::read_setting("Settings", name);
}
// Collects every item text of a combo box in index order, so a whole list can be compared in one
// QCOMPARE; an empty box gives an empty list.
QStringList items(const QComboBox* box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}
} // namespace

// Each test gets a fresh TestEnv, context and dialog guard from init, and cleanup tears them down.
// No stored value or open window carries over from one test into the next.
class TestPref : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestEnv> env;
    // Owns the commands and windows. It is built after the environment and released first in
    // cleanup, before the dialog guard and the environment it was built on.
    std::unique_ptr<context::AppContext> ctx;
    // Records messages and errors raised while the guard is active, so tests compare its log, or
    // messages(), with the exact expected texts instead of showing dialogs.
    platform::RecordingDialogs dialogs;
    // While this guard lives, the recorder stands in for the platform dialogs. It is created last
    // in init, after the log is cleared.
    std::unique_ptr<platform::ScopedDialogs> dialogsGuard;

    // Opens the window the way the app does, through the "prefs:general" command, and returns the
    // context's TfrmPref. Later tests call it again and keep using their first reference, so a
    // second showing reuses the same window.
    TfrmPref& show()
    {
        ctx->commands().run("prefs:general");
        return ctx->window<TfrmPref>();
    }

private slots:
    // Order matters: the temporary store must exist before the context, and both command sets must
    // be registered before show(). The regional radar test relies on the state dialog commands.
    void init()
    {
        env = std::make_unique<TestEnv>();
        ctx = std::make_unique<context::AppContext>();
        prefs::registerCommands(*ctx);
        locations::registerStateDialogCommands(*ctx);
        // The recorder is a member that lives as long as the test object, across all tests, so its
        // log is emptied here to keep each test's expectations to its own messages.
        dialogs.log.clear();
        dialogsGuard = std::make_unique<platform::ScopedDialogs>(&dialogs);
    }
    void cleanup()
    {
        ctx.reset();
        dialogsGuard.reset();
        env.reset();
    }

    // With no settings file, the window shows its defaults. No box changes while loading, so no
    // settings file is created and no dialog appears.
    void freshStoreShowsDefaultsAndWritesNothing()
    {
        TfrmPref& pref = show();
        QVERIFY(pref.isVisible());
        QCOMPARE(pref.windowTitle(), QStringLiteral("Skyglass - Preferences"));
        // Auto-update "Yes" is the default, and with it the startup location and auto-wallpaper
        // boxes are enabled. storedValuesShown checks the reverse with AutoUpdate=n.
        QVERIFY(pref.findChild<QRadioButton*>("radioYesupstat")->isChecked());
        QVERIFY(pref.findChild<QComboBox*>("cboStartupLoc")->isEnabled() &&
                pref.findChild<QComboBox*>("cboAutoWallpaper")->isEnabled());
        QVERIFY(pref.findChild<QCheckBox*>("ckAutoWarnNo")->isChecked() &&
                !pref.findChild<QCheckBox*>("ckAutoWarnYes")->isChecked());
        QVERIFY(pref.findChild<QRadioButton*>("radioEnglish")->isChecked());
        QVERIFY(!pref.findChild<QCheckBox*>("ckMinimized")->isChecked() &&
                !pref.findChild<QCheckBox*>("CheckBox1")->isChecked());
        // The proxy fields stay disabled until the proxy box CheckBox1 is checked, as
        // proxyPortNotANumber shows.
        QVERIFY(!pref.findChild<QLineEdit*>("EditProxy")->isEnabled() &&
                !pref.findChild<QLineEdit*>("txtProxyPass")->isEnabled());
        QCOMPARE(pref.findChild<QComboBox*>("cboWallpaperStyles")->currentText(),
                 QStringLiteral("Tile"));
        QCOMPARE(pref.findChild<QComboBox*>("cboAutoWallpaper")->currentText(),
                 QStringLiteral("None"));
        QCOMPARE(pref.findChild<QComboBox*>("cboPauseTime")->currentText(),
                 QStringLiteral("1 second"));
        // The startup box lists only "None" but shows empty text, because no StartupLoc is stored.
        QCOMPARE(pref.findChild<QComboBox*>("cboStartupLoc")->currentText(), QString());
        QCOMPARE(items(pref.findChild<QComboBox*>("cboStartupLoc")), QStringList{"None"});
        // Only the number of pause choices is fixed here; their texts are checked through stored
        // values elsewhere.
        QCOMPARE(items(pref.findChild<QComboBox*>("cboPauseTime")).size(), 6);
        QCOMPARE(items(pref.findChild<QComboBox*>("cboWallpaperStyles")),
                 QStringList({"Tile", "Center", "SizeToFit", "Choose X,Y:"}));
        // The wallpaper choices: 21, sorted without regard to letter case.
        const QStringList choices = items(pref.findChild<QComboBox*>("cboAutoWallpaper"));
        QCOMPARE(choices.size(), 21);
        // The expected order comes from sorting autoWallpaperChoices case-insensitively, so the
        // box must hold that sorted order and not the list's own order.
        QStringList sorted = TfrmPref::autoWallpaperChoices();
        std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
            return a.compare(b, Qt::CaseInsensitive) < 0;
        });
        QCOMPARE(choices, sorted);
        QCOMPARE(pref.findChild<QComboBox*>("cboAutoWallpaper")->maxVisibleItems(), 10);
        // Loading defaults stores nothing, so the temporary directory still has no settings file.
        QVERIFY(!QFile::exists(env->settingsFile()));
        QVERIFY(dialogs.log.isEmpty());
    }

    void storedValuesShown()
    {
        // The Locations keys skip loc2, and loc3 ("Skipped, VT") does not appear in the box.
        // "Boston, MA" is stored but not listed, yet it still shows as the box's text.
        env->writeSettingsFile(
            "[Settings]\nAutoUpdate=n\nStartMinimized=y\nMetric=y\nStartupLoc=Boston, MA\n"
            "PauseTime=15000\nAutoWallpaper=Regional/State Radar=CT\nWallpaperloc=5,7\n"
            "AutoWarn=y\nProxyUse=y\nProxy=proxy.example\nProxyPort=8080\n"
            "ProxyUserid=amy\nProxyPass=secret\n"
            "[Locations]\nloc0=Worcester, MA\nloc1=Albany, NY\nloc3=Skipped, VT\n");
        TfrmPref& pref = show();
        QVERIFY(pref.findChild<QRadioButton*>("radioNoupstat")->isChecked());
        QVERIFY(!pref.findChild<QComboBox*>("cboStartupLoc")->isEnabled() &&
                !pref.findChild<QComboBox*>("cboAutoWallpaper")->isEnabled());
        QVERIFY(pref.findChild<QCheckBox*>("ckMinimized")->isChecked());
        QVERIFY(pref.findChild<QRadioButton*>("radioMetric")->isChecked());
        QCOMPARE(pref.findChild<QComboBox*>("cboStartupLoc")->currentText(),
                 QStringLiteral("Boston, MA"));
        QCOMPARE(items(pref.findChild<QComboBox*>("cboStartupLoc")),
                 QStringList({"Albany, NY", "None", "Worcester, MA"}));
        // PauseTime is stored in milliseconds: 15000 shows as "15 seconds", and okStoresEverything
        // checks that "30 seconds" goes back as 30000.
        QCOMPARE(pref.findChild<QComboBox*>("cboPauseTime")->currentText(),
                 QStringLiteral("15 seconds"));
        QCOMPARE(pref.findChild<QComboBox*>("cboAutoWallpaper")->currentText(),
                 QStringLiteral("Regional/State Radar=CT"));
        // Wallpaperloc "5,7" selects the "Choose X,Y:" style and fills X with 5 and Y with 7. When
        // another style is chosen, OK stores a single number instead, such as "2" for SizeToFit,
        // which matches its index in the style list.
        QCOMPARE(pref.findChild<QComboBox*>("cboWallpaperStyles")->currentText(),
                 QStringLiteral("Choose X,Y:"));
        QCOMPARE(pref.findChild<QLineEdit*>("txtXloc")->text(), QStringLiteral("5"));
        QCOMPARE(pref.findChild<QLineEdit*>("txtYloc")->text(), QStringLiteral("7"));
        QVERIFY(pref.findChild<QCheckBox*>("ckAutoWarnYes")->isChecked() &&
                !pref.findChild<QCheckBox*>("ckAutoWarnNo")->isChecked());
        QVERIFY(pref.findChild<QCheckBox*>("CheckBox1")->isChecked());
        QVERIFY(pref.findChild<QLineEdit*>("EditProxy")->isEnabled() &&
                pref.findChild<QLineEdit*>("txtProxyPass")->isEnabled());
        QCOMPARE(pref.findChild<QLineEdit*>("EditProxy")->text(), QStringLiteral("proxy.example"));
        QCOMPARE(pref.findChild<QLineEdit*>("EditProxyPort")->text(), QStringLiteral("8080"));
        QCOMPARE(pref.findChild<QLineEdit*>("txtProxyUserid")->text(), QStringLiteral("amy"));
        QCOMPARE(pref.findChild<QLineEdit*>("txtProxyPass")->text(), QStringLiteral("secret"));

        // OK keeps the regional radar choice: the box's text names it.
        pref.findChild<QPushButton*>("btnOkay")->click();
        // Stored values survive OK unchanged, including the region suffix and the millisecond
        // pause.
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
        // Only "y" counts as on. Here both boxes start off, so loading switches them on, and their
        // handlers store "y" again.
        env->writeSettingsFile("[Settings]\nAutoWarn=y\nStartMinimized=y\n");
        TfrmPref& pref = show();
        QCOMPARE(setting("AutoWarn"), QStringLiteral("y"));
        pref.close();
        // "yes" and "maybe" read as off. The first showing left both boxes on, so this showing
        // switches them off, and their handlers store the off forms: an empty AutoWarn and "n" for
        // StartMinimized.
        env->writeSettingsFile("[Settings]\nAutoWarn=yes\nStartMinimized=maybe\n");
        show();
        QCOMPARE(setting("AutoWarn"), QString()); // "No" checked again: stored as off
        QCOMPARE(setting("StartMinimized"), QStringLiteral("n"));
    }

    void warningBoxes()
    {
        // The two warning boxes act as a pair through their click handlers. Checking one unchecks
        // the other and stores its value, but unchecking a box only clears it.
        env->writeSettingsFile("[Settings]\nAutoWarn=y\n");
        TfrmPref& pref = show();
        pref.findChild<QCheckBox*>("ckAutoWarnYes")
            ->click(); // unchecking "Yes" leaves both off and the value alone
        QVERIFY(!pref.findChild<QCheckBox*>("ckAutoWarnYes")->isChecked() &&
                !pref.findChild<QCheckBox*>("ckAutoWarnNo")->isChecked());
        QCOMPARE(setting("AutoWarn"), QStringLiteral("y"));
        // Checking "No" stores the empty string for off. Checking "Yes" then unchecks "No" and
        // stores "y" again.
        pref.findChild<QCheckBox*>("ckAutoWarnNo")->click();
        QCOMPARE(setting("AutoWarn"), QString());
        pref.findChild<QCheckBox*>("ckAutoWarnYes")->click();
        QVERIFY(pref.findChild<QCheckBox*>("ckAutoWarnYes")->isChecked() &&
                !pref.findChild<QCheckBox*>("ckAutoWarnNo")->isChecked());
        QCOMPARE(setting("AutoWarn"), QStringLiteral("y"));
    }

    // Cancel closes: values stored at a click stay, nothing else is stored.
    void cancelKeepsClickedValues()
    {
        // The minimise and warning boxes store on click. The metric radio stores nothing, and
        // AdjustLargeFonts stays absent even though that box shares the minimise box's handler.
        TfrmPref& pref = show();
        pref.findChild<QCheckBox*>("ckMinimized")->click();
        pref.findChild<QCheckBox*>("ckAutoWarnYes")->click();
        pref.findChild<QRadioButton*>("radioMetric")->click();
        pref.findChild<QCheckBox*>("ckAdjustLargeFonts")
            ->click(); // shares the minimise box's handler
        pref.findChild<QPushButton*>("btnCancel")->click();
        QVERIFY(!pref.isVisible());
        QCOMPARE(setting("StartMinimized"), QStringLiteral("y"));
        QCOMPARE(setting("AutoWarn"), QStringLiteral("y"));
        // kAbsent is what read_setting returns for a key that was never written.
        QCOMPARE(setting("Metric"), settings::kAbsent);
        QCOMPARE(setting("AdjustLargeFonts"), settings::kAbsent);
        // The next showing reloads from the store.
        show();
        QVERIFY(pref.findChild<QRadioButton*>("radioEnglish")->isChecked() &&
                !pref.findChild<QCheckBox*>("ckAdjustLargeFonts")->isChecked());
    }

    void okStoresEverything()
    {
        TfrmPref& pref = show();
        // These combos are changed through their edit text, and OK reads that text. So "30
        // seconds" is stored as 30000, and "None" goes into StartupLoc as it stands.
        pref.findChild<QComboBox*>("cboStartupLoc")->setEditText("None");
        pref.findChild<QComboBox*>("cboPauseTime")->setEditText("30 seconds");
        pref.findChild<QComboBox*>("cboAutoWallpaper")->setEditText("Europe Satellite Image");
        pref.findChild<QComboBox*>("cboWallpaperStyles")->setCurrentText("SizeToFit");
        pref.findChild<QCheckBox*>("ckAdjustLargeFonts")->setChecked(true);
        // With auto-update on by default, OK stores every key in one pass. A "None" startup
        // location raises the warning, but it does not stop the storing.
        pref.findChild<QPushButton*>("btnOkay")->click();
        // "None" is shorter than a place: the warning, and the values all the same.
        QCOMPARE(
            dialogs.messages(),
            QStringList{"Warning - you chose auto-update but didn't choose a startup location."});
        QCOMPARE(setting("AutoUpdate"), QStringLiteral("y"));
        QCOMPARE(setting("StartupLoc"), QStringLiteral("None"));
        QCOMPARE(setting("PauseTime"), QStringLiteral("30000"));
        QCOMPARE(setting("AdjustLargeFonts"), QStringLiteral("y"));
        // With the proxy box unchecked, OK stores ProxyUse as "n" and does not write Proxy at all.
        QCOMPARE(setting("ProxyUse"), QStringLiteral("n"));
        QCOMPARE(setting("Proxy"), settings::kAbsent);
        QCOMPARE(setting("Metric"), QStringLiteral("n"));
        QCOMPARE(setting("AutoWallpaper"), QStringLiteral("Europe Satellite Image"));
        // The SizeToFit style is stored as the single number "2", not as an X,Y pair.
        QCOMPARE(setting("Wallpaperloc"), QStringLiteral("2"));
    }

    // X and Y are whole numbers from 0 to 99999; others are pointed out and stored anyway.
    void wallpaperOffset_data()
    {
        // Each row gives typed X and Y, the expected Wallpaperloc, and the exact messages. A value
        // is valid when it is a whole number from 0 to 99999, so 100 and 0 both pass.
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
        // Surrounding blanks are trimmed before the check and before storing, so " 12 " and "  3"
        // become "12,3".
        QTest::newRow("blanks trimmed") << " 12 "
                                        << "  3"
                                        << "12,3" << QStringList{};
        // An empty X is reported but still stored, giving ",7".
        QTest::newRow("empty X") << ""
                                 << "7"
                                 << ",7" << QStringList{xMsg};
        QTest::newRow("negative X") << "-5"
                                    << "3"
                                    << "-5,3" << QStringList{xMsg};
        // Each bad field raises its own message, X before Y, and both typed texts are still stored
        // as "9a,y".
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
        // A stored startup location avoids the auto-update warning, so the recorded messages hold
        // only the offset errors. The "1,1" pair selects the X,Y style, so both fields are in use.
        env->writeSettingsFile("[Settings]\nStartupLoc=Boston, MA\nWallpaperloc=1,1\n");
        TfrmPref& pref = show();
        pref.findChild<QLineEdit*>("txtXloc")->setText(x);
        pref.findChild<QLineEdit*>("txtYloc")->setText(y);
        pref.findChild<QPushButton*>("btnOkay")->click();
        QCOMPARE(dialogs.messages(), messages);
        QCOMPARE(setting("Wallpaperloc"), stored);
        // OK also writes the trimmed text back into the X field, so " 12 " reads "12" afterwards.
        QCOMPARE(pref.findChild<QLineEdit*>("txtXloc")->text(), x.trimmed());
    }

    void styleChoiceSwitchesOffsetFields()
    {
        TfrmPref& pref = show();
        QVERIFY(!pref.findChild<QLineEdit*>("txtXloc")->isEnabled());
        // The test sets the text and then emits activated with the matching index (3 for "Choose
        // X,Y:", 1 for "Center"), as a user's pick would. The X and Y fields follow the chosen
        // style.
        pref.findChild<QComboBox*>("cboWallpaperStyles")->setCurrentText("Choose X,Y:");
        emit pref.findChild<QComboBox*>("cboWallpaperStyles")->activated(3);
        QVERIFY(pref.findChild<QLineEdit*>("txtXloc")->isEnabled() &&
                pref.findChild<QLineEdit*>("txtYloc")->isEnabled());
        pref.findChild<QComboBox*>("cboWallpaperStyles")->setCurrentText("Center");
        emit pref.findChild<QComboBox*>("cboWallpaperStyles")->activated(1);
        QVERIFY(!pref.findChild<QLineEdit*>("txtXloc")->isEnabled() &&
                !pref.findChild<QLineEdit*>("txtYloc")->isEnabled());
    }

    // "Regional/State Radar" opens the state dialog for the preferences: its OK stores the
    // choice at once and the box shows it; its Cancel stores nothing, and neither does OK here.
    void regionalRadarChoice_data()
    {
        // Rows give the region picked in the state dialog and the AutoWallpaper value that must be
        // stored afterwards.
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
        // Choosing the bare "Regional/State Radar" entry opens the state dialog through the
        // context. The dialog's mode is set to "pref", so its OK writes to the preferences.
        const int index =
            pref.findChild<QComboBox*>("cboAutoWallpaper")->findText("Regional/State Radar");
        pref.findChild<QComboBox*>("cboAutoWallpaper")->setCurrentIndex(index);
        emit pref.findChild<QComboBox*>("cboAutoWallpaper")->activated(index);
        auto* dialog = ctx->existingWindow<locations::TSelectState_dlg>();
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(ctx->state.state_dialog_mode, QStringLiteral("pref"));
        // Cancel leaves the store alone. OK takes the region from cboRegion.
        if (region.isEmpty()) {
            dialog->findChild<QPushButton*>("CancelBtn")->click();
        } else {
            dialog->findChild<QComboBox*>("cboRegion")->setCurrentText(region);
            dialog->findChild<QPushButton*>("OKBtn")->click();
        }
        QVERIFY(!dialog->isVisible());
        // Cancelled: the store keeps "Europe Satellite Image" while the box shows "Regional/State
        // Radar". Choosing "R3-US North Central" stores "Regional/State Radar=R3", using the part
        // before the dash, and the box shows that value.
        QCOMPARE(setting("AutoWallpaper"), stored);
        QCOMPARE(pref.findChild<QComboBox*>("cboAutoWallpaper")->currentText(),
                 region.isEmpty() ? "Regional/State Radar" : stored);
        // The later OK does not overwrite the value chosen in the dialog, and no message is raised
        // along the way.
        pref.findChild<QPushButton*>("btnOkay")->click();
        QCOMPARE(setting("AutoWallpaper"), stored);
        QVERIFY(dialogs.log.isEmpty());
    }

    // The large-font adjustment grows the window once, not at every showing.
    void largeFontsGrowOnce()
    {
        env->writeSettingsFile("[Settings]\nAdjustLargeFonts=y\n");
        TfrmPref& pref = show();
        const QSize first = pref.size();
        // With AdjustLargeFonts=y, the first showing gives at least 613 by 423. Reopening must
        // keep exactly that size instead of growing again.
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
        pref.findChild<QComboBox*>("cboStartupLoc")->setEditText("Boston, MA");
        // Clicking the proxy box enables the proxy fields before they are filled.
        pref.findChild<QCheckBox*>("CheckBox1")->click();
        QVERIFY(pref.findChild<QLineEdit*>("EditProxy")->isEnabled());
        pref.findChild<QLineEdit*>("EditProxy")->setText("proxy.example");
        pref.findChild<QLineEdit*>("EditProxyPort")->setText("80a");
        pref.findChild<QRadioButton*>("radioMetric")->setChecked(true);
        // OK stores AutoUpdate and StartupLoc, then stops at the port "80a" with an error.
        // ProxyUse, Proxy, Metric and Wallpaperloc are never written, and the window stays open.
        pref.findChild<QPushButton*>("btnOkay")->click();
        // The port failure goes to the log as an error text, not as a message.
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
        // Two loopback servers, one acting as the proxy and one as the target. Their reply bodies
        // show which one answered.
        LoopbackHttpServer proxy;
        proxy.setFallback(LoopbackHttpServer::Reply::ok("via proxy"));
        LoopbackHttpServer direct;
        direct.setFallback(LoopbackHttpServer::Reply::ok("direct"));
        // The context's client is the one whose proxy the window sets at OK. The same reference is
        // used after both OKs.
        net::THttpClient& client = ctx->client();

        TfrmPref& pref = show();
        pref.findChild<QComboBox*>("cboStartupLoc")->setEditText("Boston, MA");
        pref.findChild<QCheckBox*>("CheckBox1")->click();
        pref.findChild<QLineEdit*>("EditProxy")->setText("127.0.0.1");
        pref.findChild<QLineEdit*>("EditProxyPort")->setText(QString::number(proxy.port()));
        pref.findChild<QLineEdit*>("txtProxyUserid")->setText("amy");
        pref.findChild<QLineEdit*>("txtProxyPass")->setText("secret");
        pref.findChild<QPushButton*>("btnOkay")->click();
        QCOMPARE(setting("ProxyUse"), QStringLiteral("y"));
        QCOMPARE(setting("ProxyPass"), QStringLiteral("secret"));
        // Through the proxy, the request line carries the target's full URL with HTTP/1.0, and the
        // body comes from the proxy server.
        client.Get(direct.url("/page.html"));
        QCOMPARE(client.Body, QByteArray("via proxy"));
        QVERIFY(proxy.lastRequest().startsWith("GET " + direct.url("/page.html").toLatin1() +
                                               " HTTP/1.0"));

        // The second showing reloads ProxyUse=y, so the box starts checked, and one click switches
        // the proxy off.
        show();
        QVERIFY(pref.findChild<QCheckBox*>("CheckBox1")->isChecked());
        pref.findChild<QCheckBox*>("CheckBox1")->click();
        QVERIFY(!pref.findChild<QLineEdit*>("EditProxy")->isEnabled());
        pref.findChild<QPushButton*>("btnOkay")->click();
        QCOMPARE(setting("ProxyUse"), QStringLiteral("n"));
        // After this OK the client goes direct: the request line holds only the path, no
        // Authorization header is sent, and the proxy has still seen just one request.
        client.Get(direct.url("/page.html"));
        QCOMPARE(client.Body, QByteArray("direct"));
        QVERIFY(direct.lastRequest().startsWith("GET /page.html HTTP/1.0"));
        QVERIFY(!direct.lastRequest().contains("Authorization"));
        QCOMPARE(proxy.requests().size(), 1);
    }
};

// QTEST_MAIN creates the application and runs each private slot as a test, with init before it and
// cleanup after it.
QTEST_MAIN(TestPref)
#include "test_pref.moc"

/*
 * Checks the bundled help pages from end to end. Links between the pages under the :/help resource
 * must resolve, and the search must find the pages that hold every word of a query in any case.
 * The help command, the web window's Help entry and the active window must each open the expected
 * page in the main form's help window. The anonymous helpers read a page's text from the resource
 * and find the form's HelpWindow child by object name, so shownPage needs that child to exist
 * before it is called.
 */
#include "app/form1.h"
#include "app/help_window.h"
#include "context/app_context.h"
#include "imagery/add_user_cam_dialog.h"
#include "imagery/image_window.h"
#include "locations/location_form.h"
#include "locations/select_state_dialog.h"
#include "prefs/options_form.h"
#include "prefs/pref.h"
#include "reports/form_forecast.h"
#include "reference/web_form.h"
#include "test_env.h"

#include <QDirIterator>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QtTest>

using app::HelpWindow;

namespace {
// Returns an empty string when the resource cannot be opened, so a page that is not there reads as
// a page with no links.
QString page(const QString& name)
{
    QFile f(":/help/" + name);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}
HelpWindow* helpWindow(app::TForm1& form) { return form.findChild<HelpWindow*>("HelpWindow"); }
// Only the file name of the browser's source URL is compared, so qrc:/help/faq.html reads as
// faq.html.
QString shownPage(app::TForm1& form) { return helpWindow(form)->browser()->source().fileName(); }
} // namespace

class TestHelp : public QObject {
    Q_OBJECT

private slots:
    void everyLinkBetweenPagesLeadsToAPage()
    {
        QStringList pages;
        for (QDirIterator it(":/help"); it.hasNext();)
            pages << QFileInfo(it.next()).fileName();
        // A floor on the page count keeps the link check from passing trivially over an empty
        // resource folder.
        QVERIFY(pages.size() >= 12);
        // Captures the relative target of each href and drops an optional fragment, so
        // page.html#top checks page.html. A target holding a colon, such as http: or qrc:, never
        // matches, and neither does a bare #fragment.
        static const QRegularExpression href("href=\"([^\"#:]+)(#[^\"]*)?\"");
        for (const QString& p : pages)
            for (auto it = href.globalMatch(page(p)); it.hasNext();) {
                const QString target = it.next().captured(1);
                QVERIFY2(pages.contains(target), qPrintable(p + " links to " + target));
            }
        // Every window's page and the FAQ are reachable from the contents.
        for (const QString& name : HelpWindow::topicNames())
            QVERIFY2(page("index.html").contains("href=\"" + HelpWindow::pageForName(name) + "\""), qPrintable(name));
    }

    void searchFindsAWordAcrossPages()
    {
        // A multi-word query matches only the pages holding all of its words, and the result keeps
        // the order listed here.
        QCOMPARE(HelpWindow::pagesContaining("Waterdrops"), QStringList{"appearance.html"});
        QCOMPARE(HelpWindow::pagesContaining("WIND chill"),
                 QStringList({"index.html", "main-window.html", "faq.html"})); // every word, any case
        QVERIFY(HelpWindow::pagesContaining("proxy").contains("preferences.html"));
        QVERIFY(HelpWindow::pagesContaining("zebra crossing").isEmpty());
        // A query of blanks has no words and must find nothing rather than every page.
        QVERIFY(HelpWindow::pagesContaining("   ").isEmpty());

        // The same search run through the widget: the result shown in the browser links to
        // qrc:/help pages.
        HelpWindow w;
        w.searchBox()->setText("Transparency");
        w.search();
        QVERIFY(w.browser()->toPlainText().contains("Background and label colours"));
        QVERIFY(w.browser()->toHtml().contains("qrc:/help/appearance.html"));
    }

    void eachWindowsHelpOpensItsOwnPage()
    {
        TestEnv env;
        context::AppContext ctx;
        reference::registerWebCommands(ctx);
        prefs::registerAppearanceCommands(ctx);
        app::TForm1 form(ctx);
        form.show();
        // help:0 opens the contents page and help:1018 the FAQ, while a topic name opens the page
        // that pageForName gives it.
        ctx.commands().run("help:0");
        QCOMPARE(shownPage(form), QString("index.html"));
        ctx.commands().run("help:1018");
        QCOMPARE(shownPage(form), QString("faq.html"));
        for (const QString& name : HelpWindow::topicNames()) {
            QVERIFY(ctx.commands().run("help:" + name));
            QCOMPARE(shownPage(form), HelpWindow::pageForName(name));
        }
        // The web window's Help entry, and help asked while a window of ours is the active one.
        ctx.window<reference::TfrmWeb>().mnuHelpContentsF11->trigger();
        QCOMPARE(shownPage(form), QString("country.html"));
        QCOMPARE(HelpWindow::pageForWindow(&ctx.window<reference::TfrmWeb>()), QString("country.html"));
        QCOMPARE(HelpWindow::pageForWindow(&ctx.window<prefs::TfrmOptions>()), QString("appearance.html"));
        QCOMPARE(HelpWindow::pageForWindow(&form), QString("index.html"));
        // Every other window asks for "help:0" while it is the active one.
        const std::pair<QWidget*, const char*> windows[] = {
            {&ctx.window<imagery::TfrmImage>(), "image.html"},
            {&ctx.window<imagery::TDlgAddUserCam>(), "addcam.html"},
            {&ctx.window<reports::TfrmForecast>(), "forecast.html"},
            {&ctx.window<prefs::TfrmPref>(), "preferences.html"},
            {&ctx.window<locations::TSelectState_dlg>(), "state.html"},
            {&ctx.window<locations::TfrmLocation>(), "chooser.html"},
        };
        // The structured binding's page shadows the namespace helper page() inside this loop.
        for (const auto& [window, page] : windows)
            QCOMPARE(HelpWindow::pageForWindow(window), QString(page));
    }
};

QTEST_MAIN(TestHelp)
#include "test_help.moc"

/*
 * Checks the bundled help pages under :/help and the HelpWindow that shows them: every link
 * between pages, the word search, and the page opened by each window's Help entry, button or F1.
 * Pages are read straight from the Qt resources. A TForm1 on an AppContext hosts the HelpWindow,
 * found by object name, and the browser's source file name gives the page on show.
 */
#include "app/form1.h"
#include "app/help_window.h"
#include "context/app_context.h"
#include "imagery/add_user_cam_dialog.h"
#include "imagery/image_window.h"
#include "locations/location_form.h"
#include "locations/select_state_dialog.h"
#include "prefs/appearance_window.h"
#include "prefs/preferences_window.h"
#include "reference/web_form.h"
#include "reports/report_window.h"
#include "test_env.h"

#include <QDirIterator>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QtTest>

using app::HelpWindow;

namespace
{
// A missing page reads as an empty string, so a bad name fails the contains checks instead of
// stopping the test.
QString page(const QString& name)
{
    QFile f(":/help/" + name);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}
HelpWindow* helpWindow(app::TForm1& form)
{
    return form.findChild<HelpWindow*>("HelpWindow");
}
// This needs the help window to exist already, so it is only called after a help command has run.
QString shownPage(app::TForm1& form)
{
    return helpWindow(form)->browser()->source().fileName();
}
} // namespace

class TestHelp : public QObject
{
    Q_OBJECT

private slots:
    void everyLinkBetweenPagesLeadsToAPage()
    {
        QStringList pages;
        for (QDirIterator it(":/help"); it.hasNext();)
            pages << QFileInfo(it.next()).fileName();
        // At least 12 pages must be bundled.
        QVERIFY(pages.size() >= 12);
        // Captures link targets that hold no '#' or ':', with an optional anchor after them. For
        // example, href="faq.html#wind" yields faq.html, and a URL with a scheme does not match.
        static const QRegularExpression href("href=\"([^\"#:]+)(#[^\"]*)?\"");
        for (const QString& p : pages)
            for (auto it = href.globalMatch(page(p)); it.hasNext();) {
                const QString target = it.next().captured(1);
                QVERIFY2(pages.contains(target), qPrintable(p + " links to " + target));
            }
        // Every window's page and the FAQ are reachable from the contents.
        for (const QString& name : HelpWindow::topicNames())
            QVERIFY2(page("index.html").contains("href=\"" + HelpWindow::pageForName(name) + "\""),
                     qPrintable(name));
    }

    void searchFindsAWordAcrossPages()
    {
        // Search needs every word, in any case; a query of spaces finds nothing.
        QCOMPARE(HelpWindow::pagesContaining("Waterdrops"), QStringList{"appearance.html"});
        QCOMPARE(
            HelpWindow::pagesContaining("WIND chill"),
            QStringList({"index.html", "main-window.html", "faq.html"})); // every word, any case
        QVERIFY(HelpWindow::pagesContaining("proxy").contains("preferences.html"));
        QVERIFY(HelpWindow::pagesContaining("zebra crossing").isEmpty());
        QVERIFY(HelpWindow::pagesContaining("   ").isEmpty());

        HelpWindow w;
        w.searchBox()->setText("Transparency");
        w.search();
        QVERIFY(w.browser()->toPlainText().contains("Background and label colours"));
        // The results name each page by its qrc URL, so they link back into the help.
        QVERIFY(w.browser()->toHtml().contains("qrc:/help/appearance.html"));
    }

    // The forecast, image, preferences and country windows open the contents, from their Help
    // entries and from F1 alike; the chooser, appearance, add-cam and state windows keep a page
    // of their own.
    void eachWindowsHelpOpensItsPage()
    {
        TestEnv env;
        context::AppContext ctx;
        // These registrations let the windows used below be opened and have their help entries
        // answered.
        reference::registerWebCommands(ctx);
        prefs::registerAppearanceCommands(ctx);
        app::TForm1 form(ctx);
        form.show();
        // help:0 from the main form opens the contents, and help:1018 opens the FAQ.
        ctx.commands().run("help:0");
        QCOMPARE(shownPage(form), QString("index.html"));
        ctx.commands().run("help:1018");
        QCOMPARE(shownPage(form), QString("faq.html"));
        for (const QString& name : HelpWindow::topicNames()) {
            QVERIFY(ctx.commands().run("help:" + name));
            QCOMPARE(shownPage(form), HelpWindow::pageForName(name));
        }

        // Each window's own Help entry or button, while another page is on show.
        const std::pair<std::function<void()>, const char*> entries[] = {
            {[&] { ctx.window<reports::TfrmForecast>().findChild<QAction*>("mnuHelp")->trigger(); },
             "index.html"},
            {[&] { ctx.window<imagery::TfrmImage>().mnuHelpContentsF11->trigger(); }, "index.html"},
            {[&] { ctx.window<prefs::TfrmPref>().findChild<QPushButton*>("BitBtn1")->click(); },
             "index.html"},
            {[&] {
                 ctx.window<reference::TfrmWeb>()
                     .findChild<QAction*>("mnuHelpContentsF11")
                     ->trigger();
             },
             "index.html"},
            {[&] { ctx.window<locations::TfrmLocation>().FormHelp(); }, "chooser.html"},
        };
        for (const auto& [open, page] : entries) {
            // Showing the FAQ first means each check proves that the entry changed the page.
            ctx.commands().run("help:faq");
            open();
            QCOMPARE(shownPage(form), QString(page));
        }

        // F1 anywhere runs "help:0", which opens the page of the window it was pressed in.
        const std::pair<QWidget*, const char*> windows[] = {
            {&form, "index.html"},
            {&ctx.window<reports::TfrmForecast>(), "index.html"},
            {&ctx.window<imagery::TfrmImage>(), "index.html"},
            {&ctx.window<prefs::TfrmPref>(), "index.html"},
            {&ctx.window<reference::TfrmWeb>(), "index.html"},
            {&ctx.window<locations::TfrmLocation>(), "chooser.html"},
            {&ctx.window<prefs::TfrmOptions>(), "appearance.html"},
            {&ctx.window<imagery::TDlgAddUserCam>(), "addcam.html"},
            {&ctx.window<locations::TSelectState_dlg>(), "state.html"},
        };
        // pageForWindow maps each window to its page without opening anything.
        for (const auto& [window, page] : windows)
            QCOMPARE(HelpWindow::pageForWindow(window), QString(page));
    }
};

QTEST_MAIN(TestHelp)
#include "test_help.moc"

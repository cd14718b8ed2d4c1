/*
 * Registers the reports subsystem's commands with the application context and puts its entries
 * into the main window's menu model. Each report kind gets a command that shows the shared
 * TfrmForecast window with that kind. The HTML and warnings commands run inside runGuarded, so an
 * HTTP client error becomes status text instead of leaving the command. addMenus puts the forecast
 * and NWS entries at the front of their menus, and adds the other entries only when no entry with
 * the same command exists. The command lambdas capture ctx by reference, so ctx must outlive the
 * command table.
 */
#include "reports/reports.h"

#include "context/app_context.h"
#include "net/http_client.h"
#include "net/request.h"
#include "platform/dialogs.h"
#include "reports/report_kinds.h"
#include "reports/report_window.h"
#include "reports/warnings.h"
#include "reports/xcast.h"

namespace reports
{

namespace
{

const QStringList kForecasts{QStringLiteral("&Forecasts")};
const QStringList kReports{QStringLiteral("&Reports")};

// Only net::HttpError is caught here, and showError sends its text to the main window's status
// line. Any other exception passes on to whatever ran the command.
void runGuarded(context::AppContext& ctx, const std::function<void()>& work)
{
    try {
        work();
    } catch (const net::HttpError& e) {
        net::showError(e, [&ctx](const QString& text) { ctx.main().setStatus(text); });
    }
}

void warningsCheck(context::AppContext& ctx)
{
    // With the AutoWarn flag off the check makes no request at all. When the check does run,
    // ctx.window<TfrmForecast>() is the view that receives the county cut.
    if (!ctx.readFlag(QStringLiteral("Settings"), QStringLiteral("AutoWarn"))) return;
    runGuarded(ctx, [&ctx] { check_warnings(ctx, ctx.window<TfrmForecast>()); });
}

// The command is cmd::report(kind), and the object name is "mnuReport_" plus the kind, e.g.
// "mnuReport_f".
context::MenuEntry entry(const QStringList& path, const QString& kind)
{
    context::MenuEntry e;
    e.path = path;
    e.command = context::cmd::report(kind);
    e.objectName = "mnuReport_" + kind;
    return e;
}

QString caption(const QString& kind)
{
    // The result of findKind is used without a check, so `kind` must be one of the report kinds.
    return QString::fromLatin1(findKind(kind)->menuCaption);
}

// Index just after the last entry of `menu` that comes before its first real entry (the
// empty placeholder the shell adds), or the end of the model.
qsizetype frontOf(const context::MenuModel& menus, const QStringList& menu)
{
    const QList<context::MenuEntry>& all = menus.entries();
    // Only the first entry under `menu` counts. If its path is exactly `menu` (e.g. {"&Forecasts"}
    // at index 3), insertion goes just after it, at 4. If it is a deeper entry at index 3,
    // insertion goes before it, at 3.
    for (qsizetype i = 0; i < all.size(); ++i)
        if (all[i].path.mid(0, menu.size()) == menu)
            return all[i].path.size() == menu.size() ? i + 1 : i;
    return all.size();
}

bool hasCommand(const context::MenuModel& menus, const QString& command)
{
    for (const context::MenuEntry& e : menus.entries())
        if (e.command == command) return true;
    return false;
}

} // namespace

void registerCommands(context::AppContext& ctx)
{
    context::Commands& c = ctx.commands();
    for (const ReportKind& k : reportKinds()) {
        const QString kind = QString::fromLatin1(k.kind);
        c.add(context::cmd::report(kind),
              [&ctx, kind] { ctx.window<TfrmForecast>().showReport(kind); });
    }
    c.add(context::cmd::kReportHtml,
          [&ctx] { runGuarded(ctx, [&ctx] { mnuForecastHTMLClick(ctx); }); });
    c.add(context::cmd::kWarningsStartup, [&ctx] { warningsCheck(ctx); });
    c.add(context::cmd::kWarningsCheck, [&ctx] { warningsCheck(ctx); });
    // A new location from the chooser: a forecast or nowcast on screen follows it.
    c.add(context::cmd::kReportsChooserXcasts, [&ctx] {
        TfrmForecast* w = ctx.existingWindow<TfrmForecast>();
        const QString kind = ctx.state.report_kind;
        // The location change affects only forecasts and nowcasts, and only while the window
        // exists and is visible.
        if (w && w->isVisible() && (kind == "f" || kind == "n")) w->btnGetitClick();
    });
}

void addMenus(context::MenuModel& menus)
{
    QList<context::MenuEntry> forecasts{
        entry(kForecasts + QStringList{caption("f")}, "f"),
        entry(kForecasts + QStringList{"Forecast - &HTML Version"}, "html"),
        entry(kForecasts + QStringList{caption("n")}, "n")};
    // This replaces the "mnuReport_html" name that entry() gave the HTML entry.
    forecasts[1].objectName = QStringLiteral("mnuForecastHTML");
    menus.insert(frontOf(menus, kForecasts), forecasts);

    QList<context::MenuEntry> nws;
    for (const char* kind : {"w", "p", "sw", "h"})
        nws << entry(kReports + QStringList{caption(kind)}, kind);
    context::MenuEntry separator;
    // A separator is an entry whose last path element is empty and whose flag is set. It follows
    // the four NWS entries.
    separator.path = kReports + QStringList{QString()};
    separator.separator = true;
    nws << separator;
    menus.insert(frontOf(menus, kReports), nws);

    // Entries among the image catalogue's, unless its data already places them.
    const QStringList seismic{"&Images", "Current Earthquakes", "Current World Seismicity"};
    const QStringList census = kReports + QStringList{"Census Information"};
    const QList<context::MenuEntry> among{
        entry(seismic + QStringList{caption("ebw")}, "ebw"),
        entry(kReports + QStringList{caption("ap")}, "ap"),
        entry(kReports + QStringList{"USDA Reports", caption("cw")}, "cw"),
        entry(census + QStringList{caption("si")}, "si"),
        entry(census + QStringList{caption("ss")}, "ss"),
        entry(census + QStringList{caption("s1")}, "s1"),
        entry(census + QStringList{caption("s2")}, "s2"),
    };
    // hasCommand searches the whole model. An entry the image catalogue already placed under any
    // path therefore keeps its place, and this one is skipped.
    for (const context::MenuEntry& e : among)
        if (!hasCommand(menus, e.command)) menus.add(e);
}

} // namespace reports

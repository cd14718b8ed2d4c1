#include "app/report_cli.h"
#include "app/backing_service.h"
#include "app/terminal.h"

#include "conditions/conditions_request.h"
#include "context/app_context.h"
#include "net/endpoints.h"
#include "net/http_client.h"
#include "net/proxy_settings.h"
#include "platform/dialogs.h"
#include "reports/report_kinds.h"
#include "reports/report_view.h"
#include "reports/warnings.h"
#include "reports/xcast.h"
#include "settings/settings_store.h"

#include <QCoreApplication>
#include <cstdio>
#include <functional>

namespace app
{

namespace
{

void printOut(const QString& text)
{
    std::printf("%s\n", text.toUtf8().constData());
}

// The conditions request as the main window runs it, its caption kept as the main window's.
class CaptionView : public conditions::ConditionsView
{
public:
    explicit CaptionView(context::AppContext& ctx) : m_ctx(ctx) {}
    void setStatus(const QString& text) override { m_ctx.main().setStatus(text); }
    void showDisplay(const conditions::ConditionsDisplay&) override {}
    void setTrayIcon(int) override {}
    void setTrayHint(const QString&) override {}
    void setCaption(const QString& caption) override { m_ctx.main().setCaption(caption); }
    void showMoon(const QString&) override {}
    locations::PresetMenu* presets() override { return nullptr; } // adds no preset

private:
    context::AppContext& m_ctx;
};

// Sets up a terminal run for `key`, runs its conditions request, then `work`. Returns the exit
// status: 3 for a key that names no place, 1 for an error of the client, else work's.
int runForLocation(const CommandLine& cmd, int argc, char* argv[], const QString& key,
                   const std::function<int(context::AppContext&)>& work)
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName("Skyglass");
    platform::StderrDialogs stderrDialogs;
    platform::ScopedDialogs guard(&stderrDialogs);

    BackingService service;
    if (!loadEndpointsOption(cmd, service)) return 1;
    context::AppContext ctx;
    applyProxySettings(ctx);
    try {
        CaptionView view(ctx);
        conditions::ConditionsSession session;
        if (conditions::Get_the_Stats(ctx, key, session, view) ==
            conditions::RequestOutcome::KeyUnresolved)
            return 3;
        return work(ctx);
    } catch (const net::HttpError& e) {
        printErr(errorLine(e));
        return 1;
    }
}

} // namespace

int runReportCommand(const CommandLine& cmd, int argc, char* argv[])
{
    if (!reports::findKind(cmd.reportKind)) {
        printErr("skyglass: unknown report kind " + cmd.reportKind);
        return 64;
    }
    return runForLocation(cmd, argc, argv, cmd.location, [&cmd](context::AppContext& ctx) {
        reports::TextReportView view;
        view.shown = true;
        ctx.state.report_kind = cmd.reportKind;
        // The window's FormShow, then its activation; the kinds with an input row are filled
        // in and "Get it" pressed.
        reports::showReportFields(ctx, view);
        if (cmd.countyGiven) view.county = cmd.county;
        if (!reports::activateReport(ctx, view) && reports::waitsForGetIt(cmd.reportKind)) {
            if (!cmd.pick.isEmpty()) view.picker = cmd.pick;
            view.zip = cmd.zip;
            reports::btnGetitClick(ctx, view);
        }
        std::fflush(stderr);
        printOut(view.captionText);
        printOut(reports::displayText(view.body));
        std::fflush(stdout);
        return 0;
    });
}

int runWarningsCommand(const CommandLine& cmd, int argc, char* argv[])
{
    return runForLocation(cmd, argc, argv, cmd.warningsKey, [](context::AppContext& ctx) {
        reports::TextReportView forecast; // the hidden forecast window the check writes into
        const reports::WarningsCheck check = reports::check_warnings(ctx, forecast, false);
        for (const QString& text : check.statusTexts)
            printOut(text);
        std::fflush(stdout);
        return check.outcome == reports::WarningsCheck::Outcome::Alert ? 4 : 0;
    });
}

} // namespace app

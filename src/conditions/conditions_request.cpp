#include "conditions/conditions_request.h"

#include "conditions/moon_phase.h"

#include "context/app_context.h"
#include "locations/catalogue.h"
#include "locations/presets.h"
#include "net/endpoints.h"
#include "net/request.h"
#include "platform/dialogs.h"
#include "text/cut.h"

namespace conditions
{

namespace
{
const QString kThankYou = QStringLiteral("Thank you for using Skyglass...");
}

QStringList show_conditions_page(const QByteArray& page, const QString& key,
                                 context::SharedState& state, ConditionsSession& session,
                                 ConditionsView& view)
{
    view.setStatus(QStringLiteral("...parsing data..."));
    view.repaint();
    const bool metric = metric_setting();
    const TConditions c = parse_conditions(page, metric, session.temp_f);

    apply_conditions(session.display, c);
    view.showDisplay(session.display);
    for (const QString& message : c.messages)
        platform::dialogs().message(message);
    if (c.place) state.page_place = text::fromPage(*c.place);
    session.temp_f = c.temp_f;
    if (c.trayHint) view.setTrayHint(text::fromPage(*c.trayHint));
    if (c.iconIndex) view.setTrayIcon(*c.iconIndex);

    // Finish, reached on every path.
    view.setStatus(kThankYou);
    if (locations::PresetMenu* presets = view.presets()) locations::addPreset(state, *presets);
    view.setCaption(main_caption(key, state.title_key));

    compute_derived(session.display, session.temp_f, metric,
                    [&view](const ConditionsDisplay& d) { view.showDisplay(d); });
    view.showDisplay(session.display);
    return c.messages;
}

void show_moon(ConditionsView& view)
{
    view.showMoon(update_moon_image());
}

namespace
{

// What fetching a resolved page gave.
struct PageFetch {
    bool retrieved = false;
    QStringList parseMessages;
};

// The one download of a conditions page: the page at the web root + the resolved path fetched
// with the program's referer and the caller's report level, "Connection process complete...",
// and a retrieved page parsed into the view, captioned with `key` (none for a chosen place). A
// client error is thrown: it ends the command, whose guard shows it.
PageFetch fetch_conditions_page(context::AppContext& ctx, const QString& key,
                                const locations::ResolvedKey& resolved, ConditionsSession& session,
                                ConditionsView& view, int reportLevel)
{
    const net::FetchResult result = net::fetch(
        ctx.client(), net::Endpoints::instance().webRoot() + resolved.path,
        {.TimeOut = net::kPageTimeOut, .ReportLevel = reportLevel, .Referer = net::kPageReferer});
    if (result.raised()) throw *result.error;

    view.setStatus(QStringLiteral("Connection process complete..."));
    view.repaint();
    PageFetch fetched;
    fetched.retrieved = result.ok;
    if (fetched.retrieved)
        fetched.parseMessages = show_conditions_page(result.body, key, ctx.state, session, view);
    return fetched;
}

} // namespace

RequestOutcome Get_the_Stats(context::AppContext& ctx, const QString& key,
                             ConditionsSession& session, ConditionsView& view)
{
    context::SharedState& state = ctx.state;
    // The usage counter, once per run.
    ctx.commands().notify(context::cmd::kUsageCounter);

    if (locations::PresetMenu* presets = view.presets())
        if (locations::handleRemoveMode(state, key, *presets)) return RequestOutcome::Removed;

    const locations::ResolvedKey resolved = locations::resolveLocationKey(key);
    resolved.applyTo(state);
    if (!resolved.ok()) return RequestOutcome::KeyUnresolved;

    const PageFetch fetched = fetch_conditions_page(ctx, key, resolved, session, view, 4);
    RequestOutcome outcome = RequestOutcome::Shown;
    if (!fetched.retrieved) {
        view.setStatus(QStringLiteral("Error retrieving data..."));
        outcome = RequestOutcome::RetrievalFailed;
    } else if (!fetched.parseMessages.isEmpty()) {
        outcome = RequestOutcome::ParseMessages;
    }

    view.setStatus(QStringLiteral("Processing moon phase image..."));
    show_moon(view);
    view.setStatus(kThankYou);
    return outcome;
}

bool Get_the_Choice(context::AppContext& ctx, const locations::ResolvedKey& choice,
                    ConditionsTarget target)
{
    if (!choice.ok()) return false; // its message was shown when it was resolved
    ConditionsView& view = target.view;
    choice.applyTo(ctx.state);

    view.setStatus(QStringLiteral("Attempting connection..."));
    const PageFetch fetched =
        fetch_conditions_page(ctx, QString(), choice, target.session, view, 2);
    if (!fetched.retrieved)
        platform::dialogs().message(QStringLiteral("Error retrieving data...(Unit_Location)"));
    view.repaint();

    // The text forecast and nowcast of the place, then the moon.
    ctx.commands().notify(context::cmd::kReportsChooserXcasts);
    view.setStatus(QStringLiteral("Processing moon phase image..."));
    show_moon(view);
    view.setStatus(QString());
    view.repaint();
    return fetched.retrieved;
}

} // namespace conditions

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

QStringList show_conditions_page(const QByteArray& page, context::SharedState& state,
                                 ConditionsSession& session, ConditionsView& view)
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
    view.setCaption(main_caption(state.current_key, state.title_key));

    compute_derived(session.display, session.temp_f, metric,
                    [&view](const ConditionsDisplay& d) { view.showDisplay(d); });
    view.showDisplay(session.display);
    return c.messages;
}

void show_moon(ConditionsView& view)
{
    view.showMoon(update_moon_image());
}

RequestOutcome Get_the_Stats(context::AppContext& ctx, ConditionsSession& session,
                             ConditionsView& view)
{
    context::SharedState& state = ctx.state;
    // The usage counter, once per run.
    ctx.commands().notify(context::cmd::kUsageCounter);

    if (locations::PresetMenu* presets = view.presets())
        if (locations::handleRemoveMode(state, *presets)) return RequestOutcome::Removed;

    const locations::ResolvedKey resolved = locations::resolveLocationKey(state.current_key);
    resolved.applyTo(state);
    if (!resolved.ok()) return RequestOutcome::KeyUnresolved;

    const net::FetchResult fetched =
        net::fetch(ctx.client(), net::Endpoints::instance().webRoot() + resolved.path,
                   {.TimeOut = net::kPageTimeOut, .ReportLevel = 4, .Referer = net::kPageReferer});
    if (fetched.raised()) throw *fetched.error; // ends the command: its guard shows the error

    view.setStatus(QStringLiteral("Connection process complete..."));
    view.repaint();
    RequestOutcome outcome = RequestOutcome::Shown;
    if (fetched.ok) {
        if (!show_conditions_page(fetched.body, state, session, view).isEmpty())
            outcome = RequestOutcome::ParseMessages;
    } else {
        view.setStatus(QStringLiteral("Error retrieving data..."));
        outcome = RequestOutcome::RetrievalFailed;
    }
    state.current_key.clear();

    view.setStatus(QStringLiteral("Processing moon phase image..."));
    show_moon(view);
    view.setStatus(kThankYou);
    return outcome;
}

} // namespace conditions

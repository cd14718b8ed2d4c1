#pragma once
// The conditions request: a location key becomes the address of its conditions page, the
// page is downloaded with the shared HTTP client, parsed, the derived values worked out and
// the moon picture chosen. The main window and the terminal run the same routine; each
// supplies a ConditionsView that shows what the routine produces.

#include "conditions/conditions_display.h"
#include "conditions/parse_conditions.h"
#include "context/shared_state.h"

#include <QString>
#include <optional>

namespace locations
{
struct PresetMenu;
struct ResolvedKey;
} // namespace locations
namespace context
{
class AppContext;
}

namespace conditions
{

// Where a request shows its results.
class ConditionsView
{
public:
    virtual ~ConditionsView() = default;
    virtual void setStatus(const QString& text) = 0; // the status panel
    virtual void repaint() {}
    virtual void showDisplay(const ConditionsDisplay& display) = 0; // the value labels
    virtual void setTrayIcon(int iconIndex) = 0;
    virtual void setTrayHint(const QString& hint) = 0;
    virtual void setCaption(const QString& caption) = 0;
    virtual void showMoon(const QString& pictureKey) = 0; // empty: nothing to show
    // The preset entries, or nullptr where fetched places are not to be remembered.
    virtual locations::PresetMenu* presets() = 0;
};

// What lasts from one request to the next: the labels' texts and the last Fahrenheit
// temperature read.
struct ConditionsSession {
    ConditionsDisplay display;
    int temp_f = kNoTemperature;
};

enum class RequestOutcome {
    Shown,           // page retrieved and parsed without a message
    ParseMessages,   // page retrieved, the parser raised at least one message
    RetrievalFailed, // the server answered with an error: "Error retrieving data..."
    KeyUnresolved,   // the key named no page (its message was shown); nothing fetched
    Removed,         // remove mode: the clicked preset was removed; nothing fetched
    Raised,          // the client raised an error (shown); the command that asked ends here
};

// Where a request's results go: the view that shows them and the session they last from one
// request to the next (the main window's labels and what they last showed).
struct ConditionsTarget {
    ConditionsView& view;
    ConditionsSession& session;
};
// Runs one conditions request for the location `key` with the context's client. Errors of
// look-up and connection are thrown by the client (net::HttpError) and end the request at
// once, as for any command.
RequestOutcome Get_the_Stats(context::AppContext& ctx, const QString& key,
                             ConditionsSession& session, ConditionsView& view);

// The conditions request of a place picked in the location chooser, already resolved (one
// that is not ok() fetches nothing and returns false): its request fields go into the shared state
// (the caption names this place), "Attempting connection...", the page
// is fetched and shown, a failed retrieval shows "Error retrieving data...(Unit_Location)"; then
// the text forecast and nowcast of the place, the moon picture, and an empty status panel. Client
// errors are thrown as for Get_the_Stats. Returns true when the page was retrieved.
bool Get_the_Choice(context::AppContext& ctx, const locations::ResolvedKey& choice,
                    ConditionsTarget target);

// Parses a retrieved page into the view: labels, tray picture and hint, page_place, temp_f,
// the preset bookkeeping and the caption (the requested `key`, or with none the preset key);
// then heat index and wind chill. Returns the parse messages raised (already shown through
// platform::dialogs()).
QStringList show_conditions_page(const QByteArray& page, const QString& key,
                                 context::SharedState& state, ConditionsSession& session,
                                 ConditionsView& view);

// Chooses today's moon picture and shows it.
void show_moon(ConditionsView& view);

} // namespace conditions

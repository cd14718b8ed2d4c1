#pragma once
// The report pipeline: one whole report retrieval for the current report kind, the "Get it"
// button, and the steps the forecast window's FormShow and FormActivate share with the
// terminal. Errors of the HTTP client (net::HttpError) end the routine at once, as for any
// command; the caller shows them.

#include <QByteArray>
#include <QString>

namespace context
{
class AppContext;
}

namespace reports
{

class ReportView;

// Runs one report retrieval for ctx.state.report_kind into `view`.
void get_xcast(context::AppContext& ctx, ReportView& view);
// "&Get it": stores the county, splits the state picker's text, looks up the crop state,
// then retrieves the report.
void btnGetitClick(context::AppContext& ctx, ReportView& view);

// The markup cleaner on a downloaded page, with its status texts; returns the cleaned page.
QByteArray parse_level2(ReportView& view, const QByteArray& page);
// The plain display of chains A and D, for the state `stateCode`.
void parse_warning_html(ReportView& view, const QByteArray& page, const QString& stateCode);
// The county cut of chain C and of the warnings check: the county typed in the view is cut
// out of `page` and shown (the whole page when it is not found). `page` itself goes through
// the markup cleaner once more, for the caller's later use. `kind` is "n" for the nowcast
// and "t" for every other caller.
void extract_county(context::AppContext& ctx, ReportView& view, const QString& kind,
                    QByteArray& page);

// FormShow's steps that do not concern the widgets: the stored county, the location taken
// from the main window's title for a forecast or nowcast, the crop picker's first text.
void showReportFields(context::AppContext& ctx, ReportView& view);
// FormActivate's steps that do not concern the widgets: fills the state picker for the kinds
// that use it, and retrieves at once every kind that does not wait for "Get it". Returns true
// when a retrieval ran.
bool activateReport(context::AppContext& ctx, ReportView& view);

// "Forecast - &HTML Version": asks the conditions service's home page, then opens it in the
// browser.
void mnuForecastHTMLClick(context::AppContext& ctx);

// Texts shown by the routines.
inline const QString kNoStateMessage =
    QStringLiteral("Sorry, State code not found.  Please reselect the location under GetStats.");
inline const QString kNoLocationMessage = QStringLiteral(
    "A stats location has not been selected. You will need to select a location (under Options) or "
    "view current stats before viewing forecasts.");
inline const QString kInvalidZipMessage = QStringLiteral("Sorry, you entered an invalid zip.");
inline const QString kUsOnlyMessage =
    QStringLiteral("Sorry, at the moment, TEXT forecasts are only available for US States. Please "
                   "use HTML forecast "
                   "menu option.");

} // namespace reports

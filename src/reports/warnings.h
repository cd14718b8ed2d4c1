#pragma once
// The severe-weather warnings check: after the start-up fetch and each timed refresh, the
// current state's warnings page is read and a warning issued within the last few minutes
// raises the alert (two beeps, the warning picture in the tray, "WEATHER WARNING!" and a
// desktop notification).

#include <QString>
#include <QStringList>

namespace context
{
class AppContext;
}

namespace reports
{

class ReportView;

struct WarningsCheck {
    enum class Outcome {
        NotUs, // a location outside the US: nothing requested
        NoWarnings,
        NoYear,  // the page does not carry the current year
        BadTime, // the time field is not a number (the conversion error was shown)
        Alert,
    };
    Outcome outcome = Outcome::NoWarnings;
    QStringList statusTexts; // what the check put in the main window's status panel, in order
};

// Runs the check. The county cut it shares with the forecast window writes into `forecast`
// (the forecast window, shown or not). `pauses` false skips the fixed blocking pauses.
// Errors of the HTTP client (net::HttpError) end the check and are the caller's to show.
WarningsCheck check_warnings(context::AppContext& ctx, ReportView& forecast, bool pauses = true);

inline const QString kWarningText = QStringLiteral("WEATHER WARNING!");
inline const QString kNoYearText = QStringLiteral("Error - year not found in Warnings text.");
// The warning picture of the tray icon list.
inline constexpr int kWarningIcon = 13;

} // namespace reports

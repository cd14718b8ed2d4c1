/*
 * Checks the current state's severe-weather warnings page. Each step goes both to the main
 * window's status line and to the returned WarningsCheck. The page is fetched, cleaned by
 * parse_level2, and passed through extract_county with kind "t", so the forecast view gets the
 * county cut. warning_time then reads the issue time. A warning whose age is at most
 * kFreshWarningMinutes raises the alert; every other path ends with status text and, when `pauses`
 * allows, a blocking pause. A failed fetch is rethrown for the caller to show.
 */
#include "reports/warnings.h"

#include "context/app_context.h"
#include "net/endpoints.h"
#include "net/http_client.h"
#include "net/request.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "reports/report_text.h"
#include "reports/report_view.h"
#include "reports/xcast.h"

#include <QTime>

namespace reports
{

WarningsCheck check_warnings(context::AppContext& ctx, ReportView& forecast, bool pauses)
{
    WarningsCheck result;
    context::MainWindow& main = ctx.main();
    // Each text is recorded in result.statusTexts as it is shown, so the list matches what the
    // panel displayed, in order.
    auto status = [&](const QString& text) {
        result.statusTexts << text;
        main.setStatus(text);
    };
    auto pause = [&](int ms) {
        if (pauses) ctx.dialogs().pause(ms);
    };

    // A '(' in the main caption marks a location outside the US; the check returns NotUs before
    // any request.
    if (main.caption().contains(QLatin1Char('('))) {
        result.outcome = WarningsCheck::Outcome::NotUs;
        return result;
    }
    const QString stateCode = ctx.state.loc_region;
    // The region code forms the path, e.g. "OH" gives "/iwin/OH/allwarnings.html".
    const QString url = net::Endpoints::instance().url(QStringLiteral("iwin"),
                                                       "/iwin/" + stateCode + "/allwarnings.html");
    status(QStringLiteral("Checking for Warnings..."));
    main.repaint();

    const net::FetchResult fetched =
        net::fetch(ctx.client(), url,
                   {.TimeOut = net::kPageTimeOut, .ReportLevel = net::kKeep, .Referer = QString()});
    // fetch reports failure inside its result rather than throwing; rethrowing the stored error
    // ends the check here.
    if (fetched.raised()) throw *fetched.error; // ends the check: its caller shows the error
    QByteArray page = fetched.body;
    status(QStringLiteral("Connection process complete..."));
    status(QStringLiteral("Parsing Warning data..."));

    page = parse_level2(forecast, page);
    extract_county(ctx, forecast, QStringLiteral("t"), page);

    const QDateTime now = platform::now();
    const WarningTime w = warning_time(page, now.date().year());
    switch (w.status) {
    // A page too short to carry a time returns with the outcome still NoWarnings.
    case WarningTime::Status::TooShort:
        status(QStringLiteral("Thanks for using Skyglass..."));
        return result;
    case WarningTime::Status::NoYear:
        ctx.dialogs().beep();
        status(kNoYearText);
        pause(3000);
        result.outcome = WarningsCheck::Outcome::NoYear;
        return result;
    // The conversion error text is shown directly, and no status line is added.
    case WarningTime::Status::BadNumber:
        ctx.dialogs().error(w.badNumber);
        result.outcome = WarningsCheck::Outcome::BadTime;
        return result;
    case WarningTime::Status::Found:
        break;
    }

    // Minutes since midnight, e.g. 14:05 gives 845, which warning_age compares with the warning's
    // own minute count.
    const int nowMinutes = now.time().hour() * 60 + now.time().minute();
    if (warning_age(w.minutes, nowMinutes) <= kFreshWarningMinutes) {
        ctx.dialogs().beep();
        main.showTrayPicture(kWarningIcon);
        status(kWarningText);
        // The warning's minutes become a clock time for the notification, e.g. 845 gives "14:05".
        const QString at = QTime(w.minutes / 60, w.minutes % 60).toString(QStringLiteral("HH:mm"));
        main.notify(
            QStringLiteral("Skyglass - ") + kWarningText,
            QStringLiteral("A weather warning for %1 was issued at %2.").arg(stateCode, at));
        ctx.dialogs().beep();
        main.repaint();
        result.outcome = WarningsCheck::Outcome::Alert;
        return result;
    }
    status(QStringLiteral("No warnings found..."));
    pause(1100);
    status(QStringLiteral("Thanks for using Skyglass..."));
    return result;
}

} // namespace reports

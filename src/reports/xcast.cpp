/*
 * Fetches the text reports and writes them into a ReportView. get_xcast builds the request from
 * state.report_kind, the location and a picker or ZIP value, then sends the page down one of four
 * chains. Chains A and D turn cleaned warning HTML into plain text, chain B shows parsed text in
 * the fixed-pitch font, and chain C cuts out a county section. btnGetitClick, showReportFields and
 * activateReport are the window's entry points: they save or restore the county, fill the state
 * picker and set crop_state before get_xcast runs. HTTP client errors are rethrown for the
 * caller's guard.
 */
#include "reports/xcast.h"

#include "context/app_context.h"
#include "locations/catalogue.h"
#include "net/endpoints.h"
#include "net/http_client.h"
#include "net/request.h"
#include "platform/dialogs.h"
#include "reports/report_kinds.h"
#include "reports/report_text.h"
#include "reports/report_view.h"
#include "settings/settings_store.h"
#include "text/cut.h"

#include <QDesktopServices>
#include <QUrl>

namespace reports
{

namespace
{

const QByteArray kCrLf = "\r\n";
const QString kEndOfFile = QStringLiteral("--- End of File --");

// Setting `repaint` also repaints the view right after the text is set.
void status(ReportView& view, const QString& text, bool repaint = false)
{
    view.setStatus(text);
    if (repaint) view.repaint();
}

// The request address of a path. Blanks (state names in the census picker) are sent
// escaped, so the request line keeps its three words.
QString requestUrl(const ReportSource& source)
{
    // A path such as one holding "New York" is sent with "New%20York".
    return net::Endpoints::instance()
        .url(source.party, source.path)
        .replace(' ', QStringLiteral("%20"));
}

// Chain A and B's switch to the fixed-pitch font. The font to go back to is kept only once:
// a second fixed-pitch report must not make the fixed-pitch font the one restored on close.
void useFixedPitch(context::SharedState& state, ReportView& view)
{
    if (state.saved_font_name.isEmpty()) state.saved_font_name = view.fontName();
    view.setFontName(kFixedsys);
}

void chainB(context::AppContext& ctx, ReportView& view, const QString& kind, const QByteArray& page)
{
    // This is the view overload, which puts status lines around the cleaning.
    const QByteArray cleaned = parse_level2(view, page);
    useFixedPitch(ctx.state, view);
    QString text = text::fromPage(reports::parse_text(cleaned));
    // Only the earthquake bulletin ("ebw") also goes through bulletin_cut.
    if (kind == "ebw") text = text::fromPage(bulletin_cut(text::toPage(text)));
    view.setText(text);
    // Each closing line is appended to what the view now holds. The result is the report, a blank
    // line, the end marker and the thanks line.
    view.setText(view.text() + "\r\n\r\n" + kEndOfFile);
    view.setText(view.text() + "\r\nThanks for using Skyglass...");
}

} // namespace

// Order matters here. Replacing "\r\n" first would turn "\r\r\n" into "\r\n" and then into two
// newlines. This order makes "a\r\r\nb\r\nc\rd" give "a\nb\nc\nd".
QString displayText(const QString& text)
{
    QString out = text;
    out.replace(QStringLiteral("\r\r\n"), QStringLiteral("\n"));
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return out;
}

QByteArray parse_level2(ReportView& view, const QByteArray& page)
{
    status(view, QStringLiteral("level 2 parsing started..."));
    // The qualified name calls the page-only overload, not this one.
    QByteArray cleaned = reports::parse_level2(page);
    status(view, QStringLiteral("level 2 parsing completed..."));
    return cleaned;
}

void parse_warning_html(ReportView& view, const QByteArray& page, const QString& stateCode)
{
    status(view, QStringLiteral(" Skyglass - parsing data...please wait..."), true);
    // The view's text is replaced, not appended to, and then the end marker is added.
    view.setText(text::fromPage(plain_display_text(page, stateCode)));
    view.setText(view.text() + "\r\n" + kEndOfFile);
    status(view, QStringLiteral(" Thank you for using Skyglass..."));
}

void extract_county(context::AppContext& ctx, ReportView& view, const QString& kind,
                    QByteArray& page)
{
    const QString stateCode = ctx.state.loc_region;
    // With no state there is nothing to cut. The view's text and caption are left unchanged.
    if (stateCode.isEmpty()) {
        ctx.dialogs().beep();
        ctx.dialogs().message(kNoStateMessage);
        return;
    }
    const QString county = view.countyText().toUpper();
    QByteArray shown = page;
    bool found = false;
    status(view, QStringLiteral("parsing data..."));
    // A county name shorter than two characters counts as no county, and the whole page is shown.
    const bool named = county.size() >= 2;
    if (named) {
        status(view, "parsing - looking for " + county + " county...");
        // The search uses the upper-cased name. If it is not found, `shown` stays the whole page.
        CountyCut cut = cut_county(shown, text::toPage(county));
        if (cut.found) {
            found = true;
            status(view, "parsing - found " + county + " county...");
            shown = std::move(cut.section);
        }
    }
    page = parse_level2(view, page); // the caller's page; what is shown stays as cut
    // The text is appended to what the view already holds; get_xcast empties the view first.
    view.setText(view.text() + text::fromPage(shown));
    status(view, QStringLiteral("parsing complete..."));

    const QString prefix = kind == "n" ? QStringLiteral("Skyglass - Text Nowcast for ")
                                       : QStringLiteral("Skyglass - Text Forecast for ");
    // The message appears only for a shown view, so the hidden window used by the warnings check
    // never opens a box. Example: county "ADAMS", state "OH", found, kind "t" gives "Skyglass -
    // Text Forecast for ADAMS county, OH".
    if (named && !found) {
        if (view.isShown())
            ctx.dialogs().message("Sorry, " + county +
                                  " county was not found.  Displaying state zone info...");
        view.setCaption(prefix + stateCode);
    } else if (found) {
        view.setCaption(prefix + county + " county, " + stateCode);
    } else {
        view.setCaption(prefix + stateCode);
    }
}

void get_xcast(context::AppContext& ctx, ReportView& view)
{
    context::SharedState& state = ctx.state;
    const QString kind = state.report_kind;
    const ReportKind* row = findKind(kind);
    // An unknown kind does nothing; the view is not even cleared.
    if (!row) return;

    view.setText(QString());
    status(view, QString::fromLatin1(row->firstStatus), true);

    view.setCaption(fetchCaption(kind, state.loc_city, state.loc_region));
    QString pick;
    // The extra request value depends on the kind. s1 uses the picker, s2 the ZIP field, and cw
    // the crop state set by btnGetitClick; other kinds send an empty value.
    if (kind == "s1")
        pick = view.pickerText();
    else if (kind == "s2")
        pick = view.zipText();
    else if (kind == "cw")
        pick = state.crop_state;

    bool request = true;
    // When no request is made, the message is shown and the closing status line still follows.
    if (kind == "s2" && pick.size() < 5) {
        ctx.dialogs().message(kInvalidZipMessage);
        request = false;
    } else if (namesState(kind) && row->chain != Chain::C && state.loc_region.isEmpty()) {
        // No state to ask about: say so instead of asking for a page of no state.
        ctx.dialogs().message(kNoLocationMessage);
        request = false;
    }

    if (request) {
        status(view, QStringLiteral("Attempting connection..."));
        const net::FetchResult fetched = net::fetch(
            ctx.client(), requestUrl(reportSource(kind, state.loc_region, pick)),
            {.TimeOut = net::kReportTimeOut, .ReportLevel = net::kKeep, .Referer = net::kKeep});
        if (fetched.raised()) throw *fetched.error; // ends the command: its guard shows it
        status(view, QStringLiteral("Connection process complete..."), true);
        status(view, QStringLiteral("Parsing logic started..."), true);

        QByteArray page = fetched.body;
        switch (row->chain) {
        case Chain::A:
            // Chain A differs from chain D only in switching to the fixed-pitch font first.
            useFixedPitch(state, view);
            parse_warning_html(view, parse_level2(view, page), state.loc_region);
            break;
        case Chain::B:
            chainB(ctx, view, kind, page);
            break;
        case Chain::C:
            page = parse_level2(view, page);
            extract_county(ctx, view, kind == "n" ? QStringLiteral("n") : QStringLiteral("t"),
                           page);
            break;
        case Chain::D:
            parse_warning_html(view, parse_level2(view, page), state.loc_region);
            break;
        }
    }
    status(view, QStringLiteral(" Thank you for using Skyglass..."), true);
}

void btnGetitClick(context::AppContext& ctx, ReportView& view)
{
    context::SharedState& state = ctx.state;
    const QString county = view.countyText();
    // Only county names longer than two characters are saved to Settings.
    if (county.size() > 2)
        ctx.writeSetting(QStringLiteral("Settings"), QStringLiteral("County"), county);

    if (view.pickerVisible()) {
        const QString picked = view.pickerText();
        // A picker item such as "39-Ohio" is rewritten as its code, a comma, then its name.
        const QString code = text::Copy(picked, 1, 2);
        const QString name = text::From(picked, 4);
        view.setPickerText(code + QLatin1Char(',') + name);
        // The lookup is a pure function of the name: the current location stays as it is.
        // Every state sets the crop state ("39-Ohio" as well as "36-New York"); None does not.
        if (state.report_kind == "cw" && picked != statePickerList().first())
            state.crop_state = locations::stateCodeFromTitle(QLatin1Char(',') + name).code;
    }
    get_xcast(ctx, view);
}

void showReportFields(context::AppContext& ctx, ReportView& view)
{
    context::SharedState& state = ctx.state;
    const QString county = ctx.readSetting(QStringLiteral("Settings"), QStringLiteral("County"));
    // A stored county replaces the field only if it is longer than two characters and is not the
    // absent marker.
    if (county.size() > 2 && county != settings::kAbsent) view.setCountyText(county);

    const QString kind = state.report_kind;
    if ((kind == "f" || kind == "n") && state.loc_region.isEmpty()) {
        // The location the main window shows: "Skyglass - " + city + ", " + state.
        QString title = ctx.main().caption();
        const QString prefix = QStringLiteral("Skyglass - ");
        if (title.startsWith(prefix)) title = title.mid(prefix.size());
        const int comma = text::Pos(QLatin1Char(','), title);
        if (comma > 0) {
            state.loc_city = text::Before(title, comma);
            state.loc_region = text::From(title, comma + 2);
        }
        // A non-US caption only triggers a message; the report goes on.
        if (text::Pos(QLatin1Char('('), title) >= 2) ctx.dialogs().message(kUsOnlyMessage);
    }
    // The crop weather picker starts on the current region.
    if (kind == "cw") view.setPickerText(state.loc_region);
}

bool activateReport(context::AppContext& ctx, ReportView& view)
{
    const QString kind = ctx.state.report_kind;
    const bool picker = kind == "s1" || kind == "cw";
    view.setPickerVisible(picker);
    if (picker) view.fillPicker(statePickerList());
    // The picker is set up even when this returns false. False means no fetch: the kind waits for
    // Get It or is unknown.
    if (waitsForGetIt(kind) || !findKind(kind)) return false;
    get_xcast(ctx, view);
    return true;
}

void mnuForecastHTMLClick(context::AppContext& ctx)
{
    const QString home = net::Endpoints::instance().webRoot();
    // Only the answer matters.
    const net::FetchResult fetched = net::fetch(ctx.client(), home,
                                                {.TimeOut = net::kPageTimeOut,
                                                 .ReportLevel = net::kKeep,
                                                 .Referer = net::kForecastLinkReferer,
                                                 .DiscardBody = true});
    if (fetched.raised()) throw *fetched.error; // ends the command: its guard shows it
    QDesktopServices::openUrl(QUrl(home));
}

} // namespace reports

#pragma once
// The reports subsystem as the main window sees it: its named commands and its menu entries.
//
// Commands: "report:<kind>" for each report kind (shows the forecast window with that
// report), "report:html" (the forecast web page in the browser), "warnings:startup" and
// "warnings:check" (the warnings check after the start-up fetch and after the timed refresh,
// when AutoWarn is "y"), "reports:chooser-xcasts" (the location chooser's forecast step).

namespace context
{
class AppContext;
class MenuModel;
} // namespace context

namespace reports
{

void registerCommands(context::AppContext& ctx);

// The report entries of the main window's menus. The forecast entries open "&Forecasts" and
// the four NWS entries with a separator open "&Reports", before anything already there; the
// entries that stand among the image catalogue's ("&Bulletin", the air pollution and crop
// weather entries, "Census Information") are added at the end of their menus unless an entry
// running the same command is already in the model.
void addMenus(context::MenuModel& menus);

} // namespace reports

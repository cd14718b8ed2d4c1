#pragma once
// The preferences subsystem's commands for the main window's menus and other windows.

namespace context
{
class AppContext;
}

namespace prefs
{

// "prefs:general" shows the General Preferences window; "prefs:auto-wallpaper-changed" makes its
// wallpaper box show the stored "AutoWallpaper" (run by the state dialog after it stored a
// regional radar choice for the preferences).
void registerCommands(context::AppContext& ctx);

} // namespace prefs

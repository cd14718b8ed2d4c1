#pragma once
// The weather imagery subsystem's entry points for the application: its named commands and
// the catalogue's menus.

namespace context {
class AppContext;
class MenuModel;
} // namespace context

namespace imagery {

// "image:show", "image:fetch", "image:fetch-animated", "image:delete-local", the catalogue's
// "image:<n>" entries, "usercam:add", "usercam:1".."usercam:5", "window:state-radar",
// "window:state-pref", and the note, web page and link entries of the catalogue.
void registerCommands(context::AppContext& ctx);

} // namespace imagery

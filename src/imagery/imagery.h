#pragma once
// The weather imagery subsystem's entry points for the application: its named commands and
// the catalogue's menus.

#include "imagery/catalogue.h"

namespace context
{
class AppContext;
class MenuModel;
} // namespace context

namespace imagery
{

// "image:show-map", "image:close", "image:delete-local", the catalogue's entries,
// "usercam:add", "usercam:1".."usercam:5", "window:state-radar" (its radar picture fetched
// here), "window:state-pref".
void registerCommands(context::AppContext& ctx);

} // namespace imagery

/*
 * Registers the two preferences commands on the context's command table. Each closure holds the
 * context by reference, so the context must outlive the commands.
 */
#include "prefs/prefs_commands.h"

#include "context/app_context.h"
#include "prefs/preferences_window.h"

namespace prefs
{

void registerCommands(context::AppContext& ctx)
{
    ctx.commands().add(context::cmd::kPrefsGeneral, [&ctx] {
        TfrmPref& pref = ctx.window<TfrmPref>();
        if (pref.isVisible()) pref.FormShow(); // shown again: reloaded like every showing
        pref.show();
        pref.raise();
        pref.activateWindow();
    });
    ctx.commands().add(context::cmd::kPrefsAutoWallpaperChanged, [&ctx] {
        // When existingWindow gives null, the command does nothing.
        if (TfrmPref* pref = ctx.existingWindow<TfrmPref>()) pref->showStoredAutoWallpaper();
    });
}

} // namespace prefs

#pragma once
// Every command id the program registers or runs, by name. Code registers and runs commands
// only through these names, so a misspelt id is a compile error rather than a menu entry or a
// hook that silently does nothing. Ids that carry a value (a report kind, a help page, a preset
// slot) are made by the functions below; ids from data files (the image catalogue's entries)
// are checked by the tests against the menus they appear in.

#include <QString>
#include <QStringList>

namespace context::cmd
{

// The main window.
inline constexpr char kStayOnTopNo[] = "main:stay-on-top-no";
inline constexpr char kStayOnTopYes[] = "main:stay-on-top-yes";
inline constexpr char kMinimize[] = "main:minimize";
inline constexpr char kPrint[] = "main:print";
inline constexpr char kExit[] = "main:exit";
inline constexpr char kAbort[] = "main:abort";
inline constexpr char kAbout[] = "main:about";
inline constexpr char kBusyShow[] = "main:busy-show";
inline constexpr char kBusyHide[] = "main:busy-hide";
inline constexpr char kTrayTemperature[] = "tray:temperature";
inline constexpr char kTrayTemperatureWithSky[] = "tray:temperature-with-sky";
inline constexpr char kTrayTemperatureAlone[] = "tray:temperature-alone";
inline constexpr char kPresetsClear[] = "presets:clear";
inline constexpr char kPresetsRemove[] = "presets:remove";
inline constexpr char kPresetsSort[] = "presets:sort";
inline QString preset(int slot)
{
    return QStringLiteral("preset:%1").arg(slot);
}

// Help: the page of the active window, the contents, the weather FAQ, or a page by its name.
inline constexpr char kHelpActiveWindow[] = "help:0";
inline constexpr char kHelpContents[] = "help:contents";
inline constexpr char kHelpFaq[] = "help:1018";
inline constexpr char kHelpChooser[] = "help:chooser";
inline constexpr char kHelpAppearance[] = "help:appearance";
inline QString help(const QString& page)
{
    return QStringLiteral("help:") + page;
}

// Preferences and appearance.
inline constexpr char kPrefsGeneral[] = "prefs:general";
inline constexpr char kPrefsAppearance[] = "prefs:appearance";
inline constexpr char kPrefsAutoWallpaperChanged[] = "prefs:auto-wallpaper-changed";

// The location chooser and the state dialog.
inline constexpr char kChooser[] = "window:chooser";
inline constexpr char kStateRadar[] = "window:state-radar";
inline constexpr char kStatePref[] = "window:state-pref";

// Country pages and the fire report.
inline constexpr char kWebCountries[] = "web:countries";
inline constexpr char kWebFire[] = "web:fire";

// Pictures, web cams and the wallpaper.
inline constexpr char kImageShowMap[] = "image:show-map";
inline constexpr char kImageDeleteLocal[] = "image:delete-local";
inline constexpr char kImageClose[] = "image:close";
inline QString image(const QString& localFile)
{
    return QStringLiteral("image:") + localFile;
}
inline constexpr char kUserCamAdd[] = "usercam:add";
inline QString userCam(int slot)
{
    return QStringLiteral("usercam:%1").arg(slot);
}
inline constexpr char kWallpaperAuto[] = "wallpaper:auto";
inline constexpr char kWallpaperSaveAs[] = "wallpaper:save-as";

// Forecasts, reports and warnings.
inline QString report(const QString& kind)
{
    return QStringLiteral("report:") + kind;
}
inline constexpr char kReportHtml[] = "report:html";
inline constexpr char kWarningsStartup[] = "warnings:startup";
inline constexpr char kWarningsCheck[] = "warnings:check";
inline constexpr char kReportsChooserXcasts[] = "reports:chooser-xcasts";

// Maintenance.
inline constexpr char kUsageCounter[] = "usage:counter";
inline constexpr char kVersionCheck[] = "version:check";

// The ids code runs or notifies by itself (not from a menu entry): each must be registered once
// the window program has started.
inline QStringList runByCode()
{
    return {kBusyShow,
            kBusyHide,
            kHelpContents,
            kPrefsAutoWallpaperChanged,
            kStatePref,
            kImageShowMap,
            kImageDeleteLocal,
            kImageClose,
            kWallpaperAuto,
            kWallpaperSaveAs,
            kWarningsStartup,
            kWarningsCheck,
            kReportsChooserXcasts,
            kUsageCounter,
            kHelpChooser,
            kHelpAppearance};
}

} // namespace context::cmd

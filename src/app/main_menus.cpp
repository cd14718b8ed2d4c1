/*
 * Adds the shell's own entries to a MenuModel and builds a QMenuBar from every entry of the model.
 * addAllMenus fixes the order of the top menus: the leading menus first, then the catalogue's and
 * the reports' entries, then Help. buildMenuBar walks the entries in model order and creates each
 * menu path once through a cache keyed by the joined path. Checkable entries that share a group
 * name go into one QActionGroup, and each action runs its command by id. Every action with an
 * object name is registered back in the model under that name.
 */
#include "app/main_menus.h"

#include "context/app_context.h"
#include "imagery/imagery.h"
#include "reports/reports.h"

#include <QActionGroup>
#include <QHash>
#include <QMenu>
#include <QMenuBar>

namespace app
{

void addLeadingMenus(context::MenuModel& m)
{
    const QStringList prefs = kOptionsMenu + QStringList{"Pre&ferences"};
    m.addAction(prefs + QStringList{"&General Preferences..."}, context::cmd::kPrefsGeneral,
                "mnuGeneralPreferences");
    m.addAction(prefs + QStringList{"&Background && Label Colors..."},
                context::cmd::kPrefsAppearance, "mnuBackgroundColors");
    const QStringList onTop = prefs + QStringList{"Stay on Top"};
    // The two entries share the group "stay-on-top", and "No" starts checked. Their QActionGroup
    // in buildMenuBar makes them exclusive, so checking one unchecks the other.
    for (const auto& [caption, command, name, checked] :
         {std::tuple{"&No", context::cmd::kStayOnTopNo, "mnuStayOnTopNo", true},
          std::tuple{"&Yes", context::cmd::kStayOnTopYes, "mnuStayOnTopYes", false}}) {
        context::MenuEntry e;
        e.path = onTop + QStringList{caption};
        e.command = command;
        e.objectName = name;
        e.checkable = true;
        e.checked = checked;
        e.group = "stay-on-top";
        m.add(e);
    }
    m.addSeparator(kOptionsMenu);
    m.addAction(kOptionsMenu + QStringList{"&Minimize to tray"}, context::cmd::kMinimize,
                "mnuMinimizeToTray");
    // The temperature in the tray icon; the tray icon's menu offers the same entries.
    context::MenuEntry temperature;
    temperature.path = kOptionsMenu + QStringList{"Show &temperature in tray icon"};
    temperature.command = context::cmd::kTrayTemperature;
    temperature.objectName = "mnuTrayTemperature";
    temperature.checkable = true;
    m.add(temperature);
    const QStringList shows = kOptionsMenu + QStringList{"Tray &icon shows"};
    // These two entries form the exclusive "tray-temperature" group, with "Sky picture and
    // temperature" checked at first.
    for (const auto& [caption, command, name, checked] :
         {std::tuple{"&Sky picture and temperature", context::cmd::kTrayTemperatureWithSky,
                     "mnuTrayTemperatureWithSky", true},
          std::tuple{"&Temperature alone", context::cmd::kTrayTemperatureAlone,
                     "mnuTrayTemperatureAlone", false}}) {
        context::MenuEntry e;
        e.path = shows + QStringList{caption};
        e.command = command;
        e.objectName = name;
        e.checkable = true;
        e.checked = checked;
        e.group = "tray-temperature";
        m.add(e);
    }
    m.addAction(kOptionsMenu + QStringList{"&Print"}, context::cmd::kPrint, "mnuPrint");
    m.addSeparator(kOptionsMenu);
    m.addAction(kOptionsMenu + QStringList{"E&xit"}, context::cmd::kExit, "mnuExit");

    m.addAction(kGetStatsMenu + QStringList{"&Choose Location..."}, context::cmd::kChooser,
                "mnuChooseLocation");
    m.addSeparator(kGetStatsMenu);
    // Twenty hidden preset slots with empty captions run the commands preset(0) to preset(19).
    // They are named mnuViewstats0 to mnuViewstats19, and buildMenuBar registers each action in
    // the model under that name.
    for (int i = 0; i < 20; ++i) {
        context::MenuEntry e;
        e.path = kGetStatsMenu + QStringList{QString()};
        e.command = context::cmd::preset(i);
        e.objectName = QStringLiteral("mnuViewstats%1").arg(i);
        e.visible = false;
        m.add(e);
    }
    m.addSeparator(kGetStatsMenu);
    m.addAction(kGetStatsMenu + QStringList{"Abort GetStats connection"}, context::cmd::kAbort,
                "mnuAbortconnection");
    m.addAction(kGetStatsMenu + QStringList{"Clear all locations"}, context::cmd::kPresetsClear,
                "mnuClearlocations");
    m.addAction(kGetStatsMenu + QStringList{"Remove a specific location"},
                context::cmd::kPresetsRemove, "mnuRemoveaspecificlocation1");
    m.addAction(kGetStatsMenu + QStringList{"Sort locations"}, context::cmd::kPresetsSort,
                "mnuSortlocations1");

    // The catalogue's menus keep their places in the bar whatever adds their entries first.
    for (const char* menu : {"&Images", "&Forecasts", "&Reports"})
        m.addMenu({QString::fromLatin1(menu)});
}

void addHelpMenu(context::MenuModel& m)
{
    m.addAction(kHelpMenu + QStringList{"Help &Contents (F1)"}, context::cmd::kHelpActiveWindow,
                "mnuHelpContents");
    m.addAction(kHelpMenu + QStringList{"Weather &FAQ"}, context::cmd::kHelpFaq, "mnuWeatherFAQ");
    m.addSeparator(kHelpMenu);
    m.addAction(kHelpMenu + QStringList{"&About Skyglass"}, context::cmd::kAbout, "mnuAbout");
    m.addAction(kHelpMenu + QStringList{"Check for &Update"}, context::cmd::kVersionCheck,
                "CheckforUpdate1");
}

void addAllMenus(context::MenuModel& m)
{
    // New top menus appear in the bar in the order they are first seen, so the order of these
    // calls is the bar's order.
    addLeadingMenus(m);
    imagery::addCatalogueMenus(m);
    reports::addMenus(m);
    addHelpMenu(m);
}

namespace
{
// A caption as a screen reader speaks it: the '&' marking a mnemonic dropped, "&&" read as "&".
QString spokenCaption(const QString& caption)
{
    QString spoken;
    spoken.reserve(caption.size());
    // For example, "Background && Label Colors..." becomes "Background & Label Colors...", and
    // "E&xit" becomes "Exit". A lone '&' at the end is dropped.
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&')) {
            spoken += caption[i];
        } else if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&')) {
            spoken += QLatin1Char('&');
            ++i;
        }
    }
    return spoken;
}
} // namespace

void buildMenuBar(QMenuBar* bar, context::AppContext& ctx)
{
    QHash<QString, QMenu*> menus; // by the path joined with '\n'
    QHash<QString, QActionGroup*> groups;
    // For the path {"&Options", "Pre&ferences", "Stay on Top"}, the keys are "&Options", then
    // "&Options\nPre&ferences", and so on. Each level is created once, under its parent or in the
    // bar, and the deepest menu is returned.
    auto menuAt = [&](const QStringList& path) -> QMenu* {
        QMenu* parent = nullptr;
        for (qsizetype depth = 1; depth <= path.size(); ++depth) {
            const QString key = path.mid(0, depth).join('\n');
            QMenu*& menu = menus[key];
            if (!menu) {
                menu = parent ? parent->addMenu(path[depth - 1]) : bar->addMenu(path[depth - 1]);
                menu->setAccessibleName(spokenCaption(path[depth - 1]));
            }
            parent = menu;
        }
        return parent;
    };

    for (const context::MenuEntry& e : ctx.menus().entries()) {
        // Entries with no path are skipped. A submenu entry only creates its menu, which fixes
        // that menu's place even before it has any entries.
        if (e.path.isEmpty()) continue;
        if (e.submenu) {
            menuAt(e.path);
            continue;
        }
        // The last element of the path is the entry's caption, and the elements before it name its
        // menu.
        QMenu* menu = menuAt(e.path.mid(0, e.path.size() - 1));
        if (e.separator) {
            menu->addSeparator();
            continue;
        }
        QAction* a = menu->addAction(e.path.last());
        a->setObjectName(e.objectName);
        a->setVisible(e.visible);
        if (!e.shortcut.isEmpty())
            a->setShortcut(QKeySequence(e.shortcut, QKeySequence::PortableText));
        if (e.checkable) {
            a->setCheckable(true);
            a->setChecked(e.checked);
            if (!e.group.isEmpty()) {
                QActionGroup*& g = groups[e.group];
                // The group is parented to the bar, so it is deleted with the bar. A QActionGroup
                // is exclusive by default.
                if (!g) g = new QActionGroup(bar);
                g->addAction(a);
            }
        }
        if (!e.command.isEmpty()) {
            const QString command = e.command;
            // The command id is copied into the lambda, but `ctx` is captured by reference and
            // must outlive the bar. Using `bar` as the context object drops the connection when
            // the bar is destroyed.
            QObject::connect(a, &QAction::triggered, bar,
                             [&ctx, command] { ctx.commands().run(command); });
        }
        if (!e.objectName.isEmpty()) ctx.menus().setAction(e.objectName, a);
    }
}

} // namespace app

#pragma once
// The main window's menus: the shell's own entries added to the menu model, and the menu bar
// built from the whole model. Entries run their commands by id, so a menu never needs the
// header of the window it opens.

#include <QString>
#include <QStringList>

class QMenuBar;
class QMenu;

namespace context
{
class AppContext;
class MenuModel;
} // namespace context

namespace app
{

// Top menus, as stored.
inline const QStringList kOptionsMenu{QStringLiteral("&Options")};
inline const QStringList kGetStatsMenu{QStringLiteral("&Get Stats")};
inline const QStringList kHelpMenu{QStringLiteral("&Help")};

// The Options and Get Stats menus (the 20 preset entries hidden), then the three catalogue
// menus as empty menus until their entries are added.
void addLeadingMenus(context::MenuModel& model);
// The Help menu; last in the bar.
void addHelpMenu(context::MenuModel& model);

// Every menu of the bar in its order: the shell's leading menus, the image catalogue's entries,
// the text reports' entries (which lead the Forecasts and Reports menus), then Help.
void addAllMenus(context::MenuModel& model);

// Builds `bar` from the model: menus in the order they first appear, entries connected to
// their commands, every entry with an object name registered back in the model.
void buildMenuBar(QMenuBar* bar, context::AppContext& ctx);

} // namespace app

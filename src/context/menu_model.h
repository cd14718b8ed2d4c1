#pragma once
// The main window's menus as data: an ordered list of entries, each with its menu path (top
// menu, submenus, caption, as stored with "&" access keys), the command it runs and its
// object name. The main window turns the model into a QMenuBar; subsystems and the image
// catalogue's data file add their entries before it does.

#include <QAction>
#include <QDebug>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

namespace context
{

struct MenuEntry {
    QStringList path; // {"&Images", "&Radar Images", "&US Radar"}; the last item is the caption
    QString command;  // id in Commands; empty for a separator or an entry without action
    QString objectName;
    bool separator = false; // a separator line in the menu of path (the caption is ignored)
    bool submenu = false;   // path names a (sub)menu at any depth, placed here in its parent
    bool visible = true;
    bool checkable = false;
    bool checked = false;
    QString group;    // checkable entries of one group exclude each other
    QString shortcut; // a key sequence in portable text ("F1"), or empty
};

// Two subsystems adding the same entry would show it twice, so a second entry with the path
// of an existing one (or a second use of an object name) is refused with a critical message;
// the tests turn that message into a failure.
class MenuModel
{
public:
    bool add(MenuEntry e)
    {
        if (!accepts(e)) return false;
        m_entries << std::move(e);
        return true;
    }
    // Puts entries at `index` of the order (clamped to the end), for entries that must stand
    // before ones another subsystem has already added.
    void insert(qsizetype index, const QList<MenuEntry>& entries)
    {
        index = qBound(qsizetype(0), index, m_entries.size());
        for (const MenuEntry& e : entries)
            if (accepts(e)) m_entries.insert(index++, e);
    }
    bool addAction(const QStringList& path, const QString& command,
                   const QString& objectName = QString())
    {
        MenuEntry e;
        e.path = path;
        e.command = command;
        e.objectName = objectName;
        return add(std::move(e));
    }
    // Makes sure a menu exists at this point of the order, even while it has no entries; a
    // menu that is already there keeps its place.
    void addMenu(const QStringList& menuPath)
    {
        for (const MenuEntry& e : m_entries)
            if (e.submenu && e.path == menuPath) return;
        MenuEntry e;
        e.path = menuPath;
        e.submenu = true;
        add(std::move(e));
    }
    void addSeparator(const QStringList& menuPath)
    {
        MenuEntry e;
        e.path = menuPath;
        e.path << QString();
        e.separator = true;
        add(std::move(e));
    }
    const QList<MenuEntry>& entries() const { return m_entries; }

    // The menu entries as built, by object name, so a routine can change an entry's text or
    // visibility at run time (user cams, presets). nullptr before the menus are built.
    void setAction(const QString& objectName, QAction* action)
    {
        m_actions.insert(objectName, action);
    }
    QAction* action(const QString& objectName) const { return m_actions.value(objectName); }
    // The entries whose path starts with `menuPath`, in order.
    QList<MenuEntry> under(const QStringList& menuPath) const
    {
        QList<MenuEntry> out;
        for (const MenuEntry& e : m_entries)
            if (e.path.mid(0, menuPath.size()) == menuPath && e.path.size() > menuPath.size())
                out << e;
        return out;
    }

private:
    bool accepts(const MenuEntry& e) const
    {
        for (const MenuEntry& old : m_entries) {
            const bool samePath =
                !e.separator && !old.separator && !e.path.last().isEmpty() && old.path == e.path;
            const bool sameName = !e.objectName.isEmpty() && old.objectName == e.objectName;
            if (samePath || sameName) {
                qCritical().noquote()
                    << "Menu entry added twice:" << e.path.join(" > ") << e.objectName;
                return false;
            }
        }
        return true;
    }

    QList<MenuEntry> m_entries;
    QHash<QString, QPointer<QAction>> m_actions;
};

} // namespace context

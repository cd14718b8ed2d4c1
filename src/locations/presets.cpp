/*
 * Keeps the preset location keys in the settings slots loc0, loc1, … of the "Locations" section
 * and mirrors them in the menu through PresetMenu. Reads stop at the first absent slot, and adding
 * writes to the slot just after the last key read. Removal and sorting rebuild the whole section:
 * it is deleted, then the remaining keys are written back densely from slot 0. Removing takes two
 * steps: removeSpecificLocation only sets remove_mode, and the next preset click reaches
 * handleRemoveMode instead of a fetch.
 */
#include "locations/presets.h"

#include "locations/catalogue.h"
#include "platform/dialogs.h"
#include "settings/settings_store.h"
#include "text/cut.h"

#include <algorithm>

namespace locations
{

namespace
{

const QString kSection = QStringLiteral("Locations");

QString slotName(int slot)
{
    // Slot 3 gives "loc3".
    return QStringLiteral("loc%1").arg(slot);
}

QString readSlot(int slot)
{
    return settings::read_setting(kSection, slotName(slot));
}

// The key of the place just fetched, as the conditions request left its fields.
QString keyOfFetchedPlace(context::SharedState& state)
{
    // A ZIP fetch keys on the page title's city and state code, e.g. query_code "90210" with city
    // "Beverly Hills" and code "CA" gives "90210 - Beverly Hills, CA"; loc_region is also
    // overwritten with that code.
    if (state.query_code.size() >= 2) {
        const TitleState title = stateCodeFromTitle(state.page_place);
        state.loc_region = title.code;
        return state.query_code + QStringLiteral(" - ") + title.city + QStringLiteral(", ") +
               title.code;
    }
    // A region with "(" at position 2 or later, as text::Pos reports it, keys on the page's place
    // name with " (O)" appended; any other place keys as "city, region".
    if (text::Pos(QLatin1Char('('), state.loc_region) >= 2)
        return state.page_place + QStringLiteral(" (O)");
    return state.loc_city + QStringLiteral(", ") + state.loc_region;
}

QStringList rebuild(PresetMenu& menu, const QString* keyToDrop)
{
    QStringList keys;
    for (const QString& key : presetKeys())
        if (!keyToDrop || key != *keyToDrop) keys << key;
    // The sort ignores case and is stable, so ["b", "A", "c"] becomes ["A", "b", "c"], and keys
    // that differ only in case keep their old order.
    std::stable_sort(keys.begin(), keys.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    // Deleting the section first leaves no stale slot behind a shorter list; it also hides every
    // entry and gives the first of the two beeps.
    clearAllLocations(menu);
    for (int i = 0; i < keys.size(); ++i) {
        settings::write_setting(kSection, slotName(i), keys[i]);
        menu.setEntry(i, keys[i]);
    }
    platform::dialogs().beep();
    return keys;
}

} // namespace

QStringList presetKeys()
{
    QStringList keys;
    for (int slot = 0; slot < kPresetSlots; ++slot) {
        const QString key = readSlot(slot);
        // A gap ends the list, so keys in later slots are not returned.
        if (key == settings::kAbsent) break;
        keys << key;
    }
    return keys;
}

void fillPresetMenu(PresetMenu& menu)
{
    const QStringList keys = presetKeys();
    for (int slot = 0; slot < keys.size(); ++slot)
        menu.setEntry(slot, keys[slot]);
}

void addPreset(context::SharedState& state, PresetMenu& menu)
{
    if (state.auto_fetch) return;
    const QStringList stored = presetKeys();
    const int freeSlot = static_cast<int>(stored.size());
    // The full-list check comes before the duplicate scan, so with 20 keys even a place already
    // stored gets this message and title_key is left unchanged.
    if (freeSlot >= kPresetSlots) {
        platform::dialogs().message(QStringLiteral(
            "Sorry, you can only have up to 20 preset locations. Please use the Clear option "
            "under Get_Stats to clear the locations and start over."));
        return;
    }
    const QString key = keyOfFetchedPlace(state);
    // title_key is set before the duplicate scan, so a place already stored still becomes the
    // title key.
    state.title_key = key;
    // Every filled slot counts, also one after a gap another tool left: a key stored anywhere
    // is not stored again.
    for (int slot = 0; slot < kPresetSlots; ++slot)
        if (readSlot(slot) == key) return;
    platform::dialogs().message(QStringLiteral("Location added to Get_Stats presets: ") + key);
    settings::write_setting(kSection, slotName(freeSlot), key);
    menu.setEntry(freeSlot, key);
    menu.repaint();
}

void clearAllLocations(PresetMenu& menu)
{
    settings::delete_section(kSection);
    platform::dialogs().beep();
    for (int slot = 0; slot < kPresetSlots; ++slot)
        menu.hideEntry(slot);
    menu.repaint();
}

void removeSpecificLocation(context::SharedState& state)
{
    platform::Dialogs& d = platform::dialogs();
    if (!d.askYesNo(QStringLiteral(
            "Are you sure you want to select and delete a location from the GetStats menu?")))
        return;
    // Nothing is removed here; handleRemoveMode removes the key on the next preset click.
    state.remove_mode = true;
    d.message(QStringLiteral(
        "Please select (click) the location you would like to remove (from the GetStats menu)."));
}

bool handleRemoveMode(context::SharedState& state, const QString& key, PresetMenu& menu)
{
    // Returning false lets the caller go on with the normal fetch.
    if (!state.remove_mode) return false;
    removePreset(key, menu);
    state.remove_mode = false;
    return true;
}

QStringList removePreset(const QString& keyToDrop, PresetMenu& menu)
{
    return rebuild(menu, &keyToDrop);
}

QStringList sortLocations(PresetMenu& menu)
{
    return rebuild(menu, nullptr);
}

StartupChoices startupChoices()
{
    StartupChoices c;
    c.items = presetKeys();
    // "None" always comes after the stored keys.
    c.items << QStringLiteral("None");
    const QString startup =
        settings::read_setting(QStringLiteral("Settings"), QStringLiteral("StartupLoc"));
    if (startup != settings::kAbsent) {
        c.text = startup;
        c.hasText = true;
    }
    return c;
}

} // namespace locations

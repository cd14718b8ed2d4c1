#pragma once
// The preset locations: up to 20 location keys in the settings section "Locations", as
// "loc0" to "loc19", shown as the preset entries of the Get Stats menu. The list is dense:
// the first slot reading "n/a" ends it and later slots are never read.

#include "context/shared_state.h"

#include <QString>
#include <QStringList>

namespace locations
{

inline constexpr int kPresetSlots = 20;

// The Get Stats menu as the preset routines see it; the main window implements it over its
// entries mnuViewstats0 to mnuViewStats19.
struct PresetMenu {
    virtual ~PresetMenu() = default;
    // Entry `slot` shows `caption` and becomes visible.
    virtual void setEntry(int slot, const QString& caption) = 0;
    // Entry `slot` gets an empty caption and is hidden.
    virtual void hideEntry(int slot) = 0;
    // The main window is repainted.
    virtual void repaint() = 0;
};

// The stored keys, slot 0 upward to the first empty slot.
QStringList presetKeys();

// Shows every stored key in its entry (once, when the main window is first shown).
void fillPresetMenu(PresetMenu& menu);

// After every parsed conditions page: remembers the place just fetched by hand. Does
// nothing during the start-up fetch or the timed refresh; with 20 presets shows the
// "up to 20" message (also for a place already in the list); finds a key already stored
// (title_key := it, nothing else); otherwise stores the key in the first free slot with an
// information box, sets title_key and the menu entry, and repaints.
void addPreset(context::SharedState& state, PresetMenu& menu);

// "Clear all locations": the section is deleted, the warning beep sounds, every entry is
// hidden and the window repainted. No confirmation.
void clearAllLocations(PresetMenu& menu);

// "Remove a specific location": asks for confirmation; on Yes sets remove_mode and
// tells the user to click the entry to remove.
void removeSpecificLocation(context::SharedState& state);

// The start of a conditions request for `key`: in remove mode the clicked key is removed
// instead of fetched and remove_mode is cleared. Returns true when it handled the click, so
// the request must stop.
bool handleRemoveMode(context::SharedState& state, const QString& key, PresetMenu& menu);

// The rebuild: the stored keys (without `keyToDrop` when removing), sorted without regard
// to letter case, are written back from slot 0 and shown, between two warning beeps (the
// first from clearing the list). Returns the sorted keys (the start-up choices' items).
QStringList removePreset(const QString& keyToDrop, PresetMenu& menu);
QStringList sortLocations(PresetMenu& menu);

// The start-up location box of the preferences dialog: the stored keys and "None", and the
// text to show (the setting StartupLoc), when there is one.
struct StartupChoices {
    QStringList items;
    QString text;
    bool hasText = false;
};
StartupChoices startupChoices();

} // namespace locations

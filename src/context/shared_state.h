#pragma once
// The program-wide values the windows share. One instance lives in the application context
// for the whole run; every window and routine that needs one of them gets a reference to it.

#include <QString>

namespace context
{

struct SharedState {
    // The conditions request.
    bool auto_fetch = false;  // while the start-up fetch, the timed refresh or an unattended
                              // picture runs: nothing is shown or remembered for the user
    bool remove_mode = false; // the next preset click removes that preset instead of fetching
    QString query_code;       // the ZIP code of a key that begins with a digit
    QString loc_city;         // city of the key; outside the US replaced by its station number
    QString loc_region;       // state code, or a region key ending in "(O)"
    QString loc_country;      // "US", or the area the station lookup used
    QString page_place;       // the place named by the fetched page's title
    QString title_key;        // the key last found in or added to the presets

    // Text reports and the warnings check.
    QString report_kind;     // the report the forecast window shows; empty when it is closed
    QString saved_font_name; // the text area's font before a fixed-pitch report replaced it
    QString crop_state;      // postal code picked for the crop weather report

    // Pictures.
    QString image_file;  // local file name of the picture about to be shown
    QString image_title; // the image window's caption for that picture
    QString web_mode;    // the web page window's purpose: "ci" country facts, "usfi" fire report

    // Once-per-run and dialog modes.
    bool counter_done = false; // the usage counter has been asked this run
    QString state_dialog_mode; // "pref" when the preferences opened the state dialog
    QString windows_dir;       // the folder the wallpaper bitmap is installed in
};

} // namespace context

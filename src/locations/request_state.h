#pragma once
// The program-wide strings a conditions request runs on. The conditions request, the
// location chooser and the preset list all read and write the same fields.

#include <QString>

namespace locations
{

struct RequestState {
    QString current_key; // the location key to fetch; emptied after a completed request
    QString auto_fetch;  // "y" while the start-up fetch or the timed refresh runs
    QString remove_mode; // "Y": the next preset click removes that preset instead of fetching
    QString query_code;  // the ZIP code of a key that begins with a digit
    QString loc_city;    // city of the key; outside the US replaced by its station number
    QString loc_region;  // state code, or a region key ending in "(O)"
    QString loc_country; // "US", or the area the station lookup used
    QString page_place; // the place named by the fetched page's title (city,state or city, country)
    QString current_url; // the address being fetched
    QString title_key;   // the key last found in or added to the presets
};

} // namespace locations

#pragma once
// The places the conditions pages name in their titles. The program builds a location key
// from a page's title (the place + " (O)" outside the United States; for a postal code the
// city and the code of the state name), so each title names its place the way the catalogue
// finds it again: the key built from the page leads back to the same page.

#include <QString>

#include <optional>

namespace pages
{

// "Eldoret, Kenya", "Banff, Alberta", "Abag Qi, China": the city as its station list spells
// it, a comma, a blank and a country, province or state that leads the station lookup to that
// list. Empty for a station number the catalogue does not hold.
QString stationPlaceName(const QString& station);

// A postal code's city and state, from the code itself or its first three digits.
struct PostalPlace {
    QString city;      // "Boston"
    QString stateCode; // "MA"
};
std::optional<PostalPlace> postalPlace(const QString& code);

} // namespace pages

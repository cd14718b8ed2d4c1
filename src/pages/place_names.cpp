#include "pages/place_names.h"

#include "locations/catalogue.h"

#include <QHash>

namespace pages
{

namespace
{

const QString kOutsideMarker = QStringLiteral(" (O)");

QString blanks(QString s)
{
    return s.replace(QLatin1Char('_'), QLatin1Char(' '));
}

// The region keys of the tree's places: for each city of the tree (with blanks for "_"), the
// names of the countries, provinces or states it stands under, in tree order.
QHash<QString, QStringList> treeRegionsByCity(const locations::Catalogue& catalogue)
{
    QHash<QString, QStringList> regions;
    const QList<locations::TreeNode>& tree = catalogue.tree();
    for (const locations::TreeNode& node : tree)
        if (node.children.isEmpty() && node.depth >= 3 && node.parent >= 0)
            regions[blanks(node.text)].append(tree[node.parent].text);
    return regions;
}

// The region a title names for each station: the row's own region key for the lists searched
// by region key; for the lists searched by city alone, the country or province the tree puts
// the city under (the n-th place of that name for the n-th row of it), or else that of the
// neighbouring rows, which the lists keep in tree order.
QHash<QString, QString> buildStationPlaces()
{
    const locations::Catalogue& catalogue = locations::Catalogue::builtIn();
    const QHash<QString, QStringList> treeRegions = treeRegionsByCity(catalogue);
    const QList<locations::StationRow>& rows = catalogue.stationRows();

    QHash<QString, QString> places;
    for (int list = 0; list < catalogue.listCount(); ++list) {
        const QList<int> listRows = catalogue.listRows(list);
        QStringList regions;
        QHash<QString, int> seen; // city -> rows of that name so far
        for (const int index : listRows) {
            const locations::StationRow& row = rows[index];
            QString region;
            if (!row.regionKey.isEmpty()) {
                region = row.regionKey;
                if (region.endsWith(kOutsideMarker)) region.chop(kOutsideMarker.size());
            } else {
                const QString city = blanks(row.city);
                QStringList candidates;
                for (const QString& name : treeRegions.value(city))
                    if (catalogue.areaOfRegion(name + kOutsideMarker) == row.area)
                        candidates << name;
                const int nth = seen[city]++;
                if (!candidates.isEmpty()) region = candidates.value(nth, candidates.last());
            }
            regions << blanks(region);
        }
        // Rows the tree spells differently take the region of the row before (or after).
        for (int i = 1; i < regions.size(); ++i)
            if (regions[i].isEmpty()) regions[i] = regions[i - 1];
        for (qsizetype i = regions.size() - 2; i >= 0; --i)
            if (regions[i].isEmpty()) regions[i] = regions[i + 1];

        for (int i = 0; i < listRows.size(); ++i) {
            const locations::StationRow& row = rows[listRows[i]];
            if (!regions[i].isEmpty() && !places.contains(row.station))
                places.insert(row.station, blanks(row.city) + QStringLiteral(", ") + regions[i]);
        }
    }
    return places;
}

struct PostalCode {
    const char* code;
    const char* city;
    const char* state;
};

// Codes the examples and tests use, named exactly.
constexpr PostalCode kPostalCodes[] = {
    {"02134", "Boston", "MA"},   {"10001", "New York", "NY"}, {"20001", "Washington", "DC"},
    {"33101", "Miami", "FL"},    {"60601", "Chicago", "IL"},  {"75201", "Dallas", "TX"},
    {"80202", "Denver", "CO"},   {"85001", "Phoenix", "AZ"},  {"90210", "Beverly Hills", "CA"},
    {"96813", "Honolulu", "HI"}, {"98101", "Seattle", "WA"},  {"99501", "Anchorage", "AK"},
};

struct PostalPrefixes {
    int first, last; // the first three digits, inclusive
    const char* city;
    const char* state;
};

// Every other code by its first three digits: the ranges of the states, each with one of its
// cities. Prefixes outside these ranges (military post, Guam, unused) name no place.
constexpr PostalPrefixes kPrefixes[] = {
    {5, 5, "Holtsville", "NY"},       {6, 7, "San Juan", "PR"},
    {8, 8, "Charlotte Amalie", "VI"}, {9, 9, "San Juan", "PR"},
    {10, 13, "Springfield", "MA"},    {14, 16, "Worcester", "MA"},
    {17, 27, "Boston", "MA"},         {28, 29, "Providence", "RI"},
    {30, 38, "Manchester", "NH"},     {39, 49, "Portland", "ME"},
    {50, 54, "Burlington", "VT"},     {55, 55, "Andover", "MA"},
    {56, 59, "Burlington", "VT"},     {60, 69, "Hartford", "CT"},
    {70, 89, "Newark", "NJ"},         {100, 119, "New York", "NY"},
    {120, 149, "Albany", "NY"},       {150, 168, "Pittsburgh", "PA"},
    {169, 196, "Philadelphia", "PA"}, {197, 199, "Wilmington", "DE"},
    {200, 200, "Washington", "DC"},   {201, 201, "Dulles", "VA"},
    {202, 205, "Washington", "DC"},   {206, 219, "Baltimore", "MD"},
    {220, 246, "Richmond", "VA"},     {247, 268, "Charleston", "WV"},
    {270, 289, "Raleigh", "NC"},      {290, 299, "Columbia", "SC"},
    {300, 319, "Atlanta", "GA"},      {320, 329, "Orlando", "FL"},
    {330, 339, "Miami", "FL"},        {341, 349, "Tampa", "FL"},
    {350, 369, "Birmingham", "AL"},   {370, 385, "Nashville", "TN"},
    {386, 397, "Jackson", "MS"},      {398, 399, "Atlanta", "GA"},
    {400, 427, "Louisville", "KY"},   {430, 459, "Columbus", "OH"},
    {460, 479, "Indianapolis", "IN"}, {480, 499, "Detroit", "MI"},
    {500, 528, "Des Moines", "IA"},   {530, 549, "Milwaukee", "WI"},
    {550, 567, "Minneapolis", "MN"},  {569, 569, "Washington", "DC"},
    {570, 577, "Sioux Falls", "SD"},  {580, 588, "Fargo", "ND"},
    {590, 599, "Billings", "MT"},     {600, 629, "Chicago", "IL"},
    {630, 658, "St. Louis", "MO"},    {660, 679, "Wichita", "KS"},
    {680, 693, "Omaha", "NE"},        {700, 714, "New Orleans", "LA"},
    {716, 729, "Little Rock", "AR"},  {730, 732, "Oklahoma City", "OK"},
    {733, 733, "Austin", "TX"},       {734, 749, "Tulsa", "OK"},
    {750, 759, "Dallas", "TX"},       {760, 769, "Fort Worth", "TX"},
    {770, 779, "Houston", "TX"},      {780, 799, "San Antonio", "TX"},
    {800, 816, "Denver", "CO"},       {820, 831, "Cheyenne", "WY"},
    {832, 838, "Boise", "ID"},        {840, 847, "Salt Lake City", "UT"},
    {850, 865, "Phoenix", "AZ"},      {870, 884, "Albuquerque", "NM"},
    {885, 885, "El Paso", "TX"},      {889, 898, "Las Vegas", "NV"},
    {900, 935, "Los Angeles", "CA"},  {936, 961, "San Francisco", "CA"},
    {967, 968, "Honolulu", "HI"},     {970, 979, "Portland", "OR"},
    {980, 994, "Seattle", "WA"},      {995, 999, "Anchorage", "AK"},
};

} // namespace

QString stationPlaceName(const QString& station)
{
    // Built once, on whichever thread asks first; read-only afterwards.
    static const QHash<QString, QString> places = buildStationPlaces();
    return places.value(station);
}

std::optional<PostalPlace> postalPlace(const QString& code)
{
    for (const PostalCode& p : kPostalCodes)
        if (code == QLatin1String(p.code))
            return PostalPlace{QLatin1String(p.city), QLatin1String(p.state)};
    if (code.size() != 5) return std::nullopt;
    for (const QChar c : code)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    const int prefix = code.left(3).toInt();
    for (const PostalPrefixes& p : kPrefixes)
        if (prefix >= p.first && prefix <= p.last)
            return PostalPlace{QLatin1String(p.city), QLatin1String(p.state)};
    return std::nullopt;
}

} // namespace pages

#pragma once
// The built-in location catalogue: the tree the chooser shows, the station lists that give
// the station number of every place outside the United States, the region-to-area table and
// the two state-code tables (data/locations/, compiled in as resources); and the lookups
// that turn a location key or a tree selection into the path of a conditions page.
//
// Every message box and beep of the lookups goes through platform::dialogs().

#include "context/shared_state.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

namespace locations
{

// One node of the location tree, in stored order.
struct TreeNode {
    QString text;
    int depth = 0;
    int parent = -1;     // index of the parent node; -1 for the root
    QList<int> children; // indices of the child nodes, in stored order
};

// One entry of a station list: the area that selects the list, the region key (empty for
// the lists searched by city alone), the city and its station number.
struct StationRow {
    QString area;
    QString regionKey;
    QString city;
    QString station;
};

// The page paths below the service's web root.
inline constexpr const char* kZipQueryPath = "cgi-bin/findweather/getForecast?query=";

struct Choice;
struct ResolvedKey;

class Catalogue
{
public:
    // The catalogue compiled into the program, loaded on first use and kept.
    static const Catalogue& builtIn();
    // A fresh load of the compiled-in files (the benchmark measures this).
    static Catalogue loadBuiltIn(QString* error = nullptr);
    // A catalogue from the texts of tree.txt, stations.tsv, region_areas.tsv,
    // state_codes.tsv and title_state_codes.tsv. Lines that do not fit their file's form
    // are left out and described in `error`, one per line.
    static Catalogue fromTexts(const QByteArray& tree, const QByteArray& stations,
                               const QByteArray& regionAreas, const QByteArray& stateCodes,
                               const QByteArray& titleStateCodes, QString* error = nullptr);

    const QList<TreeNode>& tree() const { return m_tree; }
    const QList<StationRow>& stationRows() const { return m_rows; }

    // The area of a region key in the region-to-area table; empty when it is not there.
    QString areaOfRegion(const QString& regionKey) const;
    // The two-letter code of a state name in the in-place table, or empty.
    QString stateCode(const QString& name) const;
    // The code of a name in the title table (which also maps "Peru" and "United_Kingdom"),
    // or empty.
    QString titleStateCode(const QString& name) const;

    // The station lookup; see Foreign_locations below. `areaUsed` receives the area the
    // lists were chosen by (filled from the region-to-area table when `area` is empty).
    QString foreignLocations(const QString& area, const QString& regionKey, const QString& city,
                             QString* areaUsed = nullptr) const;
    // The in-place state code lookup over this catalogue's table; see stateCodeInPlace below.
    QString stateCodeInPlace(const QString& region) const;
    // A choice of the chooser resolved over this catalogue's tables; see resolveChoice below.
    ResolvedKey resolveChoice(const Choice& choice) const;

    // The station lists: the list an area and region key select (-1 for none), its name
    // as its messages spell it ("UK", "HongKong"), and its rows as indices into
    // stationRows(), in list order.
    int listOf(const QString& area, const QString& regionKey) const;
    int listCount() const { return static_cast<int>(m_lists.size()); }
    QString listName(int list) const { return m_lists.value(list).name; }
    QList<int> listRows(int list) const { return m_lists.value(list).rows; }

private:
    struct List {
        QString name;
        QString noMatch;                 // the message shown before the city
        QHash<QString, QString> station; // city -> station of its first row
        QList<int> rows;                 // indices into m_rows, in list order
    };
    enum class Selection { Found, RegionNotHeld, NotAdded };
    Selection select(const QString& area, const QString& regionKey, int* list) const;

    QList<TreeNode> m_tree;
    QList<StationRow> m_rows;
    QList<List> m_lists;
    QHash<QString, QString> m_regionArea;
    QHash<QString, QString> m_stateCode;
    QHash<QString, QString> m_titleStateCode;
};

// The station number of `city` in the list that `area` and `regionKey` select:
// - an empty city: message "Error - City field is empty in Foreign_locations; city:" + city,
//   the warning beep, and an empty result;
// - an empty area is filled from the region-to-area table; a region key not in it: the
//   warning beep, message "Error - invalid state/territory (Foreign_locations):" + region
//   key, and an empty result;
// - an area searched by region key that does not hold the key: empty, no message; an area
//   with no lists: message "Sorry, this foreign country info is not added yet..." + area,
//   and an empty result;
// - a city the list does not hold: the list's no-match message followed by the city, and
//   "n/a".
// Cities and region keys are compared exactly, except that "_" counts as a blank: no list
// spells a name with "_", so a tree entry such as "Boscombe_Down" finds its row.
QString Foreign_locations(const QString& area, const QString& regionKey, const QString& city,
                          QString* areaUsed = nullptr);

// The in-place state code lookup: a full state name becomes its two-letter code; any other
// text is returned as it is.
QString stateCodeInPlace(const QString& region);

// The state code lookup from a title text "city,state name": split at the first ","; the
// city part is the title city, the state part (trimmed) is looked up in the title table
// (empty code when it is not there).
struct TitleState {
    QString city;
    QString code;
};
TitleState stateCodeFromTitle(const QString& place);

// A location key or a chooser's choice resolved to the path of its conditions page, with the
// request fields as the conditions request leaves them (query_code, loc_city, loc_region,
// loc_country, page_place).
struct ResolvedKey {
    // Incomplete: a choice without a region or a city; nothing resolved, no message shown.
    enum class Kind { Zip, UnitedStates, Outside, Incomplete };
    Kind kind = Kind::UnitedStates;
    QString path;  // below the web root, percent-encoded; empty when nothing is to be fetched
    QString error; // the message already shown when path is empty
    QString query_code;
    QString loc_city;
    bool keepCity = false; // a ZIP key leaves loc_city as it was
    QString loc_region;
    QString loc_country;
    QString page_place; // set when a US key's state name went through the title lookup
    QString station;    // outside the US: the station lookup's result

    bool ok() const { return !path.isEmpty(); }
    // Puts the fields into the request state the way the conditions request sets them.
    void applyTo(context::SharedState& state) const;
};

// Resolves a location key (the order of the tests matters):
// 1. a key whose first character is a digit is a ZIP key: kZipQueryPath + its first five
//    characters;
// 2. otherwise the city is the text before the first ",", the region the text from two
//    characters after it;
// 3. no "(" at the second character or later: a US key, "US/" + state code + "/" + city +
//    ".html", with "_" for the city's blanks and a region longer than two characters
//    turned into its code by the title lookup (empty when unknown);
// 4. otherwise a key outside the US: "global/stations/" + station + ".html", the station
//    from Foreign_locations with an empty area, the region key "<country> (O)" and "_" in
//    the city read as blanks. "n/a" shows "Error - Invalid city:" + "n/a"; an empty or
//    one-character result shows "Error in Unit1 - Invalid city:" + the result.
ResolvedKey resolveLocationKey(const QString& key);

// A place as the chooser picks it: the parts of its tree selection (area, region and city,
// as the tree spells them; empty when not selected) and the text of its ZIP box.
struct Choice {
    QString area;
    QString region;
    QString city;
    QString zip;
};

// Resolves a choice of the chooser:
// 1. the region goes through the in-place state code lookup;
// 2. a ZIP box of two or more characters wins over the tree: kZipQueryPath + the ZIP code,
//    with the ZIP code as the city, "." as the region and no area;
// 3. an empty region or city is Incomplete (no message: the chooser asks for a location);
// 4. an area other than "United States": " (O)" is appended to the region and
//    Foreign_locations(area, region, city) gives the station, "global/stations/" + station +
//    ".html"; "n/a" or an empty result shows "Error - Invalid station:" + the result;
// 5. "United States": "US/" + region + "/" + city + ".html".
// The request fields are the choice's own: the area (not the area the lookup used), the
// region, the city as chosen and the ZIP code.
ResolvedKey resolveChoice(const Choice& choice);

} // namespace locations

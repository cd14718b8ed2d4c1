// The sample service's text reports: NWS products per state in the upper-case layout of the
// IWIN pages (one segment per zone group naming its counties, ended by "$$"), warnings issued
// a few minutes before now, the EPA table, crop weather per state, the earthquake bulletin and
// the census tables. Everything is made up, plausible and the same for the same request and
// time.

#include "routes.h"

#include "pages/nws_pages.h"
#include "platform/clock.h"

#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

namespace sample
{

namespace
{

// One row of the state table; every field points at a string literal, so the table owns nothing.
// The counties field is split on commas into pairs and on colons into county and city, and
// zoneGroups reads those pairs two at a time.
struct State {
    const char* code;
    const char* name;
    const char* zone;     // time zone letters of standard time
    const char* office;   // the forecast office's city
    const char* counties; // "COUNTY:CITY" pairs, two per zone group
};

// 50 states and DC, with a few counties each.
const QList<State>& states()
{
    // Built once on first call and kept for the life of the program, so findState can hand out
    // pointers into it. Most rows list four pairs, which give two zone groups; Massachusetts lists
    // six, which give three.
    static const QList<State> list{
        {"AL", "Alabama", "C", "BIRMINGHAM",
         "JEFFERSON:BIRMINGHAM,SHELBY:PELHAM,MOBILE:MOBILE,BALDWIN:DAPHNE"},
        {"AK", "Alaska", "AK", "ANCHORAGE",
         "ANCHORAGE:ANCHORAGE,MATANUSKA-SUSITNA:WASILLA,FAIRBANKS NORTH "
         "STAR:FAIRBANKS,JUNEAU:JUNEAU"},
        {"AZ", "Arizona", "M", "PHOENIX",
         "MARICOPA:PHOENIX,PINAL:CASA GRANDE,PIMA:TUCSON,COCHISE:SIERRA VISTA"},
        {"AR", "Arkansas", "C", "LITTLE ROCK",
         "PULASKI:LITTLE ROCK,SALINE:BENTON,WASHINGTON:FAYETTEVILLE,BENTON:ROGERS"},
        {"CA", "California", "P", "SAN FRANCISCO",
         "SAN FRANCISCO:SAN FRANCISCO,SAN MATEO:REDWOOD CITY,LOS ANGELES:LOS "
         "ANGELES,ORANGE:ANAHEIM"},
        {"CO", "Colorado", "M", "DENVER",
         "DENVER:DENVER,JEFFERSON:GOLDEN,EL PASO:COLORADO SPRINGS,PUEBLO:PUEBLO"},
        {"CT", "Connecticut", "E", "HARTFORD",
         "HARTFORD:HARTFORD,TOLLAND:VERNON,NEW HAVEN:NEW HAVEN,FAIRFIELD:BRIDGEPORT"},
        {"DE", "Delaware", "E", "WILMINGTON",
         "NEW CASTLE:WILMINGTON,KENT:DOVER,SUSSEX:GEORGETOWN,SUSSEX COAST:REHOBOTH BEACH"},
        {"DC", "District of Columbia", "E", "WASHINGTON",
         "DISTRICT OF COLUMBIA:WASHINGTON,ARLINGTON:ARLINGTON,MONTGOMERY:ROCKVILLE,PRINCE "
         "GEORGES:UPPER MARLBORO"},
        {"FL", "Florida", "E", "MIAMI",
         "DADE:MIAMI,BROWARD:FORT LAUDERDALE,ORANGE:ORLANDO,HILLSBOROUGH:TAMPA"},
        {"GA", "Georgia", "E", "ATLANTA",
         "FULTON:ATLANTA,DEKALB:DECATUR,CHATHAM:SAVANNAH,BIBB:MACON"},
        {"HI", "Hawaii", "H", "HONOLULU", "HONOLULU:HONOLULU,KAUAI:LIHUE,MAUI:WAILUKU,HAWAII:HILO"},
        {"ID", "Idaho", "M", "BOISE",
         "ADA:BOISE,CANYON:NAMPA,BANNOCK:POCATELLO,KOOTENAI:COEUR D'ALENE"},
        {"IL", "Illinois", "C", "CHICAGO",
         "COOK:CHICAGO,DU PAGE:WHEATON,SANGAMON:SPRINGFIELD,PEORIA:PEORIA"},
        {"IN", "Indiana", "E", "INDIANAPOLIS",
         "MARION:INDIANAPOLIS,HAMILTON:NOBLESVILLE,ALLEN:FORT WAYNE,VANDERBURGH:EVANSVILLE"},
        {"IA", "Iowa", "C", "DES MOINES",
         "POLK:DES MOINES,STORY:AMES,LINN:CEDAR RAPIDS,SCOTT:DAVENPORT"},
        {"KS", "Kansas", "C", "TOPEKA",
         "SHAWNEE:TOPEKA,DOUGLAS:LAWRENCE,SEDGWICK:WICHITA,RENO:HUTCHINSON"},
        {"KY", "Kentucky", "E", "LOUISVILLE",
         "JEFFERSON:LOUISVILLE,OLDHAM:LA GRANGE,FAYETTE:LEXINGTON,WARREN:BOWLING GREEN"},
        {"LA", "Louisiana", "C", "NEW ORLEANS",
         "ORLEANS:NEW ORLEANS,JEFFERSON:METAIRIE,EAST BATON ROUGE:BATON ROUGE,CADDO:SHREVEPORT"},
        {"ME", "Maine", "E", "PORTLAND",
         "CUMBERLAND:PORTLAND,YORK:BIDDEFORD,PENOBSCOT:BANGOR,KENNEBEC:AUGUSTA"},
        {"MD", "Maryland", "E", "BALTIMORE",
         "BALTIMORE:TOWSON,ANNE ARUNDEL:ANNAPOLIS,FREDERICK:FREDERICK,WASHINGTON:HAGERSTOWN"},
        {"MA", "Massachusetts", "E", "BOSTON",
         "SUFFOLK:BOSTON,NORFOLK:QUINCY,MIDDLESEX:CAMBRIDGE,WORCESTER:WORCESTER,BARNSTABLE:HYANNIS,"
         "NANTUCKET:NANTUCKET"},
        {"MI", "Michigan", "E", "DETROIT",
         "WAYNE:DETROIT,OAKLAND:PONTIAC,KENT:GRAND RAPIDS,INGHAM:LANSING"},
        {"MN", "Minnesota", "C", "MINNEAPOLIS",
         "HENNEPIN:MINNEAPOLIS,RAMSEY:SAINT PAUL,ST. LOUIS:DULUTH,OLMSTED:ROCHESTER"},
        {"MS", "Mississippi", "C", "JACKSON",
         "HINDS:JACKSON,RANKIN:BRANDON,HARRISON:GULFPORT,LAUDERDALE:MERIDIAN"},
        {"MO", "Missouri", "C", "ST. LOUIS",
         "ST. LOUIS:CLAYTON,ST. CHARLES:ST. CHARLES,JACKSON:KANSAS CITY,GREENE:SPRINGFIELD"},
        {"MT", "Montana", "M", "BILLINGS",
         "YELLOWSTONE:BILLINGS,GALLATIN:BOZEMAN,MISSOULA:MISSOULA,CASCADE:GREAT FALLS"},
        {"NE", "Nebraska", "C", "OMAHA",
         "DOUGLAS:OMAHA,SARPY:PAPILLION,LANCASTER:LINCOLN,HALL:GRAND ISLAND"},
        {"NV", "Nevada", "P", "LAS VEGAS",
         "CLARK:LAS VEGAS,NYE:PAHRUMP,WASHOE:RENO,CARSON CITY:CARSON CITY"},
        {"NH", "New Hampshire", "E", "CONCORD",
         "MERRIMACK:CONCORD,HILLSBOROUGH:MANCHESTER,ROCKINGHAM:PORTSMOUTH,GRAFTON:LEBANON"},
        {"NJ", "New Jersey", "E", "NEWARK",
         "ESSEX:NEWARK,HUDSON:JERSEY CITY,MERCER:TRENTON,ATLANTIC:ATLANTIC CITY"},
        {"NM", "New Mexico", "M", "ALBUQUERQUE",
         "BERNALILLO:ALBUQUERQUE,SANDOVAL:RIO RANCHO,SANTA FE:SANTA FE,DONA ANA:LAS CRUCES"},
        {"NY", "New York", "E", "NEW YORK",
         "NEW YORK:MANHATTAN,KINGS:BROOKLYN,ALBANY:ALBANY,ERIE:BUFFALO"},
        {"NC", "North Carolina", "E", "RALEIGH",
         "WAKE:RALEIGH,DURHAM:DURHAM,MECKLENBURG:CHARLOTTE,BUNCOMBE:ASHEVILLE"},
        {"ND", "North Dakota", "C", "BISMARCK",
         "BURLEIGH:BISMARCK,MORTON:MANDAN,CASS:FARGO,GRAND FORKS:GRAND FORKS"},
        {"OH", "Ohio", "E", "CLEVELAND",
         "CUYAHOGA:CLEVELAND,SUMMIT:AKRON,FRANKLIN:COLUMBUS,HAMILTON:CINCINNATI"},
        {"OK", "Oklahoma", "C", "OKLAHOMA CITY",
         "OKLAHOMA:OKLAHOMA CITY,CLEVELAND:NORMAN,TULSA:TULSA,COMANCHE:LAWTON"},
        {"OR", "Oregon", "P", "PORTLAND",
         "MULTNOMAH:PORTLAND,WASHINGTON:HILLSBORO,LANE:EUGENE,JACKSON:MEDFORD"},
        {"PA", "Pennsylvania", "E", "PHILADELPHIA",
         "PHILADELPHIA:PHILADELPHIA,DELAWARE:MEDIA,ALLEGHENY:PITTSBURGH,DAUPHIN:HARRISBURG"},
        {"RI", "Rhode Island", "E", "PROVIDENCE",
         "PROVIDENCE:PROVIDENCE,KENT:WARWICK,NEWPORT:NEWPORT,WASHINGTON:WAKEFIELD"},
        {"SC", "South Carolina", "E", "COLUMBIA",
         "RICHLAND:COLUMBIA,LEXINGTON:LEXINGTON,CHARLESTON:CHARLESTON,GREENVILLE:GREENVILLE"},
        {"SD", "South Dakota", "C", "SIOUX FALLS",
         "MINNEHAHA:SIOUX FALLS,LINCOLN:CANTON,PENNINGTON:RAPID CITY,HUGHES:PIERRE"},
        {"TN", "Tennessee", "C", "NASHVILLE",
         "DAVIDSON:NASHVILLE,WILLIAMSON:FRANKLIN,SHELBY:MEMPHIS,KNOX:KNOXVILLE"},
        {"TX", "Texas", "C", "DALLAS",
         "DALLAS:DALLAS,TARRANT:FORT WORTH,HARRIS:HOUSTON,TRAVIS:AUSTIN"},
        {"UT", "Utah", "M", "SALT LAKE CITY",
         "SALT LAKE:SALT LAKE CITY,DAVIS:FARMINGTON,UTAH:PROVO,WASHINGTON:ST. GEORGE"},
        {"VT", "Vermont", "E", "BURLINGTON",
         "CHITTENDEN:BURLINGTON,WASHINGTON:MONTPELIER,RUTLAND:RUTLAND,WINDHAM:BRATTLEBORO"},
        {"VA", "Virginia", "E", "RICHMOND",
         "HENRICO:RICHMOND,CHESTERFIELD:CHESTERFIELD,FAIRFAX:FAIRFAX,ROANOKE:ROANOKE"},
        {"WA", "Washington", "P", "SEATTLE",
         "KING:SEATTLE,PIERCE:TACOMA,SPOKANE:SPOKANE,YAKIMA:YAKIMA"},
        {"WV", "West Virginia", "E", "CHARLESTON",
         "KANAWHA:CHARLESTON,PUTNAM:WINFIELD,MONONGALIA:MORGANTOWN,CABELL:HUNTINGTON"},
        {"WI", "Wisconsin", "C", "MILWAUKEE",
         "MILWAUKEE:MILWAUKEE,WAUKESHA:WAUKESHA,DANE:MADISON,BROWN:GREEN BAY"},
        {"WY", "Wyoming", "M", "CHEYENNE",
         "LARAMIE:CHEYENNE,ALBANY:LARAMIE,NATRONA:CASPER,SWEETWATER:ROCK SPRINGS"},
    };
    return list;
}

// Linear search with an exact, case-sensitive match, so callers must pass upper-case codes. It
// returns a pointer into the static table, or nullptr for an unknown code, which reportPage turns
// into "no page".
const State* findState(const QByteArray& code)
{
    for (const State& s : states())
        if (code == s.code) return &s;
    return nullptr;
}

// Warnings of the states: none at all, one issued hours ago, or one issued minutes ago.
enum class Warnings { None, Old, Fresh };
// Every code in neither list falls through to Fresh, including codes not in the state table.
Warnings warningsOf(const QByteArray& code)
{
    static const QList<QByteArray> none{"AK", "AZ", "DC", "DE", "HI", "ID", "MT", "ND",
                                        "NM", "NV", "OR", "RI", "SD", "UT", "VT", "WY"};
    static const QList<QByteArray> old{"AL", "CA", "CO", "GA", "IA", "IL", "IN", "KS",
                                       "MI", "MN", "MS", "NE", "OH", "TX", "WA", "WI"};
    if (none.contains(code)) return Warnings::None;
    return old.contains(code) ? Warnings::Old : Warnings::Fresh;
}

// A number from 0 to n-1 that stays the same for the same text.
int pick(const QByteArray& seed, int n)
{
    // Hashes the seed by XORing in each byte and multiplying, all in unsigned 32-bit arithmetic
    // that wraps. It then reduces the hash modulo n, so n must be positive. The same seed and n
    // always give the same number, which keeps every page repeatable.
    uint h = 2166136261u;
    for (const char c : seed)
        h = (h ^ static_cast<uchar>(c)) * 16777619u;
    return static_cast<int>(h % static_cast<uint>(n));
}

// "1015 AM EST SAT DEC 12 2026", the issue line of the products, in the state's standard time.
QByteArray issueLine(const QDateTime& t, const State& s)
{
    // The table stores only the zone letters, so "ST" is appended here. For example, "E" becomes
    // "EST" and "AK" becomes "AKST"; daylight time is never used.
    return pages::issueLine(t, QByteArray(s.zone) + "ST");
}

// One segment of a product: the UGC line, the two county names and the two city names that the
// zone forecast, short term, warning and hydrologic pages print per group.
struct ZoneGroup {
    QByteArray ugc;      // "MAZ015-016-121700-"
    QByteArray counties; // "SUFFOLK-NORFOLK-"
    QByteArray cities;   // "BOSTON...QUINCY"
};

// Turns a state's county pairs into zone groups. Each group takes two consecutive pairs, and an
// odd pair left at the end is dropped.
QList<ZoneGroup> zoneGroups(const State& s, const QDateTime& now)
{
    const QList<QByteArray> pairs = QByteArray(s.counties).split(',');
    // Expiry suffix of the UGC line: today's day of month, two digits wide, then 2200. On the 5th
    // this gives "052200-".
    const QByteArray expires =
        QByteArray::number(now.date().day()).rightJustified(2, '0') + "2200-";
    QList<ZoneGroup> groups;
    // The loop steps by two pairs, and the i + 1 bound stops before a final pair that has no
    // partner.
    for (qsizetype i = 0; i + 1 < pairs.size(); i += 2) {
        const QList<QByteArray> a = pairs[i].split(':');
        // Only the county and city of the second pair are kept. value() returns an empty array
        // instead of failing if a pair lacks its colon.
        const QByteArray b = pairs[i + 1].split(':').value(0);
        const QByteArray cb = pairs[i + 1].split(':').value(1);
        // Zone numbers follow from the pair index: i = 0 gives zones 010 and 011, i = 2 gives 016
        // and 017, and i = 4 gives 022 and 023. For Massachusetts on the 5th, the first UGC is
        // "MAZ010-011-052200-".
        const int zone = 10 + static_cast<int>(i) * 3;
        ZoneGroup g;
        g.ugc = QByteArray(s.code) + "Z" + QByteArray::number(zone).rightJustified(3, '0') + "-" +
                QByteArray::number(zone + 1).rightJustified(3, '0') + "-" + expires;
        g.counties = a.value(0) + "-" + b + "-";
        g.cities = a.value(1) + "..." + cb;
        groups << g;
    }
    return groups;
}

QByteArray page(const QByteArray& title, const QByteArray& pre)
{
    return pages::productPage(title, pre);
}

QByteArray notAvailable(const State& s, const QByteArray& product)
{
    return pages::notAvailablePage(s.name, product);
}

// Eight sky phrases, matching the pick(..., 8) calls that index this array.
const char* const kSkies[] = {"SUNNY",  "MOSTLY SUNNY", "PARTLY CLOUDY",     "MOSTLY CLOUDY",
                              "CLOUDY", "RAIN LIKELY",  "CHANCE OF SHOWERS", "SNOW LIKELY"};
// Eight compass directions, indexed by pick(..., 8) in the same way.
const char* const kWinds[] = {"NORTH", "NORTHEAST", "EAST", "SOUTHEAST",
                              "SOUTH", "SOUTHWEST", "WEST", "NORTHWEST"};

// Builds the zone forecast product with a header issued one hour before now, then one segment per
// zone group.
QByteArray zoneForecast(const State& s, const QDateTime& now)
{
    QByteArray pre = "FPUS51 K" + QByteArray(s.code) + "X 1215\r\nZFP" + s.code +
                     "\r\n\r\nZONE FORECASTS FOR " + QByteArray(s.name).toUpper() +
                     "\r\nNATIONAL WEATHER SERVICE " + s.office + "\r\n" +
                     issueLine(now.addSecs(-3600), s) + "\r\n\r\n";
    const int month = now.date().month();
    // Base temperature: 30, plus 25 from April to October, plus 30 when the state code occurs in
    // the letter string. The only state codes found there are FL, HI, TX, AZ, CA, AL and LA. For
    // Texas in July the base is 85.
    const int base = 30 + 25 * (month >= 4 && month <= 10) +
                     (QByteArray("FLHITXAZCALA").contains(s.code) ? 30 : 0);
    for (const ZoneGroup& g : zoneGroups(s, now)) {
        // The seed joins the group's UGC with today's date, so the numbers change once a day and
        // differ between groups.
        const QByteArray seed = g.ugc + now.date().toString().toLatin1();
        // The day's high is base to base + 14. Tonight's lows run from 15 to 10 below the high,
        // and tomorrow's high lies within 3 of today's. With a base of 85 and a pick of 4, today
        // reads 89 to 94 and tonight 74 to 79.
        const int high = base + pick(seed + "h", 15);
        pre += g.ugc + "\r\n" + g.counties + "\r\nINCLUDING THE CITIES OF..." + g.cities + "\r\n" +
               issueLine(now.addSecs(-3600), s) + "\r\n\r\n";
        pre += QByteArray(".TODAY...") + kSkies[pick(seed + "1", 8)] + ". HIGHS " +
               QByteArray::number(high) + " TO " + QByteArray::number(high + 5) + ". " +
               kWinds[pick(seed + "w", 8)] + " WINDS 10 TO 15 MPH.\r\n";
        pre += QByteArray(".TONIGHT...") + kSkies[pick(seed + "2", 8)] + ". LOWS " +
               QByteArray::number(high - 15) + " TO " + QByteArray::number(high - 10) + ".\r\n";
        pre += QByteArray(".TOMORROW...") + kSkies[pick(seed + "3", 8)] + ". HIGHS AROUND " +
               QByteArray::number(high + pick(seed + "t", 7) - 3) + ".\r\n$$\r\n\r\n";
    }
    return page(QByteArray(s.name) + " Zone Forecasts", pre);
}

// The short-term product is stamped 20 minutes before now and has one ".NOW" paragraph per zone
// group.
QByteArray shortTerm(const State& s, const QDateTime& now)
{
    QByteArray pre = "FPUS71 K" + QByteArray(s.code) + "X 1215\r\nNOW" + s.code +
                     "\r\n\r\nSHORT TERM FORECAST\r\n"
                     "NATIONAL WEATHER SERVICE " +
                     s.office + "\r\n" + issueLine(now.addSecs(-1200), s) + "\r\n\r\n";
    for (const ZoneGroup& g : zoneGroups(s, now)) {
        // Seeding with the hour instead of the date makes sky and wind change every hour.
        const QByteArray seed = g.ugc + QByteArray::number(now.time().hour());
        pre += g.ugc + "\r\n" + g.counties + "\r\n" + issueLine(now.addSecs(-1200), s) +
               "\r\n\r\n.NOW...\r\n" + kSkies[pick(seed, 8)] + " SKIES OVER " + g.cities +
               " THROUGH THE NEXT FEW HOURS. TEMPERATURES "
               "WILL CHANGE LITTLE. " +
               kWinds[pick(seed + "w", 8)] + " WINDS AROUND 10 MPH.\r\n$$\r\n\r\n";
    }
    return page(QByteArray(s.name) + " Short Term Forecast", pre);
}

// States with no warnings get the not-available page. Otherwise there is one warning, for the
// first zone group only.
QByteArray allWarnings(const State& s, const QDateTime& now)
{
    const Warnings w = warningsOf(s.code);
    if (w == Warnings::None) return notAvailable(s, "Warnings");
    // Fresh warnings are dated 6 minutes before now and old ones 3 hours 40 minutes before now.
    // The same time goes into both issue lines below.
    const QDateTime issued = now.addSecs(w == Warnings::Fresh ? -6 * 60 : -(3 * 3600 + 40 * 60));
    // value(0) gives an empty group rather than failing if a state yields no groups.
    const ZoneGroup g = zoneGroups(s, now).value(0);
    // November through March gives the winter storm text; every other month gives the thunderstorm
    // text.
    const bool winter = now.date().month() <= 3 || now.date().month() >= 11;
    const QByteArray what = winter ? "WINTER STORM WARNING" : "SEVERE THUNDERSTORM WARNING";
    QByteArray pre =
        "WWUS41 K" + QByteArray(s.code) + "X\r\nWSW" + s.code +
        "\r\n\r\nURGENT - IMMEDIATE BROADCAST "
        "REQUESTED\r\n" +
        what + "\r\nNATIONAL WEATHER SERVICE " + s.office + "\r\n" + issueLine(issued, s) +
        "\r\n\r\n" + g.ugc + "\r\n" + g.counties + "\r\nINCLUDING THE CITIES OF..." + g.cities +
        "\r\n" + issueLine(issued, s) + "\r\n\r\n...A " + what +
        " IS IN EFFECT UNTIL 10 PM THIS EVENING...\r\n\r\n" +
        (winter
             ? "HEAVY SNOW WILL FALL AT 1 TO 2 INCHES AN HOUR. TRAVEL WILL BE VERY DIFFICULT.\r\n"
             : "STORMS WILL BRING DAMAGING WINDS AND LARGE HAIL. TAKE SHELTER INDOORS.\r\n") +
        "$$\r\n\r\n";
    return page(QByteArray(s.name) + " Warnings and Advisories", pre);
}

// Serves the public, special and hydrologic products; kind is also the first line of the product
// and part of the page title.
QByteArray statement(const State& s, const QDateTime& now, const QByteArray& kind)
{
    // Hydrological data and special statements are missing for some states.
    if (kind != "PUBLIC INFORMATION STATEMENT" && pick(QByteArray(s.code) + kind, 3) == 0)
        return notAvailable(s, kind == "HYDROLOGIC DATA" ? "Hydrological data"
                                                         : "Special weather statements");
    // The statement is stamped 90 minutes before now.
    QByteArray pre = kind + "\r\nNATIONAL WEATHER SERVICE " + s.office + "\r\n" +
                     issueLine(now.addSecs(-5400), s) + "\r\n\r\n";
    if (kind == "HYDROLOGIC DATA") {
        pre +=
            "STATION          FLOOD   STAGE   24HR\r\n                 STAGE   TODAY   CHANGE\r\n";
        for (const ZoneGroup& g : zoneGroups(s, now)) {
            // The gauge stage is 4 to 12 and depends only on the UGC, so it does not change from
            // day to day. The flood stage is printed 8 higher.
            const int stage = 4 + pick(g.ugc, 9);
            // The station name is the first city of the group, cut at its first dot, then padded
            // or truncated to 17 columns to line up under STATION.
            pre += (g.cities.split('.').value(0) + "                 ").left(17) +
                   QByteArray::number(stage + 8).leftJustified(8) +
                   QByteArray::number(stage).leftJustified(8) +
                   (pick(g.ugc + "c", 2) ? "+0.4" : "-0.2") + "\r\n";
        }
    } else {
        // Every kind other than hydrologic data gets the same fixed paragraph, with only the
        // office city filled in.
        pre += "...TEMPERATURES THIS WEEK...\r\nTHE WEATHER SERVICE OFFICE IN " +
               QByteArray(s.office) +
               " REMINDS RESIDENTS THAT COLD AND WET WEATHER IS EXPECTED THROUGH THE WEEKEND. "
               "CHECK ON ELDERLY NEIGHBORS AND KEEP PETS INDOORS AT NIGHT.\r\n";
    }
    pre += "$$\r\n";
    return page(QByteArray(s.name) + " " + kind, pre);
}

// Builds one row per state in table order. The state name is padded or truncated to 23 columns,
// and the ozone, CO and PM-10 counts are 0–3, 0–2 and 0–3. All are seeded by the state code alone,
// so the table never changes.
QByteArray airPollution()
{
    QByteArray pre =
        "OZONE, CARBON MONOXIDE AND PARTICULATE MATTER NONATTAINMENT AREAS BY STATE\r\n\r\n"
        "STATE                  OZONE   CO   PM-10\r\n";
    for (const State& s : states()) {
        const QByteArray seed(s.code);
        pre += (QByteArray(s.name) + "                        ").left(23) +
               QByteArray::number(pick(seed + "o", 4)).leftJustified(8) +
               QByteArray::number(pick(seed + "c", 3)).leftJustified(5) +
               QByteArray::number(pick(seed + "p", 4)) + "\r\n";
    }
    return "<html><head><title>Green Book - Areas by State</title></head><body><pre>\r\n" + pre +
           "</pre>\r\nSource: http://www.epa.gov/oar/oaqps/greenbk/</body></html>\r\n";
}

// Seeded by state and ISO week number, so the report changes once a week. The week-ending line
// still shows today's date.
QByteArray cropWeather(const State& s, const QDateTime& now)
{
    const QByteArray seed = QByteArray(s.code) + QByteArray::number(now.date().weekNumber());
    // QLocale::c() keeps the month name in English whatever the system locale is. The ranges are
    // 2–6 fieldwork days, 5–24% short, 60–79% adequate, 50–79% wheat and 40–79% pasture.
    QByteArray text = "<html><head><title>" + QByteArray(s.name) +
                      " Crop Weather</title></head><body><pre>\r\n" + QByteArray(s.name).toUpper() +
                      " CROP WEATHER\r\nFOR THE WEEK ENDING " +
                      QLocale::c().toString(now.date(), "MMMM d, yyyy").toUpper().toLatin1() +
                      "\r\n\r\n"
                      "DAYS SUITABLE FOR FIELDWORK: " +
                      QByteArray::number(2 + pick(seed, 5)) +
                      ".\r\n"
                      "TOPSOIL MOISTURE: " +
                      QByteArray::number(5 + pick(seed + "s", 20)) + "% SHORT, " +
                      QByteArray::number(60 + pick(seed + "a", 20)) +
                      "% ADEQUATE.\r\n"
                      "WINTER WHEAT CONDITION: " +
                      QByteArray::number(50 + pick(seed + "w", 30)) +
                      "% GOOD TO EXCELLENT.\r\n"
                      "PASTURE CONDITION: " +
                      QByteArray::number(40 + pick(seed + "p", 40)) +
                      "% GOOD.\r\n\r\n"
                      "</pre>More reports: http://www.usda.gov/nass/pubs/</body></html>\r\n";
    return text;
}

// Lists eight quakes in UTC, newest first, and the page's current time is also shown in UTC.
QByteArray bulletin(const QDateTime& now)
{
    const QDateTime utc = now.toUTC();
    QByteArray list = "  DATE       TIME     LAT     LON     DEP  MAG  REGION\r\n";
    struct Region {
        const char* name;
        double lat, lon;
    };
    static const Region regions[] = {{"SOUTHERN CALIFORNIA", 34.1, -117.2},
                                     {"NEAR COAST OF CENTRAL CHILE", -33.5, -72.0},
                                     {"NEAR EAST COAST OF HONSHU, JAPAN", 38.3, 142.4},
                                     {"ALASKA PENINSULA", 56.2, -156.8},
                                     {"SOUTHERN GREECE", 37.1, 22.3},
                                     {"FIJI ISLANDS REGION", -18.0, -178.4},
                                     {"NORTHERN SUMATRA, INDONESIA", 3.2, 96.1},
                                     {"CENTRAL MID-ATLANTIC RIDGE", 0.9, -29.6}};
    // The loop bound of 8 matches the eight regions above.
    for (int i = 0; i < 8; ++i) {
        // Quake i lies 5i + 1 hours before now, less a further 0–2999 seconds seeded by i and the
        // UTC date. Quake 2, for example, falls between 11 hours and about 11 hours 50 minutes
        // ago. The offsets stay fixed within a UTC day.
        const QDateTime t =
            utc.addSecs(-(i * 5 + 1) * 3600 -
                        pick(QByteArray::number(i) + utc.date().toString().toLatin1(), 3000));
        // Everything else about a quake is seeded by its own timestamp text, so a quake keeps its
        // region, position and size while the list slides with the clock.
        const QByteArray seed = t.toString().toLatin1();
        const Region& r = regions[pick(seed + "r", 8)];
        // Latitude and longitude move by up to ±1.00 degree from the region's point. Depth is
        // 10–99 km and magnitude is 4.0–6.4.
        list += "  " + t.toString("yy/MM/dd  hh:mm:ss").toLatin1() + "  " +
                QByteArray::number(r.lat + (pick(seed + "a", 200) - 100) / 100.0, 'f', 1)
                    .rightJustified(6) +
                "  " +
                QByteArray::number(r.lon + (pick(seed + "o", 200) - 100) / 100.0, 'f', 1)
                    .rightJustified(6) +
                "  " + QByteArray::number(10 + pick(seed + "d", 90)).rightJustified(3) + "  " +
                QByteArray::number(4.0 + pick(seed + "m", 25) / 10.0, 'f', 1) + "  " + r.name +
                "\r\n";
    }
    return "<html><head><title>Near-Real-Time Earthquake Bulletin</title></head><body>\r\n"
           "<h2>NEIC: Near-Real-Time Earthquake Bulletin</h2>\r\n<a href=\"/neis/\">NEIS home</a> "
           "| "
           "<a href=\"/neis/bulletin/\">Bulletin</a>\r\n<pre>\r\nCurrent Time: " +
           utc.toString("ddd MMM d hh:mm:ss 'UTC' yyyy").toLatin1() + "\r\n\r\n" + list +
           "</pre>\r\n<p>Click on an earthquake below to see its map.</p>\r\n"
           "<a href=\"map1.html\">MAP 1</a> <a href=\"map2.html\">MAP 2</a>\r\n"
           "<p>Explanation of earthquake parameters: times are UTC, depths in kilometers, "
           "magnitudes "
           "as computed by the NEIC. Data are preliminary.</p>\r\n"
           "<p>Questions: http://wwwneic.cr.usgs.gov/neis/general/</p></body></html>\r\n";
}

// income selects median household income, based at 26000, or average pay, based at 21000. Either
// adds 0–13999 per state, seeded by the code and a letter for the table.
QByteArray censusRanks(bool income)
{
    QByteArray text = income ? "MEDIAN HOUSEHOLD INCOME BY STATE, 1995 (DOLLARS)\r\n\r\nRANK  "
                               "STATE                   INCOME\r\n"
                             : "AVERAGE ANNUAL PAY BY STATE, 1995 (DOLLARS)\r\n\r\nRANK  STATE     "
                               "              PAY\r\n";
    QList<QPair<int, QByteArray>> rows;
    for (const State& s : states())
        rows << qMakePair((income ? 26000 : 21000) +
                              pick(QByteArray(s.code) + (income ? "i" : "s"), 14000),
                          QByteArray(s.name));
    // Sorted highest first. std::sort is not stable, so the order of states with equal values is
    // not fixed.
    std::sort(rows.begin(), rows.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    // Ranks start at 1. Names are padded or truncated to 24 columns.
    for (qsizetype i = 0; i < rows.size(); ++i)
        text += QByteArray::number(i + 1).rightJustified(4) + "  " +
                (rows[i].second + "                        ").left(24) +
                QByteArray::number(rows[i].first) + "\r\n";
    return text + "\r\nSource: U.S. Bureau of the Census, http://www.census.gov/statab/\r\n";
}

// selection is still percent-encoded. It seeds the numbers as received and is decoded only for the
// heading, so two encodings of the same text give different figures.
QByteArray censusLookup(const QByteArray& selection, bool zip)
{
    const QByteArray seed = selection;
    // A ZIP code has 5000–64999 persons and a state has 500000–20499999. The largest state value
    // times 94 still fits in an int.
    const int persons = zip ? 5000 + pick(seed, 60000) : 500000 + pick(seed, 20000000);
    QByteArray pre = "1990 CENSUS OF POPULATION AND HOUSING, SUMMARY TAPE FILE 3\r\n" +
                     QByteArray(zip ? "ZIP CODE " : "STATE ") +
                     QByteArray::fromPercentEncoding(selection) +
                     "\r\n\r\n"
                     "P1.  PERSONS                          " +
                     QByteArray::number(persons) +
                     "\r\n"
                     "P5.  MALE                             " +
                     QByteArray::number(persons * 49 / 100) +
                     "\r\n"
                     "P6.  URBAN                            " +
                     QByteArray::number(persons * (50 + pick(seed + "u", 45)) / 100) +
                     "\r\n"
                     "P80A. MEDIAN HOUSEHOLD INCOME IN 1989 " +
                     QByteArray::number(22000 + pick(seed + "i", 20000)) +
                     "\r\n"
                     "H5.  HOUSING UNITS                    " +
                     QByteArray::number(persons * 2 / 5) +
                     "\r\n"
                     "H61A. MEDIAN VALUE (DOLLARS)          " +
                     QByteArray::number(50000 + pick(seed + "v", 150000)) + "\r\n";
    return "<html><head><title>1990 Census Lookup</title></head><body><h3>Results</h3><pre>\r\n" +
           pre + "</pre><a href=\"/cdrom/lookup\">New query</a></body></html>\r\n";
}

// Every report is sent with status 200. Only the census rank tables pass "text/plain".
Page html(const QByteArray& body, const QByteArray& type = "text/html")
{
    return Page{200, "OK", type, body};
}

} // namespace

// Maps a request path to a report, or returns no value when the path or state is not one of these.
// Callers can then try other routes.
std::optional<Page> reportPage(const QByteArray& path)
{
    // The clock is read once, so every part of a page agrees on the same moment.
    const QDateTime now = platform::now();
    if (path.startsWith("/iwin/")) {
        // "/iwin/MA/zone.html" splits into "", "iwin", "MA" and "zone.html". A trailing slash or
        // any extra segment changes the count and yields no page.
        const QList<QByteArray> parts = path.split('/'); // "", "iwin", state, product
        if (parts.size() != 4) return std::nullopt;
        // The state code is used as sent, so "/iwin/ma/..." finds no state.
        const State* s = findState(parts[2]);
        if (!s) return std::nullopt;
        const QByteArray product = parts[3];
        if (product == "zone.html") return html(zoneForecast(*s, now));
        if (product == "shortterm.html") return html(shortTerm(*s, now));
        if (product == "allwarnings.html") return html(allWarnings(*s, now));
        if (product == "public.html")
            return html(statement(*s, now, "PUBLIC INFORMATION STATEMENT"));
        if (product == "special.html") return html(statement(*s, now, "SPECIAL WEATHER STATEMENT"));
        if (product == "hydro.html") return html(statement(*s, now, "HYDROLOGIC DATA"));
        return std::nullopt;
    }
    if (path == "/oar/oaqps/greenbk/aycl.html") return html(airPollution());
    if (path.startsWith("/weather/cpcurr/") && path.endsWith("-crop-weather")) {
        // The code lies between the 16-character "/weather/cpcurr/" prefix and the 13-character
        // "-crop-weather" suffix. It is upper-cased, so "/weather/cpcurr/ma-crop-weather" finds
        // Massachusetts.
        const QByteArray code = path.mid(16, path.size() - 16 - 13).toUpper();
        if (const State* s = findState(code)) return html(cropWeather(*s, now));
        return std::nullopt;
    }
    if (path == "/neis/bulletin/bulletin.html") return html(bulletin(now));
    // pg20 serves the income table and pg18 serves the pay table.
    if (path == "/statab/ranks/pg20.txt" || path == "/statab/ranks/pg18.txt")
        return html(censusRanks(path.endsWith("pg20.txt")), "text/plain");
    if (path.startsWith("/cdrom/lookup/")) {
        // The search for "/T=" starts at "/SEL=", so a "/T=" earlier in the path is ignored. The
        // selection is the text between the two markers.
        const qsizetype sel = path.indexOf("/SEL=");
        const qsizetype tables = path.indexOf("/T=", sel);
        if (sel < 0 || tables < 0) return std::nullopt;
        // "LEV=ZIP" anywhere in the path chooses the ZIP-code figures; otherwise the state figures
        // are used.
        return html(censusLookup(path.mid(sel + 5, tables - sel - 5), path.contains("LEV=ZIP")));
    }
    return std::nullopt;
}

} // namespace sample

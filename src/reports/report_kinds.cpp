/*
 * Holds the fixed data behind each report kind: a static table of menu caption, first status text
 * and processing chain per kind code, and functions that map a kind code to its fetching caption,
 * serving party and path, and whether it names a state or waits for Get it. Each function compares
 * the kind text against literal codes one by one. A code added to the table must therefore also be
 * added to each of these chains, or it falls to their defaults. The state picker list is a second
 * static table built the same way.
 */
#include "reports/report_kinds.h"

namespace reports
{

// Built once on the first call as a function-local static and returned by reference, so the row
// pointers findKind hands out stay valid for the rest of the run.
const QList<ReportKind>& reportKinds()
{
    static const QList<ReportKind> kinds{
        {"f", "Forecast - &TEXT version", "Starting retrieval of Forecast...", Chain::C},
        {"n", "&Nowcast - Short term forecast", "Starting retrieval of Nowcast...", Chain::C},
        {"w", "&Warnings and Advisories (NWS)", "Starting retrieval of Warning Information...",
         Chain::D},
        {"p", "&Public Information (NWS)", "Starting retrieval of Public Information...", Chain::D},
        {"sw", "&Special Weather Statements (NWS)",
         "Starting retrieval of Special Weather Statements...", Chain::D},
        {"h", "&Hydrological Data (NWS)", "Starting retrieval of Hydrological Data...", Chain::A},
        {"ap", "&US Air Pollution Levels  (EPA)",
         "Starting retrieval of Air Pollution Level by US State...", Chain::A},
        {"cw", "Crop Weather Report by State", "Starting retrieval of Crop weather by US State...",
         Chain::B},
        {"ebw", "&Bulletin", "Starting retrieval of Current Earthquake Bulletin...", Chain::B},
        {"si", "US Median HH Income by State...",
         "Starting retrieval of US/State Median HH Incomes...", Chain::B},
        {"ss", "US State Salary Rankings...", "Starting retrieval of US State Salary Rankings...",
         Chain::B},
        {"s1", "Detail by US State...", "Starting retrieval of Census Detail by US State...",
         Chain::B},
        {"s2", "Detail by US Zip...", "Starting retrieval of Census Detail by US Zip...", Chain::B},
    };
    return kinds;
}

// A linear scan over the rows, comparing the text with each row's code. The first match wins. An
// unknown or empty text gives nullptr, and the pointer returned points into the static table.
const ReportKind* findKind(const QString& kind)
{
    for (const ReportKind& k : reportKinds())
        if (kind == QLatin1String(k.kind)) return &k;
    return nullptr;
}

// Every caption starts with the same prefix. f and n add both city and state, the NWS kinds add
// only the state, and the rest add neither. Any text that matches no kind, the empty text
// included, gets the plain Forecast caption; for example kind "h" with state "TX" ends in
// "Hydrological data for TX".
QString fetchCaption(const QString& kind, const QString& city, const QString& state)
{
    const QString prefix = QStringLiteral("Skyglass - ");
    if (kind == "f") return prefix + "Text Forecast for " + city + ", " + state;
    if (kind == "n") return prefix + "Text Nowcast for " + city + ", " + state;
    if (kind == "w") return prefix + "Warnings && Advisories for " + state;
    if (kind == "p") return prefix + "Public Information for " + state;
    if (kind == "sw") return prefix + "Special Weather Statements for " + state;
    if (kind == "h") return prefix + "Hydrological data for " + state;
    if (kind == "ap") return prefix + "US Air Pollution levels by State";
    if (kind == "cw") return prefix + "Crop Weather for " + state;
    if (kind == "ebw") return prefix + "Near-Real Time Earthquake Bulletin (World)";
    if (kind == "si") return prefix + "US/State Census Median HH Income";
    if (kind == "ss") return prefix + "US Census State Rankings";
    if (kind == "s1") return prefix + "Census Detail by State";
    if (kind == "s2") return prefix + "Census Detail by Zip";
    return prefix + "Forecast";
}

// The six IWIN kinds put the state into the path as given; kind "h" with state "tx" gives party
// "iwin" and path "/iwin/tx/hydro.html". An unknown kind gets an empty party and path.
ReportSource reportSource(const QString& kind, const QString& state, const QString& pick)
{
    const QString iwin = QStringLiteral("iwin");
    if (kind == "f") return {iwin, "/iwin/" + state + "/zone.html"};
    if (kind == "n") return {iwin, "/iwin/" + state + "/shortterm.html"};
    if (kind == "w") return {iwin, "/iwin/" + state + "/allwarnings.html"};
    if (kind == "p") return {iwin, "/iwin/" + state + "/public.html"};
    if (kind == "sw") return {iwin, "/iwin/" + state + "/special.html"};
    if (kind == "h") return {iwin, "/iwin/" + state + "/hydro.html"};
    if (kind == "ap") return {"epa", "/oar/oaqps/greenbk/aycl.html"};
    // Uses the pick only when it has at least two characters, otherwise the current state, and
    // lower-cases either: pick "KS" gives "/weather/cpcurr/ks-crop-weather", and an empty pick
    // with state "IA" gives "/weather/cpcurr/ia-crop-weather".
    if (kind == "cw")
        return {"nass",
                "/weather/cpcurr/" + (pick.size() >= 2 ? pick : state).toLower() + "-crop-weather"};
    if (kind == "ebw") return {"neic", "/neis/bulletin/bulletin.html"};
    if (kind == "si") return {"census", "/statab/ranks/pg20.txt"};
    if (kind == "ss") return {"census", "/statab/ranks/pg18.txt"};
    // The pick goes unchanged between the look-up prefix and the table list from the header, so an
    // empty pick leaves the selection in the path empty.
    if (kind == "s1")
        return {"census_lookup",
                QLatin1String(kCensusStatePath) + pick + QLatin1String(kCensusTables)};
    if (kind == "s2")
        return {"census_lookup",
                QLatin1String(kCensusZipPath) + pick + QLatin1String(kCensusTables)};
    return {};
}

// True for exactly the six kinds whose reportSource path embeds the state; keep the two in step.
bool namesState(const QString& kind)
{
    return kind == "f" || kind == "n" || kind == "w" || kind == "p" || kind == "sw" || kind == "h";
}

// True for the five kinds whose window lays out an input row and a Get it button before fetching;
// FormActivate in the forecast window tests the same codes.
bool waitsForGetIt(const QString& kind)
{
    return kind == "f" || kind == "n" || kind == "s1" || kind == "s2" || kind == "cw";
}

// Built once and returned by reference: 52 entries, "None" and then 51 code-name texts.
const QStringList& statePickerList()
{
    static const QStringList list{
        "None",
        "01-Alabama",
        "02-Alaska",
        "04-Arizona",
        "05-Arkansas",
        "06-California",
        "08-Colorado",
        "09-Connecticut",
        "10-Delaware",
        "11-District of Columbia",
        "12-Florida",
        "13-Georgia",
        "15-Hawaii",
        "16-Idaho",
        "17-Illinois",
        "18-Indiana",
        "19-Iowa",
        "20-Kansas",
        "21-Kentucky",
        "22-Louisiana",
        "23-Maine",
        "24-Maryland",
        "25-Massachusetts",
        "26-Michigan",
        "27-Minnesota",
        "28-Mississippi",
        "29-Missouri",
        "30-Montana",
        "31-Nebraska",
        "32-Nevada",
        "33-New Hampshire",
        "34-New Jersey",
        "35-New Mexico",
        "36-New York",
        "37-North Carolina",
        "38-North Dakota",
        "39-Ohio",
        "40-Oklahoma",
        "41-Oregon",
        "42-Pennsylvania",
        "44-Rhode Island",
        "45-South Carolina",
        "46-South Dakota",
        "47-Tennessee",
        "48-Texas",
        "49-Utah",
        "50-Vermont",
        "51-Virginia",
        "53-Washington",
        "54-West Virginia",
        "55-Wisconsin",
        "56-Wyoming",
    };
    return list;
}

} // namespace reports

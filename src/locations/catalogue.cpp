/*
 * Loads the location data (a tab-indented tree, station rows, and region-to-area and state-code
 * tables) from resources into a Catalogue, and turns location keys and picker choices into page
 * paths and shared-state fields. A foreign lookup runs from area to list to city. The area's rule
 * either fixes one list or picks a list by region key, and that list maps a city to its station,
 * with the first row of a city winning. An empty area is first looked up from the region key.
 * Failures show a dialog through platform::dialogs() and yield an empty station or "n/a", and the
 * free functions all go through the one built-in catalogue.
 */
#include "locations/catalogue.h"

#include "platform/dialogs.h"
#include "text/cut.h"

#include <QFile>
#include <QUrl>

#include <iterator>

namespace locations
{

namespace
{

// ---- the station lists and how an area selects them ------------------------------------

enum Message { City, ProvinceCity, Own };

// Describes one station list: the name used in its no-match message and how that message is built.
struct ListDef {
    const char* name;
    Message message;
    const char* ownMessage; // for Own: the whole text shown before the city
};

// Every list, by the name its no-match message uses. The order is fixed: the selection
// rules below refer to these indices.
const ListDef kLists[] = {
    {"Africa", ProvinceCity, nullptr},          // 0
    {"Australia", ProvinceCity, nullptr},       // 1
    {"Canada", ProvinceCity, nullptr},          // 2
    {"Central America", ProvinceCity, nullptr}, // 3
    {"China", City, nullptr},                   // 4
    {"HongKong", City, nullptr},                // 5
    {"India", City, nullptr},
    {"Israel", Own, "Sorry, invalid city found for Israel locations:"},
    {"Japan", City, nullptr},
    {"Kuwait", City, nullptr},
    {"Lebanon", City, nullptr},
    {"Malaysia", City, nullptr},
    {"Pakistan", City, nullptr},
    {"Philippines", City, nullptr},
    {"Singapore", City, nullptr},
    {"Thailand", City, nullptr},
    {"VietNam", City, nullptr},
    {"Austria", ProvinceCity, nullptr},
    {"Belgium", City, nullptr},
    {"Bulgaria", City, nullptr},
    {"Cyprus", ProvinceCity, nullptr},
    {"Czech Republic", City, nullptr},
    {"Denmark", ProvinceCity, nullptr},
    {"Finland", City, nullptr},
    {"France", City, nullptr},
    {"Germany", City, nullptr},
    {"Greece", City, nullptr},
    {"Ireland", Own, "Sorry, invalid city found for Ireland:"},
    {"Italy", City, nullptr},
    {"Macedonia", City, nullptr},
    {"Netherlands", City, nullptr},
    {"Norway", City, nullptr},
    {"Poland", City, nullptr},
    {"Portugal", City, nullptr},
    {"Romania", City, nullptr},
    {"Russia", City, nullptr},
    {"Slovakia", City, nullptr},
    {"Spain", City, nullptr},
    {"Sweden", City, nullptr},
    {"Switzerland", City, nullptr},
    {"Turkey", City, nullptr},
    {"UK", City, nullptr},
    {"Yugoslavia", City, nullptr},
    {"Islands", Own, "Sorry, invalid city found for Island locations:"},
    {"Argentina", ProvinceCity, nullptr},
    {"Brazil", City, nullptr},
    {"Chile", City, nullptr},
    {"Colombia", ProvinceCity, nullptr},
    {"Peru", City, nullptr},
    {"Venezuela", City, nullptr},
};
// Catalogue::m_lists is filled in this order, so a list's index here is also its index there.
constexpr int kListCount = static_cast<int>(std::size(kLists));

// Finds a list by exact name; returns -1 when no list has that name.
int listIndex(const char* name)
{
    for (int i = 0; i < kListCount; ++i)
        if (qstrcmp(kLists[i].name, name) == 0) return i;
    return -1;
}

// "_" and a blank count as the same character in cities and region keys: the lists spell
// names with blanks, the tree and some region keys with "_".
QString blanks(QString s)
{
    // For example, "Cayman_Island (O)" becomes "Cayman Island (O)", so either spelling finds the
    // same entry.
    return s.replace(QLatin1Char('_'), QLatin1Char(' '));
}

// A list of 0 or more means the region key is ignored; otherwise the region key must be held in
// byRegion.
struct AreaRule {
    int list = -1;                // the one list of an area searched by city alone
    QHash<QString, int> byRegion; // region key (blanks for "_") -> list, for the others
};

// The areas that have lists: by area name.
const QHash<QString, AreaRule>& areaRules()
{
    // Built once on first use; every later call returns the same table.
    static const QHash<QString, AreaRule> rules = [] {
        QHash<QString, AreaRule> r;
        auto fixed = [&](const char* area, const char* list) {
            r[QString::fromLatin1(area)].list = listIndex(list);
        };
        auto keyed = [&](const char* area, const char* key, const char* list) {
            r[QString::fromLatin1(area)].byRegion.insert(blanks(QString::fromLatin1(key)),
                                                         listIndex(list));
        };
        fixed("Africa", "Africa");
        fixed("Australia", "Australia");
        // Australasia has no list of its own and searches the Australia list.
        fixed("Australasia", "Australia");
        fixed("Canada", "Canada");
        fixed("Central America", "Central America");
        fixed("China", "China");
        // A bare "Germany" area uses the same list that Europe reaches through "Germany (O)".
        fixed("Germany", "Germany");
        fixed("Hong Kong", "HongKong");
        // Both spellings, "Viet Nam (O)" and "VietNam (O)", lead to the one VietNam list.
        const char* asia[][2] = {
            {"China (O)", "China"},         {"Hong Kong (O)", "HongKong"},
            {"India (O)", "India"},         {"Israel (O)", "Israel"},
            {"Japan (O)", "Japan"},         {"Kuwait (O)", "Kuwait"},
            {"Lebanon (O)", "Lebanon"},     {"Malaysia (O)", "Malaysia"},
            {"Pakistan (O)", "Pakistan"},   {"Philippines (O)", "Philippines"},
            {"Singapore (O)", "Singapore"}, {"Thailand (O)", "Thailand"},
            {"Viet Nam (O)", "VietNam"},    {"VietNam (O)", "VietNam"},
        };
        for (auto& k : asia)
            keyed("Asia", k[0], k[1]);
        const char* europe[] = {
            "Austria", "Belgium",  "Bulgaria",    "Cyprus",      "Czech Republic",
            "Denmark", "Finland",  "France",      "Germany",     "Greece",
            "Ireland", "Italy",    "Macedonia",   "Netherlands", "Norway",
            "Poland",  "Portugal", "Romania",     "Russia",      "Slovakia",
            "Spain",   "Sweden",   "Switzerland", "Turkey",      "Yugoslavia"};
        for (const char* c : europe)
            keyed("Europe", (QByteArray(c) + " (O)").constData(), c);
        keyed("Europe", "United Kingdom (O)", "UK");
        const char* islands[] = {"Antigua (O)", "Bahamas (O)",         "Barbados (O)",
                                 "Bermuda (O)", "Cayman_Island (O)",   "Fiji (O)",
                                 "Jamaica (O)", "Mariana Islands (O)", "Trinidad_And_Tobago (O)"};
        // Every island region key shares the single Islands list.
        for (const char* k : islands)
            keyed("Islands", k, "Islands");
        const char* south[] = {"Argentina", "Brazil", "Chile", "Colombia", "Peru", "Venezuela"};
        for (const char* c : south)
            keyed("South America", (QByteArray(c) + " (O)").constData(), c);
        return r;
    }();
    return rules;
}

QString noMatchMessage(const ListDef& d)
{
    // For example, China gives "Sorry, invalid City found for China:" and Canada gives "Sorry,
    // invalid Province/City found for Canada:"; Own lists return their own text.
    switch (d.message) {
    case City:
        return QStringLiteral("Sorry, invalid City found for %1:").arg(QLatin1String(d.name));
    case ProvinceCity:
        return QStringLiteral("Sorry, invalid Province/City found for %1:")
            .arg(QLatin1String(d.name));
    case Own:
        break;
    }
    return QString::fromLatin1(d.ownMessage);
}

// ---- reading the files ------------------------------------------------------------------

// The lines of a file, without their line ends; views into `text`.
QList<QByteArrayView> lines(const QByteArray& text)
{
    // The views point into `text`, which must outlive the returned list.
    QList<QByteArrayView> out;
    out.reserve(text.count('\n') + 1);
    qsizetype from = 0;
    // A final newline yields no empty last line, because the loop stops once `from` reaches the
    // end; blank lines in the middle do yield empty views.
    while (from < text.size()) {
        qsizetype end = text.indexOf('\n', from);
        if (end < 0) end = text.size();
        QByteArrayView line(text.constData() + from, end - from);
        // Lines ending in CRLF lose their carriage return here, so Windows-edited files read the
        // same.
        if (line.endsWith('\r')) line.chop(1);
        out.append(line);
        from = end + 1;
    }
    return out;
}

// The TAB-separated columns of a line; false when there are not exactly `n`.
template <int n> bool columns(QByteArrayView line, QByteArrayView (&cols)[n])
{
    // Empty columns are accepted here, and callers check them. With n = 2, "a\tb" fills both
    // columns and returns true, "a" returns false, and "a\tb\tc" hits col == n while a tab is
    // still present and returns false.
    int col = 0;
    qsizetype from = 0;
    for (;;) {
        const qsizetype tab = line.indexOf('\t', from);
        if (col == n) return false;
        cols[col++] = line.sliced(from, (tab < 0 ? line.size() : tab) - from);
        if (tab < 0) return col == n;
        from = tab + 1;
    }
}

void note(QString* error, const QString& file, int line, const QString& what)
{
    // A null `error` drops the note; `line` is 1-based as shown to the user.
    if (error) *error += QStringLiteral("%1 line %2: %3\n").arg(file).arg(line).arg(what);
}

// A two-column table; a first line equal to `header` names the columns and is skipped.
QHash<QString, QString> readTable(const QByteArray& text, const char* file, const char* header,
                                  bool blankKeys, QString* error)
{
    QHash<QString, QString> out;
    const QList<QByteArrayView> ls = lines(text);
    out.reserve(ls.size());
    for (int i = 0; i < ls.size(); ++i) {
        // The header is recognised only on the first line; a line equal to it anywhere else is
        // read as data.
        if (i == 0 && ls[i] == header) continue;
        QByteArrayView cols[2];
        if (!columns(ls[i], cols) || cols[0].isEmpty() || cols[1].isEmpty()) {
            note(error, QLatin1String(file), i + 1, QStringLiteral("not two columns"));
            continue;
        }
        const QString key = QString::fromUtf8(cols[0]);
        // Region keys are stored with blanks for "_", so areaOfRegion finds them whichever
        // spelling the caller uses.
        out.insert(blankKeys ? blanks(key) : key, QString::fromUtf8(cols[1]));
    }
    return out;
}

QByteArray resource(const QString& name, QString* error)
{
    // A missing resource adds one line to `error` and yields empty bytes, which fromTexts reads as
    // a file with no lines.
    QFile f(QStringLiteral(":/locations/") + name);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error) *error += QStringLiteral("%1: cannot be read\n").arg(name);
        return {};
    }
    return f.readAll();
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Text that goes into a page path keeps only the characters a path segment may carry
// as they are; anything else is percent-encoded, so a hand-edited key cannot break the
// request line.
QString pathPart(const QString& s)
{
    // toPercentEncoding keeps only unreserved characters (letters, digits, "-", ".", "_", "~") and
    // encodes everything else, "/" included: "New York" becomes "New%20York".
    return QString::fromLatin1(QUrl::toPercentEncoding(s));
}

} // namespace

// ---- the catalogue ----------------------------------------------------------------------

const Catalogue& Catalogue::builtIn()
{
    // Load errors are reported once as a warning; the catalogue is still used with whatever did
    // load.
    static const Catalogue c = [] {
        QString error;
        Catalogue loaded = loadBuiltIn(&error);
        if (!error.isEmpty()) qWarning("location catalogue: %s", qPrintable(error));
        return loaded;
    }();
    return c;
}

Catalogue Catalogue::loadBuiltIn(QString* error)
{
    // Each file that cannot be read adds its own line to `error`, and C++ does not fix the order
    // in which the arguments are evaluated.
    return fromTexts(resource(QStringLiteral("tree.txt"), error),
                     resource(QStringLiteral("stations.tsv"), error),
                     resource(QStringLiteral("region_areas.tsv"), error),
                     resource(QStringLiteral("state_codes.tsv"), error),
                     resource(QStringLiteral("title_state_codes.tsv"), error), error);
}

Catalogue Catalogue::fromTexts(const QByteArray& tree, const QByteArray& stations,
                               const QByteArray& regionAreas, const QByteArray& stateCodes,
                               const QByteArray& titleStateCodes, QString* error)
{
    Catalogue c;

    // The tree: depth is the number of leading TABs; a node's parent is the last node one
    // level up.
    const QList<QByteArrayView> treeLines = lines(tree);
    c.m_tree.reserve(treeLines.size());
    // Holds one entry per open depth; its size is one more than the deepest depth a next line may
    // attach below.
    QList<int> openAt; // openAt[d]: index of the last node at depth d
    for (int i = 0; i < treeLines.size(); ++i) {
        const QByteArrayView l = treeLines[i];
        int depth = 0;
        // Depth counts only leading TABs; leading spaces stay part of the node's text.
        while (depth < l.size() && l[depth] == '\t')
            ++depth;
        // Lines that are empty or made only of TABs are reported and skipped.
        if (depth == l.size()) {
            note(error, QStringLiteral("tree.txt"), i + 1, QStringLiteral("empty node"));
            continue;
        }
        // Only the first depth-0 line becomes the root, and a line may go at most one level deeper
        // than the last node. For example, after depths 0 and 1, openAt has size 2, so depth 2 is
        // accepted and depth 3 is rejected.
        if (depth > openAt.size() || (depth == 0 && !c.m_tree.isEmpty())) {
            note(error, QStringLiteral("tree.txt"), i + 1, QStringLiteral("node without parent"));
            continue;
        }
        TreeNode node;
        node.text = QString::fromUtf8(l.sliced(depth));
        node.depth = depth;
        // The parent is the most recent node one level up, which is why the lines must be in tree
        // order.
        node.parent = depth == 0 ? -1 : openAt[depth - 1];
        const int index = static_cast<int>(c.m_tree.size());
        if (node.parent >= 0) c.m_tree[node.parent].children.append(index);
        c.m_tree.append(node);
        // Shrinking openAt forgets the deeper nodes of the previous branch, so a later line cannot
        // attach below a node that is no longer open.
        openAt.resize(depth + 1);
        openAt[depth] = index;
    }

    // The station lists: each row joins the list its area and region key select; the
    // first row of a city is the one a search finds. Rows of one list follow each other,
    // so the selection and the area and region texts are reused from the row before.
    c.m_lists.reserve(kListCount);
    // The lists are created in kLists order, so the indices that select returns address m_lists
    // directly.
    for (const ListDef& d : kLists)
        c.m_lists.append(List{QString::fromLatin1(d.name), noMatchMessage(d), {}, {}});
    const QList<QByteArrayView> rowLines = lines(stations);
    c.m_rows.reserve(rowLines.size());
    QByteArrayView lastArea, lastKey;
    StationRow last;
    int lastList = -1;
    for (int i = 0; i < rowLines.size(); ++i) {
        // The first line is skipped only when it is exactly this header.
        if (i == 0 && rowLines[i] == "area\tregion key\tcity\tstation") continue;
        QByteArrayView cols[4];
        // Area and region key may be empty; city and station may not.
        if (!columns(rowLines[i], cols) || cols[2].isEmpty() || cols[3].isEmpty()) {
            note(error, QStringLiteral("stations.tsv"), i + 1, QStringLiteral("not four columns"));
            continue;
        }
        // The rule lookup runs again only when the area or region key changes. While lastList is
        // below 0, it is redone on every row of that group.
        if (lastList < 0 || cols[0] != lastArea || cols[1] != lastKey) {
            lastArea = cols[0];
            lastKey = cols[1];
            last.area = QString::fromUtf8(cols[0]);
            last.regionKey = QString::fromUtf8(cols[1]);
            lastList = c.listOf(last.area, last.regionKey);
        }
        // Each row of a group that has no list is reported separately, with its line number.
        if (lastList < 0) {
            note(error, QStringLiteral("stations.tsv"), i + 1,
                 QStringLiteral("no list for %1 / %2").arg(last.area, last.regionKey));
            continue;
        }
        c.m_lists[lastList].rows.append(static_cast<int>(c.m_rows.size()));
        c.m_rows.append(StationRow{last.area, last.regionKey, QString::fromUtf8(cols[2]),
                                   QString::fromUtf8(cols[3])});
    }
    // One insertion per row: walking each list backwards, the first row is inserted last.
    for (List& l : c.m_lists) {
        l.station.reserve(l.rows.size());
        // QHash::insert overwrites, so walking backwards leaves the earliest row's station. For
        // example, if rows 3 and 9 are both "Paris", row 9 is inserted first and row 3 then
        // replaces it.
        for (auto row = l.rows.crbegin(); row != l.rows.crend(); ++row) {
            const StationRow& r = c.m_rows[*row];
            // Cities are keyed with blanks for "_", matching the blanks(city) lookup in
            // foreignLocations.
            l.station.insert(r.city.contains(QLatin1Char('_')) ? blanks(r.city) : r.city,
                             r.station);
        }
    }

    // Only the region table blanks its keys; state names are matched exactly as written.
    c.m_regionArea = readTable(regionAreas, "region_areas.tsv", "region key\tarea", true, error);
    c.m_stateCode = readTable(stateCodes, "state_codes.tsv", "state\tcode", false, error);
    c.m_titleStateCode =
        readTable(titleStateCodes, "title_state_codes.tsv", "state\tcode", false, error);
    return c;
}

QString Catalogue::areaOfRegion(const QString& regionKey) const
{
    return m_regionArea.value(blanks(regionKey));
}

QString Catalogue::stateCode(const QString& name) const
{
    return m_stateCode.value(name);
}

QString Catalogue::titleStateCode(const QString& name) const
{
    return m_titleStateCode.value(name);
}

// Returns NotAdded when the area has no rule, and Found with the fixed list whatever the region
// key is. Otherwise it returns Found only when the region key, with "_" taken as blank, is held
// for that area.
Catalogue::Selection Catalogue::select(const QString& area, const QString& regionKey,
                                       int* list) const
{
    const auto& rules = areaRules();
    const auto rule = rules.constFind(area);
    if (rule == rules.constEnd()) return Selection::NotAdded;
    if (rule->list >= 0) {
        *list = rule->list;
        return Selection::Found;
    }
    const auto held = rule->byRegion.constFind(blanks(regionKey));
    if (held == rule->byRegion.constEnd()) return Selection::RegionNotHeld;
    *list = *held;
    return Selection::Found;
}

int Catalogue::listOf(const QString& area, const QString& regionKey) const
{
    int list = -1;
    return select(area, regionKey, &list) == Selection::Found ? list : -1;
}

// Returns the station, "n/a" when the list has no such city, or an empty string for every other
// failure. In each case except an empty region lookup, a dialog message has been shown.
QString Catalogue::foreignLocations(const QString& area, const QString& regionKey,
                                    const QString& city, QString* areaUsed) const
{
    platform::Dialogs& d = platform::dialogs();
    if (areaUsed) *areaUsed = area;
    // The area in `areaUsed` is set before any check, so a caller sees the given area even when
    // the lookup fails.
    if (city.isEmpty()) {
        d.message(QStringLiteral("Error - City field is empty in Foreign_locations; city:") + city);
        d.beep();
        return {};
    }
    QString a = area;
    // With no area given, the area comes from the region-key table, and `areaUsed` reports that
    // derived area.
    if (a.isEmpty()) {
        a = areaOfRegion(regionKey);
        if (a.isEmpty()) {
            d.beep();
            d.message(QStringLiteral("Error - invalid state/territory (Foreign_locations):") +
                      regionKey);
            return {};
        }
        if (areaUsed) *areaUsed = a;
    }
    int list = -1;
    switch (select(a, regionKey, &list)) {
    case Selection::NotAdded:
        d.message(QStringLiteral("Sorry, this foreign country info is not added yet...") + a);
        return {};
    // A region key that the area's rule does not hold fails without any message.
    case Selection::RegionNotHeld:
        return {};
    case Selection::Found:
        break;
    }
    const List& l = m_lists[list];
    // The city is matched with "_" as blank and is otherwise exact, letter case included.
    const auto found = l.station.constFind(blanks(city));
    if (found == l.station.constEnd()) {
        d.message(l.noMatch + city);
        return QStringLiteral("n/a");
    }
    return *found;
}

// ---- the lookups ------------------------------------------------------------------------

QString Foreign_locations(const QString& area, const QString& regionKey, const QString& city,
                          QString* areaUsed)
{
    return Catalogue::builtIn().foreignLocations(area, regionKey, city, areaUsed);
}

// A region name found in the state-code table becomes its code; anything else, a code included,
// passes through unchanged.
QString Catalogue::stateCodeInPlace(const QString& region) const
{
    const QString code = stateCode(region);
    return code.isEmpty() ? region : code;
}

QString stateCodeInPlace(const QString& region)
{
    return Catalogue::builtIn().stateCodeInPlace(region);
}

// Takes the text before the comma as the city and looks up the trimmed text after it in the
// title-state table; an unknown state gives an empty code.
TitleState stateCodeFromTitle(const QString& place)
{
    const int p = text::Pos(QLatin1Char(','), place);
    TitleState t;
    t.city = text::Before(place, p);
    t.code = Catalogue::builtIn().titleStateCode(text::Trim(text::From(place, p + 1)));
    return t;
}

// A ZIP key sets keepCity, so the state's existing city is kept; page_place is written only when
// the key produced one.
void ResolvedKey::applyTo(context::SharedState& state) const
{
    state.query_code = query_code;
    if (!keepCity) state.loc_city = loc_city;
    state.loc_region = loc_region;
    state.loc_country = loc_country;
    if (!page_place.isEmpty()) state.page_place = page_place;
}

// The key's form picks its kind. A key starting with a digit is a ZIP key. A key whose "("
// position q is at most 1 is a United States place. Anything else is looked up as a foreign
// station.
ResolvedKey resolveLocationKey(const QString& key)
{
    using namespace text;
    ResolvedKey r;
    const int p = Pos(QLatin1Char(','), key);

    if (!key.isEmpty() && isDigit(key.at(0))) {
        r.kind = ResolvedKey::Kind::Zip;
        r.keepCity = true;
        // The query code taken from the key is percent-encoded and appended to kZipQueryPath to
        // form the page path.
        r.query_code = Copy(key, 1, 5);
        r.loc_region = From(key, p + 2);
        r.path = QLatin1String(kZipQueryPath) + pathPart(r.query_code);
        return r;
    }

    const int q = Pos(QLatin1Char('('), key);
    QString city = Before(key, p);
    if (q <= 1) {
        r.kind = ResolvedKey::Kind::UnitedStates;
        r.loc_country = QStringLiteral("US");
        // US page paths spell blanks in the city with "_".
        city.replace(QLatin1Char(' '), QLatin1Char('_'));
        QString region = From(key, p + 2);
        // A region longer than two characters is a state name, so it is turned into its code
        // through the title table, and "City,Region" is kept for the page.
        if (region.size() > 2) {
            r.page_place = city + QLatin1Char(',') + region;
            region = stateCodeFromTitle(r.page_place).code;
        }
        r.loc_city = city;
        r.loc_region = region;
        r.path = QStringLiteral("US/") + pathPart(region) + QLatin1Char('/') + pathPart(city) +
                 QStringLiteral(".html");
        return r;
    }

    r.kind = ResolvedKey::Kind::Outside;
    // Foreign lists spell cities with blanks, so "_" in the key becomes a blank before the lookup.
    city.replace(QLatin1Char('_'), QLatin1Char(' '));
    r.loc_region = Copy(key, p + 2, q - (p + 2)) + QStringLiteral("(O)");
    // The area that foreignLocations derived from the region key lands in loc_country.
    r.station = Foreign_locations(QString(), r.loc_region, city, &r.loc_country);
    r.loc_city = r.station;
    // A result shorter than two characters covers the empty station of every failure except an
    // unknown city, which yields "n/a"; both failures show r.error in a dialog as well.
    if (r.station.size() < 2) {
        r.error = QStringLiteral("Error in Unit1 - Invalid city:") + r.station;
    } else if (r.station == QLatin1String("n/a")) {
        r.error = QStringLiteral("Error - Invalid city:") + r.station;
    } else {
        r.path = QStringLiteral("global/stations/") + pathPart(r.station) + QStringLiteral(".html");
        return r;
    }
    platform::dialogs().message(r.error);
    return r;
}

ResolvedKey Catalogue::resolveChoice(const Choice& choice) const
{
    ResolvedKey r;
    QString area = choice.area;
    QString region = stateCodeInPlace(choice.region);
    QString city = choice.city;
    // A ZIP of two or more characters overrides area, region and city. The region becomes "." so
    // that the completeness check below passes.
    if (choice.zip.size() >= 2) {
        r.query_code = choice.zip;
        city = choice.zip;
        region = QStringLiteral(".");
        area.clear();
    }
    r.loc_country = area;
    r.loc_city = city;
    r.loc_region = region;
    // Without a region or a city the choice stays Incomplete with no path, and no message is
    // shown.
    if (region.isEmpty() || city.isEmpty()) {
        r.kind = ResolvedKey::Kind::Incomplete;
        return r;
    }

    if (!r.query_code.isEmpty()) {
        r.kind = ResolvedKey::Kind::Zip;
        r.path = QLatin1String(kZipQueryPath) + pathPart(r.query_code);
    } else if (area != QLatin1String("United States")) {
        r.kind = ResolvedKey::Kind::Outside;
        r.loc_region += QStringLiteral(" (O)");
        r.station = foreignLocations(area, r.loc_region, city);
        // Either failure from foreignLocations ends here with an extra "Invalid station" dialog
        // and no path.
        if (r.station == QLatin1String("n/a") || r.station.isEmpty()) {
            r.error = QStringLiteral("Error - Invalid station:") + r.station;
            platform::dialogs().message(r.error);
            return r;
        }
        r.path = QStringLiteral("global/stations/") + pathPart(r.station) + QStringLiteral(".html");
    } else {
        r.kind = ResolvedKey::Kind::UnitedStates;
        r.path = QStringLiteral("US/") + pathPart(region) + QLatin1Char('/') + pathPart(city) +
                 QStringLiteral(".html");
    }
    return r;
}

// Resolves the choice against the one built-in catalogue.
ResolvedKey resolveChoice(const Choice& choice)
{
    return Catalogue::builtIn().resolveChoice(choice);
}

} // namespace locations

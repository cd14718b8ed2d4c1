// The reference pages: the Factbook's country list, a page, a flag (72 x 40) and a map for
// every listed country, and the fire centre's incident report. Facts are those of the late
// 1990s; pictures are drawn here, deterministically.

#include "routes.h"

#include "gif_writer.h"
#include "platform/clock.h"

#include <QByteArray>
#include <QList>
#include <QRegularExpression>

#include <cmath>

namespace sample
{

namespace
{

// Flag designs simple enough to draw with bands, a disc and a cross.
enum class Bands { Horizontal, Vertical };

// Tells flagGif how to draw a flag: the bands first, then the canton, the cross and the disc in
// that order, each in `emblem`. For flags that set none of the three, `emblem` goes unused.
struct Flag {
    Bands bands;
    // Must not be empty, since the first colour is also the canvas background.
    QList<std::uint32_t> colours; // 0xRRGGBB, equal bands in order
    std::uint32_t emblem = 0;     // a disc in the middle, or a cross when `cross` is set
    // A disc of radius 8 at the flag's centre, drawn last so it lies over the bands and any cross
    // or canton.
    bool disc = false;
    bool cross = false;  // a Nordic cross, off-centre towards the hoist
    bool canton = false; // a canton in the top hoist corner in the emblem colour
};

// One listed country. The text fields appear on its page as they stand, except that Area gets " sq
// km" appended. `code` is the two lower-case letters used in every URL and also seeds the shape of
// the map.
struct Country {
    const char* code;
    const char* name;
    const char* capital;
    const char* area;       // sq km
    const char* population; // July 1999 estimate
    const char* languages;
    const char* currency;
    const char* climate;
    const char* terrain;
    Flag flag;
    // Degrees, with north and east positive; the map is centred on this point.
    double lat, lon; // the capital, for the map's marker
};

// Built once on first call and kept for the rest of the run, so the pointers findCountry returns
// stay valid. The order here is the order of the country listing and of each section of the World
// page.
const QList<Country>& countries()
{
    static const QList<Country> list = {
        {"ar",
         "Argentina",
         "Buenos Aires",
         "2,766,890",
         "36,737,664",
         "Spanish (official), English, Italian, German, French",
         "1 nuevo peso argentino = 100 centavos",
         "mostly temperate; arid in southeast; subantarctic in southwest",
         "rich plains of the Pampas in northern half, flat to rolling plateau of Patagonia in "
         "south, rugged Andes along western border",
         {Bands::Horizontal, {0x75aadb, 0xffffff, 0x75aadb}, 0xf6b40e, true},
         -34.6,
         -58.4},
        {"as",
         "Australia",
         "Canberra",
         "7,686,850",
         "18,783,551",
         "English, native languages",
         "1 Australian dollar = 100 cents",
         "generally arid to semiarid; temperate in south and east; tropical in north",
         "mostly low plateau with deserts; fertile plain in southeast",
         {Bands::Horizontal, {0x00008b}, 0xcc0000, false, false, true},
         -35.3,
         149.1},
        {"br",
         "Brazil",
         "Brasilia",
         "8,511,965",
         "171,853,126",
         "Portuguese (official), Spanish, English, French",
         "1 real = 100 centavos",
         "mostly tropical, but temperate in south",
         "mostly flat to rolling lowlands in north; some plains, hills, mountains, and narrow "
         "coastal belt",
         {Bands::Horizontal, {0x009c3b}, 0xffdf00, true},
         -15.8,
         -47.9},
        {"ca",
         "Canada",
         "Ottawa",
         "9,976,140",
         "31,006,347",
         "English (official), French (official)",
         "1 Canadian dollar = 100 cents",
         "varies from temperate in south to subarctic and arctic in north",
         "mostly plains with mountains in west and lowlands in southeast",
         {Bands::Vertical, {0xff0000, 0xffffff, 0xffffff, 0xff0000}, 0xff0000, true},
         45.4,
         -75.7},
        {"ch",
         "China",
         "Beijing",
         "9,596,960",
         "1,246,871,951",
         "Standard Chinese or Mandarin, Yue, Wu, Minbei, Minnan, Xiang, Gan, Hakka",
         "1 yuan = 10 jiao",
         "extremely diverse; tropical in south to subarctic in north",
         "mostly mountains, high plateaus, deserts in west; plains, deltas, and hills in east",
         {Bands::Horizontal, {0xde2910}, 0xffde00, false, false, true},
         39.9,
         116.4},
        {"eg",
         "Egypt",
         "Cairo",
         "1,001,450",
         "67,273,906",
         "Arabic (official), English and French",
         "1 Egyptian pound = 100 piasters",
         "desert; hot, dry summers with moderate winters",
         "vast desert plateau interrupted by Nile valley and delta",
         {Bands::Horizontal, {0xce1126, 0xffffff, 0x000000}, 0xc09300, true},
         30.0,
         31.2},
        {"ei",
         "Ireland",
         "Dublin",
         "70,280",
         "3,632,944",
         "English, Irish (Gaelic)",
         "1 Irish pound = 100 pence",
         "temperate maritime; modified by North Atlantic Current",
         "mostly level to rolling interior plain surrounded by rugged hills and low mountains",
         {Bands::Vertical, {0x169b62, 0xffffff, 0xff883e}},
         53.3,
         -6.3},
        {"fr",
         "France",
         "Paris",
         "547,030",
         "58,978,172",
         "French 100%, rapidly declining regional dialects",
         "1 French franc = 100 centimes",
         "generally cool winters and mild summers, but mild winters and hot summers along the "
         "Mediterranean",
         "mostly flat plains or gently rolling hills in north and west; remainder is mountainous",
         {Bands::Vertical, {0x0055a4, 0xffffff, 0xef4135}},
         48.9,
         2.3},
        {"gm",
         "Germany",
         "Berlin",
         "356,910",
         "82,087,361",
         "German",
         "1 deutsche mark = 100 pfennige",
         "temperate and marine; cool, cloudy, wet winters and summers",
         "lowlands in north, uplands in center, Bavarian Alps in south",
         {Bands::Horizontal, {0x000000, 0xdd0000, 0xffce00}},
         52.5,
         13.4},
        {"in",
         "India",
         "New Delhi",
         "3,287,590",
         "1,000,848,550",
         "English, Hindi, Bengali, Telugu, Marathi, Tamil, Urdu and others",
         "1 Indian rupee = 100 paise",
         "varies from tropical monsoon in south to temperate in north",
         "upland plain (Deccan Plateau) in south, flat to rolling plain along the Ganges, deserts "
         "in west, Himalayas in north",
         {Bands::Horizontal, {0xff9933, 0xffffff, 0x138808}, 0x000080, true},
         28.6,
         77.2},
        {"it",
         "Italy",
         "Rome",
         "301,230",
         "56,735,130",
         "Italian, German, French, Slovene",
         "1 Italian lira = 100 centesimi",
         "predominantly Mediterranean; Alpine in far north; hot, dry in south",
         "mostly rugged and mountainous; some plains, coastal lowlands",
         {Bands::Vertical, {0x009246, 0xffffff, 0xce2b37}},
         41.9,
         12.5},
        {"ja",
         "Japan",
         "Tokyo",
         "377,835",
         "126,182,077",
         "Japanese",
         "1 yen = 100 sen",
         "varies from tropical in south to cool temperate in north",
         "mostly rugged and mountainous",
         {Bands::Horizontal, {0xffffff}, 0xbc002d, true},
         35.7,
         139.7},
        {"mx",
         "Mexico",
         "Mexico",
         "1,972,550",
         "100,294,036",
         "Spanish, various Mayan, Nahuatl, and other regional indigenous languages",
         "1 New Mexican peso = 100 centavos",
         "varies from tropical to desert",
         "high, rugged mountains, low coastal plains, high plateaus, and desert",
         {Bands::Vertical, {0x006847, 0xffffff, 0xce1126}, 0x8c5a2b, true},
         19.4,
         -99.1},
        {"no",
         "Norway",
         "Oslo",
         "324,220",
         "4,438,547",
         "Norwegian (official), small Lapp- and Finnish-speaking minorities",
         "1 Norwegian krone = 100 oere",
         "temperate along coast, modified by North Atlantic Current; colder interior",
         "glaciated; mostly high plateaus and rugged mountains broken by fertile valleys",
         {Bands::Horizontal, {0xba0c2f}, 0x00205b, false, true},
         59.9,
         10.7},
        {"nz",
         "New Zealand",
         "Wellington",
         "268,680",
         "3,662,265",
         "English (official), Maori",
         "1 New Zealand dollar = 100 cents",
         "temperate with sharp regional contrasts",
         "predominately mountainous with some large coastal plains",
         {Bands::Horizontal, {0x00247d}, 0xcc142b, false, false, true},
         -41.3,
         174.8},
        {"rs",
         "Russia",
         "Moscow",
         "17,075,200",
         "146,393,569",
         "Russian, other",
         "1 ruble = 100 kopeks",
         "ranges from steppes in the south through humid continental to subarctic Siberia",
         "broad plain with low hills west of Urals; vast coniferous forest and tundra in Siberia",
         {Bands::Horizontal, {0xffffff, 0x0039a6, 0xd52b1e}},
         55.8,
         37.6},
        {"sf",
         "South Africa",
         "Pretoria",
         "1,219,912",
         "43,426,386",
         "11 official languages, including Afrikaans, English, Ndebele, Sotho, Swazi, Tsonga, "
         "Tswana, Venda, Xhosa, Zulu",
         "1 rand = 100 cents",
         "mostly semiarid; subtropical along east coast",
         "vast interior plateau rimmed by rugged hills and narrow coastal plain",
         {Bands::Horizontal, {0xde3831, 0x007a4d, 0x002395}, 0xffb612, false, false, true},
         -25.7,
         28.2},
        {"sp",
         "Spain",
         "Madrid",
         "504,750",
         "39,167,744",
         "Castilian Spanish, Catalan, Galician, Basque",
         "1 peseta = 100 centimos",
         "temperate; clear, hot summers in interior, more moderate and cloudy along coast",
         "large, flat to dissected plateau surrounded by rugged hills; Pyrenees in north",
         {Bands::Horizontal, {0xaa151b, 0xf1bf00, 0xf1bf00, 0xaa151b}},
         40.4,
         -3.7},
        {"uk",
         "United Kingdom",
         "London",
         "244,820",
         "59,113,439",
         "English, Welsh, Scottish form of Gaelic",
         "1 British pound = 100 pence",
         "temperate; moderated by prevailing southwest winds over the North Atlantic Current",
         "mostly rugged hills and low mountains; level to rolling plains in east and southeast",
         {Bands::Horizontal, {0x012169}, 0xc8102e, false, true},
         51.5,
         -0.1},
        {"us",
         "United States",
         "Washington, DC",
         "9,629,091",
         "272,639,608",
         "English, Spanish (spoken by a sizable minority)",
         "1 United States dollar = 100 cents",
         "mostly temperate, but tropical in Hawaii and Florida and arctic in Alaska",
         "vast central plain, mountains in west, hills and low mountains in east",
         {Bands::Horizontal,
          {0xb22234, 0xffffff, 0xb22234, 0xffffff, 0xb22234, 0xffffff, 0xb22234},
          0x3c3b6e,
          false,
          false,
          true},
         38.9,
         -77.0},
    };
    return list;
}

// Linear search by exact code. Returns null for any code not in the list, including "xx", which
// referencePage handles itself.
const Country* findCountry(const QByteArray& code)
{
    for (const Country& c : countries())
        if (code == c.code) return &c;
    return nullptr;
}

QByteArray latin1(const char* s)
{
    // Takes the bytes up to the terminating zero as they stand, with no encoding applied.
    return QByteArray(s);
}

// A small drawing surface of palette indexes.
struct Canvas {
    // Pixels are palette indexes, one byte each, with the palette built up as colours are first
    // used.
    gif::Picture pic;
    // The background becomes palette entry 0 and every pixel starts at 0, so a new canvas is
    // filled with the background.
    Canvas(int w, int h, std::uint32_t background)
    {
        pic.width = w;
        pic.height = h;
        pic.palette << background;
        pic.pixels = QByteArray(w * h, '\0');
    }
    // Colours are 0xRRGGBB. A colour already in the palette keeps its index, so repeated drawing
    // in one colour shares one entry; a new colour is appended. The index is returned as the char
    // byte stored in pixels.
    char index(std::uint32_t rgb)
    {
        qsizetype i = pic.palette.indexOf(rgb);
        if (i < 0) {
            pic.palette << rgb;
            i = pic.palette.size() - 1;
        }
        return static_cast<char>(i);
    }
    void rect(int x, int y, int w, int h, std::uint32_t rgb)
    {
        const char c = index(rgb);
        // Both ranges are clipped to the canvas, so parts outside are dropped and a zero or
        // negative width or height draws nothing.
        for (int yy = qMax(0, y); yy < qMin(pic.height, y + h); ++yy)
            for (int xx = qMax(0, x); xx < qMin(pic.width, x + w); ++xx)
                pic.pixels[yy * pic.width + xx] = c;
    }
    void disc(double cx, double cy, double r, std::uint32_t rgb)
    {
        const char c = index(rgb);
        for (int y = 0; y < pic.height; ++y)
            for (int x = 0; x < pic.width; ++x)
                if ((x + 0.5 - cx) * (x + 0.5 - cx) + (y + 0.5 - cy) * (y + 0.5 - cy) <= r * r)
                    pic.pixels[y * pic.width + x] = c;
    }
    QByteArray gif() const { return gif::encode(pic); }
};

QByteArray flagGif(const Country& c)
{
    const Flag& f = c.flag;
    // 72 x 40, the width and height that countryPage gives the flag's img tag.
    Canvas canvas(72, 40, f.colours.first());
    const int n = int(f.colours.size());
    // Band i runs from size * i / n to size * (i + 1) / n, so the bands meet exactly and rounding
    // spreads the leftover pixels. For example, three horizontal bands of 40 rows run 0-12, 13-25
    // and 26-39.
    for (int i = 0; i < n; ++i) {
        if (f.bands == Bands::Horizontal)
            canvas.rect(0, 40 * i / n, 72, 40 * (i + 1) / n - 40 * i / n, f.colours[i]);
        else
            canvas.rect(72 * i / n, 0, 72 * (i + 1) / n - 72 * i / n, 40, f.colours[i]);
    }
    // The canton covers the top-left 32 x 22 pixels in the emblem colour, over the bands.
    if (f.canton) canvas.rect(0, 0, 32, 22, f.emblem);
    // A white cross 10 px wide, then the emblem colour 6 px wide inside it, leaving a 2-px white
    // edge. The upright at x = 20-29 sits towards the hoist, and the bar at rows 15-24 runs across
    // the middle.
    if (f.cross) {
        canvas.rect(20, 0, 10, 40, 0xffffff);
        canvas.rect(0, 15, 72, 10, 0xffffff);
        canvas.rect(22, 0, 6, 40, f.emblem);
        canvas.rect(0, 17, 72, 6, f.emblem);
    }
    if (f.disc) canvas.disc(36, 20, 8, f.emblem);
    return canvas.gif();
}

// A map of the country's region: sea, a land mass around the capital shaped by the code, the
// capital as a red dot and a graticule every 10 degrees.
QByteArray mapGif(const Country& c)
{
    constexpr int w = 150, h = 150;
    // Sea is the background, palette entry 0. Land, coast and grid are taken next as entries 1-3,
    // before any pixel is set.
    Canvas canvas(w, h, 0x9cc6ec);
    const char land = canvas.index(0xe8dcb0);
    const char border = canvas.index(0x8a7a50);
    const char grid = canvas.index(0x7aa6d0);
    // A phase from the two letters of the code, which gives each country its own coastline and the
    // same one every time. For example, "fr" gives 5 * 0.37 + 17 * 0.11 = 3.72.
    const double seed = (c.code[0] - 'a') * 0.37 + (c.code[1] - 'a') * 0.11;
    // 30 x 30 degrees around the capital.
    auto lonAt = [&](int x) { return c.lon - 15 + 30.0 * x / w; };
    // Pixels map linearly to degrees, 0.2 degrees per pixel. Column 0 is 15 degrees west of the
    // capital, and row 0 is 15 degrees north, with latitude falling down the picture.
    auto latAt = [&](int y) { return c.lat + 15 - 30.0 * y / h; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // dx and dy run from -1 to 1 about the centre. The coast is a circle of radius 0.62
            // bent by two sine waves in the angle, with 3 and 7 bumps round it shifted by the
            // seed, so the edge lies between 0.37 and 0.87.
            const double dx = (x - w / 2.0) / (w / 2.0), dy = (y - h / 2.0) / (h / 2.0);
            const double angle = std::atan2(dy, dx);
            const double edge =
                0.62 + 0.16 * std::sin(3 * angle + seed) + 0.09 * std::sin(7 * angle + 2 * seed);
            const double r = std::sqrt(dx * dx + dy * dy);
            char& px = canvas.pic.pixels[y * w + x];
            // Points inside the edge minus 0.02 are land and points in the last 0.02 (about 1.5
            // px) are coast; the rest stay sea.
            if (r < edge - 0.02)
                px = land;
            else if (r < edge)
                px = border;
            const double lon = lonAt(x), lat = latAt(y);
            // A pixel is on the graticule when its longitude or latitude lies within 0.1 degree of
            // a multiple of 10, which at 0.2 degrees per pixel marks about one column or row per
            // line. Grid lines cover sea and coast but never land.
            if (std::fmod(std::fabs(lon) + 0.1, 10.0) < 0.2 ||
                std::fmod(std::fabs(lat) + 0.1, 10.0) < 0.2)
                if (px != land) px = grid;
        }
    // The capital lies at the centre because the map is centred on it; it is drawn last so it lies
    // over land and grid.
    canvas.disc(w / 2.0, h / 2.0, 3.5, 0xcc0000);
    return canvas.gif();
}

QByteArray countryList()
{
    // The list's head is exactly as long as the part the program skips.
    QByteArray page =
        "<html><head><title>The World Factbook 1999 -- Country Listing</title></head>\n<body>";
    // Pads the 83-byte head with spaces to 98 bytes; leftJustified only pads here and never cuts,
    // so the link list starts at a fixed offset.
    page = page.leftJustified(98, ' ');
    page += "\n<h2>Country Listing</h2>\n<p>\n";
    // The World entry comes first and links to xx.html, which worldPage serves.
    page += "<a href=\"xx.html\" class=\"countrylink\">World</a><br>\n";
    // Then one link per country, in list order, to its <code>.html page.
    for (const Country& c : countries())
        page += "<a href=\"" + latin1(c.code) + ".html\" class=\"countrylink\">" + latin1(c.name) +
                "</a><br>\n";
    page += "</p>\n</body></html>\n";
    return page;
}

// The facts as the Factbook sets them: each field name in bold, its value after it.
QByteArray factsTable(const Country& c)
{
    // Seven fields in a fixed order, each value taken from the Country as it stands.
    const std::pair<const char*, const char*> rows[] = {
        {"Capital", c.capital},     {"Area", c.area},         {"Population", c.population},
        {"Languages", c.languages}, {"Currency", c.currency}, {"Climate", c.climate},
        {"Terrain", c.terrain},
    };
    QByteArray t;
    for (const auto& [field, value] : rows) {
        QByteArray v = latin1(value);
        // Only Area gets a unit appended, since the list stores it as a bare figure.
        if (QByteArray(field) == "Area") v += " sq km";
        t += "<p><b>" + latin1(field) + ":</b> " + v + "</p>\n";
    }
    return t;
}

QByteArray countryPage(const Country& c)
{
    const QByteArray code = c.code;
    // The flag and map addresses are relative to the page, so they resolve to figures/<code>-t.gif
    // and figures/<code>-150.gif under the factbook path, which referencePage serves. The banner
    // resolves outside that path, where referencePage answers nothing.
    return "<html><head><title>CIA -- The World Factbook 1999 -- " + latin1(c.name) +
           "</title></head>\n<body bgcolor=\"#FFFFFF\">\n"
           "<p align=\"center\"><img src=\"figures/" +
           code + "-t.gif\" width=\"72\" height=\"40\" alt=\"Flag of " + latin1(c.name) +
           "\"> <IMG SRC=\"../graphics/banner.gif\" alt=\"The World Factbook\"></p>\n"
           "<h1>" +
           latin1(c.name) +
           "</h1>\n"
           "<p><img src=\"figures/" +
           code + "-150.gif\" alt=\"Map of " + latin1(c.name) +
           "\"></p>\n"
           "<h2>Geography and People</h2>\n" +
           factsTable(c) +
           "<p>See the <a href=\"country.html\">country listing</a> or the <a "
           "href=\"xx.html\">World</a> page.</p>\n"
           "</body></html>\n";
}

// "World": the comparisons of every listed country, repeated section after section, so the
// page is about 1 MiB, as big as the longest pages of the Factbook.
QByteArray worldPage()
{
    QByteArray page =
        "<html><head><title>CIA -- The World Factbook 1999 -- World</title></head>\n"
        "<body bgcolor=\"#FFFFFF\">\n<h1>World</h1>\n"
        "<p>Population: 5,995,544,836 (July 1999 est.). Area: 510.072 million sq km; land 148.94 "
        "million sq km, water 361.132 million sq km.</p>\n";
    // Whole sections are appended until the page reaches 1 MiB, so it ends a little over that, by
    // less than one section plus the closing tags.
    for (int section = 1; page.size() < 1024 * 1024; ++section) {
        page += "<h2>Comparisons, part " + QByteArray::number(section) + "</h2>\n";
        for (const Country& c : countries()) {
            // Each country's flag is linked relative to the page and resolves to its
            // figures/<code>-t.gif.
            page += "<h3>" + latin1(c.name) + "</h3>\n<img src=\"figures/" + latin1(c.code) +
                    "-t.gif\">\n";
            page += factsTable(c);
        }
    }
    return page + "</body></html>\n";
}

QByteArray fireReport()
{
    // Dated by the program's clock, so each request shows the current day; the time of day is
    // fixed text.
    const QDate day = platform::today();
    const QByteArray date = day.toString("dddd, MMMM d, yyyy").toLatin1();
    struct Fire {
        const char* name;
        const char* unit;
        const char* state;
        int acres;
        int contained;
        int personnel;
    };
    // Six fixed incidents. Acres, percent contained and personnel are printed as given.
    const Fire fires[] = {
        {"Tin Cup", "Bitterroot NF", "MT", 14200, 35, 612},
        {"Coyote Flat", "Bishop BLM", "CA", 8650, 60, 420},
        {"Rattlesnake", "Boise District", "ID", 23110, 20, 730},
        {"Juniper Ridge", "Prineville BLM", "OR", 5320, 85, 210},
        {"Cedar Wash", "Kaibab NF", "AZ", 2980, 95, 95},
        {"Bear Creek", "Shoshone NF", "WY", 11740, 10, 388},
    };
    QByteArray rows;
    int totalAcres = 0;
    for (const Fire& f : fires) {
        // Total of the six: 14200 + 8650 + 23110 + 5320 + 2980 + 11740 = 66000.
        totalAcres += f.acres;
        rows += "<tr><td>" + latin1(f.name) + "</td><td>" + latin1(f.unit) + "</td><td>" +
                latin1(f.state) + "</td><td align=\"right\">" + QByteArray::number(f.acres) +
                "</td><td align=\"right\">" + QByteArray::number(f.contained) +
                "%</td><td align=\"right\">" + QByteArray::number(f.personnel) + "</td></tr>\n";
    }
    // The count of uncontained large fires is the number of rows, six, and the acres total is the
    // sum above. The other counts and the regional table are fixed text.
    return "<html><head><title>National Interagency Coordination Center - Incident Management "
           "Situation "
           "Report</title></head>\n<body bgcolor=\"#FFFFFF\">\n"
           "<p><img src=\"/images/nifc-logo.gif\" alt=\"NIFC\"></p>\n"
           "<h1>Incident Management Situation Report</h1>\n<p><b>" +
           date +
           " - 0530 MDT</b></p>\n<p>National Preparedness Level: <b>3</b></p>\n"
           "<p>Initial attack activity: moderate (214 new fires). New large fires: 2. Large fires "
           "contained: 3. "
           "Uncontained large fires: " +
           QByteArray::number(int(std::size(fires))) +
           ".</p>\n"
           "<h2>Current large incidents</h2>\n<table border=\"1\" cellpadding=\"3\">\n"
           "<tr><th>Incident</th><th>Unit</th><th>State</th><th>Acres</th><th>Contained</"
           "th><th>Personnel</th></tr>\n" +
           rows + "</table>\n<p>Total acres of uncontained large incidents: " +
           QByteArray::number(totalAcres) +
           "</p>\n<pre>\nArea  Fires  Acres\nNorthern Rockies   41   18,320\nGreat Basin   57   "
           "31,760\n"
           "Northern California   22   9,140\n</pre>\n</body></html>\n";
}

// Every page built here answers 200 OK; only referencePage's own 404 differs.
Page html(const QByteArray& body)
{
    return Page{200, "OK", "text/html", body};
}
Page gifPage(const QByteArray& body)
{
    return Page{200, "OK", "image/gif", body};
}

} // namespace

// Answers the fire report and every path under the factbook prefix. Any other path gives nullopt,
// while an unknown name under the prefix gets a 404 here.
std::optional<Page> referencePage(const QByteArray& path)
{
    static const QByteArray factbook = "/cia/publications/factbook/";
    if (path == "/news/sitreprt.html") return html(fireReport());
    if (!path.startsWith(factbook)) return std::nullopt;
    // The name after the prefix, compared on its own from here on.
    const QByteArray rest = path.mid(factbook.size());
    if (rest == "country.html") return html(countryList());
    if (rest == "xx.html") return html(worldPage());
    // Exactly two lower-case letters; upper-case codes and other names fall through to the 404.
    static const QRegularExpression page("^([a-z]{2})\\.html$");
    // "t" selects the 72 x 40 flag and "150" the 150 x 150 map.
    static const QRegularExpression figure("^figures/([a-z]{2})-(t|150)\\.gif$");
    if (const auto m = page.match(QString::fromLatin1(rest)); m.hasMatch()) {
        // A well-formed code that is not in the list, such as zz.html, falls through to the 404.
        if (const Country* c = findCountry(m.captured(1).toLatin1())) return html(countryPage(*c));
    } else if (const auto f = figure.match(QString::fromLatin1(rest)); f.hasMatch()) {
        const QByteArray code = f.captured(1).toLatin1();
        // World has no entry in the list, so its pictures come from this local Country: one band
        // with a white disc, centred on latitude and longitude 0. Its empty text fields are never
        // shown, since xx.html is served by worldPage.
        const Country world{"xx", "World", "", "", "",
                            "",   "",      "", "", {Bands::Horizontal, {0x4060a0}, 0xffffff, true},
                            0,    0};
        // "xx" takes the local World entry, and any other code is looked up in the list; an
        // unknown code gives null and falls through to the 404.
        const Country* c = code == "xx" ? &world : findCountry(code);
        if (c) return gifPage(f.captured(2) == "t" ? flagGif(*c) : mapGif(*c));
    }
    // Reached for a malformed name under the factbook prefix or for an unknown code.
    return Page{404, "Not Found", "text/html",
                "<html><body><h1>404 Not Found</h1></body></html>\n"};
}

} // namespace sample

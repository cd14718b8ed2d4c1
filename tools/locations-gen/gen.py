#!/usr/bin/env python3
"""Makes the location catalogue files of data/locations/ from the NOAA station lists.

    gen.py SOURCE_DIR OUT_DIR [--review]

SOURCE_DIR holds isd-history.csv and nsd_cccc.txt; OUT_DIR receives tree.txt,
stations.tsv, region_areas.tsv, state_codes.tsv and title_state_codes.tsv. The output is
a pure function of the inputs and the tables in this folder: running it twice gives the
same bytes. --review prints each chosen place with the station names it came from.
"""

import os
import re
import sys

import overrides
import regions
import sources
import us

# ---- the catalogue's shape ---------------------------------------------------------------

AREAS = ["Africa", "Asia", "Australasia", "Central America", "Europe", "Islands",
         "North America", "South America"]

# (area, country as the tree names it, FIPS codes or a placing rule, cities in the tree,
#  rows in the station list). The order within an area is the tree's.
COUNTRIES = [
    ("Africa", "Egypt", "EG", 1, 1),
    ("Africa", "Kenya", "KE", 18, 18),
    ("Africa", "South Africa", "SF", 138, 138),
    ("Africa", "Tanzania", "TZ", 15, 15),
    ("Asia", "China", "china", 8, 8),
    ("Asia", "Hong Kong", "HK", 1, 1),
    ("Asia", "India", "IN", 10, 10),
    ("Asia", "Israel", "IS", 5, 5),
    ("Asia", "Japan", "JA", 123, 123),
    ("Asia", "Kuwait", "KU", 1, 1),
    ("Asia", "Lebanon", "LE", 3, 3),
    ("Asia", "Malaysia", "MY", 14, 14),
    ("Asia", "Pakistan", "PK", 1, 1),
    ("Asia", "Philippines", "RP", 52, 53),
    ("Asia", "Singapore", "SN", 1, 1),
    ("Asia", "Thailand", "TH", 39, 39),
    ("Asia", "VietNam", "VM", 26, 26),
    ("Australasia", "Australia Capital Territory", "au", 1, 1),
    ("Australasia", "Indonesia", "ID", 83, 83),
    ("Australasia", "New South Wales", "au", 14, 14),
    ("Australasia", "New Zealand", "NZ", 37, 37),
    ("Australasia", "Northern Territory", "au", 13, 13),
    ("Australasia", "Queensland", "au", 28, 28),
    ("Australasia", "South Australia", "au", 30, 30),
    ("Australasia", "Tasmania", "au", 5, 5),
    ("Australasia", "Victoria", "au", 8, 8),
    ("Australasia", "Western Australia", "au", 98, 98),
    ("Central America", "Belize", "BH", 3, 3),
    ("Central America", "Costa Rica", "CS", 5, 5),
    ("Central America", "Dominica", "DO", 2, 2),
    ("Central America", "Dominican Republic", "DR", 8, 8),
    ("Central America", "El Salvador", "ES", 3, 3),
    ("Central America", "Guatemala", "GT", 8, 8),
    ("Central America", "Honduras", "HO", 13, 13),
    ("Central America", "Mexico", "MX", 91, 91),
    ("Central America", "Nicaragua", "NU", 5, 5),
    ("Central America", "Panama", "PM", 4, 4),
    ("Europe", "Austria", "AU", 1, 1),
    ("Europe", "Belgium", "BE", 16, 16),
    ("Europe", "Bulgaria", "BU", 12, 12),
    ("Europe", "Cyprus", "CY", 3, 3),
    ("Europe", "Czech Republic", "EZ", 16, 16),
    ("Europe", "Denmark", "DA", 21, 21),
    ("Europe", "Finland", "FI", 13, 13),
    ("Europe", "France", "FR", 72, 72),
    ("Europe", "Germany", "GM", 43, 43),
    ("Europe", "Greece", "GR", 23, 23),
    ("Europe", "Ireland", "EI", 13, 13),
    ("Europe", "Italy", "IT", 74, 74),
    ("Europe", "Macedonia", "MK", 2, 2),
    ("Europe", "Netherlands", "NL", 19, 19),
    ("Europe", "Norway", "NO", 66, 66),
    ("Europe", "Poland", "PL", 13, 13),
    ("Europe", "Portugal", "PO", 12, 12),
    ("Europe", "Romania", "RO", 20, 19),
    ("Europe", "Russia", "RS", 1, 1),
    ("Europe", "Slovakia", "LO", 2, 2),
    ("Europe", "Spain", "SP", 4, 4),
    ("Europe", "Sweden", "SW", 40, 39),
    ("Europe", "Switzerland", "SZ", 9, 9),
    ("Europe", "Turkey", "TU", 6, 6),
    ("Europe", "United Kingdom", "UK", 53, 53),
    ("Europe", "Yugoslavia", "RI MJ KV", 13, 13),
    ("Islands", "Antigua", "AC", 1, 1),
    ("Islands", "Bahamas", "BF", 12, 13),
    ("Islands", "Barbados", "BB", 1, 1),
    ("Islands", "Bermuda", "BD", 1, 1),
    ("Islands", "Cayman Island", "CJ", 1, 1),
    ("Islands", "Fiji", "FJ", 12, 12),
    ("Islands", "Jamaica", "JM", 2, 2),
    ("Islands", "Mariana Islands", "CQ", 1, 1),
    ("Islands", "Trinidad And Tobago", "TD", 2, 2),
    ("North America", "Canada", "canada", 361, 360),
    ("North America", "United States", "us", 583, 0),
    ("South America", "Argentina", "AR", 34, 33),
    ("South America", "Brazil", "BR", 209, 207),
    ("South America", "Chile", "CI", 30, 30),
    ("South America", "Colombia", "CO", 23, 23),
    ("South America", "Peru", "PE", 26, 26),
    ("South America", "Venezuela", "VE", 12, 12),
]

# Canada's provinces in tree order, with the number of cities each shows; the last three
# are leaves without cities.
CANADA = [("Alberta", 70), ("British Columbia", 73), ("Manitoba", 28), ("New Brunswick", 8),
          ("Newfoundland", 0), ("Northwest Territory", 0), ("Nova Scotia", 14),
          ("Ontario", 58), ("Prince Edward Island", 3), ("Quebec", 64),
          ("Saskatchewan", 43), ("Yukon Territory", 0)]

# The station lists, in file order: (area column, how the region key column is filled,
# the countries whose places the list holds). "city" lists leave the region key empty.
LISTS = [
    ("Africa", "city", ["Egypt", "Kenya", "South Africa", "Tanzania"]),
    ("Asia", "country", ["China", "Hong Kong", "India", "Israel", "Japan", "Kuwait", "Lebanon",
                         "Malaysia", "Pakistan", "Philippines", "Singapore", "Thailand",
                         "VietNam"]),
    ("Australia", "city", ["Australia Capital Territory", "Indonesia", "New South Wales",
                           "New Zealand", "Northern Territory", "Queensland",
                           "South Australia", "Tasmania", "Victoria", "Western Australia"]),
    ("Central America", "city", ["Belize", "Costa Rica", "Dominica", "Dominican Republic",
                                 "El Salvador", "Guatemala", "Honduras", "Mexico",
                                 "Nicaragua", "Panama"]),
    ("Europe", "country", ["Austria", "Belgium", "Bulgaria", "Cyprus", "Czech Republic",
                           "Denmark", "Finland", "France", "Germany", "Greece", "Ireland",
                           "Italy", "Macedonia", "Netherlands", "Norway", "Poland",
                           "Portugal", "Romania", "Russia", "Slovakia", "Spain", "Sweden",
                           "Switzerland", "Turkey", "United Kingdom", "Yugoslavia"]),
    ("Islands", "country", ["Antigua", "Bahamas", "Barbados", "Bermuda", "Cayman Island",
                            "Fiji", "Jamaica", "Mariana Islands", "Trinidad And Tobago"]),
    ("Canada", "city", ["Canada"]),
    ("South America", "country", ["Argentina", "Brazil", "Chile", "Colombia", "Peru",
                                  "Venezuela"]),
]

# Region keys as the lists spell them where they differ from "<country> (O)".
REGION_KEY = {"Cayman Island": "Cayman_Island (O)",
              "Trinidad And Tobago": "Trinidad_And_Tobago (O)"}


def region_key(country):
    return REGION_KEY.get(country, country + " (O)")


# ---- choosing places ---------------------------------------------------------------------

NAME_RE = re.compile(r"[A-Z][A-Za-z]*(?:[ -][A-Za-z]+)*")


def place_name(st):
    if st.wmo in overrides.RENAME:
        return overrides.RENAME[st.wmo]
    return sources.clean(st.nsd_names[0] if st.nsd_names else st.isd_name, st.country)


# Stations named after a cape, island, light, platform or summit rather than a town.
SITE_RE = re.compile(r"\b(ISLAND|ISL|IS|ISLE|ISLA|ISLAS|ILE|ILES|ISLET|CAPE|CAP|CABO|POINT|PT|REEF|LIGHTHOUSE|LGT-H|LH|PLATFORM|"
                     r"SHOALS?|HEAD|BUOY|RANGE|PEAK|SUMMIT|MOUNTAIN|MTN|LIGHT|ROCKS?|SPIT|"
                     r"BANK|PASS|GLACIER|FJELL|ACC)\b")


def rank(st):
    """Stations reporting in 1999 first; among them the ones in the ICAO list (the
    stations a weather service of the time published), then those named after a town
    rather than a cape or an island, then the long-established ones."""
    site = bool(SITE_RE.search(st.isd_name.upper()))
    return (not st.reporting_in(1999), not st.nsd_names, site, not st.icao,
            st.begin[:4] > "1975", st.wmo)


_blocks = {}


def confirmed_blocks(stations, code):
    """The WMO blocks the ICAO list confirms for an ISD country: a number outside them is
    an ISD identifier of its own, not a WMO index number of that country."""
    if code not in _blocks:
        _blocks[code] = {s.wmo[:2] for s in stations.values()
                         if s.country == code and s.nsd_names}
    return _blocks[code]


def candidates(stations, rule, country):
    if rule == "au":
        pool = [s for s in stations.values() if s.country == "AS"
                and regions.australian_state(s.lat, s.lon) == country]
    elif rule.startswith("canada:"):
        province = rule.split(":", 1)[1]
        pool = [s for s in stations.values() if s.country == "CA"
                and regions.canadian_province(s.lat, s.lon) == province]
    else:
        codes = rule.split()
        pool = [s for s in stations.values() if s.country in codes]
    pool = [s for s in pool if s.wmo[:2] in confirmed_blocks(stations, s.country)]
    return sorted(pool, key=rank)


def choose(stations, rule, country, count, taken, review):
    """The `count` best places of one country: (name, station) pairs in rank order. Names
    already in `taken` (the list's other places) are skipped and the new ones added."""
    forced = overrides.FORCE.get(country, [])
    chosen = []
    names = set()

    def take(name, wmo, why):
        if not NAME_RE.fullmatch(name):
            raise SystemExit(f"bad place name {name!r} ({wmo}, {country})")
        chosen.append((name, wmo))
        names.add(name)
        taken.add(name)
        if review:
            st = stations.get(wmo)
            src = f"{st.isd_name} | {st.nsd_names[:1]}" if st else "?"
            print(f"  {country:22} {wmo} {name:26} {why} {src}")

    for wmo, name in forced:
        if name in taken and name not in overrides.SHARED:
            raise SystemExit(f"{country}: forced {name} is already in its list")
        st = stations.get(wmo)
        if st is None:
            raise SystemExit(f"{country}: forced station {wmo} is not in the lists")
        if rule == "au" and regions.australian_state(st.lat, st.lon) != country:
            raise SystemExit(f"{country}: forced station {wmo} lies elsewhere")
        take(name, wmo, "F")
    for st in candidates(stations, rule, country):
        if len(chosen) >= count:
            break
        if st.wmo in overrides.EXCLUDE or any(w == st.wmo for _, w in chosen):
            continue
        name = place_name(st)
        if not NAME_RE.fullmatch(name) or len(name) < 3:
            continue  # a number or code, not a place
        if name in names or name in taken and name not in overrides.SHARED:
            continue
        if " " in name and country == "United Kingdom" and name not in overrides.UK_TWO_WORDS:
            continue
        take(name, st.wmo, "R" if st.reporting_in(1999) else "-")
    if len(chosen) < count:
        raise SystemExit(f"{country}: only {len(chosen)} places for {count}")
    return chosen


def build(stations, review=False):
    """The tree's cities per country (and per region) and the lists' rows per country."""
    tree = {}  # country -> [(region or None, [names])]
    rows = {}  # country -> [(name, wmo)]
    taken_by_list = {}
    list_of = {c: i for i, (_, _, cs) in enumerate(LISTS) for c in cs}
    for area, country, rule, n_tree, n_list in COUNTRIES:
        if rule == "us":
            tree[country] = us.states(review)
            continue
        area_of_list, keyed, _ = LISTS[list_of[country]]
        taken = taken_by_list.setdefault(list_of[country], set())
        if keyed == "country" and area_of_list != "Islands":
            taken = set()  # a list of its own: names need only differ within it
        if rule == "china":
            regions_ = overrides.CHINA
            for _, places in regions_:
                for name, wmo in places:
                    if wmo not in stations or stations[wmo].country != "CH":
                        raise SystemExit(f"China: station {wmo} ({name}) is not a Chinese one")
            tree[country] = [(r, sorted(n for n, _ in places)) for r, places in regions_]
            rows[country] = sorted((p for _, places in regions_ for p in places))
            continue
        if rule == "canada":
            tree[country] = []
            rows[country] = []
            for province, n in CANADA:
                if n == 0:
                    tree[country].append((province, []))
                    continue
                places = choose(stations, "canada:" + province, province, n, taken, review)
                tree[country].append((province, sorted(n for n, _ in places)))
                rows[country] += sorted(places)
            # The list lacks one of the tree's places.
            missing = overrides.LIST_MISSING[country]
            rows[country] = [p for p in rows[country] if p[0] not in missing]
            continue
        places = choose(stations, rule, country, max(n_tree, n_list), taken, review)
        tree_places = places[:n_tree]
        list_places = places[:n_list]
        tree[country] = [(None, sorted(tree_spelling(country, n) for n, _ in tree_places))]
        rows[country] = sorted((list_spelling(country, n), w) for n, w in list_places)
    return tree, rows


def tree_spelling(country, name):
    if country == "United Kingdom":
        return name.replace(" ", "_")
    return overrides.TREE_SPELLING.get((country, name), name)


def list_spelling(country, name):
    return overrides.LIST_SPELLING.get((country, name), name)


# ---- writing -----------------------------------------------------------------------------

def write(path, lines):
    with open(path, "w", encoding="ascii", newline="\n") as f:
        for line in lines:
            f.write(line + "\n")


def tree_lines(tree):
    out = ["Continent"]
    for area in AREAS:
        out.append("\t" + area)
        for a, country, *_ in COUNTRIES:
            if a != area:
                continue
            out.append("\t\t" + country)
            for region, cities in tree[country]:
                if region is None:
                    out += ["\t\t\t" + c for c in cities]
                else:
                    out.append("\t\t\t" + region)
                    out += ["\t\t\t\t" + c for c in cities]
    return out


def station_lines(rows):
    out = ["area\tregion key\tcity\tstation"]
    for area, keyed, countries in LISTS:
        for country in countries:
            key = region_key(country) if keyed == "country" else ""
            out += [f"{area}\t{key}\t{city}\t{wmo}" for city, wmo in rows[country]]
    return out


def region_area_lines():
    """Every region key of the lists with the area that selects its list."""
    out = ["region key\tarea"]
    named = {"Africa": "Africa", "Central America": "Central America", "Europe": "Europe",
             "Islands": "Islands", "South America": "South America"}
    out.append("Canada (O)\tCanada")
    out += [f"{p} (O)\tCanada" for p, n in CANADA if n]
    out += ["Australasia (O)\tAustralia", "Australia (O)\tAustralia"]
    out += [f"{c} (O)\tAustralia" for c in LISTS[2][2]]
    out += ["Hong Kong (O)\tHong Kong", "China (O)\tChina"]
    for area, _, countries in LISTS:
        if area not in named:
            continue
        out += [f"{region_key(c)}\t{named[area]}" for c in countries]
    asia = [c for c in LISTS[1][2] if c not in ("China", "Hong Kong")]
    out += [f"{region_key(c)}\tAsia" for c in asia]
    out.append("Viet Nam (O)\tAsia")
    return out


def check(tree_text, station_text):
    """The shape the catalogue must have; stops the generator when a table drifts."""
    lines = tree_text
    depth = [len(l) - len(l.lstrip("\t")) for l in lines]
    assert lines[0] == "Continent" and depth.count(0) == 1
    assert depth.count(1) == 8 and depth.count(2) == 80
    assert depth.count(3) == 1910 and depth.count(4) == 952 and len(lines) == 2951
    rows = [r.split("\t") for r in station_text[1:]]
    assert len(rows) == 2206
    assert len({(r[2], r[3]) for r in rows}) == 2206
    for r in rows:
        assert NAME_RE.fullmatch(r[2]) and re.fullmatch(r"\d{5}", r[3]), r
        assert "_" not in r[2]


def main(argv):
    if len(argv) < 3:
        print(__doc__)
        return 2
    src, out = argv[1], argv[2]
    review = "--review" in argv
    stations = sources.load(src)
    us.load(src)
    tree, rows = build(stations, review)
    os.makedirs(out, exist_ok=True)
    check(tree_lines(tree), station_lines(rows))
    write(os.path.join(out, "tree.txt"), tree_lines(tree))
    write(os.path.join(out, "stations.tsv"), station_lines(rows))
    write(os.path.join(out, "region_areas.tsv"), region_area_lines())
    write(os.path.join(out, "state_codes.tsv"),
          ["state\tcode"] + [f"{n}\t{c}" for n, c in us.STATES])
    write(os.path.join(out, "title_state_codes.tsv"),
          ["state\tcode"] + [f"{n}\t{c}" for n, c in us.STATES]
          + ["Peru\tPeru (O)", "United_Kingdom\tUnited Kingdom (O)"])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

"""Makes data/live/stations.tsv: where the live bridge finds each place's weather.

    python3 tools/locations-gen/live_stations.py /path/to/stations data/live [--zones DIR]

One row per place the program can request: a US city of the catalogue ("US/<ST>/<City>",
as the conditions path names it) or a station number of the catalogue's lists. Columns:

    place  the request's identity
    icao   the nearest reporting airport within 30 km of the place's station, or empty
    lat    the place's station, degrees north
    lon    the place's station, degrees east
    zone   the IANA time zone of the place

Airports are the ISD stations with an ICAO identifier that were still reporting at the end
of the list (a last record in its final year); a place without one within 30 km is served
from a model's values at its coordinates. The zone is the nearest zone of the system's
zone1970.tab among those of the place's country (ISO 3166, from the NOAA lists' country
names), or the nearest of all where the country has none. Deterministic: the same lists
give the same bytes. Prints the coverage figures.
"""

import csv
import math
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import regions  # noqa: E402
import sources  # noqa: E402

MAX_AIRPORT_KM = 30.0

# NOAA country names that the zone table's country list spells differently.
_COUNTRY_ALIASES = {
    "united kingdom": "GB", "korea, south": "KR", "korea, north": "KP", "myanmar": "MM",
    "congo, republic of the": "CG", "congo, democratic republic of the": "CD",
    "cote d'ivoire": "CI", "swaziland": "SZ", "central african republic": "CF",
    "gambia, the": "GM", "bahamas, the": "BS", "bahamas,the": "BS", "samoa": "WS",
    "macedonia, the republic of": "MK", "serbia and montenegro": "RS",
    "micronesia, federated states of": "FM", "falkland islands, islas malvinas": "FK",
    "netherlands antilles": "CW", "virgin islands": "VI", "british virgin islands": "VG",
    "northern mariana island": "MP", "united states minor outlying islands": "UM",
    "reunion": "RE", "south georgia and the islands": "GS",
    "saint vincent and the grenadines": "VC", "turks and caicos islands": "TC",
}


# Where a country's zones follow its states or provinces, nearness to a zone's main city is no
# guide at the borders (Thunder Bay is nearer Winnipeg, Alabama nearer Kentucky's Monticello):
# the zone comes from the region, with the few regions that straddle a line split by the
# longitude or latitude the line follows near the catalogue's places.
_NY, _CHI, _DEN, _LA = "America/New_York", "America/Chicago", "America/Denver", \
    "America/Los_Angeles"
_US_STATE_ZONES = {
    "AL": _CHI, "AZ": "America/Phoenix", "AR": _CHI, "CA": _LA, "CO": _DEN, "CT": _NY,
    "DE": _NY, "DC": _NY, "GA": _NY, "HI": "Pacific/Honolulu", "IL": _CHI, "IA": _CHI,
    "LA": _CHI, "ME": _NY, "MD": _NY, "MA": _NY, "MN": _CHI, "MS": _CHI, "MO": _CHI,
    "MT": _DEN, "NV": _LA, "NH": _NY, "NJ": _NY, "NM": _DEN, "NY": _NY, "NC": _NY, "OH": _NY,
    "OK": _CHI, "PA": _NY, "RI": _NY, "SC": _NY, "UT": _DEN, "VT": _NY, "VA": _NY, "WA": _LA,
    "WV": _NY, "WI": _CHI, "WY": _DEN, "PR": "America/Puerto_Rico",
    "VI": "America/Puerto_Rico",
    "FL": lambda lat, lon: _CHI if lon < -85.2 else _NY,
    "ID": lambda lat, lon: _LA if lat > 45.5 else "America/Boise",
    "IN": lambda lat, lon: _CHI if lon < -87.3 and lat < 38.5 else "America/Indiana/Indianapolis",
    "KS": lambda lat, lon: _DEN if lon < -101.5 else _CHI,
    "KY": lambda lat, lon: _CHI if lon < -86.0 else _NY,
    "MI": lambda lat, lon: "America/Menominee" if lon < -87.6 and lat > 45.0 else "America/Detroit",
    "NE": lambda lat, lon: _DEN if lon < -101.5 else _CHI,
    "ND": lambda lat, lon: _DEN if lon < -101.0 and lat < 47.3 else _CHI,
    "OR": lambda lat, lon: "America/Boise" if lon > -117.3 and lat < 44.5 else _LA,
    "SD": lambda lat, lon: _DEN if lon < -100.6 else _CHI,
    "TN": lambda lat, lon: _NY if lon > -84.9 or (lon > -85.4 and lat < 35.2) else _CHI,
    "TX": lambda lat, lon: _DEN if lon < -104.9 else _CHI,
    "AK": lambda lat, lon: "America/Adak" if lon < -169.0 or lon > 0 else (
        "America/Juneau" if lon > -141.0 else "America/Anchorage"),
}
_AU_STATE_ZONES = {
    "New South Wales": lambda lat, lon: "Australia/Lord_Howe" if lon > 155 else (
        "Australia/Broken_Hill" if lon < 141.6 else "Australia/Sydney"),
    "Australia Capital Territory": "Australia/Sydney", "Victoria": "Australia/Melbourne",
    "Queensland": "Australia/Brisbane", "South Australia": "Australia/Adelaide",
    "Western Australia": "Australia/Perth", "Tasmania": "Australia/Hobart",
    "Northern Territory": "Australia/Darwin",
}
_CA_PROVINCE_ZONES = {
    "British Columbia": lambda lat, lon: "America/Dawson_Creek" if lon > -122.5 and lat > 55.3
    else "America/Vancouver",
    "Alberta": "America/Edmonton", "Saskatchewan": "America/Regina",
    "Manitoba": "America/Winnipeg",
    "Ontario": lambda lat, lon: "America/Winnipeg" if lon < -90.0 else "America/Toronto",
    "Quebec": lambda lat, lon: "America/Puerto_Rico" if lon > -59.5 else "America/Toronto",
    "New Brunswick": "America/Moncton", "Nova Scotia": "America/Halifax",
    "Prince Edward Island": "America/Halifax",
    "Newfoundland": lambda lat, lon: "America/Goose_Bay" if lat > 51.7 else "America/St_Johns",
    "Yukon Territory": "America/Whitehorse", "Northwest Territory": "America/Edmonton",
}


def region_zone(table, region, pos):
    zone = table.get(region) if region else None
    return zone(*pos) if callable(zone) else zone


def haversine_km(a, b):
    lat1, lon1, lat2, lon2 = map(math.radians, (a[0], a[1], b[0], b[1]))
    h = (math.sin((lat2 - lat1) / 2) ** 2
         + math.cos(lat1) * math.cos(lat2) * math.sin((lon2 - lon1) / 2) ** 2)
    return 2 * 6371.0 * math.asin(min(1.0, math.sqrt(h)))


def read_zones(zone_dir):
    """[(set of ISO codes, (lat, lon), zone name)] from zone1970.tab; ISO name -> code."""
    def coord(text):
        m = re.fullmatch(r"([+-])(\d{2})(\d{2})(\d{2})?([+-])(\d{3})(\d{2})(\d{2})?", text)
        lat = int(m.group(2)) + int(m.group(3)) / 60 + int(m.group(4) or 0) / 3600
        lon = int(m.group(6)) + int(m.group(7)) / 60 + int(m.group(8) or 0) / 3600
        return (-lat if m.group(1) == "-" else lat, -lon if m.group(5) == "-" else lon)

    zones = []
    with open(os.path.join(zone_dir, "zone1970.tab"), encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            fields = line.rstrip("\n").split("\t")
            zones.append((set(fields[0].split(",")), coord(fields[1]), fields[2]))
    names = {}
    with open(os.path.join(zone_dir, "iso3166.tab"), encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            code, name = line.rstrip("\n").split("\t")
            names[name.lower()] = code
    return zones, names


def iso_of_name(name, iso_names):
    n = name.strip().lower()
    if n in _COUNTRY_ALIASES:
        return _COUNTRY_ALIASES[n]
    for candidate in (n, n.replace(" and ", " & "), n.replace("saint ", "st ")
                      .replace(" and ", " & ")):
        if candidate in iso_names:
            return iso_names[candidate]
    return None


def read_isd(path):
    rows = []
    with open(path, newline="") as f:
        for r in csv.DictReader(f):
            if not r["LAT"] or not r["LON"]:
                continue
            lat, lon = float(r["LAT"]), float(r["LON"])
            if lat == 0 and lon == 0:
                continue
            rows.append(r | {"lat": lat, "lon": lon})
    return rows


def fips_to_iso(isd_rows, nsd_path, iso_names):
    """FIPS 10-4 country code -> ISO 3166 code, by the country names nsd_cccc gives the
    same ICAO stations (the most frequent answer wins)."""
    icao_country = {}
    with open(nsd_path, encoding="ascii") as f:
        for line in f:
            fields = line.rstrip("\r\n").split(";")
            if len(fields) > 5 and fields[0]:
                icao_country[fields[0]] = fields[5]
    votes = {}
    for r in isd_rows:
        name = icao_country.get(r["ICAO"])
        if not name:
            continue
        iso = iso_of_name(name, iso_names)
        if iso:
            votes.setdefault(r["CTRY"], {}).setdefault(iso, 0)
            votes[r["CTRY"]][iso] += 1
    return {fips: max(sorted(v), key=lambda k: v[k]) for fips, v in votes.items()}


def catalogue_places(data_locations):
    """[(place, kind, key)]: US cities as ("US/ST/City", "us", (ST, City)), stations as
    (number, "station", number), in catalogue order, each once."""
    codes = {}
    with open(os.path.join(data_locations, "state_codes.tsv"), encoding="ascii") as f:
        next(f)
        for line in f:
            name, code = line.rstrip("\n").split("\t")
            codes[name] = code
    places, seen = [], set()
    state = None
    in_us = False
    with open(os.path.join(data_locations, "tree.txt"), encoding="ascii") as f:
        for line in f:
            depth = len(line) - len(line.lstrip("\t"))
            text = line.strip()
            if depth == 2:
                in_us = text == "United States"
            elif depth == 3 and in_us:
                state = codes.get(text)
            elif depth == 4 and in_us and state:
                place = f"US/{state}/{text}"
                if place not in seen:
                    seen.add(place)
                    places.append((place, "us", (state, text)))
    with open(os.path.join(data_locations, "stations.tsv"), encoding="ascii") as f:
        next(f)
        for line in f:
            number = line.rstrip("\n").split("\t")[3]
            if number not in seen:
                seen.add(number)
                places.append((number, "station", number))
    return places


def words(name):
    return " " + re.sub(r"[^A-Z0-9]+", " ", name.upper()).strip() + " "


def main(argv):
    if len(argv) < 3:
        raise SystemExit(__doc__)
    src, out_dir = argv[1], argv[2]
    zone_dir = argv[argv.index("--zones") + 1] if "--zones" in argv else "/usr/share/zoneinfo"
    repo = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

    isd = read_isd(os.path.join(src, "isd-history.csv"))
    last_year = max(r["END"][:4] for r in isd if r["END"])
    zones, iso_names = read_zones(zone_dir)
    fips_iso = fips_to_iso(isd, os.path.join(src, "nsd_cccc.txt"), iso_names)
    wmo = sources.load(src)

    airports = [r for r in isd
                if re.fullmatch(r"[A-Z][A-Z0-9]{3}", r["ICAO"]) and r["END"][:4] == last_year]
    # One row per identifier: the longest-running one.
    by_icao = {}
    for r in airports:
        if r["ICAO"] not in by_icao or r["BEGIN"] < by_icao[r["ICAO"]]["BEGIN"]:
            by_icao[r["ICAO"]] = r
    airports = sorted(by_icao.values(), key=lambda r: r["ICAO"])

    def nearest_airport(pos):
        best, best_km = "", MAX_AIRPORT_KM
        for r in airports:
            if abs(r["lat"] - pos[0]) > 0.5:
                continue
            km = haversine_km(pos, (r["lat"], r["lon"]))
            if km <= best_km:
                best, best_km = r["ICAO"], km
        return best

    known = {z[2] for z in zones}

    def zone_of(pos, iso, state=None):
        zone = None
        if iso == "US" or state in ("PR", "VI"):
            zone = region_zone(_US_STATE_ZONES, state, pos)
        elif iso == "AU":
            zone = region_zone(_AU_STATE_ZONES, regions.australian_state(*pos), pos)
        elif iso == "CA":
            zone = region_zone(_CA_PROVINCE_ZONES, regions.canadian_province(*pos), pos)
        if zone:
            if zone not in known:
                raise SystemExit(f"{zone} is not in zone1970.tab")
            return zone
        candidates = [z for z in zones if iso in z[0]] or zones
        return min(candidates, key=lambda z: (haversine_km(pos, z[1]), z[2]))[2]

    us_territories = {"PR": "RQ", "VI": "VQ"}
    with open(os.path.join(src, "nsd_cccc.txt"), encoding="ascii") as f:
        nsd_us = [fields for fields in (line.rstrip("\r\n").split(";") for line in f)
                  if len(fields) > 8 and fields[5] == "United States"]

    def us_station(state, city):
        want = words(city.replace("_", " ").replace("-", " "))
        alt = words(city.replace("_", " ").replace("St ", "Saint ", 1))
        found = [r for r in isd
                 if ((r["CTRY"] == "US" and r["STATE"] == state)
                     or r["CTRY"] == us_territories.get(state))
                 and (want in words(r["STATION NAME"]) or alt in words(r["STATION NAME"]))]
        # A station still reporting with an airport code first, then the longest record.
        found.sort(key=lambda r: (r["END"][:4] != last_year, not r["ICAO"], r["BEGIN"]))
        if found:
            return found[0]
        # Some cities are named only by the ICAO list.
        for f in nsd_us:
            if f[4] == state and (want in words(f[3]) or alt in words(f[3])):
                lat, lon = sources._degrees(f[7]), sources._degrees(f[8])
                if lat is not None and lon is not None:
                    return {"lat": lat, "lon": lon}
        return None

    rows, missing = [], []
    for place, kind, key in catalogue_places(os.path.join(repo, "data", "locations")):
        if kind == "us":
            r = us_station(*key)
            if r is None:
                missing.append(place)
                continue
            pos, iso = (r["lat"], r["lon"]), key[0] if key[0] in ("PR", "VI") else "US"
        else:
            st = wmo.get(key)
            if st is None:
                missing.append(place)
                continue
            pos, iso = (st.lat, st.lon), fips_iso.get(st.country)
        state = key[0] if kind == "us" else None
        rows.append((place, nearest_airport(pos), pos[0], pos[1], zone_of(pos, iso, state)))

    os.makedirs(out_dir, exist_ok=True)
    with open(os.path.join(out_dir, "stations.tsv"), "w", encoding="ascii", newline="\n") as f:
        f.write("place\ticao\tlat\tlon\tzone\n")
        for place, icao, lat, lon, zone in rows:
            f.write(f"{place}\t{icao}\t{lat:.3f}\t{lon:.3f}\t{zone}\n")

    total = len(rows) + len(missing)
    observed = sum(1 for r in rows if r[1])
    us = sum(1 for r in rows if r[0].startswith("US/"))
    print(f"places {total}: rows {len(rows)} ({100 * len(rows) / total:.1f}%), "
          f"with an airport {observed} ({100 * observed / len(rows):.1f}% of rows); "
          f"US cities {us}, stations {len(rows) - us}")
    if missing:
        print("no row: " + ", ".join(missing))


if __name__ == "__main__":
    main(sys.argv)

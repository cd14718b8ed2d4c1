"""Reading the two NOAA station lists into one record per WMO station."""

import csv
import os
import re
from dataclasses import dataclass, field


@dataclass
class Station:
    wmo: str  # five-digit WMO index number, leading zeros kept
    country: str  # FIPS 10-4 code from isd-history
    isd_name: str
    nsd_names: list = field(default_factory=list)
    icao: str = ""
    lat: float = 0.0
    lon: float = 0.0
    begin: str = "99999999"
    end: str = "00000000"
    rows: int = 0

    def reporting_in(self, year):
        y = str(year)
        return self.begin <= y + "1231" and self.end >= y + "0101"


def load_nsd(path):
    """WMO number -> list of nsd_cccc records (ICAO, name, state, country, ...)."""
    out = {}
    with open(path, encoding="ascii") as f:
        for line in f:
            fields = line.rstrip("\r\n").split(";")
            if len(fields) < 9:
                continue
            block, number = fields[1], fields[2]
            if block.isdigit() and number.isdigit():
                out.setdefault(block + number, []).append(fields)
    return out


def load_isd(path):
    """WMO number -> Station, for every ISD station whose USAF id is a WMO index number
    (five digits followed by "0"). Several ISD rows of one number are merged: the first
    row gives the name and place, the years span all of them."""
    out = {}
    with open(path, newline="") as f:
        for r in csv.DictReader(f):
            usaf = r["USAF"]
            if not (len(usaf) == 6 and usaf.isdigit() and usaf.endswith("0")):
                continue
            if usaf.startswith("99"):
                continue
            wmo = usaf[:5]
            st = out.get(wmo)
            if st is None:
                if not r["LAT"] or not r["LON"]:
                    continue
                st = Station(wmo, r["CTRY"], r["STATION NAME"], icao=r["ICAO"],
                             lat=float(r["LAT"]), lon=float(r["LON"]))
                out[wmo] = st
            st.rows += 1
            if r["BEGIN"]:
                st.begin = min(st.begin, r["BEGIN"])
            if r["END"]:
                st.end = max(st.end, r["END"])
            if not st.icao and r["ICAO"]:
                st.icao = r["ICAO"]
    return out


def load_us_isd(path):
    """(state, name, begin, end) of every United States ISD station with a state."""
    out = []
    with open(path, newline="") as f:
        for r in csv.DictReader(f):
            if r["CTRY"] == "US" and r["STATE"]:
                out.append((r["STATE"], r["STATION NAME"], r["BEGIN"], r["END"]))
    return out


def load_us_nsd(path):
    """(state, name) of every United States nsd_cccc station."""
    out = []
    with open(path, encoding="ascii") as f:
        for line in f:
            fields = line.rstrip("\r\n").split(";")
            if len(fields) > 5 and fields[5] == "United States" and fields[4]:
                out.append((fields[4], fields[3]))
    return out


def _degrees(text):
    """nsd_cccc coordinates such as "49-22N" or "087-36-01W" as signed degrees."""
    m = re.fullmatch(r"(\d+)-(\d+)(?:-(\d+))?([NSEW])", text.strip())
    if not m:
        return None
    value = int(m.group(1)) + int(m.group(2)) / 60 + int(m.group(3) or 0) / 3600
    return -value if m.group(4) in "SW" else value


def load(src):
    """Every ISD WMO station, with the nsd_cccc names of the same number. A number the
    two lists give to stations far apart (numbers have been re-used) keeps no nsd name."""
    stations = load_isd(os.path.join(src, "isd-history.csv"))
    nsd = load_nsd(os.path.join(src, "nsd_cccc.txt"))
    for wmo, st in stations.items():
        for f in nsd.get(wmo, []):
            lat, lon = _degrees(f[7]), _degrees(f[8])
            if lat is None or lon is None or abs(lat - st.lat) > 0.5 or abs(lon - st.lon) > 0.5:
                continue
            if f[3].strip():
                st.nsd_names.append(f[3].strip())
    return stations


# ---- place names ------------------------------------------------------------------------

# Words that name the observing site rather than the place; dropped from the end of a name.
_SITE_WORDS = {
    "AB", "AFB", "AERO", "AERODROME", "AEROPORTO", "AEROPUERTO", "AEROPORT", "AEROPORTO",
    "AIRPORT", "AIRFIELD", "AIRFLD", "AIR", "BASE", "AP", "APT", "ARPT", "AIRP", "AIRPT",
    "INTL", "INTERNATIONAL", "INTER-NATIONAL", "INT", "INTE", "LUFTHAVN", "FLYPLASS",
    "MUNICIPAL", "MUNI", "REGIONAL", "RGNL", "AWS", "AMO", "MO", "OBS", "OBSERVATORY",
    "OBSY", "MET", "METEO", "PO", "AUS-AFB", "BRAZ-AFB", "RAAF", "RAF", "AUT", "SAWS",
    "AIRBASE", "LGT-H", "LH", "NO1", "NO2", "NO3", "NO.1", "NO.2", "NO.3", "II", "AD",
    "CITY", "STATION", "COIMP", "AIRPORTS", "DEL", "DE",
}


# Phrases that name the observing site; dropped from the end of a name before the words.
_SITE_PHRASES = [
    "POST OFFICE", "FIRE STATION", "RESEARCH STATION", "RESEARCH STN", "AG RESEARCH STN",
    "AGRICULTURAL STATION", "RACECOURSE", "LIGHTHOUSE", "LIGHT HOUSE", "SHOWGROUNDS",
    "COMPARISON", "AERO", "AERODROME", "AWS", "AIRPORT AWS", "AIR BASE", "AIR FORCE BASE",
    "AIRPORT", "HOSPITAL", "FORESTRY", "RADAR", "SCHOOL FARM", "MET OFFICE",
    "METEOROLOGICAL OFFICE", "REGIONAL OFFICE", "AUTOMATIC WEATHER STATION", "CLIMATE",
    "AGROMET", "AUTO", "SYNOP", "CDA", "CS", "RCS", "A", "INTL AIRPORT", "LGT-H",
]


# Trailing words some countries' station names carry: Canadian province abbreviations and
# network names, Mexican state abbreviations.
_COUNTRY_WORDS = {
    "CA": {"ALTA", "SASK", "SK", "QUE", "ONT", "ON", "QC", "MB", "AB", "MAN", "BC", "B C", "NS", "PEI", "NB", "CAN-MIL",
           "AGCM", "CDA", "RCS", "CS", "COASTAL", "READAC", "SPC", "PFRA", "MCDC", "UA", "MRX",
           "AUT", "MIL", "AUTO", "AUTO8", "MAPS", "CLIMATE", "WEATHER OFFICE", "RADAR SITE",
           "AUTOMATIC WEATHER REPORTING SYSTEM", "AUTOMATED REPORTING",
           "METEOROLOGICAL AERONAUTICAL PRESENTATION SYSTEM", "MARINE AVIATION REPORTING",
           "AIRPORT AUTOMATED REPORTING", "INT AIRPORTMAN", "INTERNATIONAL AIR-PORT",
           "COASTAL STATION AUTOMATIC WEATHER REPORTING SYSTEM", "INTL ONT", "A UA",
           "U OF M", "AIRPORT", "MARINE"},
    "MX": {"SON", "CHIH", "COAH", "N L", "NL", "TAMPS", "SIN", "DGO", "ZAC", "S L P", "SLP", "NAY",
           "JAL", "GTO", "YUC", "HGO", "VER", "COL", "MICH", "MEX", "D F", "DF", "TLAX", "MOR",
           "TAB", "RO", "OAX", "GRO", "CHIS", "BC", "BCN", "BCS", "QRO", "PUE", "AGS", "CAMP",
           "Q ROO"},
}


def title_case(s):
    """Every word capitalised, as the service wrote names ("Rio De Janeiro")."""
    def cap(word):
        return "-".join(p[:1].upper() + p[1:].lower() for p in word.split("-"))
    return " ".join(cap(w) for w in s.split())


def clean(raw, country=""):
    """A place name from a station name: the part before "/" or ",", without site words,
    bracketed notes or punctuation, in title case, ASCII only."""
    s = raw.strip()
    s = re.sub(r"\(.*?\)|\(.*$", " ", s)
    for sep in ("/", ","):
        if sep in s:
            head = s.split(sep)[0].strip()
            if head:
                s = head
    s = s.replace("'", "").replace("`", "")
    s = re.sub(r"[^A-Za-z0-9 \-.]", " ", s)
    s = re.sub(r"\bST\.\s*", "ST ", s, flags=re.I)
    s = s.replace(".", " ")
    words = s.upper().split()
    phrases = _SITE_PHRASES + sorted(_COUNTRY_WORDS.get(country, ()))
    changed = True
    while changed and len(words) > 1:
        changed = False
        for phrase in sorted(phrases, key=len, reverse=True):
            p = phrase.split()
            if len(words) > len(p) and words[-len(p):] == p:
                del words[-len(p):]
                changed = True
                break
        if len(words) > 1 and words[-1] in _SITE_WORDS:
            words.pop()
            changed = True
    while words and words[0] in {"RAF", "RAAF", "RNAS", "MCAS", "NAS"} and len(words) > 1:
        words.pop(0)
    return title_case(" ".join(words))

"""United States states and territories and the cities the tree shows for each.

The cities were picked from the NOAA station names of each state (the nsd_cccc names of
the form "City, airport" and the ISD names, cleaned of airport words); load() checks that
every city below still appears as words of a station name of its state, so a typing slip
or a city from outside the lists stops the generator.
"""

import os
import re

import sources

STATES = [
    ("Alabama", "AL"), ("Alaska", "AK"), ("Arizona", "AZ"), ("Arkansas", "AR"),
    ("California", "CA"), ("Colorado", "CO"), ("Connecticut", "CT"), ("Delaware", "DE"),
    ("District of Columbia", "DC"), ("Florida", "FL"), ("Georgia", "GA"), ("Hawaii", "HI"),
    ("Idaho", "ID"), ("Illinois", "IL"), ("Indiana", "IN"), ("Iowa", "IA"), ("Kansas", "KS"),
    ("Kentucky", "KY"), ("Louisiana", "LA"), ("Maine", "ME"), ("Maryland", "MD"),
    ("Massachusetts", "MA"), ("Michigan", "MI"), ("Minnesota", "MN"), ("Mississippi", "MS"),
    ("Missouri", "MO"), ("Montana", "MT"), ("Nebraska", "NE"), ("Nevada", "NV"),
    ("New Hampshire", "NH"), ("New Jersey", "NJ"), ("New Mexico", "NM"), ("New York", "NY"),
    ("North Carolina", "NC"), ("North Dakota", "ND"), ("Ohio", "OH"), ("Oklahoma", "OK"),
    ("Oregon", "OR"), ("Pennsylvania", "PA"), ("Puerto Rico", "PR"), ("Rhode Island", "RI"),
    ("South Carolina", "SC"), ("South Dakota", "SD"), ("Tennessee", "TN"), ("Texas", "TX"),
    ("Utah", "UT"), ("Vermont", "VT"), ("Virgin Islands", "VI"), ("Virginia", "VA"),
    ("Washington", "WA"), ("West Virginia", "WV"), ("Wisconsin", "WI"), ("Wyoming", "WY"),
]

CITIES = {
    "AL": "Anniston; Auburn; Birmingham; Dothan; Gadsden; Huntsville; Mobile; Montgomery; "
          "Muscle Shoals; Troy; Tuscaloosa",
    "AK": "Anchorage; Barrow; Bethel; Cold Bay; Cordova; Fairbanks; Homer; Juneau; Kenai; "
          "Ketchikan; King Salmon; Kodiak; Kotzebue; Mcgrath; Nome; Sitka; Valdez; "
          "Wrangell; Yakutat",
    "AZ": "Casa Grande; Douglas; Flagstaff; Kingman; Nogales; Page; Phoenix; Prescott; Safford; "
          "Tucson; Winslow; Yuma",
    "AR": "Batesville; Blytheville; El Dorado; Fayetteville; Fort Smith; Harrison; Hot Springs; "
          "Jonesboro; Little Rock; Texarkana",
    "CA": "Alturas; Arcata; Bakersfield; Bishop; Blythe; Chico; Eureka; Fresno; Long Beach; "
          "Los Angeles; Monterey; Needles; Oakland; Palm Springs; Paso Robles; "
          "Red Bluff; Redding; Sacramento; Salinas; San Diego; San Francisco; Santa Barbara; "
          "Ukiah",
    "CO": "Alamosa; Aspen; Colorado Springs; Cortez; Craig; Denver; Durango; Grand Junction; "
          "Gunnison; La Junta; Pueblo; Trinidad",
    "CT": "Bridgeport; Danbury; Groton; Hartford; Meriden; New Haven; Willimantic",
    "DE": "Dover; Georgetown; Wilmington",
    "DC": "Washington",
    "FL": "Apalachicola; Daytona Beach; Fort Lauderdale; Fort Myers; Gainesville; Jacksonville; "
          "Key West; Melbourne; Miami; Naples; Orlando; Panama City; Pensacola; "
          "St Petersburg; Tallahassee; Tampa; West Palm Beach",
    "GA": "Albany; Alma; Athens; Atlanta; Augusta; Brunswick; Columbus; Macon; Marietta; Rome; "
          "Savannah; Valdosta; Waycross",
    "HI": "Hilo; Honolulu; Kahului; Kamuela; Kaunakakai; Kona; Lanai City; Lihue",
    "ID": "Boise; Burley; Challis; Idaho Falls; Lewiston; Mccall; Mountain Home; Pocatello; "
          "Salmon",
    "IL": "Aurora; Belleville; Bloomington; Cairo; Carbondale; Champaign; Chicago; Decatur; "
          "Moline; Mount Vernon; Peoria; Quincy; Rockford; Springfield",
    "IN": "Columbus; Elkhart; Evansville; Fort Wayne; Indianapolis; Kokomo; "
          "Lafayette; Muncie; South Bend; Terre Haute",
    "IA": "Ames; Burlington; Cedar Rapids; Council Bluffs; Davenport; Des Moines; Dubuque; "
          "Fort Dodge; Mason City; Ottumwa; Sioux City; Spencer; Waterloo",
    "KS": "Chanute; Concordia; Dodge City; Emporia; Garden City; Goodland; Hays; Hutchinson; "
          "Liberal; Salina; Topeka; Wichita",
    "KY": "Bowling Green; Frankfort; Henderson; Jackson; Lexington; London; Louisville; "
          "Owensboro; Paducah; Somerset",
    "LA": "Alexandria; Baton Rouge; Hammond; Houma; Lafayette; Lake Charles; Monroe; "
          "Natchitoches; New Iberia; New Orleans; Shreveport; Slidell",
    "ME": "Augusta; Bangor; Bar Harbor; Caribou; Houlton; Millinocket; Portland; Presque Isle; "
          "Rockland; Waterville",
    "MD": "Annapolis; Baltimore; Cumberland; Easton; Frederick; Hagerstown; Ocean City; "
          "Salisbury",
    "MA": "Beverly; Boston; Chatham; Fitchburg; Hyannis; Nantucket; New Bedford; Norwood; "
          "Pittsfield; Westfield; Worcester",
    "MI": "Alpena; Ann Arbor; Detroit; Escanaba; Flint; Grand Rapids; Houghton; Jackson; "
          "Kalamazoo; Lansing; Marquette; Muskegon; Saginaw; Sault Ste Marie; Traverse City",
    "MN": "Albert Lea; Alexandria; Bemidji; Brainerd; Duluth; Ely; Hibbing; International Falls; "
          "Mankato; Minneapolis; Redwood Falls; Rochester; St Cloud; St Paul; Worthington",
    "MS": "Biloxi; Columbus; Greenville; Greenwood; Gulfport; Hattiesburg; Jackson; Meridian; "
          "Natchez; Tupelo",
    "MO": "Cape Girardeau; Columbia; Jefferson City; Joplin; Kansas City; Kirksville; "
          "Poplar Bluff; Rolla; Sedalia; Springfield; St Joseph; St Louis",
    "MT": "Billings; Bozeman; Butte; Cut Bank; Glasgow; Great Falls; Havre; Helena; Kalispell; "
          "Lewistown; Miles City; Missoula",
    "NE": "Alliance; Chadron; Columbus; Grand Island; Hastings; Kearney; Lincoln; Mccook; "
          "Norfolk; North Platte; Omaha; Scottsbluff",
    "NV": "Austin; Elko; Ely; Eureka; Las Vegas; Lovelock; Reno; Tonopah; Winnemucca",
    "NH": "Berlin; Concord; Keene; Laconia; Lebanon; Manchester; Portsmouth",
    "NJ": "Atlantic City; Caldwell; Cape May; Millville; Morristown; Newark; Teterboro; Trenton; "
          "Wildwood",
    "NM": "Alamogordo; Albuquerque; Carlsbad; Clayton; Clovis; Deming; Farmington; Gallup; "
          "Las Cruces; Roswell; Santa Fe; Tucumcari",
    "NY": "Albany; Binghamton; Buffalo; Elmira; Glens Falls; Islip; Ithaca; Jamestown; Massena; "
          "Montauk; New York; Plattsburgh; Rochester; Syracuse; Watertown",
    "NC": "Asheville; Cape Hatteras; Charlotte; Elizabeth City; Fayetteville; Greensboro; "
          "Hickory; Jacksonville; Kinston; New Bern; Raleigh; Rocky Mount; Wilmington; "
          "Winston Salem",
    "ND": "Bismarck; Bowman; Devils Lake; Dickinson; Fargo; Grand Forks; Hettinger; Jamestown; "
          "Minot; Williston",
    "OH": "Akron; Cincinnati; Cleveland; Columbus; Dayton; Findlay; Lima; Mansfield; Marion; "
          "Springfield; Toledo; Youngstown; Zanesville",
    "OK": "Altus; Ardmore; Bartlesville; Enid; Gage; Guymon; Hobart; Lawton; Mcalester; "
          "Oklahoma City; Ponca City; Stillwater; Tulsa",
    "OR": "Astoria; Baker; Bend; Burns; Eugene; Klamath Falls; Medford; North Bend; Pendleton; "
          "Portland; Redmond; Salem",
    "PA": "Allentown; Altoona; Bradford; Erie; Harrisburg; Johnstown; Lancaster; Philadelphia; "
          "Pittsburgh; Reading; State College; Wilkes-Barre; Williamsport; York",
    "PR": "Ceiba; Mayaguez; Ponce; San Juan",
    "RI": "Block Island; Newport; Providence; Westerly",
    "SC": "Aiken; Anderson; Beaufort; Charleston; Columbia; Florence; Greenville; Myrtle Beach; "
          "Orangeburg; Spartanburg",
    "SD": "Aberdeen; Brookings; Huron; Mitchell; Mobridge; Pierre; Rapid City; Sioux Falls; "
          "Watertown; Yankton",
    "TN": "Bristol; Chattanooga; Clarksville; Crossville; Dyersburg; Jackson; Knoxville; "
          "Memphis; Nashville; Oak Ridge",
    "TX": "Abilene; Amarillo; Austin; Beaumont; Brownsville; Childress; "
          "Corpus Christi; Dallas; Del Rio; El Paso; Fort Worth; Galveston; Houston; Laredo; "
          "Longview; Lubbock; Midland; San Angelo; San Antonio; Tyler; Victoria; Waco; "
          "Wichita Falls",
    "UT": "Blanding; Cedar City; Delta; Logan; Milford; Moab; Ogden; Provo; Salt Lake City; "
          "Vernal",
    "VT": "Bennington; Burlington; Montpelier; Rutland; St Johnsbury",
    "VA": "Blacksburg; Charlottesville; Culpeper; Danville; Farmville; Lynchburg; Newport News; "
          "Norfolk; Richmond; Roanoke; Wakefield; Williamsburg; Winchester",
    "VI": "Charlotte Amalie; Christiansted",
    "WA": "Bellingham; Ephrata; Hoquiam; Olympia; Omak; Pullman; Seattle; Spokane; Tacoma; "
          "Walla Walla; Wenatchee; Yakima",
    "WV": "Beckley; Bluefield; Charleston; Elkins; Huntington; Martinsburg; "
          "Morgantown; Parkersburg",
    "WI": "Eau Claire; Green Bay; Janesville; Kenosha; La Crosse; Madison; Manitowoc; "
          "Marshfield; Milwaukee; Rhinelander; Stevens Point; Wausau",
    "WY": "Casper; Cheyenne; Cody; Gillette; Jackson; Lander; Laramie; Rawlins; Riverton; "
          "Rock Springs; Sheridan",
}

_names_by_state = {}


def _words(name):
    return " " + re.sub(r"[^A-Z0-9]+", " ", name.upper()).strip() + " "


def load(src):
    """Reads the US station names of both lists, by state."""
    isd = sources.load_us_isd(os.path.join(src, "isd-history.csv"))
    nsd = sources.load_us_nsd(os.path.join(src, "nsd_cccc.txt"))
    for state, name, *_ in isd:
        _names_by_state.setdefault(state, []).append(_words(name))
    for state, name in nsd:
        _names_by_state.setdefault(state, []).append(_words(name))
    # The territories' stations are filed under their own country in nsd_cccc.
    with open(os.path.join(src, "nsd_cccc.txt"), encoding="ascii") as f:
        for line in f:
            fields = line.rstrip("\r\n").split(";")
            if len(fields) > 5 and fields[5] in ("Virgin Islands", "Puerto Rico"):
                code = "VI" if fields[5] == "Virgin Islands" else "PR"
                _names_by_state.setdefault(code, []).append(_words(fields[3]))


def _in_lists(state, city):
    want = _words(city.replace("-", " "))
    alt = _words(city.replace("St ", "Saint ")) if city.startswith("St ") else want
    return any(want in n or alt in n for n in _names_by_state.get(state, []))


def states(review=False):
    """[(state name, [cities with "_" for a space, sorted])] in tree order."""
    out = []
    missing = []
    for name, code in STATES:
        cities = [c.strip() for c in CITIES[code].split(";")]
        if len(set(cities)) != len(cities):
            raise SystemExit(f"{code}: a city is listed twice")
        for c in cities:
            if not _in_lists(code, c):
                missing.append(f"{code} {c}")
        out.append((name, sorted(c.replace(" ", "_") for c in cities)))
        if review:
            print(f"  {code} {len(cities)}: {', '.join(cities)}")
    if missing:
        raise SystemExit("not in the NOAA station names of their state: " + "; ".join(missing))
    return out

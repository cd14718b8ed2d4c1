"""Hand-made choices layered over the automatic pick of places from the NOAA lists.

FORCE: places every country must have, with the station that serves them (the capital or
main city where the ranking would miss it, and the rows the catalogue is known by).
RENAME: station -> place name where the cleaned station name is not the place's name.
EXCLUDE: stations whose name is not a place (buoys, platforms, mountain tops, ranges) or
that duplicate a place already taken.
"""

FORCE = {
    "Egypt": [("62366", "Cairo")],
    "Kenya": [("63686", "Eldoret"), ("63740", "Nairobi")],
    "Hong Kong": [("45007", "Hong Kong")],
    "India": [("42181", "New Delhi"), ("43003", "Bombay"), ("42809", "Calcutta"),
              ("43279", "Madras"), ("43295", "Bangalore"), ("43128", "Hyderabad"),
              ("42647", "Ahmadabad"), ("43371", "Trivandrum"), ("42867", "Nagpur"),
              ("42348", "Jaipur")],
    "Israel": [("40180", "Tel Aviv"), ("40184", "Jerusalem"), ("40155", "Haifa"),
               ("40191", "Beer Sheva"), ("40199", "Eilat")],
    "Pakistan": [("41780", "Karachi")],
    "Lebanon": [("40100", "Beirut"), ("40103", "Tripoli"), ("40102", "Rayack")],
    "Malaysia": [("48650", "Kuala Lumpur"), ("48679", "Johore Bharu")],
    "Kuwait": [("40582", "Kuwait")],
    "Singapore": [("48698", "Singapore")],
    "New South Wales": [("94753", "Richmond")],
    "Queensland": [("94340", "Richmond"), ("94578", "Brisbane"), ("94551", "Toowoomba"),
                   ("94387", "Bundaberg"), ("94363", "Emerald"), ("94515", "Roma")],
    "New Zealand": [("93891", "Dunedin"), ("93246", "Rotorua"), ("93011", "Kaitaia"),
                    ("93577", "Blenheim")],
    "Tasmania": [("94975", "Hobart"), ("94968", "Launceston"), ("95960", "Devonport"),
                 ("94958", "Burnie"), ("94956", "Strahan")],
    "Victoria": [("94866", "Melbourne"), ("94864", "Essendon"), ("94865", "Laverton"),
                 ("94870", "Moorabbin"), ("94907", "East Sale"), ("94852", "Ballarat"),
                 ("94855", "Bendigo"), ("94832", "Warrnambool")],
    "Dominican Republic": [("78460", "Santiago")],
    "Panama": [("78795", "Santiago")],
    "Austria": [("11035", "Vienna")],
    "France": [("07150", "Paris"), ("07630", "Toulouse"), ("07650", "Marseille"),
               ("07690", "Nice"), ("07643", "Montpellier"), ("07747", "Perpignan"),
               ("07761", "Ajaccio"), ("07790", "Bastia"), ("07610", "Pau")],
    "Finland": [("02974", "Helsinki"), ("02972", "Turku"), ("02944", "Tampere"),
                ("02935", "Jyvaskyla")],
    "Germany": [("10637", "Frankfurt"), ("10866", "Munich"), ("10738", "Stuttgart"),
                ("10763", "Nuremberg"), ("10708", "Saarbruecken"), ("10803", "Freiburg"),
                ("10852", "Augsburg"), ("10727", "Karlsruhe"), ("10729", "Mannheim"),
                ("10776", "Regensburg")],
    "Italy": [("16560", "Cagliari")],
    "Switzerland": [("06631", "Bern")],
    "Turkey": [("17060", "Istanbul"), ("17128", "Ankara"), ("17220", "Izmir"),
               ("17300", "Antalya"), ("17350", "Adana"), ("17038", "Trabzon")],
    "Argentina": [("87582", "Buenos Aires"), ("87311", "San Juan"), ("87418", "Mendoza"), ("87480", "Rosario"),
                  ("87692", "Mar Del Plata"), ("87765", "Bariloche"), ("87938", "Ushuaia"),
                  ("87750", "Bahia Blanca"), ("87860", "Comodoro Rivadavia"),
                  ("87715", "Neuquen"), ("87925", "Rio Gallegos")],
    "Russia": [("27612", "Moscow")],
    "Spain": [("08221", "Madrid"), ("08181", "Barcelona"), ("08042", "Santiago"),
              ("08391", "Sevilla")],
    "United Kingdom": [("03091", "Aberdeen"), ("03746", "Boscombe Down"),
                       ("03649", "Brize Norton"), ("03749", "Middle Wallop"),
                       ("03132", "West Freugh"), ("03008", "Fair Isle"), ("03776", "Gatwick"),
                       ("03355", "Church Fenton"), ("03817", "St Mawgan"),
                       ("03038", "Fort William")],
    "Antigua": [("78862", "Saint Johns")],
    "Barbados": [("78954", "Bridgetown")],
    "Bermuda": [("78016", "Hamilton")],
    "Cayman Island": [("78384", "George Town")],
    "Jamaica": [("78397", "Kingston"), ("78388", "Montego Bay")],
    "Mariana Islands": [("91232", "Saipan")],
    "Trinidad And Tobago": [("78970", "Port Of Spain"), ("78962", "Scarborough")],
    "Brazil": [("83780", "Sao Paulo")],
    "Chile": [("85874", "Balmaceda")],
}

# China is chosen whole: four regions with two cities each (station, city).
CHINA = [
    ("Bei-Jing", [("Beijing", "54511"), ("Nanyuan", "54512")]),
    ("Guang-Dong", [("Guangzhou", "59287"), ("Shantou", "59316")]),
    ("Nei-Mongol", [("Abag Qi", "53192"), ("Hohhot", "53463")]),
    ("Shang-Hai", [("Shanghai", "58367"), ("Baoshan", "58362")]),
]

# City names a list searched by city alone holds twice: the first row wins.
SHARED = {"Richmond", "Santiago"}

# The eight United Kingdom places of two words; the tree writes them with "_".
UK_TWO_WORDS = {"Boscombe Down", "Brize Norton", "Middle Wallop", "West Freugh", "Fair Isle",
                "Church Fenton", "St Mawgan", "Fort William"}

# Places of the tree that their station list lacks (the Canadian list has one fewer).
LIST_MISSING = {"Canada": {"Hawk Hills"}}

# (country, name) -> the other spelling of one side.
TREE_SPELLING = {}
LIST_SPELLING = {("Chile", "Balmaceda"): "Balmeceda"}

RENAME = {
    # South Africa
    "68928": "Mossel Bay", "68493": "Ulundi", "68498": "Richards Bay", "68474": "Royal Natal",
    "68180": "Messina", "68188": "Tzaneen", "68268": "Warmbad", "68263": "Irene",
    # Japan
    "47679": "Atsugi", "47933": "Futenma", "47938": "Iejima", "47686": "Narita",
    "47811": "Sasebo", "47910": "Tokunoshima", "47696": "Yokosuka", "47786": "Ube",
    "47583": "Odate", "47215": "Kitami", "47231": "Hirosaki", "47263": "Tadami",
    "47268": "Koriyama", "47272": "Nagaoka", "47782": "Shirahama",
    # Philippines, Thailand, Viet Nam
    "98426": "Subic Bay", "98429": "Manila", "98746": "Cotabato", "98646": "Cebu",
    "98430": "Quezon City", "48456": "Bangkok", "48820": "Hanoi", "48873": "Tuy Hoa",
    "48875": "Ban Me Thuot",
    # Indonesia
    "96853": "Yogyakarta",
    # Australia and New Zealand
    "94750": "Nowra", "94910": "Wagga Wagga", "94689": "Broken Hill", "94105": "Noonamah",
    "94132": "Katherine", "94568": "Bamaga", "94269": "Croydon", "95676": "Edinburgh",
    "94681": "Nuriootpa", "94682": "Loxton", "94684": "Yunta", "94807": "Pardana",
    "94851": "Currie", "94610": "Perth", "94612": "Pearce", "94637": "Kalgoorlie",
    "94216": "Kununurra", "94101": "Kalumburu", "94624": "Wandering", "95645": "Caiguna",
    # Central America
    "76394": "Monterrey", "76679": "Mexico City", "76458": "Mazatlan", "76738": "Cordoba",
    "76845": "San Cristobal", "78762": "San Jose", "78767": "Limon", "78485": "Santo Domingo",
    "78641": "Guatemala City", "78708": "San Pedro Sula", "78741": "Managua",
    "78792": "Panama City", "78801": "Fort Sherman",
    # Europe
    "06451": "Brussels", "06450": "Antwerp", "06478": "Liege", "15614": "Sofia",
    "17607": "Nicosia", "11518": "Prague", "11448": "Plzen", "06180": "Copenhagen",
    "06034": "Sindal", "06070": "Aarhus", "06150": "Avno", "07028": "Le Havre",
    "07057": "Creil", "07475": "St-Etienne", "07299": "Mulhouse", "07205": "Lorient",
    "10147": "Hamburg", "10046": "Kiel", "10156": "Luebeck", "10037": "Schleswig",
    "10306": "Rheine", "10382": "Berlin", "10469": "Leipzig", "10488": "Dresden",
    "10492": "Cottbus", "10513": "Cologne", "10554": "Erfurt", "16716": "Athens",
    "16685": "Kefallinia", "03973": "Knock", "16066": "Milan", "16059": "Turin",
    "16105": "Venice", "16120": "Genoa", "16170": "Florence", "16242": "Rome",
    "16289": "Naples", "16197": "Monte Calamita", "16360": "Santa Maria Di Leuca",
    "13586": "Skopje", "06240": "Amsterdam", "06280": "Groningen", "06344": "Rotterdam",
    "06380": "Maastricht", "01152": "Bodo", "01194": "Narvik", "01241": "Orland",
    "01368": "Fagernes", "01122": "Mosjoen", "01475": "Skien", "01336": "Voss",
    "01162": "Stokmarknes", "12150": "Gdansk", "12375": "Warsaw", "12580": "Rzeszow",
    "12160": "Elblag", "08509": "Lajes", "08515": "Santa Maria", "08501": "Flores",
    "08536": "Lisbon", "15420": "Bucharest", "15421": "Otopeni", "15481": "Constanta",
    "11816": "Bratislava", "02418": "Karlstad", "02550": "Jonkoping", "02590": "Visby",
    "02259": "Kramfors", "02286": "Umea", "02366": "Sundsvall", "02535": "Skovde",
    "02565": "Hultsfred", "02604": "Halmstad", "06670": "Zurich", "06700": "Geneva",
    "03261": "Dishforth", "03715": "Cardiff", "13272": "Belgrade", "13168": "Novi Sad",
    # Islands
    "78066": "Green Turtle Cay", "78109": "Abrahams Bay", "78086": "Kemps Bay",
    "78077": "Dunmore Town", "78087": "The Bight", "78095": "Clarence Town",
    "91680": "Nadi", "91690": "Suva",
    # South America
    "87007": "La Quiaca", "87149": "Saenz Pena", "87244": "Villa De Maria", "87349": "Pilar",
    "82244": "Santarem", "82281": "Sao Luis", "82591": "Mossoro", "82764": "Carolina",
    "83741": "Santa Cruz", "83759": "Sao Pedro Da Aldeia", "83937": "Santa Maria",
    "83967": "Canoas", "83971": "Porto Alegre", "83997": "Santa Vitoria Do Palmar",
    "83646": "Cachoeiro De Itapemirim", "85543": "Quintero", "85574": "Santiago",
    "85703": "Los Angeles", "80001": "San Andres", "84542": "Huaraz", "84628": "Lima",
    "80407": "Maracaibo", "80412": "Puerto Cabello", "80413": "Maracay",
    # Canada
    "71119": "Stony Plain", "71238": "Elk Island", "71486": "Jasper", "71892": "Vancouver",
    "71958": "Dease Lake", "71775": "Pitt Meadows", "71784": "West Vancouver",
    "71079": "Thompson", "71851": "Portage La Prairie", "71852": "Winnipeg",
    "71147": "Carman", "71170": "Carberry", "71856": "Gimli", "71150": "Shoal Lake",
    "71701": "Gagetown", "71717": "Miramichi", "71624": "Toronto", "71628": "Ottawa",
    "71282": "Lagoon City", "71368": "Waterloo", "71437": "Burlington", "71702": "Summerside",
    "71714": "Quebec City", "71725": "Val-D-Or", "71189": "Pointe Claveau",
    "71372": "Lacadie", "71616": "Villeroy", "71614": "Sainte Clothilde",
    "71709": "Iles De La Madeleine", "71905": "Mirabel", "71040": "Laterriere",
    "71822": "Chibougamau", "71823": "La Grande", "71521": "Manouane", "71076": "Uranium City",
    "71131": "Eastend", "71133": "Spiritwood", "71137": "Val Marie", "71139": "Cypress Hills",
    "71453": "Maple Creek", "71459": "Leader", "71510": "Rosetown", "71511": "Watrous",
    "71516": "Coronach", "71551": "Outlook", "71331": "Island Falls", "71487": "Assiniboia",
    "71484": "Bonilla Island", "71239": "Cypress River", "71920": "Baccaro Point",
    "71172": "Parry Sound",
    # spellings and suffixes the cleaning leaves
    "94477": "Marla", "94615": "Gooseberry Hill", "94628": "Newdegate", "76255": "Guaymas",
    "76381": "Lerdo", "01035": "Lyngen", "01045": "Nordstraum", "78101": "Duncan Town", "85921": "Puerto Natales",
}

EXCLUDE = {
    # South Africa: a second station of a place already taken
    "68495", "68330", "68277",
    # Japan
    "47434", "47935", "47687", "47403",
    # Philippines
    "98851", "98322",
    # Indonesia: Halim beside Jakarta; Oecussi, in Timor
    "96747", "97385",
    # Australia and New Zealand
    "94666", "94675", "94209", "94315", "92103", "94304", "94608", "93305", "93929",
    "93800", "93909", "93069",
    # Central America: second stations of Monterrey, Mexico City, Veracruz; reefs
    "76393", "76680", "76692", "76040", "78501",
    # Europe
    "15510", "11450", "07149", "07157", "10384", "10385", "16235", "16410", "06253", "06320",
    "01033", "01055",
    # Islands: Fua'amotu lies in Tonga; a second George Town
    "91792", "78092",
    # South America
    "82765", "83746", "83748", "83779", "83936", "82111", "83111", "82108", "82277", "82099",
    "83650", "85580",
    # Canada: second stations of a city, observatories and offshore lights
    "71121", "71879", "71127", "71116", "71235", "71245", "71979", "71200", "71201", "71222",
    "71211", "71476", "71783", "71472", "71473", "71477", "71550", "71143", "71445", "71194",
    "71396", "71265", "71844", "71524", "71424", "71429", "71381", "71612", "71626", "71710",
    "71392", "71976", "71382", "71514", "71446", "71134", "71954", "71312", "71539", "71033",
    "71297", "71466", "71941", "74076", "72725",
    # second stations of Roskilde/Copenhagen, Turin, Milan, Rome, Belgrade, Sao Luis,
    # Campina Grande; a reef, an islet and a lighthouse
    "06170", "16061", "16080", "16239", "13274", "82280", "82796", "76642", "76490", "01066",
}

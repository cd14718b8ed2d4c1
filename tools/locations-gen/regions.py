"""Australian states and Canadian provinces from a station's coordinates.

Neither NOAA list carries them. The borders below are simplified lines through known
border points; a station closer than MARGIN degrees to one of them is left out rather
than risk the wrong state, so every station that is placed is placed well inside.
"""

MARGIN = 0.12


def _interp(points, x):
    """y on the polyline of (x, y) points (x ascending); None outside its range."""
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        if x0 <= x <= x1:
            return y0 if x1 == x0 else y0 + (y1 - y0) * (x - x0) / (x1 - x0)
    return None


def _near(value, border):
    return border is not None and abs(value - border) < MARGIN


# ---- Australia ---------------------------------------------------------------------------

# Queensland / New South Wales: 29 S from the corner, then the rivers to Point Danger.
_QLD_NSW = [(141.0, -29.0), (148.95, -29.0), (150.3, -28.55), (151.2, -28.85),
            (152.0, -28.85), (152.5, -28.3), (153.6, -28.17)]
# New South Wales / Victoria: the Murray, then the straight line to Cape Howe.
_NSW_VIC = [(141.0, -34.0), (142.0, -34.2), (142.6, -34.6), (143.3, -35.0), (143.6, -35.35),
            (144.5, -36.0), (144.75, -36.12), (145.5, -35.9), (146.0, -35.95),
            (146.9, -36.09), (147.6, -36.0), (148.2, -36.8), (150.0, -37.5),
            (156.0, -37.5)]
# The Australian Capital Territory, as a box around Canberra.
_ACT = (148.76, 149.40, -35.92, -35.12)


def australian_state(lat, lon):
    """The state or territory of a station of the Australian list, or None when it is
    offshore beyond the states or too close to a border to tell."""
    if lat < -50 or lon > 154.5 and not (158.9 < lon < 159.2 and -31.7 < lat < -31.4):
        return None  # Macquarie Island, Norfolk Island and the like
    if 158.9 < lon < 159.2:
        return "New South Wales"  # Lord Howe Island
    if lat < -39.2 and 143.5 <= lon <= 149.0:
        return "Tasmania"
    if -39.3 < lat < -39.1:
        return None
    if _near(lon, 129.0) or _near(lon, 141.0) and lat < -25.8:
        return None
    if lon < 129.0:
        return "Western Australia"
    if lon < 138.0 and lat > -26.0:
        return None if _near(lat, -26.0) else "Northern Territory"
    if lon < 141.0 and lat <= -26.0:
        return None if _near(lat, -26.0) or _near(lon, 138.0) else "South Australia"
    if lat > -26.0:
        if _near(lon, 138.0) or _near(lat, -26.0) and lon < 141.1:
            return None
        return "Queensland"
    qld = _interp(_QLD_NSW, lon)
    if qld is not None and lat > qld:
        return None if _near(lat, qld) else "Queensland"
    if qld is not None and _near(lat, qld):
        return None
    x0, x1, y0, y1 = _ACT
    if x0 <= lon <= x1 and y0 <= lat <= y1:
        return "Australia Capital Territory"
    vic = _interp(_NSW_VIC, lon)
    if vic is None:
        return None
    if _near(lat, vic):
        return None
    return "New South Wales" if lat > vic else "Victoria"


# ---- Canada ------------------------------------------------------------------------------

# Alberta / British Columbia: the continental divide through its passes, then 120 W.
_AB_BC = [(40.0, -114.06), (49.0, -114.06), (49.63, -114.70), (50.5, -115.4), (51.08, -115.78),
          (51.45, -116.28), (52.15, -117.3), (52.38, -118.18), (52.89, -118.46),
          (53.8, -120.0), (60.0, -120.0)]
# Ontario / Quebec in the south: the Ottawa River up to Lake Timiskaming (lon, lat).
_ON_QC_RIVER = [(-79.52, 47.5), (-79.1, 46.7), (-78.7, 46.3), (-78.0, 46.25), (-77.2, 45.95),
                (-76.7, 45.65), (-76.3, 45.5), (-75.7, 45.45), (-75.0, 45.6), (-74.47, 45.58),
                (-74.34, 45.2)]
# Manitoba / Ontario: 95.15 W, then the straight line to Hudson Bay.
_MB_ON = [(-95.15, 52.83), (-89.0, 56.85)]
# Bay of Fundy and Chignecto isthmus, separating New Brunswick from Nova Scotia (lon, lat).
_NB_NS = [(-67.5, 44.3), (-64.5, 45.6), (-63.8, 46.05), (-61.0, 46.3)]
# Prince Edward Island as a polygon.
_PEI = [(-64.45, 46.62), (-63.99, 47.1), (-61.8, 46.5), (-62.4, 45.93), (-63.7, 46.2)]


def _inside(poly, lon, lat):
    inside = False
    for (x0, y0), (x1, y1) in zip(poly, poly[1:] + poly[:1]):
        if (y0 > lat) != (y1 > lat) and lon < x0 + (lat - y0) * (x1 - x0) / (y1 - y0):
            inside = not inside
    return inside


def _on_qc_south(lon):
    pts = sorted(_ON_QC_RIVER)
    return _interp(pts, lon)


def canadian_province(lat, lon):
    """One of the nine provinces with cities, "-" for the three territories and
    Newfoundland (whose stations the catalogue does not list), or None when too close
    to a border to tell."""
    if lat >= 60.0 and lon < -79.6 or lat > 62.6 or lat > 60.9 and lon > -69.0:
        return "-"
    if _near(lat, 60.0) and lon < -79.6:
        return None
    # Newfoundland island and Labrador.
    if lon > -59.6 and lat > 46.5 or lat > 51.6 and -67.8 < lon and lat < 60.5:
        return "-"
    if lon < -110.0 - MARGIN:
        border = _interp(_AB_BC, lat)
        if _near(lon, border):
            return None
        return "British Columbia" if lon < border else "Alberta"
    if lon < -110.0 + MARGIN:
        return None
    sk_mb = -101.5 if lat < 55.8 else -102.0
    if _near(lon, sk_mb):
        return None
    if lon < sk_mb:
        return "Saskatchewan"
    # Manitoba reaches to the line, and beyond it north of where the line meets the bay.
    mb_on = -95.15 if lat <= 52.83 else _interp(sorted(_MB_ON), lon)
    if lat > 56.85 and lon < -88.0:
        return "Manitoba"
    if lat <= 52.83:
        if _near(lon, -95.15):
            return None
        if lon < -95.15:
            return "Manitoba"
    else:
        line_lat = _interp(_MB_ON[:], lon) if -95.15 <= lon <= -89.0 else None
        if lon < -95.15 or line_lat is not None and lat > line_lat + MARGIN:
            return "Manitoba"
        if line_lat is not None and lat > line_lat - MARGIN:
            return None
    # Ontario / Quebec.
    if lat > 55.0 and lon < -78.5 and lon > -88.0:
        return "-"  # Hudson Bay islands (Nunavut)
    if lon < -79.52 - MARGIN:
        return "Ontario"
    if lon < -79.52 + MARGIN and lat > 47.3:
        return None
    river = _on_qc_south(lon)
    if river is not None:
        if _near(lat, river):
            return None
        return "Ontario" if lat < river else "Quebec"
    if lon < -74.34:
        return "Ontario"
    # East of Ontario: Quebec, New Brunswick, Nova Scotia, Prince Edward Island.
    if _inside(_PEI, lon, lat):
        return "Prince Edward Island"
    fundy = _interp(_NB_NS, lon)
    if fundy is not None and lat < fundy - MARGIN and lon > -66.8:
        return "Nova Scotia"
    if lon > -61.6 and lat < 47.1:
        return "Nova Scotia"  # Cape Breton Island
    if fundy is not None and _near(lat, fundy):
        return None
    if lon > -64.6 and lat < 47.2:
        return None  # Northumberland Strait and the Gulf: no land left to place
    nb_north = 47.45 if lon < -67.8 else 48.02
    if lon > -69.1 and lon < -63.7 and lat < nb_north + MARGIN:
        if _near(lat, nb_north) or _near(lon, -69.1):
            return None
        return "New Brunswick" if lat < nb_north else "Quebec"
    if lat < 45.0 + MARGIN:
        return None
    return "Quebec"

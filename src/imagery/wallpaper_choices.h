#pragma once
// The automatic wallpaper choices: the value stored as "AutoWallpaper" and the picture each
// one fetches (remote party, path, local file name). Compared in this order, exactly; a value
// containing kRegionalWallpaper takes the state or regional radar named by the two characters
// after its first "=".

namespace imagery
{

struct AutoWallpaperRow {
    const char* choice;
    const char* party;
    const char* path;
    const char* localFile;
};

inline constexpr AutoWallpaperRow kAutoWallpaperRows[] = {
    {"US Radar Image - Purdue", "purdue", "/radar/rad_comp.gif", "rad_comp.gif"},
    {"US Radar Image - Texas A&&M", "tamu", "/mcsat/mcimages/MDR/MDR.GIF", "MDR.GIF"},
    {"US Radar Image - Yahoo", "yahoo", "/graphics/radar/nat_rad.wni.gif", "nat_rad.wni.gif"},
    {"US Radar w/Topography - Texas A&&M", "tamu", "/mcsat/mcimages/MDR/MDRTOPO.GIF",
     "MDRTOPO.GIF"},
    {"Europe Satellite Image", "yahoo", "/graphics/satellite/europe.jpg", "europe.jpg"},
    {"Europe Satellite Image - Meteo", "meteo", "/tpsreel/images/satt0.jpg", "satt0.jpg"},
    {"Global Temp/Weather Image - UW-M", "uw_madison", "/data/comp/latest_cmoll.gif",
     "latest_cmoll.gif"},
    {"US Infrared Satellite Image - Purdue", "purdue", "/satellite/sat_ir_us.gif", "sat_ir_us.gif"},
    {"US Infrared/Satellite/Radar Image - Purdue", "purdue", "/satellite/sat_ir_rad.gif",
     "sat_ir_rad.gif"},
    {"US Surface Data Plot - Purdue", "purdue", "/surface/sfc_map.gif", "sfc_map.gif"},
    {"N.A. Surface Temperature Contour - Purdue", "purdue", "/surface/sfc_con_temp_na.gif",
     "sfc_con_temp_na.gif"},
    {"GMS Infrared - Australia, east Asia, west Pacific Ocean", "noaa_goes", "/FULLDISK/GGIR.JPG",
     "GGIR.JPG"},
    {"GMS-5 - Japan and Far East Infrared", "kochi", "/FE/00Latest.jpg", "00Latest.JPG"},
    {"GOES-East Infrared - North and South America", "noaa_goes", "/FULLDISK/GEIR.JPG", "GEIR.JPG"},
    {"GOES-West Infrared - North America and Pacific Ocean", "noaa_goes", "/FULLDISK/GWIR.JPG",
     "GWIR.JPG"},
    {"Meteosat Infrared - Africa, Europe, and Atlantic Ocean", "noaa_goes", "/FULLDISK/GMIR.JPG",
     "GMIR.JPG"},
    {"US Frontal Positions - Purdue", "purdue", "/surface/sfc_front.gif", "sfc_front.gif"},
    {"US Monthly Precipitation - Purdue", "purdue", "/surface/prec_mon.gif", "prec_mon.gif"},
    {"Australia Satellite Image - JCU/JMA", "jcu", "/JCUMetSat/aushlast.gif", "aushlast.gif"},
    {"Australia (Queensland) Satellite Image - JCU/JMA", "jcu", "/JCUMetSat/neausllast.gif",
     "neausllast.gif"},
    {"U.S. StormWatch", "earthwatch", "/STORMWATCH/images/SWUS2D.gif", "SWUS2D.gif"},
};

inline constexpr char kRegionalWallpaper[] = "Regional/State Radar=";
// The maker's radar pictures: this path + code + kRegionalRadarSuffix.
inline constexpr char kRegionalRadarPath[] = "/assets/images/wbank/";
inline constexpr char kRegionalRadarSuffix[] = "_radar.GIF";

} // namespace imagery

#pragma once
// The value rows of a complete conditions page, in the order the parser expects them, shared
// by the parser tests and the parser benchmark.

inline constexpr const char* kConditionsRows =
    "<tr><td>Temperature</td>\n<td><b>45</b>&#176;F</td></tr>\n"
    "<tr><td>Humidity</td>\n<td><b>65%</b></td></tr>\n"
    "<tr><td>Wind</td>\n<td>NW at <b>10</b> mph</td></tr>\n"
    "<tr><td>Pressure</td>\n<td><b>30.12</b> in</td></tr>\n"
    "<tr><td>Conditions</td>\n<td><b>Mostly Cloudy</b></td></tr>\n"
    "<tr><td>Visibility</td>\n<td><b>10</b> miles</td></tr>\n"
    "<tr><td>Sunrise</td>\n<td>7:13 AM EST</td></tr>\n"
    "<tr><td>Sunset</td>\n<td>4:25 PM EST</td></tr>\n"
    "<tr><td>Moon Rise</td>\n<td>10:58 AM EST</td></tr>\n"
    "<tr><td>Moon Set</td>\n<td>11:40 PM EST</td></tr>\n"
    "<tr><td>Moon Phase</td>\n<td><img src=\"moon.gif\"></td></tr>\n";

/*
 * Works out the lit fraction of the Moon's disc for a date from periodic series of the Moon's and
 * Sun's positions, writes fractions as four-character fields of a year table, and picks one of the
 * picture keys from them. The today-only update_moon_image passes platform::today() to the dated
 * overload, which takes today's and tomorrow's fields through moon_day_field. That function reads
 * the built-in table for 1998 to 2005 and otherwise computes just the one field it needs. Whether
 * tomorrow's value is higher decides waxing or waning, and the tenths digit of today's value picks
 * the picture. The only shared state is the picture-key list, built once.
 */
#include "conditions/moon_phase.h"

#include "platform/clock.h"
#include "platform/dialogs.h"
#include "text/cut.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace conditions
{

namespace
{

// All angles below are kept in degrees and converted only where they enter sin, cos or atan2.
constexpr double kRad = M_PI / 180.0;

// Periodic terms of the Moon's longitude (1e-6 degree) and distance (1e-3 km): multiples of
// D, M, M', F, then the sine coefficient of the longitude and the cosine one of the distance.
const int kLongitudeDistance[][6] = {
    {0, 0, 1, 0, 6288774, -20905355},
    {2, 0, -1, 0, 1274027, -3699111},
    {2, 0, 0, 0, 658314, -2955968},
    {0, 0, 2, 0, 213618, -569925},
    {0, 1, 0, 0, -185116, 48888},
    {0, 0, 0, 2, -114332, -3149},
    {2, 0, -2, 0, 58793, 246158},
    {2, -1, -1, 0, 57066, -152138},
    {2, 0, 1, 0, 53322, -170733},
    {2, -1, 0, 0, 45758, -204586},
    {0, 1, -1, 0, -40923, -129620},
    {1, 0, 0, 0, -34720, 108743},
    {0, 1, 1, 0, -30383, 104755},
    {2, 0, 0, -2, 15327, 10321},
    {0, 0, 1, 2, -12528, 0},
    {0, 0, 1, -2, 10980, 79661},
    {4, 0, -1, 0, 10675, -34782},
    {0, 0, 3, 0, 10034, -23210},
    {4, 0, -2, 0, 8548, -21636},
    {2, 1, -1, 0, -7888, 24208},
    {2, 1, 0, 0, -6766, 30824},
    {1, 0, -1, 0, -5163, -8379},
    {1, 1, 0, 0, 4987, -16675},
    {2, -1, 1, 0, 4036, -12831},
    {2, 0, 2, 0, 3994, -10445},
    {4, 0, 0, 0, 3861, -11650},
    {2, 0, -3, 0, 3665, 14403},
    {0, 1, -2, 0, -2689, -7003},
    {2, 0, -1, 2, -2602, 0},
    {2, -1, -2, 0, 2390, 10056},
    {1, 0, 1, 0, -2348, 6322},
    {2, -2, 0, 0, 2236, -9884},
    {0, 1, 2, 0, -2120, 5751},
    {0, 2, 0, 0, -2069, 0},
    {2, -2, -1, 0, 2048, -4950},
    {2, 0, 1, -2, -1773, 4130},
    {2, 0, 0, 2, -1595, 0},
    {4, -1, -1, 0, 1215, -3958},
    {0, 0, 2, 2, -1110, 0},
    {3, 0, -1, 0, -892, 3258},
    {2, 1, 1, 0, -810, 2616},
    {4, -1, -2, 0, 759, -1897},
    {0, 2, -1, 0, -713, -2117},
    {2, 2, -1, 0, -700, 2354},
    {2, 1, -2, 0, 691, 0},
    {2, -1, 0, -2, 596, 0},
    {4, 0, 1, 0, 549, -1423},
    {0, 0, 4, 0, 537, -1117},
    {4, -1, 0, 0, 520, -1571},
    {1, 0, -2, 0, -487, -1739},
    {2, 1, 0, -2, -399, 0},
    {0, 0, 2, -2, -381, -4421},
    {1, 1, 1, 0, 351, 0},
    {3, 0, -2, 0, -340, 0},
    {4, 0, -3, 0, 330, 0},
    {2, -1, 2, 0, 327, 0},
    {0, 2, 1, 0, -323, 1165},
    {1, 1, -1, 0, 299, 0},
    {2, 0, 3, 0, 294, 0},
    {2, 0, -1, -2, 0, 8752},
};

// Periodic terms of the Moon's latitude (1e-6 degree): multiples of D, M, M', F, coefficient.
const int kLatitude[][5] = {
    {0, 0, 0, 1, 5128122}, {0, 0, 1, 1, 280602},  {0, 0, 1, -1, 277693}, {2, 0, 0, -1, 173237},
    {2, 0, -1, 1, 55413},  {2, 0, -1, -1, 46271}, {2, 0, 0, 1, 32573},   {0, 0, 2, 1, 17198},
    {2, 0, 1, -1, 9266},   {0, 0, 2, -1, 8822},   {2, -1, 0, -1, 8216},  {2, 0, -2, -1, 4324},
    {2, 0, 1, 1, 4200},    {2, 1, 0, -1, -3359},  {2, -1, -1, 1, 2463},  {2, -1, 0, 1, 2211},
    {2, -1, -1, -1, 2065}, {0, 1, -1, -1, -1870}, {4, 0, -1, -1, 1828},  {0, 1, 0, 1, -1794},
    {0, 0, 0, 3, -1749},   {0, 1, -1, 1, -1565},  {1, 0, 0, 1, -1491},   {0, 1, 1, 1, -1475},
    {0, 1, 1, -1, -1410},  {0, 1, 0, -1, -1344},  {1, 0, 0, -1, -1335},  {0, 0, 3, 1, 1107},
    {4, 0, 0, -1, 1021},   {4, 0, -1, 1, 833},    {0, 0, 1, -3, 777},    {4, 0, -2, 1, 671},
    {2, 0, 0, -3, 607},    {2, 0, 2, -1, 596},    {2, -1, 1, -1, 491},   {2, 0, -2, 1, -451},
    {0, 0, 3, -1, 439},    {2, 0, 2, 1, 422},     {2, 0, -3, -1, 421},   {2, 1, -1, 1, -366},
    {2, 1, 0, 1, -351},    {4, 0, 0, 1, 331},     {2, -1, 1, 1, 315},    {2, -2, 0, -1, 302},
    {0, 0, 1, 3, -283},    {2, 1, 1, -1, -229},   {1, 1, 0, -1, 223},    {1, 1, 0, 1, 223},
    {0, 1, -2, -1, -220},  {2, 1, -1, -1, -220},  {1, 0, 1, 1, -185},    {2, -1, -2, -1, 181},
    {0, 1, 2, 1, -177},    {4, 0, -2, -1, 176},   {4, -1, -1, -1, 166},  {1, 0, 1, -1, -164},
    {4, 0, 1, -1, 132},    {1, 0, -1, -1, -119},  {4, -1, 0, -1, 115},   {2, -2, 0, 1, 107},
};

// Terrestrial minus Universal Time in seconds (Espenak and Meeus's polynomials around the
// present, their long-term parabola elsewhere). A minute's error moves a fraction by 1e-4.
double deltaT(double year)
{
    const double t = year - 2000;
    if (year >= 1986 && year < 2005)
        return 63.86 + 0.3345 * t - 0.060374 * t * t + 0.0017275 * t * t * t +
               0.000651814 * t * t * t * t + 0.00002373599 * t * t * t * t * t;
    // t counts years from 2000. For example, year 2010.5 gives t = 10.5 and 62.92 + 3.383 + 0.616
    // ≈ 66.92 seconds.
    if (year >= 2005 && year < 2050) return 62.92 + 0.32217 * t + 0.005589 * t * t;
    // u counts centuries from 1820. In the 2050 to 2150 branch the extra term is zero at 2150, so
    // the branch meets the outer parabola there without a jump.
    const double u = (year - 1820) / 100;
    if (year >= 2050 && year < 2150) return -20 + 32 * u * u - 0.5628 * (2150 - year);
    return -20 + 32 * u * u;
}

double lit_fraction_at(double jde)
{
    // T is in Julian centuries from JDE 2451545.0, the epoch every polynomial below is expanded
    // about.
    const double T = (jde - 2451545.0) / 36525.0;
    const double T2 = T * T, T3 = T2 * T, T4 = T3 * T;

    // The Moon: mean longitude, elongation, the anomalies and the argument of latitude.
    const double Lp =
        218.3164477 + 481267.88123421 * T - 0.0015786 * T2 + T3 / 538841 - T4 / 65194000;
    const double D =
        297.8501921 + 445267.1114034 * T - 0.0018819 * T2 + T3 / 545868 - T4 / 113065000;
    const double M = 357.5291092 + 35999.0502909 * T - 0.0001536 * T2 + T3 / 24490000;
    const double Mp =
        134.9633964 + 477198.8675055 * T + 0.0087414 * T2 + T3 / 69699 - T4 / 14712000;
    const double F =
        93.2720950 + 483202.0175233 * T - 0.0036539 * T2 - T3 / 3526000 + T4 / 863310000;
    const double A1 = 119.75 + 131.849 * T, A2 = 53.09 + 479264.290 * T;
    const double A3 = 313.45 + 481266.484 * T;
    // Terms that contain M are scaled by E once when M's multiple is ±1 and by E squared when it
    // is ±2, as the eccentricity lambda below does.
    const double E = 1 - 0.002516 * T - 0.0000074 * T2; // eccentricity of the Earth's orbit

    // Both tables begin with the same four multiples of D, M, M' and F, so one lambda serves both.
    auto argument = [&](const int* row) {
        return (row[0] * D + row[1] * M + row[2] * Mp + row[3] * F) * kRad;
    };
    auto eccentricity = [&](int multipleOfM) {
        return std::abs(multipleOfM) == 1 ? E : std::abs(multipleOfM) == 2 ? E * E : 1.0;
    };
    // The sums are kept in the tables' units: 1e-6 degree for longitude and latitude, 1e-3 km for
    // distance. They are scaled only when the coordinates are formed below.
    double sumL = 0, sumR = 0, sumB = 0;
    for (const auto& row : kLongitudeDistance) {
        const double a = argument(row), e = eccentricity(row[1]);
        sumL += row[4] * e * std::sin(a);
        sumR += row[5] * e * std::cos(a);
    }
    for (const auto& row : kLatitude)
        sumB += row[4] * eccentricity(row[1]) * std::sin(argument(row));
    // These added terms depend on A1, A2, A3 and Lp rather than on table rows, so they are added
    // after the loops.
    sumL +=
        3958 * std::sin(A1 * kRad) + 1962 * std::sin((Lp - F) * kRad) + 318 * std::sin(A2 * kRad);
    sumB += -2235 * std::sin(Lp * kRad) + 382 * std::sin(A3 * kRad) +
            175 * std::sin((A1 - F) * kRad) + 175 * std::sin((A1 + F) * kRad) +
            127 * std::sin((Lp - Mp) * kRad) - 115 * std::sin((Lp + Mp) * kRad);
    const double moonLongitude = Lp + sumL / 1e6;
    const double moonLatitude = sumB / 1e6;
    const double moonDistance = 385000.56 + sumR / 1000; // km

    // The Sun: apparent longitude and distance.
    const double L0 = 280.46646 + 36000.76983 * T + 0.0003032 * T2;
    const double M0 = 357.52911 + 35999.05029 * T - 0.0001537 * T2;
    const double e = 0.016708634 - 0.000042037 * T - 0.0000001267 * T2;
    const double C = (1.914602 - 0.004817 * T - 0.000014 * T2) * std::sin(M0 * kRad) +
                     (0.019993 - 0.000101 * T) * std::sin(2 * M0 * kRad) +
                     0.000289 * std::sin(3 * M0 * kRad);
    const double omega = 125.04 - 1934.136 * T;
    // The true longitude L0 + C, with the small corrections, including the one that depends on
    // omega.
    const double sunLongitude = L0 + C - 0.00569 - 0.00478 * std::sin(omega * kRad);
    // The distance in astronomical units comes from the eccentricity and the true anomaly M0 + C,
    // then is multiplied by kilometres per unit.
    const double sunDistance =
        1.000001018 * (1 - e * e) / (1 + e * std::cos((M0 + C) * kRad)) * 149597870.7; // km

    // Geocentric elongation, phase angle, lit fraction.
    const double psi =
        std::acos(std::cos(moonLatitude * kRad) * std::cos((moonLongitude - sunLongitude) * kRad));
    // psi comes from acos, so it lies in 0..π and sin(psi) ≥ 0. That keeps the atan2 result, the
    // phase angle i, within 0..π as well.
    const double i =
        std::atan2(sunDistance * std::sin(psi), moonDistance - sunDistance * std::cos(psi));
    // i = 0 gives 1 (full) and i = π gives 0 (new).
    return (1 + std::cos(i)) / 2;
}

QByteArray fractionText(double fraction)
{
    // Rounds halves up and clamps to 0..100. For example, 0.376 gives 37.6 + 0.5 = 38.1, floored
    // to 38, so the text is "0" + "." + "38", which is "0.38". A fraction of 1.0 gives "1.00".
    const int hundredths = std::clamp(static_cast<int>(std::floor(fraction * 100 + 0.5)), 0, 100);
    return QByteArray::number(hundredths / 100) + '.' +
           QByteArray::number(hundredths % 100).rightJustified(2, '0');
}

// Fills the fields of days a month lacks and of the end record. update_moon_image compares against
// it literally to detect the end of a month.
const QByteArray kNoDay = QByteArrayLiteral("9.99");

const QString kSupportRequest =
    QStringLiteral("  If this keeps happening, please contact Brightfold support.");

} // namespace

double moon_lit_fraction(const QDate& date)
{
    // toJulianDay numbers a day from its noon, so subtracting 0.5 moves the time to 0h UT of the
    // date.
    const double jd = static_cast<double>(date.toJulianDay()) - 0.5; // 0h UT
    // deltaT, in seconds, is turned into days and added to move from UT to the time scale of the
    // series. The year passed is decimal, taken at the middle of the date.
    return lit_fraction_at(jd + deltaT(date.year() + (date.dayOfYear() - 0.5) / 365.25) / 86400);
}

QByteArray make_moon_table(int year)
{
    QByteArray table;
    // 32 records of 4 + 12 × 4 = 52 characters each, 1664 in all.
    table.reserve(1664);
    for (int d = 1; d <= 31; ++d) {
        // The day number is padded to four characters like every field, so each record is 13 equal
        // fields and moon_field can index them directly.
        table += QByteArray::number(d).rightJustified(4, '0');
        for (int m = 1; m <= 12; ++m) {
            const QDate date(year, m, d);
            table += date.isValid() ? fractionText(moon_lit_fraction(date)) : kNoDay;
        }
    }
    // The closing record. Day 32 of any month reads it and gets "9.99".
    table += "9999" + kNoDay.repeated(12);
    return table;
}

QByteArray stored_moon_table(int year)
{
    // Only these years have resources. For the rest the empty result tells callers to compute.
    if (year < 1998 || year > 2005) return {};
    QFile f(QStringLiteral(":/moon/%1.txt").arg(year));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

QByteArray moon_table(int year)
{
    const QByteArray stored = stored_moon_table(year);
    // An empty stored table, from the year range or from a resource that fails to open, leads to a
    // computed table.
    return stored.isEmpty() ? make_moon_table(year) : stored;
}

QByteArray moon_day_field(int year, int d, int m)
{
    const QByteArray stored = stored_moon_table(year);
    // A d of 32 is allowed. A stored table answers it from its "9999" record, and the computed
    // path sees an invalid QDate; both give "9.99".
    if (!stored.isEmpty()) return moon_field(stored, d, m);
    // A year without a stored table: just this field of the table make_moon_table would make.
    const QDate date(year, m, d);
    return date.isValid() ? fractionText(moon_lit_fraction(date)) : kNoDay;
}

QByteArray moon_field(const QByteArray& table, int d, int m)
{
    // The position skips the day-number field: d = 1, m = 1 gives 5, and d = 2, m = 3 gives (13 +
    // 3) × 4 + 1 = 65. Record 2 starts at 53, so its day number occupies 53 to 56 and March
    // occupies 65 to 68.
    return text::Copy(table, ((d - 1) * 13 + m) * 4 + 1, 4);
}

const QStringList& moon_picture_keys()
{
    // Built once, on the first call. The order is fullmoonx, then GifImage10x to 90x, then
    // GifImageL10x to 90x, then newmoonx: 20 keys in all.
    static const QStringList keys = [] {
        QStringList k{QStringLiteral("fullmoonx")};
        for (const QString& prefix : {QStringLiteral("GifImage"), QStringLiteral("GifImageL")})
            for (int t = 1; t <= 9; ++t)
                k << prefix + QString::number(t) + QStringLiteral("0x");
        k << QStringLiteral("newmoonx");
        return k;
    }();
    return keys;
}

MoonChoice update_moon_image(const QDate& date)
{
    MoonChoice r;
    const QString formatted = date.toString(QStringLiteral("MM/dd/yyyy"));
    // The length check makes sure the fixed positions read by mid below exist.
    if (!date.isValid() || date.year() < 1 || date.year() > 9999 || formatted.size() != 10) {
        r.beep = true;
        r.messages << QStringLiteral("Warning - invalid year1 in moon phase logic.") +
                          kSupportRequest;
        return r;
    }
    // The month, day and year are read back from the fixed MM/dd/yyyy positions 0–1, 3–4 and 6–9.
    const int m = formatted.mid(0, 2).toInt();
    const int d = formatted.mid(3, 2).toInt();
    const int year = formatted.mid(6, 4).toInt();

    r.today = moon_day_field(year, d, m);
    // d + 1 can be 32 or a day the month lacks. Both read as "9.99".
    r.tomorrow = moon_day_field(year, d + 1, m);
    if (r.tomorrow == kNoDay) {
        // The last day of the month: compare with the first of the next, which for December
        // is in the next year's table.
        r.tomorrow = m == 12 ? moon_day_field(year + 1, 1, 1) : moon_day_field(year, 1, m + 1);
    }
    // The fields are all "d.dd" of the same width, so comparing their bytes orders them as
    // numbers. Equal values count as not rising, which picks the waning pictures.
    const bool rising = r.today < r.tomorrow;

    const int dot = text::Pos('.', r.today);
    // text::Pos gives 0 when the dot is absent. A field such as "0.35" has it at 2.
    if (dot == 0) {
        r.messages << QStringLiteral("Error - no dot found in Moon Phase logic...") +
                          kSupportRequest + QStringLiteral(" (moonp error=") +
                          text::fromPage(r.today) + QStringLiteral(")");
        return r;
    }
    // The digit after the dot. For example, "0.35" gives "3", which forms "GifImage30x" or
    // "GifImageL30x".
    const QString tenths = text::fromPage(text::Copy(r.today, dot + 1, 1));
    QString key = (rising ? QStringLiteral("GifImageL") : QStringLiteral("GifImage")) + tenths +
                  QStringLiteral("0x");
    // Values below 0.10 would form a "00x" key that is not in the list, so they, like exactly
    // "0.00", are mapped to newmoonx. "1.00" is mapped to fullmoonx.
    if (r.today == "1.00") key = QStringLiteral("fullmoonx");
    if (r.today == "0.00")
        key = QStringLiteral("newmoonx");
    else if (r.today > "0.00" && r.today < "0.10")
        key = QStringLiteral("newmoonx");

    // A key outside the 20 ends the choice with a message and leaves the key empty, so no picture
    // is shown.
    if (!moon_picture_keys().contains(key)) {
        r.messages << QStringLiteral("Error - invalid moon phase calculation...Moonfile = ") + key +
                          kSupportRequest;
        return r;
    }
    r.key = key;
    return r;
}

QString update_moon_image()
{
    const MoonChoice choice = update_moon_image(platform::today());
    auto& dialogs = platform::dialogs();
    // The beep is given before the messages, in the order MoonChoice documents.
    if (choice.beep) dialogs.beep();
    for (const QString& message : choice.messages)
        dialogs.message(message);
    return choice.key;
}

} // namespace conditions

#pragma once
// The Moon's phase for a calendar date: tables of the lit fraction of the disc for each day of
// a year, and the choice of one of the 20 moon pictures from them.
//
// The fractions are computed for 0h Universal Time of each date from the Moon's geocentric
// position (Meeus, Astronomical Algorithms, ch. 47, full periodic series) and the Sun's
// (ch. 25), as (1 + cos i) / 2 with i the phase angle (ch. 48), and rounded to two decimals,
// halves up. The tables for 1998 to 2005 are built into the program (data/moon/, made by
// tools/moon-tables from this same routine); any other year is computed when needed.

#include <QByteArray>
#include <QDate>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QStringList>

namespace conditions
{

// Lit fraction of the Moon's disc at 0h UT of `date`: 0 at new moon, 1 at full moon.
double moon_lit_fraction(const QDate& date);

// A year's table: 31 records "0001".."0031" of twelve four-character fields ("0.00" to
// "1.00", "9.99" for a day the month lacks), then the record "9999" with twelve "9.99";
// 32 records of 52 characters, 1664 in all, no separators.
QByteArray make_moon_table(int year);
// The table built into the program for `year` (1998 to 2005); empty for other years.
QByteArray stored_moon_table(int year);
// The built-in table when there is one, otherwise the computed one.
QByteArray moon_table(int year);
// The field of day `d` (1..32) and month `m` (1..12) of `year`'s table, computing only that
// field when the year has no stored table.
QByteArray moon_day_field(int year, int d, int m);
// The four characters for day `d` (1..32) and month `m` (1..12) of a table.
QByteArray moon_field(const QByteArray& table, int d, int m);

// The result of one choice of moon picture.
struct MoonChoice {
    QString key;                // the picture to show; empty when none is to be shown
    bool beep = false;          // a beep comes before the messages
    QStringList messages;       // message box texts, in order
    QByteArray today, tomorrow; // the two fractions compared
};

// Chooses the picture for `date` from the moon tables.
MoonChoice update_moon_image(const QDate& date);
// Chooses the picture for today (platform::today()), gives the beep and messages to
// platform::dialogs(), and returns the key (empty when none is to be shown).
QString update_moon_image();

// The 20 picture keys: "newmoonx", "fullmoonx", "GifImage10x".."GifImage90x" (waning) and
// "GifImageL10x".."GifImageL90x" (waxing).
const QStringList& moon_picture_keys();

// The moon picture for a key, 81 x 65 pixels on a transparent background: the disc lit as
// the key says (waxing lit on the right, waning on the left). A null image for an unknown key.
QImage moon_picture(const QString& key);
QPixmap moon_pixmap(const QString& key);
// What a moon picture shows, in words, for screen readers: "New moon", "Full moon",
// "Waxing moon, about 35% lit". Empty for a key that names no picture.
QString moon_phase_name(const QString& key);

} // namespace conditions

#pragma once
// The text processing of the report pages: markup cleaning, the link cut, the bulletin cut,
// the county cut, the plain display and the warnings page's time. Each takes the page bytes
// (Windows-1252, as downloaded) and returns a value; the report pipeline and the warnings
// check put the results on screen.

#include <QByteArray>
#include <QString>
#include <optional>

namespace reports
{

// The markup cleaner: drops everything from each "<" to the next ">" (or to the end of the
// page), turns "#176;" into the degree sign (byte 176), "nbsp;" into a blank and the
// separator CR LF "|" CR LF into " |  ", then trims blanks and control characters. An entity's
// ampersand is kept, as the pages have always been shown.
QByteArray parse_level2(const QByteArray& page);

// The link cut: the page up to the first "http://", with each LF written as CR LF (a CR
// already before it is kept).
QByteArray parse_text(const QByteArray& page);

// The earthquake bulletin: from "Current Time:" up to "Click on an earthquake below", then
// from the "Explanation of earthquake" after the list to the end. The text is returned
// unchanged unless both of the first two markers stand at position 2 or later.
QByteArray bulletin_cut(const QByteArray& text);

// The section of a state page that names one county: from one character before the first
// occurrence of `countyUpper` up to the first "$$" after it, or to the end of the page.
struct CountyCut {
    bool found = false;
    QByteArray section; // the whole page when not found
};
CountyCut cut_county(const QByteArray& page, const QByteArray& countyUpper);

// What chains A and D show: the apology for a missing product, or the page and CR LF.
QByteArray plain_display_text(const QByteArray& page, const QString& stateCode);

// The issue time of the newest warning on a cleaned warnings page: the line before the first
// occurrence of the year. Times in 12-hour form move fully to the 24-hour clock
// (1015 PM is 22:15, 12 AM is 00:xx, 12 PM stays 12:xx).
struct WarningTime {
    enum class Status {
        TooShort,  // under 190 characters: no warnings
        NoYear,    // the year is not on the page
        BadNumber, // a short time field that is not a number
        Found,
    };
    Status status = Status::TooShort;
    int minutes = 0;   // minutes after midnight; 0 when the time does not convert
    QByteArray field;  // the time field as read (trimmed), for messages
    QString badNumber; // the conversion message for BadNumber
};
WarningTime warning_time(const QByteArray& cleanedPage, int year);

// Minutes from a warning's time of day to now, a time later than now counting from the
// previous day.
int warning_age(int warningMinutes, int nowMinutes);
// A warning this many minutes old or younger raises the alert.
inline constexpr int kFreshWarningMinutes = 25;

} // namespace reports

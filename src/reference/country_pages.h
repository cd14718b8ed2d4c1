#pragma once
// The text work of the country information window: the country list cut from the Factbook's
// list page, the country code made safe for file names and request paths, and the picture
// tags of a downloaded page switched off.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace reference
{

// The list entries "code,name" of a Factbook country list page: the page from its 99th
// character on, one entry per anchor whose two-character code follows `<a href="`. Anchors
// whose code is not two letters or digits (a link to another folder, say) are left out.
QStringList countryEntries(const QByteArray& page);

// The country code as it may go into local file names and request paths: the letters and
// digits among its first two characters.
QString safeCountryCode(const QString& code);

// Switches the page's pictures off: every occurrence of the exact text "<img src" becomes
// "<REM", and every line ends with CR LF. The copy is written as "t" + the file's name and
// then put in its place.
// False (and the file untouched) when it cannot be read or the copy cannot be written.
bool parse_imgsrcs(const QString& path);

} // namespace reference

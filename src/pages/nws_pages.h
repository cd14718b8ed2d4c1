#pragma once
// The NWS text products as the IWIN server published them: upper-case plain text inside a
// small HTML page, one segment per zone group ended by "$$", each dated by an issue line
// whose year closes it ("1015 AM EST SAT DEC 12 2026"), and a short page saying a product is
// "not currently available". The warnings check reads the time of day from the line before
// the year, so every product page is built here.

#include <QByteArray>
#include <QDateTime>

namespace pages
{

// "1015 AM EST SAT DEC 12 2026": `local` is the wall-clock time of the issuing office, `zone`
// its abbreviation ("EST", "CDT").
QByteArray issueLine(const QDateTime& local, const QByteArray& zone);

// A product page: `title` as the page's title and heading, `text` (CR LF lines) preformatted.
QByteArray productPage(const QByteArray& title, const QByteArray& text);

// The page for a product the state has none of: "<product> for <state> are not currently
// available."
QByteArray notAvailablePage(const QByteArray& stateName, const QByteArray& product);

} // namespace pages

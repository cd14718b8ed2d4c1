/*
 * Builds three byte-string pieces: an issue-time line, a titled page that wraps text in pre, and a
 * short not-available page. The titled page uses CRLF line ends throughout, while the
 * not-available page is one line ending in CRLF.
 */
#include "pages/nws_pages.h"

#include <QLocale>

namespace pages
{

QByteArray issueLine(const QDateTime& t, const QByteArray& zone)
{
    const QLocale c = QLocale::c();
    // Hour 0 and hour 12 both print as 12, and the hour and minute are packed without a colon.
    // 14:05 on 13 January 1998 gives 205 PM EST TUE JAN 13 1998; 00:30 gives 1230 AM.
    const int h12 = t.time().hour() % 12 == 0 ? 12 : t.time().hour() % 12;
    return QByteArray::number(h12 * 100 + t.time().minute()) +
           (t.time().hour() < 12 ? " AM " : " PM ") + zone + ' ' +
           c.toString(t, "ddd MMM d yyyy").toUpper().toLatin1();
}

QByteArray productPage(const QByteArray& title, const QByteArray& text)
{
    // The title appears twice, as the window title and as the h2 heading; title and text are
    // inserted as given.
    return "<html>\r\n<head><title>" + title +
           "</title></head>\r\n<body bgcolor=\"#ffffff\">\r\n"
           "<h2>" +
           title + "</h2>\r\n<pre>\r\n" + text +
           "</pre>\r\n"
           "<hr><a href=\"/iwin/\">IWIN home</a>\r\n</body>\r\n</html>\r\n";
}

QByteArray notAvailablePage(const QByteArray& stateName, const QByteArray& product)
{
    return "<html><body><pre>" + product + " for " + stateName +
           " are not currently available.</pre></body></html>\r\n";
}

} // namespace pages

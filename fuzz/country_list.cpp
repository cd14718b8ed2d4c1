// The country list and the picture-tag switch of the country browser.
//
// Input: a downloaded page, as bytes.
//
// Every entry cut from the page is "code,name" with a code of exactly two ASCII letters or
// digits, so nothing from the page can lead a file name or a request path out of its place.
// The safe code of any text is at most two such characters. The page with its picture tags
// switched off holds no "<img src" any more, and every line of it ends with CR LF.

#include "fuzz_check.h"
#include "reference/country_pages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray page(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (const QString& entry : reference::countryEntries(page)) {
        if (!(entry.size() >= 3 && entry.at(2) == QLatin1Char(',') &&
              reference::safeCountryCode(entry.left(2)) == entry.left(2)))
            fuzz::show("entry", entry);
        FUZZ_CHECK(entry.size() >= 3 && entry.at(2) == QLatin1Char(','));
        FUZZ_CHECK(reference::safeCountryCode(entry.left(2)) == entry.left(2));
    }
    const QString code = reference::safeCountryCode(QString::fromUtf8(page.left(8)));
    FUZZ_CHECK(code.size() <= 2);
    for (const QChar c : code)
        FUZZ_CHECK(c.unicode() < 128 && c.isLetterOrNumber());
    const QByteArray copy = reference::disableImageTags(page);
    FUZZ_CHECK(!copy.contains("<img src"));
    FUZZ_CHECK(copy.isEmpty() || copy.endsWith("\r\n"));
    FUZZ_CHECK(copy.count('\n') == copy.count("\r\n"));
    return 0;
}

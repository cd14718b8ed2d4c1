/*
 * Cuts the Factbook's country list page into "code,name" entries and reduces country codes to
 * ASCII letters and digits. It also rewrites a downloaded page so that its picture tags are
 * switched off and its lines end in CR LF. The list cutting uses the text helpers From, Pos and
 * Copy; the loop treats a Pos result below 2, or a 0, as the end.
 */
#include "reference/country_pages.h"

#include "text/cut.h"

#include <QFile>
#include <QFileInfo>

namespace reference
{

namespace
{
bool isCodeChar(QChar c)
{
    // The check below 128 keeps out letters and digits of other scripts, which isLetterOrNumber
    // alone would accept.
    return c.unicode() < 128 && c.isLetterOrNumber();
}
} // namespace

QStringList countryEntries(const QByteArray& page)
{
    using text::Copy;
    using text::From;
    using text::Pos;
    QStringList entries;
    QByteArray rest = From(page, 99);
    // Each pass cuts `rest` past the anchor it found, so the next search starts after it.
    for (int p = Pos("<a href=", rest); p >= 2; p = Pos("<a href=", rest)) {
        // Copy takes the two characters at p + 9, the length of `<a href="` past the match.
        const QString code = text::fromPage(Copy(rest, p + 9, 2));
        rest = From(rest, p + 30);
        const int q = Pos("\">", rest);
        if (q == 0) break;
        const int r = Pos("</a>", rest);
        if (r == 0) break;
        const QString name = text::fromPage(Copy(rest, q + 2, r - q - 2));
        // An entry is dropped when safeCountryCode would change its code, so a code holding a
        // slash or a quote never reaches a file name.
        if (code.size() == 2 && safeCountryCode(code) == code)
            entries << code + QLatin1Char(',') + name;
    }
    return entries;
}

QString safeCountryCode(const QString& code)
{
    QString safe;
    // An empty or short input gives a shorter or empty result, never padding.
    for (const QChar c : code.left(2))
        if (isCodeChar(c)) safe += c;
    return safe;
}

bool parse_imgsrcs(const QString& path)
{
    const QFileInfo info(path);
    // The copy sits in the same folder, so the final rename stays within one directory.
    const QString copyPath = info.absolutePath() + QStringLiteral("/t") + info.fileName();
    QFile in(path);
    QFile out(copyPath);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // The tag never spans a line, so the whole page is rewritten at once; every line then ends
    // in CR LF, the last one too.
    const QByteArray page = text::replace_all(in.readAll(), "<img src", "<REM");
    in.close();
    QByteArray copy;
    // This reserves room for one extra CR per 32 bytes plus a final CR LF, so most pages need no
    // regrowth.
    copy.reserve(page.size() + page.size() / 32 + 2);
    for (qsizetype from = 0; from < page.size();) {
        qsizetype end = page.indexOf('\n', from);
        const qsizetype next = end < 0 ? page.size() : end + 1;
        if (end < 0) end = page.size();
        // A CR already before the LF is dropped, so CR LF lines do not become CR CR LF. A last
        // line with no LF still gets CR LF.
        if (end > from && page.at(end - 1) == '\r') --end;
        copy.append(page.constData() + from, end - from).append("\r\n");
        from = next;
    }
    // On a short write or a failed flush, the partial copy is removed and the original is left as
    // it was.
    if (out.write(copy) != copy.size() || !out.flush()) {
        out.remove();
        return false;
    }
    out.close();
    // The original goes first because QFile::rename does not overwrite an existing file. If the
    // rename then fails, the result is false.
    QFile::remove(path);
    return QFile::rename(copyPath, path);
}

} // namespace reference

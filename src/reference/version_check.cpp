#include "reference/version_check.h"

#include "context/app_context.h"
#include "net/endpoints.h"
#include "net/http_client.h"
#include "net/request.h"
#include "platform/dialogs.h"

#include <QStringList>

namespace reference
{

namespace
{
// No version is longer; a longer run of digits and dots is not a version.
constexpr qsizetype kMaxVersionLength = 32;
} // namespace

QString latestVersion(const QByteArray& versionFile)
{
    const QByteArray marker(kVersionMarker);
    const qsizetype at = versionFile.indexOf(marker);
    if (at < 0) return {};
    // Blanks and a "v" may stand between the marker and the number ("Version# 1.41.0.0",
    // "Version#v2.0").
    qsizetype start = at + marker.size();
    while (start < versionFile.size() && (versionFile[start] == ' ' || versionFile[start] == '\t'))
        ++start;
    if (start < versionFile.size() && (versionFile[start] == 'v' || versionFile[start] == 'V'))
        ++start;
    qsizetype end = start;
    while (end < versionFile.size() && end - start < kMaxVersionLength &&
           ((versionFile[end] >= '0' && versionFile[end] <= '9') || versionFile[end] == '.'))
        ++end;
    QByteArray version = versionFile.mid(start, end - start);
    while (version.endsWith('.'))
        version.chop(1);
    // A version begins with a digit: ".5" or "" names none.
    if (version.isEmpty() || version[0] == '.') return {};
    return QString::fromLatin1(version);
}

int compareVersions(const QString& a, const QString& b)
{
    const QStringList pa = a.split(QLatin1Char('.'));
    const QStringList pb = b.split(QLatin1Char('.'));
    for (qsizetype i = 0; i < qMax(pa.size(), pb.size()); ++i) {
        // Parts are compared as numbers of any length: strip leading zeros, then the longer
        // digit string is the larger number.
        auto digits = [](const QStringList& parts, qsizetype i) {
            QString p = parts.value(i).trimmed();
            while (p.size() > 1 && p.startsWith(QLatin1Char('0')))
                p.remove(0, 1);
            return p.isEmpty() ? QStringLiteral("0") : p;
        };
        const QString x = digits(pa, i);
        const QString y = digits(pb, i);
        if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
        if (const int c = x.compare(y); c != 0) return c < 0 ? -1 : 1;
    }
    return 0;
}

QString versionMessage(const QByteArray& versionFile, const QString& current)
{
    const QString latest = latestVersion(versionFile);
    if (latest.isEmpty())
        return QStringLiteral("Error retrieving version #.  Please try again later.");
    if (compareVersions(latest, current) <= 0)
        return QStringLiteral("Your version is the most current (") + current +
               QStringLiteral("). The latest version is ") + latest + QLatin1Char('.');
    return QStringLiteral("You are using an older version (") + current +
           QStringLiteral("). The latest version is ") + latest + QLatin1Char('.');
}

void CheckforUpdate1Click(context::AppContext& ctx, const QString& current)
{
    const net::FetchResult fetched = net::fetch(
        ctx.client(),
        net::Endpoints::instance().url(QStringLiteral("maker"), QLatin1String(kVersionPath)),
        {.TimeOut = net::kPageTimeOut, .ReportLevel = 2, .Referer = net::kProgramReferer});
    if (fetched.raised()) {
        net::showError(*fetched.error, [&ctx](const QString& text) { ctx.main().setStatus(text); });
        return;
    }
    // An error page from the server is no version file, whatever it holds.
    const QByteArray body = fetched.ok ? fetched.body : QByteArray();
    ctx.dialogs().message(versionMessage(body, current));
    ctx.main().setStatus(QStringLiteral("Thank you for using Skyglass..."));
    ctx.main().repaint();
}

} // namespace reference

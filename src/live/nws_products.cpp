/*
 * Turns National Weather Service API replies into the plain-text product pages the program reads.
 * Warnings come from one active-alerts GeoJSON reply, while zone forecasts and short-term
 * forecasts come from per-place forecast replies that the caller gathers into ForecastSegment
 * values. pointInfo and countyName read the per-place replies, and apiPath cuts the addresses they
 * name down to paths, so the caller can ask them of its own base. Every piece of API text goes
 * through productText before it enters a page, and every issue time goes through issueLineIn so it
 * reads in the state's zone. Failures come back as nullopt with a sentence in *error.
 */
#include "live/nws_products.h"

#include "pages/conditions_page.h"
#include "pages/nws_pages.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QUrl>

namespace live
{

namespace
{

// Text from the API as the IWIN pages carried it: upper case, Latin-1, CR LF lines, nothing
// that reads as markup or ends a segment early.
QByteArray productText(const QString& text)
{
    QString t = text.toUpper();
    // Bare LF first, so the CR LF step at the end never turns an existing CR LF into CR CR LF.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('<'), QLatin1Char('(')).replace(QLatin1Char('>'), QLatin1Char(')'));
    // "$$$$" becomes "$ $$ $" on the first pass and "$ $ $ $" on the second, so only the "$$"
    // lines the page builders add can close a segment.
    while (t.contains(QLatin1String("$$"))) // "$$$" would leave one behind after a single pass
        t.replace(QLatin1String("$$"), QLatin1String("$ $"));
    // trimmed drops leading and trailing blank lines, and toLatin1 writes '?' for characters
    // outside Latin-1.
    QByteArray out = t.trimmed().toLatin1();
    out.replace('\n', "\r\n");
    return out;
}

QByteArray issueLineIn(const QDateTime& at, const QTimeZone& zone)
{
    const QDateTime local = at.toTimeZone(zone);
    // The abbreviation is taken at that instant, so the same zone gives its daylight or standard
    // name as the date requires.
    return pages::issueLine(local, zone.abbreviation(local).toLatin1());
}

QByteArray stateNameOf(const QString& code)
{
    const QString name = pages::usStateName(code);
    // A code usStateName does not know still yields a title, made of the code itself.
    return (name.isEmpty() ? code : name).toLatin1();
}

} // namespace

QString alertsPath(const QString& stateCode)
{
    return QStringLiteral("/alerts/active?area=") + stateCode.toUpper();
}

QString pointsPath(const Station& s)
{
    // Four decimals, e.g. latitude 42.36008 gives "42.3601".
    return QStringLiteral("/points/%1,%2").arg(s.latitude, 0, 'f', 4).arg(s.longitude, 0, 'f', 4);
}

QString apiPath(const QString& address)
{
    const QUrl url(address);
    // An invalid address, a scheme other than http(s), or a relative path gives an empty path,
    // which pointInfo counts as missing.
    if (!url.isValid() || (url.scheme() != QLatin1String("https") && url.scheme() != "http") ||
        !url.path().startsWith('/'))
        return {};
    // The host is dropped and only the encoded path and query are kept.
    return url.path(QUrl::FullyEncoded) +
           (url.hasQuery() ? QLatin1Char('?') + url.query(QUrl::FullyEncoded) : QString());
}

std::optional<QByteArray> warningsPage(const QString& stateCode, const QByteArray& json,
                                       const QTimeZone& zone, const QDateTime& now, QString* error)
{
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    const QJsonValue features = doc.object().value("features");
    // A failed parse leaves doc.object() empty, so features is not an array then either and the
    // same error covers both cases.
    if (parseError.error != QJsonParseError::NoError || !features.isArray()) {
        *error = QStringLiteral("the alerts are not readable GeoJSON");
        return std::nullopt;
    }
    struct Alert {
        QDateTime sent;
        QJsonObject p;
    };
    QList<Alert> alerts;
    for (const QJsonValue& f : features.toArray()) {
        const QJsonObject p = f.toObject().value("properties").toObject();
        const QDateTime sent = QDateTime::fromString(p.value("sent").toString(), Qt::ISODate);
        // Sorting needs the sent time and the heading needs the event, so an alert lacking either
        // is dropped.
        if (!sent.isValid() || p.value("event").toString().isEmpty()) continue;
        // Past their end, alerts are no longer active, whatever the list still says.
        const QDateTime expires = QDateTime::fromString(p.value("expires").toString(), Qt::ISODate);
        // An alert without a readable expiry is kept.
        if (expires.isValid() && expires < now) continue;
        alerts << Alert{sent, p};
    }
    const QByteArray stateName = stateNameOf(stateCode);
    // Tested after filtering, so a state whose alerts have all expired gets the not-available
    // page, not an error.
    if (alerts.isEmpty()) return pages::notAvailablePage(stateName, "Warnings");
    // Newest first; a stable sort keeps the reply's order among alerts sent at the same time.
    std::stable_sort(alerts.begin(), alerts.end(),
                     [](const Alert& a, const Alert& b) { return a.sent > b.sent; });

    // The page opens with the newest alert's time: the warnings check reads the first line
    // that carries the year.
    const QByteArray code = stateCode.toUpper().toLatin1();
    // For "ma" the second line reads "WSWMA"; the header's issue line is the newest alert's, as
    // the check expects.
    QByteArray text = "WWUS40 KWNS\r\nWSW" + code +
                      "\r\n\r\nWATCHES, WARNINGS AND ADVISORIES FOR " + stateName.toUpper() +
                      "\r\nNATIONAL WEATHER SERVICE\r\n" + issueLineIn(alerts.first().sent, zone) +
                      "\r\n\r\n";
    for (const Alert& a : alerts) {
        const QJsonObject& p = a.p;
        // Each alert opens with its event, sender, own issue line and area, each passed through
        // productText.
        text += productText(p.value("event").toString()) + "\r\n" +
                productText(p.value("senderName").toString()) + "\r\n" + issueLineIn(a.sent, zone) +
                "\r\n\r\n" + productText(p.value("areaDesc").toString()) + "\r\n\r\n";
        const QString headline = p.value("headline").toString();
        // Empty headline, description or instruction fields are left out, so no empty sections
        // appear.
        if (!headline.isEmpty()) text += "..." + productText(headline) + "...\r\n\r\n";
        const QString description = p.value("description").toString();
        if (!description.isEmpty()) text += productText(description) + "\r\n\r\n";
        const QString instruction = p.value("instruction").toString();
        if (!instruction.isEmpty()) text += productText(instruction) + "\r\n\r\n";
        // This "$$" closes the alert; any run of "$" in the alert's own text has already been
        // broken up.
        text += "$$\r\n\r\n";
    }
    return pages::productPage(stateName + " Warnings and Advisories", text);
}

std::optional<PointInfo> pointInfo(const QByteArray& json, QString* error)
{
    // No parse check: an unreadable reply gives an empty object, so forecast comes out empty and
    // the error below reports it.
    const QJsonObject p = QJsonDocument::fromJson(json).object().value("properties").toObject();
    PointInfo info;
    info.forecast = apiPath(p.value("forecast").toString());
    info.hourly = apiPath(p.value("forecastHourly").toString());
    const QString zoneUrl = p.value("forecastZone").toString();
    // The last path piece, e.g. ".../zones/forecast/MAZ015" gives "MAZ015"; a missing zone gives
    // an empty id, which is not an error.
    info.zoneId = zoneUrl.section('/', -1);
    info.county = apiPath(p.value("county").toString());
    // Only the two forecast paths are required; the zone id and county path may be empty.
    if (info.forecast.isEmpty() || info.hourly.isEmpty()) {
        *error = QStringLiteral("the point has no forecast address");
        return std::nullopt;
    }
    return info;
}

QString countyName(const QByteArray& json)
{
    // Each step yields an empty value on bad input, so any unreadable reply ends in an empty name.
    return QJsonDocument::fromJson(json)
        .object()
        .value("properties")
        .toObject()
        .value("name")
        .toString();
}

std::optional<QByteArray> zoneForecastPage(const QString& stateCode,
                                           const QList<ForecastSegment>& segments,
                                           const QTimeZone& zone, const QDateTime& now,
                                           QString* error)
{
    const QByteArray stateName = stateNameOf(stateCode);
    QByteArray body;
    for (const ForecastSegment& s : segments) {
        const QJsonObject props =
            QJsonDocument::fromJson(s.forecastJson).object().value("properties").toObject();
        const QJsonArray periods = props.value("periods").toArray();
        // An unreadable segment or one with no periods is skipped, not fatal; the page fails only
        // if every segment is skipped.
        if (periods.isEmpty()) continue;
        QDateTime updated = QDateTime::fromString(props.value("updated").toString(), Qt::ISODate);
        // A reply without a readable update time is stamped with now.
        if (!updated.isValid()) updated = now;
        const QByteArray expires =
            QByteArray::number(now.toTimeZone(zone).date().day()).rightJustified(2, '0') + "2200-";
        body += productText(s.zoneId) + "-" + expires + "\r\n";
        if (!s.county.isEmpty()) body += productText(s.county) + "-\r\n";
        body += "INCLUDING THE CITIES OF..." + productText(s.cities.join(QStringLiteral("..."))) +
                "\r\n" + issueLineIn(updated, zone) + "\r\n\r\n";
        // At most the first seven periods of each forecast.
        for (qsizetype i = 0; i < periods.size() && i < 7; ++i) {
            const QJsonObject period = periods[i].toObject();
            body += "." + productText(period.value("name").toString()) + "..." +
                    productText(period.value("detailedForecast").toString()) + "\r\n";
        }
        body += "$$\r\n\r\n";
    }
    if (body.isEmpty()) {
        *error = QStringLiteral("no forecast of the state's places is readable");
        return std::nullopt;
    }
    const QByteArray code = stateCode.toUpper().toLatin1();
    // The header's issue line is now, whatever the segments' update times.
    const QByteArray head = "FPUS51 KWNS\r\nZFP" + code + "\r\n\r\nZONE FORECASTS FOR " +
                            stateName.toUpper() + "\r\nNATIONAL WEATHER SERVICE\r\n" +
                            issueLineIn(now, zone) + "\r\n\r\n";
    return pages::productPage(stateName + " Zone Forecasts", head + body);
}

std::optional<QByteArray> nowcastPage(const QString& stateCode,
                                      const QList<ForecastSegment>& segments, const QTimeZone& zone,
                                      const QDateTime& now, QString* error)
{
    const QByteArray stateName = stateNameOf(stateCode);
    QByteArray body;
    for (const ForecastSegment& s : segments) {
        const QJsonArray periods = QJsonDocument::fromJson(s.forecastJson)
                                       .object()
                                       .value("properties")
                                       .toObject()
                                       .value("periods")
                                       .toArray();
        QByteArray hours;
        int taken = 0;
        for (const QJsonValue& v : periods) {
            const QJsonObject period = v.toObject();
            const QDateTime start =
                QDateTime::fromString(period.value("startTime").toString(), Qt::ISODate);
            const QDateTime end =
                QDateTime::fromString(period.value("endTime").toString(), Qt::ISODate);
            // Periods with no readable start, or already ended, are skipped; a period without a
            // readable end is kept. With now at 14:30 and hourly periods from 14:00, the 14:00
            // period still counts because it ends at 15:00.
            if (!start.isValid() || (end.isValid() && end <= now)) continue;
            const QDateTime local = start.toTimeZone(zone);
            // The C locale gives "2 PM" for 14:00 whatever the system locale is; a missing
            // temperature prints as 0.
            hours += QLocale::c().toString(local.time(), "h AP").toLatin1() + "..." +
                     productText(period.value("shortForecast").toString()) + ", " +
                     QByteArray::number(period.value("temperature").toInt()) + " DEGREES, " +
                     productText(period.value("windDirection").toString()) + " WIND " +
                     productText(period.value("windSpeed").toString()) + ".\r\n";
            // Three hours at most per segment.
            if (++taken == 3) break;
        }
        // A segment with no hour left is dropped; unlike the zone forecast, there is no expiry
        // stamp after the zone id.
        if (hours.isEmpty()) continue;
        body += productText(s.zoneId) + "-\r\n";
        if (!s.county.isEmpty()) body += productText(s.county) + "-\r\n";
        body += "INCLUDING THE CITIES OF..." + productText(s.cities.join(QStringLiteral("..."))) +
                "\r\n" + issueLineIn(now, zone) + "\r\n\r\n.NOW...\r\n" + hours + "$$\r\n\r\n";
    }
    if (body.isEmpty()) {
        *error = QStringLiteral("no hourly forecast of the state's places is readable");
        return std::nullopt;
    }
    const QByteArray head = "FPUS71 KWNS\r\nNOW" + stateCode.toUpper().toLatin1() +
                            "\r\n\r\nSHORT TERM FORECAST FOR " + stateName.toUpper() +
                            "\r\nNATIONAL WEATHER SERVICE\r\n" + issueLineIn(now, zone) +
                            "\r\n\r\n";
    return pages::productPage(stateName + " Short Term Forecast", head + body);
}

} // namespace live

/*
 * Reads the place-to-station table from TSV text into rows plus an index of upper-cased places,
 * and answers lookups by place or by state prefix. builtIn builds the table from the resource once
 * and hands out that one instance.
 */
#include "live/stations.h"

#include <QFile>

namespace live
{

const Stations& Stations::builtIn()
{
    static const Stations table = [] {
        QFile file(QStringLiteral(":/live/stations.tsv"));
        // A missing resource gives an empty table, because splitting empty bytes yields only one
        // line, which the row loop skips as the header.
        return Stations(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
    }();
    return table;
}

Stations::Stations(const QByteArray& tsv)
{
    const QList<QByteArray> lines = tsv.split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> f = lines[i].trimmed().split('\t');
        // trimmed also drops a trailing carriage return; a row needs exactly five columns and a
        // parseable latitude, longitude and valid zone.
        if (f.size() != 5) continue;
        Station s;
        bool latOk = false, lonOk = false;
        s.place = QString::fromLatin1(f[0]);
        s.icao = QString::fromLatin1(f[1]);
        s.latitude = f[2].toDouble(&latOk);
        s.longitude = f[3].toDouble(&lonOk);
        s.zone = QTimeZone(f[4]);
        if (s.place.isEmpty() || !latOk || !lonOk || !s.zone.isValid()) continue;
        // A repeated place overwrites its index entry, so find returns the later row while ofState
        // lists both rows.
        m_index.insert(s.place.toUpper(), m_rows.size());
        m_rows << s;
    }
}

std::optional<Station> Stations::find(const QString& place) const
{
    const auto it = m_index.constFind(place.toUpper());
    if (it == m_index.constEnd()) return std::nullopt;
    return m_rows[*it];
}

QList<Station> Stations::ofState(const QString& stateCode) const
{
    // For "ma" the prefix is "US/MA/", and the comparison ignores letter case.
    const QString prefix = QStringLiteral("US/") + stateCode.toUpper() + QLatin1Char('/');
    QList<Station> out;
    for (const Station& s : m_rows)
        if (s.place.startsWith(prefix, Qt::CaseInsensitive)) out << s;
    return out;
}

} // namespace live

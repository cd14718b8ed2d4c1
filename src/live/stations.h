#pragma once
// Where each place's weather comes from (data/live/stations.tsv, made by
// tools/locations-gen/live_stations.py): the reporting airport within 30 km of the place's
// station, if any, its coordinates and its time zone.

#include <QHash>
#include <QString>
#include <QTimeZone>

#include <optional>

namespace live
{

struct Station {
    QString place; // "US/MA/Boston" or "03772"
    QString icao;  // empty: no airport reports near the place
    double latitude = 0;
    double longitude = 0;
    QTimeZone zone;
};

class Stations
{
public:
    // The built-in table.
    static const Stations& builtIn();
    // A table read from TSV text (header line first); rows that do not hold together are left
    // out.
    explicit Stations(const QByteArray& tsv);

    // The row of a place: "US/<ST>/<City>" (the city as in the request path, "_" for blanks,
    // letter case of the state ignored) or a station number.
    std::optional<Station> find(const QString& place) const;
    // The places of one state, in table order ("MA": Boston, Worcester, ...).
    QList<Station> ofState(const QString& stateCode) const;
    qsizetype size() const { return m_rows.size(); }

private:
    QList<Station> m_rows;
    QHash<QString, qsizetype> m_index; // place, upper-cased -> row
};

} // namespace live

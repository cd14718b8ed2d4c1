#pragma once
// Where the live bridge fetches today's data: one base address per upstream service, like the
// program's endpoints table. Built-in defaults are the public services' own HTTPS hosts
// (data/live/upstream.ini); the user file ${XDG_CONFIG_HOME}/Skyglass/upstream.ini and then
// --upstream FILE override them. Group [Upstream], keys metar, model, nws, radar, satellite,
// solar; in an override file the key "all" sets every key that file does not name. Paths below
// a base are the services' own, so a test can serve recorded replies from 127.0.0.1.

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

namespace live
{

class Upstream
{
public:
    // The built-in defaults.
    Upstream();

    // The base address of `key` ("https://api.weather.gov"), without a trailing "/".
    QString base(const QString& key) const { return m_table.value(key); }
    QString url(const QString& key, const QString& path) const { return base(key) + path; }
    static QStringList keys();

    // Applies an override file; empty on success, else an error text naming every bad line
    // (an unreadable file changes nothing; a bad line is skipped and the others apply).
    QString loadOverride(const QString& path);
    QString applyOverride(const QByteArray& content, const QString& origin);

    static QString userFile();
    // "http[s]://host[:port][/path]" tidied (no trailing "/"); empty for anything else.
    static QString normalisedBase(const QString& value);

private:
    QMap<QString, QString> m_table;
};

} // namespace live

/*
 * Maps party ids to base addresses. Construction and reset() both load the built-in resource
 * first, and reset() then applies the user file. instance() builds the one program-wide table that
 * way on first use and keeps the user file's error text. Every address passes normalisedBase
 * before entering the table, and lookups fall back to m_all, the last "all" value applied, so ids
 * the table does not hold still resolve.
 */
#include "net/endpoints.h"

#include "platform/paths.h"
#include "settings/ini_group.h"

#include <QFile>
#include <QFileInfo>

namespace net
{

Endpoints& Endpoints::instance()
{
    // The lambda runs once, on the first call; C++ makes this function-local static initialisation
    // thread-safe.
    static Endpoints table = [] {
        Endpoints t;
        t.m_userFileError = t.reset();
        return t;
    }();
    return table;
}

Endpoints::Endpoints()
{
    loadDefaults();
}

void Endpoints::loadDefaults()
{
    m_table.clear();
    m_all.clear();
    // If the resource cannot be opened, the table stays empty and base() gives empty for every id;
    // error texts from the built-in content are discarded.
    QFile defaults(QStringLiteral(":/net/endpoints.ini"));
    if (defaults.open(QIODevice::ReadOnly))
        applyOverride(defaults.readAll(), QStringLiteral("built-in endpoints"));
}

QString Endpoints::userFile()
{
    return platform::configDir() + QStringLiteral("/endpoints.ini");
}

QString Endpoints::reset()
{
    loadDefaults();
    // A missing user file is not an error and gives the empty text.
    if (!QFileInfo::exists(userFile())) return {};
    return loadOverride(userFile());
}

QString Endpoints::base(const QString& id) const
{
    // Ids are matched lower-cased, e.g. "Maker" finds "maker".
    return m_table.value(id.toLower(), m_all);
}

QString Endpoints::webRoot() const
{
    return base(QStringLiteral("conditions")) + QLatin1Char('/');
}

QString Endpoints::url(const QString& id, const QString& path) const
{
    return base(id) + path;
}

QString Endpoints::normalisedBase(const QString& value)
{
    QString v = value.trimmed();
    while (v.endsWith('/'))
        v.chop(1);
    if (!v.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)) return {};
    const QString hostPort = v.mid(7);
    // A path after the host, or nothing after the scheme, is refused.
    if (hostPort.isEmpty() || hostPort.contains('/')) return {};
    for (const QChar c : hostPort)
        if (c.unicode() <= 32 || c.unicode() == 127 || c == '?' || c == '#' || c == '@') return {};
    const qsizetype colon = hostPort.indexOf(':');
    if (colon == 0) return {};
    if (colon > 0) {
        bool ok = false;
        const int port = hostPort.mid(colon + 1).toInt(&ok);
        // The port must parse as 1 to 65535; "+80", "0", "70000" and a second colon, as in
        // "h:1:2", are all refused.
        if (!ok || port < 1 || port > 65535 || hostPort.mid(colon + 1).startsWith('+')) return {};
    }
    return QStringLiteral("http://") + hostPort;
}

bool Endpoints::set(const QString& id, const QString& value)
{
    const QString b = normalisedBase(value);
    if (b.isEmpty() || id.trimmed().isEmpty()) return false;
    m_table.insert(id.trimmed().toLower(), b);
    return true;
}

bool Endpoints::setAll(const QString& value)
{
    const QString b = normalisedBase(value);
    if (b.isEmpty()) return false;
    // Overwrites every entry already in the table, and also the fallback used for ids added or
    // asked for later.
    for (QString& v : m_table)
        v = b;
    m_all = b;
    return true;
}

QString Endpoints::loadOverride(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("Cannot read the endpoints file %1: %2")
            .arg(path, file.errorString());
    return applyOverride(file.readAll(), path);
}

QString Endpoints::applyOverride(const QByteArray& content, const QString& origin)
{
    QStringList errors;
    const settings::IniGroup group = settings::readIniGroup(content, QLatin1String("Endpoints"));
    for (const int line : group.malformed)
        errors << QStringLiteral("%1, line %2: not of the form id=http://host[:port]")
                      .arg(origin)
                      .arg(line);
    QMap<QString, QString> named;
    QString all;
    for (const settings::IniLine& e : group.lines) {
        const QString b = normalisedBase(e.value);
        if (b.isEmpty()) {
            errors << QStringLiteral("%1, line %2: \"%3\" is not an address of the form "
                                     "http://host[:port]")
                          .arg(origin)
                          .arg(e.line)
                          .arg(e.value);
            continue;
        }
        if (e.key == QLatin1String("all"))
            all = b;
        else
            named.insert(e.key, b);
    }
    if (!all.isEmpty()) {
        for (auto it = m_table.begin(); it != m_table.end(); ++it)
            if (!named.contains(it.key())) it.value() = all;
        m_all = all;
    }
    for (auto it = named.cbegin(); it != named.cend(); ++it)
        m_table.insert(it.key(), it.value());
    // Empty when every line applied.
    return errors.join(QLatin1Char('\n'));
}

} // namespace net

/*
 * Holds one base address per upstream key. The built-in ini is applied as if it were an override,
 * and later override files are applied on top of it. Each file is read through readIniGroup's
 * [Upstream] group and each value is tidied by normalisedBase. Only the keys a file sets, either
 * directly or through "all", replace entries in the table.
 */
#include "live/upstream.h"

#include "platform/paths.h"
#include "settings/ini_group.h"

#include <QFile>
#include <QUrl>

namespace live
{

Upstream::Upstream()
{
    // Without the resource the table stays empty, and base returns an empty string for every key.
    QFile defaults(QStringLiteral(":/live/upstream.ini"));
    if (defaults.open(QIODevice::ReadOnly))
        applyOverride(defaults.readAll(), QStringLiteral("built-in upstream table"));
}

QStringList Upstream::keys()
{
    return {QStringLiteral("metar"), QStringLiteral("model"),     QStringLiteral("nws"),
            QStringLiteral("radar"), QStringLiteral("satellite"), QStringLiteral("solar")};
}

QString Upstream::userFile()
{
    return platform::configDir() + QStringLiteral("/upstream.ini");
}

QString Upstream::normalisedBase(const QString& value)
{
    QString v = value.trimmed();
    while (v.endsWith('/'))
        v.chop(1);
    const QUrl url(v, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
        url.host().isEmpty() || !url.userInfo().isEmpty() || url.hasQuery() || url.hasFragment())
        return {};
    // Spaces and control characters anywhere in the text are refused outright rather than left to
    // QUrl's encoding.
    for (const QChar c : v)
        if (c.unicode() <= 32 || c.unicode() == 127) return {};
    return url.toString(QUrl::FullyEncoded);
}

QString Upstream::loadOverride(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("Cannot read the upstream file %1: %2").arg(path, file.errorString());
    return applyOverride(file.readAll(), path);
}

QString Upstream::applyOverride(const QByteArray& content, const QString& origin)
{
    QStringList errors;
    QMap<QString, QString> named;
    QString all;
    const settings::IniGroup group = settings::readIniGroup(content, QLatin1String("Upstream"));
    auto notAKey = [&](int line) {
        errors << QStringLiteral("%1, line %2: not of the form key=https://host (keys: %3, all)")
                      .arg(origin)
                      .arg(line)
                      .arg(keys().join(QStringLiteral(", ")));
    };
    for (const int line : group.malformed)
        notAKey(line);
    for (const settings::IniLine& e : group.lines) {
        const QString& key = e.key;
        const QString value = normalisedBase(e.value);
        // The key is checked before the value, so an unknown key with a bad address reports only
        // the key.
        if (key != QLatin1String("all") && !keys().contains(key)) {
            notAKey(e.line);
            continue;
        }
        if (value.isEmpty()) {
            errors << QStringLiteral("%1, line %2: \"%3\" is not an http or https address")
                          .arg(origin)
                          .arg(e.line)
                          .arg(e.value);
            continue;
        }
        // A key named twice in one file keeps its last value.
        if (key == QLatin1String("all"))
            all = value;
        else
            named.insert(key, value);
    }
    // A named key takes precedence over "all". Keys that are neither named nor covered by "all"
    // keep the value an earlier file gave them, so a file whose every line failed changes nothing.
    for (const QString& key : keys())
        if (named.contains(key))
            m_table.insert(key, named.value(key));
        else if (!all.isEmpty())
            m_table.insert(key, all);
    return errors.join('\n');
}

} // namespace live

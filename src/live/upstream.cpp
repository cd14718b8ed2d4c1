#include "live/upstream.h"

#include "platform/paths.h"

#include <QFile>
#include <QRegularExpression>
#include <QUrl>

namespace live
{

Upstream::Upstream()
{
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
    bool inGroup = false;
    const QList<QByteArray> lines = content.split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        QString line = QString::fromUtf8(lines[i]).trimmed();
        if (i == 0 && line.startsWith(QChar(0xFEFF))) line.remove(0, 1);
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#')) continue;
        if (line.startsWith('[')) {
            inGroup = line.compare(QLatin1String("[Upstream]"), Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!inGroup) continue;
        const qsizetype eq = line.indexOf('=');
        const QString key = eq > 0 ? line.left(eq).trimmed().toLower() : QString();
        // A comment may follow the value after a blank: "nws=https://api.weather.gov ; NWS".
        const QString text = line.mid(eq + 1).section(QRegularExpression("\\s;"), 0, 0);
        const QString value = eq > 0 ? normalisedBase(text) : QString();
        if (key.isEmpty() || (key != QLatin1String("all") && !keys().contains(key))) {
            errors << QStringLiteral(
                          "%1, line %2: not of the form key=https://host (keys: %3, all)")
                          .arg(origin)
                          .arg(i + 1)
                          .arg(keys().join(QStringLiteral(", ")));
            continue;
        }
        if (value.isEmpty()) {
            errors << QStringLiteral("%1, line %2: \"%3\" is not an http or https address")
                          .arg(origin)
                          .arg(i + 1)
                          .arg(text.trimmed());
            continue;
        }
        if (key == QLatin1String("all"))
            all = value;
        else
            named.insert(key, value);
    }
    for (const QString& key : keys())
        if (named.contains(key))
            m_table.insert(key, named.value(key));
        else if (!all.isEmpty())
            m_table.insert(key, all);
    return errors.join('\n');
}

} // namespace live

/*
 * Builds the program's XDG directories and reduces names from downloaded text to file names inside
 * the cache directory.
 */
#include "platform/paths.h"

#include <QDir>
#include <QFileInfo>

namespace platform
{

namespace
{
QString xdg(const char* var, const char* fallback)
{
    QString base = QString::fromLocal8Bit(qgetenv(var));
    // An unset or relative variable falls back to the home directory.
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QLatin1Char('/') + QLatin1String(fallback);
    return base + QStringLiteral("/Skyglass");
}
} // namespace

QString configDir()
{
    return xdg("XDG_CONFIG_HOME", ".config");
}
QString dataDir()
{
    return xdg("XDG_DATA_HOME", ".local/share");
}
QString cacheDir()
{
    return xdg("XDG_CACHE_HOME", ".cache");
}

QString workingDir()
{
    const QString dir = cacheDir();
    QDir().mkpath(dir);
    return dir;
}

QString workingFile(const QString& name)
{
    QString bare = QFileInfo(name).fileName();
    QString safe;
    for (const QChar c : bare)
        safe += (c.isLetterOrNumber() || c == '.' || c == '_' || c == '-') ? c : QChar('_');
    // Leading dots are stripped so the name is never hidden or "..", e.g. "../a b" gives "a b",
    // then "a_b"; nothing left gives download.bin.
    while (safe.startsWith('.'))
        safe.remove(0, 1);
    if (safe.isEmpty()) safe = QStringLiteral("download.bin");
    return workingDir() + QLatin1Char('/') + safe;
}

} // namespace platform

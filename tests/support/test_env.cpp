/*
 * Gives a test its own XDG config, cache and data directories under one temporary directory,
 * restores the saved variables on destruction, and writes the settings file there.
 */
#include "test_env.h"

#include <QDir>
#include <QFile>

namespace
{
const char* const kVars[3] = {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"};
}

TestEnv::TestEnv()
{
    for (int i = 0; i < 3; ++i) {
        m_saved[i] = qgetenv(kVars[i]);
        // Named after its variable in lower case, so XDG_CONFIG_HOME becomes xdg_config_home.
        const QString dir = m_dir.path() + "/" + QString::fromLatin1(kVars[i]).toLower();
        QDir().mkpath(dir);
        qputenv(kVars[i], QFile::encodeName(dir));
    }
}

TestEnv::~TestEnv()
{
    for (int i = 0; i < 3; ++i)
        qputenv(kVars[i], m_saved[i]);
}

QString TestEnv::settingsFile() const
{
    // Follows the lower-case directory name the constructor gives XDG_CONFIG_HOME.
    return m_dir.path() + "/xdg_config_home/Skyglass/Skyglass.ini";
}

void TestEnv::writeSettingsFile(const QByteArray& bytes) const
{
    QDir().mkpath(m_dir.path() + "/xdg_config_home/Skyglass");
    QFile f(settingsFile());
    // If the file cannot be opened, nothing is written and no error is reported.
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
}

#pragma once
// Points XDG_CONFIG_HOME, XDG_CACHE_HOME and XDG_DATA_HOME at a fresh temporary directory for
// the lifetime of the object, so a test uses the real settings store without touching $HOME.

#include <QString>
#include <QTemporaryDir>

class TestEnv
{
public:
    TestEnv();
    ~TestEnv();
    QString root() const { return m_dir.path(); }
    QString settingsFile() const;
    // Replaces the settings file with these bytes.
    void writeSettingsFile(const QByteArray& bytes) const;

private:
    QTemporaryDir m_dir;
    QByteArray m_saved[3];
};

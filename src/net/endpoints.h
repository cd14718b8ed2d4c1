#pragma once
// The endpoints table: every remote party the program talks to, by id, with its base address
// "http://host[:port]" (no trailing "/"). Built-in defaults come from data/endpoints.ini; the
// user file ${XDG_CONFIG_HOME}/Skyglass/endpoints.ini and then a file named on the command line
// override them. In an override file the key "all" sets every party that file does not name.

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

namespace net
{

class Endpoints
{
public:
    // The table of the program: the defaults with the user file applied on first use.
    static Endpoints& instance();

    // A table with only the built-in defaults.
    Endpoints();

    // The base address of a party. For an id the table does not hold: the value of the last
    // "all" applied, else empty.
    QString base(const QString& id) const;
    // The conditions service's web root: its base address and "/".
    QString webRoot() const;
    // base(id) + path, path starting with "/".
    QString url(const QString& id, const QString& path) const;
    // The party ids, sorted.
    QStringList ids() const { return m_table.keys(); }

    // Applies an override file. Returns empty on success, else an error text (an unreadable
    // file changes nothing; a bad line is skipped and the others apply).
    QString loadOverride(const QString& path);
    // The same for file content already in memory; `origin` names it in error texts.
    QString applyOverride(const QByteArray& content, const QString& origin);
    // Sets one party, or every party (and any id asked for later), to `base`.
    // Returns false when `base` is not of the form http://host[:port].
    bool set(const QString& id, const QString& base);
    bool setAll(const QString& base);

    // Back to the defaults, then the user file (when present); returns its error text.
    QString reset();
    // The error text of the user file when the table was first built.
    QString userFileError() const { return m_userFileError; }
    static QString userFile();

    // "http://host[:port]" with letter case of the scheme and trailing "/" tidied; empty when
    // `value` is not such an address.
    static QString normalisedBase(const QString& value);

private:
    void loadDefaults();

    QMap<QString, QString> m_table;
    QString m_all;
    QString m_userFileError;
};

} // namespace net

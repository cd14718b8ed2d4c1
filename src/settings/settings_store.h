#pragma once
// The per-user settings store: one INI file, ${XDG_CONFIG_HOME}/Skyglass/Skyglass.ini, with the
// sections "Settings" and "Locations". Every write rewrites the file afresh (through a symbolic
// link to its target); a read parses the file again whenever it changed on disk since the last
// read, so changes made by another process are seen at once. Names match without regard to
// letter case and keep the spelling first written. Absence reads as "n/a"; an empty string is
// a value of its own. Lines that are not UTF-8 are read as Windows-1252.

#include <QList>
#include <QPair>
#include <QString>

namespace settings
{

inline const QString kAbsent = QStringLiteral("n/a");

QString settingsFile();

// The stored value, or "n/a" when the section or value does not exist or the file is unreadable.
QString read_setting(const QString& section, const QString& name);
// Stores the value, replacing the file atomically (mode 0600). A failed write changes nothing.
void write_setting(const QString& section, const QString& name, const QString& value);
// Stores several values of one section in one rewrite of the file.
void write_settings(const QString& section, const QList<QPair<QString, QString>>& values);
// Yes/no options are stored as "y" and "n": a value reads as on only when it is exactly "y"
// (empty, "n", "Y" or anything else is off), and is written back in that form. An absent value
// reads as `whenAbsent` (off unless said otherwise).
bool read_flag(const QString& section, const QString& name, bool whenAbsent = false);
void write_flag(const QString& section, const QString& name, bool on);
// Removes a whole section.
void delete_section(const QString& section);

// The parsed content of a settings file: sections in file order, each with its values.
struct Section {
    QString name;
    QList<QPair<QString, QString>> values;
};
struct Document {
    QList<Section> sections;
    bool damaged = false; // lines that were not sections, values, comments or blank
};
Document parseDocument(const QByteArray& bytes);
QByteArray serialiseDocument(const Document& doc);

// A decimal integer in the form settings hold them; otherwise throws ConversionError with
// the standard conversion message ("'abc' is not a valid integer value").
int toInt(const QString& text);

struct ConversionError {
    QString message;
};

} // namespace settings

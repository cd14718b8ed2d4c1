#pragma once
// The string rules every page parser cuts with: positions are 1-based, a search that finds
// nothing yields 0, and a copy that starts past the end or has a length of 0 or less is empty.
// Both byte strings (pages, as downloaded) and QStrings (location keys) are served.

#include <QByteArray>
#include <QString>

namespace text
{

// Position of the first occurrence of `sub` in `s`, 1-based; 0 when absent or `sub` is empty.
int Pos(const QByteArray& sub, const QByteArray& s);
int Pos(const QString& sub, const QString& s);
int Pos(char c, const QByteArray& s);
int Pos(QChar c, const QString& s);

// `count` characters of `s` from 1-based `index`; empty for index past the end or count <= 0.
// An index below 1 starts at the first character.
QByteArray Copy(const QByteArray& s, int index, int count);
QString Copy(const QString& s, int index, int count);

// The text of `s` from 1-based `index` to the end.
QByteArray From(const QByteArray& s, int index);
QString From(const QString& s, int index);

// Characters before 1-based position `p` (empty for p <= 1).
QByteArray Before(const QByteArray& s, int p);
QString Before(const QString& s, int p);

// Removes blanks and control characters (code <= 32) at both ends.
QByteArray Trim(const QByteArray& s);
QString Trim(const QString& s);

// Every occurrence of `find`, scanning left to right and continuing after each replacement.
QByteArray replace_all(const QByteArray& s, const QByteArray& find, const QByteArray& with);

// The 1-based character at `p`, or '\0' outside the text.
inline char At(const QByteArray& s, int p)
{
    return p >= 1 && p <= s.size() ? s.at(p - 1) : '\0';
}
inline QChar At(const QString& s, int p)
{
    return p >= 1 && p <= s.size() ? s.at(p - 1) : QChar();
}

// Windows-1252 bytes of a downloaded page to text for a widget or the terminal, and back.
QString fromPage(const QByteArray& bytes);
QByteArray toPage(const QString& s);

} // namespace text

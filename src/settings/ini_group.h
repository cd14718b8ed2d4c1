#pragma once
// The key=value lines of one [Group] of a small hand-written INI file (the endpoints and
// upstream address tables): a byte-order mark, blank lines, ";" and "#" comment lines, other
// groups, and a comment after a value ("all=http://127.0.0.1:8000 ; every party") are
// skipped. Keys come lower-cased; a line of the group without a key is reported by its number.

#include <QByteArray>
#include <QList>
#include <QRegularExpression>
#include <QString>

namespace settings
{

struct IniLine {
    QString key; // lower-cased
    QString value;
    int line = 0; // from 1
};

struct IniGroup {
    QList<IniLine> lines;
    QList<int> malformed; // numbers of the group's lines that are not key=value
};

inline IniGroup readIniGroup(const QByteArray& content, QLatin1String group)
{
    static const QRegularExpression trailingComment(QStringLiteral("\\s;.*$"));
    IniGroup out;
    bool inGroup = false;
    const QList<QByteArray> lines = content.split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        QString line = QString::fromUtf8(lines[i]).trimmed();
        if (i == 0 && line.startsWith(QChar(0xFEFF))) line.remove(0, 1);
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#')) continue;
        if (line.startsWith('[')) {
            inGroup = line.mid(1)
                          .chopped(line.endsWith(']') ? 1 : 0)
                          .trimmed()
                          .compare(group, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!inGroup) continue;
        const qsizetype eq = line.indexOf('=');
        if (eq <= 0) {
            out.malformed << i + 1;
            continue;
        }
        QString value = line.mid(eq + 1);
        value.remove(trailingComment);
        out.lines << IniLine{line.left(eq).trimmed().toLower(), value.trimmed(), i + 1};
    }
    return out;
}

} // namespace settings

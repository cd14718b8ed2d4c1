// Writes the built-in moon tables: one file <year>.txt per year, exactly as the program reads
// them (1664 characters, no line ends), computed by the program's own lunar routine.
//
//   moon-tables OUTDIR [FIRST LAST]      (default 1998 2005)

#include "conditions/moon_phase.h"

#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2 && args.size() != 4) {
        std::fprintf(stderr, "usage: moon-tables OUTDIR [FIRST LAST]\n");
        return 2;
    }
    int first = 1998, last = 2005;
    if (args.size() == 4) {
        bool ok1 = false, ok2 = false;
        first = args[2].toInt(&ok1);
        last = args[3].toInt(&ok2);
        if (!ok1 || !ok2 || first < 1 || last > 9999 || first > last) {
            std::fprintf(stderr, "moon-tables: years must be 1 to 9999, first <= last\n");
            return 2;
        }
    }
    const QDir dir(args[1]);
    if (!dir.exists()) {
        std::fprintf(stderr, "moon-tables: no directory %s\n", qPrintable(args[1]));
        return 1;
    }
    for (int year = first; year <= last; ++year) {
        const QString name = dir.filePath(QStringLiteral("%1.txt").arg(year));
        QSaveFile f(name);
        if (!f.open(QIODevice::WriteOnly) || f.write(conditions::make_moon_table(year)) != 1664 ||
            !f.commit()) {
            std::fprintf(stderr, "moon-tables: cannot write %s\n", qPrintable(name));
            return 1;
        }
        std::printf("%s\n", qPrintable(name));
    }
    return 0;
}

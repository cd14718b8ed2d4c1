#pragma once
// Shared by the location tests: the catalogue files as committed.

#include "locations/catalogue.h"

#include <QFile>
#include <QString>

inline QByteArray catalogueFile(const char* name)
{
    QFile f(QStringLiteral(SKYGLASS_SOURCE_DIR "/data/locations/") + QLatin1String(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The committed files, loaded the way the program loads its compiled-in copy.
inline locations::Catalogue committedCatalogue(QString* error)
{
    return locations::Catalogue::fromTexts(
        catalogueFile("tree.txt"), catalogueFile("stations.tsv"), catalogueFile("region_areas.tsv"),
        catalogueFile("state_codes.tsv"), catalogueFile("title_state_codes.tsv"), error);
}

#pragma once
// The image catalogue's pictures that have a public equivalent today: NWS radar mosaics and
// loops, GOES-East and GOES-West images, SOHO's solar images. Each catalogue path maps to an
// upstream key and path; the picture is served in the format the catalogue's file name
// promises (a JPEG upstream for a ".gif" entry is turned into a GIF).

#include <QByteArray>
#include <QString>

#include <optional>

namespace live
{

struct PictureSource {
    QString key;      // upstream key: "radar", "satellite", "solar"
    QString path;     // below that base
    bool gif = false; // the program expects a GIF (else a JPEG)
};

// The source of a catalogue path ("/radar/rad_comp.gif"); nullopt for a path without one.
std::optional<PictureSource> pictureSource(const QByteArray& path);
// Number of catalogue paths with a source.
int pictureSourceCount();

// The upstream bytes as the program expects them: a GIF or JPEG passes when it is one, a JPEG
// becomes a GIF where a GIF is expected. nullopt (and `error`) for anything else.
std::optional<QByteArray> servedPicture(const QByteArray& upstream, bool gif, QString* error);

} // namespace live

/*
 * Maps catalogue picture paths to upstream keys and paths through one fixed table, and makes the
 * fetched bytes fit the format that the catalogue path's extension asks for. pictureSource finds
 * the table row and works out whether a GIF is wanted. servedPicture then checks the upstream
 * bytes by their leading signature. When a GIF is wanted but a JPEG arrived, it decodes the JPEG
 * with QImage and re-encodes it through gif::encode.
 */
#include "live/pictures.h"

#include "gif_writer.h"

#include <QImage>

namespace live
{

namespace
{

// One catalogue path and the upstream key and path it is fetched from; several catalogue paths
// share one upstream path.
struct Mapping {
    const char* catalogue;
    const char* key;
    const char* path;
};

// Radar: the NWS national mosaic (latest frame, or its loop for the animated entries).
// Satellite: GOES-East (GOES-19) and GOES-West (GOES-18), ABI band 13 (clean infrared).
// Solar: SOHO's EIT images of the same four wavelengths.
constexpr Mapping kPictures[] = {
    {"/mcsat/mcimages/MDR/MDR.GIF", "radar", "/ridge/standard/CONUS_0.gif"},
    {"/radar/latest/DS.p19r0/si.kxxx/rcm_us.gif", "radar", "/ridge/standard/CONUS_0.gif"},
    {"/radar/rad_comp.gif", "radar", "/ridge/standard/CONUS_0.gif"},
    {"/images/us/radar/usrad.gif", "radar", "/ridge/standard/CONUS_0.gif"},
    {"/free/hrad/hr00us.gif", "radar", "/ridge/standard/CONUS_0.gif"},
    {"/radar/latest/DS.p19r0/si.kxxx/radar_plot.gif", "radar", "/ridge/standard/CONUS_0.gif"},
    {"/psc_usrad_an12.gif", "radar", "/ridge/standard/CONUS_loop.gif"},
    {"/weather/usa/stormwatch/loop.gif", "radar", "/ridge/standard/CONUS_loop.gif"},
    {"/FULLDISK/GEIR.JPG", "satellite", "/GOES19/ABI/FD/13/678x678.jpg"},
    {"/FULLDISK/GWIR.JPG", "satellite", "/GOES18/ABI/FD/13/678x678.jpg"},
    {"/GIFS/ECIR.JPG", "satellite", "/GOES19/ABI/CONUS/13/1250x750.jpg"},
    {"/satellite/sat_ir.gif", "satellite", "/GOES19/ABI/CONUS/13/625x375.jpg"},
    {"/psc_usir_an12.gif", "satellite", "/GOES19/ABI/CONUS/13/625x375.jpg"},
    {"/images/latest_eit_171.gif", "solar", "/data/realtime/eit_171/512/latest.jpg"},
    {"/images/latest_eit_195.gif", "solar", "/data/realtime/eit_195/512/latest.jpg"},
    {"/images/latest_eit_284.gif", "solar", "/data/realtime/eit_284/512/latest.jpg"},
    {"/images/latest_eit_304.gif", "solar", "/data/realtime/eit_304/512/latest.jpg"},
};

// Only the two GIF signatures count; no later bytes are checked.
bool isGif(const QByteArray& b)
{
    return b.startsWith("GIF87a") || b.startsWith("GIF89a");
}
bool isJpeg(const QByteArray& b)
{
    return b.startsWith("\xFF\xD8\xFF");
}

// A still picture as a GIF of its own 256-colour palette.
QByteArray gifOf(const QImage& image)
{
    // Converting to RGB32 first gives the Indexed8 conversion the same input whatever format the
    // JPEG decoded to, and Indexed8 holds at most 256 colours, which fits one GIF palette.
    const QImage indexed =
        image.convertToFormat(QImage::Format_RGB32).convertToFormat(QImage::Format_Indexed8);
    gif::Picture picture;
    picture.width = indexed.width();
    picture.height = indexed.height();
    // Masking drops the alpha byte, so each palette entry is plain RGB.
    for (const QRgb c : indexed.colorTable())
        picture.palette << (c & 0xFFFFFF);
    picture.pixels.reserve(qsizetype(picture.width) * picture.height);
    // Scan lines are padded to four bytes, so only width bytes of each are copied: a 101-pixel row
    // takes 104 bytes in the image but 101 in picture.pixels.
    for (int y = 0; y < indexed.height(); ++y)
        picture.pixels.append(reinterpret_cast<const char*>(indexed.constScanLine(y)),
                              picture.width);
    return gif::encode(picture);
}

} // namespace

std::optional<PictureSource> pictureSource(const QByteArray& path)
{
    // The match on the catalogue path is exact and case-sensitive, and the GIF flag comes from
    // that path's own extension in any letter case. So "/FULLDISK/GEIR.JPG" wants a JPEG and
    // "/satellite/sat_ir.gif" wants a GIF, although both upstream paths are JPEGs.
    for (const Mapping& m : kPictures)
        if (path == m.catalogue)
            return PictureSource{QLatin1String(m.key), QLatin1String(m.path),
                                 path.toLower().endsWith(".gif")};
    return std::nullopt;
}

int pictureSourceCount()
{
    return int(std::size(kPictures));
}

std::optional<QByteArray> servedPicture(const QByteArray& upstream, bool gif, QString* error)
{
    // Bytes already in the wanted format pass unchanged; a GIF sent where a JPEG is wanted falls
    // through to the error.
    if (gif ? isGif(upstream) : isJpeg(upstream)) return upstream;
    if (gif && isJpeg(upstream)) {
        const QImage image = QImage::fromData(upstream, "JPEG");
        // A JPEG that cannot be decoded gives a null image and so an empty result, which also ends
        // in the error.
        const QByteArray out = image.isNull() ? QByteArray() : gifOf(image);
        if (!out.isEmpty()) return out;
    }
    *error = QStringLiteral("the picture is not a %1").arg(gif ? "GIF" : "JPEG");
    return std::nullopt;
}

} // namespace live

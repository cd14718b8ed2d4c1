#pragma once
// The page families of the sample service beyond the conditions pages, one file each, so each
// subsystem's pages live beside each other. Each returns nothing for a path it does not serve.

#include <QByteArray>
#include <optional>

namespace sample
{

struct Page {
    int code = 200;
    QByteArray reason = "OK";
    QByteArray type = "text/html";
    QByteArray body;
};

// NWS text products per state, the other text reports, warnings timed near "now".
std::optional<Page> reportPage(const QByteArray& path);
// Pictures of the image catalogue, the wallpaper choices and the state radars.
std::optional<Page> imagePage(const QByteArray& path);
// The automatic wallpaper choices' pictures the catalogue does not serve.
std::optional<Page> wallpaperPage(const QByteArray& path);
// The country list, country pages, flags and maps, the fire incident report.
std::optional<Page> referencePage(const QByteArray& path);

} // namespace sample

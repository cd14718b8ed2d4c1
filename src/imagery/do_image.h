#pragma once
// do_image: downloads a picture into a file of the working directory, decodes it and shows it
// in the image window (TfrmImage). Every picture of the program comes through here: catalogue
// entries, user cams, the state radar, the automatic wallpaper and the terminal's --image.

#include "imagery/picture_decoder.h"

#include <QString>

namespace context
{
class AppContext;
}

namespace imagery
{

class TfrmImage;

// The image window of this context.
TfrmImage& imageWindow(context::AppContext& ctx);

// The file the picture goes into: image_file in the working directory.
QString localImagePath(const QString& imageFile);

// What to fetch and what to do with it.
struct ImageRequest {
    enum class Target {
        Show,       // into the image window, shown
        LoadHidden, // into the image window without showing it (an unattended run)
        None,       // decoded only, for the wallpaper and the terminal modes
    };
    QString url;
    QString title; // the picture's caption; empty keeps the window's
    QString file;  // the local file name in the working directory; its extension picks the decoder
    Target target = Target::Show;
};

// What a run produced.
struct ImageResult {
    bool ok = false; // downloaded and decoded
    // The address and local file the picture came from: Purdue's short radar is replaced by the
    // picture of two hours before.
    QString url;
    QString file;
    // The decoded picture when the request has no window (the window holds it otherwise), on
    // show at the frame the window would show: the provider's radar loop at its second.
    Picture picture;
};

// Fetches and decodes `request`'s picture. With a window target the picture goes into the image
// window, and the shared state names it there as the window reads it (image_file).
ImageResult do_image(context::AppContext& ctx, const ImageRequest& request);

// Where a picture asked for from a menu goes: loaded without showing during an unattended run
// (auto_fetch), else shown.
ImageRequest::Target windowTarget(const context::AppContext& ctx);

// Shows the country page's map, a GIF already in the working directory under `file`, in the
// image window captioned `title` (an empty title keeps the window's): 350 high, 10 wider than
// the map, at the screen's top left. A map that does not load simply does not show (no
// message); returns false then.
bool show_map_file(context::AppContext& ctx, const QString& file, const QString& title);

// Deletes the current image's local file when it exists (the Abort command's clean-up).
void delete_local_image(context::AppContext& ctx);

} // namespace imagery

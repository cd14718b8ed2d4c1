#pragma once
// do_image: downloads the picture at current_url into the working-directory file image_file
// and shows it in the image window (TfrmImage). Every picture of the program comes through
// here: catalogue entries, user cams, the state radar and the automatic wallpaper.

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

// Runs do_image with the shared state as the caller left it (current_url, image_file,
// image_title, auto_fetch). Returns true when the picture was loaded into the window (and,
// unless the run is unattended, shown): the download succeeded, was long enough to be a picture
// and decoded.
bool do_image(context::AppContext& ctx);

// Shows the country page's map, a GIF already on disk (image_file, captioned image_title), in
// the image window: 350 high, 10 wider than the map, at the screen's top left. A map that does
// not load simply does not show (no message); returns false then.
bool show_map_file(context::AppContext& ctx);

// Deletes the current image's local file when it exists (the Abort command's clean-up).
void delete_local_image(context::AppContext& ctx);

} // namespace imagery

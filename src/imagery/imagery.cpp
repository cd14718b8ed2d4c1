#include "imagery/imagery.h"

#include "context/app_context.h"
#include "imagery/add_user_cam_dialog.h"
#include "imagery/do_image.h"
#include "imagery/image_window.h"
#include "imagery/user_cams.h"
#include "locations/select_state_dialog.h"

namespace imagery
{

void registerCommands(context::AppContext& ctx)
{
    context::Commands& c = ctx.commands();
    // The country page leaves its map's file and caption in the shared state: it cannot reach
    // the image window itself.
    c.add(context::cmd::kImageShowMap,
          [&ctx] { show_map_file(ctx, ctx.state.image_file, ctx.state.image_title); });
    c.add(context::cmd::kImageDeleteLocal, [&ctx] { delete_local_image(ctx); });
    // The country page closes its map with itself.
    c.add(context::cmd::kImageClose, [&ctx] {
        if (TfrmImage* w = ctx.existingWindow<TfrmImage>(); w && w->isVisible()) w->close();
    });
    registerCatalogueCommands(ctx);
    c.add(context::cmd::kUserCamAdd, [&ctx] { ctx.window<TDlgAddUserCam>().showDialog(); });
    for (int slot = 1; slot <= kUserCamSlots; ++slot)
        c.add(context::cmd::userCam(slot), [&ctx, slot] { mnuUserCamClick(ctx, slot); });
    // The state radar: a fresh animated picture.
    locations::registerStateDialogCommands(ctx, [&ctx](const locations::RadarPicture& radar) {
        TfrmImage& w = imageWindow(ctx);
        w.clearGif();
        w.setAnimate(true);
        do_image(ctx, {.url = radar.url,
                       .title = radar.title,
                       .file = radar.file,
                       .target = windowTarget(ctx)});
    });
}

} // namespace imagery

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
    c.add(QStringLiteral("image:fetch"), [&ctx] { do_image(ctx); });
    // The state radar: a fresh animated picture.
    c.add(QStringLiteral("image:fetch-animated"), [&ctx] {
        TfrmImage& w = imageWindow(ctx);
        w.clearGif();
        w.setAnimate(true);
        do_image(ctx);
    });
    c.add(QStringLiteral("image:show-map"), [&ctx] { show_map_file(ctx); });
    c.add(QStringLiteral("image:delete-local"), [&ctx] { delete_local_image(ctx); });
    // The country page closes its map with itself.
    c.add(QStringLiteral("image:close"), [&ctx] {
        if (TfrmImage* w = ctx.existingWindow<TfrmImage>(); w && w->isVisible()) w->close();
    });
    registerCatalogueCommands(ctx);
    c.add(QStringLiteral("usercam:add"), [&ctx] { ctx.window<TDlgAddUserCam>().showDialog(); });
    for (int slot = 1; slot <= kUserCamSlots; ++slot)
        c.add(QStringLiteral("usercam:%1").arg(slot), [&ctx, slot] { mnuUserCamClick(ctx, slot); });
    locations::registerStateDialogCommands(ctx);
}

} // namespace imagery

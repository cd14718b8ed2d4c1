#include "imagery/imagery.h"

#include "context/app_context.h"
#include "imagery/do_image.h"
#include "imagery/image_window.h"

namespace imagery {

void registerCommands(context::AppContext& ctx)
{
    context::Commands& c = ctx.commands();
    c.add(QStringLiteral("image:fetch"), [&ctx] { do_image(ctx); });
    c.add(QStringLiteral("image:fetch-animated"), [&ctx] {
        TfrmImage& w = imageWindow(ctx);
        w.clearGif();
        w.setAnimate(true);
        do_image(ctx);
    });
    c.add(QStringLiteral("image:show"), [&ctx] { show_image_file(ctx); });
    c.add(QStringLiteral("image:delete-local"), [&ctx] { delete_local_image(ctx); });
}

} // namespace imagery

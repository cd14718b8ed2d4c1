/*
 * Turns a user cam slot into an image fetch: mnuUserCamClick reads the slot's address from the
 * settings, and do_user_cam rejects addresses under ten characters or with no picture type in
 * them, then passes do_image a request whose local file is named by that type. showUserCamEntry
 * keeps a slot's menu entry in step with its address.
 */
#include "imagery/user_cams.h"

#include "context/app_context.h"
#include "imagery/do_image.h"
#include "platform/dialogs.h"
#include "settings/settings_store.h"

#include <QAction>

namespace imagery
{

QString userCamSetting(int slot)
{
    return QStringLiteral("usercam%1").arg(slot);
}

bool userCamSlotFree(const QString& value)
{
    return value == settings::kAbsent || value.isEmpty();
}

QString userCamLocalFile(const QString& address)
{
    const QString upper = address.toUpper();
    // The search starts at index 1 and the types are tried in order, so "cam.gif?x.jpg" gives
    // "usercam.GIF".
    for (const char* type : {".GIF", ".JPG", ".JPEG", ".BMP"})
        if (upper.indexOf(QLatin1String(type), 1) >= 1)
            return QStringLiteral("usercam") + QLatin1String(type);
    return {};
}

void showUserCamEntry(context::AppContext& ctx, int slot, const QString& address)
{
    if (QAction* entry = ctx.menus().action(QStringLiteral("mnuUserCam%1").arg(slot))) {
        entry->setText(address);
        // An empty address hides the entry but still sets its caption.
        entry->setVisible(!address.isEmpty());
    }
}

void do_user_cam(context::AppContext& ctx, const QString& address)
{
    // An empty address is refused here too, before the type search.
    if (address.size() < 10) {
        ctx.dialogs().message(QStringLiteral("Sorry, invalid INI value found."));
        return;
    }
    const QString local = userCamLocalFile(address);
    if (local.isEmpty()) {
        ctx.dialogs().beep();
        ctx.dialogs().message(QStringLiteral("Error - invalid file type in UserCam logic."));
        return;
    }
    ImageRequest request;
    request.url = address;
    request.title = QStringLiteral("Skyglass - Web Cam -") + address;
    request.file = local;
    request.target = windowTarget(ctx);
    do_image(ctx, request);
}

void mnuUserCamClick(context::AppContext& ctx, int slot)
{
    do_user_cam(ctx, ctx.readSetting(QStringLiteral("Settings"), userCamSetting(slot)));
}

} // namespace imagery

#pragma once
// User web cams: five addresses in the settings ("usercam1".."usercam5"), mirrored by the
// hidden menu entries mnuUserCam1..5 at the end of the Weather Cams menu.

#include <QString>

namespace context
{
class AppContext;
}

namespace imagery
{

constexpr int kUserCamSlots = 5;

// The setting name of slot n (1 to 5).
QString userCamSetting(int slot);
// A slot is free when it is absent ("n/a") or empty.
bool userCamSlotFree(const QString& value);
// The local file name for a cam address by the picture type found in it at its second
// character or later (".GIF" first); empty when none is found.
QString userCamLocalFile(const QString& address);
// The menu entry of slot n: captioned with the address and visible, or hidden without caption.
void showUserCamEntry(context::AppContext& ctx, int slot, const QString& address);

// Fetches a cam's address through do_image, as the cam's local file.
void do_user_cam(context::AppContext& ctx, const QString& address);
// Menu entry n selected: reads slot n and runs do_user_cam.
void mnuUserCamClick(context::AppContext& ctx, int slot);

} // namespace imagery

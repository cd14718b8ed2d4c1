#pragma once
// The commands of the version check and the usage counter.

#include <QString>

#include <functional>

namespace context
{
class AppContext;
}

namespace reference
{

// "version:check" (Help, "Check for &Update") and "usage:counter" (run at the start of every
// conditions request and at the end of the location chooser's OK). `currentVersion` gives
// the about box's version label, the version the check compares with.
void registerMaintenanceCommands(context::AppContext& ctx, std::function<QString()> currentVersion);

} // namespace reference

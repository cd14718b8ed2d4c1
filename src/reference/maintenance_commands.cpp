/*
 * Binds the usage-counter and version-check commands to their functions. The version closure owns
 * the moved currentVersion getter and calls it each time the command runs.
 */
#include "reference/maintenance_commands.h"

#include "context/app_context.h"
#include "reference/usage_counter.h"
#include "reference/version_check.h"

namespace reference
{

void registerMaintenanceCommands(context::AppContext& ctx, std::function<QString()> currentVersion)
{
    ctx.commands().add(context::cmd::kUsageCounter, [&ctx] { usage_counter(ctx); });
    ctx.commands().add(context::cmd::kVersionCheck,
                       [&ctx, currentVersion = std::move(currentVersion)] {
                           // An empty getter gives an empty current version.
                           CheckforUpdate1Click(ctx, currentVersion ? currentVersion() : QString());
                       });
}

} // namespace reference

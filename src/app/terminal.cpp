/*
 * Helpers shared by the terminal modes: lines go to standard error as UTF-8, the backing service
 * starts before any --endpoints override is loaded, and a proxy setting that fails to convert is
 * printed while the run goes on.
 */
#include "app/terminal.h"

#include "app/backing_service.h"
#include "app/command_line.h"
#include "context/app_context.h"
#include "net/endpoints.h"
#include "net/http_client.h"
#include "net/proxy_settings.h"
#include "settings/settings_store.h"

#include <cstdio>

namespace app
{

void printErr(const QString& text)
{
    std::fprintf(stderr, "%s\n", text.toUtf8().constData());
}

bool loadEndpointsOption(const CommandLine& cmd, BackingService& service)
{
    // An empty string means success; a start failure returns before the override file is tried.
    if (const QString error = service.start(cmd); !error.isEmpty()) {
        printErr(error);
        return false;
    }
    if (cmd.endpointsFile.isEmpty()) return true;
    const QString error = net::Endpoints::instance().loadOverride(cmd.endpointsFile);
    if (error.isEmpty()) return true;
    printErr(error);
    return false;
}

void applyProxySettings(context::AppContext& ctx)
{
    try {
        net::process_proxy_info(ctx.client());
    } catch (const settings::ConversionError& e) {
        printErr(e.message);
    }
}

QString errorLine(const net::HttpError& e)
{
    // Without socket text the message stands alone, with no empty parentheses.
    return e.socketText.isEmpty() ? e.message
                                  : e.message + QStringLiteral(" (") + e.socketText + ')';
}

} // namespace app

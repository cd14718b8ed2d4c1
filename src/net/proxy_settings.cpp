/*
 * Copies the stored proxy settings onto an HTTP client. With the proxy switch off, it empties the
 * client's proxy host, port and credentials. Otherwise it applies each of the four stored values
 * that is present and leaves the rest as they were.
 */
#include "net/proxy_settings.h"

#include "net/http_client.h"
#include "settings/settings_store.h"

namespace net
{

void process_proxy_info(THttpClient& client)
{
    using settings::kAbsent;
    using settings::read_setting;
    if (!settings::read_flag("Settings", "ProxyUse")) {
        // A proxy switched off stops being used at once, and its credentials go with it.
        client.Proxy.clear();
        client.ProxyPort = 0;
        client.HeaderInfo.UserId.clear();
        client.HeaderInfo.Password.clear();
        return;
    }
    const QString host = read_setting("Settings", "Proxy");
    if (host != kAbsent) client.Proxy = host;
    const QString user = read_setting("Settings", "ProxyUserid");
    if (user != kAbsent) client.HeaderInfo.UserId = user;
    const QString pass = read_setting("Settings", "ProxyPass");
    if (pass != kAbsent) client.HeaderInfo.Password = pass;
    const QString port = read_setting("Settings", "ProxyPort");
    // The port is converted last, so any failure in toInt comes after the host, user id and
    // password have already been set on the client.
    if (port != kAbsent) client.ProxyPort = settings::toInt(port);
}

} // namespace net

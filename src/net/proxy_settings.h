#pragma once
// Hands the stored proxy settings to an HTTP client.

namespace net
{

class THttpClient;

// When "ProxyUse" is "y": "Proxy" becomes the client's proxy host, "ProxyPort" its proxy port,
// "ProxyUserid" and "ProxyPass" the user id and password of its request header information,
// each only when stored. Otherwise the client's proxy host, port, user id and password are
// emptied, so a proxy switched off is no longer used from then on. A "ProxyPort" that is not a
// number throws settings::ConversionError after the host has been applied.
void process_proxy_info(THttpClient& client);

} // namespace net

#pragma once
// What every terminal mode shares: printing to standard error, the --endpoints file and the
// stored proxy settings applied to the context's client, and the text of a client error.

#include <QString>

namespace context
{
class AppContext;
}
namespace net
{
struct HttpError;
}

namespace app
{

struct CommandLine;

void printErr(const QString& text);
class BackingService;
// Points the parties where the command line says: at the server of --demo or --live, started
// into `service`, then at the file of --endpoints, if one was given. False (the error printed)
// when either cannot be used.
bool loadEndpointsOption(const CommandLine& cmd, BackingService& service);
// The stored proxy settings on the context's client; a stored value that does not convert is
// printed and the run goes on without it.
void applyProxySettings(context::AppContext& ctx);
// A client error as one line: "Connection Failed (10061:Connection refused)".
QString errorLine(const net::HttpError& e);

} // namespace app

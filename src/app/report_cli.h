#pragma once
// skyglass --report and --warnings: the forecast window's report and the warnings check, run
// without a window for scripts. Both first run the conditions request for the location, as a
// click on that preset would (without adding a preset).

#include "app/command_line.h"

namespace app
{

// --report KIND --location KEY: prints the forecast window's caption, then its text.
// Exit status: 0 the report ran to its end, 1 the client raised an error, 3 KEY cannot be
// resolved, 64 an unknown KIND.
int runReportCommand(const CommandLine& cmd, int argc, char* argv[]);

// --warnings KEY: prints each text the check puts in the status panel, one per line.
// Exit status: 0 no alert, 4 the alert was raised, 1 the client raised an error, 3 KEY cannot
// be resolved.
int runWarningsCommand(const CommandLine& cmd, int argc, char* argv[]);

} // namespace app

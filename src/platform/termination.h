#pragma once
// SIGTERM, SIGINT and SIGHUP (a logout, Ctrl+C in a terminal) end the program the way its
// own Exit command does, so the window position is stored and the tray icon removed.

#include <functional>

namespace platform
{

// Runs `onSignal` on the GUI thread, from the event loop, when one of the signals arrives. The
// signals are unblocked on the calling thread, so one sent before the call arrives now. Note that
// "from the event loop" may mean before QApplication::exec(): showing a splash window processes
// events.
void handleTerminationSignals(std::function<void()> onSignal);

} // namespace platform

#pragma once
// The usage counter: once per run the maker's web server is asked for its counter file, so
// that it can count the program's uses. The reply is never read.

namespace context
{
class AppContext;
}

namespace reference
{

inline constexpr const char* kCounterPath = "/assets/SkyglassCount.txt";

// Asks for the counter file when this run has not asked yet (counter_done), then, whether
// or not it asked, sets the client back to a 90000 ms time-out and report level 2 (and both
// file modes off). The request is a courtesy to the maker: it is quiet (no status texts, no
// message box) and a failure of any kind (unknown host, refused, timed out, aborted) only
// ends the request itself, after at most its own 12000 ms time-out. It is not tried again.
void usage_counter(context::AppContext& ctx);

} // namespace reference

#pragma once
// The version check: the maker's web server keeps a version file; "Check for &Update" reads
// the latest version from it and tells the user whether theirs is older.

#include <QByteArray>
#include <QString>

namespace context
{
class AppContext;
}

namespace reference
{

inline constexpr const char* kVersionPath = "/assets/skyglassvs.txt";
inline constexpr const char* kVersionMarker = "Version#";

// The latest version a version file names: the dotted number right after the first
// "Version#" ("1.40.2.6", "1.40.10.0"), past any blanks and a "v"; empty when the marker is missing
// or no version follows it.
QString latestVersion(const QByteArray& versionFile);

// Compares two dotted versions part by part as numbers, so that 1.40.10.0 is newer than
// 1.40.2.6; a missing part counts as 0. Negative, zero or positive as `a` is older, the
// same or newer.
int compareVersions(const QString& a, const QString& b);

// The message the check shows for a version file (empty `versionFile` for a failed
// retrieval) and the current version:
// "Your version is the most current (...). The latest version is ...."
// "You are using an older version (...). The latest version is ...."
// "Error retrieving version #.  Please try again later."
QString versionMessage(const QByteArray& versionFile, const QString& current);

// CheckforUpdate1Click: fetches the version file with the one client, shows the message,
// then "Thank you for using Skyglass..." in the status panel. A look-up or connection failure
// is shown in the error box and ends the check.
void CheckforUpdate1Click(context::AppContext& ctx, const QString& current);

} // namespace reference

#pragma once
// Where Skyglass keeps its files, following the XDG base directories.

#include <QString>

namespace platform
{

// ${XDG_CONFIG_HOME:-$HOME/.config}/Skyglass: the settings file and the user endpoints file.
QString configDir();
// ${XDG_DATA_HOME:-$HOME/.local/share}/Skyglass: the wallpaper bitmap.
QString dataDir();
// ${XDG_CACHE_HOME:-$HOME/.cache}/Skyglass: the working directory for every download.
QString cacheDir();
// The cache directory, created when missing; a file name given as a bare name lives there.
QString workingDir();
// Reduces a name built from downloaded text to a safe bare file name inside workingDir().
QString workingFile(const QString& name);

} // namespace platform

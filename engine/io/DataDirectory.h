#pragma once
#include <string>

namespace gs {

// The folder for saves and preferences: the one given (--data-dir), else the user's data folder
// from SDL's pref path ("~/.local/share/Gutshot/Gutshot/" on Linux). Created if missing.
// Returns an empty text when no folder can be had.
std::string resolveDataDirectory(const std::string& requested);

}  // namespace gs

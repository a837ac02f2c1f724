/*
 * Settles on one folder and makes sure it exists; a requested folder that cannot be created is an
 * error, with no second try at SDL's.
 */
#include "engine/io/DataDirectory.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/io/Files.h"

namespace gs {

std::string resolveDataDirectory(const std::string& requested) {
  std::string dir = requested;
  if (dir.empty()) {
    // SDL allocates this text, so it is copied and then given to SDL_free.
    char* pref = SDL_GetPrefPath("Gutshot", "Gutshot");
    if (pref) {
      dir = pref;
      SDL_free(pref);
    }
  }
  if (dir.empty()) {
    Log::error("DataDirectory: no data folder is available; saves are kept in memory only");
    return {};
  }
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  if (!files::createDirectories(dir)) {
    Log::error(str("DataDirectory: cannot create ", dir));
    return {};
  }
  return dir;
}

}  // namespace gs

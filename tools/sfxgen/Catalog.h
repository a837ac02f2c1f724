#pragma once
// The list of every clip: its resource name under "Audio/", what the game uses it for, and its maker.
#include <vector>

#include "tools/sfxgen/Sound.h"

namespace gs::sfx {

enum class Kind { Music, Ambience, Effect };

struct Entry {
  const char* name;  // file name without ".wav"
  Kind kind;
  const char* use;
  Sound (*make)();
};

const std::vector<Entry>& catalog();

}  // namespace gs::sfx

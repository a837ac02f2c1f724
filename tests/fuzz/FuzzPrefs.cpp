// The preference file: read from disk as found, then written back with the input as a text
// preference (bytes that are not UTF-8 included).
#include "engine/io/Files.h"
#include "engine/io/PlayerPrefs.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  gs::fuzz::quiet();
  const std::string path = gs::files::join(gs::fuzz::scratchFolder(), gs::PlayerPrefs::kFileName);
  const std::string input = gs::fuzz::text(data, size);
  gs::files::writeAtomic(path, input);
  gs::PlayerPrefs prefs(path);
  (void)prefs.getInt("music", 1);
  (void)prefs.getString("name");
  prefs.setString("fuzz", input);
  prefs.setInt("count", prefs.getInt("count") + (prefs.getInt("count") < 1000 ? 1 : 0));
  prefs.save();
  return 0;
}

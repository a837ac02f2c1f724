// Preferences from outside and from players: a broken file is kept aside, a wrong value loses
// only itself, and no text (valid UTF-8 or not) can make the write fail.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/PlayerPrefs.h"
#include "tests/support/TestSupport.h"

namespace {
using gs::test::TempDir;

// Feeds damaged or odd preference files to gs::PlayerPrefs and checks what survives, what is
// logged and what is left on disk. The first test plants each file before it builds the store,
// because warnings and values are expected as soon as the constructor returns. The second goes the
// other way, from the setters through save() into a second store on the same path. The disk check
// looks for a name beginning with "prefs.json.", so prefs.json itself, which lacks the last dot,
// does not count.
bool keptAside(const TempDir& dir) {
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    if (e.path().filename().string().rfind("prefs.json.", 0) == 0) return true;
  return false;
}

TEST(PrefsFile, ABrokenFileIsKeptAsideAndAWrongValueLosesOnlyItself) {
  struct Case {
    const char* file;
    bool aside;          // the whole file is unreadable
    const char* says;    // a piece of the warning
    int music;           // ints "music" afterwards
  };
  const Case cases[] = {
      {R"({"ints": {"music": 1e400}})", true, "number overflow", 0},
      {R"({"ints": {"music": 5}, "strings": {"name": "a")", true, "cannot be read (parse error at line 1", 0},
      {R"([1, 2])", true, "not a JSON object", 0},
      {R"({"ints": {"music": 5, "volume": 1e30}})", false, "ints \"volume\": 1e+30 is out of range", 5},
      {R"({"ints": {"music": 5, "volume": 99999999999}})", false, "ints \"volume\": 99999999999 is out of range", 5},
      {R"({"ints": {"music": 5, "volume": 2.5}})", false, "ints \"volume\" must be a whole number", 5},
      {R"({"ints": {"music": 5, "volume": "loud"}})", false, "must be a whole number, not a string", 5},
      {R"({"ints": {"music": 5}, "strings": {"name": 7}})", false, "strings \"name\" is an integer", 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    TempDir dir;
    ASSERT_TRUE(gs::files::writeAtomic(dir.file("prefs.json"), c.file));
    // The capture has to exist before the store is built, or the warnings from loading would be
    // missed.
    gs::LogCapture log;
    gs::PlayerPrefs prefs(dir.file("prefs.json"));
    EXPECT_TRUE(log.contains(c.says)) << (log.lines().empty() ? std::string("(no log)") : log.lines()[0].text);
    EXPECT_TRUE(log.contains(dir.file("prefs.json")));
    EXPECT_EQ(keptAside(dir), c.aside);
    EXPECT_EQ(prefs.getInt("music", 0), c.music);
    // In the rows that have a "volume" it is the wrong value, so it must be absent even where
    // "music" keeps its 5.
    EXPECT_FALSE(prefs.hasKey("volume"));
  }
}

TEST(PrefsFile, TextThatIsNotUtf8IsWrittenAsReplacementCharacters) {
  TempDir dir;
  {
    gs::PlayerPrefs prefs(dir.file("prefs.json"));
    // The literal is split because "\xfee" would read the e as one more hex digit. Each of the two
    // bad bytes becomes its own EF BF BD.
    prefs.setString("name", std::string("Zo\xff\xfe" "e"));
    // C3 opens a two-byte sequence that never ends; keys are repaired like values, so the lookup
    // below needs the repaired key.
    prefs.setString(std::string("k\xc3"), "v");
    EXPECT_TRUE(prefs.save());
  }
  gs::PlayerPrefs again(dir.file("prefs.json"));
  EXPECT_EQ(again.getString("name"), "Zo\xef\xbf\xbd\xef\xbf\xbd" "e");
  EXPECT_EQ(again.getString("k\xef\xbf\xbd"), "v");
}

}  // namespace

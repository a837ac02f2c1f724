// Input scripts from outside: every wrong field is refused with a message naming the file, the
// event and the field, nothing is half loaded, and the program ends with status 2.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "tests/support/TestSupport.h"

namespace {

// Feeds broken input scripts to the loader and checks that each is refused as a whole with a
// single error line that says where the fault is. The table pairs a script with a piece of its
// expected message, and one loop runs every row in an engine of its own. A valid script is loaded
// as a counter-check, so the refusals cannot come from a loader that rejects everything. The last
// test starts the whole program on bad files and expects it to report the path and end with status
// 2.
struct BadScript {
  const char* script;
  const char* says;  // a piece of the error
};

// Events are numbered from zero, so a fault in the second one reads "event 1". Size limits bite at
// different stages: 1e400 does not fit a double and fails as bad JSON, while 1e39 parses but is
// beyond a float, and 40000 is beyond the 16-bit axis limit of 32767. The unclosed object has 23
// characters, so its error is at column 24.
const BadScript kBadScripts[] = {
    {R"({"events":[{"frame":1,"type":3}]})", "event 0 \"type\" must be a string, not an integer"},
    {R"({"events":[{"frame":"1"}]})", "event 0 \"frame\" must be a whole number, not a string"},
    {R"({"events":[{"frame":1.5}]})", "event 0 \"frame\" must be a whole number, not 1.5"},
    {R"({"events":[{"frame":1e30}]})", "event 0 \"frame\": 1e+30 is out of range"},
    {R"({"events":[{"frame":-3}]})", "event 0 \"frame\": -3 is out of range"},
    {R"({"events":[{"frame":1e400}]})", "is not JSON: line 1, column"},
    {R"({"events":[{"time":1e300}]})", "event 0 \"time\": 1e+300 is out of range"},
    {R"({"events":[{"time":-1}]})", "event 0 \"time\" must not be negative"},
    {R"({"events":[{"frame":1},{"frame":2,"finger":1e10}]})", "event 1 \"finger\": 10000000000.0 is out of range"},
    {R"({"events":[{"frame":1,"finger":true}]})", "event 0 \"finger\" must be a whole number, not a boolean"},
    {R"({"events":[{"frame":1,"x":"left"}]})", "event 0 \"x\" must be a number, not a string"},
    {R"({"events":[{"frame":1,"nx":1e39}]})", "event 0 \"nx\": 1e+39 is out of range"},
    {R"({"events":[{"frame":1,"type":"keypress","key":7}]})", "event 0 \"key\" must be a string, not an integer"},
    {R"({"events":[{"frame":1,"type":"keypress","key":"NoSuchKey"}]})", "unknown key \"NoSuchKey\""},
    {R"({"events":[{"frame":1,"type":"wave"}]})", "unknown type \"wave\""},
    {R"({"events":[{"frame":1,"type":"wheel","steps":1.5}]})", "event 0 \"steps\" must be a whole number, not 1.5"},
    {R"({"events":[{"frame":1,"type":"pad","axes":[0,0,0]}]})", "event 0 \"axes\" must be an array of 6 numbers"},
    {R"({"events":[{"frame":1,"type":"pad","axes":[0,0,0,0,0,40000]}]})", "event 0 \"axes\" 5: 40000 is out of range"},
    {R"({"events":[{"frame":1,"type":"pad","buttons":-1}]})", "event 0 \"buttons\": -1 is out of range"},
    {R"({"events":[{"frame":1,"type":"pad","connected":1}]})", "event 0 \"connected\" must be true or false, not an integer"},
    {R"({"events":[{"type":"tap"}]})", "event 0 needs \"frame\" or \"time\""},
    {R"({"events":[7]})", "event 0 must be an object, not an integer"},
    {R"({"events":{"frame":1}})", "needs an array of events, not an object"},
    {R"("tap")", "needs an array of events, not a string"},
    {R"({"events":[{"frame":1}])", "is not JSON: parse error at line 1, column 24"},
    {"", "is not JSON"},
};

TEST(InputScript, EveryBadFieldIsRefusedNamingTheFileEventAndField) {
  for (const auto& c : kBadScripts) {
    SCOPED_TRACE(c.script);
    // A new engine for each row, so steps from an earlier script cannot affect the pending count.
    gs::test::HeadlessEngine h;
    auto& in = h.engine.system<gs::Input>();
    // Made after the engine and the input system, so their own start-up lines do not count towards
    // the single line expected below.
    gs::LogCapture log;
    // Good events before the bad one are not kept either.
    EXPECT_FALSE(in.loadScript(c.script, "s.json"));
    EXPECT_EQ(in.pendingScriptSteps(), 0u);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, gs::LogLevel::Error);
    EXPECT_NE(log.lines()[0].text.find("s.json"), std::string::npos) << log.lines()[0].text;
    EXPECT_NE(log.lines()[0].text.find(c.says), std::string::npos) << log.lines()[0].text;
  }
}

TEST(InputScript, AGoodScriptStillLoadsEveryField) {
  gs::test::HeadlessEngine h;
  auto& in = h.engine.system<gs::Input>();
  // Mixes frame and time triggers, and pixel positions with the fractional nx and ny. Each event
  // counts as one pending step, including the keypress.
  ASSERT_TRUE(in.loadScript(R"({"events":[{"frame":2,"type":"down","finger":1,"x":10.5,"y":20},
      {"time":0.5,"type":"keypress","key":"Space"},{"frame":3,"type":"up","finger":1,"nx":0.5,"ny":0.25}]})"));
  EXPECT_EQ(in.pendingScriptSteps(), 3u);
}

TEST(InputScript, TheProgramEndsWithStatusTwoOnABadScript) {
  // Three ways to fail: a field of the wrong type, a number too large to parse, and text cut off
  // in the middle.
  for (const char* script : {R"({"events":[{"frame":1,"type":3}]})", R"({"events":[{"frame":1e400}]})", "[{"}) {
    SCOPED_TRACE(script);
    gs::test::TempDir dir;
    // The temporary stream is destroyed at the end of the statement, so the file is flushed and
    // closed before the application reads it.
    std::ofstream(dir.file("s.json")) << script;
    gs::AppOptions o;
    o.headless = true;
    // A bound on the run: if the script were wrongly accepted, the program would still end.
    o.frames = 3;
    o.width = 64;
    o.height = 64;
    o.dataDir = dir.path();
    o.inputFile = dir.file("s.json");
    // Has to exist before the application, whose constructor already loads the script.
    gs::LogCapture log;
    gs::Application app(o);
    EXPECT_FALSE(app.ok());
    // Calling run after a failed start is allowed and gives the exit status.
    EXPECT_EQ(app.run(), 2);
    EXPECT_TRUE(log.contains(dir.file("s.json")));
  }
}

}  // namespace

// Clip and controller files from outside: a wrong type, a missing field or a number out of
// range is refused with an error naming the element and the field, never an exception.
#include <gtest/gtest.h>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"

namespace {

// One row of a table: text that must be refused, and a fragment that has to turn up in the error.
// Matching a fragment lets the rest of the wording change without touching the row.
struct BadJson {
  const char* json;
  const char* says;  // a piece of the error
};

// Numbers are refused at two stages. 1e39 is a valid double but lies above the largest float,
// about 3.4e38, so it is reported as out of range for its field. 1e400 does not fit a double
// either and is reported as invalid JSON, with a position in place of a field. An event's int has
// two limits of its own: 1e30 is too large, and 2.5 is not whole.
TEST(ClipJson, EveryBadFieldIsRefusedNamingIt) {
  const BadJson cases[] = {
      {R"({"length": "long"})", "clip \"c\" length must be a number, not a string"},
      {R"({"length": 1e39})", "clip \"c\" length: 1e+39 is out of range"},
      {R"({"length": 1e400})", "not valid JSON: line 1, column"},
      {R"({"loop": 1})", "clip \"c\" loop must be true or false, not an integer"},
      {R"({"name": 5})", "clip \"c\" \"name\" must be a string, not an integer"},
      {R"({"curves": {"path": "leg"}})", "\"curves\" must be an array, not an object"},
      {R"({"curves": [7]})", "curve 0 must be an object, not an integer"},
      {R"({"curves": [{"property": "localEulerAngles.z"}]})", "curve 0: \"keys\" is missing"},
      {R"({"curves": [{"property": 3, "keys": []}]})", "curve 0 \"property\" must be a string"},
      {R"({"curves": [{"property": "localEulerAngles.z", "keys": [[0, "x"]]}]})", "curve 0 key value must be a number"},
      {R"({"curves": [{"property": "localEulerAngles.z", "keys": [[0, 1e300]]}]})", "key value: 1e+300 is out of range"},
      {R"({"curves": [{"property": "localEulerAngles.z", "keys": [[0, 1]], "interpolation": 2}]})",
       "\"interpolation\" must be a string"},
      {R"({"sprites": [{"keys": [[0, 5]]}]})", "a key is [time, \"sprite path\"]"},
      {R"({"sprites": [{"path": [], "keys": []}]})", "sprite track 0 \"path\" must be a string, not an array"},
      {R"({"events": [{"function": "f"}]})", "event 0: \"time\" is missing"},
      {R"({"events": [{"time": 0, "function": 1}]})", "event 0 function must be a string, not an integer"},
      {R"({"events": [{"time": 0, "function": "f", "int": 1e30}]})", "event 0 int: 1e+30 is out of range"},
      {R"({"events": [{"time": 0, "function": "f", "int": 2.5}]})", "event 0 int must be a whole number, not 2.5"},
      {R"({"events": [{"time": 0, "function": "f", "string": 3}]})", "\"string\" must be a string, not an integer"},
      {R"([1, 2])", "clip \"c\" must be an object"},
  };
  for (const auto& c : cases) {
    // Puts the row's text into a failure message, since the rows share the same two checks.
    SCOPED_TRACE(c.json);
    // Declared inside the loop so that text left by the row before cannot satisfy the search
    // below.
    std::string error;
    // The "c" passed here is the clip name that the messages quote, even in the row whose own
    // "name" is of the wrong type.
    EXPECT_EQ(gs::AnimationClip::fromJson(c.json, "c", &error), nullptr);
    // npos means the fragment was not found; the full error is then printed for comparison.
    EXPECT_NE(error.find(c.says), std::string::npos) << "error was: " << error;
  }
}

// Faults deep in the tree need valid surroundings: a row about a transition also supplies a state
// "a", or the error could be about something else. The row with an inline clip of length 1e39
// checks that a clip's own error comes out through the controller. The last row puts 1e400 beside
// a valid layer, to show that the parser refuses such a number before the contents count.
TEST(ControllerJson, EveryBadFieldIsRefusedNamingIt) {
  const BadJson cases[] = {
      {R"({})", "the controller: \"layers\" is missing"},
      {R"({"layers": [{"states": [{"name": 1}]}]})", "state name must be a string, not an integer"},
      {R"({"layers": [{"states": [{}]}]})", "layer \"Layer0\" state: \"name\" is missing"},
      {R"({"layers": [7]})", "layer 0 must be an object, not an integer"},
      {R"({"layers": [{"weight": "heavy", "states": [{"name": "a"}]}]})", "\"weight\" must be a number, not a string"},
      {R"({"layers": [{"weight": 1e300, "states": [{"name": "a"}]}]})", "\"weight\": 1e+300 is out of range"},
      {R"({"layers": [{"states": [{"name": "a", "speed": true}]}]})", "\"speed\" must be a number, not a boolean"},
      {R"({"layers": [{"states": [{"name": "a"}], "defaultState": 0}]})", "defaultState must be a string"},
      {R"({"parameters": {"name": "p"}, "layers": [{"states": [{"name": "a"}]}]})", "\"parameters\" must be an array"},
      {R"({"parameters": [{"name": "p"}], "layers": [{"states": [{"name": "a"}]}]})", "parameter 0: \"type\" is missing"},
      {R"({"parameters": [{"name": "p", "type": "float", "default": "x"}], "layers": [{"states": [{"name": "a"}]}]})",
       "parameter 0 default must be a number, not a string"},
      {R"({"parameters": [{"name": "p", "type": "float", "default": 1e39}], "layers": [{"states": [{"name": "a"}]}]})",
       "parameter 0 default: 1e+39 is out of range"},
      {R"({"layers": [{"states": [{"name": "a"}], "transitions": [{"to": 3, "exitTime": 1}]}]})",
       "transition 0 to must be a string, not an integer"},
      {R"({"layers": [{"states": [{"name": "a"}], "transitions": [{"to": "a", "exitTime": "late"}]}]})",
       "transition 0 exitTime must be a number, not a string"},
      {R"({"layers": [{"states": [{"name": "a"}], "transitions": [{"to": "a", "exitTime": 1, "duration": 1e40}]}]})",
       "\"duration\": 1e+40 is out of range"},
      {R"({"layers": [{"states": [{"name": "a"}], "transitions": [{"to": "a", "exitTime": 1, "fixedDuration": 0}]}]})",
       "\"fixedDuration\" must be true or false, not an integer"},
      {R"({"layers": [{"states": [{"name": "a"}], "transitions": [{"to": "a", "conditions": [{"mode": "if"}]}]}]})",
       "transition 0 condition: \"parameter\" is missing"},
      {R"({"parameters": [{"name": "f", "type": "float"}], "layers": [{"states": [{"name": "a", "blend":
           {"parameter": "f", "children": [{"clip": {}, "threshold": "low"}]}}]}]})",
       "blend child threshold must be a number, not a string"},
      {R"({"parameters": [{"name": "f", "type": "float"}], "layers": [{"states": [{"name": "a", "blend":
           {"parameter": "f", "children": {}}}]}]})",
       "blend children must be an array, not an object"},
      {R"({"layers": [{"states": [{"name": "a", "clip": {"length": 1e39}}]}]})", "length: 1e+39 is out of range"},
      {R"({"layers": [{"states": [{"name": "a"}]}], "x": 1e400})", "not valid JSON: line 1, column"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    std::string error;
    // No resources are passed, so the rows that need a clip write it inline as an object.
    EXPECT_EQ(gs::AnimatorController::fromJson(c.json, "c", nullptr, &error), nullptr);
    EXPECT_NE(error.find(c.says), std::string::npos) << "error was: " << error;
  }
}

}  // namespace

// The rig reader the game and the art generator share: the shipped rigs read, and a rig that is
// wrong is refused with a message naming the file, the part and the field.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/template/RigFile.h"
#include "tests/support/TestSupport.h"

namespace gs::test {
namespace {

// Reads in binary so the parser gets the file's bytes unchanged. A file that can't be opened gives
// an empty string and no error here, so the caller learns of it only from parseRig.
std::string readSource(const std::string& file) {
  std::ifstream in(sourceDir() + "/" + file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(RigFile, TheShippedRigsRead) {
  for (const char* figure : {"man", "woman", "doctor", "player"}) {
    std::string error;
    // The second argument is the name put in front of messages, not the figure's name. The figure
    // checked below comes from the JSON itself.
    auto rig = parseRig(readSource(std::string("assets/rigs/") + figure + ".json"), figure, error);
    // Has to stop the test on failure, because the lines below dereference the rig.
    ASSERT_TRUE(rig) << error;
    EXPECT_EQ(rig->figure, figure);
    ASSERT_TRUE(rig->find("torso")) << figure;
    EXPECT_TRUE(rig->find("torso")->hasPicture);
    EXPECT_EQ(rig->find("torso")->layers.count("skin"), 1u) << figure;
  }
}

TEST(RigFile, AWrongRigIsRefusedWithWhereAndWhy) {
  struct Case {
    const char* json;
    const char* message;
  };
  // Some rules hang on other fields: a "size" calls for a "pivot", "layers" call for the part's
  // own "folder" even though the rig has one, and a parent must stand before its children in the
  // list. The order 1e30 is a valid JSON number but far beyond an int.
  const Case cases[] = {
      {"[", "rigs/x.json: not valid JSON"},
      {R"({"folder": "f/", "parts": []})", "rigs/x.json: the rig: \"figure\" is missing"},
      {R"({"figure": "x", "folder": "f/", "parts": [{"name": "torso"}]})",
       "rigs/x.json: part \"torso\": \"position\" is missing"},
      {R"({"figure": "x", "folder": "f/", "parts": [{"name": "torso", "position": [0, "up"]}]})",
       "part \"torso\": \"position\" must be [x, y]"},
      {R"({"figure": "x", "folder": "f/", "parts": [{"name": "torso", "position": [0, 0], "order": 1e30}]})",
       "part \"torso\": \"order\" must be a whole number in range"},
      {R"({"figure": "x", "folder": "f/", "parts": [{"name": "torso", "position": [0, 0], "size": [10, 10]}]})",
       "part \"torso\": \"pivot\" is missing"},
      {R"({"figure": "x", "folder": "f/", "parts": [{"name": "torso", "position": [0, 0], "layers": {"skin": {"slot": 1, "order": 2}}}]})",
       "part \"torso\": \"folder\" is missing"},
      {R"({"figure": "x", "folder": "f/", "parts": [{"name": "head", "parent": "torso", "position": [0, 0]}]})",
       "part \"head\" hangs on \"torso\", which comes later or is missing"},
      {R"({"figure": "x", "folder": "f/", "parts": [{"name": "a", "position": [0, 0]}, {"name": "a", "position": [0, 0]}]})",
       "part \"a\" is named twice"},
  };
  for (const Case& c : cases) {
    // Fresh for each case, so text left by an earlier one can't satisfy the search.
    std::string error;
    EXPECT_FALSE(parseRig(c.json, "rigs/x.json", error)) << c.json;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.json << "\n got: " << error;
  }
}

}  // namespace
}  // namespace gs::test

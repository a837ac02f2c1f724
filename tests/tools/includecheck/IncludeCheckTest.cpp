// The include check on small trees: a clean one, then one fault at a time.
#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

#include "tools/includecheck/IncludeCheck.h"

namespace fs = std::filesystem;
using includecheck::Folder;

namespace {

// A source tree of a few files in a fresh temporary folder, removed afterwards.
class Tree {
 public:
  // The folder's name joins the process id and the running test's name, so tests run side by side
  // do not share one. It needs a running test, and a test may hold only one Tree at a time: a
  // second would wipe the first one's files.
  Tree() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    mRoot = fs::temp_directory_path() /
            ("includecheck-" + std::to_string(getpid()) + "-" + info->name());
    fs::remove_all(mRoot);
    // A small engine, a game over it, and the tests beside them.
    write("engine/core/Log.h", "#pragma once\n#include <string>\n");
    // The first include is counted; the bare name is a same-folder include and is not.
    write("engine/core/Log.cpp", "#include \"engine/core/Log.h\"\n#include \"Log.h\"\n");
    // Spaces around the # are legal to the preprocessor, so the check has to see this include too.
    write("engine/render/Sprite.h", "#pragma once\n  #  include \"engine/core/Log.h\"\n");
    write("game/data/Data.h", "#pragma once\n#include \"engine/render/Sprite.h\"\n#include \"nlohmann/json.hpp\"\n");
    // gs_game_data declares gs_engine and not gs_core, so Log.h is allowed only because the group
    // leads on to it.
    write("game/data/Data.cpp", "#include \"game/data/Data.h\"\n#include \"engine/core/Log.h\"\n");
    write("game/main.cpp", "#include \"game/data/Data.h\"\n");
    write("tests/support/Kit.h", "#pragma once\n");
    // Each row gives the target, its folder, whether it is built, and what it depends on. Groups
    // have an empty folder. game/flow is marked as not built and has no files on disk, which must
    // not count as a problem.
    folders = {
        {"gs_core", "engine/core", true, {"SDL2::SDL2"}},
        {"gs_render", "engine/render", true, {"gs_core"}},
        {"gs_engine", "", true, {"gs_core", "gs_render"}},
        {"gs_game_data", "game/data", true, {"gs_engine", "nlohmann_json::nlohmann_json"}},
        {"gs_game_flow", "game/flow", false, {"gs_game_data"}},
        {"gs_game", "", true, {"gs_game_data", "gs_game_flow"}},
        {"gutshot", "game", true, {"gs_game"}},
    };
  }
  ~Tree() { fs::remove_all(mRoot); }

  // Replaces a file that already exists. The stream is a temporary, so the text is flushed and
  // closed by the end of the statement, before any check reads it.
  void write(const std::string& path, const std::string& text) {
    fs::create_directories((mRoot / path).parent_path());
    std::ofstream(mRoot / path) << text;
  }
  // The reference points into folders, so adding a folder may leave it dangling: look the target
  // up after the push_back and use it at once.
  Folder& folder(const std::string& target) {
    for (Folder& f : folders)
      if (f.target == target) return f;
    // A misspelt target stops the test here instead of leaving the table unspoiled.
    throw std::runtime_error("no folder " + target);
  }
  includecheck::Report check() const { return includecheck::check(mRoot, folders); }

  std::vector<Folder> folders;

 private:
  fs::path mRoot;
};

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  return out;
}

}  // namespace

TEST(IncludeCheck, ACleanTreePassesThroughDeclaredAndReachedTargets) {
  Tree tree;
  // Six includes count: one each in Log.cpp, Sprite.h, Data.h and main.cpp, and two in Data.cpp.
  const auto report = tree.check();
  EXPECT_TRUE(report.problems.empty()) << joined(report.problems);
  EXPECT_EQ(report.files, 6) << "tests/ belongs to no folder of the table and is not read";
  EXPECT_EQ(report.includes, 6) << "same-folder, library and angle includes are not the check's";
}

TEST(IncludeCheck, EachFaultIsNamedWithItsFileLineAndInclude) {
  struct Case {
    const char* what;
    std::function<void(Tree&)> spoil;
    std::vector<std::string> expected;
  };
  // The lines are compared whole and in order, and an empty list means the change must stay clean.
  // When gs_core gains gs_game_data, two cycles are listed, since gs_engine leads back to gs_core
  // both directly and through gs_render. gs_render is blamed as well, though it only reaches the
  // game through gs_core; the group gs_engine has no folder and is not.
  const std::vector<Case> cases = {
      {"the engine includes the game",
       [](Tree& t) { t.write("engine/render/Draw.cpp", "// draws\n\n#include \"game/data/Data.h\"\n"); },
       {"engine/render/Draw.cpp:3: includes game/data/Data.h which its target gs_render does not declare "
        "(game/data is gs_game_data)"}},
      {"a lower folder includes a higher one",
       [](Tree& t) { t.write("engine/core/Clock.h", "#include \"engine/render/Sprite.h\"\n"); },
       {"engine/core/Clock.h:1: includes engine/render/Sprite.h which its target gs_core does not declare "
        "(engine/render is gs_render)"}},
      {"two game folders declare each other",
       [](Tree& t) {
         // The include itself is declared by the next line, so the cycle is the only problem left
         // to report.
         t.write("game/platform/Track.cpp", "#include \"game/data/Data.h\"\n");
         t.folders.push_back({"gs_game_platform", "game/platform", true, {"gs_game_data"}});
         t.folder("gs_game_data").deps.push_back("gs_game_platform");
       },
       {"the targets depend on each other in a cycle: gs_game_data -> gs_game_platform -> gs_game_data"}},
      {"an engine folder declares a game folder",
       [](Tree& t) { t.folder("gs_core").deps.push_back("gs_game_data"); },
       {"the targets depend on each other in a cycle: gs_core -> gs_game_data -> gs_engine -> gs_core",
        "the targets depend on each other in a cycle: gs_core -> gs_game_data -> gs_engine -> gs_render -> gs_core",
        "gs_core (engine/core) depends on gs_game_data (game/data): the engine never depends on the game",
        "gs_render (engine/render) depends on gs_game_data (game/data): the engine never depends on the game"}},
      {"a folder with sources that no target declares",
       [](Tree& t) { t.write("engine/pool/Pool.h", "#pragma once\n"); },
       {"engine/pool/ holds sources (Pool.h) but no target declares the folder"}},
      {"a game file includes a test helper",
       [](Tree& t) { t.write("game/data/Save.cpp", "#include \"tests/support/Kit.h\"\n"); },
       {"game/data/Save.cpp:1: includes tests/support/Kit.h, whose folder is no target of engine/ or game/"}},
      {"a folder uses a declared folder that has no library yet (clean)",
       [](Tree& t) {
         // gs_game_flow is marked as not built, and depending on it is still no problem.
         t.folders.push_back({"gs_game_scenes", "game/scenes", true, {"gs_game_flow", "gs_game_data"}});
         t.write("game/scenes/Boot.cpp", "#include \"game/data/Data.h\"\n");
       },
       {}},
  };
  for (const Case& c : cases) {
    // A new tree for each case, so no change carries over into the next one.
    Tree tree;
    c.spoil(tree);
    const auto report = tree.check();
    EXPECT_EQ(report.problems, c.expected) << c.what << ":\n" << joined(report.problems);
  }
}

TEST(IncludeCheck, TheTableIsReadAsTheConfigureStepWritesIt) {
  std::vector<Folder> folders;
  std::string why;
  // Fields are parted by tabs and dependencies by semicolons. A dash stands for no folder, and the
  // last row ends in a tab with nothing after it, which must give an empty list and not one empty
  // name.
  ASSERT_TRUE(includecheck::readTable(
      "gs_core\tengine/core\tbuilt\tSDL2::SDL2\n"
      "gs_engine\t-\tbuilt\tgs_core;gs_render\n"
      "gs_game_flow\tgame/flow\tempty\t\n",
      folders, why))
      << why;
  ASSERT_EQ(folders.size(), 3u);
  EXPECT_EQ(folders[1].dir, "") << "a group has no folder";
  EXPECT_EQ(folders[1].deps, (std::vector<std::string>{"gs_core", "gs_render"}));
  EXPECT_FALSE(folders[2].built);
  EXPECT_TRUE(folders[2].deps.empty());

  // The second line has a space where the first tab belongs, so it cannot be split into its
  // fields. The message must give its number, counted from 1.
  EXPECT_FALSE(includecheck::readTable("gs_core\tengine/core\tbuilt\t\ngs_render engine/render\n", folders, why));
  EXPECT_NE(why.find("line 2"), std::string::npos) << why;
}

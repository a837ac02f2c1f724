#pragma once
// The shape of the source tree against what the build declares. Each folder of engine/ and
// game/ is one target with a list of dependencies; a file may include headers of its own folder
// and of the folders its target reaches through those dependencies, nothing else.
#include <filesystem>
#include <string>
#include <vector>

namespace includecheck {

struct Folder {
  std::string target;            // gs_render
  std::string dir;               // engine/render, relative to the source tree; empty for a group
  bool built = false;            // false while the folder has no sources
  std::vector<std::string> deps; // as declared; names that are not folders (SDL2::SDL2) are kept
};

// Reads the table gs_finish_modules() writes: target, folder or "-", built or empty, deps joined
// by ';', separated by tabs. On a malformed line, returns false and says which.
bool readTable(const std::string& text, std::vector<Folder>& out, std::string& why);

struct Report {
  std::vector<std::string> problems;  // one line each, "file:line: ..." where a line is at fault
  int files = 0;
  int includes = 0;
};

// Checks the tree under `root`: dependency cycles, the engine reaching the game, source files in
// folders no target declares, and every project include of every declared folder's files.
Report check(const std::filesystem::path& root, const std::vector<Folder>& folders);

}  // namespace includecheck

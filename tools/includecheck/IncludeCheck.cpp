/*
 * Compares the quoted includes of a source tree with the dependencies its build table declares.
 * readTable turns the table's text into Folder records; check builds a Graph over them, reports
 * cycles, engine folders that reach the game and undeclared folders with sources, and then reads
 * the files of the declared folders through checkFile. The Graph points into the caller's vector
 * of Folders and caches what a target reaches, so that vector must stay unchanged while check
 * runs. Problems gather as text in one Report, in the order of those passes.
 */
#include "tools/includecheck/IncludeCheck.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

namespace includecheck {
namespace {

namespace fs = std::filesystem;

// The engine is the lower layer: none of its folders may reach a folder of the game.
constexpr const char* kEngine = "engine";
constexpr const char* kGame = "game";

// An empty text gives no pieces at all.
std::vector<std::string> split(const std::string& text, char sep) {
  std::vector<std::string> out;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, sep)) out.push_back(part);
  // getline yields nothing after a final separator, so the last empty piece is added by hand. A
  // table row that ends in a tab because it has no deps still gets its fourth cell this way: "a
  // TAB b TAB built TAB" gives 4, not 3.
  if (!text.empty() && text.back() == sep) out.emplace_back();
  return out;
}

// Without a slash find gives npos, and substr then returns the whole name.
std::string topSegment(const std::string& path) { return path.substr(0, path.find('/')); }

bool isSourceFile(const fs::path& p) {
  static const std::set<std::string> kExtensions = {".h", ".hpp", ".cpp", ".cc", ".inl", ".ipp"};
  return kExtensions.count(p.extension().string()) > 0;
}

// The quoted name of an `#include "..."` line, or empty.
std::string quotedInclude(const std::string& line) {
  // Blanks are allowed before the '#', after it and before the quote. An include in angle brackets
  // fails the quote test below and comes back empty.
  size_t i = line.find_first_not_of(" \t");
  if (i == std::string::npos || line[i] != '#') return "";
  i = line.find_first_not_of(" \t", i + 1);
  if (i == std::string::npos || line.compare(i, 7, "include") != 0) return "";
  i = line.find_first_not_of(" \t", i + 7);
  if (i == std::string::npos || line[i] != '"') return "";
  size_t end = line.find('"', i + 1);
  if (end == std::string::npos) return "";
  return line.substr(i + 1, end - i - 1);
}

class Graph {
 public:
  // Keeps pointers to the elements of `folders`. A group has no dir and is found by target alone;
  // if two rows share a target or a dir, the later one wins.
  explicit Graph(const std::vector<Folder>& folders) {
    for (const Folder& f : folders) {
      mByTarget[f.target] = &f;
      if (!f.dir.empty()) mByDir[f.dir] = &f;
    }
  }

  const Folder* byDir(const std::string& dir) const {
    auto it = mByDir.find(dir);
    return it == mByDir.end() ? nullptr : it->second;
  }

  // The deps of `target` that are folders or groups of this table.
  std::vector<const Folder*> edges(const Folder& f) const {
    std::vector<const Folder*> out;
    for (const std::string& d : f.deps) {
      // A library name such as SDL2::SDL2 has no row in the table and is dropped here, so the
      // walks below see the project's own targets only.
      auto it = mByTarget.find(d);
      if (it != mByTarget.end()) out.push_back(it->second);
    }
    return out;
  }

  // Every target `f` reaches through its declared dependencies (itself excluded).
  const std::set<std::string>& reach(const Folder& f) {
    auto it = mReach.find(f.target);
    if (it != mReach.end()) return it->second;
    // The cache entry is made first and filled in place. References into a std::map survive later
    // inserts, so the returned set stays valid as long as the Graph.
    std::set<std::string>& out = mReach[f.target];
    std::vector<const Folder*> todo = edges(f);
    while (!todo.empty()) {
      const Folder* next = todo.back();
      todo.pop_back();
      // A target already in the set is not expanded again, which is what ends the walk when the
      // dependencies form a cycle.
      if (!out.insert(next->target).second) continue;
      for (const Folder* e : edges(*next)) todo.push_back(e);
    }
    // In a cycle a -> b -> a the walk comes back to its start and inserts it.
    out.erase(f.target);
    return out;
  }

  // Each cycle once, written "a -> b -> a".
  std::vector<std::string> cycles() const {
    std::vector<std::string> found;
    std::map<std::string, int> state;  // 1 on the path, 2 done
    std::vector<const Folder*> path;
    std::function<void(const Folder*)> visit = [&](const Folder* f) {
      state[f->target] = 1;
      path.push_back(f);
      for (const Folder* e : edges(*f)) {
        // A dependency that is still on the path closes a cycle. The text starts where that target
        // stands on the path: with a, b, c on it and an edge from c to b, it reads "b -> c -> b".
        if (state[e->target] == 1) {
          std::string text;
          bool on = false;
          for (const Folder* p : path) {
            on = on || p == e;
            if (on) text += p->target + " -> ";
          }
          found.push_back(text + e->target);
        } else if (state[e->target] == 0) {
          visit(e);
        }
      }
      path.pop_back();
      state[f->target] = 2;
    };
    // Starts from each target not yet visited, since a cycle need not be reachable from the first
    // one.
    for (const auto& [name, f] : mByTarget)
      if (state[name] == 0) visit(f);
    return found;
  }

 private:
  std::map<std::string, const Folder*> mByTarget;
  std::map<std::string, const Folder*> mByDir;
  std::map<std::string, std::set<std::string>> mReach;
};

void checkFile(const fs::path& root, const fs::path& file, const Folder& owner, Graph& graph, Report& report) {
  std::ifstream in(file);
  const std::string shown = fs::relative(file, root).generic_string();
  std::string line;
  int number = 0;
  ++report.files;
  while (std::getline(in, line)) {
    ++number;
    const std::string name = quotedInclude(line);
    // Only names rooted at a folder of the tree are the project's own; "Foo.h" beside the file
    // and library headers are not this check's business.
    if (name.find('/') == std::string::npos || !fs::is_directory(root / topSegment(name))) continue;
    ++report.includes;
    const std::string where = shown + ":" + std::to_string(number) + ": includes " + name;
    // The folder is matched whole: engine/a/b/X.h is looked up as engine/a/b and never falls back
    // to engine/a.
    const std::string dir = fs::path(name).parent_path().generic_string();
    if (dir == owner.dir) continue;
    const Folder* target = graph.byDir(dir);
    if (!target) {
      report.problems.push_back(where + ", whose folder is no target of " + kEngine + "/ or " + kGame + "/");
    } else if (!graph.reach(owner).count(target->target)) {
      report.problems.push_back(where + " which its target " + owner.target + " does not declare (" + dir +
                                " is " + target->target + ")");
    }
  }
}

}  // namespace

bool readTable(const std::string& text, std::vector<Folder>& out, std::string& why) {
  out.clear();
  int number = 0;
  // Empty lines are skipped but still counted, so the number in `why` fits the file. On failure
  // `out` keeps the rows read before the bad one.
  for (const std::string& line : split(text, '\n')) {
    ++number;
    if (line.empty()) continue;
    std::vector<std::string> cells = split(line, '\t');
    if (cells.size() != 4 || cells[0].empty() || (cells[2] != "built" && cells[2] != "empty")) {
      why = "line " + std::to_string(number) + " is not <target> TAB <folder> TAB built|empty TAB <deps>: " + line;
      return false;
    }
    Folder f;
    f.target = cells[0];
    f.dir = cells[1] == "-" ? "" : cells[1];
    f.built = cells[2] == "built";
    for (const std::string& d : split(cells[3], ';'))
      if (!d.empty()) f.deps.push_back(d);
    out.push_back(std::move(f));
  }
  return true;
}

Report check(const fs::path& root, const std::vector<Folder>& folders) {
  Report report;
  Graph graph(folders);

  for (const std::string& cycle : graph.cycles())
    report.problems.push_back("the targets depend on each other in a cycle: " + cycle);

  std::set<std::string> tops;
  for (const Folder& f : folders) {
    if (f.dir.empty()) continue;
    tops.insert(topSegment(f.dir));
    if (topSegment(f.dir) != kEngine) continue;
    // reach also passes through groups, so a game folder hidden behind a group is found. The inner
    // loop turns the reached name back into its Folder to learn the dir.
    for (const std::string& reached : graph.reach(f)) {
      for (const Folder& g : folders)
        if (g.target == reached && topSegment(g.dir) == kGame)
          report.problems.push_back(f.target + " (" + f.dir + ") depends on " + g.target + " (" + g.dir +
                                    "): the engine never depends on the game");
    }
  }

  // Sources in a folder nobody declares would be built by nobody, or worse, by hand.
  for (const std::string& top : tops) {
    // One report for each undeclared folder, naming the first source met there, however many it
    // holds.
    std::set<std::string> undeclared;
    std::error_code ec;
    // The error_code forms do not throw when a folder cannot be opened; the walk of that top
    // folder just ends.
    for (auto it = fs::recursive_directory_iterator(root / top, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
      if (!it->is_regular_file() || !isSourceFile(it->path())) continue;
      const std::string dir = fs::relative(it->path().parent_path(), root).generic_string();
      if (!graph.byDir(dir) && undeclared.insert(dir).second)
        report.problems.push_back(dir + "/ holds sources (" + it->path().filename().string() +
                                  ") but no target declares the folder");
    }
  }

  for (const Folder& f : folders) {
    // A declared folder that is not on disk is skipped. The listing below does not descend,
    // because a subfolder counts as a folder of its own.
    if (f.dir.empty() || !fs::is_directory(root / f.dir)) continue;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(root / f.dir))
      if (entry.is_regular_file() && isSourceFile(entry.path())) files.push_back(entry.path());
    // directory_iterator promises no order; sorting keeps the report the same from run to run.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) checkFile(root, file, f, graph, report);
  }
  return report;
}

}  // namespace includecheck

// sheetbake: bakes authored TSV sheets into the game's scrambled sheets.
//   sheetbake [--name SHEET] IN.tsv OUT        one sheet (SHEET defaults to IN's file name)
//   sheetbake --out-dir DIR IN.tsv...          the game's eight sheets into DIR/<Sheet>, after the
//                                              content checks; nothing is written when one fails
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/sheetbake/Content.h"
#include "tools/sheetbake/SheetBake.h"

namespace fs = std::filesystem;

namespace {
bool readFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  out = s.str();
  return true;
}

// Written beside the target and renamed, so a failed bake never leaves half a sheet.
bool writeFile(const std::string& path, const std::string& bytes) {
  std::error_code ec;
  fs::path target(path);
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  std::string tmp = path + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) return false;
  }
  fs::rename(tmp, target, ec);
  return !ec;
}

int bakeOne(const std::string& in, const std::string& out, std::string name) {
  if (name.empty()) name = fs::path(in).stem().string();
  std::string text, baked, error;
  if (!readFile(in, text)) {
    std::fprintf(stderr, "sheetbake: %s: cannot be read\n", in.c_str());
    return 1;
  }
  if (!sheetbake::bake(text, name, in, baked, error)) {
    std::fprintf(stderr, "sheetbake: %s\n", error.c_str());
    return 1;
  }
  if (!writeFile(out, baked)) {
    std::fprintf(stderr, "sheetbake: %s: cannot be written\n", out.c_str());
    return 1;
  }
  return 0;
}

// Reads and checks the whole set before writing any of it, so a build never ships half a fix.
int bakeSet(const std::string& outDir, const std::vector<std::string>& inputs) {
  std::vector<std::pair<std::string, std::string>> texts;
  for (const auto& in : inputs) {
    std::string text;
    if (!readFile(in, text)) {
      std::fprintf(stderr, "sheetbake: %s: cannot be read\n", in.c_str());
      return 1;
    }
    texts.emplace_back(in, std::move(text));
  }
  std::vector<sheetbake::SheetFile> files;
  std::vector<std::string> issues = sheetbake::checkTexts(texts, files);
  const size_t shown = 60;
  for (size_t i = 0; i < issues.size() && i < shown; ++i) std::fprintf(stderr, "sheetbake: %s\n", issues[i].c_str());
  if (issues.size() > shown) std::fprintf(stderr, "sheetbake: ... and %zu more\n", issues.size() - shown);
  if (!issues.empty()) return 1;
  std::vector<std::pair<std::string, std::string>> baked;
  for (const auto& f : files) {
    std::string bytes, error;
    if (!sheetbake::scramble(f.sheet, f.name, f.path, bytes, error)) {
      std::fprintf(stderr, "sheetbake: %s\n", error.c_str());
      return 1;
    }
    baked.emplace_back((fs::path(outDir) / f.name).string(), std::move(bytes));
  }
  for (const auto& [path, bytes] : baked) {
    if (!writeFile(path, bytes)) {
      std::fprintf(stderr, "sheetbake: %s: cannot be written\n", path.c_str());
      return 1;
    }
  }
  return 0;
}

void usage() {
  std::fputs("usage: sheetbake [--name SHEET] IN.tsv OUT\n"
             "       sheetbake --out-dir DIR IN.tsv...\n",
             stderr);
}
}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string name, outDir;
  std::vector<std::string> files;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--name" && i + 1 < args.size()) name = args[++i];
    else if (args[i] == "--out-dir" && i + 1 < args.size()) outDir = args[++i];
    else if (args[i] == "--help" || args[i] == "-h") return usage(), 0;
    else files.push_back(args[i]);
  }
  if (!outDir.empty()) {
    if (files.empty() || !name.empty()) return usage(), 2;
    return bakeSet(outDir, files);
  }
  if (files.size() != 2) return usage(), 2;
  return bakeOne(files[0], files[1], name);
}

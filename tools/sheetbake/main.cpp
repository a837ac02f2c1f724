// sheetbake: bakes authored TSV sheets into the game's scrambled sheets.
//   sheetbake [--name SHEET] IN.tsv OUT        one sheet (SHEET defaults to IN's file name)
//   sheetbake --out-dir DIR IN.tsv...          every sheet into DIR/<Sheet>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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
    int rc = 0;
    for (const auto& f : files) rc |= bakeOne(f, (fs::path(outDir) / fs::path(f).stem()).string(), "");
    return rc;
  }
  if (files.size() != 2) return usage(), 2;
  return bakeOne(files[0], files[1], name);
}

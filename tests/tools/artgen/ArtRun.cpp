/*
 * Runs the artgen program through the shell and reads its results back for the tests to check. The
 * first call of generated() in a process takes a file lock, compares a stamp of the program and
 * rigs with the one saved beside the run folder, and draws again only if they differ. Later calls
 * return the same path without looking again. The loaders report a bad picture or sidecar through
 * ok, while failed commands and a missing names document throw.
 */
#include "ArtRun.h"

#include "Rig.h"

#include <cairo.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <stdexcept>

#include "Names.h"

namespace fs = std::filesystem;

namespace artgen::test {

std::string sourceDir() { return ARTGEN_SOURCE; }

namespace {

// Makes one shell word of any path: a single quote closes the quoting, is escaped, then opens it
// again, so it's becomes 'it'\''s'.
std::string quoted(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

std::string capture(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) throw std::runtime_error("cannot run " + command);
  std::array<char, 4096> buf{};
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) out.append(buf.data(), n);
  // The exit status is known only after the pipe is drained and closed, so output from a failing
  // command is dropped, never returned in part.
  if (pclose(pipe) != 0) throw std::runtime_error("failed: " + command);
  return out;
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);)
    if (!l.empty()) out.push_back(l);
  return out;
}

// The shared run is redone whenever the program or a rig changed since it was made.
std::string runKey() {
  // One line for each file with its path, size and modification time, so an added, removed or
  // touched rig changes the key even if its size stays the same.
  std::ostringstream key;
  auto stamp = [&](const fs::path& p) { key << p.string() << ' ' << fs::file_size(p) << ' ' << fs::last_write_time(p).time_since_epoch().count() << '\n'; };
  stamp(ARTGEN_EXE);
  for (const auto& e : fs::directory_iterator(sourceDir() + "/assets/rigs")) stamp(e.path());
  return key.str();
}

std::string readAll(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

// The caller's arguments come last, after the rigs. The log goes beside outDir, not into it, so
// tests that walk the folder meet only what the program wrote there.
int runArtgen(const std::string& outDir, const std::string& arguments) {
  const std::string cmd = quoted(ARTGEN_EXE) + " " + quoted(outDir) + " --rigs " + quoted(sourceDir() + "/assets/rigs") + " " + arguments +
                          " > " + quoted(outDir + ".log") + " 2>&1";
  return std::system(cmd.c_str());
}

const std::string& generated() {
  // The static runs this once per process. If it throws, the static stays uninitialised and the
  // next call tries again.
  static const std::string dir = [] {
    const std::string d = ARTGEN_RUN_DIR;
    fs::create_directories(fs::path(d).parent_path());
    // Test processes may run side by side: one makes the run, the others wait for it.
    const int lock = open((d + ".lock").c_str(), O_CREAT | O_RDWR, 0644);
    if (lock < 0 || flock(lock, LOCK_EX) != 0) throw std::runtime_error("cannot lock " + d);
    const std::string key = runKey();
    if (readAll(d + ".stamp") != key) {
      fs::remove_all(d);
      fs::create_directories(d);
      if (runArtgen(d, "") != 0) {
        flock(lock, LOCK_UN);
        close(lock);
        throw std::runtime_error("artgen failed, see " + d + ".log");
      }
      // Written only after a successful run and still under the lock: a waiting process then finds
      // a matching key and skips the drawing, while after a failure the key still differs and the
      // run is repeated.
      std::ofstream(d + ".stamp", std::ios::binary) << key;
    }
    flock(lock, LOCK_UN);
    close(lock);
    return d;
  }();
  return dir;
}

std::vector<std::string> listedNames() {
  return lines(capture(quoted(ARTGEN_EXE) + " --list --rigs " + quoted(sourceDir() + "/assets/rigs")));
}

std::vector<std::string> documentedNames() {
  std::ifstream in(sourceDir() + "/docs/art.md");
  if (!in) throw std::runtime_error("docs/art.md is missing");
  std::vector<std::string> out;
  bool inside = false;
  for (std::string l; std::getline(in, l);) {
    if (l.rfind("```", 0) == 0) {
      // Only a line that is exactly ```names opens a block, and any fence closes an open one.
      // Fences of other code blocks leave inside false, so their text is never taken for names.
      inside = !inside && l == "```names";
      continue;
    }
    if (!inside || l.empty()) continue;
    for (auto& n : expandNames(l)) out.push_back(n);
  }
  return out;
}

// Undoes the premultiplication. For 0x80800000 and c = 0 the shift is 16, giving 0x80 / 255 =
// 0.502, and dividing by the alpha of 0.502 gives full red, 1.0. A clear pixel has no colour to
// recover and returns 0, which also avoids dividing by zero.
double Image::channel(int x, int y, int c) const {
  const uint32_t p = argb[y * width + x];
  const double a = (p >> 24) / 255.0;
  if (a <= 0) return 0;
  return ((p >> (16 - 8 * c)) & 0xff) / 255.0 / a;
}

Image loadPng(const std::string& file) {
  Image img;
  cairo_surface_t* s = cairo_image_surface_create_from_png(file.c_str());
  const cairo_format_t format = cairo_image_surface_get_format(s);
  // Cairo reads pictures without transparency as RGB24: their alpha is full.
  if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS && (format == CAIRO_FORMAT_ARGB32 || format == CAIRO_FORMAT_RGB24)) {
    const uint32_t opaque = format == CAIRO_FORMAT_RGB24 ? 0xff000000u : 0u;
    img.width = cairo_image_surface_get_width(s);
    img.height = cairo_image_surface_get_height(s);
    // The stride is in bytes and may exceed width * 4, so rows are found through it and packed
    // without gaps into argb.
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    img.argb.resize(static_cast<size_t>(img.width) * img.height);
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x) img.argb[y * img.width + x] = reinterpret_cast<const uint32_t*>(data + y * stride)[x] | opaque;
  }
  cairo_surface_destroy(s);
  return img;
}

Bounds opaqueBounds(const Image& image, double threshold) {
  // Starts inside out, so a picture with nothing above the threshold keeps x1 < x0 and its width()
  // comes out as zero or less.
  Bounds b{image.width, image.height, -1, -1};
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if (image.alpha(x, y) > threshold) {
        b.x0 = std::min(b.x0, x);
        b.x1 = std::max(b.x1, x);
        b.y0 = std::min(b.y0, y);
        b.y1 = std::max(b.y1, y);
      }
  return b;
}

Sidecar loadSidecar(const std::string& file) {
  Sidecar s;
  std::ifstream in(file);
  if (!in) return s;
  try {
    const auto j = nlohmann::json::parse(in);
    s.pivotX = j.at("pivot").at(0).get<double>();
    s.pivotY = j.at("pivot").at(1).get<double>();
    s.pixelsPerUnit = j.at("pixelsPerUnit").get<double>();
    for (const auto& [key, value] : j.items()) {
      if (key == "pivot" || key == "pixelsPerUnit") continue;
      std::vector<double> v;
      if (value.is_number()) v.push_back(value.get<double>());
      else
        for (const auto& x : value) v.push_back(x.get<double>());
      s.numbers[key] = v;
    }
    // Set last: a missing pivot or scale, or an entry that is not numeric, throws before this and
    // leaves ok false. A single number is stored as a list of one, so callers index every entry
    // the same way.
    s.ok = true;
  } catch (const nlohmann::json::exception&) {
    s.ok = false;
  }
  return s;
}

TempDir::TempDir() {
  std::random_device rd;
  mPath = (fs::temp_directory_path() / ("artgen-test-" + std::to_string(getpid()) + "-" + std::to_string(rd()))).string();
  fs::create_directories(mPath);
}

TempDir::~TempDir() {
  std::error_code ec;
  fs::remove_all(mPath, ec);
  fs::remove(mPath + ".log", ec);
}

// The prefix must stand at the very start of the name: for the figure man, "woman_1.png" contains
// "man_" but does not match. Sorting is needed because directory order is unspecified. A missing
// folder gives an empty list.
std::vector<std::string> figurePictures(const std::string& out, const Rig& rig, const RigLayer& layer) {
  std::vector<std::string> files;
  const std::filesystem::path dir = std::filesystem::path(out) / (rig.folder + layer.folder);
  if (!std::filesystem::exists(dir)) return files;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().extension() == ".png" && e.path().filename().string().rfind(rig.figure + "_", 0) == 0)
      files.push_back(e.path().string());
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace artgen::test

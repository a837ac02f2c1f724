#pragma once
// What the tests share: one real artgen run per build (reused while the program and the rigs
// stay the same), pictures and sidecars read back, the names docs/art.md lists.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace artgen {
struct Rig;
struct RigLayer;
}  // namespace artgen

namespace artgen::test {

std::string sourceDir();
// Runs artgen with the given arguments (the rigs of the source tree are added); its exit code.
int runArtgen(const std::string& outDir, const std::string& arguments);
// The folder of the shared run (with its contact sheet).
const std::string& generated();
// Every resource path the program draws (artgen --list).
std::vector<std::string> listedNames();
// Every resource path docs/art.md lists in its ```names blocks, expanded.
std::vector<std::string> documentedNames();

struct Image {
  int width = 0, height = 0;
  std::vector<uint32_t> argb;  // premultiplied, rows from the top
  bool ok() const { return width > 0; }
  double alpha(int x, int y) const { return (argb[y * width + x] >> 24) / 255.0; }
  // Straight colour channel c (0 red, 1 green, 2 blue) of a pixel.
  double channel(int x, int y, int c) const;
};
Image loadPng(const std::string& file);

struct Bounds {
  int x0, y0, x1, y1;  // inclusive, y down; x1 < x0 when empty
  int width() const { return x1 - x0 + 1; }
};
Bounds opaqueBounds(const Image& image, double threshold = 0.1);

struct Sidecar {
  bool ok = false;
  double pivotX = 0, pivotY = 0, pixelsPerUnit = 0;
  std::map<std::string, std::vector<double>> numbers;  // every other key
};
Sidecar loadSidecar(const std::string& file);

// A fresh folder removed when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return mPath; }

 private:
  std::string mPath;
};

// A figure's pictures in one layer folder of one rig part, sorted (pictures without the figure's
// prefix, such as the presentation heads, are left out).
std::vector<std::string> figurePictures(const std::string& out, const artgen::Rig& rig, const artgen::RigLayer& layer);

}  // namespace artgen::test

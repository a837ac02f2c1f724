#pragma once
// Every picture the game names, as a list of jobs that draw one picture each. Jobs share nothing,
// so they run on several threads and each writes its PNG and its sidecar JSON.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Canvas.h"

namespace artgen {

struct Picture {
  std::unique_ptr<Canvas> canvas;
  Pt pivot;  // pixels from the bottom-left corner, y up
  // Further sidecar keys with number lists (a single number is written as a number).
  std::vector<std::pair<std::string, std::vector<double>>> extra;

  Picture() = default;
  Picture(int w, int h, Pt pivotPx) : canvas(std::make_unique<Canvas>(w, h)), pivot(pivotPx) {}
  static Picture centred(int w, int h) { return Picture(w, h, {w / 2.0, h / 2.0}); }
  cairo_t* cr() const { return canvas->cr(); }
  Canvas& c() const { return *canvas; }
  // Moves the drawing origin to the pivot, y still pointing down (Cairo's way).
  void originAtPivot() const;
};

struct Job {
  std::string path;   // resource path without extension
  std::string group;  // section of the contact sheet
  std::function<Picture()> make;
  double previewScale = 0;  // above 0: keep a copy at this scale for the contact sheet
};

class Catalog {
 public:
  void add(std::string path, std::string group, std::function<Picture()> make, double previewScale = 0);
  const std::vector<Job>& jobs() const { return mJobs; }

 private:
  std::vector<Job> mJobs;
};

struct Thumb {
  std::string path, group;
  std::unique_ptr<Canvas> image;
  std::unique_ptr<Canvas> preview;  // at the job's preview scale, when it asks for one
  int width = 0, height = 0;        // of the full picture
};

struct RunResult {
  std::vector<Thumb> thumbs;  // in job order
  size_t bytes = 0;           // written to disk
};

// Draws and writes every job under outDir with `threads` workers.
RunResult runCatalog(const Catalog& catalog, const std::string& outDir, int threads, int thumbSize);

void writePng(const Canvas& canvas, const std::string& file);
std::string sidecarJson(const Picture& picture);

}  // namespace artgen

/*
 * Runs the registered drawing jobs on a pool of threads and writes a PNG and a JSON sidecar for
 * each finished picture. Catalog::add collects the jobs beforehand; runCatalog then lets workers
 * claim them by index, so thumbnails land in job order whichever thread finishes first. Full
 * pictures are dropped after each job, and only scaled copies remain in the result. A failed job
 * does not stop the others, but the run throws once all workers have joined.
 */
#include "Catalog.h"

#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <unordered_set>

namespace artgen {

namespace fs = std::filesystem;

void Picture::originAtPivot() const {
  // The pivot counts y from the bottom and Cairo from the top: height 100 and pivot y 20 give 80.
  // The translation adds to the current transform, so call it once, before drawing.
  cairo_translate(cr(), pivot.x, canvas->height() - pivot.y);
}

void Catalog::add(std::string path, std::string group, std::function<Picture()> make, double previewScale) {
  // Two jobs with one path would write the same files, possibly at the same time from different
  // threads.
  for (const auto& j : mJobs)
    if (j.path == path) throw std::runtime_error("two pictures at " + path);
  mJobs.push_back({std::move(path), std::move(group), std::move(make), previewScale});
}

void writePng(const Canvas& canvas, const std::string& file) {
  cairo_surface_flush(canvas.surface());
  if (cairo_surface_write_to_png(canvas.surface(), file.c_str()) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("cannot write " + file);
}

namespace {

std::string number(double v) {
  // Near-integers are printed without a decimal part. Others get six significant digits, not six
  // decimals: 12.3456789 becomes 12.3457.
  if (std::fabs(v - std::round(v)) < 1e-9) return std::to_string(static_cast<long long>(std::llround(v)));
  std::ostringstream out;
  out.precision(6);
  out << v;
  return out.str();
}

std::unique_ptr<Canvas> scaledCopy(const Canvas& full, double k) {
  const int w = std::max(1, static_cast<int>(std::lround(full.width() * k)));
  const int h = std::max(1, static_cast<int>(std::lround(full.height() * k)));
  auto t = std::make_unique<Canvas>(w, h);
  cairo_t* cr = t->cr();
  // Uses the rounded size rather than k, so the copy fills its canvas to the edges. For 101 by 50
  // at 0.25 the size is 25 by 13 and the factors are 25 / 101 and 13 / 50.
  cairo_scale(cr, static_cast<double>(w) / full.width(), static_cast<double>(h) / full.height());
  cairo_set_source_surface(cr, full.surface(), 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  return t;
}

std::unique_ptr<Canvas> thumbnail(const Canvas& full, int size) {
  // The tighter side decides, and the cap at 1 prevents enlarging: 400 by 200 with size 100
  // becomes 100 by 50.
  return scaledCopy(full, std::min(1.0, std::min(static_cast<double>(size) / full.width(), static_cast<double>(size) / full.height())));
}

}  // namespace

std::string sidecarJson(const Picture& p) {
  std::ostringstream out;
  // sidecarPivot searches for this key text exactly, so adding a space before the bracket would
  // make it fall back to (0, 0).
  out << "{\"pivot\":[" << number(p.pivot.x) << "," << number(p.pivot.y) << "],\"pixelsPerUnit\":100";
  for (const auto& [key, values] : p.extra) {
    // Keys are written as they are, so they must not need JSON escaping. An empty list comes out
    // as [].
    out << ",\"" << key << "\":";
    if (values.size() == 1) {
      out << number(values[0]);
      continue;
    }
    out << "[";
    for (size_t i = 0; i < values.size(); ++i) out << (i ? "," : "") << number(values[i]);
    out << "]";
  }
  out << "}\n";
  return out.str();
}

RunResult runCatalog(const Catalog& catalog, const std::string& outDir, int threads, int thumbSize) {
  const auto& jobs = catalog.jobs();
  RunResult result;
  // Sized before the workers start, so each can fill its own slot without a lock and no slot
  // moves.
  result.thumbs.resize(jobs.size());
  // Folders first, so workers never race to create the same one.
  std::unordered_set<std::string> folders;
  for (const auto& j : jobs) folders.insert((fs::path(outDir) / j.path).parent_path().string());
  for (const auto& f : folders) fs::create_directories(f);

  std::atomic<size_t> next{0};
  std::atomic<size_t> bytes{0};
  std::mutex errorLock;
  std::string firstError;
  auto worker = [&] {
    for (;;) {
      // The atomic increment hands each index to exactly one worker. Jobs run concurrently, so
      // make must not change state shared with another job.
      const size_t i = next.fetch_add(1);
      if (i >= jobs.size()) return;
      const Job& job = jobs[i];
      try {
        Picture pic = job.make();
        const std::string base = (fs::path(outDir) / job.path).string();
        writePng(*pic.canvas, base + ".png");
        const std::string side = sidecarJson(pic);
        // The temporary stream closes at the end of this statement. Binary mode keeps the newline
        // as one byte, so side.size() matches what is written.
        std::ofstream(base + ".json", std::ios::binary) << side;
        bytes += fs::file_size(base + ".png") + side.size();
        Thumb& t = result.thumbs[i];
        t.path = job.path;
        t.group = job.group;
        t.width = pic.canvas->width();
        t.height = pic.canvas->height();
        t.image = thumbnail(*pic.canvas, thumbSize);
        if (job.previewScale > 0) t.preview = scaledCopy(*pic.canvas, job.previewScale);
      } catch (const std::exception& e) {
        // An exception leaving a thread would end the process, so it is stored as text. The first
        // one caught wins, which need not be the lowest job index.
        std::lock_guard<std::mutex> lock(errorLock);
        if (firstError.empty()) firstError = job.path + ": " + e.what();
      }
    }
  };
  std::vector<std::thread> pool;
  for (int t = 0; t < std::max(1, threads); ++t) pool.emplace_back(worker);
  // After the joins no worker is left, so the error and the byte count can be read without the
  // lock.
  for (auto& t : pool) t.join();
  if (!firstError.empty()) throw std::runtime_error(firstError);
  result.bytes = bytes;
  return result;
}

}  // namespace artgen

#include "engine/core/Log.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace gs {
namespace {
struct LogState {
  bool enabled = true;
  Log::Sink sink;
  bool captureAll = false;
};
LogState& state() {
  static LogState s;
  return s;
}
const char* levelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}
// Fixed storage, so the crash handler reads it without allocating. Lines are kept whether or not
// the log is on: a crash report wants the context the silenced log would have shown.
struct RecentRing {
  char lines[Log::kRecentLines][Log::kRecentLineBytes] = {};
  std::atomic<unsigned> written{0};  // lines ever written; the next goes to written % size
  std::mutex mutex;
};
RecentRing& ring() {
  static RecentRing r;
  return r;
}

void remember(LogLevel level, const std::string& line) {
  RecentRing& r = ring();
  std::lock_guard<std::mutex> lock(r.mutex);
  const unsigned n = r.written.load(std::memory_order_relaxed);
  char* slot = r.lines[n % Log::kRecentLines];
  std::snprintf(slot, Log::kRecentLineBytes, "[%s] %s", levelName(level), line.c_str());
  r.written.store(n + 1, std::memory_order_release);
}
}  // namespace

std::vector<std::string> Log::recentLines() {
  RecentRing& r = ring();
  std::lock_guard<std::mutex> lock(r.mutex);
  const unsigned n = r.written.load(std::memory_order_relaxed);
  const unsigned count = n < static_cast<unsigned>(kRecentLines) ? n : static_cast<unsigned>(kRecentLines);
  std::vector<std::string> out;
  for (unsigned i = n - count; i < n; ++i) out.emplace_back(r.lines[i % kRecentLines]);
  return out;
}

void Log::writeRecentLines(int fd) {
  // No lock: the crashing thread may hold it. A line being written at the moment may come out torn.
  RecentRing& r = ring();
  const unsigned n = r.written.load(std::memory_order_acquire);
  const unsigned count = n < static_cast<unsigned>(kRecentLines) ? n : static_cast<unsigned>(kRecentLines);
  for (unsigned i = n - count; i < n; ++i) {
    const char* line = r.lines[i % kRecentLines];
    const size_t length = strnlen(line, kRecentLineBytes);
    if (::write(fd, line, length) < 0 || ::write(fd, "\n", 1) < 0) return;
  }
}

void Log::write(LogLevel level, const std::string& line) {
  remember(level, line);
  LogState& s = state();
  if (s.sink) {
    if (s.enabled || s.captureAll) s.sink(level, line);
    return;
  }
  if (!s.enabled) return;
  std::fprintf(stderr, "[%s] %s\n", levelName(level), line.c_str());
}

void Log::setEnabled(bool on) { state().enabled = on; }
bool Log::enabled() { return state().enabled; }

Log::Sink Log::setSink(Sink sink) {
  Sink prev = std::move(state().sink);
  state().sink = std::move(sink);
  return prev;
}

LogCapture::LogCapture() {
  mPrevious = Log::setSink([this](LogLevel level, const std::string& text) { mLines.push_back({level, text}); });
  state().captureAll = true;
}

LogCapture::~LogCapture() {
  state().captureAll = false;
  Log::setSink(std::move(mPrevious));
}

bool LogCapture::contains(const std::string& fragment) const { return count(fragment) > 0; }

int LogCapture::count(const std::string& fragment) const {
  int n = 0;
  for (const auto& l : mLines)
    if (l.text.find(fragment) != std::string::npos) ++n;
  return n;
}

}  // namespace gs

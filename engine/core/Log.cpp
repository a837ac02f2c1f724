#include "engine/core/Log.h"

#include <cstdio>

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
}  // namespace

void Log::write(LogLevel level, const std::string& line) {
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

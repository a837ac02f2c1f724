#pragma once
// The process log: three levels, a master switch, and a capture hook for tests.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Str.h"

namespace gs {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  using Sink = std::function<void(LogLevel, const std::string&)>;

  static void info(const std::string& line) { write(LogLevel::Info, line); }
  static void warning(const std::string& line) { write(LogLevel::Warning, line); }
  static void error(const std::string& line) { write(LogLevel::Error, line); }
  static void write(LogLevel level, const std::string& line);

  // The game may silence its log; captured lines (tests) are still delivered.
  static void setEnabled(bool on);
  static bool enabled();

  // Replaces where lines go (nullptr restores stderr). Returns the previous sink.
  static Sink setSink(Sink sink);

  // The last lines written, silenced ones included, oldest first ("[level] text"): a small ring
  // kept for crash reports, each line cut to a fixed length.
  static constexpr int kRecentLines = 40;
  static constexpr int kRecentLineBytes = 256;
  static std::vector<std::string> recentLines();
  // Writes the ring to a file descriptor with write(2) alone and no allocation, so a fatal
  // signal's handler may call it.
  static void writeRecentLines(int fd);
};

// RAII capture of every log line, written or silenced, for tests.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  struct Line { LogLevel level; std::string text; };
  const std::vector<Line>& lines() const { return mLines; }
  bool contains(const std::string& fragment) const;
  int count(const std::string& fragment) const;
  void clear() { mLines.clear(); }

 private:
  std::vector<Line> mLines;
  Log::Sink mPrevious;
};

}  // namespace gs

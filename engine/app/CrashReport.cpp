/*
 * Writes a report when a fatal signal arrives and, at a later start, names the reports not yet
 * mentioned. install() stores the folder in a fixed buffer and then sets the handler, which builds
 * the file path from that buffer and the time, writes the report and raises the signal again.
 * mentionPrevious() works in normal running: it scans the same folder and keeps its own list of
 * names already logged. The two halves meet only through the file names, so the "crash-" prefix
 * and ".txt" ending must match in both.
 */
#include "engine/app/CrashReport.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/core/Log.h"

namespace gs::crashreport {
namespace {

// Used both to install the handlers and to reset them, so a signal added here is covered by both
// loops.
constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr size_t kPathBytes = 4096;
constexpr const char* kMentioned = "crash-mentioned.txt";

// Filled once by install(): the handler only reads it.
char gFolder[kPathBytes] = {};

// The writers below use only stack buffers and write(2): the handler runs in a broken process.
void put(int fd, const char* text) {
  if (::write(fd, text, std::strlen(text)) < 0) return;
}

// Writes exactly width digits, padded with zeros and without a terminator: 7 at width 2 gives
// "07". Filling from the right means digits beyond the width are dropped.
void putNumber(char* out, long long value, int width) {
  for (int i = width - 1; i >= 0; --i) {
    out[i] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
}

// YYYYMMDD-HHMMSS of a UTC time, by the civil-from-days rule (gmtime is not safe in a handler).
void formatTime(long long t, char out[16]) {
  long long days = t / 86400, rest = t % 86400;
  // Division rounds toward zero, so times before 1970 need a correction: -1 gives day 0 and rest
  // -1, which becomes day -1 and 86399, that is 23:59:59.
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  // Counts days from 1 March of year 0, so the leap day falls at the end of a counted year. For
  // time 0 this leads to era 4, year 1969, day-of-year 306 and mp 10, which turn into day 1 and
  // month 1.
  days += 719468;
  const long long era = (days >= 0 ? days : days - 146096) / 146097;
  const long long doe = days - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  long long year = yoe + era * 400;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  const long long day = doy - (153 * mp + 2) / 5 + 1;
  const long long month = mp < 10 ? mp + 3 : mp - 9;
  // January and February belong to the counted year that began the March before, so the calendar
  // year is one more: 1969 becomes 1970 for time 0.
  if (month <= 2) ++year;
  putNumber(out, year, 4);
  putNumber(out + 4, month, 2);
  putNumber(out + 6, day, 2);
  out[8] = '-';
  putNumber(out + 9, rest / 3600, 2);
  putNumber(out + 11, rest / 60 % 60, 2);
  putNumber(out + 13, rest % 60, 2);
  out[15] = '\0';
}

const char* signalName(int sig) {
  switch (sig) {
    case SIGSEGV: return "SIGSEGV (segmentation fault)";
    case SIGBUS: return "SIGBUS (bus error)";
    case SIGFPE: return "SIGFPE (arithmetic fault)";
    case SIGILL: return "SIGILL (illegal instruction)";
    case SIGABRT: return "SIGABRT (abort)";
  }
  return "a fatal signal";
}

// Runs inside the signal. If the report cannot be opened, the writing is skipped but the signal is
// still raised. That signal stays blocked until this function returns, and then its default action
// ends the program, so the parent process sees the real cause.
void onFatalSignal(int sig) {
  // Whatever happens below, a second fault ends the program at once.
  for (int s : kSignals) ::signal(s, SIG_DFL);
  char stamp[16];
  formatTime(static_cast<long long>(::time(nullptr)), stamp);
  // The 64 extra bytes hold what is added to the folder: 7 for "/crash-", 15 for the stamp, 4 for
  // ".txt" and the terminator.
  char path[kPathBytes + 64];
  size_t n = strnlen(gFolder, kPathBytes);
  std::memcpy(path, gFolder, n);
  const char* name[] = {"/crash-", stamp, ".txt"};
  for (const char* part : name) {
    const size_t len = std::strlen(part);
    std::memcpy(path + n, part, len);
    n += len;
  }
  path[n] = '\0';
  const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd >= 0) {
    put(fd, "Gutshot crashed: ");
    put(fd, signalName(sig));
    put(fd, "\n\nBacktrace:\n");
    void* frames[64];
    const int count = ::backtrace(frames, 64);
    ::backtrace_symbols_fd(frames, count, fd);
    put(fd, "\nLast log lines:\n");
    Log::writeRecentLines(fd);
    ::close(fd);
    put(STDERR_FILENO, "gutshot: crashed; report written to ");
    put(STDERR_FILENO, path);
    put(STDERR_FILENO, "\n");
  }
  ::raise(sig);
}

}  // namespace

// Shares formatTime with the handler, so both produce the same name for the same second.
std::string reportName(long long unixSeconds) {
  char stamp[16];
  formatTime(unixSeconds, stamp);
  return std::string("crash-") + stamp + ".txt";
}

void install(const std::string& dataDir) {
  // A folder that would not fit with its terminator leaves the handlers uninstalled rather than
  // being cut to another path.
  if (dataDir.empty() || dataDir.size() >= kPathBytes) return;
  std::memcpy(gFolder, dataDir.c_str(), dataDir.size() + 1);
  // backtrace() loads libgcc on its first call, which may allocate: done here, not in the handler.
  void* warmUp[4];
  (void)::backtrace(warmUp, 4);
  struct sigaction action {};
  action.sa_handler = &onFatalSignal;
  sigemptyset(&action.sa_mask);
  // The signal's default action is restored as the handler is entered, even before the handler's
  // own reset loop runs.
  action.sa_flags = SA_RESETHAND;
  for (int s : kSignals) ::sigaction(s, &action, nullptr);
}

// Returns the names oldest first. A folder that is missing or cannot be read gives an empty list,
// since the error code ends the scan without throwing.
std::vector<std::string> mentionPrevious(const std::string& dataDir) {
  namespace fs = std::filesystem;
  std::vector<std::string> named;
  if (dataDir.empty()) return named;
  std::error_code ec;
  std::set<std::string> mentioned;
  {
    std::ifstream in(fs::path(dataDir) / kMentioned);
    for (std::string line; std::getline(in, line);) mentioned.insert(line);
  }
  std::vector<std::string> reports;
  for (fs::directory_iterator it(dataDir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // The list of mentioned names itself starts with "crash-" and ends in ".txt", so it has to be
    // excluded by name.
    if (name.rfind("crash-", 0) == 0 && name != kMentioned && name.size() > 4 &&
        name.compare(name.size() - 4, 4, ".txt") == 0 && !mentioned.count(name))
      reports.push_back(name);
  }
  // The stamps have fixed width with the year first, so sorting by text also sorts by time.
  std::sort(reports.begin(), reports.end());
  if (reports.empty()) return named;
  // Appending keeps the names from earlier starts; overwriting would make those reports count as
  // new next time.
  std::ofstream out(fs::path(dataDir) / kMentioned, std::ios::app);
  for (const std::string& name : reports) {
    Log::warning("The last run crashed: its report is " + (fs::path(dataDir) / name).string());
    out << name << '\n';
    named.push_back(name);
  }
  return named;
}

}  // namespace gs::crashreport

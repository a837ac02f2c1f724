#pragma once
// Crash reports: a fatal signal (segmentation fault, bus error, arithmetic fault, illegal
// instruction, abort) writes the backtrace and the log's last lines to crash-<time>.txt in the data
// folder before the program ends with that signal; the next start mentions the newest report it
// has not mentioned before, once, in the log.
#include <string>
#include <vector>

namespace gs::crashreport {

// Installs the handlers, reporting into `dataDir` (nothing is installed when it is empty). Call
// once, early; a sanitizer build's own handlers are better left alone (the program does so).
void install(const std::string& dataDir);

// Logs a warning naming each crash report in `dataDir` not mentioned by an earlier start, and
// remembers them (crash-mentioned.txt) so they are mentioned once. Returns the reports named.
std::vector<std::string> mentionPrevious(const std::string& dataDir);

// "crash-20261224-153000.txt" for a time in seconds since 1970 (UTC): the report's name.
std::string reportName(long long unixSeconds);

}  // namespace gs::crashreport
